#include "UnitArtworkImages.h"

#include "ArtworkResources.h"

#include "platform/rtl/Exceptions.h"

#include <QImage>
#include <QString>

#include <cstdio>
#include <map>

namespace {

// Decoded artwork by resource path. QImage shares its pixels, so handing a copy to each list
// costs nothing.
const QImage& ArtworkPicture(const std::string& APath)
{
    static std::map<std::string, QImage> pictures;
    if (const auto it = pictures.find(APath); it != pictures.end())
        return it->second;
    InitArtworkResources();
    QImage image;
    if (!image.load(QString::fromStdString(APath)))
        throw Exception("Cannot read the image " + APath);
    return pictures.emplace(APath, std::move(image)).first->second;
}

struct TScaledPicture {
    float Scale;
    const char* Suffix;
};

void AddEntry(TImageList& AImageList, const std::string& AEntry, const std::string& APathBase,
              std::initializer_list<TScaledPicture> APictures)
{
    for (const auto& picture : APictures)
        AImageList.AddSource(AEntry, picture.Scale, ArtworkPicture(APathBase + picture.Suffix + ".png"));
    AImageList.Add(AEntry);
}

std::string TwoDigits(int AValue)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", AValue);
    return text;
}

} // namespace

void FillCardImageList(TImageList& AImageList)
{
    for (const char suit : {'c', 'd', 'h', 's'})
        for (int number = 1; number <= 13; ++number) {
            const std::string name = suit + TwoDigits(number);
            AddEntry(AImageList, name, ":/cards/" + name, {{1, ""}, {2, "@2x"}, {3, "@3x"}});
        }
}

void FillAvatarImageList(TImageList& AImageList, const std::vector<std::string>& ANames)
{
    for (size_t i = 0; i < ANames.size(); ++i)
        AddEntry(AImageList, ANames[i], ":/avatars/" + TwoDigits(static_cast<int>(i)), {{2, ""}, {16, "@16x"}});
}
