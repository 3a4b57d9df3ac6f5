/*
 * Checks how Qt pointer input maps to the UI's types: a button to a TMouseButton, keyboard
 * modifiers plus held buttons to a TShiftState, and a swipe angle to a gesture id.
 */
#include "platform/host/PointerMapping.h"

#include "platform/ui/GestureTypes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(PointerMapping, ButtonsAndShiftState)
{
    EXPECT_EQ(PointerMapping::Button(Qt::LeftButton), TMouseButton::mbLeft);
    EXPECT_EQ(PointerMapping::Button(Qt::RightButton), TMouseButton::mbRight);
    EXPECT_EQ(PointerMapping::Button(Qt::MiddleButton), TMouseButton::mbMiddle);
    // Buttons with no counterpart give an empty optional instead of a default button.
    EXPECT_FALSE(PointerMapping::Button(Qt::BackButton).has_value());
    EXPECT_FALSE(PointerMapping::Button(Qt::NoButton).has_value());

    EXPECT_EQ(PointerMapping::Shift(Qt::NoModifier, Qt::NoButton), TShiftState());
    EXPECT_EQ(PointerMapping::Shift(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier,
                                    Qt::LeftButton | Qt::RightButton | Qt::MiddleButton),
              TShiftState(TShiftState::ssShift) | TShiftState::ssCtrl | TShiftState::ssAlt | TShiftState::ssLeft |
                  TShiftState::ssRight | TShiftState::ssMiddle);
    // Keys the stand-in has no name for are left out, not mistaken for others.
    EXPECT_EQ(PointerMapping::Shift(Qt::MetaModifier | Qt::KeypadModifier, Qt::BackButton), TShiftState());
}

TEST(PointerMapping, SwipeDirections)
{
    struct TCase {
        double Angle;
        int Gesture;
    };
    // Angles are taken modulo 360: 540 and -180 both act as 180 (left), and -90 acts as 270
    // (down). 200 and 350 still fall within left and right, while 135 and 225 lie between
    // directions and give no gesture, as do NaN and infinity.
    const TCase cases[] = {
        {180, sgiLeft}, {200, sgiLeft},  {-180, sgiLeft}, {540, sgiLeft},  {0, sgiRight},  {350, sgiRight},
        {90, sgiUp},    {270, sgiDown},  {-90, sgiDown},  {135, sgiNoGesture}, {225, sgiNoGesture},
        {std::numeric_limits<double>::quiet_NaN(), sgiNoGesture},
        {std::numeric_limits<double>::infinity(), sgiNoGesture},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PointerMapping::SwipeGesture(c.Angle), c.Gesture) << c.Angle;
}
