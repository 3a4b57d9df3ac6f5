// The card rows' work per game state and per drop: a refresh of a full row by mark and sweep
// with its layout, and the overlap test of a dropped card against a full table.
#include "cardtable/UnitArtworkImages.h"
#include "cardtable/UnitCardHandLayout.h"

#include "logging/LoggingUnit.h"
#include "platform/rtl/PlatformLog.h"
#include "platform/ui/Form.h"

#include <benchmark/benchmark.h>

namespace {

TImageList& CardImages()
{
    static TImageList list(nullptr);
    if (list.Count() == 0)
        FillCardImageList(list);
    return list;
}

void Refresh(TCardHandLayout& row, int first, int count)
{
    row.StartDataUpdate();
    for (int i = 0; i < count; ++i)
        row.AddCard((first + i) % 52);
    row.EndDataUpdate();
    row.LayoutCards();
}

// The same 36 cards every time: every view found and marked, none made or swept.
void BM_RefreshSameRow36(benchmark::State& state)
{
    TCardHandLayout row(nullptr);
    row.SetImageListCards(&CardImages());
    row.SetSize(1000, 165);
    Refresh(row, 0, 36);
    for (auto _ : state)
        Refresh(row, 0, 36);
    benchmark::DoNotOptimize(row.ChildrenCount());
}
BENCHMARK(BM_RefreshSameRow36);

// One card leaves and one arrives per refresh: a view swept, a view made and its face copied.
void BM_RefreshChangingRow36(benchmark::State& state)
{
    TCardHandLayout row(nullptr);
    row.SetImageListCards(&CardImages());
    row.SetSize(1000, 165);
    int first = 0;
    Refresh(row, first, 36);
    for (auto _ : state)
        Refresh(row, ++first, 36);
    benchmark::DoNotOptimize(row.ChildrenCount());
}
BENCHMARK(BM_RefreshChangingRow36);

// A drop over two cards of a 12-card table, with the hit test's log lines going through the
// logger (the platform echo is swallowed instead of printed). The argument is the logger's
// level: info keeps the lines, fatal drops them at the door, which leaves the cost of the test
// and of formatting its lines.
void BM_CardTouches12(benchmark::State& state)
{
    TLogging::ResetToStartValues();
    TLogging::LogLevel = static_cast<TLogSeverity>(state.range(0));
    Log::SetReceiver([](const std::string&) {});
    TForm form(nullptr);
    form.SetClientSize(1013, 597);
    auto* area = new TLayout(&form);
    area->SetBounds(281, 119.4f, 732, 238.8f);
    form.AddObject(area);
    auto* row = new TCardHandLayout(area);
    row->SetImageListCards(&CardImages());
    area->AddObject(row);
    Refresh(*row, 0, 12);
    auto* drag = new TCard(&form);
    form.AddObject(drag);
    drag->SetBounds(281 + 40, 119.4f + 20, 100, 150);
    size_t hits = 0;
    for (auto _ : state)
        hits += row->CardTouches(*drag).size();
    benchmark::DoNotOptimize(hits);
    Log::SetReceiver(nullptr);
    TLogging::ResetToStartValues();
}
BENCHMARK(BM_CardTouches12)
    ->ArgName("level")
    ->Arg(static_cast<int>(TLogSeverity::info))
    ->Arg(static_cast<int>(TLogSeverity::fatal));

} // namespace
