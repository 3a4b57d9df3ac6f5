#include "Avatars.h"

#include "AvatarParts.h"

#include <QLinearGradient>
#include <QPainter>

#include <array>

namespace {

using AvatarDrawing = void (*)(QPainter&);

// In the players row's order; the names are the ones its image list gives the entries.
constexpr std::array<AvatarDrawing, AvatarCount> Drawings = {
    DrawRumorJunkie,     // 0  Rumor Junkie
    DrawGamer,           // 1  Gamer
    DrawBeatnik,         // 2  Beatnik
    DrawAllCaps,         // 3  ALL CAPS!!!
    DrawTechSupport,     // 4  Tech Support
    DrawPostPadder,      // 5  Post Padder
    DrawForumFlirt,      // 6  Forum Flirt
    DrawRobot,           // 7  Robot
    DrawSozzledSurfer,   // 8  Sozzled Surfer
    DrawWindowsZealot,   // 9  Windows Zealot
    DrawLinuxZealot,     // 10 Linux Zealot
    DrawNoDissent,       // 11 No Dissent
    DrawPushMyButton,    // 12 Push My Button
    DrawRingmaster,      // 13 Ringmaster
    DrawRayOfSunshine,   // 14 Ray of Sunshine
    DrawUptight,         // 15 Uptight
    DrawSpeaksInTongues, // 16 Spks in Tungz
    DrawJekyllAndHyde,   // 17 Jekyll and Hyde
    DrawReferee,         // 18 The Referee
};

} // namespace

void DrawAvatar(QPainter& painter, int index)
{
    if (index < 0 || index >= AvatarCount)
        return;
    painter.save();
    Drawings[static_cast<std::size_t>(index)](painter);
    painter.restore();
}

void DrawBadge(QPainter& painter, const QPainterPath& shape, const QColor& colour)
{
    const QRectF box = shape.boundingRect();
    QLinearGradient shade(0, box.top(), 0, box.bottom());
    shade.setColorAt(0, colour.lighter(122));
    shade.setColorAt(1, colour.darker(112));
    painter.setPen(QPen(colour.darker(165), 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(shade);
    painter.drawPath(shape);
}

QPen Stroke(const QColor& colour, qreal width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}
