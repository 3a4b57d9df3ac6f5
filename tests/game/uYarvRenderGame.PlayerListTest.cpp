/*
 * Tests the player-list overlay. The "Players" reply served through Peer becomes rows of the list
 * view, and opening the overlay fetches it again each time, as the call counts show. The overlay
 * opens by a double click on the top bar or the player touch area, or by a left swipe there.
 * Rectangle6 closes it. Deleting a row sends DeletePlayer with that row's name, and failed rosters
 * are logged without opening the overlay.
 */
#include "PlayingFixture.h"

#include "platform/ui/GestureTypes.h"

#include <algorithm>

namespace {

class PlayerList : public PlayingTest {
protected:
    // Every later Players call gets this roster until another reply is set.
    void ServeRoster(const std::string& ARosterJSON) { Peer.SetReply("Players", TPeerReply::Result(ARosterJSON)); }

    // The rows as "text/tag".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        const TListViewItems& items = Window->ListViewPlayerList->Items();
        for (int i = 0; i < items.Count(); ++i)
            rows.push_back(items[i].Text() + "/" + std::to_string(items[i].Tag()));
        return rows;
    }

    bool Shown() const { return Window->LayoutPlayerList->Visible(); }

    // A left swipe across the top bar, as the pointer makes it.
    void SwipeOverTheTopBar(float ADx, float ADy)
    {
        // The stroke starts 400 px right of and 20 px below the point PointOn gives for the touch
        // area.
        const TPointF from = PointOn(Window->RectanglePlayerTouchArea) + TPointF{400, 20};
        Press(from);
        MoveTo(from + TPointF{ADx, ADy});
        Release(from + TPointF{ADx, ADy});
    }
};

} // namespace

