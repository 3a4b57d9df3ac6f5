#pragma once

#include "Component.h"
#include "GestureTypes.h"

// Recognises the standard swipes from a pointer stroke (press, moves, release). A stroke is a
// swipe when it is at least MinimumSwipeLength long and runs mostly along one axis (the other
// axis moves at most half as far); its direction names the gesture: leftwards is sgiLeft.
// Sensitivity (0..100, higher recognises shorter strokes) sets the length: 100 - 0.8 x
// Sensitivity, so 36 at the usual 80.
class TGestureManager : public TComponent {
public:
    explicit TGestureManager(TComponent* AOwner) : TComponent(AOwner) {}

    float Sensitivity() const { return FSensitivity; }
    void SetSensitivity(float AValue);
    float MinimumSwipeLength() const { return 100.0f - 0.8f * FSensitivity; }

    // The gesture id of the stroke from AStart to AEnd among AWanted, or sgiNoGesture.
    int Recognize(TPointF AStart, TPointF AEnd, TStandardGestures AWanted) const;

private:
    float FSensitivity = 80;
};
