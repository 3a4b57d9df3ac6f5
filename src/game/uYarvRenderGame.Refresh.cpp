// Drawing a game state: every refresh fetches the whole state for the registered player and
// brings the window in line with it. A member the state lacks leaves what it feeds unchanged.
#include "uYarvRenderGame.h"
#include "uGameWindowOutput.h"

#include "uGameState.h"

#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitCardImage.h"
#include "cardtable/UnitPlayerLayout.h"
#include "logging/LoggingUnit.h"
#include "platform/json/JSON.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Timer.h"
#include "platform/ui/UpdateBracket.h"
#include "server/ClientClassesUnitREST.h"

#include <string>
#include <vector>

namespace {

using GameWindow::Log;

} // namespace

// Data is never read: the state is always fetched anew for FPlayerName. The reply is kept as
// FLastData, which is also what registration passes back in as Data.
void TFormRenderGame::Update(const TJSONValue* Data)
{
    // Layout and painting wait until the refresh is over, whichever way it ends.
    const TUpdateBracket<TForm> bracket(*this);

    const TJSONValue* state = FYarvServer->PlayerUpdate(FPlayerName);
    FLastDataTime = Now();
    FLastData = state;
    ShowGameState(state);
}

void TFormRenderGame::ShowGameState(const TJSONValue* AState)
{
    const std::string key = GameState::PlayerKey(FPlayerName);
    // A missing state, or no registered name, draws nothing and leaves the whole window as it was.
    if (!AState || FPlayerName.empty()) {
        Log("Yarv Client Render invalid data");
        return;
    }
    Log("Updating " + GameState::PlayerPath(GameState::IdPath, key));

    const TJSONValue* me = GameState::FindPlayerMember(AState, key);
    const TJSONValue* id = GameState::PlayerId(me);
    // A state with no id for this player returns here, so the mode, hand, table and counters all
    // keep their last values.
    if (!id) {
        Log("Yarv client update reregistering " + FPlayerName);
        return;
    }
    FPlayerID = GameState::ReadInteger(id);

    // Read before the mode, because an own move overwrites it with "You", which the turn text at
    // the end tests for.
    if (const TJSONValue* current = AState->FindValue("currentplayer"))
        FCurrentPlayer = current->Value();

    if (const TJSONValue* mode = GameState::PlayerMode(me)) {
        using GameState::TPlayMode;
        // Controls are rearranged only when the mode changes, so a repeated state in the same mode
        // neither flickers the buttons nor restarts the rotation.
        const TPlayMode previous = FPlayMode;
        FPlayMode = GameState::ReadMode(mode);
        if (GameState::IsOwnMove(FPlayMode))
            FCurrentPlayer = "You";
        if (FPlayMode != previous) {
            // All four are hidden before the new mode's own ones are shown; a mode outside the
            // three cases leaves all four hidden.
            for (TControl* shown : {LayoutPlay, LayoutKill, LayoutSend, ButtonEndTurn})
                shown->SetVisible(false);
            FloatAnimationRotateCards->SetStartValue(0);
            FloatAnimationRotateCards->SetStopValue(180);
            // The animation always runs between 0 and 180 and is inverted when the target is 0.
            // For example, turning to 0 while the table stands at 180 plays it backwards, from 180
            // to 0; a table already at the target angle is not animated.
            const auto turnTo = [this](float AAngle) {
                if (LayoutInPlay->RotationAngle() == AAngle)
                    return;
                FloatAnimationRotateCards->SetInverse(AAngle == 0);
                FloatAnimationRotateCards->Start();
            };
            switch (FPlayMode) {
            case TPlayMode::Sending:
                LayoutSend->SetVisible(true);
                turnTo(0);
                break;
            case TPlayMode::Defending:
                LayoutKill->SetVisible(true);
                ButtonEndTurn->SetVisible(true);
                turnTo(0);
                break;
            case TPlayMode::OtherPlayer:
                LayoutPlay->SetVisible(true);
                turnTo(180);
                break;
            default:
                break;
            }
        }
    }

    // The caption names the mode just read, not the one held before this state.
    SetCaption(Format("%d:%s [%s]", {FPlayerID, FPlayerName, PlayModeText(static_cast<int>(FPlayMode))}));

    FPlayerLayout1->StartDataUpdate();
    for (const TJSONPair& member : JSONCast<TJSONObject>(AState).Members()) {
        if (!GameState::IsPlayerMember(member.JsonString))
            continue;
        const GameState::TPlayerSummary player = GameState::ReadPlayerSummary(member.JsonValue.get());
        if (player.Named)
            FPlayerLayout1->UpdatePlayer(player.DisplayName, player.CardCount);
    }
    FPlayerLayout1->EndDataUpdate();

    // The hand is rebuilt only when the state carries one. It is sized to LayoutCards after
    // EndDataUpdate and then laid out.
    if (const TJSONValue* hand = GameState::PlayerHandCards(me)) {
        FCardLayout1->StartDataUpdate();
        const TJSONArray& cards = GameState::ReadArray(hand);
        for (int i = 0; i < cards.Count(); ++i)
            FCardLayout1->AddCard(GameState::ReadHandCard(cards.Items(i)));
        FCardLayout1->EndDataUpdate();
        FCardLayout1->SetSize(LayoutCards->Width(), LayoutCards->Height());
        FCardLayout1->LayoutCards();
    }

    if (const TJSONValue* table = AState->FindValue("inplay.cards")) {
        // Starts true, so an empty table counts as all killed and shows "Kill". With two cards
        // where only one is killed, it ends false and shows "Pick Up".
        bool allKilled = true;
        FInPlayLayout1->StartDataUpdate();
        const TJSONArray& cards = GameState::ReadArray(table);
        for (int i = 0; i < cards.Count(); ++i) {
            const GameState::TTableCard card = GameState::ReadTableCard(cards.Items(i));
            if (card.Killed()) {
                FInPlayLayout1->AddDeadCard(card.Card, card.KillingCard);
            } else {
                FInPlayLayout1->AddCard(card.Card);
                allKilled = false;
            }
        }
        FInPlayLayout1->EndDataUpdate();
        FInPlayLayout1->SetSize(LayoutInPlay->Width(), LayoutInPlay->Height());
        FInPlayLayout1->LayoutCards();

        // Both images are hidden first, so exactly one of them stays visible after the next line.
        ImagePickUp->SetVisible(false);
        ImageKill->SetVisible(false);
        LabelEndTurn->SetText(allKilled ? "Kill" : "Pick Up");
        (allKilled ? ImageKill : ImagePickUp)->SetVisible(true);

        // Every table restarts the end-turn lock, whether or not the button shows.
        TimerEndTurnClock->SetEnabled(false);
        // Disabling before enabling restarts the timer from its full interval even when it is
        // already running.
        TimerEndTurnClock->SetEnabled(true);
        LabelEndTurnTimer->SetText(std::to_string(FEndTurnDelay));
        RectangleDisableEndTurn->SetVisible(true);
    }

    if (const TJSONValue* remaining = AState->FindValue("cardsremaining"))
        LabelDeckCount->SetText(remaining->Value());
    if (const TJSONValue* dead = AState->FindValue("cardsdead"))
        LabelBoneyardCount->SetText(dead->Value());

    if (const TJSONValue* trump = AState->FindValue("trumpcard"))
        ShowTrumpCard(GameState::ReadInteger(trump));

    // When the state names a loser, the label shows it on top and the table is set straight to 0
    // without animation; otherwise the label shows whose turn it is, behind the other controls.
    if (const TJSONValue* loser = AState->FindValue("loser")) {
        LabelWinner->SetText(loser->Value());
        LabelWinner->SetVisible(true);
        LabelWinner->BringToFront();
        LayoutInPlay->SetRotationAngle(0);
    } else {
        LabelWinner->SetText(FCurrentPlayer == "You" ? std::string("Your turn") : FCurrentPlayer + "'s turn");
        LabelWinner->SetVisible(true);
        LabelWinner->SendToBack();
    }
}

