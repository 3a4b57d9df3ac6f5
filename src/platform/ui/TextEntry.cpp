/*
 * Tracks whether the user edited since the last finish, so OnChange fires once per finished edit.
 */
#include "TextEntry.h"

#include "EventCall.h"

void TTextEntryControl::SetReadOnly(bool AValue)
{
    if (AValue == FReadOnly)
        return;
    FReadOnly = AValue;
    ModelChanged();
}

void TTextEntryControl::UserFinishedEditing()
{
    // Finishing twice, as with Enter and then leaving focus, raises OnChange only for the first.
    if (!FEditedSinceFinish)
        return;
    FEditedSinceFinish = false;
    RaiseChange();
}

void TTextEntryControl::UserChangedText()
{
    FEditedSinceFinish = true;
    Repaint();
    CallEvent(this, OnChangeTracking, this);
}

void TTextEntryControl::RaiseChange()
{
    CallEvent(this, OnChange, this);
}
