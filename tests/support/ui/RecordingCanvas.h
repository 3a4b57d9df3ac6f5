#pragma once

#include "platform/ui/Canvas.h"

#include <string>
#include <vector>

// A canvas that records every drawing call with the transform and opacity in force, so a test
// can check what a form paints, where, in which order.
class TRecordingCanvas : public TCanvas {
public:
    enum class TKind { FillRect, DrawRect, DrawBitmap, FillText };

    struct TCall {
        TKind Kind = TKind::FillRect;
        TMatrix Matrix;
        float Opacity = 1;
        TRectF Rect;            // the target rectangle, in the painting control's coordinates
        TAlphaColor Color = 0;  // fill, stroke or text colour
        TRectF Source;          // DrawBitmap: the source part, in pixels
        int BitmapWidth = 0;    // DrawBitmap: the bitmap's size in pixels
        int BitmapHeight = 0;
        std::string Text;       // FillText
        TFont Font;
        TTextAlign HorzAlign = TTextAlign::Leading;
        TTextAlign VertAlign = TTextAlign::Leading;
        bool WordWrap = false;

        // The target rectangle's corners in form coordinates.
        TPointF AbsoluteTopLeft() const { return Matrix.Map(Rect.TopLeft()); }
        TPointF AbsoluteBottomRight() const { return Matrix.Map(Rect.BottomRight()); }
    };

    void SetMatrix(const TMatrix& AMatrix) override { FMatrix = AMatrix; }
    void SetOpacity(float AOpacity) override { FOpacity = AOpacity; }
    void FillRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor) override;
    void DrawRect(const TRectF& ARect, float AXRadius, float AYRadius, TAlphaColor AColor, float AThickness) override;
    void DrawBitmap(const TBitmap& ABitmap, const TRectF& ASrc, const TRectF& ADst, bool AHighSpeed) override;
    void FillText(const TRectF& ARect, const std::string& AText, const TFont& AFont, TAlphaColor AColor,
                  TTextAlign AHorzAlign, TTextAlign AVertAlign, bool AWordWrap) override;

    const std::vector<TCall>& Calls() const { return FCalls; }
    void Clear() { FCalls.clear(); }
    // The texts drawn, in painting order.
    std::vector<std::string> Texts() const;

private:
    TCall& Record(TKind AKind, const TRectF& ARect);

    TMatrix FMatrix;
    float FOpacity = 1;
    std::vector<TCall> FCalls;
};
