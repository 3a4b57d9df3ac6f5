#include "Edit.h"

TEdit::TEdit(TComponent* AOwner) : TTextEntryControl(AOwner)
{
    SetSize(100, 22);
}

void TEdit::SetText(const std::string& AValue)
{
    if (AValue == FText)
        return;
    FText = AValue;
    TextSetByCode();
    ModelChanged();
}

void TEdit::UserTyped(const std::string& AText)
{
    if (AText == FText)
        return;
    FText = AText;
    UserChangedText();
}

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
    SetText(FItems[AIndex]);
    RaiseChange();
}
