#pragma once

#include "platform/ui/Bitmap.h"

#include <QImage>

#include <map>
#include <string>

// The game window's table pictures (felt, server, pick-up, kill, deal, gravestone, card back,
// register), decoded at twice their design size so they stay sharp on dense screens.
// Decoding them is most of what building the window costs, so they decode side by side.
class TTablePictures {
public:
    // Decodes every picture; raises Exception naming one that cannot be read.
    TTablePictures();
    // Shows the named picture in ABitmap at its design size.
    void Load(TBitmap& ABitmap, const std::string& AName) const;

private:
    std::map<std::string, QImage> FPictures;
};
