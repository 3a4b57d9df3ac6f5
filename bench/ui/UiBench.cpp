// Pointer hit testing, coordinate conversion and card-row layout on trees shaped like the game
// window.
#include "platform/ui/ColorButton.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Every control in the window trees is made through this: built with its parent, given its
// alignment, then added to the parent's children so the parent's layout passes reach it.
template <class T>
T* Add(TControl* parent, TAlignLayout align = TAlignLayout::None)
{
    auto* c = new T(parent);
    c->SetAlign(align);
    parent->AddObject(c);
    return c;
}

// A card view as the card rows build it: picture, killing card picture, label; none of them
// takes pointer input.
TLayout* AddCardView(TControl* row)
{
    // The view is 100 by 150; the killing card picture sits offset by 20,20 over the card, and
    // both it and the label start hidden.
    auto* view = Add<TLayout>(row);
    view->SetSize(100, 150);
    auto* card = Add<TImage>(view);
    card->SetSize(100, 150);
    card->SetHitTest(false);
    auto* kill = Add<TImage>(view);
    kill->SetBounds(20, 20, 100, 150);
    kill->SetHitTest(false);
    kill->SetVisible(false);
    auto* label = Add<TLabel>(view, TAlignLayout::Contents);
    label->SetVisible(false);
    return view;
}

// Sizes and places the views of a row as the card rows do.
void LayoutRow(TControl& row)
{
    // An empty row returns here before the division by the child count.
    const int n = row.ChildrenCount();
    if (n == 0)
        return;
    // Views are spaced at most 120 apart and sized at most 100 wide; with 40 views in a row 1013
    // wide, step is 25.325 and w is 25.
    const double step = std::min<double>(row.Width() / n, 120);
    const int w = static_cast<int>(std::min<double>(step, 100));
    // Height is one and a half times the width, held under both the row height less 30 and 150;
    // for w 25 that is 37 once the row is at least 67.5 high.
    const int h = static_cast<int>(std::min<double>(w * 1.5, std::min<double>(row.Height() - 30, 150)));
    for (int i = 0; i < n; ++i) {
        TControl* view = row.Children(i)->AsControl();
        view->SetWidth(static_cast<float>(w));
        view->SetHeight(static_cast<float>(h));
        // Each view starts 5 from the row's left edge plus its step offset, so the last of 40
        // views lands near x 993.
        view->Position().SetX(static_cast<float>(step * i + 5));
        view->Position().SetY(5);
        view->Repaint();
    }
}

// The game window's bands and panels with a full hand, a full table and six players.
struct TGameWindow {
    TForm Form{nullptr};
    TControl* HandRow = nullptr;
    TControl* TableRow = nullptr;
    // The card picture of the last table view, nested deepest and inside the rotated play area, so
    // converting its coordinates crosses the most parents.
    TControl* DeepestCard = nullptr;

    TGameWindow()
    {
        // Same client size as the game window and the empty-window yardstick.
        Form.SetClientSize(1013, 597);
        Add<TRectangle>(&Form, TAlignLayout::Contents);
        auto* cards = Add<TLayout>(&Form, TAlignLayout::Bottom);
        cards->SetHeight(179.1f);
        auto* bottom = Add<TLayout>(&Form, TAlignLayout::MostBottom);
        bottom->SetHeight(59.7f);
        Add<TColorButton>(bottom, TAlignLayout::Left)->SetWidth(80);
        auto* layers = Add<TLayout>(bottom, TAlignLayout::Client);
        auto* status = Add<TLayout>(layers, TAlignLayout::Contents);
        Add<TRectangle>(status, TAlignLayout::Contents)->SetHitTest(false);
        Add<TLabel>(status, TAlignLayout::Client);
        Add<TImage>(status, TAlignLayout::Right)->SetWidth(65);
        auto* messages = Add<TLayout>(layers, TAlignLayout::Contents);
        for (int i = 0; i < 3; ++i)
            Add<TLabel>(Add<TLayout>(messages, TAlignLayout::Contents), TAlignLayout::Client);
        auto* endTurn = Add<TLayout>(bottom, TAlignLayout::Right);
        endTurn->SetWidth(84);
        Add<TImage>(endTurn, TAlignLayout::Contents);
        Add<TImage>(endTurn, TAlignLayout::Contents);
        Add<TLabel>(endTurn, TAlignLayout::Contents);
        Add<TLabel>(Add<TRectangle>(endTurn, TAlignLayout::Contents), TAlignLayout::Contents);

        auto* top = Add<TLayout>(&Form, TAlignLayout::Top);
        top->SetHeight(100);
        auto* players = Add<TLayout>(top, TAlignLayout::Client);
        auto* grid = Add<TGridLayout>(players, TAlignLayout::Client);
        grid->SetItemWidth(100);
        grid->SetItemHeight(100);
        for (int i = 0; i < 6; ++i) {
            auto* frame = Add<TLayout>(grid);
            Add<TLabel>(frame, TAlignLayout::Bottom);
            Add<TLabel>(Add<TImage>(Add<TLayout>(frame, TAlignLayout::Client), TAlignLayout::Client),
                        TAlignLayout::Contents);
        }
        // With no alignment it keeps the given bounds, spanning the whole top band above the
        // grid's items.
        Add<TRectangle>(players)->SetBounds(0, 0, 1013, 100);
        auto* deal = Add<TImage>(top, TAlignLayout::Right);
        deal->SetWidth(92);
        Add<TRectangle>(deal, TAlignLayout::Contents);
        Add<TLabel>(deal, TAlignLayout::Contents);

        auto* center = Add<TLayout>(&Form, TAlignLayout::Client);
        auto* inPlay = Add<TLayout>(center, TAlignLayout::Client);
        Add<TLabel>(inPlay, TAlignLayout::Contents);
        auto* right = Add<TLayout>(center, TAlignLayout::Left);
        right->SetWidth(238.8f);
        Add<TLabel>(Add<TImage>(Add<TLayout>(right, TAlignLayout::Right), TAlignLayout::Contents),
                    TAlignLayout::Contents);
        auto* deck = Add<TImage>(Add<TLayout>(right, TAlignLayout::Client), TAlignLayout::Contents);
        Add<TRectangle>(deck, TAlignLayout::Center);
        Add<TLabel>(deck, TAlignLayout::Contents);

        HandRow = Add<TLayout>(cards, TAlignLayout::Client);
        // Rows take hit testing while the pictures inside them do not, so pointer input over cards
        // lands on the row.
        HandRow->SetHitTest(true);
        for (int i = 0; i < 20; ++i)
            AddCardView(HandRow);
        LayoutRow(*HandRow);
        TableRow = Add<TLayout>(inPlay, TAlignLayout::Client);
        TableRow->SetHitTest(true);
        for (int i = 0; i < 12; ++i)
            DeepestCard = AddCardView(TableRow)->Children(0)->AsControl();
        LayoutRow(*TableRow);
        // A 180-degree turn of the play area, so conversions to and from table cards must undo the
        // rotation.
        inPlay->SetRotationAngle(180);

        auto* registration = Add<TLayout>(&Form, TAlignLayout::Center);
        registration->SetSize(289, 209);
        // Kept hidden in the tree, as is the overlay below, so walks over the form's children
        // still meet them.
        registration->SetVisible(false);
        auto* overlay = Add<TLayout>(&Form, TAlignLayout::Contents);
        overlay->SetVisible(false);
        // Runs the alignments once the tree is complete, so every benchmark starts from placed
        // controls.
        Form.ApplyPendingLayout();
    }
};

