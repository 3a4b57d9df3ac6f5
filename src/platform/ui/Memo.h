#pragma once

#include "NativeControl.h"
#include "Strings.h"

#include <string>

// A multi-line text shown by a native widget: Lines, or all of it as Text (lines joined with
// line feeds). Changes by code tell the widget; the user's edits come back through UserTyped
// (OnChangeTracking) and UserFinishedEditing (OnChange).
class TMemo : public TNativeControl {
public:
    explicit TMemo(TComponent* AOwner);

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    std::string Text() const { return FLines.Text(); }
    void SetText(const std::string& AValue) { FLines.SetText(AValue); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);

    // -- host side --------------------------------------------------------------------------
    void UserTyped(const std::string& AText);
    void UserFinishedEditing();

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;

private:
    TStrings FLines;
    bool FReadOnly = false;
    bool FUserEditing = false;
    bool FEditedSinceFinish = false;
};
