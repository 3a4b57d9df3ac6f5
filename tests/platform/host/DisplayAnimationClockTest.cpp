/*
 * Checks the display-paced animation clock: its frame interval follows the primary screen's
 * refresh rate, and a float animation driven by it runs to its stop value in real time. The second
 * case installs the clock with SetAnimationClock for the block that owns the animated layout, and
 * unsets it only after that block has ended.
 */
#include "platform/host/DisplayAnimationClock.h"

#include "platform/ui/Layout.h"

#include "ui/WaitFor.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

TEST(DisplayAnimationClock, PacesTicksByTheScreen)
{
    TDisplayAnimationClock clock;
    const double rate = QGuiApplication::primaryScreen()->refreshRate();
    // The test expects reported rates outside 20 to 500 Hz to count as 60 Hz, so a screen
    // reporting 0 should give 1000 / 60, about 16.7 ms, within 1 ms.
    const double hz = rate >= 20 && rate <= 500 ? rate : 60;
    EXPECT_NEAR(clock.FrameInterval(), 1000.0 / hz, 1);
}

// An animation on the clock runs to its stop value and finishes, on real time.
TEST(DisplayAnimationClock, RunsAnimationsToTheirEnd)
{
    TDisplayAnimationClock clock;
    SetAnimationClock(&clock);
    {
        TLayout card(nullptr);
        auto* turn = new TFloatAnimation(&card);
        card.AddObject(turn);
        turn->SetPropertyName("RotationAngle");
        turn->SetStartValue(0);
        turn->SetStopValue(90);
        turn->SetDuration(0.05f);
        int ticks = 0, finished = 0;
        turn->OnProcess = [&](TObject*) { ++ticks; };
        turn->OnFinish = [&](TObject*) { ++finished; };
        turn->Start();

        // At 0.05 s the animation lasts only a few frames, so at least one OnProcess tick and
        // exactly one OnFinish are expected before WaitFor gives up.
        EXPECT_TRUE(WaitFor([&] { return finished == 1; }));
        EXPECT_EQ(card.RotationAngle(), 90);
        EXPECT_GE(ticks, 1);
        EXPECT_FALSE(turn->Running());
    }
    SetAnimationClock(nullptr);
}
