#pragma once

#include "Strings.h"
#include "TextEntry.h"

#include <string>

// A multi-line text shown by a native widget: Lines, or all of it as Text (lines joined with
// line feeds).
class TMemo : public TTextEntryControl {
public:
    explicit TMemo(TComponent* AOwner);

    TStrings& Lines() { return FLines; }
    const TStrings& Lines() const { return FLines; }
    std::string Text() const { return FLines.Text(); }
    void SetText(const std::string& AValue) { FLines.SetText(AValue); }

    // -- host side --------------------------------------------------------------------------
    void UserTyped(const std::string& AText);

private:
    TStrings FLines;
    bool FUserTyping = false;
};
