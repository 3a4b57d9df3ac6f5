#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>

class QPainter;

// Shared by the avatar drawings, which all work on the 32-unit grid of AvatarSize.

// Fills an avatar's outline in its colour, a shade lighter at the top, with a darker rim:
// the common finish that makes the nineteen read as one set.
void DrawBadge(QPainter& painter, const QPainterPath& shape, const QColor& colour);

// A pen with round ends, for features drawn as strokes.
QPen Stroke(const QColor& colour, qreal width);

// Each draws one avatar; the index the players row uses is in the comment of Avatars.cpp.
void DrawRumorJunkie(QPainter& painter);
void DrawGamer(QPainter& painter);
void DrawBeatnik(QPainter& painter);
void DrawAllCaps(QPainter& painter);
void DrawTechSupport(QPainter& painter);
void DrawPostPadder(QPainter& painter);
void DrawForumFlirt(QPainter& painter);
void DrawRobot(QPainter& painter);
void DrawSozzledSurfer(QPainter& painter);
void DrawWindowsZealot(QPainter& painter);
void DrawLinuxZealot(QPainter& painter);
void DrawNoDissent(QPainter& painter);
void DrawPushMyButton(QPainter& painter);
void DrawRingmaster(QPainter& painter);
void DrawRayOfSunshine(QPainter& painter);
void DrawUptight(QPainter& painter);
void DrawSpeaksInTongues(QPainter& painter);
void DrawJekyllAndHyde(QPainter& painter);
void DrawReferee(QPainter& painter);
