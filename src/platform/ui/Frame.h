#pragma once

#include "Control.h"

// A reusable piece of a window: a control whose derived class builds its own designed tree in
// its constructor. Takes pointer input like other controls.
class TFrame : public TControl {
public:
    explicit TFrame(TComponent* AOwner) : TControl(AOwner) {}
};
