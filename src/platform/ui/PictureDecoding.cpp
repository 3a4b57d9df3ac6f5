/*
 * Decodes a picture file or Qt resource with one of two readers. The standalone path reads the
 * bytes itself and hands them to DecodePngPicture; the Qt path loads through QImage and converts
 * to premultiplied ARGB32.
 */
#include "PictureDecoding.h"

#include "PngPicture.h"

#include <QByteArray>
#include <QFile>
#include <QResource>
#include <QString>

namespace {

QImage DecodePngBytes(const QByteArray& ABytes)
{
    return DecodePngPicture(ABytes.constData(), static_cast<std::size_t>(ABytes.size()));
}

// An embedded picture is read straight from the bytes linked into the program, without a copy
// where they are stored uncompressed.
QImage DecodeStandalone(const QString& AFileName)
{
    if (AFileName.startsWith(QLatin1Char(':'))) {
        const QResource resource(AFileName);
        if (!resource.isValid())
            return {};
        // Uncompressed resource bytes can be decoded where they lie; compressed ones must first be
        // expanded into a copy.
        if (resource.compressionAlgorithm() == QResource::NoCompression)
            return DecodePngPicture(resource.data(), static_cast<std::size_t>(resource.size()));
        return DecodePngBytes(resource.uncompressedData());
    }
    QFile file(AFileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return DecodePngBytes(file.readAll());
}

QImage DecodeWithQt(const QString& AFileName)
{
    QImage image;
    // On failure the image stays null, which callers take as an unreadable picture.
    if (image.load(AFileName))
        image.convertTo(QImage::Format_ARGB32_Premultiplied);
    return image;
}

} // namespace

QImage DecodePicture(const std::string& AFileName, TPictureReader AReader)
{
    const QString fileName = QString::fromStdString(AFileName);
    return AReader == TPictureReader::Standalone ? DecodeStandalone(fileName) : DecodeWithQt(fileName);
}