std::string TFormRenderGame::PlayModeText(int AMode) const
{
    using GameState::TPlayMode;
    // Any integer outside the three modes casts to a value that falls through to "Unknown".
    switch (static_cast<TPlayMode>(AMode)) {
    case TPlayMode::Sending:
        return "Sending";
    case TPlayMode::Defending:
        return "Defending";
    case TPlayMode::OtherPlayer:
        return "Other Player";
    default:
        return "Unknown";
    }
}

void TFormRenderGame::ShowTrumpCard(int ACardIndex)
{
    bool shown = false;
    std::vector<TCardLayout*> replaced;
    // Walked from the last child to the first, so removing a child does not shift the indices
    // still to be visited.
    for (int i = ImageCardDeck->ChildrenCount() - 1; i >= 0; --i) {
        auto* view = dynamic_cast<TCardLayout*>(ImageCardDeck->Children(i));
        if (!view)
            continue;
        if (view->Card()->CardIndex() == ACardIndex) {
            shown = true;
        } else {
            ImageCardDeck->RemoveObject(view);
            replaced.push_back(view);
        }
    }
    // Nothing else holds a replaced trump card: free it, so a long run keeps one view, not one
    // per game.
    for (TCardLayout* view : replaced)
        TComponent::Free(view);
    // A view that already shows this card stays, and nothing is created.
    if (shown)
        return;

    TCardLayout* view = FCardLayout1->CreateCard(ACardIndex);
    ImageCardDeck->AddObject(view);
    view->Position().SetPoint({10, 10});
    // The deck's size becomes FCardWidth and FCardHeight, which HandMouseDown uses to size the
    // drag card. Until a trump card has been created here, those fields keep whatever values they
    // held before.
    FCardHeight = ImageCardDeck->Height();
    FCardWidth = ImageCardDeck->Width();
    view->SetSize(FCardWidth, FCardHeight);
    view->SetCardHeight(FCardHeight);
    view->SetCardWidth(FCardWidth);
    // Brought above the new view, so the deck count is not covered by the card.
    Rectangle2->BringToFront();
    LabelDeckCount->BringToFront();
}

// Resizes every card view in the deck to the deck's new size; FCardWidth and FCardHeight are left
// as they were.
void TFormRenderGame::LayoutCardDeckResize(TObject* Sender)
{
    for (int i = ImageCardDeck->ChildrenCount() - 1; i >= 0; --i) {
        auto* view = dynamic_cast<TCardLayout*>(ImageCardDeck->Children(i));
        if (!view)
            continue;
        view->SetCardHeight(ImageCardDeck->Height());
        view->SetCardWidth(ImageCardDeck->Width());
        view->SetSize(ImageCardDeck->Width(), ImageCardDeck->Height());
    }
}