// Points spread over the window: the top bar, the table, the hand, the bottom bar.
const std::vector<TPointF> kPoints = {{50, 50}, {500, 200}, {900, 300}, {300, 450}, {700, 470}, {40, 570}, {980, 570}};

void BM_HitTestGameWindow(benchmark::State& state)
{
    TGameWindow window;
    // Cycles through the seven points, one per iteration.
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.Form.ObjectAtPoint(kPoints[i]));
        i = (i + 1) % kPoints.size();
    }
}
BENCHMARK(BM_HitTestGameWindow);

void BM_PointerMoveGameWindow(benchmark::State& state)
{
    TGameWindow window;
    int moves = 0;
    // Counts the moves delivered to the hand row; the count is kept from being optimized away
    // after the loop.
    window.HandRow->OnMouseMove = [&](TObject*, TShiftState, float, float) { ++moves; };
    float x = 0;
    for (auto _ : state) {
        // The cards band spans y 358.2 to 537.9 (597 less 59.7 less 179.1), so y 450 stays in the
        // hand while x steps by 7 and wraps after 1000.
        window.Form.PointerMove({}, x, 450);
        x = x >= 1000 ? 0 : x + 7;
    }
    benchmark::DoNotOptimize(moves);
}
BENCHMARK(BM_PointerMoveGameWindow);

void BM_AbsoluteToLocalDeepCard(benchmark::State& state)
{
    TGameWindow window;
    float x = 300;
    for (auto _ : state) {
        // Window points from x 300 to 1000 at y 200 turned into the rotated card's own
        // coordinates.
        benchmark::DoNotOptimize(window.DeepestCard->AbsoluteToLocal({x, 200}));
        x = x >= 1000 ? 300 : x + 1;
    }
}
BENCHMARK(BM_AbsoluteToLocalDeepCard);

void BM_LocalToAbsoluteDeepCard(benchmark::State& state)
{
    TGameWindow window;
    float x = 0;
    for (auto _ : state) {
        // Sweeps x from 0 to 100, the card's width, at y 20.
        benchmark::DoNotOptimize(window.DeepestCard->LocalToAbsolute({x, 20}));
        x = x >= 100 ? 0 : x + 1;
    }
}
BENCHMARK(BM_LocalToAbsoluteDeepCard);

// A row of 40 card views laid out again at alternating widths, so every view really moves and
// changes size each time.
void BM_LayoutFortyCardRow(benchmark::State& state)
{
    TGameWindow window;
    TControl& row = *window.HandRow;
    // The hand starts with 20 views, so this adds 20 more.
    while (row.ChildrenCount() < 40)
        AddCardView(&row);
    bool wide = false;
    for (auto _ : state) {
        // Widths 1013 and 900 give steps 25.325 and 22.5 and widths 25 and 22, so each view moves
        // and resizes every time.
        row.SetWidth(wide ? 1013 : 900);
        LayoutRow(row);
        wide = !wide;
    }
}
BENCHMARK(BM_LayoutFortyCardRow);

void BM_ResizeGameWindow(benchmark::State& state)
{
    TGameWindow window;
    bool big = false;
    for (auto _ : state) {
        // Alternates between the game window's size and 1280 by 800, applying layout each time so
        // every alignment is worked out again.
        window.Form.SetClientSize(big ? 1280 : 1013, big ? 800 : 597);
        window.Form.ApplyPendingLayout();
        big = !big;
    }
}
BENCHMARK(BM_ResizeGameWindow);

} // namespace
