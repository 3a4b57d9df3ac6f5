/*
 * Tests TSignalledRefresh, which runs its callback from the Qt event loop when asked and folds
 * into that run every request made before it starts. The fixture owns a TObject owner, a run
 * counter and an optional hook that runs inside each refresh. This lets tests issue requests from
 * another thread, or raise, while a refresh is running. The checks cover merging, exactly one
 * follow-up for requests made during a run, recovery after an exception, and dropping a queued run
 * once both the owner and the refresh are gone.
 */
#include "game/uSignalledRefresh.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TObject.h"
#include "ui/WaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <atomic>
#include <memory>
#include <thread>

namespace {

// Runs what the event loop has now, and what that queues, until nothing is left.
void RunQueued()
{
    // Five passes are enough for the chains these tests make: a refresh plus the one requested
    // during it.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

class SignalledRefresh : public ::testing::Test {
protected:
    TObject Owner;
    int Runs = 0;
    std::function<void()> During; // runs inside each refresh
    // Declared after the members its callback uses, so those members exist before it is built and
    // are still alive when it is destroyed at teardown.
    TSignalledRefresh Refresh{&Owner, [this] {
                                  ++Runs;
                                  if (During)
                                      During();
                              }};
};

TEST_F(SignalledRefresh, RequestsWhileOneWaitsAreMergedIntoIt)
{
    for (int i = 0; i < 1000; ++i)
        Refresh.Request();
    EXPECT_EQ(Runs, 0) << "nothing runs before the event loop gets to it";
    RunQueued();
    EXPECT_EQ(Runs, 1);
    Refresh.Request();
    RunQueued();
    EXPECT_EQ(Runs, 2) << "a request after a refresh ended gets one of its own";
}

TEST_F(SignalledRefresh, RequestsWhileOneRunsMakeExactlyOneMoreAfterIt)
{
    During = [this] {
        if (Runs == 1) {
            std::thread channel([this] {
                for (int i = 0; i < 100; ++i)
                    Refresh.Request();
            });
            channel.join();
            QCoreApplication::processEvents(); // nothing may run inside this refresh
            EXPECT_EQ(Runs, 1);
        }
    };
    Refresh.Request();
    RunQueued();
    EXPECT_EQ(Runs, 2);
}

TEST_F(SignalledRefresh, ARefreshThatRaisesStillLetsTheNextRequestsRun)
{
    During = [this] {
        if (Runs == 1) {
            Refresh.Request();
            throw Exception("no state");
        }
    };
    Refresh.Request();
    RunQueued();
    EXPECT_EQ(Runs, 2) << "the request made during the failed refresh ran";
    Refresh.Request();
    RunQueued();
    EXPECT_EQ(Runs, 3);
}

TEST(SignalledRefreshOwner, ARefreshQueuedForAnOwnerThatIsGoneIsDropped)
{
    int runs = 0;
    auto owner = std::make_unique<TObject>();
    auto refresh = std::make_unique<TSignalledRefresh>(owner.get(), [&] { ++runs; });
    refresh->Request();
    owner.reset();
    refresh.reset();
    RunQueued();
    EXPECT_EQ(runs, 0);
}

} // namespace
