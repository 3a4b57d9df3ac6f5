#include "platform/rtl/Guard.h"
#include "platform/rtl/ThreadQueue.h"

#include <gtest/gtest.h>

#include "ui/WaitFor.h"

#include <memory>
#include <string>
#include <thread>

namespace {

TEST(ThreadQueue, RunsProceduresOnTheMainThreadInOrder)
{
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 100; ++i)
            TThread::Queue(nullptr, [&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    WaitFor([&] { return order.size() == 100; });
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(order[static_cast<size_t>(i)], i);
    for (const auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(ThreadQueue, AnExceptionGoesToTheGuardAndTheQueueGoesOn)
{
    std::vector<std::string> reported;
    SetGuardHandler([&](TObject*, const Exception& e) { reported.push_back(e.ClassName() + ":" + e.Message()); });
    bool laterRan = false;
    TThread::Queue(nullptr, [] { throw EConvertError("bad number"); });
    TThread::Queue(nullptr, [] { throw std::runtime_error("plain"); });
    TThread::Queue(nullptr, [&] { laterRan = true; });
    WaitFor([&] { return laterRan; });
    SetGuardHandler(nullptr);
    EXPECT_TRUE(laterRan);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0], "EConvertError:bad number");
    EXPECT_EQ(reported[1], "Exception:plain");
}

class TReceiver : public TObject {};

// The window that queued a refresh may be closed before the loop runs it: the refresh must
// not run on the freed window, whichever thread queued it.
TEST(ThreadQueue, AProcedureWhoseSenderIsGoneIsDropped)
{
    auto receiver = std::make_unique<TReceiver>();
    TReceiver* sender = receiver.get();
    int ran = 0;
    TThread::Queue(sender, [&] { ++ran; });
    std::thread([&] { TThread::Queue(sender, [&] { ++ran; }); }).join();
    receiver.reset();
    bool afterwards = false;
    TThread::Queue(nullptr, [&] { afterwards = true; });
    ASSERT_TRUE(WaitFor([&] { return afterwards; }));
    EXPECT_EQ(ran, 0);

    // A live sender's procedures run, and the guard names it.
    TReceiver live;
    TObject* reportedSender = nullptr;
    SetGuardHandler([&](TObject* Sender, const Exception&) { reportedSender = Sender; });
    TThread::Queue(&live, [] { throw Exception("refused"); });
    ASSERT_TRUE(WaitFor([&] { return reportedSender != nullptr; }));
    SetGuardHandler(nullptr);
    EXPECT_EQ(reportedSender, &live);
}

// A handler that logs its sender's class name must never be handed a sender that the
// procedure itself destroyed before it raised.
TEST(ThreadQueue, ASenderDestroyedByItsProcedureIsNotReported)
{
    auto receiver = std::make_unique<TReceiver>();
    std::string reported = "not reported";
    SetGuardHandler([&](TObject* Sender, const Exception& E) {
        reported = (Sender ? Sender->ClassName() : std::string("no sender")) + ": " + E.Message();
    });
    TThread::Queue(receiver.get(), [&] {
        receiver.reset();
        throw Exception("window closed");
    });
    WaitFor([&] { return reported != "not reported"; });
    SetGuardHandler(nullptr);
    EXPECT_EQ(reported, "no sender: window closed");
}

} // namespace
