/*
 * Drives a float animation through a hand-ticked clock and checks the value it writes to its
 * parent layout's property at each step. TManualClock installs itself as the animation clock for
 * its lifetime, collects the animations that register with it, and advances them only when a test
 * calls Tick. The Animations fixture builds one layout whose child animation turns RotationAngle
 * from 0 to 180 over 0.2 seconds, and counts OnFinish calls. The last test has no manual clock, so
 * the default clock runs the animation on the event loop.
 */
#include "TreeHelpers.h"

#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

#include "ui/WaitFor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A clock that only ticks when the test says so.
class TManualClock : public IAnimationClock {
public:
    TManualClock() { SetAnimationClock(this); }
    ~TManualClock() override { SetAnimationClock(nullptr); }
    void Add(TAnimation* a) override { Running.push_back(a); }
    void Remove(TAnimation* a) override { std::erase(Running, a); }
    // An animation that finishes during its tick leaves Running through Remove, so the loop walks
    // a copy rather than the vector it would shrink.
    void Tick(double seconds)
    {
        const auto due = Running;
        for (TAnimation* a : due)
            a->ProcessTick(seconds);
    }

    std::vector<TAnimation*> Running;
};

class Animations : public ::testing::Test {
protected:
    Animations()
    {
        Area = new TLayout(&Owner);
        Rotate = new TFloatAnimation(&Owner);
        // As a child of the layout, the animation drives the layout's RotationAngle, which the
        // tests read back.
        Area->AddObject(Rotate);
        Rotate->SetPropertyName("RotationAngle");
        Rotate->SetStartValue(0);
        Rotate->SetStopValue(180);
        Rotate->SetDuration(0.2f);
        Rotate->OnFinish = [this](TObject*) { ++Finished; };
    }

    // Declared first, so it is built before and destroyed after Owner, whose destructor frees the
    // animation while this clock is still installed.
    TManualClock Clock;
    TComponent Owner{nullptr};
    TLayout* Area;
    TFloatAnimation* Rotate;
    int Finished = 0;
};

} // namespace

TEST_F(Animations, RunsToItsEnd)
{
    Rotate->Start();
    EXPECT_TRUE(Rotate->Running());
    EXPECT_EQ(Area->RotationAngle(), 0);
    // 0.05 of 0.2 seconds is a quarter of the way, 0.25 × 180 = 45; after 0.15 seconds in all,
    // 0.75 × 180 = 135.
    Clock.Tick(0.05);
    EXPECT_FLOAT_EQ(Area->RotationAngle(), 45);
    Clock.Tick(0.1);
    EXPECT_FLOAT_EQ(Area->RotationAngle(), 135);
    // The elapsed 0.25 passes the duration, so the value clamps to 180, OnFinish fires once and
    // the animation leaves the clock.
    Clock.Tick(0.1);
    EXPECT_EQ(Area->RotationAngle(), 180);
    EXPECT_FALSE(Rotate->Running());
    EXPECT_EQ(Finished, 1);
    EXPECT_TRUE(Clock.Running.empty());
}

TEST_F(Animations, InverseRunsFromStopToStart)
{
    Area->SetRotationAngle(180);
    Rotate->SetInverse(true);
    Rotate->Start();
    EXPECT_EQ(Area->RotationAngle(), 180);
    // Inverse runs the same quarter backward from 180: 180 − 45 = 135.
    Clock.Tick(0.05);
    EXPECT_FLOAT_EQ(Area->RotationAngle(), 135);
    Clock.Tick(1);
    EXPECT_EQ(Area->RotationAngle(), 0);
}

TEST_F(Animations, StopEndsAtTheEndValueAndStopAtCurrentWhereItIs)
{
    Rotate->Start();
    Clock.Tick(0.05);
    // Stop jumps to the stop value and still fires OnFinish; StopAtCurrent below keeps the 45
    // already reached and also fires it.
    Rotate->Stop();
    EXPECT_EQ(Area->RotationAngle(), 180);
    EXPECT_EQ(Finished, 1);
    Rotate->Stop();
    EXPECT_EQ(Finished, 1) << "stopping a stopped animation does nothing";

    Rotate->Start();
    Clock.Tick(0.05);
    Rotate->StopAtCurrent();
    EXPECT_FLOAT_EQ(Area->RotationAngle(), 45);
    EXPECT_FALSE(Rotate->Running());
    EXPECT_EQ(Finished, 2);
}

