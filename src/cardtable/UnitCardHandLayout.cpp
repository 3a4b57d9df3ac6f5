#include "UnitCardHandLayout.h"

#include "RowSweep.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Layout constants of the row, in logical units.
constexpr float kMaxStep = 120;     // spacing between card origins
constexpr float kMaxCardWidth = 100;
constexpr float kMaxCardHeight = 150;
constexpr float kHeightReserve = 30;  // taken from the row's height before it caps a card
constexpr float kAspect = 1.5;      // card height per unit of width
constexpr float kMargin = 5;        // left and top margin of the first card

// Toward zero, like the toolkit's Trunc. A size from a collapsed or absurd window (NaN,
// beyond the integer range) gives the nearest bound instead of undefined behaviour.
int TruncToInt(double AValue)
{
    if (std::isnan(AValue))
        return 0;
    if (AValue >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (AValue <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(AValue);
}

TCardLayout& AsCardView(TFmxObject* AChild)
{
    auto* view = dynamic_cast<TCardLayout*>(AChild);
    if (!view)
        throw EInvalidCast("Invalid class typecast");
    return *view;
}

} // namespace

TCardHandLayout::TCardHandLayout(TComponent* AOwner) : TLayout(AOwner)
{
    SetAlign(TAlignLayout::Client);
    SetCardWidth(100);
    SetCardHeight(150);
    SetHitTest(true);
}

void TCardHandLayout::Resize()
{
    TLayout::Resize();
    if (!IsDestroying())
        LayoutCards();
}

void TCardHandLayout::SetNamesVisible(bool AValue)
{
    FNamesVisible = AValue;
    for (TFmxObject* child : ChildrenList())
        if (auto* view = dynamic_cast<TCardLayout*>(child); view && view->CardLabel())
            view->CardLabel()->SetVisible(AValue);
}

int TCardHandLayout::TranslateIndexForImage(int ACardIndex) const
{
    const int suit = static_cast<int>(IndexToSuit(ACardIndex));
    int number = IndexToNumber(ACardIndex) + 1;
    if (number == 13)
        number = 0;
    return suit * 13 + number;
}

const TBitmap* TCardHandLayout::GetCardImage(int CardIndex)
{
    if (!FImageListCards)
        throw Exception("The card row has no card image list");
    return FImageListCards->Bitmap(TSizeF(FCardWidth, FCardHeight), TranslateIndexForImage(CardIndex));
}

TCardLayout* TCardHandLayout::CreateCard(int CardIndex)
{
    const TBitmap* face = GetCardImage(CardIndex);
    auto* view = new TCardLayout(this);
    view->Card()->SetBitmap(face);
    view->Card()->SetCardIndex(CardIndex);
    view->SetWidth(FCardWidth);
    view->SetHeight(FCardHeight);
    return view;
}

TCardLayout* TCardHandLayout::FindCard(int ACardIndex) const
{
    for (TFmxObject* child : ChildrenList())
        if (auto* view = dynamic_cast<TCardLayout*>(child); view && view->Card()->CardIndex() == ACardIndex)
            return view;
    return nullptr;
}

// The view of the card, appended as the last child when the row has none yet.
TCardLayout& TCardHandLayout::FindOrAppendCard(int ACardIndex)
{
    TCardLayout* view = FindCard(ACardIndex);
    if (!view) {
        view = CreateCard(ACardIndex);
        AddObject(view);
    }
    return *view;
}

void TCardHandLayout::AddCard(int ACardIndex)
{
    FindOrAppendCard(ACardIndex).SetTouched(true);
}

void TCardHandLayout::AddDeadCard(int ACardIndex, int AKillCardIndex)
{
    TCardLayout& view = FindOrAppendCard(ACardIndex);
    if (!view.IsDead())
        view.SetKillCard(AKillCardIndex, GetCardImage(AKillCardIndex));
    view.SetTouched(true);
}

void TCardHandLayout::RemoveCard(int ACardIndex) {}

void TCardHandLayout::StartDataUpdate()
{
    FreeTakenOutViews();
    RowSweep::ClearMarks<TCardLayout>(*this);
}

void TCardHandLayout::EndDataUpdate()
{
    RowSweep::SweepUnmarked<TCardLayout>(*this, [this](TCardLayout& AView, int AIndex) {
        RemoveObject(AIndex);
        FTakenOut.push_back(&AView);
    });
}

void TCardHandLayout::FreeTakenOutViews()
{
    if (FTakenOut.empty())
        return;
    std::sort(FTakenOut.begin(), FTakenOut.end());
    // Only what the row still owns and nobody has put anywhere since: the owner list is the
    // authority, so a view freed elsewhere in the meantime is never touched again.
    for (int i = ComponentCount() - 1; i >= 0; --i) {
        auto* view = dynamic_cast<TCardLayout*>(Components(i));
        if (view && !view->Parent() && std::binary_search(FTakenOut.begin(), FTakenOut.end(), view))
            delete view;
    }
    FTakenOut.clear();
}

void TCardHandLayout::LayoutCards()
{
    const int n = ChildrenCount();
    if (n == 0)
        return;
    const double step = std::min(static_cast<double>(Width()) / n, static_cast<double>(kMaxStep));
    const int w = TruncToInt(std::min(step, static_cast<double>(kMaxCardWidth)));
    const double cap = std::min(static_cast<double>(Height()) - kHeightReserve, static_cast<double>(kMaxCardHeight));
    const int h = TruncToInt(std::min(w * static_cast<double>(kAspect), cap));
    for (int i = 0; i < n; ++i) {
        TCardLayout& view = AsCardView(Children(i));
        view.SetWidth(static_cast<float>(w));
        view.SetHeight(static_cast<float>(h));
        view.SetCardHeight(static_cast<float>(h));
        view.SetCardWidth(static_cast<float>(w));
        view.Position().SetX(static_cast<float>(step * i + kMargin));
        view.Position().SetY(kMargin);
        view.Repaint();
    }
}

TCardLayout* TCardHandLayout::CardAtIndex(int AIndex) const
{
    return &AsCardView(Children(AIndex));
}
