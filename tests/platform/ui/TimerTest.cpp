/*
 * Checks the timer's running state, ticks and remaining time as the interval and the enabled flag
 * change, and that an exception thrown from a tick goes to the application's handler.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

#include "ui/WaitFor.h"

#include <gtest/gtest.h>

TEST(Timer, TicksOnTheEventLoopWhileEnabled)
{
    TTimer timer(nullptr);
    int ticks = 0;
    timer.OnTimer = [&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++ticks;
    };
    timer.SetInterval(10);
    // A new timer is already enabled, so setting an interval starts it.
    EXPECT_TRUE(timer.Running());
    EXPECT_TRUE(WaitFor([&] { return ticks >= 2; }));
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    // A stopped timer reports -1 as its remaining time.
    EXPECT_EQ(timer.RemainingTime(), -1);
    timer.SetInterval(0);
    timer.SetEnabled(true);
    EXPECT_FALSE(timer.Running()) << "an interval of 0 stops it";
}

TEST(Timer, OffAndOnAgainRestartsThePeriod)
{
    TTimer timer(nullptr);
    timer.SetInterval(1000);
    // Waits until at least 300 ms of the 1000 ms period have passed.
    ASSERT_TRUE(WaitFor([&] { return timer.RemainingTime() <= 700; }));

    timer.SetEnabled(true);
    EXPECT_LE(timer.RemainingTime(), 700) << "enabling an enabled timer changes nothing";

    timer.SetEnabled(false);
    timer.SetEnabled(true);
    // Turning the timer off and on again starts a full period, so the remaining time is back above
    // 700.
    EXPECT_GT(timer.RemainingTime(), 700);

    ASSERT_TRUE(WaitFor([&] { return timer.RemainingTime() <= 700; }));
    timer.SetInterval(1200);
    // Changing the interval restarts the count from the new 1200 ms.
    EXPECT_GT(timer.RemainingTime(), 900) << "a new interval starts a new period";
}

TEST(Timer, TickIsGuarded)
{
    std::string caught;
    Application.OnException = [&](TObject*, const Exception& e) { caught = e.Message(); };
    TTimer timer(nullptr);
    timer.SetEnabled(false);
    timer.OnTimer = [](TObject*) { throw Exception("tick failed"); };
    // Tick is called directly while disabled; the throwing handler's exception must reach
    // OnException instead of escaping.
    timer.Tick();
    Application.OnException = nullptr;
    EXPECT_EQ(caught, "tick failed");
}
