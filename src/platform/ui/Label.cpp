/*
 * Draws a label's text with its font, colour, alignment and wrapping; a change to the text or to
 * any text setting repaints the control.
 */
#include "Label.h"

#include "Canvas.h"

TLabel::TLabel(TComponent* AOwner) : TControl(AOwner), FTextSettings([this] { Repaint(); })
{
    // Pointer input passes through to what lies beneath unless hit testing is turned back on.
    SetHitTest(false);
    SetSize(120, 17);
    FTextSettings.SetWordWrap(true);
}

void TLabel::SetText(const std::string& AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    Repaint();
}

void TLabel::Paint(TCanvas& ACanvas)
{
    if (FText.empty())
        return;
    ACanvas.FillText(LocalRect(), FText, FTextSettings.Font(), FTextSettings.FontColor(), FTextSettings.HorzAlign(),
                     FTextSettings.VertAlign(), FTextSettings.WordWrap());
}
