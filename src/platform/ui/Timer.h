#pragma once

#include "Component.h"
#include "UITypes.h"

#include <memory>

class QTimer;

// Raises OnTimer every Interval milliseconds on the Qt event loop while Enabled (the default,
// with an interval of 1000). A timer counts from its construction; turning it off and on again,
// or changing its interval while on, starts the period anew; setting Enabled to the value it
// has changes nothing. An interval of 0 stops it. Each tick is guarded like every call into
// client code; tests fire one with Tick().
class TTimer : public TFmxObject {
public:
    explicit TTimer(TComponent* AOwner);
    ~TTimer() override;

    unsigned Interval() const { return FInterval; }
    void SetInterval(unsigned AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);

    // Whether a period is being counted (enabled with a positive interval).
    bool Running() const;
    // Milliseconds left of the current period; -1 when not running.
    int RemainingTime() const;

    // Raises OnTimer now, guarded, as the end of a period does.
    void Tick();

    TNotifyEvent OnTimer;

private:
    void Restart();

    std::unique_ptr<QTimer> FTimer;
    unsigned FInterval = 1000;
    bool FEnabled = true;
};
