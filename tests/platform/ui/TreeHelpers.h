#pragma once

#include "platform/ui/Control.h"

#include <string>

// Builds a test tree in one line per control: the parent owns the new control.
template <class T>
T* AddChild(TControl* AParent, const std::string& AName = {}, TAlignLayout AAlign = TAlignLayout::None)
{
    auto* control = new T(AParent);
    control->SetName(AName);
    control->SetAlign(AAlign);
    AParent->AddObject(control);
    return control;
}

template <class T>
T* AddChildAt(TControl* AParent, float AX, float AY, float AWidth, float AHeight, const std::string& AName = {})
{
    T* control = AddChild<T>(AParent, AName);
    control->SetBounds(AX, AY, AWidth, AHeight);
    return control;
}
