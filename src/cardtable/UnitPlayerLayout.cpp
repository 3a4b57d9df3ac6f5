/*
 * Keeps one frame per other player, refreshed in three steps that must run in order.
 * StartDataUpdate clears every frame's mark. UpdatePlayer, called once per player, finds the frame
 * by case-insensitive name or creates it, then sets the count and marks it. EndDataUpdate deletes
 * the unmarked frames and the local player's.
 */
#include "UnitPlayerLayout.h"

#include "RowSweep.h"

#include "platform/rtl/StrUtils.h"

namespace {

constexpr float kFrameSize = 100;

} // namespace

TPlayerLayout::TPlayerLayout(TComponent* AOwner) : TGridLayout(AOwner)
{
    // Cells are square, sized from the height the layout has at construction.
    SetItemHeight(Height());
    SetItemWidth(Height());
    SetOrientation(TOrientation::Horizontal);
    SetAlign(TAlignLayout::Client);
}

void TPlayerLayout::Resize()
{
    TGridLayout::Resize();
}

TFramePlayer* TPlayerLayout::FindPlayer(const std::string& AName) const
{
    for (TFmxObject* child : ChildrenList())
        if (auto* frame = dynamic_cast<TFramePlayer*>(child); frame && SameTextUpper(frame->PlayerName(), AName))
            return frame;
    return nullptr;
}

void TPlayerLayout::UpdatePlayer(const std::string& AName, const std::string& ANumCards)
{
    // The local player is neither created nor marked.
    if (SameTextUpper(AName, FCurrentPlayer))
        return;
    // Counted before any new frame is added: the first frame gets avatar 0, the second avatar 1,
    // and so on.
    const int n = ChildrenCount();
    TFramePlayer* frame = FindPlayer(AName);
    if (frame) {
        // The name keeps the spelling it first came with.
        frame->SetCardsLeft(ANumCards);
    } else {
        frame = new TFramePlayer(this);
        frame->SetPlayerName(AName);
        frame->SetName("Player" + AName);
        frame->SetCardsLeft(ANumCards);
        frame->SetImage(n);
        frame->SetWidth(kFrameSize);
        frame->SetHeight(kFrameSize);
        AddObject(frame);
    }
    frame->SetTouched(true);
}

void TPlayerLayout::StartDataUpdate()
{
    RowSweep::ClearMarks<TFramePlayer>(*this);
}

void TPlayerLayout::EndDataUpdate()
{
    // The local player's frame goes even when marked: its name may have become the local one
    // since.
    RowSweep::Sweep<TFramePlayer>(
        *this,
        [this](const TFramePlayer& AFrame) {
            // True removes the frame.
            return !AFrame.Touched() || SameTextUpper(AFrame.PlayerName(), FCurrentPlayer);
        },
        [](TFramePlayer& AFrame, int) { delete &AFrame; });
}
