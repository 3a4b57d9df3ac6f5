#pragma once

#include "Strings.h"
#include "TextEntry.h"

#include <string>

// A one-line text entry shown by a native widget.
class TEdit : public TTextEntryControl {
public:
    explicit TEdit(TComponent* AOwner);

    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);

    // -- host side --------------------------------------------------------------------------
    void UserTyped(const std::string& AText);

private:
    std::string FText;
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
