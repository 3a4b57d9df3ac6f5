/*
 * Builds the demo window, fills its card picture list, deals a fanned hand and binds each
 * control's event to a member handler. Every handler reports what happened through Status, which
 * sets LabelStatus. The constructor's order matters: BuildLayout creates every control the later
 * steps dereference, and LoadPictures fills ImageListCards before DealHand asks it for bitmaps.
 * The timer handler counts ticks into the caption and flips the status button's colour.
 */
#include "DemoForm.h"

#include "platform/ui/DialogService.h"

#include "platform/rtl/Format.h"

#include <functional>

namespace {

// The index 0 to 3 picks the first letter of a card name, e.g. suit 2 with number 12 gives "h12".
constexpr const char* kSuits = "cdhs";

// The artwork's sources of one picture at every scale it comes in.
void AddSources(TImageList& AList, const std::string& AName, const std::string& APath)
{
    // Every picture gets a 1x and a 2x source. Only paths that start with "cards/" (rfind at
    // position 0 is a prefix test) also get a 3x source, so "table/cardback" comes in two scales.
    AList.AddSourceFile(AName, 1, ":/" + APath + ".png");
    AList.AddSourceFile(AName, 2, ":/" + APath + "@2x.png");
    if (APath.rfind("cards/", 0) == 0)
        AList.AddSourceFile(AName, 3, ":/" + APath + "@3x.png");
}

} // namespace

TFormDemo::TFormDemo(TComponent* AOwner) : TForm(AOwner)
{
    BuildLayout();
    LoadPictures();
    DealHand();

    // The handlers are bound only after BuildLayout has created the controls they hang on; each
    // one captures this.
    OnResize = std::bind_front(&TFormDemo::FormResize, this);
    LayoutTop->OnDblClick = std::bind_front(&TFormDemo::LayoutTopDblClick, this);
    LayoutTop->OnGesture = std::bind_front(&TFormDemo::LayoutTopGesture, this);
    RectangleAsk->OnClick = std::bind_front(&TFormDemo::RectangleAskClick, this);
    ComboEditPlayers->OnChange = std::bind_front(&TFormDemo::ComboEditPlayersChange, this);
    ListViewPlayerList->OnDeletingItem = std::bind_front(&TFormDemo::ListViewPlayerListDeletingItem, this);
    TimerClock->OnTimer = std::bind_front(&TFormDemo::TimerClockTimer, this);

    // The same three names fill both the combo edit's drop-down and the player list.
    for (const char* name : {"Ann", "Bob", "Cy"}) {
        ComboEditPlayers->Items().Add(name);
        ListViewPlayerList->Items().Add().SetText(name);
    }
}

void TFormDemo::LoadPictures()
{
    for (int suit = 0; suit < 4; ++suit)
        for (int number = 1; number <= 13; ++number) {
            // Numbers under 10 get a leading zero so every name is three characters: suit 0 with
            // number 7 gives "c07", and number 13 gives "c13".
            const std::string name = kSuits[suit] + std::string(number < 10 ? "0" : "") + std::to_string(number);
            AddSources(*ImageListCards, name, "cards/" + name);
            // Entries are added after their sources, in suit and number order, with "cardback"
            // last; lookups later go through IndexOf by name.
            ImageListCards->Add(name);
        }
    AddSources(*ImageListCards, "cardback", "table/cardback");
    ImageListCards->Add("cardback");

    RectangleBackground->Fill().Bitmap().LoadFromFile(":/table/lamp@2x.png");
    // The picture loaded is the @2x file, so its bitmap scale is set to 2 to match it.
    RectangleBackground->Fill().Bitmap().SetBitmapScale(2);
    // Each image asks the list for a bitmap at its own size, which BuildLayout has already set.
    ImageTableCard->SetBitmap(ImageListCards->Bitmap(ImageTableCard->Size(), ImageListCards->IndexOf("h12")));
    ImageKiller->SetBitmap(ImageListCards->Bitmap(ImageKiller->Size(), ImageListCards->IndexOf("h01")));
    ImageDeck->SetBitmap(ImageListCards->Bitmap(ImageDeck->Size(), ImageListCards->IndexOf("cardback")));
}

