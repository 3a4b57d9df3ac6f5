#pragma once

#include "Bitmap.h"

#include <QImage>

#include <future>
#include <map>
#include <string>
#include <vector>

// The game window's table pictures (the felt's lamp and fibres, server, pick-up, kill, deal,
// gravestone, card back, register), decoded for the display: their design size on a display of
// one device pixel per unit, twice that on denser ones, so they stay sharp. Decoding them is
// most of what opening the window costs, so they decode on threads of their own, once per
// process and density, from before the window is built; whoever needs a picture waits for that
// one only.
class TTablePictures {
public:
    // Starts decoding the pictures for a display of APixelRatio, unless that has started
    // already, and returns at once.
    static void StartDecoding(float APixelRatio);
    // The pictures for a display of APixelRatio, decoded or on their way (decoding starts here
    // if it has not yet).
    static const TTablePictures& For(float APixelRatio);

    ~TTablePictures();
    TTablePictures(const TTablePictures&) = delete;
    TTablePictures& operator=(const TTablePictures&) = delete;

    // Device pixels per design unit in every picture of this set.
    float Scale() const { return FScale; }
    // The named picture's pixels, at Scale(), once decoded; raises Exception for a name that
    // is not a table picture, or a picture that cannot be read (on every call).
    const QImage& Picture(const std::string& AName) const;
    // Shows the named picture in ABitmap at its design size; raises as Picture does.
    void Load(TBitmap& ABitmap, const std::string& AName) const;

private:
    explicit TTablePictures(int AScale);

    float FScale;
    std::map<std::string, std::shared_future<QImage>> FPictures;
    std::vector<std::future<void>> FDecoders;
};
