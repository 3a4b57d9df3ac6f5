/*
 * Tests the card row's refresh cycle and layout. A refresh is StartDataUpdate, then AddCard or
 * AddDeadCard for each card of the new state, then EndDataUpdate; the tests expect views named
 * again to keep their old order and identity, new ones to be appended, and the rest to be taken
 * out of the children. Taken-out views stay owned by the row until the next StartDataUpdate frees
 * those still without a parent. LayoutCards sizes and places the views from the row's size;
 * children that are not card views break layout and CardAtIndex but are passed over by the
 * refresh.
 */
#include "CardTableTestSupport.h"

#include "cardtable/UnitCardHandLayout.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A dead card and the card that killed it, as passed to AddDeadCard.
struct TKilled {
    int Card;
    int Killer;
};

class CardRow : public ::testing::Test {
protected:
    // The image list must be set before any AddCard; without it AddCard throws, as
    // NoImageListIsAClearErrorAndLeavesNoView shows.
    CardRow() { Row->SetImageListCards(&CardImages()); }

    // One refresh as the window runs it: every card of the new state, then the sweep.
    void Refresh(const std::vector<int>& cards, const std::vector<TKilled>& killed = {})
    {
        Row->StartDataUpdate();
        for (const int card : cards)
            Row->AddCard(card);
        for (const auto& k : killed)
            Row->AddDeadCard(k.Card, k.Killer);
        Row->EndDataUpdate();
    }

    // The card indexes of the children, in child order.
    std::vector<int> Cards() const
    {
        std::vector<int> cards;
        // Every child is taken for a card view here; CardAtIndex throws on any other child.
        for (int i = 0; i < Row->ChildrenCount(); ++i)
            cards.push_back(Row->CardAtIndex(i)->Card()->CardIndex());
        return cards;
    }

    std::unique_ptr<TCardHandLayout> Row = std::make_unique<TCardHandLayout>(nullptr);
};

TEST_F(CardRow, NewRow)
{
    TCardHandLayout row(nullptr);
    EXPECT_EQ(row.Align(), TAlignLayout::Client);
    EXPECT_TRUE(row.HitTest());
    EXPECT_EQ(row.CardWidth(), 100);
    EXPECT_EQ(row.CardHeight(), 150);
    EXPECT_FALSE(row.NamesVisible());
    EXPECT_EQ(row.ImageListCards(), nullptr);
}

TEST_F(CardRow, PictureIndexPutsTheAceFirst)
{
    const struct {
        int card;
        int picture;
        const char* layer;
    } cases[] = {
        {0, 1, "c02"},  {11, 12, "c13"}, {12, 0, "c01"},  {13, 14, "d02"},
        {36, 37, "h12"}, {50, 51, "s13"}, {51, 39, "s01"},
        // Not cards, still a defined answer: -1 is suit 0 with number 0 after the shift.
        {-1, 0, "c01"}, {52, 53, ""},    {-2, -1, ""},
    };
    // The expected pictures fit suit x 13 + (n + 1) % 13, with suit = card / 13 and n = card % 13
    // under C++ truncating division: 51 gives 3 x 13 + 0 = 39, and -2 gives 0 + (-1) % 13 = -1.
    for (const auto& c : cases) {
        EXPECT_EQ(Row->TranslateIndexForImage(c.card), c.picture) << c.card;
        // An index outside the 52-entry list, such as 53 or -1, names no entry and gives "".
        EXPECT_EQ(CardImages().Name(c.picture), c.layer) << c.card;
    }
}

TEST_F(CardRow, ViewShowsTheFaceOfItsCardAtTheRowsCardSize)
{
    Row->AddCard(12);
    const TCardLayout* view = Row->FindCard(12);
    ASSERT_NE(view, nullptr);
    const TBitmap* ace = CardImages().Bitmap(TSizeF(100, 150), CardImages().IndexOf("c01"));
    ASSERT_NE(ace, nullptr);
    // GetCardImage must return the very bitmap the list serves at the default 100 x 150 size, not
    // a copy.
    EXPECT_EQ(Row->GetCardImage(12), ace);
    EXPECT_EQ(view->Card()->Bitmap().Image(), ace->Image());
    EXPECT_EQ(view->Card()->CardIndex(), 12);
    EXPECT_EQ(view->Size(), TSizeF(100, 150));
    EXPECT_EQ(view->Owner(), Row.get());
}

