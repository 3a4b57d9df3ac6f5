// A drag move in the game window, from the pointer event to the frame painted, beside a whole
// paint of the same window in the same run; on a screen of pixel ratio 1 and one of ratio 2.
// The window shows Ann defending at a table of six (the benchmarks' game state), the drag card
// over the table. Timers and animations are stopped, so nothing else is painted.
#include "RestPeer.h"

#include "GameStateDocument.h"

#include "game/uYarvRenderGame.h"
#include "platform/host/FormWindow.h"
#include "platform/host/HostFonts.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rtl/PlatformLog.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Timer.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Counts the paints the window gets, to check that every step painted exactly once.
class TPaintCounter : public QObject {
public:
    long Paints = 0;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint)
            ++Paints;
        return false;
    }
};

// The game window on the screen of one pixel ratio, a card picked up from the hand.
class TTable {
public:
    explicit TTable(int ARatio)
    {
        Peer.SetReply("PlayerUpdate", TPeerReply::Result(GameStateDocument()));
        Peer.Start();
        QScreen* screen = QGuiApplication::screens().value(ARatio - 1);
        if (!screen || screen->devicePixelRatio() != ARatio)
            throw std::runtime_error("no screen of that pixel ratio");

        Window = new TFormRenderGame(nullptr);
        Window->Created();
        // Discovery's Hello goes where nobody listens; the server is the peer.
        Window->IdUDPServer1->SetBroadcastIP("127.0.0.2");
        Window->DSRestConnection1->SetHost(Peer.Host());
        Window->DSRestConnection1->SetPort(Peer.Port());
        Shown = std::make_unique<TFormWindow>(*Window);
        Shown->setScreen(screen);
        Shown->move(screen->geometry().topLeft());
        Window->Show();
        WaitUntil([&] { return Shown->windowHandle() && Shown->windowHandle()->isExposed(); });

        Window->SetPlayerName("Ann");
        Window->Update(nullptr);
        Window->TimerEndTurnClock->SetEnabled(false);
        Window->TimerServerWatchdog->SetEnabled(false);
        Window->FloatAnimationRotateCards->Stop();
        Flush();

        // Pick up the first hand card and carry it over the table.
        const TPointF card = Window->LayoutCards->LocalToAbsolute({55, 80});
        Send(QEvent::MouseButtonPress, card, Qt::LeftButton);
        From = Window->LayoutInPlay->LocalToAbsolute({300, 90});
        To = Window->LayoutInPlay->LocalToAbsolute({340, 110});
        Move(From);
        Flush();
        Shown->installEventFilter(&Counter);
    }

    ~TTable()
    {
        Shown->removeEventFilter(&Counter);
        TComponent::Free(Window);
    }

    // One step of the drag: the pointer moves, the window paints what changed.
    void MoveAndPaint(bool AForth)
    {
        Move(AForth ? To : From);
        QCoreApplication::sendPostedEvents();
    }

    // The whole window painted anew, through the same way to the screen.
    void PaintWhole()
    {
        Shown->update();
        QCoreApplication::sendPostedEvents();
    }

    TPaintCounter Counter;

private:
    template <class Condition>
    static void WaitUntil(Condition AReady)
    {
        for (int i = 0; i < 500 && !AReady(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }

    static void Flush()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    void Move(TPointF AAt) { Send(QEvent::MouseMove, AAt, Qt::NoButton); }

    void Send(QEvent::Type AType, TPointF AAt, Qt::MouseButton AButton)
    {
        const QPointF local(AAt.X, AAt.Y);
        QMouseEvent event(AType, local, Shown->mapToGlobal(local), AButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(Shown.get(), &event);
    }

    TRestPeer Peer;
    TFormRenderGame* Window = nullptr;
    std::unique_ptr<TFormWindow> Shown;
    TPointF From, To;
};

// One window per ratio for the whole run, so both measures of a ratio see the same window.
std::map<int, std::unique_ptr<TTable>>& Tables()
{
    static std::map<int, std::unique_ptr<TTable>> tables;
    return tables;
}

TTable& Table(int ARatio)
{
    auto& table = Tables()[ARatio];
    if (!table)
        table = std::make_unique<TTable>(ARatio);
    return *table;
}

void BM_DragMove(benchmark::State& AState)
{
    TTable& table = Table(static_cast<int>(AState.range(0)));
    const long before = table.Counter.Paints;
    bool forth = true;
    for (auto _ : AState) {
        table.MoveAndPaint(forth);
        forth = !forth;
    }
    AState.counters["paints_per_step"] =
        benchmark::Counter(double(table.Counter.Paints - before) / double(AState.iterations()));
}
BENCHMARK(BM_DragMove)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WholePaint(benchmark::State& AState)
{
    TTable& table = Table(static_cast<int>(AState.range(0)));
    const long before = table.Counter.Paints;
    for (auto _ : AState)
        table.PaintWhole();
    AState.counters["paints_per_step"] =
        benchmark::Counter(double(table.Counter.Paints - before) / double(AState.iterations()));
}
BENCHMARK(BM_WholePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Two offscreen screens side by side, of pixel ratio 1 and 2.
std::string ScreensConfig(const QTemporaryDir& ADir)
{
    const std::string path = QDir(ADir.path()).filePath("screens.json").toStdString();
    const auto screen = [](const char* AName, int AX, int ARatio) {
        return std::string(R"({"name":")") + AName + R"(","x":)" + std::to_string(AX) +
               R"(,"y":0,"width":1400,"height":900,"logicalDpi":96,"logicalBaseDpi":96,"dpr":)" +
               std::to_string(ARatio) + "}";
    };
    std::ofstream(path) << R"({"screens":[)" << screen("ratio1", 0, 1) << "," << screen("ratio2", 1400, 2) << "]}";
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir dir;
    const std::string platform = "offscreen:configfile=" + ScreensConfig(dir);
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
    QApplication app(argc, argv);
    HostFonts::Load();
    // The window logs every card it looks at; the figures are what this run prints.
    Log::SetReceiver([](const std::string&) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // The windows go before the application does.
    Tables().clear();
    benchmark::Shutdown();
    return 0;
}
