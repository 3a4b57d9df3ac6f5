/*
 * Lists the table pictures by name, pixel size at 1x and painting function; the felt and card back
 * entries wrap their drawings in lambdas that pass that same size.
 */
#include "TablePictures.h"

#include "CardBack.h"
#include "TableDrawings.h"

#include <QPainter>

std::vector<TablePicture> TablePictures()
{
    return {
        {"lamp", {160, 94}, [](QPainter& p) { DrawFeltLamp(p, QSizeF(160, 94)); }},
        {"fibres", {192, 192}, [](QPainter& p) { DrawFeltFibres(p, QSizeF(192, 192)); }},
        {"server", {128, 128}, DrawServer},
        {"pickup", {301, 193}, DrawPickUp},
        {"kill", {250, 198}, DrawKill},
        {"deal", {153, 140}, DrawDeal},
        {"gravestone", {406, 491}, DrawGravestone},
        {"cardback", {160, 223}, [](QPainter& p) { DrawCardBack(p, QRectF(0, 0, 160, 223)); }},
        {"register", {404, 196}, DrawRegister},
    };
}
