/*
 * Tests how a form routes pointer input. Hit testing picks the topmost visible, enabled control
 * with HitTest on at the point, and events arrive in that control's coordinates, never passed on
 * to its containers. A click needs the press and the release on the same control, and releases no
 * control takes go to the form. The FormInput fixture builds a 400 × 300 form whose watched
 * controls journal each event as text, so a test compares the whole sequence at once. Further
 * tests cover double clicks, failing handlers, controls destroyed or removed between press and
 * release, pending layout before hit testing, and left swipes through a gesture manager.
 */
#include "TreeHelpers.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/GestureManager.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A form whose controls write every pointer event they get into one journal.
class FormInput : public ::testing::Test {
protected:
    FormInput() { Form.SetClientSize(400, 300); }

    template <class T>
    T* Watched(TControl* parent, const std::string& name, float x, float y, float w, float h)
    {
        T* c = AddChildAt<T>(parent, x, y, w, h, name);
        Watch(c);
        return c;
    }

    void Watch(TControl* c)
    {
        // The form has no name, so its entries read "form".
        const std::string name = c->Name().empty() ? "form" : c->Name();
        // The press of a double click carries ssDouble in the shift state and is journaled as
        // "down2".
        c->OnMouseDown = [this, name](TObject*, TMouseButton, TShiftState shift, float x, float y) {
            Log(name + (shift.Contains(TShiftState::ssDouble) ? " down2" : " down"), x, y);
        };
        c->OnMouseMove = [this, name](TObject*, TShiftState, float x, float y) { Log(name + " move", x, y); };
        c->OnMouseUp = [this, name](TObject*, TMouseButton, TShiftState, float x, float y) { Log(name + " up", x, y); };
        c->OnClick = [this, name](TObject*) { Journal.push_back(name + " click"); };
        c->OnDblClick = [this, name](TObject*) { Journal.push_back(name + " dblclick"); };
    }

    void Log(const std::string& what, float x, float y)
    {
        // Coordinates are rounded to whole numbers so entries compare as plain strings.
        Journal.push_back(what + Format(" %.0f,%.0f", {x, y}));
    }

    // Each helper uses the left button with no shift keys, in form client coordinates.
    void Press(float x, float y) { Form.PointerDown(TMouseButton::mbLeft, {}, x, y); }
    void Move(float x, float y) { Form.PointerMove({}, x, y); }
    void Release(float x, float y) { Form.PointerUp(TMouseButton::mbLeft, {}, x, y); }
    void Click(float x, float y)
    {
        Press(x, y);
        Release(x, y);
    }

    // Who takes a press at that point, by name ("" for nobody).
    std::string TargetAt(float x, float y)
    {
        const TControl* c = Form.ObjectAtPoint({x, y});
        return c ? c->Name() : "";
    }

    TForm Form{nullptr};
    std::vector<std::string> Journal;
};

using Journal = std::vector<std::string>;

} // namespace

TEST_F(FormInput, TopmostControlTakesTheEventInItsOwnCoordinates)
{
    auto* lower = Watched<TRectangle>(&Form, "lower", 0, 0, 200, 200);
    auto* upper = Watched<TRectangle>(&Form, "upper", 100, 50, 200, 200);
    auto* inner = Watched<TRectangle>(upper, "inner", 10, 10, 20, 20);

    // (150, 100) lies in both rectangles; upper, added later, is on top and gets the press at (50,
    // 50) in its own coordinates. (115, 65) falls in inner, at upper's (10, 10), so inner gets (5,
    // 5).
    Press(150, 100);
    Press(50, 50);
    Press(115, 65);
    EXPECT_EQ(Journal, (::Journal{"upper down 50,50", "lower down 50,50", "inner down 5,5"}));

    // Sending upper to the back puts its whole subtree beneath lower.
    upper->SendToBack();
    EXPECT_EQ(TargetAt(150, 100), "lower");
    EXPECT_EQ(TargetAt(115, 65), "lower") << "a child is drawn, and hit, with its container";
    // Hiding lower exposes upper's child again.
    lower->SetVisible(false);
    EXPECT_EQ(TargetAt(115, 65), "inner");
    (void)inner;
}

