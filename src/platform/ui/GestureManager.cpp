/*
 * Turns a stroke's start and end points into a swipe id, judging only the straight line between
 * them.
 */
#include "GestureManager.h"

#include <algorithm>
#include <cmath>

void TGestureManager::SetSensitivity(float AValue)
{
    FSensitivity = std::clamp(AValue, 0.0f, 100.0f);
}

int TGestureManager::Recognize(TPointF AStart, TPointF AEnd, TStandardGestures AWanted) const
{
    const double dx = double(AEnd.X) - AStart.X;
    const double dy = double(AEnd.Y) - AStart.Y;
    if (std::hypot(dx, dy) < MinimumSwipeLength())
        return sgiNoGesture;
    int id = sgiNoGesture;
    TStandardGesture gesture{};
    // A stroke counts as horizontal when dy is at most half of dx. From 0,0 to -50,20 is 53.9
    // long, which is over 36 at sensitivity 80, and 20 <= 25, so the result is sgiLeft.
    if (std::abs(dy) <= std::abs(dx) / 2) {
        id = dx < 0 ? sgiLeft : sgiRight;
        gesture = dx < 0 ? TStandardGesture::sgLeft : TStandardGesture::sgRight;
    } else if (std::abs(dx) <= std::abs(dy) / 2) {
        id = dy < 0 ? sgiUp : sgiDown;
        gesture = dy < 0 ? TStandardGesture::sgUp : TStandardGesture::sgDown;
    } else {
        return sgiNoGesture;
    }
    return AWanted.Contains(gesture) ? id : sgiNoGesture;
}
