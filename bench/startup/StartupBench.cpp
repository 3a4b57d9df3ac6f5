// Start-up: from starting the process to its first painted frame, for the client and for a
// minimal Qt program that opens an empty window of the same size, in the same run. Both run on
// Qt's offscreen platform inside a private network namespace (the client broadcasts as soon as
// its window shows), so the benchmark needs `unshare -n` (root) and skips itself without it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool Run(const std::string& ACommand)
{
    FILE* out = popen(ACommand.c_str(), "r");
    if (!out)
        return false;
    char line[128];
    bool painted = false;
    while (std::fgets(line, sizeof line, out))
        painted = painted || std::string(line).rfind("first frame", 0) == 0;
    return pclose(out) == 0 && painted;
}

std::string InPrivateNetwork(const char* AProgram)
{
    return std::string("QT_QPA_PLATFORM=offscreen unshare -n ") + AProgram + " 2>/dev/null";
}

void FirstFrame(benchmark::State& AState, const char* AProgram)
{
    const std::string command = InPrivateNetwork(AProgram);
    if (!Run(command)) {
        AState.SkipWithError("cannot run in a private network namespace (needs unshare -n)");
        return;
    }
    for (auto _ : AState)
        if (!Run(command))
            AState.SkipWithError("the program did not reach its first frame");
}

void BM_ClientFirstFrame(benchmark::State& AState)
{
    FirstFrame(AState, CLIENT_FIRST_FRAME);
}
BENCHMARK(BM_ClientFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_EmptyWindowFirstFrame(benchmark::State& AState)
{
    FirstFrame(AState, EMPTY_WINDOW_FIRST_FRAME);
}
BENCHMARK(BM_EmptyWindowFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
