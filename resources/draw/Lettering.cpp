/*
 * Turns text into outline paths in the DejaVu faces. The font files are registered once at start,
 * and each call builds a font at a fixed large pixel size with no hinting, lays the text out at
 * that size, and maps it with a transform to the wanted size and place. Lettering scales by cap
 * height and narrows only the x scale when the text is too wide. FittedLettering picks one uniform
 * scale, limited by both the box's height and its width.
 */
#include "Lettering.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QTransform>

#include <algorithm>

namespace {

// Outlines are taken at a large size and scaled down, so no hinting grid leaks into them.
constexpr int OutlinePixelSize = 200;

const char* const FontDir = "/usr/share/fonts/truetype/dejavu/";

} // namespace

bool LoadArtworkFonts()
{
    bool ok = true;
    // Every file is tried even after a failure, because addApplicationFont runs before `&& ok` is
    // checked; it returns -1 when a font cannot be added.
    for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        ok = QFontDatabase::addApplicationFont(QString(FontDir) + file) >= 0 && ok;
    return ok;
}

QFont ArtworkFont(bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(OutlinePixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    return font;
}

QPainterPath Lettering(const QString& text, bool bold, QPointF baselineCentre, qreal capHeight,
                       qreal maxWidth)
{
    const QFont font = ArtworkFont(bold);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const qreal scale = capHeight / QFontMetricsF(font).capHeight();
    const QRectF box = raw.boundingRect();
    const qreal width = box.width() * scale;
    // Only x shrinks: if the text is 60 units wide after scaling and maxWidth is 45, scaleX
    // becomes scale × 0.75 while y keeps scale.
    const qreal scaleX = width > maxWidth ? scale * maxWidth / width : scale;

    QTransform t;
    t.translate(baselineCentre.x(), baselineCentre.y());
    t.scale(scaleX, scale);
    // Transforms apply to points from the last one added: the ink's horizontal centre moves to x =
    // 0, then scaling, then the move to baselineCentre. Nothing shifts y, so the baseline addText
    // put at y = 0 lands on baselineCentre.y().
    t.translate(-box.center().x(), 0);
    return t.map(raw);
}

QPainterPath FittedLettering(const QString& text, bool bold, const QRectF& box)
{
    const QFont font = ArtworkFont(bold);
    QPainterPath raw;
    raw.addText(0, 0, font, text);
    const qreal capHeight = QFontMetricsF(font).capHeight();
    const QRectF ink = raw.boundingRect();
    // The smaller ratio wins, so the word fills the height unless that would overflow the width.
    const qreal scale = std::min(box.height() / capHeight, box.width() / ink.width());

    QTransform t;
    // The baseline sits half a scaled cap height below the box centre, which centres the capitals
    // vertically; descenders can reach below the box.
    t.translate(box.center().x(), box.center().y() + capHeight * scale / 2);
    t.scale(scale, scale);
    t.translate(-ink.center().x(), 0);
    return t.map(raw);
}
