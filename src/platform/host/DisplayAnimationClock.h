#pragma once

#include "platform/ui/Animation.h"

#include <QElapsedTimer>
#include <QTimer>

#include <vector>

class QScreen;

// Ticks the running animations once per frame of the display: at the refresh rate of the screen
// the program's window is on (60 Hz when the screen does not say), with the real time elapsed
// since the last tick, so an animation takes its duration whatever the rate. The changes of one
// tick reach the screen in one paint.
class TDisplayAnimationClock : public IAnimationClock {
public:
    TDisplayAnimationClock();

    void Add(TAnimation* AAnimation) override;
    void Remove(TAnimation* AAnimation) override;

    // The screen whose refresh rate paces the ticks (nullptr: the primary screen).
    void FollowScreen(const QScreen* AScreen);
    int FrameInterval() const { return FTimer.interval(); }

private:
    void Tick();

    std::vector<TAnimation*> FRunning;
    QTimer FTimer;
    QElapsedTimer FElapsed;
};
