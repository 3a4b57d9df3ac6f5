/*
 * Runs time-based animations: a clock, by default one ticking on a 16 ms precise Qt timer, holds
 * the running animations and calls ProcessTick on each with the seconds since its last tick. Start
 * registers an animation with the clock current at that moment and applies its first frame. Each
 * tick advances the time, clamps it to Duration, applies it and finishes at the end. Finish takes
 * the animation off its clock and raises OnFinish, and each step into client code runs through
 * CallGuarded. TFloatAnimation turns the normalized time into a value of a named float property of
 * its parent control.
 */
#include "Animation.h"

#include "Control.h"

#include "platform/rtl/Guard.h"

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Ticks the running animations on a Qt timer with the real time elapsed between ticks.
class TTimerAnimationClock : public IAnimationClock {
public:
    void Add(TAnimation* AAnimation) override
    {
        // An animation added twice would otherwise tick twice per turn.
        if (std::find(FRunning.begin(), FRunning.end(), AAnimation) != FRunning.end())
            return;
        FRunning.push_back(AAnimation);
        if (!FTimer) {
            FTimer = std::make_unique<QTimer>();
            FTimer->setTimerType(Qt::PreciseTimer);
            QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Tick(); });
        }
        if (!FTimer->isActive()) {
            // The elapsed count restarts whenever the timer starts, so the first tick does not
            // include the idle time before it.
            FElapsed.start();
            FTimer->start(16);
        }
    }

    void Remove(TAnimation* AAnimation) override
    {
        std::erase(FRunning, AAnimation);
        if (FRunning.empty() && FTimer)
            FTimer->stop();
    }

private:
    void Tick()
    {
        // Milliseconds since the previous tick or the timer's start, resetting the count; 17 ms
        // gives 0.017 seconds.
        const double seconds = FElapsed.restart() / 1000.0;
        // An animation may stop or destroy others while it ticks: tick only those still here.
        const std::vector<TAnimation*> due = FRunning;
        for (TAnimation* a : due)
            if (std::find(FRunning.begin(), FRunning.end(), a) != FRunning.end())
                a->ProcessTick(seconds);
    }

    std::vector<TAnimation*> FRunning;
    std::unique_ptr<QTimer> FTimer;
    QElapsedTimer FElapsed;
};

IAnimationClock*& InstalledClock()
{
    static IAnimationClock* clock = nullptr;
    return clock;
}

} // namespace

IAnimationClock& AnimationClock()
{
    if (IAnimationClock* installed = InstalledClock())
        return *installed;
    // Built on first use, and used only while no clock is installed.
    static TTimerAnimationClock defaultClock;
    return defaultClock;
}

void SetAnimationClock(IAnimationClock* AClock)
{
    InstalledClock() = AClock;
}

TAnimation::~TAnimation()
{
    if (FClock)
        FClock->Remove(this);
}

void TAnimation::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    if (FEnabled)
        Start();
    else
        Stop();
}

void TAnimation::Start()
{
    // Start always rewinds to 0; on a running animation it restarts from the beginning and keeps
    // its clock.
    FTime = 0;
    if (!FRunning) {
        FRunning = true;
        FClock = &AnimationClock();
        FClock->Add(this);
    }
    CallGuarded(this, [&] {
        // A zero or negative Duration shows the end value and finishes inside Start.
        if (FDuration <= 0) {
            FTime = FDuration;
            Apply();
            Finish();
        } else {
            Apply();
        }
    });
}

void TAnimation::Stop()
{
    if (!FRunning)
        return;
    FTime = FDuration;
    CallGuarded(this, [&] {
        Apply();
        Finish();
    });
}

void TAnimation::StopAtCurrent()
{
    if (FRunning)
        CallGuarded(this, [&] { Finish(); });
}

void TAnimation::ProcessTick(double ASeconds)
{
    if (!FRunning)
        return;
    // Clamped so the last tick lands on Duration exactly: at 0.19 of 0.2 seconds a 0.017 tick
    // gives 0.2 and finishes.
    FTime = std::min<double>(FTime + ASeconds, FDuration);
    CallGuarded(this, [&] {
        Apply();
        if (FTime >= FDuration)
            Finish();
    });
}

void TAnimation::Apply()
{
    // Runs 0 to 1 over the run, e.g. 0.1 of 0.2 seconds gives 0.5; a zero or negative Duration
    // gives 1, with no division.
    const double t = FDuration > 0 ? FTime / FDuration : 1.0;
    ProcessAnimation(FInverse ? 1.0 - t : t);
    if (const TNotifyEvent handler = OnProcess)
        handler(this);
}

void TAnimation::Finish()
{
    // A second Finish, as when OnProcess stops the animation on its last tick, raises nothing.
    if (!FRunning)
        return;
    FRunning = false;
    if (FClock)
        FClock->Remove(this);
    // Cleared so the destructor does not remove it again and the next Start takes the clock
    // current then.
    FClock = nullptr;
    if (const TNotifyEvent handler = OnFinish)
        handler(this);
}

namespace {

// The parent's property behind a name, read and written as floats.
struct TFloatProperty {
    float (*Get)(const TControl&);
    void (*Set)(TControl&, float);
};

std::optional<TFloatProperty> FindProperty(const std::string& name)
{
    static const std::pair<const char*, TFloatProperty> properties[] = {
        {"RotationAngle", {[](const TControl& c) { return c.RotationAngle(); }, [](TControl& c, float v) { c.SetRotationAngle(v); }}},
        {"Opacity", {[](const TControl& c) { return c.Opacity(); }, [](TControl& c, float v) { c.SetOpacity(v); }}},
        {"Position.X", {[](const TControl& c) { return c.Position().X(); }, [](TControl& c, float v) { c.Position().SetX(v); }}},
        {"Position.Y", {[](const TControl& c) { return c.Position().Y(); }, [](TControl& c, float v) { c.Position().SetY(v); }}},
        {"Width", {[](const TControl& c) { return c.Width(); }, [](TControl& c, float v) { c.SetWidth(v); }}},
        {"Height", {[](const TControl& c) { return c.Height(); }, [](TControl& c, float v) { c.SetHeight(v); }}},
        {"Scale.X", {[](const TControl& c) { return c.Scale().X(); }, [](TControl& c, float v) { c.Scale().SetX(v); }}},
        {"Scale.Y", {[](const TControl& c) { return c.Scale().Y(); }, [](TControl& c, float v) { c.Scale().SetY(v); }}},
    };
    for (const auto& [key, property] : properties)
        if (name == key)
            return property;
    return std::nullopt;
}

} // namespace

void TFloatAnimation::Start()
{
    // Read before TAnimation::Start applies the first frame, which would otherwise write the old
    // start value first.
    if (FStartFromCurrent)
        if (const TControl* target = Parent() ? Parent()->AsControl() : nullptr)
            if (const auto property = FindProperty(FPropertyName))
                FStartValue = property->Get(*target);
    TAnimation::Start();
}

void TFloatAnimation::ProcessAnimation(double ANormalizedTime)
{
    TControl* target = Parent() ? Parent()->AsControl() : nullptr;
    const auto property = FindProperty(FPropertyName);
    if (!target || !property)
        return;
    // Linear between the values: start 0, stop 90, normalized time 0.25 gives 22.5.
    property->Set(*target, static_cast<float>(FStartValue + (double(FStopValue) - FStartValue) * ANormalizedTime));
}
