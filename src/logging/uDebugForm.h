#pragma once

#include "platform/ui/Form.h"

class TMemo;

// The debug window: a memo over the whole client area, for looking at diagnostics by hand.
// Nothing in the client creates or shows it.
class TFormDebug : public TForm {
public:
    explicit TFormDebug(TComponent* AOwner);

    TMemo* Memo1 = nullptr;

private:
    // The designed component tree (uDebugForm.Layout.cpp).
    void BuildLayout();
};

extern TFormDebug* FormDebug;
