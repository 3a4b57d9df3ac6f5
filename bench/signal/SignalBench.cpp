// From a "the game changed" signal pushed by the test peer to the table redrawn: the signal
// crosses the update channel, queues a refresh on the main thread, and the refresh fetches the
// 4 KB six-player state over REST, parses it and lays out the players row, the hand and the
// table. In the same run a bare libcurl fetch of the same document from the same peer is the
// yardstick: what no client can save.
#include "game/uYarvRenderGame.h"

#include "ChannelPeer.h"
#include "DiscoveryPeer.h"
#include "RestPeer.h"

#include "BareCurlFetch.h"
#include "GameStateDocument.h"

#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/rtl/PlatformLog.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The real window, found by the peer's discovery answer and registered as Ann, with its
// channels on the peer's channel endpoint.
class TSignalledTable {
public:
    TSignalledTable()
    {
        // Sessions off: the bare fetch then sends exactly what the client sends.
        FPeer.SetSessionsEnabled(false);
        FPeer.SetReply("PlayerUpdate", TPeerReply::Result(GameStateDocument()));
        FPeer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
        FPeer.Start();
        Log::SetReceiver([this](const std::string& ALine) {
            if (ALine.find(":Updating ") != std::string::npos)
                ++FRefreshes;
        });

        FWindow = new TFormRenderGame(&Application);
        FormRenderGame = FWindow;
        FWindow->Created();
        FWindow->IdUDPServer1->SetBroadcastIP("127.0.0.2"); // nobody listens; the answer comes below
        for (auto* channel : {FWindow->DSChannelYarvUpdate.get(), FWindow->DSChannelYarvComm.get()})
            channel->SetDSPort(std::to_string(FChannels.Port()));
        FWindow->Show();
        const std::string answer = DiscoveryPeer::Answer(FPeer.Host(), FPeer.Port());
        FWindow->IdUDPServer1UDPRead(nullptr, TIdBytes(answer.begin(), answer.end()), nullptr);
        FWindow->ComboEditPlayers->SetText("Ann");
        FWindow->ButtonRegisterClick(FWindow->ImageRegister);
        if (!FChannels.WaitUntil([this] { return FChannels.Registrations().size() == 2; }) || FRefreshes == 0)
            throw std::runtime_error("the window did not register with the peer");
    }

    ~TSignalledTable()
    {
        TComponent::Free(FWindow);
        Log::SetReceiver(nullptr);
    }

    TSignalledTable(const TSignalledTable&) = delete;
    TSignalledTable& operator=(const TSignalledTable&) = delete;

    // One signal, and back once the refresh it queued has run to its end.
    void SignalAndRedraw()
    {
        const int before = FRefreshes;
        if (FChannels.Broadcast("YarvUpdate") < 0)
            throw std::runtime_error("nobody listens on YarvUpdate");
        // The refresh runs inside one event; once the count moved, that event has returned.
        while (FRefreshes == before)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    std::string StateUrl() const
    {
        return "http://127.0.0.1:" + std::to_string(FPeer.Port()) + "/datasnap/rest/TServerMethods1/PlayerUpdate/Ann/";
    }

    void ForgetRequests() { FPeer.ClearRequests(); }

private:
    TRestPeer FPeer;
    ChannelPeer FChannels;
    TFormRenderGame* FWindow = nullptr;
    int FRefreshes = 0;
};

TSignalledTable* Table = nullptr;

constexpr int SignalsPerRound = 200;

void BM_SignalToTableRedrawn(benchmark::State& AState)
{
    for (auto _ : AState)
        Table->SignalAndRedraw();
    Table->ForgetRequests();
}
BENCHMARK(BM_SignalToTableRedrawn)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_BareCurlFetchOfTheState(benchmark::State& AState)
{
    TBareCurlFetch fetch(Table->StateUrl());
    for (auto _ : AState)
        benchmark::DoNotOptimize(fetch.Fetch().data());
    Table->ForgetRequests();
}
BENCHMARK(BM_BareCurlFetchOfTheState)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Both in turns within one benchmark, so drifts of the machine's load hit both alike; "ratio" is
// the time from signal to redrawn table over the bare fetch's.
void BM_SignalToTableOverBareFetch(benchmark::State& AState)
{
    TBareCurlFetch fetch(Table->StateUrl());
    using Clock = std::chrono::steady_clock;
    Clock::duration signalTime{};
    Clock::duration fetchTime{};
    for (auto _ : AState) {
        const auto start = Clock::now();
        for (int i = 0; i < SignalsPerRound; ++i)
            Table->SignalAndRedraw();
        const auto middle = Clock::now();
        for (int i = 0; i < SignalsPerRound; ++i)
            benchmark::DoNotOptimize(fetch.Fetch().data());
        const auto end = Clock::now();
        signalTime += middle - start;
        fetchTime += end - middle;
        AState.PauseTiming();
        Table->ForgetRequests();
        AState.ResumeTiming();
    }
    const double count = static_cast<double>(AState.iterations()) * SignalsPerRound;
    AState.counters["signal_us"] = std::chrono::duration<double, std::micro>(signalTime).count() / count;
    AState.counters["bare_fetch_us"] = std::chrono::duration<double, std::micro>(fetchTime).count() / count;
    AState.counters["ratio"] = std::chrono::duration<double>(signalTime) / std::chrono::duration<double>(fetchTime);
}
BENCHMARK(BM_SignalToTableOverBareFetch)->Unit(benchmark::kMillisecond)->MinTime(4.0);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    {
        TSignalledTable table;
        Table = &table;
        benchmark::RunSpecifiedBenchmarks();
        Table = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
