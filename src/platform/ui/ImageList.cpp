#include "ImageList.h"

#include "PictureDecoding.h"
#include "Screen.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/ThreadQueue.h"

#include <QFile>
#include <QImageReader>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Rendered bitmaps kept; the game shows about 60 at a time, and a window being resized asks
// for new sizes all the time.
constexpr size_t kMaxRendered = 512;

// The picture to scale down from: the smallest one that needs no enlarging to fit the target,
// else the largest one.
template <class TPictures>
auto* BestPicture(TPictures& pictures, int width, int height)
{
    decltype(&pictures.begin()->second) best = nullptr, largest = nullptr;
    for (auto& [scale, picture] : pictures) {
        const QSize size = picture.Size;
        if (!largest || size.width() > largest->Size.width())
            largest = &picture;
        const bool largeEnough = std::min(double(width) / size.width(), double(height) / size.height()) <= 1.0;
        if (largeEnough && (!best || size.width() < best->Size.width()))
            best = &picture;
    }
    return best ? best : largest;
}

// The size a PNG file states in its header, read without a decoder: a window lists a few
// hundred pictures when it is built. An invalid size for anything else.
QSize StatedPngSize(const std::string& AFileName)
{
    QFile file(QString::fromStdString(AFileName));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The signature, then the first chunk, which must be the header: its length, its type,
    // then the width and the height, both big-endian.
    const QByteArray head = file.read(24);
    if (head.size() < 24 || !head.startsWith("\x89PNG\r\n\x1a\n") || head.mid(12, 4) != "IHDR")
        return {};
    const quint32 width = qFromBigEndian<quint32>(head.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(head.constData() + 20);
    // PNG allows up to 2^31 - 1 either way.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu)
        return {};
    return QSize(static_cast<int>(width), static_cast<int>(height));
}

// Decoded picture files by path, shared by every list of the process (QImage shares pixels).
// A null image stands for a file that would not decode. Qt's reader: the lists decode while the
// program runs, where it is the faster one, and take any format.
const QImage& DecodedFile(const std::string& AFileName)
{
    static std::map<std::string, QImage> decoded;
    if (const auto it = decoded.find(AFileName); it != decoded.end())
        return it->second;
    return decoded.emplace(AFileName, DecodePicture(AFileName, TPictureReader::Qt)).first->second;
}

QImage Render(const QImage& picture, int width, int height)
{
    const double factor = std::min(double(width) / picture.width(), double(height) / picture.height());
    const int w = std::clamp(static_cast<int>(std::lround(picture.width() * factor)), 1, width);
    const int h = std::clamp(static_cast<int>(std::lround(picture.height() * factor)), 1, height);
    const QImage scaled = picture.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage result(width, height, QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const int left = (width - w) / 2, top = (height - h) / 2;
    for (int y = 0; y < h; ++y)
        std::memcpy(result.scanLine(top + y) + static_cast<size_t>(left) * 4, scaled.constScanLine(y),
                    static_cast<size_t>(w) * 4);
    return result;
}

} // namespace

void TImageList::AddSource(const std::string& AName, float AScale, const QImage& AImage)
{
    if (AScale <= 0 || AImage.isNull())
        return;
    const QImage image = AImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    FSources[AName][AScale] = TPicture{image.size(), {}, image};
    RetireAll();
}

void TImageList::AddSourceFile(const std::string& AName, float AScale, const std::string& AFileName)
{
    QSize size = StatedPngSize(AFileName);
    if (!size.isValid()) {
        QImageReader reader(QString::fromStdString(AFileName));
        size = reader.size();
        if (!reader.canRead() || !size.isValid() || size.isEmpty())
            throw Exception("Cannot read the image " + AFileName);
    }
    if (AScale <= 0)
        return;
    FSources[AName][AScale] = TPicture{size, AFileName, {}};
    RetireAll();
}

int TImageList::Add(const std::string& AName, const std::string& ASourceName)
{
    FEntries.push_back({AName, ASourceName});
    return Count() - 1;
}

std::string TImageList::Name(int AIndex) const
{
    return AIndex >= 0 && AIndex < Count() ? FEntries[static_cast<size_t>(AIndex)].Name : std::string();
}

int TImageList::IndexOf(const std::string& AName) const
{
    for (size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].Name == AName)
            return static_cast<int>(i);
    return -1;
}

void TImageList::Clear()
{
    FEntries.clear();
    FSources.clear();
    RetireAll();
}

void TImageList::RetireAll()
{
    while (!FRendered.empty())
        RetireOldest();
}

void TImageList::RetireOldest()
{
    const auto oldest = FRendered.find(FUseOrder.back());
    FRetired.push_back(std::move(oldest->second.Bitmap));
    FRendered.erase(oldest);
    FUseOrder.pop_back();
    // Once the loop gets round to it, every handler that may hold a retired bitmap has returned.
    if (FRetired.size() == 1)
        TThread::Queue(this, [this] { FRetired.clear(); });
}

const TBitmap* TImageList::Bitmap(TSizeF ASize, int AIndex)
{
    if (AIndex < 0 || AIndex >= Count())
        return nullptr;
    const long width = std::lround(ASize.Width), height = std::lround(ASize.Height);
    if (width <= 0 || height <= 0)
        return nullptr;
    const float ratio = DisplayPixelRatio();
    const int pixelWidth = std::max(1, static_cast<int>(std::lround(width * ratio)));
    const int pixelHeight = std::max(1, static_cast<int>(std::lround(height * ratio)));
    const TRenderKey key{AIndex, pixelWidth, pixelHeight};
    if (const auto it = FRendered.find(key); it != FRendered.end()) {
        FUseOrder.splice(FUseOrder.begin(), FUseOrder, it->second.Use);
        return it->second.Bitmap.get();
    }

    const auto source = FSources.find(FEntries[static_cast<size_t>(AIndex)].Source);
    if (source == FSources.end() || source->second.empty())
        return nullptr;
    TPicture* picture = BestPicture(source->second, pixelWidth, pixelHeight);
    if (picture->Image.isNull() && !picture->File.empty())
        picture->Image = DecodedFile(picture->File);
    if (picture->Image.isNull())
        return nullptr;
    auto bitmap = std::make_unique<TBitmap>(Render(picture->Image, pixelWidth, pixelHeight), ratio);
    if (FRendered.size() >= kMaxRendered)
        RetireOldest();
    FUseOrder.push_front(key);
    const TBitmap* rendered = bitmap.get();
    FRendered.emplace(key, TRendered{std::move(bitmap), FUseOrder.begin()});
    return rendered;
}
