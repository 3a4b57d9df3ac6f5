#pragma once

#include "Control.h"
#include "TextSettings.h"

#include <string>

// A line or block of text. Takes no pointer input unless told. Words wrap by default.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* AOwner);

    const std::string& Text() const { return FText; }
    void SetText(const std::string& AValue);
    TTextSettings& TextSettings() { return FTextSettings; }
    const TTextSettings& TextSettings() const { return FTextSettings; }

    void Paint(TCanvas& ACanvas) override;

private:
    std::string FText;
    TTextSettings FTextSettings;
};
