#pragma once

#include <QSizeF>

class QPainter;

// Each draws in the pixels of its 1x picture.
void DrawFelt(QPainter& painter, QSizeF size);
void DrawServer(QPainter& painter);
void DrawPickUp(QPainter& painter);
void DrawKill(QPainter& painter);
void DrawDeal(QPainter& painter);
void DrawGravestone(QPainter& painter);
void DrawRegister(QPainter& painter);
