/*
 * Wraps an owned QTimer whose timeout calls Tick. Restart applies the Enabled and Interval state
 * after each change.
 */
#include "Timer.h"

#include "platform/rtl/Guard.h"

#include <QTimer>

TTimer::TTimer(TComponent* AOwner) : TFmxObject(AOwner), FTimer(std::make_unique<QTimer>())
{
    // The connection belongs to FTimer, which this object owns, so it cannot outlive the object it
    // calls into.
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
    // Starts counting at once with the defaults, enabled at 1000 ms.
    Restart();
}

TTimer::~TTimer() = default;

void TTimer::SetInterval(unsigned AValue)
{
    if (AValue == FInterval)
        return;
    FInterval = AValue;
    Restart();
}

void TTimer::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    Restart();
}

void TTimer::Restart()
{
    FTimer->stop();
    if (FEnabled && FInterval > 0)
        FTimer->start(static_cast<int>(FInterval));
}

bool TTimer::Running() const
{
    return FTimer->isActive();
}

int TTimer::RemainingTime() const
{
    return FTimer->isActive() ? FTimer->remainingTime() : -1;
}

void TTimer::Tick()
{
    // A copy of the handler runs, so a handler that reassigns OnTimer does not destroy the
    // function while it is executing.
    if (const TNotifyEvent handler = OnTimer)
        CallGuarded(this, [&] { handler(this); });
}
