#pragma once

#include "platform/ui/Geometry.h"

#include <QImage>

// The table's felt for an area of the window: a lamp over the middle of the table, its light
// falling off into shade towards the edges, with the fibres picture (AFibres, AFibresScale
// device pixels per unit) laid edge to edge over it. Drawn in the display's own pixels
// (APixelRatio per unit), so it stays sharp at any size and showing it is a plain copy.
// An empty area gives a null image.
QImage DrawTableFelt(const TSizeF& AArea, float APixelRatio, const QImage& AFibres, float AFibresScale);
