#pragma once

#include <QSize>

class QPainter;

// The player avatars, in the order the players row hands them out.
inline constexpr int AvatarCount = 19;

// Drawn on a 32-unit grid: one unit is one pixel of the small source.
inline constexpr QSize AvatarSize{32, 32};

void DrawAvatar(QPainter& painter, int index);
