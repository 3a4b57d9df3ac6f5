#include "UnitPlayerLayout.h"

#include "platform/rtl/StrUtils.h"

namespace {

constexpr float kFrameSize = 100;

} // namespace

TPlayerLayout::TPlayerLayout(TComponent* AOwner) : TGridLayout(AOwner)
{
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
    if (SameTextUpper(AName, FCurrentPlayer))
        return;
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
    for (TFmxObject* child : ChildrenList())
        if (auto* frame = dynamic_cast<TFramePlayer*>(child))
            frame->SetTouched(false);
}

void TPlayerLayout::EndDataUpdate()
{
    // From the last child down, so the positions still to visit stay valid.
    for (int i = ChildrenCount() - 1; i >= 0; --i) {
        auto* frame = dynamic_cast<TFramePlayer*>(Children(i));
        if (frame && (!frame->Touched() || SameTextUpper(frame->PlayerName(), FCurrentPlayer)))
            delete frame;
    }
}
