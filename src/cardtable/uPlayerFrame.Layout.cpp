// The player frame as designed: 320 x 240, the name in yellow along the bottom, the avatar
// filling the rest with the hand count in white over it. Sizes in logical units; the font
// family comes from the style.
#include "uPlayerFrame.h"

#include "UnitArtworkImages.h"

namespace {

constexpr TAlphaColor kNameColour = 0xFFFFFF00;
constexpr TAlphaColor kCountColour = 0xFFFFFFFF;

// Every label set here is bold and centred.
void SetFont(TLabel& ALabel, float ASize, TAlphaColor AColour)
{
    ALabel.TextSettings().SetFontSize(ASize);
    ALabel.TextSettings().SetFontBold(true);
    ALabel.TextSettings().SetFontColor(AColour);
    ALabel.TextSettings().SetHorzAlign(TTextAlign::Center);
}

} // namespace

// The order of these names is the order of the avatars in ImageListIcons, since the list is filled
// from it.
const std::vector<std::string>& TFramePlayer::AvatarNames()
{
    static const std::vector<std::string> names{
        "Rumor Junkie",   "Gamer",       "Beatnik",        "ALL CAPS!!!",    "Tech Support",
        "Post Padder",    "Forum Flirt", "Robot",          "Sozzled Surfer", "Windows Zealot",
        "Linux Zealot",   "No Dissent",  "Push My Button", "Ringmaster",     "Ray of Sunshine",
        "Uptight",        "Spks in Tungz", "Jekyll and Hyde", "The Referee",
    };
    return names;
}

void TFramePlayer::CreateLayout()
{
    SetName("FramePlayer");
    SetSize(320, 240);

    // Owned by the frame; index n holds the avatar for name n of AvatarNames.
    ImageListIcons = new TImageList(this);
    ImageListIcons->SetName("ImageListIcons");
    FillAvatarImageList(*ImageListIcons, AvatarNames());

    LabelPlayerName = new TLabel(this);
    LabelPlayerName->SetName("LabelPlayerName");
    LabelPlayerName->SetAlign(TAlignLayout::Bottom);
    // Docked along the lower edge: 40 units high, starting at 200 of the frame's 240.
    LabelPlayerName->SetBounds(0, 200, 320, 40);
    SetFont(*LabelPlayerName, 30, kNameColour);
    AddObject(LabelPlayerName);

    Layout1 = new TLayout(this);
    Layout1->SetName("Layout1");
    // Fills whatever the name label leaves above it.
    Layout1->SetAlign(TAlignLayout::Client);
    AddObject(Layout1);

    ImagePlayer = new TImage(this);
    ImagePlayer->SetName("ImagePlayer");
    ImagePlayer->SetAlign(TAlignLayout::Client);
    Layout1->AddObject(ImagePlayer);

    // A child of the picture with Contents alignment, so the count is drawn over the avatar.
    LabelCardCount = new TLabel(this);
    LabelCardCount->SetName("LabelCardCount");
    LabelCardCount->SetAlign(TAlignLayout::Contents);
    SetFont(*LabelCardCount, 40, kCountColour);
    // Placeholder until SetCardsLeft writes the real count.
    LabelCardCount->SetText("XXX Cards Left");
    ImagePlayer->AddObject(LabelCardCount);
}
