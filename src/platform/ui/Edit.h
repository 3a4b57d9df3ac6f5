#pragma once

#include "NativeControl.h"
#include "Strings.h"

#include <string>

// A one-line text entry shown by a native widget. Text set by code tells the widget and raises
// no event; the user's edits come back through UserTyped (OnChangeTracking) and
// UserFinishedEditing (OnChange, when the text differs from the last finished edit).
class TEdit : public TNativeControl {
public:
    explicit TEdit(TComponent* AOwner);

    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool AValue);

    // -- host side --------------------------------------------------------------------------
    void UserTyped(const std::string& AText);
    void UserFinishedEditing();

    TNotifyEvent OnChange;
    TNotifyEvent OnChangeTracking;

protected:
    void RaiseChange();

private:
    std::string FText;
    std::string FFinishedText;
    bool FReadOnly = false;
};

// A text entry with a drop-down list of items (Items, ItemIndex -1 for none, ItemHeight 0 for
// the style's height). Choosing an item (UserSelectedItem) puts its text into the entry and
// raises OnChange. Item changes inside BeginUpdate/EndUpdate reach the widget once.
class TComboEdit : public TEdit {
public:
    explicit TComboEdit(TComponent* AOwner);

    TStrings& Items() { return FItems; }
    const TStrings& Items() const { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    // Selects an item and shows its text; -1 (or any index outside the items) selects none.
    void SetItemIndex(int AValue);
    float ItemHeight() const { return FItemHeight; }
    void SetItemHeight(float AValue);

    // -- host side --------------------------------------------------------------------------
    void UserSelectedItem(int AIndex);

private:
    TStrings FItems;
    int FItemIndex = -1;
    float FItemHeight = 0;
};
