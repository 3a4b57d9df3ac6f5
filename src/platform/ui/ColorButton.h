#pragma once

#include "Control.h"

// A button that shows one colour (a status swatch). Takes pointer input; OnClick as any control.
class TColorButton : public TControl {
public:
    explicit TColorButton(TComponent* AOwner) : TControl(AOwner) { SetSize(80, 22); }

    TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor AValue);

    void Paint(TCanvas& ACanvas) override;

private:
    TAlphaColor FColor = TAlphaColors::Black;
};
