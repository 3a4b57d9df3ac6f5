/*
 * Paints the Register button in layers: a shadow, the rounded body with a vertical gradient and a
 * dark rim, a translucent gloss over the top, then the word as outlines over a light copy of
 * itself. Each layer covers the one before, so the order of the steps decides what shows.
 */
#include "TableDrawings.h"

#include "Lettering.h"

#include <QLinearGradient>
#include <QPainter>

void DrawRegister(QPainter& painter)
{
    const QRectF button(10, 24, 384, 148);
    const qreal radius = 36;

    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 90));
    // The shadow is the button's shape moved 6 units down and drawn first, so only its lower edge
    // shows below the body.
    painter.drawRoundedRect(button.translated(0, 6), radius, radius);

    QLinearGradient body(0, button.top(), 0, button.bottom());
    body.setColorAt(0, QColor(255, 214, 90));
    body.setColorAt(0.5, QColor(246, 176, 30));
    body.setColorAt(1, QColor(196, 120, 10));
    painter.setPen(QPen(QColor(110, 60, 6), 5));
    painter.setBrush(body);
    painter.drawRoundedRect(button, radius, radius);

    // Gloss over the upper half: the press-me cue of a button.
    QLinearGradient gloss(0, button.top(), 0, button.center().y());
    gloss.setColorAt(0, QColor(255, 255, 255, 140));
    gloss.setColorAt(1, QColor(255, 255, 255, 20));
    painter.setPen(Qt::NoPen);
    painter.setBrush(gloss);
    painter.drawRoundedRect(QRectF(button.left() + 10, button.top() + 8, button.width() - 20, button.height() * 0.42),
                            radius * 0.7, radius * 0.7);

    // The word fits the button less 36 units on each side and 40 at top and bottom, a box of 312
    // by 68.
    const QPainterPath word = FittedLettering(QStringLiteral("Register"), true, button.adjusted(36, 40, -36, -40));
    painter.setBrush(QColor(255, 240, 190, 200));
    // The pen is still NoPen from the gloss, so both copies are only filled; the pale one, 3 units
    // lower, shows as a highlight under the dark word.
    painter.drawPath(word.translated(0, 3));
    painter.setBrush(QColor(92, 46, 4));
    painter.drawPath(word);
}
