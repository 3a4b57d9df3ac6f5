#pragma once

#include "NativeControl.h"

// What the text entries (TEdit, TComboEdit, TMemo) share: a read-only flag and the two change
// events. Text set by code tells the widget and raises no event; the user's typing raises
// OnChangeTracking at once and OnChange when the user finishes editing (Enter, focus left).
class TTextEntryControl : public TNativeControl {
public:
    explicit TTextEntryControl(TComponent* AOwner) : TNativeControl(AOwner) {}

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);

    // -- host side --------------------------------------------------------------------------
    // Raises OnChange when the user changed the text since the last finish.
    void UserFinishedEditing();

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;

protected:
    // The subclass stored text the user typed: repaints and raises OnChangeTracking.
    void UserChangedText();
    // Code replaced the text: the user's pending edit is gone.
    void TextSetByCode() { FEditedSinceFinish = false; }
    void RaiseChange();

private:
    bool FReadOnly = false;
    bool FEditedSinceFinish = false;
};
