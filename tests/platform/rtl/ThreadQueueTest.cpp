#include "platform/rtl/Guard.h"
#include "platform/rtl/ThreadQueue.h"

#include <gtest/gtest.h>

#include "ui/WaitFor.h"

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

} // namespace
