/*
 * Checks the card picture, which keeps a suit and a number and reads its index back as suit times
 * 13 plus number. It also checks the card view, which stacks a card picture, a killer picture
 * offset from it and a label. Table cases set an index and read back the suit, number, names and
 * description. The view tests cover the view as built, resizing its pictures, killing and
 * unkilling a card, and how the view copies the bitmaps it is given.
 */
#include "cardtable/UnitCardImage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

TEST(CardPicture, IndexSuitNumberAndNames)
{
    // Each case sets an index and expects the picture to split it: 36 gives suit 36/13 = 2 and
    // number 36%13 = 10, the queen of hearts. Index -1 keeps suit 0 and number -1, so the name is
    // undefined and the description nil. Index 52 gives suit 4, whose name is empty, leaving two
    // spaces in the description.
    const struct {
        int index;
        int suit;
        int number;
        int readBack;
        const char* suitName;
        const char* cardName;
        const char* description;
    } cases[] = {
        {36, 2, 10, 36, "hearts", "queen", "queen of hearts [36]"},
        {13, 1, 0, 13, "diamonds", "two", "two of diamonds [13]"},
        {-1, 0, -1, -1, "clubs", "undefined", "nil"},
        {52, 4, 0, 52, "", "two", "two of  [52]"},
        // A suit below zero wraps to a byte: the picture reads back a large index.
        {-13, 255, 0, 255 * 13, "", "two", "two of  [3315]"},
    };
    for (const auto& c : cases) {
        TCard card(nullptr);
        card.SetCardIndex(c.index);
        EXPECT_EQ(static_cast<int>(card.CardSuit()), c.suit) << c.index;
        EXPECT_EQ(card.CardNumber(), c.number) << c.index;
        EXPECT_EQ(card.CardIndex(), c.readBack) << c.index;
        EXPECT_EQ(card.SuitName(), c.suitName) << c.index;
        EXPECT_EQ(card.CardName(), c.cardName) << c.index;
        EXPECT_EQ(card.Description(), c.description) << c.index;
    }
}

TEST(CardPicture, NewPictureIsTheTwoOfClubsAndTakesNoPointer)
{
    // A new picture has index 0, owner 0, an empty bitmap and hit testing off.
    TCard card(nullptr);
    EXPECT_EQ(card.CardIndex(), 0);
    EXPECT_EQ(card.CardOwner(), 0);
    EXPECT_TRUE(card.Bitmap().IsEmpty());
    EXPECT_FALSE(card.HitTest());
}

TEST(CardPicture, AbsurdNumberWrapsInsteadOfOverflowing)
{
    TCard card(nullptr);
    card.SetCardSuit(TSuit::Spades);
    card.SetCardNumber(INT32_MAX);
    // The expected index is worked in unsigned arithmetic, 39 + 2147483647, and only then cast to
    // int, so the check itself needs no signed overflow.
    EXPECT_EQ(card.CardIndex(), static_cast<int>(3u * 13u + 0x7FFFFFFFu));
}

TEST(CardView, NewViewAsBuilt)
{
    TCardLayout view(nullptr);
    EXPECT_EQ(view.Size(), TSizeF(100, 150));
    EXPECT_EQ(view.Card()->BoundsRect(), TRectF(0, 0, 100, 150));
    // The killer sits KillOffset, 20, right and down of the card, at the same 100 by 150 size.
    EXPECT_EQ(view.KillCard()->BoundsRect(), TRectF(20, 20, 120, 170));
    EXPECT_FALSE(view.KillCard()->Visible());
    EXPECT_FALSE(view.CardLabel()->Visible());
    EXPECT_EQ(view.CardLabel()->Text(), "");
    EXPECT_EQ(view.CardLabel()->Align(), TAlignLayout::Contents);
    EXPECT_EQ(view.CardLabel()->TextSettings().HorzAlign(), TTextAlign::Center);
    EXPECT_FALSE(view.IsDead());
    EXPECT_FALSE(view.Touched());
    EXPECT_EQ(view.KillOffset(), 20);
    EXPECT_FALSE(view.HitTest());
    EXPECT_FALSE(view.Card()->HitTest());
    EXPECT_FALSE(view.KillCard()->HitTest());
    EXPECT_EQ(view.Card()->WrapMode(), TImageWrapMode::Fit);
    EXPECT_EQ(view.KillCard()->WrapMode(), TImageWrapMode::Fit);
    // Bottom to top: card, killer, label.
    ASSERT_EQ(view.ChildrenCount(), 3);
    EXPECT_EQ(view.Children(0), view.Card());
    EXPECT_EQ(view.Children(1), view.KillCard());
    EXPECT_EQ(view.Children(2), view.CardLabel());
    EXPECT_EQ(view.Card()->Owner(), &view);
    EXPECT_EQ(view.KillCard()->Owner(), &view);
    EXPECT_EQ(view.CardLabel()->Owner(), &view);
}