TEST_F(PlayerList, TheRosterListsTheMembersKeyedPlayerThatHaveAName)
{
    struct Case {
        const char* What;
        std::string Roster;
        std::vector<std::string> Rows;
    };
    // Only keys beginning with the lowercase "player", the bare prefix included, whose value is an
    // object with a name, give rows. A missing or non-integer id becomes 0, and a string holding
    // an integer is read ("2" gives Al/2). Duplicates stay, and rows follow the reply's order.
    const Case cases[] = {
        {"case-sensitive prefix",
         R"({"player1":{"name":"Ann","id":3},"Player2":{"name":"Bob","id":4},"game":{"name":"Cy","id":5}})",
         {"Ann/3"}},
        {"the bare prefix", R"({"player":{"name":"Di","id":6},"playe":{"name":"Ed","id":7}})", {"Di/6"}},
        {"no id, an id that is no integer",
         R"({"player1":{"name":"Ann"},"player2":{"name":"Bob","id":"x"},"player3":{"name":"Cy","id":2.5}})",
         {"Ann/0", "Bob/0", "Cy/0"}},
        {"no name", R"({"player1":{"id":7},"player2":{"name":"Bob","id":4}})", {"Bob/4"}},
        {"the same name twice", R"({"player1":{"name":"Ann","id":3},"player2":{"name":"Ann","id":8}})",
         {"Ann/3", "Ann/8"}},
        {"the same key twice", R"({"playerA":{"name":"Ann","id":3},"playerA":{"name":"Ann","id":3}})",
         {"Ann/3", "Ann/3"}},
        {"members that are no object",
         R"({"player1":5,"player2":"Ann","player3":["name"],"player4":null,"player5":{"name":"Eve","id":9}})",
         {"Eve/9"}},
        {"in the reply's order", R"({"playerZ":{"name":"Zoe","id":1},"playerA":{"name":"Al","id":"2"}})",
         {"Zoe/1", "Al/2"}},
        {"an empty object", "{}", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Each case closes the overlay first, so the double click opens it again and fetches the
        // new roster.
        Window->Rectangle6Click(Window->Rectangle6);
        ServeRoster(c.Roster);
        Window->LayoutTopDblClick(Window->LayoutTop);
        EXPECT_EQ(Rows(), c.Rows);
        EXPECT_TRUE(Shown());
        // The list must not be left inside its update bracket after filling.
        EXPECT_FALSE(Window->ListViewPlayerList->IsUpdating());
    }
}

TEST_F(PlayerList, ANilRosterShowsTheRowsOfLastTimeAndAFailedOneShowsNothing)
{
    ServeRoster(R"({"player1":{"name":"Ann","id":3}})");
    Window->LayoutTopDblClick(Window->LayoutTop);
    // Closed again so the next double click opens it anew.
    Window->Rectangle6Click(Window->Rectangle6);

    // A nil result still opens the overlay, with last time's rows.
    Peer.SetReply("Players", TPeerReply::NoResult());
    Window->LayoutTopDblClick(Window->LayoutTop);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann/3"}));
    Window->Rectangle6Click(Window->Rectangle6);

    // A roster that is no object, or no reply at all: logged, the overlay stays closed.
    TakeLog();
    for (const TPeerReply& reply : {TPeerReply::Result(R"(["player1"])"), TPeerReply::Error("gone")}) {
        Peer.SetReply("Players", reply);
        // This time the overlay is opened through a pointer double click on the touch area rather
        // than the top bar's handler.
        Window->PointerDoubleClick(TMouseButton::mbLeft, {}, PointOn(Window->RectanglePlayerTouchArea).X,
                                   PointOn(Window->RectanglePlayerTouchArea).Y);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann/3"}));
    }
    const std::vector<std::string> lines = TakeLog();
    ASSERT_EQ(lines.size(), 2u);
    // The array roster logs a typecast error. The error reply's text after the prefix is not
    // checked.
    EXPECT_EQ(lines[0], "Form Yarv Server TRectangle Invalid class typecast");
    EXPECT_TRUE(lines[1].starts_with("Form Yarv Server TRectangle ")) << lines[1];
}

TEST_F(PlayerList, DoubleClicksAndALeftSwipeOnTheTopBarOpenIt)
{
    ServeRoster(R"({"player1":{"name":"Ann","id":3}})");
    const TPointF players = PointOn(Window->RectanglePlayerTouchArea);
    Window->PointerDoubleClick(TMouseButton::mbLeft, {}, players.X, players.Y);
    // The double click with its pointer-up opens the overlay once and fetches once.
    Window->PointerUp(TMouseButton::mbLeft, {}, players.X, players.Y);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Peer.CallsOf("Players").size(), 1u);
    Window->Rectangle6Click(Window->Rectangle6);

    Window->LayoutTopDblClick(Window->LayoutTop);
    EXPECT_TRUE(Shown());
    Window->Rectangle6Click(Window->Rectangle6);

    // Strokes that are not a left swipe, and gestures other than the left swipe, do nothing.
    SwipeOverTheTopBar(300, 0);
    SwipeOverTheTopBar(0, 80);
    for (const int gesture : {sgiRight, sgiUp, sgiDown, sgiNoGesture}) {
        TGestureEventInfo info;
        info.GestureID = gesture;
        bool handled = false;
        // Each gesture other than the left swipe leaves handled false.
        Window->LayoutTopGesture(Window->LayoutTop, info, handled);
        EXPECT_FALSE(handled);
    }
    EXPECT_FALSE(Shown());
    // Two fetches so far, from the two openings above.
    EXPECT_EQ(Peer.CallsOf("Players").size(), 2u);

    // A 300 px leftward stroke with 10 px of vertical drift still counts as a left swipe.
    SwipeOverTheTopBar(-300, 10);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Peer.CallsOf("Players").size(), 3u);
}

TEST_F(PlayerList, OnlyTheShadeClosesTheOverlay)
{
    ServeRoster(R"({"player1":{"name":"Ann","id":3}})");
    Window->LayoutTopDblClick(Window->LayoutTop);
    // A click on the list itself keeps the overlay open.
    Click(PointOn(Window->ListViewPlayerList));
    EXPECT_TRUE(Shown());
    // Above everything else: a click anywhere off the list lands on the shade.
    Click({5, 5});
    EXPECT_FALSE(Shown());
}

TEST_F(PlayerList, DeletingARowSendsItsNameAndOnlyForARow)
{
    ServeRoster(R"({"player1":{"name":"Ann","id":3},"player2":{"name":"Bob","id":4}})");
    Window->LayoutTopDblClick(Window->LayoutTop);

    // With two rows, -1, 2 and 7 are all outside, so deleting is refused and nothing is sent.
    for (const int outside : {-1, 2, 7}) {
        bool canDelete = false;
        Window->ListViewPlayerListDeletingItem(Window->ListViewPlayerList, outside, canDelete);
        EXPECT_FALSE(canDelete);
    }
    EXPECT_TRUE(Peer.CallsOf("DeletePlayer").empty());

    // Through the list view's own delete action: the row goes, the list is not fetched again.
    EXPECT_TRUE(Window->ListViewPlayerList->UserDeleteItem(1));
    ASSERT_EQ(Peer.CallsOf("DeletePlayer").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("DeletePlayer")[0].Inputs, (std::vector<std::string>{"Bob"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann/3"}));
    EXPECT_EQ(Peer.CallsOf("Players").size(), 1u);
}
