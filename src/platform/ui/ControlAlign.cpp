// The alignment pass of a control: places its aligned children (see TAlignLayout).
#include "Control.h"

#include <algorithm>
#include <array>

namespace {

// The space not yet taken by edge-aligned children, in the parent's coordinates.
struct TFreeSpace {
    // Edges of the space still free. Once edge children take more than the parent holds, Left can
    // pass Right or Top pass Bottom, so Width and Height clamp at zero instead of going negative.
    double Left, Top, Right, Bottom;
    double Width() const { return std::max(0.0, Right - Left); }
    double Height() const { return std::max(0.0, Bottom - Top); }
};

// Narrows a computed size to float, clamped at zero: a free width of 30 less margins of 20 and 20
// gives -10, stored as 0.
float NonNegative(double value)
{
    return static_cast<float>(std::max(0.0, value));
}

// Puts a child against the current edge of the free space and stretches it across that edge to the
// free width or height less its margins. The child keeps its own size along the other axis, and
// the space shrinks by that size plus both margins. Free space Left 0, Top 0, Right 200, and a Top
// child 30 high with margins of 5: it goes to (5, 5) at width 190, and Top becomes 40.
void PlaceEdge(TControl& c, TAlignLayout align, TFreeSpace& space)
{
    const TRectF& m = c.Margins().Rect();
    // Read before SetBounds, so the space taken is the size the child had when placed, even if its
    // OnResize changes it.
    const double w = c.Width(), h = c.Height();
    const float across = NonNegative(space.Width() - m.Left - m.Right);
    const float down = NonNegative(space.Height() - m.Top - m.Bottom);
    switch (align) {
    case TAlignLayout::Top:
    case TAlignLayout::MostTop:
        c.SetBounds(static_cast<float>(space.Left + m.Left), static_cast<float>(space.Top + m.Top), across, c.Height());
        space.Top += h + m.Top + m.Bottom;
        break;
    case TAlignLayout::Bottom:
    case TAlignLayout::MostBottom:
        // Bottom 300, margin 5 and height 40 put the child's top at 255.
        c.SetBounds(static_cast<float>(space.Left + m.Left), static_cast<float>(space.Bottom - m.Bottom - h), across,
                    c.Height());
        space.Bottom -= h + m.Top + m.Bottom;
        break;
    case TAlignLayout::Left:
    case TAlignLayout::MostLeft:
        c.SetBounds(static_cast<float>(space.Left + m.Left), static_cast<float>(space.Top + m.Top), c.Width(), down);
        space.Left += w + m.Left + m.Right;
        break;
    case TAlignLayout::Right:
    case TAlignLayout::MostRight:
        c.SetBounds(static_cast<float>(space.Right - m.Right - w), static_cast<float>(space.Top + m.Top), c.Width(), down);
        space.Right -= w + m.Left + m.Right;
        break;
    default:
        break;
    }
}

// Client fills what the edge children left. Contents fills the whole parent, ignoring padding and
// edge children. Center only moves the child into the middle of the free space and keeps its size.
// Every case subtracts the child's margins.
void PlaceInside(TControl& c, TAlignLayout align, const TFreeSpace& space, float parentWidth, float parentHeight)
{
    const TRectF& m = c.Margins().Rect();
    switch (align) {
    case TAlignLayout::Client:
        c.SetBounds(static_cast<float>(space.Left + m.Left), static_cast<float>(space.Top + m.Top),
                    NonNegative(space.Width() - m.Left - m.Right), NonNegative(space.Height() - m.Top - m.Bottom));
        break;
    case TAlignLayout::Contents:
        c.SetBounds(m.Left, m.Top, NonNegative(double(parentWidth) - m.Left - m.Right),
                    NonNegative(double(parentHeight) - m.Top - m.Bottom));
        break;
    case TAlignLayout::Center: {
        // Free space 0..200, no margins, child width 50: x = (200 - 50) / 2 = 75. A child wider
        // than the space gets a negative offset and overhangs both sides equally.
        const double x = space.Left + m.Left + (space.Width() - m.Left - m.Right - c.Width()) / 2;
        const double y = space.Top + m.Top + (space.Height() - m.Top - m.Bottom - c.Height()) / 2;
        c.Position().SetPoint({static_cast<float>(x), static_cast<float>(y)});
        break;
    }
    default:
        break;
    }
}

// Keeps a child without alignment at the parent's edges it is anchored to.
void FollowAnchors(TControl& c, double dw, double dh)
{
    const TAnchors anchors = c.Anchors();
    double x = c.Position().X(), y = c.Position().Y(), w = c.Width(), h = c.Height();
    // On one axis: a child anchored at both edges grows by the parent's change, never below zero.
    // One anchored at the far edge only moves by the whole change; one at neither edge moves by
    // half to stay centred; one at the near edge only stays put. With the parent 50 wider, akRight
    // alone gives x += 50, and no horizontal anchor gives x += 25.
    auto follow = [](bool nearEdge, bool farEdge, double delta, double& pos, double& size) {
        if (nearEdge && farEdge)
            size = std::max(0.0, size + delta);
        else if (farEdge)
            pos += delta;
        else if (!nearEdge)
            pos += delta / 2;
    };
    follow(anchors.Contains(akLeft), anchors.Contains(akRight), dw, x, w);
    follow(anchors.Contains(akTop), anchors.Contains(akBottom), dh, y, h);
    c.SetBounds(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
}

// Every Most... child takes its edge before any plain edge child. Top and bottom strips are cut
// before left and right ones, which therefore span only the height left between them.
constexpr std::array kEdgeOrder = {
    TAlignLayout::MostTop, TAlignLayout::MostBottom, TAlignLayout::MostLeft, TAlignLayout::MostRight,
    TAlignLayout::Top,     TAlignLayout::Bottom,     TAlignLayout::Left,     TAlignLayout::Right,
};
// These run after all edges, so Client and Center work in the remainder.
constexpr std::array kInsideOrder = {TAlignLayout::Client, TAlignLayout::Contents, TAlignLayout::Center};

} // namespace

void TControl::DoRealign()
{
    // Recorded before the early return, so a control with no children still tracks the size its
    // anchored children will be moved against later.
    const double dw = double(FWidth) - FLaidOutSize.Width, dh = double(FHeight) - FLaidOutSize.Height;
    FLaidOutSize = {FWidth, FHeight};
    const auto& children = ChildrenList();
    if (children.empty())
        return;
    const TRectF& pad = FPadding.Rect();
    // The free space starts as the control's box less its padding, in its own coordinates.
    TFreeSpace space{pad.Left, pad.Top, double(FWidth) - pad.Right, double(FHeight) - pad.Bottom};

    // A child's OnResize may change the children: look each one up by position every time.
    auto each = [&](TAlignLayout align, auto&& place) {
        for (size_t i = 0; i < children.size(); ++i) {
            TControl* c = children[i]->AsControl();
            // Hidden children and non-control children take no space. A child is placed only by
            // the pass for its own alignment.
            if (c && c->FVisible && c->FAlign == align)
                place(*c);
        }
    };
    if (dw != 0 || dh != 0) {
        // Children left at the default left and top anchors keep their place and size, so they are
        // skipped.
        const TAnchors standard{akLeft, akTop};
        each(TAlignLayout::None, [&](TControl& c) {
            if (c.Anchors() != standard)
                FollowAnchors(c, dw, dh);
        });
    }
    for (TAlignLayout align : kEdgeOrder)
        each(align, [&](TControl& c) { PlaceEdge(c, align, space); });
    for (TAlignLayout align : kInsideOrder)
        each(align, [&](TControl& c) { PlaceInside(c, align, space, FWidth, FHeight); });
}
