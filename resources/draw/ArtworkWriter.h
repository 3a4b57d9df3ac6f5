#pragma once

#include <QDir>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QPainter;

// Paints one picture in its own logical units; the writer scales the painter beforehand.
using Drawing = std::function<void(QPainter&)>;

// One resolution a picture is written at: `factor` device pixels per logical unit, and the
// suffix its file name carries ("" for the base size, "@2x" ...).
struct Resolution {
    qreal factor;
    QString suffix;
};

// Writes each picture as PNG files under the resources folder and remembers them for the
// resource file. Every resolution is painted from the vector drawing, never resampled.
class ArtworkWriter {
public:
    explicit ArtworkWriter(const QDir& root);

    // `name` is the path below the root without extension, e.g. "cards/c01".
    void Write(const QString& name, QSize logicalSize, std::initializer_list<Resolution> resolutions,
               const Drawing& draw);

    // The Qt resource file that lists every picture written, under its path as alias.
    bool WriteResourceFile(const QString& fileName) const;

    int Failures() const { return failures_; }
    const QStringList& Files() const { return files_; }

private:
    QDir root_;
    QStringList files_;
    int failures_ = 0;
};

QImage Render(QSize logicalSize, qreal factor, const Drawing& draw);
