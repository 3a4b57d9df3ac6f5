// The player's name and the server's two callback channels. A signal on either channel queues
// one refresh; what the signal carries is never read.
#include "uYarvRenderGame.h"
#include "uGameWindowOutput.h"

#include "cardtable/UnitPlayerLayout.h"
#include "logging/LoggingUnit.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/json/JSON.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Timer.h"
#include "server/ClientClassesUnitREST.h"

#include <algorithm>
#include <iterator>

namespace {

using GameWindow::Log;

// The watchdog's interval in ms after AFailures registrations in a row never came up.
unsigned HelloInterval(int AFailures)
{
    constexpr unsigned Intervals[] = {5000, 5000, 10000, 20000, 40000, 60000};
    return Intervals[std::clamp(AFailures, 0, static_cast<int>(std::size(Intervals)) - 1)];
}

// The text the player id is read from. A reply without a value, or with one that is neither
// text nor a number, registered nobody the client could name: an error, before anything of
// the player's changes.
std::string PlayerIdText(const TJSONValue* AReply, const std::string& AName)
{
    if (!AReply)
        throw Exception("Yarv Client RegisterPlayer gave no player id for " + BoundedText(AName));
    if (!dynamic_cast<const TJSONString*>(AReply) && !dynamic_cast<const TJSONNumber*>(AReply))
        throw Exception("Yarv Client RegisterPlayer gave " + BoundedText(AReply->ToJSON()) + " as the player id for " +
                        BoundedText(AName));
    return AReply->Value();
}

} // namespace

void TFormRenderGame::ButtonRegisterClick(TObject* Sender)
{
    // Blanks alone count as no name: registered as an empty name, every refresh would find
    // no player.
    const std::string name = Trim(ComboEditPlayers->Text());
    if (name.empty()) {
        TDialogService::MessageDialog("Please enter your player name", mtError, {mbOK}, mbOK, 0,
                                      [](TModalResult) {});
        return;
    }
    FPlayerID = LeadingInt(PlayerIdText(FYarvServer->RegisterPlayer(name, FClientID), name));
    SetPlayerName(name);
    Update(FLastData);
    LayoutRegister->SetVisible(false);
}

void TFormRenderGame::SetPlayerName(const std::string& AName)
{
    FPlayerName = AName;
    TLogging::LogPrefix = AName;
    SetCaption(FPlayerName);
    FPlayerLayout1->SetCurrentPlayer(AName);
}

void TFormRenderGame::RegisterChannelCallbacks()
{
    Log("YarvClient Registering Callback");
    try {
        if (FCallbackChannelRegistered)
            return;
        const std::string update = DSChannelYarvUpdate->ChannelName();
        FCallbackChannelRegistered =
            DSChannelYarvUpdate->RegisterCallback(update, std::make_shared<TYarvCallback>(update));
        const std::string comm = DSChannelYarvComm->ChannelName();
        FCommChannelRegistered = DSChannelYarvComm->RegisterCallback(comm, std::make_shared<TYarvCallback>(comm));
        if (FCallbackChannelRegistered) {
            const std::string text =
                Format("YarvClient Registered %s Host %s", {FClientID, DSChannelYarvUpdate->DSHostname()});
            Log(text);
            LabelStatus->SetText(text);
            TimerServerWatchdog->SetEnabled(false);
            ColorButton1->SetColor(TAlphaColors::Green);
        } else {
            Log("YarvClient Registration Failed " + FClientID);
        }
    } catch (const Exception& e) {
        Log("YarvClient Registration Error " + e.Message());
    }
}

void TFormRenderGame::UnregisterClient()
{
    if (!FCallbackChannelRegistered)
        return;
    Log("Yarv Client Unregistering Client " + DSChannelYarvUpdate->ManagerId());
    // A registration that came up ends the run of those that never did, whichever way it ends.
    if (DSChannelYarvUpdate->ConnectAccepted() || DSChannelYarvComm->ConnectAccepted())
        FFailedRegistrations = 0;
    FCallbackChannelRegistered = false;
    DSChannelYarvUpdate->UnregisterCallback(DSChannelYarvUpdate->ChannelName());
    DSChannelYarvComm->UnregisterCallback(DSChannelYarvComm->ChannelName());
    ColorButton1->SetColor(TAlphaColors::Red);
}

void TFormRenderGame::DSChannelYarvUpdateServerConnectionError(TObject* Sender)
{
    ChannelLost(*DSChannelYarvUpdate);
}

void TFormRenderGame::DSChannelYarvCommServerConnectionError(TObject* Sender)
{
    // A comm channel that never came up (the server refused its callback) changes nothing, as
    // its registration's outcome never does; one that worked and went away is a lost channel.
    if (DSChannelYarvComm->WasConnected())
        ChannelLost(*DSChannelYarvComm);
}

void TFormRenderGame::ChannelLost(TDSClientCallbackChannelManager& AChannel)
{
    Log("Yarv Client DS Callback Channel Error " + AChannel.StateError());
    // Both channels usually go together; the registration is lost once.
    if (!FCallbackChannelRegistered)
        return;
    // The channel is gone and its callback with it: a green swatch would report a dead
    // channel as working. Both callbacks are dropped, so that the server's next answer
    // registers both anew. A server that went away has forgotten the REST session too; the
    // next call starts one.
    FCallbackChannelRegistered = false;
    DSChannelYarvUpdate->UnregisterCallback(DSChannelYarvUpdate->ChannelName());
    DSChannelYarvComm->UnregisterCallback(DSChannelYarvComm->ChannelName());
    DSRestConnection1->SetSessionId({});
    ColorButton1->SetColor(TAlphaColors::Red);
    // A server that answers the Hello but whose channels cannot be reached would otherwise be
    // registered with every 5 s; each registration that never came up doubles the wait.
    FFailedRegistrations = AChannel.WasConnected() ? 0 : FFailedRegistrations + 1;
    TimerServerWatchdog->SetInterval(HelloInterval(FFailedRegistrations));
    TimerServerWatchdog->SetEnabled(true);
}

void TFormRenderGame::QueueUpdate(const TJSONValue* Data)
{
    // The pushed value belongs to the channel and is gone once Execute returns: the refresh
    // fetches the state itself and never reads it.
    FSignalledRefresh.Request();
}

std::unique_ptr<TJSONValue> TYarvCallback::Execute(const TJSONValue* Arg)
{
    if (TFormRenderGame* window = FormRenderGame)
        window->QueueUpdate(Arg);
    return std::make_unique<TJSONTrue>();
}
