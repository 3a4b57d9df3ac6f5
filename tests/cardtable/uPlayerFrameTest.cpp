/*
 * Checks the player frame as designed: a bottom name label, a client layout holding the avatar
 * image, a card count label laid over that image, and an owned list of 19 avatar icons. The
 * setters put their text into the labels unchanged. SetImage copies an icon into the avatar image
 * only for an index the list holds.
 */
#include "cardtable/uPlayerFrame.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerFrame, DesignedLayout)
{
    TFramePlayer frame(nullptr);
    EXPECT_EQ(frame.Name(), "FramePlayer");
    EXPECT_EQ(frame.Size(), TSizeF(320, 240));

    const TLabel& name = *frame.LabelPlayerName;
    EXPECT_EQ(name.Parent(), &frame);
    EXPECT_EQ(name.Align(), TAlignLayout::Bottom);
    // The name label docks to the bottom 40 pixels, leaving the layout the upper 320 by 200.
    EXPECT_EQ(name.BoundsRect(), TRectF(0, 200, 320, 240));
    EXPECT_EQ(name.TextSettings().Font(), (TFont{"", 30, true}));
    EXPECT_EQ(name.TextSettings().FontColor(), 0xFFFFFF00u);
    EXPECT_EQ(name.TextSettings().HorzAlign(), TTextAlign::Center);

    EXPECT_EQ(frame.Layout1->Parent(), &frame);
    EXPECT_EQ(frame.Layout1->Align(), TAlignLayout::Client);
    EXPECT_EQ(frame.Layout1->BoundsRect(), TRectF(0, 0, 320, 200));

    EXPECT_EQ(frame.ImagePlayer->Parent(), frame.Layout1);
    EXPECT_EQ(frame.ImagePlayer->Align(), TAlignLayout::Client);
    EXPECT_EQ(frame.ImagePlayer->WrapMode(), TImageWrapMode::Fit);
    EXPECT_TRUE(frame.ImagePlayer->Bitmap().IsEmpty());

    const TLabel& count = *frame.LabelCardCount;
    // The count label is a child of the avatar image and covers all of it, so the count overlays
    // the picture.
    EXPECT_EQ(count.Parent(), frame.ImagePlayer);
    EXPECT_EQ(count.Align(), TAlignLayout::Contents);
    EXPECT_EQ(count.BoundsRect(), TRectF(0, 0, 320, 200));
    EXPECT_EQ(count.TextSettings().Font(), (TFont{"", 40, true}));
    EXPECT_EQ(count.TextSettings().FontColor(), 0xFFFFFFFFu);
    EXPECT_EQ(count.TextSettings().HorzAlign(), TTextAlign::Center);
    // XXX Cards Left is the designed text until SetCardsLeft replaces it.
    EXPECT_EQ(count.Text(), "XXX Cards Left");

    EXPECT_EQ(frame.ImageListIcons->Owner(), &frame);
    const std::vector<std::string> avatars{
        "Rumor Junkie", "Gamer",         "Beatnik",         "ALL CAPS!!!",   "Tech Support",
        "Post Padder",  "Forum Flirt",   "Robot",           "Sozzled Surfer", "Windows Zealot",
        "Linux Zealot", "No Dissent",    "Push My Button",  "Ringmaster",    "Ray of Sunshine",
        "Uptight",      "Spks in Tungz", "Jekyll and Hyde", "The Referee",
    };
    ASSERT_EQ(frame.ImageListIcons->Count(), 19);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(frame.ImageListIcons->Name(i), avatars[static_cast<size_t>(i)]) << i;
}

TEST(PlayerFrame, NameAndCountShowAsGiven)
{
    TFramePlayer frame(nullptr);
    // The ampersand and percent sign show unchanged. A new frame has player id 0 and stays
    // untouched until the row updates it.
    frame.SetPlayerName("Ann & Bob 100%");
    frame.SetCardsLeft("7");
    EXPECT_EQ(frame.LabelPlayerName->Text(), "Ann & Bob 100%");
    EXPECT_EQ(frame.LabelCardCount->Text(), "7");
    EXPECT_EQ(frame.CardsLeft(), "7");
    EXPECT_EQ(frame.PlayerID(), 0);
    EXPECT_FALSE(frame.Touched());
}

TEST(PlayerFrame, AvatarFillsTheFrameAndUnknownIndexesChangeNothing)
{
    TFramePlayer frame(nullptr);
    frame.SetImage(18);
    // With an avatar set, the image reports the frame's full 320 by 240 size, not the layout's
    // 200-pixel height.
    EXPECT_EQ(frame.ImagePlayer->Size(), TSizeF(320, 240));
    const TBitmap* referee = frame.ImageListIcons->Bitmap(TSizeF(320, 240), 18);
    ASSERT_NE(referee, nullptr);
    EXPECT_EQ(frame.ImagePlayer->Bitmap().Image(), referee->Image());

    frame.SetSize(100, 100);
    const TSizeF shown = frame.ImagePlayer->Size();
    // After the resize, indexes past the last icon or below zero leave both the picture and its
    // size as they were.
    for (const int index : {19, -1, 1000}) {
        frame.SetImage(index);
        EXPECT_EQ(frame.ImagePlayer->Bitmap().Image(), referee->Image()) << index;
        EXPECT_EQ(frame.ImagePlayer->Size(), shown) << index;
    }
}

} // namespace