TEST_F(FormInput, WhatTakesPointerInput)
{
    struct Case {
        const char* name;
        void (*set)(TControl&);
        const char* expected;
    };
    const Case cases[] = {
        {"plain", [](TControl&) {}, "top"},
        {"opacity 0 still takes it", [](TControl& c) { c.SetOpacity(0); }, "top"},
        {"HitTest off passes it beneath", [](TControl& c) { c.SetHitTest(false); }, "bottom"},
        {"hidden passes it beneath", [](TControl& c) { c.SetVisible(false); }, "bottom"},
        {"disabled passes it beneath", [](TControl& c) { c.SetEnabled(false); }, "bottom"},
    };
    // A fresh form per case keeps one case's setting out of the next.
    for (const Case& k : cases) {
        TForm form(nullptr);
        form.SetClientSize(100, 100);
        AddChildAt<TRectangle>(&form, 0, 0, 100, 100, "bottom");
        auto* top = AddChildAt<TRectangle>(&form, 0, 0, 100, 100, "top");
        k.set(*top);
        const TControl* hit = form.ObjectAtPoint({50, 50});
        EXPECT_EQ(hit ? hit->Name() : "", k.expected) << k.name;
    }
}

TEST_F(FormInput, EventsAreNeverPassedOnToContainers)
{
    auto* container = Watched<TRectangle>(&Form, "container", 0, 0, 300, 300);
    // The child covers the click point and has HitTest on by default, so it takes the click
    // although it has no handlers; its container gets nothing.
    auto* child = AddChildAt<TRectangle>(container, 0, 0, 100, 100, "child");
    Click(50, 50);
    EXPECT_TRUE(Journal.empty()) << "the child took the click and has no handlers";
    child->SetHitTest(false);
    Click(50, 50);
    EXPECT_EQ(Journal, (::Journal{"container down 50,50", "container up 50,50", "container click"}));
}

TEST_F(FormInput, EdgesOfAControl)
{
    // The card spans 5..105 across and 5..140 down: its left and top edges hit, its right and
    // bottom edges miss.
    AddChildAt<TRectangle>(&Form, 5, 5, 100, 135, "card");
    EXPECT_EQ(TargetAt(5, 5), "card");
    EXPECT_EQ(TargetAt(104.99f, 139.99f), "card");
    EXPECT_EQ(TargetAt(105, 50), "");
    EXPECT_EQ(TargetAt(50, 140), "");
}

TEST_F(FormInput, ClickNeedsPressAndReleaseOnTheSameControl)
{
    Watch(&Form);
    Watched<TRectangle>(&Form, "a", 0, 0, 100, 100);
    Watched<TRectangle>(&Form, "b", 100, 0, 100, 100);

    Click(10, 10);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "a up 10,10", "a click"}));

    Journal.clear();
    Press(10, 10);
    // The move goes to b, under the pointer, at (150 - 100, 20); the press on a is not held, so
    // neither control gets a click.
    Move(150, 20);
    Release(150, 20);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "b move 50,20", "b up 50,20"})) << "no capture and no click";

    Journal.clear();
    Press(10, 10);
    // A release outside every child goes to the form and makes no click on a.
    Release(350, 250);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "form up 350,250"})) << "a release no control takes goes to the form";

    Journal.clear();
    // A press on empty form space belongs to the form, and so does the move that follows.
    Press(350, 250);
    Move(360, 260);
    EXPECT_EQ(Journal, (::Journal{"form down 350,250", "form move 360,260"}));
}

TEST_F(FormInput, DoubleClickFromTheHost)
{
    Watched<TRectangle>(&Form, "a", 0, 0, 100, 100);
    Click(10, 10);
    // The host's double click arrives as a second press: a down with ssDouble, then OnDblClick.
    // The release that follows raises no second click.
    Form.PointerDoubleClick(TMouseButton::mbLeft, {}, 10, 10);
    Release(10, 10);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "a up 10,10", "a click", "a down2 10,10", "a dblclick", "a up 10,10"}));
}

