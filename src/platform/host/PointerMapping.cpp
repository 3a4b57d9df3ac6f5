#include "PointerMapping.h"

#include "platform/ui/GestureTypes.h"

#include <cmath>
#include <utility>

namespace PointerMapping {

std::optional<TMouseButton> Button(Qt::MouseButton AButton)
{
    switch (AButton) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    // Other buttons give no value, so the caller can drop the event.
    default: return std::nullopt;
    }
}

TShiftState Shift(Qt::KeyboardModifiers AModifiers, Qt::MouseButtons AButtons)
{
    // Only Shift, Alt and Control are read; any other modifier is dropped.
    constexpr std::pair<Qt::KeyboardModifier, TShiftState::Item> keys[] = {
        {Qt::ShiftModifier, TShiftState::ssShift},
        {Qt::AltModifier, TShiftState::ssAlt},
        {Qt::ControlModifier, TShiftState::ssCtrl},
    };
    constexpr std::pair<Qt::MouseButton, TShiftState::Item> buttons[] = {
        {Qt::LeftButton, TShiftState::ssLeft},
        {Qt::RightButton, TShiftState::ssRight},
        {Qt::MiddleButton, TShiftState::ssMiddle},
    };
    TShiftState shift;
    for (const auto& [key, item] : keys)
        if (AModifiers.testFlag(key))
            shift = shift | item;
    for (const auto& [button, item] : buttons)
        if (AButtons.testFlag(button))
            shift = shift | item;
    return shift;
}

int SwipeGesture(double AAngleDegrees)
{
    if (!std::isfinite(AAngleDegrees))
        return sgiNoGesture;
    // fmod keeps the sign, so a negative angle is moved up by 360: -90 gives -90, then 270, which
    // reads as down.
    double angle = std::fmod(AAngleDegrees, 360.0);
    if (angle < 0)
        angle += 360.0;
    // Within 30 degrees of an axis; a swipe between two axes names neither.
    constexpr double kSlack = 30.0;
    auto near = [&](double axis) { return std::abs(angle - axis) <= kSlack; };
    // The checks include the limits, so exactly 30 is right and 45 is nothing. near(360) catches
    // angles just below a full turn, such as 350.
    if (near(0) || near(360))
        return sgiRight;
    if (near(90))
        return sgiUp;
    if (near(180))
        return sgiLeft;
    if (near(270))
        return sgiDown;
    return sgiNoGesture;
}

} // namespace PointerMapping
