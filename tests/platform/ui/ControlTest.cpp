/*
 * Tests how controls map points between their own and window coordinates through every ancestor's
 * position, scale and rotation. It also covers when OnResize fires, how opacity is clamped and
 * multiplied down the tree, and which control kinds take pointer input by default. Finally it
 * checks how nested BeginUpdate/EndUpdate brackets hold layout and repaint requests until the
 * outermost end. Trees are built with the AddChild and AddChildAt helpers.
 */
#include "TreeHelpers.h"

#include "platform/ui/Form.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks each coordinate separately within the tolerance; the default absorbs rounding from the
// rotation maths, while tests whose results are exact pass 0.
void ExpectPoint(TPointF actual, float x, float y, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.X, x, tolerance);
    EXPECT_NEAR(actual.Y, y, tolerance);
}

} // namespace

TEST(ControlCoordinates, PositionScaleAndRotationOfEveryAncestor)
{
    TForm form(nullptr);
    auto* outer = AddChildAt<TLayout>(&form, 100, 50, 400, 300);
    auto* inner = AddChildAt<TLayout>(outer, 10, 20, 100, 50);
    inner->Scale().SetPoint({2, 2});
    // Scale 2 doubles the local offset: (5, 5) becomes (10, 10) inside inner, which sits at (10,
    // 20) in outer at (100, 50), giving (120, 80).
    ExpectPoint(inner->LocalToAbsolute({5, 5}), 100 + 10 + 10, 50 + 20 + 10);

    // A turn of 90 degrees about the centre of the scaled box (200 x 100 → centre 100, 50).
    inner->SetRotationAngle(90);
    // Relative to that centre, a screen turn of 90 degrees with y pointing down takes (x, y) to
    // (-y, x). The corner (-100, -50) lands at (50, -100), so the absolute point is the box origin
    // (110, 70) plus the centre offset plus that.
    ExpectPoint(inner->LocalToAbsolute({0, 0}), 100 + 10 + 100 + 50, 50 + 20 + 50 - 100);

    outer->SetRotationAngle(30);
    // With the outer box turned as well, only the round trip is checked: AbsoluteToLocal must undo
    // LocalToAbsolute for whole, fractional and far-corner points.
    for (TPointF p : {TPointF{0, 0}, TPointF{3.5f, 7.25f}, TPointF{99, 49}}) {
        const TPointF there = inner->LocalToAbsolute(p);
        ExpectPoint(inner->AbsoluteToLocal(there), p.X, p.Y);
    }
}

TEST(ControlCoordinates, UpsideDownAreaSwapsTheCornersOfADraggedCard)
{
    // The table area turned by 180 degrees while the player neither sends nor defends: a card
    // rectangle in window coordinates comes out with its first corner right of and below the
    // second.
    TForm form(nullptr);
    form.SetClientSize(1013, 597);
    auto* center = AddChildAt<TLayout>(&form, 0, 100, 1013, 240);
    auto* inPlay = AddChildAt<TLayout>(center, 281, 0, 732, 240);
    // Client alignment makes row fill inPlay from its origin, so row's local coordinates equal
    // inPlay's.
    auto* row = AddChild<TLayout>(inPlay, "row", TAlignLayout::Client);
    inPlay->SetRotationAngle(180);

    // (400, 150) is (119, 50) inside inPlay. The half turn about its centre mirrors both axes,
    // giving (732 - 119, 240 - 50) = (613, 190), and (500, 300) gives (513, 40).
    const TPointF first = row->AbsoluteToLocal({400, 150});
    const TPointF second = row->AbsoluteToLocal({400 + 100, 150 + 150});
    ExpectPoint(first, 732 - (400 - 281), 240 - (150 - 100), 0);
    ExpectPoint(second, 732 - (500 - 281), 240 - (300 - 100), 0);
    EXPECT_GT(first.X, second.X);
    EXPECT_GT(first.Y, second.Y);
    // Tolerance 0: a half turn must map back with no rounding error.
    ExpectPoint(row->LocalToAbsolute(first), 400, 150, 0);
}

TEST(ControlCoordinates, ScaledToNothingMapsToTheOrigin)
{
    TForm form(nullptr);
    auto* c = AddChildAt<TLayout>(&form, 10, 10, 50, 50);
    // A zero X scale leaves the transform with no inverse; AbsoluteToLocal is expected to return
    // exactly (0, 0) rather than infinite or undefined values.
    c->Scale().SetPoint({0, 1});
    ExpectPoint(c->AbsoluteToLocal({30, 30}), 0, 0, 0);
}