TEST_F(FormInput, FailingHandlerReachesOnExceptionAndTheNextEventIsHandled)
{
    std::vector<std::string> caught;
    // The sender is the control whose handler failed, here the rectangle.
    Application.OnException = [&](TObject* sender, const Exception& e) {
        caught.push_back(sender->ClassName() + " " + e.Message());
    };
    auto* a = Watched<TRectangle>(&Form, "a", 0, 0, 100, 100);
    // This handler throws instead of journaling, so the press leaves no entry, yet it still counts
    // as a press on a: the release and the click follow.
    a->OnMouseDown = [](TObject*, TMouseButton, TShiftState, float, float) { throw Exception("broken"); };
    Click(10, 10);
    Click(20, 20);
    Application.OnException = nullptr;
    EXPECT_EQ(caught, (std::vector<std::string>{"TRectangle broken", "TRectangle broken"}));
    EXPECT_EQ(Journal, (::Journal{"a up 10,10", "a click", "a up 20,20", "a click"}));
}

TEST_F(FormInput, ControlDestroyedByItsReleaseHandlerGetsNoClick)
{
    auto* a = Watched<TRectangle>(&Form, "a", 0, 0, 100, 100);
    a->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float, float) {
        Journal.push_back("a up");
        // The control frees itself inside its own release handler; the form must not go on to
        // raise its click.
        delete a;
    };
    Click(10, 10);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "a up"}));
    // The second click lands where nothing remains, and the form is left with no children.
    Click(10, 10);
    EXPECT_EQ(Form.ChildrenCount(), 0);
}

TEST_F(FormInput, PressedControlGoneWithItsContainerIsForgotten)
{
    auto* panel = AddChildAt<TLayout>(&Form, 0, 0, 200, 200, "panel");
    auto* other = AddChildAt<TLayout>(&Form, 300, 0, 10, 10, "other");
    auto* owner = new TComponent(nullptr);
    // a is owned by a separate component but placed in panel, so leaving the tree and being freed
    // happen in two different deletes.
    auto* a = new TRectangle(owner);
    a->SetName("a");
    a->SetBounds(0, 0, 100, 100);
    panel->AddObject(a);
    Watch(a);
    Press(10, 10);
    delete panel;
    delete owner;
    delete other; // the form looks at its pressed control whenever a subtree leaves
    // After all three deletes the pressed control is gone; the release reaches nothing and is not
    // journaled.
    Release(10, 10);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10"}));
}

TEST_F(FormInput, ControlTakenOutOfTheFormBetweenPressAndReleaseGetsNoClick)
{
    auto* a = Watched<TRectangle>(&Form, "a", 0, 0, 100, 100);
    Press(10, 10);
    // Leaving the form drops the press on a, so adding it back and releasing gives an up without a
    // click.
    Form.RemoveObject(a);
    Form.AddObject(a);
    Release(10, 10);
    EXPECT_EQ(Journal, (::Journal{"a down 10,10", "a up 10,10"}));
}

TEST_F(FormInput, PendingLayoutIsDoneBeforeHitTesting)
{
    auto* bottom = AddChild<TRectangle>(&Form, "bottom", TAlignLayout::Bottom);
    bottom->SetHeight(50);
    Form.OnResize = [&](TObject*) { bottom->SetHeight(100); };
    // Setting the client size lays the form out, putting the 50-high band at 400 - 50 = 350; the
    // handler's new height of 100 waits.
    Form.SetClientSize(400, 400);
    EXPECT_EQ(bottom->Position().Y(), 350) << "the form's own resize handler does not lay it out again";
    Watch(bottom);
    // The press first runs the pending layout, moving the band to 400 - 100 = 300, so (10, 320)
    // hits it at (10, 20).
    Press(10, 320);
    EXPECT_EQ(bottom->Position().Y(), 300);
    EXPECT_EQ(Journal, (::Journal{"bottom down 10,20"}));
}

