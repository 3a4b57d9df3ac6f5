#include "logging/LoggingUnit.h"

#include "platform/rtl/PlatformLog.h"

#include <benchmark/benchmark.h>

namespace {

// One accepted log line: timestamp, method stack, buffer with trim, platform entry (captured).
void BM_SendInfo(benchmark::State& state)
{
    TLogging::ResetToStartValues();
    Log::SetReceiver([](const std::string& text) { benchmark::DoNotOptimize(text.data()); });
    for (auto _ : state)
        TLogging::Send("Checking card at [5.00,5.00,105.00,140.00] two of clubs [0]", TLogSeverity::info);
    Log::SetReceiver(nullptr);
    TLogging::ResetToStartValues();
}
BENCHMARK(BM_SendInfo);

// A filtered message costs one comparison.
void BM_SendFiltered(benchmark::State& state)
{
    TLogging::ResetToStartValues();
    for (auto _ : state)
        TLogging::Send("not wanted", TLogSeverity::debug);
}
BENCHMARK(BM_SendFiltered);

} // namespace