TEST_F(CardRow, CardsWithoutAPictureGetAnEmptyOne)
{
    // 52 and -2 map to pictures 53 and -1, outside the list, so their views exist in order but
    // stay empty.
    Refresh({52, -2, 0});
    EXPECT_EQ(Cards(), (std::vector<int>{52, -2, 0}));
    EXPECT_TRUE(Row->FindCard(52)->Card()->Bitmap().IsEmpty());
    EXPECT_TRUE(Row->FindCard(-2)->Card()->Bitmap().IsEmpty());
    EXPECT_FALSE(Row->FindCard(0)->Card()->Bitmap().IsEmpty());
}

TEST_F(CardRow, NoImageListIsAClearErrorAndLeavesNoView)
{
    TCardHandLayout row(nullptr);
    // The failure must leave neither a child nor an owned component behind.
    EXPECT_THROW(row.AddCard(3), Exception);
    EXPECT_EQ(row.ChildrenCount(), 0);
    EXPECT_EQ(row.ComponentCount(), 0);
}

TEST_F(CardRow, RefreshKeepsOrderOfArrival)
{
    Refresh({3, 4, 5});
    TCardLayout* five = Row->FindCard(5);
    // 3 and 5 keep their earlier order and 9 is appended, whatever order the state lists them in;
    // 4 is taken out, and 5 keeps its view object.
    Refresh({5, 9, 3});
    EXPECT_EQ(Cards(), (std::vector<int>{3, 5, 9}));
    EXPECT_EQ(Row->FindCard(5), five);
    EXPECT_EQ(Row->FindCard(4), nullptr);
}

TEST_F(CardRow, SameCardTwiceInOneRefreshIsOneView)
{
    // The second AddCard finds the view made by the first and marks it again instead of adding
    // another.
    Refresh({7, 7});
    ASSERT_EQ(Row->ChildrenCount(), 1);
    EXPECT_TRUE(Row->CardAtIndex(0)->Touched());
}

TEST_F(CardRow, DuplicateViewsFirstIsFoundSecondIsSwept)
{
    // CreateCard only makes a view; adding both as children gives two views for card 8, and the
    // refresh keeps the one FindCard returns.
    TCardLayout* first = Row->CreateCard(8);
    TCardLayout* second = Row->CreateCard(8);
    Row->AddObject(first);
    Row->AddObject(second);
    EXPECT_EQ(Row->FindCard(8), first);
    Refresh({8});
    ASSERT_EQ(Row->ChildrenCount(), 1);
    EXPECT_EQ(Row->CardAtIndex(0), first);
}

TEST_F(CardRow, KilledCardKeepsItsFirstKiller)
{
    Refresh({}, {{5, 6}});
    TCardLayout* view = Row->FindCard(5);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsDead());
    EXPECT_EQ(view->KillCard()->CardIndex(), 6);
    EXPECT_EQ(view->KillCard()->Bitmap().Image(), Row->GetCardImage(6)->Image());

    // A second AddDeadCard for 5 leaves the first killer, 6, in place.
    Refresh({}, {{5, 7}});
    EXPECT_EQ(view->KillCard()->CardIndex(), 6);
    // A state that shows it alive again does not revive it either.
    Refresh({5});
    EXPECT_TRUE(view->IsDead());
    EXPECT_EQ(Row->FindCard(5), view);
}

TEST_F(CardRow, CardThatComesBackGetsAFreshView)
{
    Refresh({}, {{5, 6}});
    // The refresh without 5 takes its dead view out, so the later AddCard makes a new, living view
    // with its kill card hidden.
    Refresh({});
    Refresh({5});
    ASSERT_EQ(Row->ChildrenCount(), 1);
    EXPECT_FALSE(Row->CardAtIndex(0)->IsDead());
    EXPECT_FALSE(Row->CardAtIndex(0)->KillCard()->Visible());
}