TEST(ControlGeometry, OnResizeFollowsASizeChangeOnly)
{
    TForm form(nullptr);
    auto* c = AddChildAt<TLayout>(&form, 0, 0, 10, 10);
    std::vector<TSizeF> seen;
    c->OnResize = [&](TObject* sender) { seen.push_back(static_cast<TControl*>(sender)->Size()); };
    // Moving the control and setting the width to its current value change no size, so OnResize
    // must stay silent.
    c->Position().SetX(5);
    c->SetWidth(10);
    EXPECT_TRUE(seen.empty());
    c->SetHeight(-10);
    // SetSize changes both dimensions with a single event, so the height change and this call add
    // one entry each.
    c->SetSize(3.25f, 4.5f);
    EXPECT_EQ(seen, (std::vector<TSizeF>{{10, -10}, {3.25f, 4.5f}})) << "sizes are stored as given, negatives too";
}

TEST(ControlGeometry, OpacityIsClampedAndMultipliedDownTheTree)
{
    TForm form(nullptr);
    auto* outer = AddChild<TLayout>(&form);
    auto* inner = AddChild<TLayout>(outer);
    // Set values are clamped to 0..1, and AbsoluteOpacity multiplies in each ancestor's value: 1 ×
    // 0.5.
    outer->SetOpacity(0.5f);
    inner->SetOpacity(3);
    EXPECT_EQ(inner->Opacity(), 1);
    EXPECT_FLOAT_EQ(inner->AbsoluteOpacity(), 0.5f);
    inner->SetOpacity(-1);
    EXPECT_EQ(inner->Opacity(), 0);
}

TEST(ControlDefaults, WhoTakesPointerInput)
{
    TForm form(nullptr);
    // TLayout lets pointer input through by default, while TRectangle and a plain TControl take
    // it.
    EXPECT_FALSE(TLayout(nullptr).HitTest());
    EXPECT_TRUE(TRectangle(nullptr).HitTest());
    EXPECT_TRUE(TControl(nullptr).HitTest());
}

namespace {

// Counts repaint requests that reach the host.
class TCountingObserver : public IFormObserver {
public:
    // Counts only whole-form repaint requests.
    void FormInvalidated(TForm&) override { ++Invalidations; }
    int Invalidations = 0;
};

} // namespace

TEST(ControlUpdateBracket, DefersLayoutAndPaintingUntilTheOutermostEnd)
{
    TCountingObserver observer;
    TForm form(nullptr);
    form.SetObserver(&observer);
    auto* panel = AddChildAt<TLayout>(&form, 0, 0, 100, 100);
    auto* fill = AddChild<TLayout>(panel, "fill", TAlignLayout::Client);
    // Building the tree may already have asked for repaints; only those made from here on are
    // counted.
    observer.Invalidations = 0;

    form.BeginUpdate();
    // Brackets nest: the panel's own bracket sits inside the form's.
    panel->BeginUpdate();
    panel->SetSize(300, 200);
    panel->Position().SetX(4);
    EXPECT_EQ(fill->Size(), (TSizeF{100, 100})) << "layout waits for the bracket";
    panel->EndUpdate();
    EXPECT_EQ(fill->Size(), (TSizeF{100, 100})) << "an inner bracket's end does not settle an outer one";
    EXPECT_EQ(observer.Invalidations, 0);
    // The outermost end performs the pending layout and asks for a single repaint covering both
    // the resize and the move.
    form.EndUpdate();
    EXPECT_EQ(fill->Size(), (TSizeF{300, 200}));
    EXPECT_EQ(observer.Invalidations, 1);

    form.EndUpdate();
    EXPECT_FALSE(form.IsUpdating()) << "an unmatched end is ignored";
}

TEST(ControlUpdateBracket, ControlAddedInsideABracketWaitsToo)
{
    TForm form(nullptr);
    form.SetClientSize(200, 100);
    form.BeginUpdate();
    auto* fill = AddChild<TLayout>(&form, "fill", TAlignLayout::Client);
    // Inside the bracket the new control keeps its default 50 × 50 size; Client alignment to 200 ×
    // 100 happens only at EndUpdate.
    EXPECT_EQ(fill->Size(), (TSizeF{50, 50}));
    form.EndUpdate();
    EXPECT_EQ(fill->Size(), (TSizeF{200, 100}));
}
