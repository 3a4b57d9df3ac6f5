/*
 * Routes a native control's model changes to its observer, holding them while an update bracket is
 * open and replaying a single one when it ends.
 */
#include "NativeControl.h"

TNativeControl::TNativeControl(TComponent* AOwner) : TControl(AOwner), FTextSettings([this] { ModelChanged(); }) {}

TNativeControl::~TNativeControl()
{
    if (FObserver)
        FObserver->ControlDestroyed(*this);
}

void TNativeControl::ModelChanged()
{
    if (IsUpdating()) {
        FModelDirty = true;
        return;
    }
    FModelDirty = false;
    if (FObserver)
        FObserver->ModelChanged(*this);
    Repaint();
}

void TNativeControl::UpdateEnded()
{
    if (FModelDirty)
        ModelChanged();
}
