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

// The pictures in two halves of about equal decoding work (the gravestone alone is about as
// much as the rest), one thread each: starting a thread costs enough to outweigh more of them.
const std::vector<std::vector<std::string>> DecodingHalves = {
    {"gravestone", "deal", "server"},
    {"fibres", "cardback", "register", "pickup", "kill"},
};

// The pictures come at one and two device pixels per unit.
int ScaleFor(float APixelRatio)
{
    return APixelRatio > 1 ? 2 : 1;
}

std::string PathOf(const std::string& AName, int AScale)
{
    return ":/table/" + AName + (AScale == 1 ? "" : "@2x") + ".png";
}

// Each picture by name; a null image for one that cannot be read.
using TDecoded = std::vector<std::pair<std::string, QImage>>;

TDecoded Decode(const std::vector<std::string>& ANames, int AScale)
{
    TDecoded decoded;
    for (const std::string& name : ANames) {
        QImage image;
        if (image.load(QString::fromStdString(PathOf(name, AScale))))
            image.convertTo(QImage::Format_ARGB32_Premultiplied);
        decoded.emplace_back(name, std::move(image));
    }
    return decoded;
}

// One density's decoding in flight and its outcome, shared by the whole process.
struct TDecoding {
    std::mutex Lock;
    std::vector<std::future<TDecoded>> Pending;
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
        for (const std::vector<std::string>& half : DecodingHalves)
            Pending.push_back(std::async(std::launch::async, Decode, half, AScale));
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
        for (std::future<TDecoded>& half : decoding.Pending) {
            for (auto& [name, image] : half.get()) {
                if (image.isNull() && unreadable.empty())
                    unreadable = PathOf(name, scale);
                pictures.FPictures.emplace(name, std::move(image));
            }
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
