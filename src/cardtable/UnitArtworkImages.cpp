/*
 * Fills image lists from the embedded artwork. For each entry, AddEntry first calls
 * InitArtworkResources, then attaches each scaled source file, then adds the entry. Card entries
 * follow suit and then number, and avatar entries follow the order of the names given.
 */
#include "UnitArtworkImages.h"

#include "ArtworkResources.h"



#include <cstdio>

namespace {

struct TScaledPicture {
    float Scale;
    const char* Suffix;
};

void AddEntry(TImageList& AImageList, const std::string& AEntry, const std::string& APathBase,
              std::initializer_list<TScaledPicture> APictures)
{
    InitArtworkResources();
    // The list decodes a picture when it first shows it, once per process for all lists.
    for (const auto& picture : APictures)
        AImageList.AddSourceFile(AEntry, picture.Scale, APathBase + picture.Suffix + ".png");
    AImageList.Add(AEntry);
}

std::string TwoDigits(int AValue)
{
    char text[16];
    // %02d pads to two digits, so 7 becomes "07"; numbers of three or more digits print in full.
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
