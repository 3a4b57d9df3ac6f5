// Finding the server: a "Hello" broadcast to the discovery port, repeated by the watchdog until
// the channels are registered, and the server's JSON answer naming its host and REST port.
#include "uYarvRenderGame.h"
#include "uGameState.h"
#include "uGameWindowOutput.h"

#include "logging/LoggingUnit.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/json/JSON.h"
#include "platform/json/JSONReads.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rest/RestUrl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Random.h"
#include "platform/rtl/StrUtils.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UpdateBracket.h"
#include "server/ClientClassesUnitREST.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

constexpr std::uint16_t kDiscoveryPort = 15999;
constexpr int kFirstSourcePort = 15000;
constexpr int kSourcePortChoices = 900;
constexpr int kBindAttempts = 19;

using GameWindow::Log;

// The datagram as UTF-8 text; a byte that starts no valid sequence reads as U+FFFD.
std::string DecodeUtf8(const TIdBytes& AData)
{
    const std::string_view bytes(reinterpret_cast<const char*>(AData.data()), AData.size());
    std::string text;
    text.reserve(bytes.size());
    for (const std::string_view character : SplitUtf8Characters(bytes)) {
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) >= 0x80)
            text += "\xEF\xBF\xBD";
        else
            text += character;
    }
    return text;
}

// The answer's host, checked by the rule the REST connection applies at every call, so that a
// host no call could reach is refused before it replaces a good one.
std::string ReadServerHost(const TJSONValue& AValue)
{
    const auto* text = dynamic_cast<const TJSONString*>(&AValue);
    if (!text)
        throw EConvertError("invalid server host " + BoundedText(AValue.ToJSON()));
    UrlHost(text->Value());
    return text->Value();
}

int ReadServerPort(const TJSONValue& AValue)
{
    const int port = ReadJSONIntegerOrHex(&AValue);
    if (port < 1 || port > 65535)
        throw EConvertError(Format("invalid server port %d", {port}));
    return port;
}

struct TServerAddress {
    std::string Host;
    int Port = 0;
};

// Where the answer says the server is; raises when the answer lacks it or names a host or port
// no call could reach.
TServerAddress ReadServerAddress(const TJSONValue& AAnswer, const std::string& AText)
{
    const TJSONValue* host = AAnswer.FindValue("Host");
    const TJSONValue* port = AAnswer.FindValue("Port");
    if (!host || !port)
        throw Exception("Yarv Client Invalid JSON " + BoundedText(AText));
    return {ReadServerHost(*host), ReadServerPort(*port)};
}

void LogDiscoveryFailure(const Exception& AFailure)
{
    Log("Yarv Client Exception " + AFailure.Message());
}

template <class TStep>
void LogDiscoveryFailure(TStep AStep)
{
    try {
        AStep();
    } catch (const Exception& e) {
        LogDiscoveryFailure(e);
    }
}

} // namespace

void TFormRenderGame::StartDiscovery()
{
    IdUDPServer1->Bindings().Add()->SetIP("0.0.0.0");
    if (BindDiscoverySocket(true)) {
        SendHello();
        return;
    }
    // Without a socket no Hello can go out and no answer come in. Said once; the watchdog's
    // ticks try again quietly until a port is free.
    const std::string message = "YarvClient Discovery cannot listen: no free UDP port for the server's answer";
    Log(message);
    LabelStatus->SetText(message);
}

bool TFormRenderGame::BindDiscoverySocket(bool ALogFailures)
{
    TIdSocketHandle* binding = IdUDPServer1->Bindings().Items(0);
    int port = kFirstSourcePort + Random(kSourcePortChoices);
    for (int attempt = 0; attempt < kBindAttempts; ++attempt) {
        binding->SetPort(static_cast<std::uint16_t>(port));
        try {
            IdUDPServer1->SetActive(true);
            return true;
        } catch (const Exception& e) {
            if (ALogFailures)
                Log(Format("YarvClient UDP Bind error %s %d", {e.Message(), port}));
            --port;
        }
    }
    return false;
}

void TFormRenderGame::SendHello()
{
    if (!IdUDPServer1->Active() && !BindDiscoverySocket(false))
        return;
    Log("Yarv Client Sending Hello to 15999");
    try {
        IdUDPServer1->Broadcast("Hello", kDiscoveryPort);
    } catch (const ESocketError& e) {
        // No route for the broadcast, as on a machine whose network is down. The socket stays
        // bound for the answer, and the watchdog's next tick tries again.
        const std::string message = "YarvClient Discovery cannot send Hello: " + e.Message();
        Log(message);
        LabelStatus->SetText(message);
        return;
    }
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
        const std::string text = DecodeUtf8(AData);
        Log("Yarv Client Received " + text);
        const std::unique_ptr<TJSONValue> answer = ParseJSONValue(text);
        if (!answer || !answer->FindValue("Application"))
            return;
        // Any machine on the network can answer: one whose answer is refused must not take
        // down the registration of the server the client is using.
        const TServerAddress server = ReadServerAddress(*answer, text);
        UnregisterClient();

        DSRestConnection1->SetHost(server.Host);
        DSRestConnection1->SetPort(server.Port);
        DSChannelYarvUpdate->SetDSHostname(server.Host);
        DSChannelYarvComm->SetDSHostname(server.Host);
        for (TDSClientCallbackChannelManager* channel : {DSChannelYarvUpdate.get(), DSChannelYarvComm.get()})
            if (channel->CommunicationProtocol() == "http")
                channel->SetDSPort(std::to_string(server.Port));

        const std::string message = Format("Yarv Client Found Server at %s:%d", {server.Host, server.Port});
        Log(message);
        LabelStatus->SetText(message);

        RegisterChannelCallbacks();
        // Whatever the server's roster or state, the player must be able to register: the
        // channels are up by now, so no Hello would bring the panel back.
        LogDiscoveryFailure([this] { ShowServerPlayerNames(); });
        LogDiscoveryFailure([this] {
            const TJSONTrue unread;
            Update(&unread);
        });
        LayoutRegister->SetVisible(true);
    } catch (const Exception& e) {
        LogDiscoveryFailure(e);
    }
}

void TFormRenderGame::ShowServerPlayerNames()
{
    try {
        if (const TJSONValue* roster = FYarvServer->Players()) {
            const std::vector<GameState::TRosterPlayer> players = GameState::ReadRoster(roster);
            const TUpdateBracket<TComboEdit> update(*ComboEditPlayers);
            ComboEditPlayers->Items().Clear();
            for (const GameState::TRosterPlayer& player : players)
                ComboEditPlayers->Items().Add(player.Name);
        }
    } catch (const Exception&) {
        // Names of an earlier server would offer players who are not there.
        ComboEditPlayers->Items().Clear();
        throw;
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
