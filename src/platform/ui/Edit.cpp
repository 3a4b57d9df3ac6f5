/*
 * Keeps the text and item models of the edit controls and carries changes both ways. Setters store
 * a value and call ModelChanged for the native widget, raising no event. The host's User... calls
 * update the model and raise OnChangeTracking or OnChange, guarded. FFinishedText holds the last
 * text counted as finished, so OnChange fires only for a real change.
 */
#include "Edit.h"

TEdit::TEdit(TComponent* AOwner) : TNativeControl(AOwner)
{
    SetSize(100, 22);
}

void TEdit::SetText(const std::string& AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    // Text set by code counts as finished, so a UserFinishedEditing without typing raises no
    // OnChange.
    FFinishedText = AValue;
    ModelChanged();
}

void TEdit::SetReadOnly(bool AValue)
{
    if (AValue == FReadOnly)
        return;
    FReadOnly = AValue;
    ModelChanged();
}

void TEdit::UserTyped(const std::string& AText)
{
    if (AText == FText)
        return;
    FText = AText;
    Repaint();
    // The handler is copied before the call, so a handler that rebinds OnChangeTracking still runs
    // to its end.
    if (const TNotifyEvent handler = OnChangeTracking)
        Guarded([&] { handler(this); });
}

void TEdit::UserFinishedEditing()
{
    // Typing and then restoring the finished text before leaving raises no OnChange.
    if (FText == FFinishedText)
        return;
    FFinishedText = FText;
    RaiseChange();
}

void TEdit::RaiseChange()
{
    if (const TNotifyEvent handler = OnChange)
        Guarded([&] { handler(this); });
}

// When the items change, a selection that no longer lies inside the list is dropped: ItemIndex 3
// after the list shrinks to two items becomes -1. The widget is then told.
TComboEdit::TComboEdit(TComponent* AOwner) : TEdit(AOwner), FItems([this] {
    if (FItemIndex >= FItems.Count())
        FItemIndex = -1;
    ModelChanged();
})
{
}

void TComboEdit::SetItemIndex(int AValue)
{
    if (AValue < 0 || AValue >= FItems.Count())
        AValue = -1;
    if (AValue == FItemIndex)
        return;
    FItemIndex = AValue;
    // Selecting none leaves the current text as it is.
    if (FItemIndex >= 0)
        SetText(FItems[FItemIndex]);
    ModelChanged();
}

void TComboEdit::SetItemHeight(float AValue)
{
    if (AValue == FItemHeight)
        return;
    FItemHeight = AValue;
    ModelChanged();
}

void TComboEdit::UserSelectedItem(int AIndex)
{
    if (AIndex < 0 || AIndex >= FItems.Count())
        return;
    FItemIndex = AIndex;
    // SetText also records the item's text as finished, so the focus loss after the choice raises
    // no second OnChange.
    SetText(FItems[AIndex]);
    RaiseChange();
}
