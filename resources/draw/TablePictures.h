#pragma once

#include "ArtworkWriter.h"

#include <QSize>
#include <QString>
#include <vector>

// The pictures of the game window: the table felt and its buttons and piles.
struct TablePicture {
    QString name;
    QSize size;
    Drawing draw;
};

std::vector<TablePicture> TablePictures();
