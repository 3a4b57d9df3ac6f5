/*
 * Checks the row of player frames. Between StartDataUpdate and EndDataUpdate, each UpdatePlayer
 * finds a frame by its name, whatever the case, or adds a new frame at the end. EndDataUpdate
 * removes frames not updated in that pass, and the current player's frame. The fixture gives the
 * row square 100-pixel cells and runs whole passes through RefreshSeats or Refresh. Names and
 * Frame read the frames back in child order, and Avatar finds which icon a frame shows by
 * comparing its image with the icon list.
 */
#include "cardtable/UnitPlayerLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct TSeat {
    std::string Name;
    std::string Cards;
};

class PlayersRow : public ::testing::Test {
protected:
    PlayersRow()
    {
        Row.SetItemHeight(100);
        Row.SetItemWidth(100);
        Row.SetSize(1013, 119.4f);
    }

    void RefreshSeats(const std::vector<TSeat>& seats)
    {
        Row.StartDataUpdate();
        for (const auto& seat : seats)
            Row.UpdatePlayer(seat.Name, seat.Cards);
        Row.EndDataUpdate();
    }
    void Refresh(const std::vector<std::string>& names)
    {
        std::vector<TSeat> seats;
        for (const auto& name : names)
            seats.push_back({name, "6"});
        RefreshSeats(seats);
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < Row.ChildrenCount(); ++i)
            names.push_back(Frame(i).PlayerName());
        return names;
    }

    // Frames are the row's children cast to the frame type; a child of any other type makes this
    // reference cast throw std::bad_cast.
    const TFramePlayer& Frame(int i) const { return dynamic_cast<const TFramePlayer&>(*Row.Children(i)); }

    // Which avatar a frame shows, by comparing pictures; -1 for none.
    static int Avatar(const TFramePlayer& frame)
    {
        const TBitmap& shown = frame.ImagePlayer->Bitmap();
        if (shown.IsEmpty())
            return -1;
        // The list is asked at the frame's designed 320 by 240 size; a picture matching no icon
        // returns -2, apart from -1 for no picture at all.
        for (int i = 0; i < frame.ImageListIcons->Count(); ++i)
            if (const TBitmap* b = frame.ImageListIcons->Bitmap(TSizeF(320, 240), i); b && b->Image() == shown.Image())
                return i;
        return -2;
    }

    TPlayerLayout Row{nullptr};
};

TEST(PlayersRowCreation, SquareCellsFromItsHeightFillingItsParent)
{
    TPlayerLayout row(nullptr);
    // Without a set item size, cells are square, with the row's height as their side.
    EXPECT_EQ(row.ItemWidth(), row.Height());
    EXPECT_EQ(row.ItemHeight(), row.Height());
    EXPECT_EQ(row.Orientation(), TOrientation::Horizontal);
    EXPECT_EQ(row.Align(), TAlignLayout::Client);
    EXPECT_EQ(row.CurrentPlayer(), "");
}

TEST_F(PlayersRow, FramesSitInCellsWithNameCountAndName)
{
    // Frames sit side by side in creation order, the second starting at x 100. A frame's component
    // name is Player plus the raw name, and an update marks the frame touched.
    RefreshSeats({{"ann", "7"}, {"bob", "12"}});
    ASSERT_EQ(Row.ChildrenCount(), 2);
    EXPECT_EQ(Frame(0).BoundsRect(), TRectF(0, 0, 100, 100));
    EXPECT_EQ(Frame(1).BoundsRect(), TRectF(100, 0, 200, 100));
    EXPECT_EQ(Frame(1).LabelPlayerName->Text(), "bob");
    EXPECT_EQ(Frame(1).LabelCardCount->Text(), "12");
    EXPECT_EQ(Frame(1).Name(), "Playerbob");
    EXPECT_EQ(Frame(1).Owner(), &Row);
    EXPECT_TRUE(Frame(1).Touched());
}

TEST_F(PlayersRow, NamesMatchWhateverTheirCase)
{
    // The second spelling matches the first frame, which keeps its first-seen name and takes the
    // later count 5. Later passes only change the count.
    RefreshSeats({{"bob", "6"}, {"BOB", "5"}});
    ASSERT_EQ(Names(), std::vector<std::string>{"bob"});
    EXPECT_EQ(Frame(0).CardsLeft(), "5");
    RefreshSeats({{"Bob", "4"}});
    ASSERT_EQ(Names(), std::vector<std::string>{"bob"});
    EXPECT_EQ(Frame(0).LabelCardCount->Text(), "4");
    EXPECT_EQ(Frame(0).LabelPlayerName->Text(), "bob");
    EXPECT_EQ(Row.FindPlayer("BOB"), &Frame(0));
    EXPECT_EQ(Row.FindPlayer("bobby"), nullptr);
    // Upper-casing follows Unicode, not ASCII alone.
    RefreshSeats({{"Jörg", "3"}, {"JÖRG", "2"}});
    EXPECT_EQ(Names(), std::vector<std::string>{"Jörg"});
}

