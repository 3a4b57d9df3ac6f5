// The end-turn button with its five-second lock after every new table, and a new deal.
#include "uYarvRenderGame.h"
#include "uGameState.h"
#include "uGameWindowOutput.h"

#include "platform/rtl/DateTime.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Timer.h"
#include "server/ClientClassesUnitREST.h"

#include <string>

using GameWindow::Warn;

void TFormRenderGame::ButtonEndTurn2Click(TObject* Sender)
{
    // Ends the turn for FPlayerID and shows nothing on success; a refusal reaches the player as a
    // warning carrying the server's own text.
    const GameState::TMoveReply reply = GameState::ReadEndTurnReply(FYarvServer->EndTurn(FPlayerID));
    if (!reply.Accepted)
        Warn(reply.Refusal);
}

// Clicks on the lock cover over the end-turn button land here.
void TFormRenderGame::RectangleDisableEndTurnClick(TObject* Sender)
{
    Warn("Please give the other players time to respond");
}

void TFormRenderGame::TimerEndTurnClockTimer(TObject* Sender)
{
    // Never negative, so a clock that jumps back still counts down.
    const int64_t elapsed = SecondsBetween(Now(), FLastDataTime);
    // This is the same as elapsed reaching the delay: with a delay of 5 the label shows 5 down to
    // 1, and at elapsed 5 the timer stops and the cover goes, so 0 is never shown.
    if (elapsed + 1 > FEndTurnDelay) {
        TimerEndTurnClock->SetEnabled(false);
        RectangleDisableEndTurn->SetVisible(false);
        return;
    }
    LabelEndTurnTimer->SetText(std::to_string(FEndTurnDelay - elapsed));
}

void TFormRenderGame::ImageDealClick(TObject* Sender)
{
    // No is the default button; only Yes deals, and the winner label is hidden once the server
    // call returns.
    TDialogService::MessageDialog("Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                                  [this](TModalResult AResult) {
                                      if (AResult != mrYes)
                                          return;
                                      FYarvServer->Deal();
                                      LabelWinner->SetVisible(false);
                                  });
}
