// The server's roster read and shown: fetched over REST, put into the name list of the
// registration panel (as when the server is found) and, with the argument 1, into the player
// list too (as when the player opens it), and the window painted. A roster whose one player has
// a megabyte-long name against one of 300 players, in turns within one benchmark, so drifts of
// the machine's load hit both alike. Beside each, a bare libcurl fetch of the same roster from
// the same peer: the wire's and the peer's share, which no client can save.
#include "game/uYarvRenderGame.h"

#include "RestPeer.h"

#include "BareCurlFetch.h"

#include "logging/LoggingUnit.h"
#include "platform/host/FormWindow.h"
#include "platform/host/HostFonts.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

class TRosterWindow : public TFormRenderGame {
public:
    using TFormRenderGame::TFormRenderGame;
    using TFormRenderGame::ShowPlayerList;
    using TFormRenderGame::ShowServerPlayerNames;
};

std::string Roster(const std::vector<std::string>& ANames)
{
    std::string roster = "{";
    for (size_t i = 0; i < ANames.size(); ++i)
        roster += (i ? "," : "") + std::string(R"("player)") + std::to_string(i) + R"(":{"name":")" + ANames[i] +
                  R"(","id":)" + std::to_string(i + 1) + "}";
    return roster + "}";
}

// The real window in a real (offscreen) Qt window, its REST connection on the peer. It is
// never found by a server, and its Hello goes where nobody listens.
class TShownRoster {
public:
    TShownRoster()
    {
        TLogging::LogEchoToPlatform = false;
        // Sessions off: the bare fetch then sends exactly what the client sends.
        FPeer.SetSessionsEnabled(false);
        FPeer.Start();
        FWindow = new TRosterWindow(&Application);
        FormRenderGame = FWindow;
        FWindow->Created();
        FWindow->IdUDPServer1->SetBroadcastIP("127.0.0.2");
        FWindow->DSRestConnection1->SetHost(FPeer.Host());
        FWindow->DSRestConnection1->SetPort(FPeer.Port());
        FHost = std::make_unique<TFormWindow>(*FWindow);
        FWindow->Show();
    }

    ~TShownRoster()
    {
        FHost.reset();
        TComponent::Free(FWindow);
    }

    TShownRoster(const TShownRoster&) = delete;
    TShownRoster& operator=(const TShownRoster&) = delete;

    void Serve(const std::string& ARoster) { FPeer.SetReply("Players", TPeerReply::Result(ARoster)); }

    // The peer records every call; a long run forgets them now and then.
    void ForgetRequests() { FPeer.ClearRequests(); }

    std::string RosterUrl() const
    {
        return "http://127.0.0.1:" + std::to_string(FPeer.Port()) + "/datasnap/rest/TServerMethods1/Players/";
    }

    void ReadAndShow(bool APlayerListToo)
    {
        FWindow->ShowServerPlayerNames();
        // As when the server is found: the registration panel shows the name list.
        FWindow->LayoutRegister->SetVisible(true);
        if (APlayerListToo)
            FWindow->ShowPlayerList();
        FHost->SyncNativeWidgets();
        benchmark::DoNotOptimize(FHost->grab());
    }

private:
    TRestPeer FPeer;
    TRosterWindow* FWindow = nullptr;
    std::unique_ptr<TFormWindow> FHost;
};

TShownRoster* Shown = nullptr;

// "ratio" is the time of the roster with the megabyte-long name over the 300 players'; the
// "_fetch_ms" counters are the bare fetches of the same two rosters, and "ratio_beyond_fetch"
// holds what the client does beyond them against each other.
void BM_RosterWithAHugeNameBeside300Players(benchmark::State& AState)
{
    const std::string hugeName = Roster({"Ann", std::string(1 << 20, 'x'), "Bob"});
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i)
        names.push_back("Player " + std::to_string(i));
    const std::string manyPlayers = Roster(names);
    const bool playerListToo = AState.range(0) != 0;
    TBareCurlFetch fetch(Shown->RosterUrl());

    using Clock = std::chrono::steady_clock;
    struct TTimes {
        Clock::duration Shown{};
        Clock::duration Fetched{};
    };
    const auto readAndShow = [&](const std::string& ARoster, TTimes& ATimes) {
        Shown->Serve(ARoster);
        const auto start = Clock::now();
        Shown->ReadAndShow(playerListToo);
        const auto middle = Clock::now();
        benchmark::DoNotOptimize(fetch.Fetch().data());
        ATimes.Shown += middle - start;
        ATimes.Fetched += Clock::now() - middle;
    };
    TTimes huge, many;
    for (auto _ : AState) {
        readAndShow(hugeName, huge);
        readAndShow(manyPlayers, many);
        Shown->ForgetRequests();
    }
    const double count = static_cast<double>(AState.iterations());
    const auto ms = [&](Clock::duration ATime) {
        return std::chrono::duration<double, std::milli>(ATime).count() / count;
    };
    AState.counters["huge_name_ms"] = ms(huge.Shown);
    AState.counters["players_300_ms"] = ms(many.Shown);
    AState.counters["ratio"] = std::chrono::duration<double>(huge.Shown) / std::chrono::duration<double>(many.Shown);
    AState.counters["huge_name_fetch_ms"] = ms(huge.Fetched);
    AState.counters["players_300_fetch_ms"] = ms(many.Fetched);
    // The same ratio for the client's own work: each time less its bare fetch.
    AState.counters["ratio_beyond_fetch"] = std::chrono::duration<double>(huge.Shown - huge.Fetched) /
                                            std::chrono::duration<double>(many.Shown - many.Fetched);
}
BENCHMARK(BM_RosterWithAHugeNameBeside300Players)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    HostFonts::Load();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        TShownRoster shown;
        Shown = &shown;
        benchmark::RunSpecifiedBenchmarks();
        Shown = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