TEST_F(CardRow, SweptViewsStayOwnedUntilTheNextRefreshStarts)
{
    Refresh({1, 2, 3});
    TCardLayout* two = Row->FindCard(2);
    Refresh({1, 3});
    EXPECT_EQ(two->Parent(), nullptr);
    EXPECT_EQ(two->Owner(), Row.get());
    // Three components: the views of 1 and 3 and the detached view of 2; StartDataUpdate frees the
    // detached one.
    EXPECT_EQ(Row->ComponentCount(), 3);
    Row->StartDataUpdate();
    EXPECT_EQ(Row->ComponentCount(), 2);
}

TEST_F(CardRow, LongGameDoesNotGrowTheRow)
{
    for (int round = 0; round < 500; ++round) {
        std::vector<int> hand;
        for (int i = 0; i < 6; ++i)
            hand.push_back((round * 7 + i * 5) % 52);
        Refresh(hand);
        ASSERT_LE(Row->ComponentCount(), 12) << round;
    }
}

TEST_F(CardRow, SweepFreesOnlyItsOwnLooseViews)
{
    // The trump card view: made by the row, shown elsewhere, never one of its children.
    TCardHandLayout deck(nullptr);
    TCardLayout* trump = Row->CreateCard(40);
    deck.AddObject(trump);
    TCardLayout* loose = Row->CreateCard(41);

    Refresh({1, 2});
    TCardLayout* two = Row->FindCard(2);
    Refresh({1});
    deck.AddObject(two);  // someone put the swept view to use after all
    Refresh({1});

    EXPECT_EQ(trump->Parent(), &deck);
    EXPECT_EQ(two->Parent(), &deck);
    EXPECT_EQ(loose->Owner(), Row.get());
    // The four components are trump, loose, the view of 1 and two: views with a parent elsewhere,
    // and views never taken out of the row, are not freed.
    EXPECT_EQ(Row->ComponentCount(), 4);
}

TEST_F(CardRow, RowWithoutChildren)
{
    // An empty row must lay out and refresh without throwing.
    Row->LayoutCards();
    Row->StartDataUpdate();
    Row->EndDataUpdate();
    EXPECT_EQ(Row->FindCard(0), nullptr);
    Row->SetNamesVisible(true);
    EXPECT_TRUE(Row->NamesVisible());
    EXPECT_EQ(Row->ChildrenCount(), 0);
}

TEST_F(CardRow, RemoveCardChangesNothing)
{
    Refresh({1, 2});
    // RemoveCard must leave the children as they were, even for a card the row does not show.
    Row->RemoveCard(1);
    Row->RemoveCard(99);
    EXPECT_EQ(Cards(), (std::vector<int>{1, 2}));
}

TEST_F(CardRow, NamesVisibleReachesOnlyTheViewsPresent)
{
    Refresh({1, 2});
    Row->SetNamesVisible(true);
    EXPECT_TRUE(Row->FindCard(1)->CardLabel()->Visible());
    EXPECT_TRUE(Row->FindCard(2)->CardLabel()->Visible());
    Row->AddCard(3);
    // A view added after SetNamesVisible starts with its label hidden.
    EXPECT_FALSE(Row->FindCard(3)->CardLabel()->Visible());
    Row->SetNamesVisible(false);
    EXPECT_FALSE(Row->FindCard(1)->CardLabel()->Visible());
}

