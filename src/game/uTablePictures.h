#pragma once

#include "platform/ui/Bitmap.h"

#include <QImage>

#include <map>
#include <string>

// The game window's table pictures (the felt's fibres, server, pick-up, kill, deal, gravestone,
// card back, register), decoded for the display: their design size on a display of one device
// pixel per unit, twice that on denser ones, so they stay sharp. Decoding them is most of what
// opening the window costs, so they decode side by side on threads of their own, once per
// process and density, and may start before the window is built.
class TTablePictures {
public:
    // Starts decoding the pictures for a display of APixelRatio, unless that has started
    // already, and returns at once.
    static void StartDecoding(float APixelRatio);
    // The pictures for a display of APixelRatio, once decoded (decoding starts here if it has
    // not yet); raises Exception naming a picture that cannot be read, on this and every later
    // call.
    static const TTablePictures& Decoded(float APixelRatio);

    // Device pixels per design unit in every picture of this set.
    float Scale() const { return FScale; }
    // Shows the named picture in ABitmap at its design size.
    void Load(TBitmap& ABitmap, const std::string& AName) const;
    // The named picture's pixels, at Scale().
    const QImage& Picture(const std::string& AName) const;

private:
    explicit TTablePictures(float AScale) : FScale(AScale) {}

    float FScale;
    std::map<std::string, QImage> FPictures;
};