TEST(CardView, CardSizeResizesBothPicturesNotTheView)
{
    TCardLayout view(nullptr);
    view.SetCardWidth(70);
    view.SetCardHeight(97);
    view.SetKillOffset(5);
    EXPECT_EQ(view.CardWidth(), 70);
    EXPECT_EQ(view.CardHeight(), 97);
    EXPECT_EQ(view.Card()->Size(), TSizeF(70, 97));
    // The killer takes the new 70 by 97 size but keeps its top-left at 20,20 after
    // SetKillOffset(5), giving 90 and 117; the view itself stays 100 by 150.
    EXPECT_EQ(view.KillCard()->BoundsRect(), TRectF(20, 20, 90, 117));
    EXPECT_EQ(view.Size(), TSizeF(100, 150));
}

TEST(CardView, KillAndUnKill)
{
    TCardLayout view(nullptr);
    const TBitmap six(7, 9), seven(5, 5);
    view.SetCard(5, &six);
    // Killing shows the killer with the given bitmap. Index 6 is number 6, which names the eight
    // because number 0 is the two.
    view.SetKillCard(6, &six);
    EXPECT_TRUE(view.IsDead());
    EXPECT_TRUE(view.KillCard()->Visible());
    EXPECT_EQ(view.KillCard()->Bitmap().Width(), 7);
    EXPECT_EQ(view.KillCardDescription(), "eight of clubs [6]");

    // A second killer replaces the first on the view itself; the rows never ask for that.
    view.SetKillCard(7, &seven);
    EXPECT_EQ(view.KillCard()->CardIndex(), 7);
    EXPECT_EQ(view.KillCard()->Bitmap().Width(), 5);

    // UnKill only hides the killer: its index 7 and its 5-pixel-wide bitmap stay, so the killer
    // names still read nine of clubs.
    view.UnKill();
    EXPECT_FALSE(view.IsDead());
    EXPECT_FALSE(view.KillCard()->Visible());
    EXPECT_EQ(view.KillCard()->CardIndex(), 7);
    EXPECT_EQ(view.KillCard()->Bitmap().Width(), 5);
    EXPECT_EQ(view.CardDescription(), "seven of clubs [5]");
    EXPECT_EQ(view.CardName(), "seven");
    EXPECT_EQ(view.CardSuitName(), "clubs");
    EXPECT_EQ(view.KillCardName(), "nine");
    EXPECT_EQ(view.KillCardSuitName(), "clubs");
}

TEST(CardView, SetCardCopiesThePictureAndNothingEmptiesIt)
{
    TCardLayout view(nullptr);
    auto face = std::make_unique<TBitmap>(4, 6);
    view.SetCard(36, face.get());
    // The source bitmap is freed before the check, so a height of 6 shows that the view kept its
    // own copy. A null bitmap then leaves the picture empty without marking the card dead.
    face.reset();
    EXPECT_EQ(view.Card()->Bitmap().Height(), 6);
    EXPECT_EQ(view.Card()->CardIndex(), 36);
    view.SetCard(37, nullptr);
    EXPECT_TRUE(view.Card()->Bitmap().IsEmpty());
    EXPECT_FALSE(view.IsDead());
}

} // namespace
