#include "uTablePictures.h"

#include "ArtworkResources.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

#include <exception>
#include <future>
#include <mutex>
#include <optional>
#include <vector>

namespace {

const char* const PictureNames[] = {"fibres", "server", "pickup", "kill", "deal", "gravestone", "cardback", "register"};

// The pictures come at one and two device pixels per unit.
int ScaleFor(float APixelRatio)
{
    return APixelRatio > 1 ? 2 : 1;
}

std::string PathOf(const std::string& AName, int AScale)
{
    return ":/table/" + AName + (AScale == 1 ? "" : "@2x") + ".png";
}

QImage Decode(const std::string& APath)
{
    QImage image;
    if (image.load(QString::fromStdString(APath)))
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

// One density's decoding in flight and its outcome, shared by the whole process.
struct TDecoding {
    std::mutex Lock;
    std::vector<std::future<QImage>> Pending;
    std::optional<TTablePictures> Done;
    std::exception_ptr Failure;

    static TDecoding& For(int AScale)
    {
        static TDecoding decodings[2];
        return decodings[AScale - 1];
    }

    // Called with Lock held.
    void Start(int AScale)
    {
        if (!Pending.empty() || Done || Failure)
            return;
        InitArtworkResources();
        for (const char* name : PictureNames)
            Pending.push_back(std::async(std::launch::async, Decode, PathOf(name, AScale)));
    }
};

} // namespace

void TTablePictures::StartDecoding(float APixelRatio)
{
    const int scale = ScaleFor(APixelRatio);
    TDecoding& decoding = TDecoding::For(scale);
    const std::lock_guard lock(decoding.Lock);
    decoding.Start(scale);
}

const TTablePictures& TTablePictures::Decoded(float APixelRatio)
{
    const int scale = ScaleFor(APixelRatio);
    TDecoding& decoding = TDecoding::For(scale);
    const std::lock_guard lock(decoding.Lock);
    decoding.Start(scale);
    if (decoding.Failure)
        std::rethrow_exception(decoding.Failure);
    if (!decoding.Done) {
        TTablePictures pictures(static_cast<float>(scale));
        std::string unreadable;
        for (size_t i = 0; i < decoding.Pending.size(); ++i) {
            QImage image = decoding.Pending[i].get();
            if (image.isNull() && unreadable.empty())
                unreadable = PathOf(PictureNames[i], scale);
            pictures.FPictures.emplace(PictureNames[i], std::move(image));
        }
        decoding.Pending.clear();
        if (!unreadable.empty()) {
            decoding.Failure = std::make_exception_ptr(Exception("Cannot read the image " + unreadable));
            std::rethrow_exception(decoding.Failure);
        }
        decoding.Done = std::move(pictures);
    }
    return *decoding.Done;
}

const QImage& TTablePictures::Picture(const std::string& AName) const
{
    const auto picture = FPictures.find(AName);
    if (picture == FPictures.end())
        throw Exception("No table picture " + AName);
    return picture->second;
}

void TTablePictures::Load(TBitmap& ABitmap, const std::string& AName) const
{
    ABitmap.SetImage(Picture(AName));
    ABitmap.SetBitmapScale(FScale);
}
