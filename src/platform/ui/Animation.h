#pragma once

#include "Component.h"
#include "UITypes.h"

#include <string>

class TAnimation;

// What advances running animations. The default clock ticks on a Qt timer about 60 times a
// second with the real time elapsed; the Qt host may install one that ticks in step with the
// display, a test one that ticks by hand. A clock calls ProcessTick on every animation it holds.
class IAnimationClock {
public:
    virtual ~IAnimationClock() = default;
    // The animation started running: tick it until Remove.
    virtual void Add(TAnimation* AAnimation) = 0;
    // The animation stopped or is being destroyed.
    virtual void Remove(TAnimation* AAnimation) = 0;
};

// The clock new animations run on; nullptr restores the default clock. Install a clock before
// animations start: a running animation stays with the clock it started on.
IAnimationClock& AnimationClock();
void SetAnimationClock(IAnimationClock* AClock);

// An animation of its parent control over Duration seconds, linear in time. Start runs it from
// the start to the stop value (from stop to start with Inverse); Stop ends it at once at its end
// value; StopAtCurrent ends it where it is. Both stops raise OnFinish, as does running to the
// end. Setting Enabled to true starts it, to false stops it. Every tick is guarded.
class TAnimation : public TFmxObject {
public:
    explicit TAnimation(TComponent* AOwner) : TFmxObject(AOwner) {}
    ~TAnimation() override;

    float Duration() const { return FDuration; }
    void SetDuration(float AValue) { FDuration = AValue; }
    bool Inverse() const { return FInverse; }
    void SetInverse(bool AValue) { FInverse = AValue; }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);
    bool Running() const { return FRunning; }
    // Seconds since the start, 0..Duration.
    double CurrentTime() const { return FTime; }

    virtual void Start();
    void Stop();
    void StopAtCurrent();
    // Advances a running animation by ASeconds (the clock calls it; tests may too).
    void ProcessTick(double ASeconds);

    TNotifyEvent OnProcess;
    TNotifyEvent OnFinish;

protected:
    // Shows the animation at ANormalizedTime (0 at the start value, 1 at the stop value).
    virtual void ProcessAnimation(double ANormalizedTime) = 0;

private:
    void Apply();
    void Finish();

    IAnimationClock* FClock = nullptr;
    float FDuration = 0.2f;
    double FTime = 0;
    bool FInverse = false;
    bool FEnabled = false;
    bool FRunning = false;
};

// Animates a float property of its parent control, named as the client names it:
// "RotationAngle", "Opacity", "Position.X", "Position.Y", "Width", "Height", "Scale.X" or
// "Scale.Y". Another name, or a parent that is not a control, animates nothing.
class TFloatAnimation : public TAnimation {
public:
    explicit TFloatAnimation(TComponent* AOwner) : TAnimation(AOwner) {}

    const std::string& PropertyName() const { return FPropertyName; }
    void SetPropertyName(const std::string& AValue) { FPropertyName = AValue; }
    float StartValue() const { return FStartValue; }
    void SetStartValue(float AValue) { FStartValue = AValue; }
    float StopValue() const { return FStopValue; }
    void SetStopValue(float AValue) { FStopValue = AValue; }
    // Whether Start takes the property's current value as its start value.
    bool StartFromCurrent() const { return FStartFromCurrent; }
    void SetStartFromCurrent(bool AValue) { FStartFromCurrent = AValue; }

    // Start, taking the current value first when StartFromCurrent is set.
    void Start() override;

protected:
    void ProcessAnimation(double ANormalizedTime) override;

private:
    std::string FPropertyName;
    float FStartValue = 0;
    float FStopValue = 0;
    bool FStartFromCurrent = false;
};
