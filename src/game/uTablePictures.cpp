#include "uTablePictures.h"

#include "ArtworkResources.h"
#include "platform/rtl/Exceptions.h"

#include <QString>

#include <future>
#include <vector>

namespace {

const char* const PictureNames[] = {"felt", "server", "pickup", "kill", "deal", "gravestone", "cardback", "register"};
constexpr float PictureScale = 2;

QImage Decode(const std::string& APath)
{
    QImage image;
    if (image.load(QString::fromStdString(APath)))
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return image;
}

std::string PathOf(const std::string& AName)
{
    return ":/table/" + AName + "@2x.png";
}

} // namespace

TTablePictures::TTablePictures()
{
    InitArtworkResources();
    std::vector<std::future<QImage>> decodes;
    for (const char* name : PictureNames)
        decodes.push_back(std::async(std::launch::async, Decode, PathOf(name)));
    for (size_t i = 0; i < decodes.size(); ++i) {
        QImage image = decodes[i].get();
        if (image.isNull())
            throw Exception("Cannot read the image " + PathOf(PictureNames[i]));
        FPictures.emplace(PictureNames[i], std::move(image));
    }
}

void TTablePictures::Load(TBitmap& ABitmap, const std::string& AName) const
{
    const auto picture = FPictures.find(AName);
    if (picture == FPictures.end())
        throw Exception("No table picture " + AName);
    ABitmap.SetImage(picture->second);
    ABitmap.SetBitmapScale(PictureScale);
}
