#include "TablePictures.h"

#include "PictureDecoding.h"

#include "ArtworkResources.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <mutex>
#include <utility>

namespace {

// The pictures in two halves of about equal decoding work (the gravestone alone is about as
// much as the rest), one thread each, as starting a thread costs enough to outweigh more of
// them.
const std::vector<std::vector<std::string>> DecodingHalves = {
    {"gravestone", "deal", "server"},
    {"lamp", "fibres", "pickup", "kill", "cardback", "register"},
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

// A null image for a picture that cannot be read. Standalone, so that decoding may start
// before the application exists.
QImage Decode(const std::string& AName, int AScale)
{
    return DecodePicture(PathOf(AName, AScale), TPictureReader::Standalone);
}

} // namespace

TTablePictures::TTablePictures(int AScale) : FScale(static_cast<float>(AScale))
{
    InitArtworkResources();
    for (const std::vector<std::string>& half : DecodingHalves) {
        auto promises = std::make_shared<std::vector<std::promise<QImage>>>(half.size());
        for (size_t i = 0; i < half.size(); ++i)
            FPictures.emplace(half[i], (*promises)[i].get_future().share());
        FDecoders.push_back(std::async(std::launch::async, [half, promises, AScale] {
            for (size_t i = 0; i < half.size(); ++i)
                (*promises)[i].set_value(Decode(half[i], AScale));
        }));
    }
}

TTablePictures::~TTablePictures() = default;

void TTablePictures::StartDecoding(float APixelRatio)
{
    For(APixelRatio);
}

const TTablePictures& TTablePictures::For(float APixelRatio)
{
    static std::once_flag started[2];
    static std::unique_ptr<TTablePictures> sets[2];
    const int scale = ScaleFor(APixelRatio);
    std::call_once(started[scale - 1], [&] { sets[scale - 1].reset(new TTablePictures(scale)); });
    return *sets[scale - 1];
}

const QImage& TTablePictures::Picture(const std::string& AName) const
{
    const auto picture = FPictures.find(AName);
    if (picture == FPictures.end())
        throw Exception("No table picture " + AName);
    const QImage& image = picture->second.get();
    if (image.isNull())
        throw Exception("Cannot read the image " + PathOf(AName, static_cast<int>(FScale)));
    return image;
}

void TTablePictures::Load(TBitmap& ABitmap, const std::string& AName) const
{
    ABitmap.SetImage(Picture(AName));
    ABitmap.SetBitmapScale(FScale);
}
