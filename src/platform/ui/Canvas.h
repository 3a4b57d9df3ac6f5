#pragma once

#include "Geometry.h"
#include "TextSettings.h"
#include "UITypes.h"

#include <string>

class TBitmap;

// What a control draws on. The form's painter sets the transform and opacity of each control
// before the control paints itself, so a control draws in its own coordinates (0,0 to
// Width,Height) and never sees its ancestors. The Qt host implements this with QPainter;
// tests use a recording canvas (tests/support/ui).
class TCanvas {
public:
    virtual ~TCanvas() = default;

    // Maps the painting control's coordinates to the device's (form coordinates times the
    // display's pixel ratio is the host's business).
    virtual void SetMatrix(const TMatrix& AMatrix) = 0;
    // The control's absolute opacity: its own times every ancestor's.
    virtual void SetOpacity(float AOpacity) = 0;

    virtual void FillRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor) = 0;
    virtual void DrawRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor, float AThickness) = 0;
    // Draws the part ASrc of the bitmap (in its pixels) into ADst; AHighSpeed asks for plain
    // sampling instead of smooth scaling.
    virtual void DrawBitmap(const TBitmap& ABitmap, const TRectF& ASrc, const TRectF& ADst, bool AHighSpeed) = 0;
    virtual void FillText(const TRectF& ARect, const std::string& AText, const TFont& AFont, TAlphaColor AColor,
                          TTextAlign AHorzAlign, TTextAlign AVertAlign, bool AWordWrap) = 0;
};
