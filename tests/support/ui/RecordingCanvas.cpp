/*
 * Every drawing override appends one TCall through Record, which stamps it with the matrix and
 * opacity last given to SetMatrix and SetOpacity, and then the override adds its own fields. So a
 * call's transform is whatever was in force when it was made, not when it is read. Texts filters
 * the list back down to the FillText calls.
 */
#include "RecordingCanvas.h"

#include "platform/ui/Bitmap.h"

// The returned reference points into FCalls and stays valid only until the next emplace_back, so
// each caller fills in its fields before anything else is recorded.
TRecordingCanvas::TCall& TRecordingCanvas::Record(TKind AKind, const TRectF& ARect)
{
    TCall& call = FCalls.emplace_back();
    call.Kind = AKind;
    call.Matrix = FMatrix;
    call.Opacity = FOpacity;
    call.Rect = ARect;
    return call;
}

// The corner radii are not recorded, so two fills that differ only in their rounding record the
// same call; DrawRect likewise drops its radii and thickness.
void TRecordingCanvas::FillRect(const TRectF& ARect, float, float, TAlphaColor AColor)
{
    Record(TKind::FillRect, ARect).Color = AColor;
}

void TRecordingCanvas::DrawRect(const TRectF& ARect, float, float, TAlphaColor AColor, float)
{
    Record(TKind::DrawRect, ARect).Color = AColor;
}

void TRecordingCanvas::DrawBitmap(const TBitmap& ABitmap, const TRectF& ASrc, const TRectF& ADst, bool)
{
    TCall& call = Record(TKind::DrawBitmap, ADst);
    call.Source = ASrc;
    // Only the bitmap's size is kept, not its pixels, and the AHighSpeed flag is dropped.
    call.BitmapWidth = ABitmap.Width();
    call.BitmapHeight = ABitmap.Height();
}

void TRecordingCanvas::FillText(const TRectF& ARect, const std::string& AText, const TFont& AFont, TAlphaColor AColor,
                                TTextAlign AHorzAlign, TTextAlign AVertAlign, bool AWordWrap)
{
    TCall& call = Record(TKind::FillText, ARect);
    call.Text = AText;
    call.Font = AFont;
    call.Color = AColor;
    call.HorzAlign = AHorzAlign;
    call.VertAlign = AVertAlign;
    call.WordWrap = AWordWrap;
}

std::vector<std::string> TRecordingCanvas::Texts() const
{
    std::vector<std::string> texts;
    for (const TCall& call : FCalls)
        if (call.Kind == TKind::FillText)
            texts.push_back(call.Text);
    return texts;
}