TEST_F(PlayersRow, LocalPlayerNeverGetsAFrame)
{
    // Before registration the empty name is the local one; everybody else shows.
    Refresh({"", "ann", "Dan"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"ann", "Dan"}));

    // Registering as DAN: the next sweep drops that frame, even though it was marked.
    Row.SetCurrentPlayer("DAN");
    EXPECT_EQ(Names(), (std::vector<std::string>{"ann", "Dan"}));
    Row.StartDataUpdate();
    Row.UpdatePlayer("ann", "6");
    Row.UpdatePlayer("dAn", "6");
    // Inside the pass the matching update adds nothing, so two frames still stand; only
    // EndDataUpdate drops Dan.
    EXPECT_EQ(Row.ChildrenCount(), 2);
    Row.EndDataUpdate();
    EXPECT_EQ(Names(), std::vector<std::string>{"ann"});
    Refresh({"DAN", "ann", "dan"});
    EXPECT_EQ(Names(), std::vector<std::string>{"ann"});
    // Once another player is current, the empty name is an ordinary player and gets a new frame
    // after ann.
    Refresh({"", "ann"});
    EXPECT_EQ(Names(), (std::vector<std::string>{"ann", ""}));
}

TEST_F(PlayersRow, AvatarsFollowPositionsAcrossRefreshes)
{
    const struct {
        const char* story;
        std::vector<std::vector<std::string>> refreshes;
        std::map<std::string, int> avatars;
    } cases[] = {
        {"three arrive one by one", {{"a"}, {"a", "b"}, {"a", "b", "c"}}, {{"a", 0}, {"b", 1}, {"c", 2}}},
        {"a leaves, then d arrives: two frames stand, d takes 2 like c",
         {{"a"}, {"a", "b"}, {"a", "b", "c"}, {"b", "c"}, {"b", "c", "d"}},
         {{"b", 1}, {"c", 2}, {"d", 2}}},
        {"a leaves as d arrives: a still stands while d is made, so d takes 3",
         {{"a"}, {"a", "b"}, {"a", "b", "c"}, {"b", "c", "d"}},
         {{"b", 1}, {"c", 2}, {"d", 3}}},
        {"a comes back: a new frame at the end", {{"a", "b"}, {"b"}, {"b", "a"}}, {{"b", 1}, {"a", 1}}},
    };
    // Each case starts a fresh row. A new frame takes as its avatar the row's child count at the
    // moment it is made, and frames leave only when the pass ends, so a frame still standing
    // raises that count.
    for (const auto& c : cases) {
        TPlayerLayout row(nullptr);
        for (const auto& names : c.refreshes) {
            row.StartDataUpdate();
            for (const auto& name : names)
                row.UpdatePlayer(name, "6");
            row.EndDataUpdate();
        }
        std::map<std::string, int> avatars;
        for (int i = 0; i < row.ChildrenCount(); ++i) {
            const auto& frame = dynamic_cast<const TFramePlayer&>(*row.Children(i));
            avatars[frame.PlayerName()] = Avatar(frame);
        }
        EXPECT_EQ(avatars, c.avatars) << c.story;
    }
}

TEST_F(PlayersRow, TwentiethPlayerHasNoAvatar)
{
    std::vector<std::string> names;
    for (int i = 0; i < 20; ++i)
        names.push_back("p" + std::to_string(i));
    Refresh(names);
    ASSERT_EQ(Row.ChildrenCount(), 20);
    // The frame made with 19 children asks for avatar 19, past the list's last icon at 18, so it
    // shows no picture, while its count still shows.
    EXPECT_EQ(Avatar(Frame(18)), 18);
    EXPECT_EQ(Avatar(Frame(19)), -1);
    EXPECT_EQ(Frame(19).LabelCardCount->Text(), "6");
}

TEST_F(PlayersRow, AnyNameGetsItsFrame)
{
    const std::vector<std::string> names{" ", "a.b/c", "100% %s %d", "Player", "名前", "x\ny", std::string(300, 'z')};
    Refresh(names);
    // Names are used exactly as given, with no trimming and no format expansion; the frame's
    // component name is Player plus the unchanged text.
    EXPECT_EQ(Names(), names);
    EXPECT_EQ(Frame(2).Name(), "Player100% %s %d");
}

TEST_F(PlayersRow, SweepFreesFrames)
{
    Refresh({"a", "b", "c"});
    // Each frame is a component of the row, so sweeping frames lowers ComponentCount along with
    // ChildrenCount.
    EXPECT_EQ(Row.ComponentCount(), 3);
    Refresh({"b"});
    EXPECT_EQ(Names(), std::vector<std::string>{"b"});
    EXPECT_EQ(Row.ComponentCount(), 1);
    Row.StartDataUpdate();
    // An empty pass updates no frame, so the sweep removes every one.
    Row.EndDataUpdate();
    EXPECT_EQ(Row.ChildrenCount(), 0);
    EXPECT_EQ(Row.ComponentCount(), 0);
    // Both on an empty row: nothing to do.
    Row.StartDataUpdate();
    Row.EndDataUpdate();
    EXPECT_EQ(Row.ChildrenCount(), 0);
}

} // namespace
