#pragma once

#include "Control.h"

// A control that draws nothing and holds other controls. Takes no pointer input unless told.
class TLayout : public TControl {
public:
    explicit TLayout(TComponent* AOwner) : TControl(AOwner) { SetHitTest(false); }
};