namespace {

// A top band with a gesture manager and a touch area over it, as the game window's top bar.
class Swipes : public FormInput {
protected:
    Swipes()
    {
        // The gesture manager is owned by the form.
        Manager = new TGestureManager(&Form);
        Band = Watched<TLayout>(&Form, "band", 0, 0, 400, 100);
        // Layouts take no pointer input by default; the band must take it to receive gestures.
        Band->SetHitTest(true);
        Band->Touch().SetGestureManager(Manager);
        // Only left swipes are recognised on the band.
        Band->Touch().SetStandardGestures({TStandardGesture::sgLeft});
        Band->OnGesture = [this](TObject*, const TGestureEventInfo& info, bool&) {
            Journal.push_back(Format("band gesture %d", {info.GestureID}));
        };
        // The area covers the band's left 300 pixels and sits above it, so presses there belong to
        // the area.
        Watched<TRectangle>(Band, "area", 0, 0, 300, 100);
    }

    // A stroke is a press, one move at the midpoint and a release.
    void Stroke(float x0, float y0, float x1, float y1)
    {
        Press(x0, y0);
        Move((x0 + x1) / 2, (y0 + y1) / 2);
        Release(x1, y1);
    }

    TGestureManager* Manager;
    TLayout* Band;
};

} // namespace

TEST_F(Swipes, LeftSwipeVersusOtherDrags)
{
    struct Case {
        float x0, y0, x1, y1;
        bool swipe;
    };
    const Case cases[] = {
        {250, 50, 150, 60, true},   // left, slightly down
        {250, 50, 150, 50, true},   // on the touch area over the band
        {390, 50, 340, 50, true},   // on the band itself
        {150, 50, 250, 50, false},  // right
        {250, 20, 230, 90, false},  // mostly down
        {250, 50, 230, 50, false},  // too short at sensitivity 80
        {250, 10, 180, 50, false},  // too steep
    };
    for (const Case& k : cases) {
        Journal.clear();
        Stroke(k.x0, k.y0, k.x1, k.y1);
        // The gesture is journaled after the release, so a swipe shows up as the last entry.
        const bool swiped = !Journal.empty() && Journal.back() == Format("band gesture %d", {sgiLeft});
        EXPECT_EQ(swiped, k.swipe) << k.x0 << "," << k.y0 << " to " << k.x1 << "," << k.y1;
    }
}

TEST_F(Swipes, SwipeComesAfterTheReleaseAndMakesNoClick)
{
    // The area takes the press, move and release, but the gesture goes to the band after the
    // release, and no click is raised for the area.
    Stroke(250, 50, 150, 50);
    EXPECT_EQ(Journal, (::Journal{"area down 250,50", "area move 200,50", "area up 150,50", "band gesture 1"}));
}

TEST_F(Swipes, SensitivitySetsTheShortestSwipe)
{
    // At sensitivity 100 the shortest swipe is 20 pixels: a move of 21 to the left passes and one
    // of 19 does not.
    Manager->SetSensitivity(100);
    EXPECT_EQ(Manager->MinimumSwipeLength(), 20);
    EXPECT_EQ(Manager->Recognize({100, 0}, {79, 0}, {TStandardGesture::sgLeft}), sgiLeft);
    EXPECT_EQ(Manager->Recognize({100, 0}, {81, 0}, {TStandardGesture::sgLeft}), sgiNoGesture);
    // A leftward movement is not reported when only sgRight is asked for.
    EXPECT_EQ(Manager->Recognize({100, 0}, {0, 0}, {TStandardGesture::sgRight}), sgiNoGesture)
        << "only the gestures asked for";
    // A 100-pixel move towards smaller Y is recognised as up.
    EXPECT_EQ(Manager->Recognize({0, 100}, {0, 0}, {TStandardGesture::sgUp}), sgiUp);
}
