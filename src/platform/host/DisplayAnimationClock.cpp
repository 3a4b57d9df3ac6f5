#include "DisplayAnimationClock.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

TDisplayAnimationClock::TDisplayAnimationClock()
{
    FTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    FollowScreen(nullptr);
}

void TDisplayAnimationClock::FollowScreen(const QScreen* AScreen)
{
    if (!AScreen)
        AScreen = QGuiApplication::primaryScreen();
    const double rate = AScreen ? AScreen->refreshRate() : 0.0;
    // A screen may report nothing useful (0, or an absurd rate on a virtual display).
    const double hz = std::isfinite(rate) && rate >= 20 && rate <= 500 ? rate : 60.0;
    FTimer.setInterval(std::max(1, static_cast<int>(std::lround(1000.0 / hz))));
}

void TDisplayAnimationClock::Add(TAnimation* AAnimation)
{
    if (std::find(FRunning.begin(), FRunning.end(), AAnimation) != FRunning.end())
        return;
    FRunning.push_back(AAnimation);
    if (!FTimer.isActive()) {
        FElapsed.start();
        FTimer.start();
    }
}

void TDisplayAnimationClock::Remove(TAnimation* AAnimation)
{
    std::erase(FRunning, AAnimation);
    if (FRunning.empty())
        FTimer.stop();
}

void TDisplayAnimationClock::Tick()
{
    const double seconds = FElapsed.restart() / 1000.0;
    // An animation may stop or destroy others while it ticks: tick only those still running.
    const std::vector<TAnimation*> due = FRunning;
    for (TAnimation* animation : due)
        if (std::find(FRunning.begin(), FRunning.end(), animation) != FRunning.end())
            animation->ProcessTick(seconds);
}