void TFormDemo::DealHand()
{
    const char* hand[] = {"s01", "h13", "d12", "c11", "s10", "h07", "d02"};
    int i = 0;
    for (const char* name : hand) {
        auto* card = new TImage(this);
        card->SetName(name);
        LayoutHand->AddObject(card);
        // Cards step 72 along x but are 100 wide, so neighbours overlap by 28. The angle (i - 3) *
        // 5 gives -15 for the first card, 0 for the fourth and 15 for the seventh: a fan centred
        // on the middle card.
        card->SetBounds(40 + i * 72.0f, 30, 100, 150);
        card->SetRotationAngle((i - 3) * 5.0f);
        card->SetBitmap(ImageListCards->Bitmap(card->Size(), ImageListCards->IndexOf(name)));
        // All the cards share one handler, which tells them apart by Sender.
        card->OnMouseDown = std::bind_front(&TFormDemo::HandCardMouseDown, this);
        HandCards.push_back(card);
        ++i;
    }
}

void TFormDemo::Status(const std::string& AText)
{
    LabelStatus->SetText(AText);
}

void TFormDemo::FormResize(TObject*)
{
    Status(Format("Window %.0f x %.0f", {ClientWidth(), ClientHeight()}));
}

void TFormDemo::HandCardMouseDown(TObject* Sender, TMouseButton, TShiftState Shift, float X, float Y)
{
    // The cast holds because this handler is attached only to the TImage cards made in DealHand.
    auto* card = static_cast<TImage*>(Sender);
    Status(Format("Pressed %s at %.0f,%.0f in the card%s",
                  {card->Name(), X, Y, Shift.Contains(ssShift) ? " with Shift" : ""}));
    // Lift the card, or put it back when it is up.
    AnimationLift->Stop();
    // One animation serves every card. Stopping it and reparenting it moves it to the pressed
    // card, so a card pressed while another is still moving leaves that other card where it was
    // stopped.
    AnimationLift->SetParent(card);
    AnimationLift->SetStartValue(card->Position().Y());
    // Cards are dealt at y 30. A card below 10 (lowered) goes back to 30, and any other card goes
    // up to 0. A card caught mid-way at 20 therefore rises to 0.
    AnimationLift->SetStopValue(card->Position().Y() > 10 ? 0 : 30);
    AnimationLift->Start();
}

void TFormDemo::LayoutTopDblClick(TObject*)
{
    LayoutPlayerList->SetVisible(!LayoutPlayerList->Visible());
    Status(LayoutPlayerList->Visible() ? "Double click: player list shown" : "Double click: player list hidden");
}

void TFormDemo::LayoutTopGesture(TObject*, const TGestureEventInfo& EventInfo, bool&)
{
    // BuildLayout enables only the left standard gesture on LayoutTop, and this check ignores any
    // other gesture id that still arrives.
    if (EventInfo.GestureID != sgiLeft)
        return;
    LayoutPlayerList->SetVisible(true);
    Status("Left swipe: player list shown");
}

void TFormDemo::RectangleAskClick(TObject*)
{
    // The answer comes through the callback, not a return value. The default is mbNo, and any
    // result other than mrYes reads as "No".
    TDialogService::MessageDialog("Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                                  [this](TModalResult AResult) {
                                      Status(AResult == mrYes ? "Answer: Yes" : "Answer: No");
                                  });
}

void TFormDemo::ComboEditPlayersChange(TObject*)
{
    Status("Name: " + ComboEditPlayers->Text());
}

void TFormDemo::ListViewPlayerListDeletingItem(TObject*, int AIndex, bool& ACanDelete)
{
    // The text is read while the item still exists at AIndex. Setting ACanDelete lets the deletion
    // go ahead.
    Status(Format("Deleted %s", {ListViewPlayerList->Items()[AIndex].Text()}));
    ACanDelete = true;
}

void TFormDemo::TimerClockTimer(TObject*)
{
    ++FTicks;
    SetCaption(Format("Host demo [%d s]", {FTicks}));
    // Odd tick counts show green and even ones red. With the 1000 ms interval set in BuildLayout,
    // the button starts red and alternates on each tick.
    ColorButtonStatus->SetColor(FTicks % 2 ? TAlphaColors::Green : TAlphaColors::Red);
}
