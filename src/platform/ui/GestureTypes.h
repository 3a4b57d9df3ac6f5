#pragma once

#include "Geometry.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

class TObject;
class TGestureManager;

// Gesture ids as the client compares them (EventInfo.GestureID == sgiLeft).
inline constexpr int sgiNoGesture = 0;
inline constexpr int sgiLeft = 1;
inline constexpr int sgiRight = 2;
inline constexpr int sgiUp = 3;
inline constexpr int sgiDown = 4;

// The standard gestures a control can ask its gesture manager to recognise.
enum class TStandardGesture : uint8_t { sgLeft, sgRight, sgUp, sgDown };

class TStandardGestures {
public:
    constexpr TStandardGestures() = default;
    constexpr TStandardGestures(std::initializer_list<TStandardGesture> AGestures)
    {
        for (TStandardGesture g : AGestures)
            FBits = static_cast<uint8_t>(FBits | Bit(g));
    }
    constexpr bool Contains(TStandardGesture AGesture) const { return (FBits & Bit(AGesture)) != 0; }
    constexpr bool Empty() const { return FBits == 0; }

private:
    static constexpr uint8_t Bit(TStandardGesture g) { return static_cast<uint8_t>(1u << static_cast<unsigned>(g)); }
    uint8_t FBits = 0;
};

// What a recognised gesture hands to OnGesture. Location is where the gesture started, in form
// coordinates; Distance is the length of the stroke from start to end.
struct TGestureEventInfo {
    int GestureID = sgiNoGesture;
    TPointF Location;
    float Distance = 0;
};

using TGestureEvent = std::function<void(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled)>;

// A control's touch settings: which gesture manager recognises strokes that start on the
// control (or on a descendant without settings of its own) and which standard gestures it
// wants.
class TTouchManager {
public:
    TGestureManager* GestureManager() const { return FGestureManager; }
    void SetGestureManager(TGestureManager* AManager) { FGestureManager = AManager; }
    TStandardGestures StandardGestures() const { return FStandardGestures; }
    void SetStandardGestures(TStandardGestures AGestures) { FStandardGestures = AGestures; }

private:
    TGestureManager* FGestureManager = nullptr;
    TStandardGestures FStandardGestures;
};
