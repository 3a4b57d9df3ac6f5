// The game window's refresh and paint: a six-player state of about 4 KB, already fetched, read
// and drawn into the views (mark and sweep, rows laid out), and the whole window painted after
// it at the pixel ratios of ordinary and high-density screens.
#include "GameStateDocument.h"

#include "game/uYarvRenderGame.h"
#include "logging/LoggingUnit.h"
#include "platform/host/HostFonts.h"
#include "platform/host/PainterCanvas.h"
#include "platform/json/JSON.h"
#include "platform/ui/Screen.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

class TBenchWindow : public TFormRenderGame {
public:
    using TFormRenderGame::TFormRenderGame;
    using TFormRenderGame::ShowGameState;
};

// A window registered as Ann, never shown, so it sends no Hello.
std::unique_ptr<TBenchWindow, void (*)(TBenchWindow*)> AnnsWindow()
{
    TLogging::LogEchoToPlatform = false;
    std::unique_ptr<TBenchWindow, void (*)(TBenchWindow*)> window(new TBenchWindow(nullptr),
                                                                    [](TBenchWindow* w) { TComponent::Free(w); });
    window->Created();
    window->SetPlayerName("Ann");
    return window;
}

void Draw(TBenchWindow& AWindow, const std::string& ADocument)
{
    const std::unique_ptr<TJSONValue> state = ParseJSONValue(ADocument);
    AWindow.BeginUpdate();
    AWindow.ShowGameState(state.get());
    AWindow.EndUpdate();
}

// Ann's hand changes one card between two states, as most refreshes do.
void BM_RefreshSixPlayers(benchmark::State& AState)
{
    const auto window = AnnsWindow();
    const std::string states[] = {GameStateDocument(), [] {
                                      std::string changed = GameStateDocument();
                                      changed.replace(changed.find(R"({"card":0,)"), 10, R"({"card":51,)");
                                      return changed;
                                  }()};
    int turn = 0;
    for (auto _ : AState)
        Draw(*window, states[turn++ % 2]);
    AState.SetBytesProcessed(static_cast<int64_t>(AState.iterations() * states[0].size()));
}
BENCHMARK(BM_RefreshSixPlayers)->Unit(benchmark::kMicrosecond);

void BM_PaintWindow(benchmark::State& AState)
{
    const auto ratio = static_cast<float>(AState.range(0));
    SetDisplayPixelRatio(ratio);
    const auto window = AnnsWindow();
    Draw(*window, GameStateDocument());
    window->ApplyPendingLayout();
    QImage target(int(1013 * ratio), int(597 * ratio), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    for (auto _ : AState) {
        QPainter painter(&target);
        TPainterCanvas canvas(painter);
        window->PaintTo(canvas);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    SetDisplayPixelRatio(1);
}
BENCHMARK(BM_PaintWindow)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    HostFonts::Load();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
