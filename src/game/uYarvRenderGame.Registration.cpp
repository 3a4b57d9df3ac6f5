// The player's name and the server's two callback channels. A signal on either channel queues
// one refresh; what the signal carries is never read.
#include "uYarvRenderGame.h"

#include "logging/LoggingUnit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/ThreadQueue.h"
#include "platform/ui/DialogService.h"

namespace {

void Log(const std::string& AMessage)
{
    TLogging::Send(AMessage, TLogSeverity::info);
}

} // namespace

void TFormRenderGame::ButtonRegisterClick(TObject* Sender)
{
    const std::string name = Trim(ComboEditPlayers->Text());
    if (name.empty()) {
        TDialogService::MessageDialog("Please enter your player name", mtError, {mbOK}, mbOK, 0,
                                      [](TModalResult) {});
        return;
    }
    const TJSONValue* reply = FYarvServer->RegisterPlayer(name, FClientID);
    if (!reply)
        throw Exception("The server registered " + name + " without giving a player id");
    FPlayerID = LeadingInt(reply->Value());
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
    FCallbackChannelRegistered = false;
    DSChannelYarvUpdate->UnregisterCallback(DSChannelYarvUpdate->ChannelName());
    DSChannelYarvComm->UnregisterCallback(DSChannelYarvComm->ChannelName());
    ColorButton1->SetColor(TAlphaColors::Red);
}

void TFormRenderGame::DSChannelYarvUpdateServerConnectionError(TObject* Sender)
{
    Log("Yarv Client DS Callback Channel Error " + DSChannelYarvUpdate->StateError());
}

void TFormRenderGame::QueueUpdate(const TJSONValue* Data)
{
    // The pushed value belongs to the channel and is gone once Execute returns: the refresh
    // fetches the state itself and never reads it.
    TThread::Queue(this, [this] { Update(nullptr); });
}

std::unique_ptr<TJSONValue> TYarvCallback::Execute(const TJSONValue* Arg)
{
    FormRenderGame->QueueUpdate(Arg);
    return std::make_unique<TJSONTrue>();
}
