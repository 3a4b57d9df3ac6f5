/*
 * Each setter stores its value and asks for a realign only when the value changed. DoRealign then
 * walks the children in list order and puts each visible one into the next ItemWidth x ItemHeight
 * cell, wrapping to a new row or column along the orientation.
 */
#include "GridLayout.h"

void TGridLayout::SetItemWidth(float AValue)
{
    if (AValue == FItemWidth)
        return;
    FItemWidth = AValue;
    Realign();
}

void TGridLayout::SetItemHeight(float AValue)
{
    if (AValue == FItemHeight)
        return;
    FItemHeight = AValue;
    Realign();
}

void TGridLayout::SetOrientation(TOrientation AValue)
{
    if (AValue == FOrientation)
        return;
    FOrientation = AValue;
    Realign();
}

bool TGridLayout::LayoutDependsOn(const TControl& AChild, TChildChange AChange) const
{
    // Every visible child takes a cell, whatever its own alignment; its size is the cell's.
    return AChange != TChildChange::Width && AChange != TChildChange::Height;
}

void TGridLayout::DoRealign()
{
    const TRectF& pad = Padding().Rect();
    const double left = pad.Left, top = pad.Top;
    const double right = double(Width()) - pad.Right, bottom = double(Height()) - pad.Bottom;
    const bool horizontal = FOrientation == TOrientation::Horizontal;
    double x = left, y = top;
    bool cellInLine = false;
    const auto& children = ChildrenList();
    for (size_t i = 0; i < children.size(); ++i) {
        TControl* c = children[i]->AsControl();
        if (!c || !c->Visible())
            continue;
        // cellInLine lets the first cell of a line stay even when it overflows. With an inner
        // width of 100 and 64-wide items, the second cell would end at 128, so it wraps to y 64. A
        // cell wider than the whole line still goes in, alone.
        if (horizontal && cellInLine && x + FItemWidth > right) {
            x = left;
            y += FItemHeight;
        } else if (!horizontal && cellInLine && y + FItemHeight > bottom) {
            y = top;
            x += FItemWidth;
        }
        const TRectF& m = c->Margins().Rect();
        // Margins inset the child within its cell, but the cursor still moves on by a full cell.
        c->SetBounds(static_cast<float>(x + m.Left), static_cast<float>(y + m.Top), FItemWidth - m.Left - m.Right,
                     FItemHeight - m.Top - m.Bottom);
        cellInLine = true;
        if (horizontal)
            x += FItemWidth;
        else
            y += FItemHeight;
    }
}
