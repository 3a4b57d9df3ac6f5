// A datagram on the discovery socket, handed to the real game window's read handler. The
// window is built once, never shown (showing it binds the discovery socket and broadcasts) and
// kept for the whole run, so one answer's effects meet the next answer as they would in the
// program. Anything escaping the handler, a crash or a sanitizer report is a finding.
//
// A valid answer points the REST connection and both callback channels at the host it names
// and calls the server. So that no fuzzed answer reaches another machine:
//  - the process runs in a network namespace of its own with loopback alone and nothing
//    listening (NetworkIsolation.h), so every call is refused or unreachable at once;
//  - an answer the handler would act on is passed only when its host is a numeric address, so
//    no name is ever looked up, not even through a resolver the namespace cannot see;
//  - the channels' port is a loopback port held closed, and the discovery broadcast, which
//    only the watchdog timer sends, is pointed at 127.0.0.2 with the timer off.
#include "NetworkIsolation.h"

#include "game/uYarvRenderGame.h"
#include "logging/LoggingUnit.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/json/JSON.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <arpa/inet.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

TFormRenderGame* Window = nullptr;

bool IsNumericAddress(std::string_view AHost)
{
    if (AHost.size() >= 2 && AHost.front() == '[' && AHost.back() == ']')
        AHost = AHost.substr(1, AHost.size() - 2);
    const std::string host(AHost);
    unsigned char address[16];
    return ::inet_pton(AF_INET, host.c_str(), address) == 1 || ::inet_pton(AF_INET6, host.c_str(), address) == 1;
}

// Whether the handler could look a host name up for this datagram: it reads the answer as
// the handler does, and only an answer with "Application" and "Host" gets that far.
bool NamesAHostByName(std::string_view AText)
{
    const std::unique_ptr<TJSONValue> answer = ParseJSONValue(AText);
    if (!answer || !answer->FindValue("Application"))
        return false;
    const TJSONValue* host = answer->FindValue("Host");
    return host && !IsNumericAddress(host->Value());
}

void BuildWindow(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Kept for the whole run: the window's timers and queued work belong to it.
    new QGuiApplication(*argc, *argv);
    TLogging::LogEchoToPlatform = false;
    TLogging::LogMaxLines = 8;

    Window = new TFormRenderGame(&Application);
    FormRenderGame = Window;
    Window->Created();
    Window->TimerServerWatchdog->SetEnabled(false);
    Window->TimerEndTurnClock->SetEnabled(false);
    Window->IdUDPServer1->SetBroadcastIP("127.0.0.2");

    const int closed = ClosedLoopbackPort();
    Window->DSRestConnection1->SetHost("127.0.0.1");
    Window->DSRestConnection1->SetPort(closed);
    Window->DSRestConnection1->SetConnectTimeout(std::chrono::milliseconds(200));
    Window->DSRestConnection1->SetCallTimeout(std::chrono::milliseconds(1000));
    for (TDSClientCallbackChannelManager* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()}) {
        channel->SetDSHostname("127.0.0.1");
        channel->SetDSPort(std::to_string(closed));
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    IsolateNetwork();
    BuildWindow(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const std::string_view text(reinterpret_cast<const char*>(AData), ASize);
    if (NamesAHostByName(text))
        return -1; // not kept in the corpus either
    Window->IdUDPServer1UDPRead(nullptr, TIdBytes(AData, AData + ASize), nullptr);
    // The channels report their failed connections through the main-thread queue.
    QCoreApplication::sendPostedEvents();
    return 0;
}
