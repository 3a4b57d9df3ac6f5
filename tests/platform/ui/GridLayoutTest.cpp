/*
 * Checks how the grid layout places its children: fixed-size cells filled along a row before the
 * next row starts, hidden children skipped, a reflow when the width or orientation changes, and
 * the gap closed when a child is deleted. Positions reads back each child's top-left corner in
 * child order, so an index there is the child's index, not its cell.
 */
#include "TreeHelpers.h"

#include "platform/ui/GridLayout.h"
#include "platform/ui/Rectangle.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<TPointF> Positions(const TControl& parent)
{
    std::vector<TPointF> positions;
    for (TFmxObject* child : parent.ChildrenList())
        positions.push_back(child->AsControl()->Position().Point());
    return positions;
}

} // namespace

TEST(GridLayout, PlacesChildrenInCellsRowAfterRow)
{
    TGridLayout grid(nullptr);
    grid.SetSize(250, 400);
    grid.SetItemWidth(100);
    grid.SetItemHeight(100);
    for (int i = 0; i < 5; ++i) {
        auto* frame = AddChild<TRectangle>(&grid);
        EXPECT_EQ(frame->Size(), (TSizeF{100, 100})) << "a child takes its cell's size when it is added";
    }
    // At width 250 only two 100-wide cells fit in a row (250 / 100 = 2), so the fifth child starts
    // the third row at (0, 200).
    EXPECT_EQ(Positions(grid), (std::vector<TPointF>{{0, 0}, {100, 0}, {0, 100}, {100, 100}, {0, 200}}));

    grid.ChildrenList()[0]->AsControl()->SetVisible(false);
    // With child 0 hidden, child 1 takes the first cell, at (0, 0).
    EXPECT_EQ(Positions(grid)[1], (TPointF{0, 0})) << "a hidden child takes no cell";

    grid.SetWidth(500);
    // At width 500 five cells fit in a row; visible children 1 to 4 fill cells 0 to 3, so child 4
    // sits in cell 3 at x = 300.
    EXPECT_EQ(Positions(grid)[4], (TPointF{300, 0}));

    grid.SetOrientation(TOrientation::Vertical);
    grid.SetHeight(250);
    // Vertical fills columns instead: height 250 holds two cells, so child 3, the third visible
    // child, starts the second column at (100, 0).
    EXPECT_EQ(Positions(grid)[3], (TPointF{100, 0}));
}

TEST(GridLayout, RemovingAChildClosesTheGap)
{
    TGridLayout grid(nullptr);
    grid.SetSize(1000, 100);
    grid.SetItemWidth(100);
    grid.SetItemHeight(100);
    AddChild<TRectangle>(&grid);
    auto* second = AddChild<TRectangle>(&grid);
    auto* third = AddChild<TRectangle>(&grid);
    // Deleting the middle child moves the third one into the freed cell at x = 100.
    delete second;
    EXPECT_EQ(third->Position().X(), 100);
}
