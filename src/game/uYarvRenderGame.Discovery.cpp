// Finding the server: a "Hello" broadcast to the discovery port, repeated by the watchdog until
// the channels are registered, and the server's JSON answer naming its host and REST port.
#include "uYarvRenderGame.h"

#include "logging/LoggingUnit.h"
#include "platform/json/JSONReads.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StrUtils.h"

#include <cstdint>
#include <string>

namespace {

constexpr std::uint16_t kDiscoveryPort = 15999;
constexpr int kFirstSourcePort = 15000;
constexpr int kSourcePortChoices = 900;
constexpr int kBindAttempts = 19;

void Log(const std::string& AMessage)
{
    TLogging::Send(AMessage, TLogSeverity::info);
}

} // namespace

void TFormRenderGame::StartDiscovery()
{
    int port = kFirstSourcePort + Random(kSourcePortChoices);
    TIdSocketHandle* binding = IdUDPServer1->Bindings().Add();
    binding->SetIP("0.0.0.0");
    for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
        binding->SetPort(static_cast<std::uint16_t>(port));
        try {
            IdUDPServer1->SetActive(true);
            break;
        } catch (const Exception& e) {
            Log(Format("YarvClient UDP Bind error %s %d", {e.Message(), port}));
            --port;
        }
    }
    SendHello();
}

void TFormRenderGame::SendHello()
{
    Log("Yarv Client Sending Hello to 15999");
    IdUDPServer1->Broadcast("Hello", kDiscoveryPort);
    LabelStatus->SetText("Pinged server");
}

void TFormRenderGame::TimerServerWatchdogTimer(TObject* Sender)
{
    if (!FCallbackChannelRegistered)
        SendHello();
}

void TFormRenderGame::Image1Click(TObject* Sender)
{
    SendHello();
}

void TFormRenderGame::IdUDPServer1UDPRead(TIdUDPListenerThread* AThread, const TIdBytes& AData,
                                          TIdSocketHandle* ABinding)
{
    try {
        const std::string text(AData.begin(), AData.end());
        Log("Yarv Client Received " + text);
        const std::unique_ptr<TJSONValue> answer = ParseJSONValue(text);
        if (!answer || !answer->FindValue("Application"))
            return;
        UnregisterClient();

        const TJSONValue* hostValue = answer->FindValue("Host");
        const TJSONValue* portValue = answer->FindValue("Port");
        if (!hostValue || !portValue)
            throw Exception("Yarv Client Invalid JSON " + text);
        const std::string host = hostValue->Value();
        const int port = ReadJSONIntegerOrHex(portValue);

        DSRestConnection1->SetHost(host);
        DSRestConnection1->SetPort(port);
        DSChannelYarvUpdate->SetDSHostname(host);
        DSChannelYarvComm->SetDSHostname(host);
        for (TDSClientCallbackChannelManager* channel : {DSChannelYarvUpdate.get(), DSChannelYarvComm.get()})
            if (channel->CommunicationProtocol() == "http")
                channel->SetDSPort(std::to_string(port));

        const std::string message = Format("Yarv Client Found Server at %s:%d", {host, port});
        Log(message);
        LabelStatus->SetText(message);

        RegisterChannelCallbacks();

        if (const TJSONValue* roster = FYarvServer->Players()) {
            const TJSONObject& players = JSONCast<TJSONObject>(roster);
            ComboEditPlayers->BeginUpdate();
            ComboEditPlayers->Items().Clear();
            for (const TJSONPair& member : players.Members())
                if (StartsWith(member.JsonString, "player"))
                    if (const TJSONValue* name = member.JsonValue->FindValue("name"))
                        ComboEditPlayers->Items().Add(name->Value());
            ComboEditPlayers->EndUpdate();
        }

        const TJSONTrue unread;
        Update(&unread);
        LayoutRegister->SetVisible(true);
    } catch (const Exception& e) {
        Log("Yarv Client Exception " + e.Message());
    }
}

void TFormRenderGame::IdUDPServer1Status(TObject* ASender, TIdStatus AStatus, const std::string& AStatusText)
{
    Log("Yarv Client Exception" + AStatusText);
}

void TFormRenderGame::IdUDPServer1UDPException(TIdUDPListenerThread* AThread, TIdSocketHandle* ABinding,
                                               const std::string& AMessage, const std::string& AExceptionClass)
{
    Log("Yarv Client Exception" + AMessage);
}