TEST_F(Animations, StartAgainWhileRunningStartsOver)
{
    Rotate->Start();
    Clock.Tick(0.15);
    // Starting again restarts from the start value, and the clock still holds the animation once,
    // not twice.
    Rotate->Start();
    EXPECT_EQ(Area->RotationAngle(), 0);
    EXPECT_EQ(Clock.Running.size(), 1u);
}

TEST_F(Animations, EnabledStartsAndStops)
{
    Rotate->SetEnabled(true);
    EXPECT_TRUE(Rotate->Running());
    Clock.Tick(0.05);
    Rotate->SetEnabled(true);
    EXPECT_FLOAT_EQ(Area->RotationAngle(), 45) << "enabling an enabled animation changes nothing";
    // Disabling behaves like Stop and finishes at the stop value.
    Rotate->SetEnabled(false);
    EXPECT_FALSE(Rotate->Running());
    EXPECT_EQ(Area->RotationAngle(), 180);
}

TEST_F(Animations, OpacityOfAHiddenLayerChangesWithoutShowingIt)
{
    Rotate->SetPropertyName("Opacity");
    Rotate->SetStartValue(0);
    Rotate->SetStopValue(1);
    Area->SetVisible(false);
    Rotate->Start();
    // 0.1 of 0.2 seconds is halfway from 0 to 1.
    Clock.Tick(0.1);
    EXPECT_FLOAT_EQ(Area->Opacity(), 0.5f);
    EXPECT_FALSE(Area->Visible());
}

TEST_F(Animations, UnknownPropertyAnimatesNothing)
{
    Rotate->SetPropertyName("Colour");
    Rotate->Start();
    // With no matching property nothing is written, yet the animation still runs out and finishes.
    Clock.Tick(1);
    EXPECT_EQ(Area->RotationAngle(), 0);
    EXPECT_EQ(Finished, 1);
}

TEST_F(Animations, FailingHandlerReachesOnExceptionAndTheAnimationEnds)
{
    std::string caught;
    // The handler captures a local, so it is cleared before the test ends; Application is global
    // and outlives the test.
    Application.OnException = [&](TObject*, const Exception& e) { caught = e.Message(); };
    Rotate->OnFinish = [](TObject*) { throw Exception("finish failed"); };
    Rotate->Start();
    Clock.Tick(1);
    Application.OnException = nullptr;
    EXPECT_EQ(caught, "finish failed");
    EXPECT_FALSE(Rotate->Running());
    EXPECT_TRUE(Clock.Running.empty());
}

TEST_F(Animations, DestroyedWhileRunningLeavesTheClock)
{
    Rotate->Start();
    // Deleting a running animation must take it off the clock, or a later Tick would call a freed
    // object.
    delete Rotate;
    EXPECT_TRUE(Clock.Running.empty());
}

TEST(DefaultAnimationClock, RunsAnAnimationToItsEndOnTheEventLoop)
{
    TComponent owner(nullptr);
    auto* status = new TLayout(&owner);
    auto* show = new TFloatAnimation(&owner);
    status->AddObject(show);
    show->SetPropertyName("Opacity");
    show->SetStartValue(0);
    show->SetStopValue(1);
    show->SetDuration(0.05f);
    status->SetOpacity(0);
    int finished = 0;
    show->OnFinish = [&](TObject*) { ++finished; };
    show->Start();
    // ASSERT stops the test if WaitFor gives up before the default clock ends the animation.
    ASSERT_TRUE(WaitFor([&] { return !show->Running(); }));
    EXPECT_EQ(status->Opacity(), 1);
    EXPECT_EQ(finished, 1);
}
