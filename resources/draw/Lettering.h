#pragma once

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

// Loads the DejaVu faces straight from their files, so the artwork does not depend on which
// fonts fontconfig would have picked. False when a file is missing.
bool LoadArtworkFonts();

QFont ArtworkFont(bool bold);

// Text as outlines: `capHeight` units tall for capitals, centred horizontally on
// `baselineCentre.x()`, sitting on `baselineCentre.y()`. Text wider than `maxWidth` is narrowed,
// not shrunk, so a "10" keeps the height of the other ranks.
QPainterPath Lettering(const QString& text, bool bold, QPointF baselineCentre, qreal capHeight,
                       qreal maxWidth = 1e9);

// Text as outlines, as large as fits in `box` with its proportions kept, centred in it;
// capitals fill the box's height when the width allows.
QPainterPath FittedLettering(const QString& text, bool bold, const QRectF& box);
