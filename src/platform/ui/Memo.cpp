#include "Memo.h"

TMemo::TMemo(TComponent* AOwner) : TTextEntryControl(AOwner), FLines([this] {
    // The widget already shows what the user typed.
    if (FUserTyping)
        return;
    TextSetByCode();
    ModelChanged();
})
{
    SetSize(200, 100);
    TextSettings().SetWordWrap(true);
}

void TMemo::UserTyped(const std::string& AText)
{
    if (AText == Text())
        return;
    FUserTyping = true;
    FLines.SetText(AText);
    FUserTyping = false;
    UserChangedText();
}
