#pragma once

#include "Geometry.h"

#include <functional>

// A pair of coordinates that tells its control when it changes (a control's Position and
// Scale). Only the control constructs one.
class TPosition {
public:
    TPosition(TPointF AInitial, std::function<void()> AOnChange)
        : FPoint(AInitial), FOnChange(std::move(AOnChange)) {}
    TPosition(const TPosition&) = delete;
    TPosition& operator=(const TPosition&) = delete;

    float X() const { return FPoint.X; }
    float Y() const { return FPoint.Y; }
    TPointF Point() const { return FPoint; }

    void SetX(float AValue) { SetPoint({AValue, FPoint.Y}); }
    void SetY(float AValue) { SetPoint({FPoint.X, AValue}); }
    void SetPoint(TPointF AValue)
    {
        if (AValue == FPoint)
            return;
        FPoint = AValue;
        FOnChange();
    }

private:
    TPointF FPoint;
    std::function<void()> FOnChange;
};

// Four distances from the edges (a control's Margins and Padding).
class TBounds {
public:
    explicit TBounds(std::function<void()> AOnChange) : FOnChange(std::move(AOnChange)) {}
    TBounds(const TBounds&) = delete;
    TBounds& operator=(const TBounds&) = delete;

    float Left() const { return FRect.Left; }
    float Top() const { return FRect.Top; }
    float Right() const { return FRect.Right; }
    float Bottom() const { return FRect.Bottom; }
    // The four values as a rectangle's fields (not a rectangle in any coordinates).
    const TRectF& Rect() const { return FRect; }

    void SetLeft(float AValue) { SetRect({AValue, FRect.Top, FRect.Right, FRect.Bottom}); }
    void SetTop(float AValue) { SetRect({FRect.Left, AValue, FRect.Right, FRect.Bottom}); }
    void SetRight(float AValue) { SetRect({FRect.Left, FRect.Top, AValue, FRect.Bottom}); }
    void SetBottom(float AValue) { SetRect({FRect.Left, FRect.Top, FRect.Right, AValue}); }
    void SetRect(const TRectF& AValue)
    {
        if (AValue == FRect)
            return;
        FRect = AValue;
        FOnChange();
    }

private:
    TRectF FRect;
    std::function<void()> FOnChange;
};
