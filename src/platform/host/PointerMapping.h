#pragma once

#include "platform/ui/UITypes.h"

#include <Qt>

#include <optional>

// How Qt's pointer events read in the stand-in's terms.
namespace PointerMapping {

// The stand-in's button for a Qt button; none for buttons it has no name for (back, forward).
std::optional<TMouseButton> Button(Qt::MouseButton AButton);

// The modifier keys and the buttons held, as the stand-in's shift state.
TShiftState Shift(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons);

// A touchpad swipe's direction, as Qt reports it in degrees (0 right, 90 up, 180 left, 270
// down), as one of the stand-in's gesture ids; sgiNoGesture for a diagonal or unknown one.
int SwipeGesture(double AAngleDegrees);

} // namespace PointerMapping
