#pragma once

#include <QSizeF>

class QPainter;

// Each draws in the pixels of its 1x picture.
// The felt's fibres alone, on a transparent ground, to be repeated edge to edge over the table.
void DrawFeltFibres(QPainter& painter, QSizeF size);
// The felt's light, to be stretched over the table under the fibres.
void DrawFeltLamp(QPainter& painter, QSizeF size);
void DrawServer(QPainter& painter);
void DrawPickUp(QPainter& painter);
void DrawKill(QPainter& painter);
void DrawDeal(QPainter& painter);
void DrawGravestone(QPainter& painter);
void DrawRegister(QPainter& painter);
