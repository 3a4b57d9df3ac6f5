// The test peer as a program: a stand-in game server for running the real client by hand or
// in end-to-end tests. Usage: cardtable-peer SCENARIO.json
// Runs the discovery responder, the REST methods and the callback channel endpoint that the
// scenario describes, logs every call on standard output and stops on SIGINT or SIGTERM.

#include "ChannelPeer.h"
#include "DiscoveryPeer.h"
#include "PeerScenario.h"
#include "RestPeer.h"

#include "platform/rtl/Exceptions.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>

namespace {

const char* const ServerMethods[] = {"Players", "RegisterPlayer", "DeletePlayer", "KillCard", "PlayCard", "EndTurn",
                                     "NewGame", "PlayerUpdate", "PlayerSetClientID", "Deal", "StateChange"};

// Lines from the peer's threads, each written whole and flushed at once, so a script can
// follow the log while the peer runs.
class TStdoutLog {
public:
    void operator()(const std::string& ALine)
    {
        const std::lock_guard lock(FMutex);
        std::fwrite(ALine.data(), 1, ALine.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }

private:
    std::mutex FMutex;
};

// A server method call as "rest <- PlayCard("3", "12")"; anything else (cache fetches,
// unknown paths) as its request line.
std::string RequestText(const TPeerRequest& ARequest)
{
    if (ARequest.Method.empty())
        return "rest <- " + ARequest.HttpMethod + " " + ARequest.Target;
    std::string text = "rest <- " + ARequest.Method + "(";
    for (size_t i = 0; i < ARequest.Inputs.size(); ++i)
        text += (i ? ", \"" : "\"") + ARequest.Inputs[i] + "\"";
    text += ")";
    if (!ARequest.SessionId.empty())
        text += " session " + ARequest.SessionId;
    return text;
}

sigset_t StopSignals()
{
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

std::string ReadFile(const char* APath)
{
    std::ifstream file(APath, std::ios::binary);
    if (!file)
        throw Exception(std::string("Cannot read ") + APath);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

int Run(const TPeerScenario& AScenario, TStdoutLog& ALog)
{
    const auto log = [&ALog](const std::string& ALine) { ALog(ALine); };
    ChannelPeer channel(AScenario.ChannelPort, "127.0.0.1", log);

    TRestPeer rest;
    rest.OnRequest([&ALog](const TPeerRequest& ARequest) { ALog(RequestText(ARequest)); });
    TPeerScriptPlayer player(AScenario.Methods);
    const auto answer = [&ALog, &channel, &player](const TPeerRequest& ARequest) -> std::optional<TPeerReply> {
        std::optional<TPeerStep> step = player.Next(ARequest.Method);
        if (!step)
            return std::nullopt;
        for (const std::string& signal : step->Signals) {
            const int id = channel.Broadcast(signal, "{\"changed\":\"" + ARequest.Method + "\"}");
            ALog(id < 0 ? "channel: nobody listens on " + signal
                        : "channel -> signal " + std::to_string(id) + " on " + signal);
        }
        return step->Reply;
    };
    // Every method may get a script later, from another method's step.
    std::set<std::string> methods(std::begin(ServerMethods), std::end(ServerMethods));
    for (const auto& [name, script] : AScenario.Methods)
        methods.insert(name);
    for (const std::string& method : methods)
        rest.OnCall(method, answer);
    rest.Start(AScenario.RestPort);

    const DiscoveryPeer discovery(
        AScenario.DiscoveryPort, AScenario.DiscoveryAddress,
        AScenario.DiscoveryAnswer.value_or(DiscoveryPeer::Answer(AScenario.Host, rest.Port())), log);

    ALog("cardtable peer ready: discovery " + AScenario.DiscoveryAddress + ":" + std::to_string(discovery.Port()) +
         ", rest " + rest.Host() + ":" + std::to_string(rest.Port()) + ", channel 127.0.0.1:" +
         std::to_string(channel.Port()));

    const sigset_t stop = StopSignals();
    int signal = 0;
    sigwait(&stop, &signal);
    ALog("cardtable peer stopping");
    rest.Stop();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " SCENARIO.json\n";
        return 2;
    }
    // Blocked before any thread starts, so every thread inherits it and only sigwait sees
    // the signals.
    const sigset_t stop = StopSignals();
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    TStdoutLog log;
    try {
        return Run(ReadPeerScenario(ReadFile(argv[1])), log);
    } catch (const std::exception& e) {
        std::cerr << "cardtable peer: " << e.what() << "\n";
        return 1;
    }
}