TEST_F(CardRow, WorkedLayouts)
{
    const struct {
        float width, height;
        int count;
        float cardWidth, cardHeight;
        std::vector<float> x;  // of the first, second and last card
    } cases[] = {
        {1000, 165, 1, 100, 135, {5}},
        {1000, 165, 8, 100, 135, {5, 125, 845}},
        {1000, 165, 20, 50, 75, {5, 55, 955}},
        // 42.857... is cut to 42, not rounded to 43; positions keep their fraction.
        {300, 165, 7, 42, 63, {5, 47.857143f, 262.14285f}},
        // 41 x 1.5 = 61.5 is cut too.
        {290, 165, 7, 41, 61, {5, 46.428570f, 253.57143f}},
        // The hand area of a 597-high window: 150 capped by 179.1 - 30.
        {1013, 179.1f, 5, 100, 149, {5, 125, 485}},
        // Lower than the reserve: a negative height, passed on as it is.
        {1000, 20, 3, 100, -10, {5, 125, 245}},
        {0, 165, 3, 0, 0, {5, 5, 5}},
    };
    for (const auto& c : cases) {
        TCardHandLayout row(nullptr);
        row.SetImageListCards(&CardImages());
        for (int i = 0; i < c.count; ++i)
            row.AddCard(i);
        row.SetSize(c.width, c.height);
        row.LayoutCards();
        std::vector<float> x{row.CardAtIndex(0)->Position().X()};
        if (c.count > 2)
            x.push_back(row.CardAtIndex(1)->Position().X());
        if (c.count > 1)
            x.push_back(row.CardAtIndex(c.count - 1)->Position().X());
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.count << " cards");
        ASSERT_EQ(x.size(), c.x.size());
        for (size_t i = 0; i < x.size(); ++i)
            EXPECT_FLOAT_EQ(x[i], c.x[i]) << i;
        for (int i = 0; i < c.count; ++i) {
            const TCardLayout* view = row.CardAtIndex(i);
            EXPECT_EQ(view->Size(), TSizeF(c.cardWidth, c.cardHeight)) << i;
            EXPECT_EQ(view->CardWidth(), c.cardWidth) << i;
            EXPECT_EQ(view->CardHeight(), c.cardHeight) << i;
            EXPECT_EQ(view->Card()->Size(), TSizeF(c.cardWidth, c.cardHeight)) << i;
            EXPECT_EQ(view->Position().Y(), 5) << i;
        }
    }
}

TEST_F(CardRow, ResizingTheRowLaysItOut)
{
    Refresh({1, 2, 3});
    Row->SetSize(300, 165);
    // Setting the size lays the row out: 300 / 3 gives a spacing of 100, so the third card is at 5
    // + 2 x 100 = 205.
    EXPECT_EQ(Row->CardAtIndex(2)->Position().X(), 205);
    EXPECT_EQ(Row->CardAtIndex(2)->Width(), 100);
}

TEST_F(CardRow, StrangeChildrenFailLayoutButNotTheWalks)
{
    Refresh({1, 2});
    Row->SetSize(1000, 165);
    auto* stranger = new TLayout(Row.get());
    // The stranger lands at child 2, between the views of 2 and the later 3.
    Row->AddObject(stranger);
    Row->AddCard(3);
    Row->FindCard(1)->SetWidth(1);
    Row->FindCard(2)->SetWidth(1);

    EXPECT_THROW(Row->LayoutCards(), EInvalidCast);
    // Layout must restore both widths before it throws at the stranger, so the views ahead of it
    // are still sized.
    EXPECT_EQ(Row->FindCard(1)->Width(), 100);
    EXPECT_EQ(Row->FindCard(2)->Width(), 100);
    EXPECT_THROW(Row->CardAtIndex(2), EInvalidCast);
    // Indexes past the last child or below zero throw a range error rather than the cast error.
    EXPECT_THROW(Row->CardAtIndex(4), EArgumentOutOfRangeException);
    EXPECT_THROW(Row->CardAtIndex(-1), EArgumentOutOfRangeException);

    // The mark and sweep pass it over and leave it in place.
    EXPECT_EQ(Row->FindCard(3), Row->CardAtIndex(3));
    Refresh({3});
    // The refresh takes out the views of 1 and 2 but leaves the stranger, now first of the two
    // children.
    EXPECT_EQ(Row->ChildrenCount(), 2);
    EXPECT_EQ(Row->Children(0), stranger);
}

} // namespace
