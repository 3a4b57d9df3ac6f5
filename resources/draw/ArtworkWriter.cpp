/*
 * Turns vector drawings into PNG files and into the Qt resource file that lists them. Write paints
 * each requested resolution through Render, records the relative path of each file saved and
 * counts each one that failed. WriteResourceFile lists the recorded paths in the order they were
 * written, so it belongs after every Write.
 */
#include "ArtworkWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTextStream>

#include <cmath>
#include <cstdio>

QImage Render(QSize logicalSize, qreal factor, const Drawing& draw)
{
    // Rounded to whole pixels: 70 x 97 at factor 1.5 gives 105 x 146, since 145.5 rounds away from
    // zero.
    const QSize pixels(int(std::lround(logicalSize.width() * factor)),
                       int(std::lround(logicalSize.height() * factor)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    // Scaling once here lets every drawing work in logical units at any factor.
    painter.scale(factor, factor);
    draw(painter);
    painter.end();
    // Straight alpha is what PNG stores; converting here keeps edge colours exact.
    return image.convertToFormat(QImage::Format_ARGB32);
}

ArtworkWriter::ArtworkWriter(const QDir& root) : root_(root) {}

void ArtworkWriter::Write(const QString& name, QSize logicalSize,
                          std::initializer_list<Resolution> resolutions, const Drawing& draw)
{
    for (const Resolution& resolution : resolutions) {
        const QString relative = name + resolution.suffix + QStringLiteral(".png");
        const QString path = root_.filePath(relative);
        // Creates the subfolder a name like "cards/c01" needs; a folder that cannot be made shows
        // up as a failed write below.
        root_.mkpath(QFileInfo(relative).path());
        QImageWriter writer(path, "png");
        writer.setQuality(0); // lossless either way; 0 asks for the strongest compression
        if (!writer.write(Render(logicalSize, resolution.factor, draw))) {
            std::fprintf(stderr, "draw-artwork: cannot write %s: %s\n", qPrintable(path),
                         qPrintable(writer.errorString()));
            ++failures_;
            // A failed file stays out of files_, so the resource file never names it, and the
            // remaining resolutions are still tried.
            continue;
        }
        files_ << relative;
    }
}

bool ArtworkWriter::WriteResourceFile(const QString& fileName) const
{
    QFile file(root_.filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return false;
    QTextStream out(&file);
    out << "<!DOCTYPE RCC>\n"
        << "<!-- Written by draw-artwork together with the pictures it lists. -->\n"
        << "<RCC version=\"1.0\">\n"
        << "  <qresource prefix=\"/\">\n";
    for (const QString& relative : files_)
        out << "    <file>" << relative << "</file>\n";
    out << "  </qresource>\n"
        << "</RCC>\n";
    return out.status() == QTextStream::Ok;
}
