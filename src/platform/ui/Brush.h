#pragma once

#include "Bitmap.h"
#include "UITypes.h"

#include <functional>

enum class TBrushKind { None, Solid, Bitmap };

// How a shape's area is filled: nothing, one colour, or a bitmap stretched over the area.
// Every change tells the shape, which repaints.
class TBrush {
public:
    TBrush(TBrushKind AKind, TAlphaColor AColor, std::function<void()> AOnChange);
    TBrush(const TBrush&) = delete;
    TBrush& operator=(const TBrush&) = delete;

    TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind AValue);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor AValue);
    // The picture of a Bitmap brush.
    TBitmap& Bitmap() { return FBitmap; }
    const TBitmap& Bitmap() const { return FBitmap; }

private:
    TBrushKind FKind;
    TAlphaColor FColor;
    TBitmap FBitmap;
    std::function<void()> FOnChange;
};

// A shape's outline: nothing or a solid line of Thickness units along the inside of the edge.
class TStrokeBrush {
public:
    TStrokeBrush(TBrushKind AKind, TAlphaColor AColor, std::function<void()> AOnChange);
    TStrokeBrush(const TStrokeBrush&) = delete;
    TStrokeBrush& operator=(const TStrokeBrush&) = delete;

    TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind AValue);
    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor AValue);
    float Thickness() const { return FThickness; }
    void SetThickness(float AValue);

private:
    TBrushKind FKind;
    TAlphaColor FColor;
    float FThickness = 1;
    std::function<void()> FOnChange;
};
