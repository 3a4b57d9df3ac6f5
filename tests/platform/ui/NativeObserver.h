#pragma once

#include "platform/ui/NativeControl.h"

// Counts what a host widget would be told.
class TCountingNativeObserver : public INativeControlObserver {
public:
    void ModelChanged(TControl&) override { ++Changes; }
    void ControlDestroyed(TControl&) override { ++Destroyed; }
    int Changes = 0;
    int Destroyed = 0;
};
