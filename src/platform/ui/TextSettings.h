/*
 * Holds a font, colour, alignments and word wrap. Every setter goes through Set, which compares
 * the new value with the stored one and calls the owner's callback only when it differs.
 */
#pragma once

#include "UITypes.h"

#include <functional>
#include <string>

// The font of a text. An empty family means the host's default family (the style's).
struct TFont {
    std::string Family;
    float Size = 12;
    bool Bold = false;

    // Compares all three fields, so SetFont with an equal font raises nothing, and a different one
    // raises a single notification.
    bool operator==(const TFont&) const = default;
};

// How a control draws its text; every change tells the control, which repaints.
class TTextSettings {
public:
    // AOnChange must hold a callable, because Set invokes it on every real change without
    // checking.
    explicit TTextSettings(std::function<void()> AOnChange) : FOnChange(std::move(AOnChange)) {}
    TTextSettings(const TTextSettings&) = delete;
    TTextSettings& operator=(const TTextSettings&) = delete;

    const TFont& Font() const { return FFont; }
    void SetFont(const TFont& AFont) { Set(FFont, AFont); }
    // Changes only the family; the size and bold flag stay as they were.
    void SetFontFamily(const std::string& AFamily) { Set(FFont.Family, AFamily); }
    void SetFontSize(float ASize) { Set(FFont.Size, ASize); }
    void SetFontBold(bool ABold) { Set(FFont.Bold, ABold); }

    TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor AColor) { Set(FFontColor, AColor); }

    TTextAlign HorzAlign() const { return FHorzAlign; }
    void SetHorzAlign(TTextAlign AAlign) { Set(FHorzAlign, AAlign); }
    TTextAlign VertAlign() const { return FVertAlign; }
    void SetVertAlign(TTextAlign AAlign) { Set(FVertAlign, AAlign); }

    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool AWordWrap) { Set(FWordWrap, AWordWrap); }

private:
    // Assigning a value equal to the current one does nothing, so repeated or redundant setter
    // calls cause no repaint.
    template <class T>
    void Set(T& field, const T& value)
    {
        if (field == value)
            return;
        field = value;
        FOnChange();
    }

    TFont FFont;
    TAlphaColor FFontColor = TAlphaColors::Black;
    TTextAlign FHorzAlign = TTextAlign::Leading;
    TTextAlign FVertAlign = TTextAlign::Center;
    bool FWordWrap = false;
    std::function<void()> FOnChange;
};
