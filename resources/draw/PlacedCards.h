#pragma once

#include "Suits.h"

#include <QPointF>

class QPainter;

// Cards laid into a larger picture: centred on `centre`, `width` units wide with a face's
// proportions, turned `angle` degrees clockwise, with a soft shadow under them.
void DrawFaceAt(QPainter& painter, Suit suit, int rank, QPointF centre, qreal width, qreal angle = 0);
void DrawBackAt(QPainter& painter, QPointF centre, qreal width, qreal angle = 0);
