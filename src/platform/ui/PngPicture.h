#pragma once

#include <QImage>

#include <cstddef>

// The standalone reader behind DecodePicture (PictureDecoding.h): decodes PNG bytes with libpng
// alone into 32-bit premultiplied pixels, the form every picture is painted from. No Qt image
// plugin is looked up and no Qt thread is asked for, so it runs on any thread, even before the
// application exists. A null image for bytes that are not a PNG with 8-bit channels (as the
// artwork is written).
QImage DecodePngPicture(const void* AData, std::size_t ASize);
