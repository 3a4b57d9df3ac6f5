// 1,000 sequential PlayerUpdate calls returning a 4 KB game state, made by the game server
// client and, against the same peer in the same run, by a bare libcurl loop sending the same
// requests. The client's extra cost over the bare loop is URL building, reply checks, JSON
// parsing and result ownership.
#include "RestPeer.h"
#include "server/ClientClassesUnitREST.h"

#include "BareCurlFetch.h"
#include "GameStateDocument.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>

namespace {

constexpr int CallsPerRound = 1000;

struct TBench {
    TRestPeer Peer;
    std::string State = GameStateDocument();

    TBench()
    {
        // Sessions off: the bare loop then sends exactly what the client sends.
        Peer.SetSessionsEnabled(false);
        Peer.SetReply("PlayerUpdate", TPeerReply::Result(State));
        Peer.Start();
    }

    std::string Url() const
    {
        return "http://127.0.0.1:" + std::to_string(Peer.Port()) + "/datasnap/rest/TServerMethods1/PlayerUpdate/Ann/";
    }
};

TBench& Bench()
{
    static TBench bench;
    return bench;
}

struct TBareCurl {
    TBareCurlFetch Fetch;

    explicit TBareCurl(const std::string& url) : Fetch(url) {}

    void Round()
    {
        for (int i = 0; i < CallsPerRound; ++i)
            benchmark::DoNotOptimize(Fetch.Fetch().data());
    }
};

struct TClientLoop {
    TDSRestConnection Connection;
    TServerMethods1Client Client{Connection};

    explicit TClientLoop(int port)
    {
        Connection.SetHost("127.0.0.1");
        Connection.SetPort(port);
    }

    void Round()
    {
        for (int i = 0; i < CallsPerRound; ++i) {
            const TJSONValue* state = Client.PlayerUpdate("Ann", "");
            if (state == nullptr)
                throw std::runtime_error("no game state");
            benchmark::DoNotOptimize(state);
        }
    }
};

void ForgetRequests(benchmark::State& state)
{
    state.PauseTiming();
    Bench().Peer.ClearRequests();
    state.ResumeTiming();
}

void BM_PlayerUpdate_Client(benchmark::State& state)
{
    TClientLoop loop(Bench().Peer.Port());
    for (auto _ : state) {
        loop.Round();
        ForgetRequests(state);
    }
    state.SetItemsProcessed(state.iterations() * CallsPerRound);
}

void BM_PlayerUpdate_BareCurl(benchmark::State& state)
{
    TBareCurl loop(Bench().Url());
    for (auto _ : state) {
        loop.Round();
        ForgetRequests(state);
    }
    state.SetItemsProcessed(state.iterations() * CallsPerRound);
}

// Both loops in turns within one benchmark, so drifts of the machine's load hit both alike;
// "ratio" is the client's time over the bare loop's. With argument 1 the reply is the 4 KB
// game state; with 0 it is a one-word text, which leaves the client's own cost without the
// JSON parsing of a large reply.
void BM_PlayerUpdate_ClientOverBareCurl(benchmark::State& state)
{
    const bool fullState = state.range(0) == 1;
    Bench().Peer.SetReply("PlayerUpdate", fullState ? TPeerReply::Result(Bench().State) : TPeerReply::Text("x"));
    TClientLoop client(Bench().Peer.Port());
    TBareCurl bare(Bench().Url());
    using Clock = std::chrono::steady_clock;
    Clock::duration clientTime{};
    Clock::duration bareTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        client.Round();
        const auto middle = Clock::now();
        bare.Round();
        const auto end = Clock::now();
        clientTime += middle - start;
        bareTime += end - middle;
        ForgetRequests(state);
    }
    const double rounds = static_cast<double>(state.iterations());
    state.counters["client_ms"] = std::chrono::duration<double, std::milli>(clientTime).count() / rounds;
    state.counters["bare_ms"] = std::chrono::duration<double, std::milli>(bareTime).count() / rounds;
    state.counters["ratio"] = std::chrono::duration<double>(clientTime) / std::chrono::duration<double>(bareTime);
    Bench().Peer.SetReply("PlayerUpdate", TPeerReply::Result(Bench().State));
}

// The part of the client's time that is reading the reply: parsing the same body 1,000 times.
void BM_PlayerUpdate_ParseReplyOnly(benchmark::State& state)
{
    const std::string body = "{\"result\":[" + Bench().State + "]}";
    for (auto _ : state) {
        for (int i = 0; i < CallsPerRound; ++i) {
            std::unique_ptr<TJSONValue> reply = ParseJSONValue(body);
            benchmark::DoNotOptimize(reply.get());
        }
    }
    state.SetBytesProcessed(state.iterations() * CallsPerRound * static_cast<int64_t>(body.size()));
}

} // namespace

BENCHMARK(BM_PlayerUpdate_ParseReplyOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayerUpdate_Client)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayerUpdate_BareCurl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlayerUpdate_ClientOverBareCurl)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(4.0);
