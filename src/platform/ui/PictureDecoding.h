#pragma once

#include <QImage>

#include <string>

// The two readers behind DecodePicture. Both give the same pixels for the artwork, whose PNGs
// all have 8-bit channels.
enum class TPictureReader {
    // libpng alone: no Qt image plugin and no Qt thread, so it runs on any thread, even before
    // the application exists. Reads only PNGs with 8-bit channels.
    Standalone,
    // Qt's image reader: every format Qt reads, and the faster one on the larger pictures (the
    // cards at 2x and 3x, the large avatars), which are decoded while the program runs.
    Qt,
};

// Every picture the program shows is decoded here: read from a file or a Qt resource path
// (":/cards/c01@2x.png") into 32-bit premultiplied pixels, the form every picture is painted
// from. A null image for a picture that cannot be read.
QImage DecodePicture(const std::string& AFileName, TPictureReader AReader);
