#pragma once

#include "Brush.h"
#include "Control.h"

// A filled rectangle with an optional outline and rounded corners. Takes pointer input.
class TRectangle : public TControl {
public:
    explicit TRectangle(TComponent* AOwner);

    TBrush& Fill() { return FFill; }
    const TBrush& Fill() const { return FFill; }
    TStrokeBrush& Stroke() { return FStroke; }
    const TStrokeBrush& Stroke() const { return FStroke; }
    float XRadius() const { return FXRadius; }
    void SetXRadius(float AValue);
    float YRadius() const { return FYRadius; }
    void SetYRadius(float AValue);

    void Paint(TCanvas& ACanvas) override;

private:
    TBrush FFill;
    TStrokeBrush FStroke;
    float FXRadius = 0;
    float FYRadius = 0;
};
