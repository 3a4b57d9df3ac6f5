#pragma once

#include "Geometry.h"
#include "Set.h"

#include <cstdint>
#include <functional>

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

using TStandardGestures = TSet<TStandardGesture>;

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
