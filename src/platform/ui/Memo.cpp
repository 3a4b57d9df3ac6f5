/*
 * Keeps a memo's lines and tells the native widget about changes made by code. User edits arrive
 * through UserTyped and UserFinishedEditing: OnChangeTracking fires for each edit, and OnChange
 * fires once per finished edit.
 */
#include "Memo.h"

TMemo::TMemo(TComponent* AOwner) : TNativeControl(AOwner), FLines([this] {
    // The widget already shows what the user typed.
    if (!FUserEditing)
        ModelChanged();
})
{
    SetSize(200, 100);
    TextSettings().SetWordWrap(true);
}

void TMemo::SetReadOnly(bool AValue)
{
    if (AValue == FReadOnly)
        return;
    FReadOnly = AValue;
    ModelChanged();
}

void TMemo::UserTyped(const std::string& AText)
{
    if (AText == Text())
        return;
    FUserEditing = true;
    FLines.SetText(AText);
    FUserEditing = false;
    // Marks the edit so the next UserFinishedEditing raises OnChange exactly once.
    FEditedSinceFinish = true;
    Repaint();
    if (const TNotifyEvent handler = OnChangeTracking)
        Guarded([&] { handler(this); });
}

void TMemo::UserFinishedEditing()
{
    if (!FEditedSinceFinish)
        return;
    FEditedSinceFinish = false;
    if (const TNotifyEvent handler = OnChange)
        Guarded([&] { handler(this); });
}
