/*
 * Tests how Window->Update redraws the window from the PlayerUpdate state. Doc, Cards, Ann, Player
 * and Table build that state's JSON from pieces. Draw serves the state and runs one update. The
 * tests cover the mode-driven messages, table rotation and caption, the end-turn button's face and
 * lock, counts, players and hand, the trump card view, unreadable values that throw, and reuse of
 * card views across refreshes. A member missing from a state leaves what it feeds unchanged.
 */
#include "GameWindowFixture.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// A game state: the members given, joined into one object.
std::string Doc(std::initializer_list<std::string> AMembers)
{
    std::string doc = "{";
    for (const std::string& member : AMembers)
        doc += (doc.size() > 1 ? "," : "") + member;
    return doc + "}";
}

std::string Cards(std::initializer_list<int> ACards)
{
    std::string list = "[";
    for (int card : ACards)
        list += (list.size() > 1 ? "," : "") + std::string(R"({"card":)") + std::to_string(card) + "}";
    return list + "]";
}

// Ann's own member.
std::string Ann(int AMode, const std::string& AHand = Cards({3, 17}), int AId = 7)
{
    // The count is always 2, whatever AHand holds.
    return R"("playerANN":{"id":)" + std::to_string(AId) + R"(,"mode":)" + std::to_string(AMode) +
           R"(,"displayname":"Ann","hand":{"count":2,"cards":)" + AHand + "}}";
}

std::string Player(const std::string& AKey, const std::string& AName, int ACount)
{
    // Player("BOB", "Bob", 5) gives "playerBOB":{"displayname":"Bob","hand":{"count":5}}.
    return "\"player" + AKey + R"(":{"displayname":")" + AName + R"(","hand":{"count":)" + std::to_string(ACount) + "}}";
}

std::string Table(std::initializer_list<std::pair<int, int>> ACards)
{
    // Table({{40, -1}}) gives "inplay":{"cards":[{"card":40,"killingcard":-1}]}, and Table({})
    // gives an empty array.
    std::string list = R"("inplay":{"cards":[)";
    bool first = true;
    for (const auto& [card, killer] : ACards) {
        list += (first ? "" : ",") + std::string(R"({"card":)") + std::to_string(card) + R"(,"killingcard":)" +
                std::to_string(killer) + "}";
        first = false;
    }
    return list + "]}";
}

std::vector<int> CardsOf(const TCardHandLayout& ARow)
{
    std::vector<int> cards;
    // Card indices in the row's child order.
    for (int i = 0; i < ARow.ChildrenCount(); ++i)
        cards.push_back(ARow.CardAtIndex(i)->Card()->CardIndex());
    return cards;
}

std::vector<TCardLayout*> TrumpViews(const TImage& ADeck)
{
    std::vector<TCardLayout*> views;
    // Only TCardLayout children of the deck image count. Rectangle2 and LabelDeckCount are
    // skipped.
    for (TFmxObject* child : ADeck.ChildrenList())
        if (auto* view = dynamic_cast<TCardLayout*>(child))
            views.push_back(view);
    return views;
}

class Refresh : public GameWindowTest {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // Every test draws as Ann, with the log emptied of the setup's lines.
        NameThePlayer("Ann");
        TakeLog();
    }

    void Draw(const std::string& AState)
    {
        ServeState(AState);
        Window->Update(nullptr);
    }

    std::vector<std::string> VisibleMessages() const
    {
        std::vector<std::string> shown;
        // Names of the visible controls among the four, always in this fixed order.
        for (const TControl* control : {Window->LayoutSend, Window->LayoutKill, Window->LayoutPlay, Window->ButtonEndTurn})
            if (control->Visible())
                shown.push_back(control->Name());
        return shown;
    }
};

} // namespace

TEST_F(Refresh, BeforeRegistrationTheStateIsFetchedForNobodyAndNothingChanges)
{
    NameThePlayer("");
    Window->SetCaption("Yarv []");
    TakeLog();
    // Ann's member exists, but with no name the reply is rejected as invalid data.
    Draw(Doc({Ann(1)}));
    ASSERT_EQ(Peer.CallsOf("PlayerUpdate").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("PlayerUpdate")[0].Inputs, (std::vector<std::string>{""}));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Render invalid data"}));
    EXPECT_EQ(Window->Caption(), "Yarv []");
    EXPECT_FALSE(Window->IsUpdating());
    // LastDataTime is set even though the reply was rejected.
    EXPECT_NE(Window->LastDataTime(), 0) << "the fetch time moves whatever the reply";
}

TEST_F(Refresh, EachModeShowsItsMessageTurnsTheTableAndNamesItInTheCaption)
{
    struct Step {
        int Mode;
        std::vector<std::string> Shown;
        bool Animates, Inverse;
        std::string Label, Caption;
    };
    // -1 at start, so the first mode read is a change; the table starts upright.
    const Step steps[] = {
        {0, {"LayoutSend"}, false, false, "Your turn", "7:Ann [Sending]"},
        {2, {"LayoutPlay"}, true, false, "BOB's turn", "7:Ann [Other Player]"},
        {1, {"LayoutKill", "ButtonEndTurn"}, true, true, "Your turn", "7:Ann [Defending]"},
        {3, {}, false, false, "BOB's turn", "7:Ann [Unknown]"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.Mode);
        // Each step names BOB as current player. The label still reads "Your turn" in modes 0 and
        // 1.
        Draw(Doc({Ann(step.Mode), R"("currentplayer":"BOB")"}));
        EXPECT_EQ(VisibleMessages(), step.Shown);
        EXPECT_EQ(Window->FloatAnimationRotateCards->Running(), step.Animates);
        if (step.Animates)
            EXPECT_EQ(Window->FloatAnimationRotateCards->Inverse(), step.Inverse);
        EXPECT_EQ(Window->LabelWinner->Text(), step.Label);
        EXPECT_EQ(Window->Caption(), step.Caption) << "the caption names the mode of the same state";
        // Let the turn finish, as the animation clock would.
        if (Window->FloatAnimationRotateCards->Running())
            Window->FloatAnimationRotateCards->Stop();
    }
    // Mode 1's inverse turn brought the table back to 0, and mode 3 did not rotate it again.
    EXPECT_EQ(Window->LayoutInPlay->RotationAngle(), 0) << "mode 3 leaves the table as mode 1 turned it";
}

TEST_F(Refresh, TheSameModeAgainLeavesStripButtonAndTableAlone)
{
    Draw(Doc({Ann(2), R"("currentplayer":"BOB")"}));
    Window->FloatAnimationRotateCards->Stop();
    // Mode 2 turns the table to 180 once the animation is stopped.
    EXPECT_EQ(Window->LayoutInPlay->RotationAngle(), 180);
    // Hidden by hand, to detect whether the same mode shows the strip again.
    Window->LayoutPlay->SetVisible(false);
    Draw(Doc({Ann(2)}));
    EXPECT_FALSE(Window->LayoutPlay->Visible());
    EXPECT_FALSE(Window->FloatAnimationRotateCards->Running());
    EXPECT_EQ(Window->LabelWinner->Text(), "BOB's turn") << "whose turn stays without a currentplayer";

    Draw(Doc({Ann(0), R"("currentplayer":"BOB")"}));
    // From 180 the turn back to upright runs inverse.
    EXPECT_EQ(Window->CurrentPlayer(), "You") << "sending is always the player's own turn";
    EXPECT_TRUE(Window->FloatAnimationRotateCards->Running());
    EXPECT_TRUE(Window->FloatAnimationRotateCards->Inverse());
}

TEST_F(Refresh, NoCurrentPlayerEverSentReadsAsNobodysTurn)
{
    Draw(Doc({Ann(2)}));
    // An empty current player leaves only the suffix.
    EXPECT_EQ(Window->LabelWinner->Text(), "'s turn");
    EXPECT_EQ(Window->LayoutInPlay->Children(0), Window->LabelWinner) << "behind the table cards";
}

TEST_F(Refresh, TheLoserIsShownOverTheTableAndTheTableTurnsUprightAtOnce)
{
    // The first draw sets up the table, and the second adds a loser to the same table.
    Draw(Doc({Ann(2), Table({{40, -1}})}));
    Draw(Doc({Ann(2), Table({{40, -1}}), R"("loser":"Bob")"}));
    EXPECT_EQ(Window->LabelWinner->Text(), "Bob");
    EXPECT_TRUE(Window->LabelWinner->Visible());
    // The label moves to the last child so it is drawn over the table cards.
    EXPECT_EQ(Window->LayoutInPlay->Children(Window->LayoutInPlay->ChildrenCount() - 1), Window->LabelWinner);
    EXPECT_EQ(Window->LayoutInPlay->RotationAngle(), 0);

    Draw(Doc({Ann(2), R"("loser":"")"}));
    // The label takes the empty text instead of keeping "Bob".
    EXPECT_EQ(Window->LabelWinner->Text(), "") << "an empty loser is present";
}

TEST_F(Refresh, TheTableChoosesTheButtonFaceAndRestartsTheLock)
{
    struct Case {
        std::string Table;
        std::vector<int> Cards;
        std::string Face;
    };
    // The face is "Kill" when every card has a killer of 0 or more, 0 included. It is "Pick Up"
    // when any card has -1. An empty table reads as "Kill".
    const Case cases[] = {
        {Table({{40, 0}, {41, 44}}), {40, 41}, "Kill"},
        {Table({{40, 0}, {41, -1}}), {40, 41}, "Pick Up"},
        {Table({}), {}, "Kill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Table);
        // Preset to values the refresh must overwrite.
        Window->LabelEndTurnTimer->SetText("2");
        Window->RectangleDisableEndTurn->SetVisible(false);
        Window->TimerEndTurnClock->SetEnabled(false);
        Draw(Doc({Ann(1), c.Table}));
        EXPECT_EQ(CardsOf(*Window->TableRow()), c.Cards);
        EXPECT_EQ(Window->LabelEndTurn->Text(), c.Face);
        EXPECT_EQ(Window->ImageKill->Visible(), c.Face == "Kill");
        EXPECT_EQ(Window->ImagePickUp->Visible(), c.Face != "Kill");
        // The lock restarts at "5", with the shade shown and the clock running.
        EXPECT_EQ(Window->LabelEndTurnTimer->Text(), "5");
        EXPECT_TRUE(Window->RectangleDisableEndTurn->Visible());
        EXPECT_TRUE(Window->TimerEndTurnClock->Enabled());
    }
    EXPECT_EQ(Window->TableRow()->Width(), Window->LayoutInPlay->Width());

    // Without a table, the row, the face and the lock stay as they are.
    Window->LabelEndTurnTimer->SetText("2");
    // This state has no inplay member.
    Draw(Doc({Ann(1)}));
    EXPECT_EQ(Window->LabelEndTurnTimer->Text(), "2");
    EXPECT_EQ(Window->LabelEndTurn->Text(), "Kill");
}

TEST_F(Refresh, CountsPlayersAndHandFollowTheState)
{
    // CY has no name, EVE is not an object, cardsdead is the string "8", and "game" is not a
    // player key.
    Draw(Doc({Player("BOB", "Bob", 5), Ann(1, Cards({3, 17, 51})), R"("playerCY":{"hand":{"count":4}})",
              R"("playerDORA":{"displayname":"Dora"})", R"("playerEVE":"Eve")", R"("cardsremaining":12)",
              R"("cardsdead":"8")", R"("game":{"displayname":"Nobody"})"}));
    EXPECT_EQ(Window->LabelDeckCount->Text(), "12");
    EXPECT_EQ(Window->LabelBoneyardCount->Text(), "8");
    EXPECT_EQ(CardsOf(*Window->HandRow()), (std::vector<int>{3, 17, 51}));
    EXPECT_EQ(Window->HandRow()->Width(), Window->LayoutCards->Width());
    EXPECT_EQ(Window->PlayerID(), 7);

    const TPlayerLayout& players = *Window->PlayersRow();
    // Ann herself and nameless members are left out.
    ASSERT_EQ(players.ChildrenCount(), 2) << "Bob and Dora; not Ann herself, not members without a name";
    ASSERT_NE(players.FindPlayer("Bob"), nullptr);
    EXPECT_EQ(players.FindPlayer("Bob")->CardsLeft(), "5");
    ASSERT_NE(players.FindPlayer("Dora"), nullptr);
    // Dora has no count, so her count text is empty.
    EXPECT_EQ(players.FindPlayer("Dora")->CardsLeft(), "") << "no count of another player's";

    // Members a state lacks leave what they feed alone.
    Draw(Doc({R"("playerANN":{"id":7})"}));
    EXPECT_EQ(Window->LabelDeckCount->Text(), "12");
    EXPECT_EQ(CardsOf(*Window->HandRow()), (std::vector<int>{3, 17, 51}));
    // The caption keeps mode 1 from the earlier state, since this one has no mode.
    EXPECT_EQ(Window->Caption(), "7:Ann [Defending]");
}

TEST_F(Refresh, NamesThatADottedPathWouldSplitAreFound)
{
    for (const std::string name : {"J.R. Smith", "[Bob]"}) {
        SCOPED_TRACE(name);
        NameThePlayer(name);
        // The key is "player" followed by the upper-cased name, so "J.R. Smith" gives "playerJ.R.
        // SMITH".
        Draw(Doc({"\"player" + UpperCase(name) + R"(":{"id":4,"mode":0,"hand":{"cards":[{"card":9}]}})"}));
        EXPECT_EQ(Window->PlayerID(), 4);
        EXPECT_EQ(CardsOf(*Window->HandRow()), (std::vector<int>{9}));
    }
}

TEST_F(Refresh, WithoutItsOwnMemberTheRefreshLogsAndLeavesTheWindowAlone)
{
    Draw(Doc({Ann(1)}));
    const std::string caption = Window->Caption();
    TakeLog();
    // This state has no playerANN member at all.
    Draw(Doc({Player("BOB", "Bob", 5), R"("cardsremaining":3)"}));
    // It logs, then re-registers Ann without drawing anything.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Updating playerANN.id", "Yarv client update reregistering Ann"}));
    EXPECT_EQ(Window->Caption(), caption);
    // cardsremaining 3 is not applied, so the count keeps its starting text.
    EXPECT_EQ(Window->LabelDeckCount->Text(), "0");
    EXPECT_FALSE(Window->IsUpdating());

    Peer.SetReply("PlayerUpdate", TPeerReply::NoResult());
    // A nil reply is logged as invalid data and clears LastData.
    Window->Update(nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Render invalid data"}));
    EXPECT_EQ(Window->LastData(), nullptr);
}

TEST_F(Refresh, AnUnreadableValueEndsTheRefreshAndTheNextOneDrawsNormally)
{
    struct Case {
        std::string Name, State;
    };
    const Case cases[] = {
        {"id", Doc({R"("playerANN":{"id":"seven"})"})},
        {"mode", Doc({R"("playerANN":{"id":7,"mode":true})"})},
        {"hand not an array", Doc({R"("playerANN":{"id":7,"hand":{"cards":{"card":1}}})"})},
        {"hand card missing", Doc({Ann(1, R"([{"kard":1}])")})},
        {"hand element not an object", Doc({Ann(1, "[1]")})},
        {"table not an array", Doc({Ann(1), R"("inplay":{"cards":7})"})},
        {"killer missing", Doc({Ann(1), R"("inplay":{"cards":[{"card":40}]})"})},
        {"trump card", Doc({Ann(1), R"("trumpcard":7.0)"})},
        {"card 7.0", Doc({Ann(1, R"([{"card":7.0}])")})},
        {"card null", Doc({Ann(1, R"([{"card":null}])")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ServeState(c.State);
        // Each of these values makes Update throw, yet the window must not stay inside its update
        // bracket.
        EXPECT_ANY_THROW(Window->Update(nullptr));
        EXPECT_FALSE(Window->IsUpdating()) << "the update bracket is closed";

        // The next valid state must draw the hand and table in full.
        Draw(Doc({Ann(1, Cards({3, 17})), Table({{40, -1}})}));
        EXPECT_EQ(CardsOf(*Window->HandRow()), (std::vector<int>{3, 17}));
        EXPECT_EQ(CardsOf(*Window->TableRow()), (std::vector<int>{40}));
    }
}

TEST_F(Refresh, ACardReadsAsANumberOrAStringHoldingOne)
{
    struct Case {
        std::string Card;
        int Read;
    };
    // A number, a string holding one, and true (read as 1) are all accepted.
    for (const Case& c : {Case{"7", 7}, Case{R"("7")", 7}, Case{"true", 1}}) {
        SCOPED_TRACE(c.Card);
        Draw(Doc({Ann(1, R"([{"card":)" + c.Card + "}]")}));
        EXPECT_EQ(CardsOf(*Window->HandRow()), (std::vector<int>{c.Read}));
    }
}

TEST_F(Refresh, OneTrumpCardViewLiesOverTheDeck)
{
    Draw(Doc({Ann(1), R"("trumpcard":27)"}));
    // Recorded so the replaced trump view can later be seen freed from the hand row's components.
    const int handViews = Window->HandRow()->ComponentCount();
    std::vector<TCardLayout*> views = TrumpViews(*Window->ImageCardDeck);
    ASSERT_EQ(views.size(), 1u);
    TCardLayout* first = views[0];
    EXPECT_EQ(first->Card()->CardIndex(), 27);
    // The trump view sits at (10, 10) inside the deck image, with the deck's size. The drag card's
    // width and height match the deck.
    EXPECT_EQ(first->Position().Point(), TPointF(10, 10));
    EXPECT_EQ(first->Size(), Window->ImageCardDeck->Size());
    EXPECT_EQ(Window->CardWidth(), Window->ImageCardDeck->Width());
    EXPECT_EQ(Window->CardHeight(), Window->ImageCardDeck->Height());
    const int deckChildren = Window->ImageCardDeck->ChildrenCount();
    // Rectangle2 and LabelDeckCount are kept as the top two children, above the trump view.
    EXPECT_EQ(Window->Rectangle2->Index(), deckChildren - 2);
    EXPECT_EQ(Window->LabelDeckCount->Index(), deckChildren - 1);

    // Sent to the back to detect whether drawing the same trump card restacks anything.
    Window->LabelDeckCount->SendToBack();
    Draw(Doc({Ann(1), R"("trumpcard":27)"}));
    EXPECT_EQ(TrumpViews(*Window->ImageCardDeck), std::vector<TCardLayout*>{first}) << "no second view";
    EXPECT_EQ(Window->LabelDeckCount->Index(), 0) << "nothing is moved for the same trump card";

    // A string holding the number replaces card 27 with 30.
    Draw(Doc({Ann(1), R"("trumpcard":"30")"}));
    views = TrumpViews(*Window->ImageCardDeck);
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]->Card()->CardIndex(), 30);
    EXPECT_EQ(Window->HandRow()->ComponentCount(), handViews) << "the replaced view is freed";

    // The deck keeps its trump card the deck's size; the drag card keeps the size it had.
    const float dragWidth = Window->CardWidth();
    // Enlarging the window lays out the deck again.
    Window->SetClientSize(1300, 800);
    Window->ApplyPendingLayout();
    EXPECT_EQ(views[0]->Size(), Window->ImageCardDeck->Size());
    EXPECT_EQ(views[0]->CardWidth(), Window->ImageCardDeck->Width());
    EXPECT_EQ(views[0]->Position().Point(), TPointF(10, 10));
    EXPECT_EQ(Window->CardWidth(), dragWidth);
}

TEST_F(Refresh, ARefreshMakesViewsOnlyForWhatIsNewAndFreesWhatLeft)
{
    const char* names[] = {"BOB", "CY", "DORA", "EVE", "FINN"};
    // state(n) builds 36 hand cards n..n+35 modulo 52 and table cards 40..51. The even positions
    // are killed by their own position and the odd ones are unkilled (-1). Five named players
    // complete it.
    const auto state = [&](int AFirstHandCard) {
        std::string hand = "[";
        for (int c = 0; c < 36; ++c)
            hand += (c ? "," : "") + std::string(R"({"card":)") + std::to_string((AFirstHandCard + c) % 52) + "}";
        hand += "]";
        std::string table = R"("inplay":{"cards":[)";
        for (int c = 0; c < 12; ++c)
            table += (c ? "," : "") + std::string(R"({"card":)") + std::to_string(40 + c % 12) + R"(,"killingcard":)" +
                     std::to_string(c % 2 ? -1 : c) + "}";
        table += "]}";
        std::string doc = "{" + Ann(1, hand) + "," + table;
        for (int p = 0; p < 5; ++p)
            doc += "," + Player(names[p], names[p], 6);
        return doc + "}";
    };
    Draw(state(0));
    ASSERT_EQ(Window->HandRow()->ChildrenCount(), 36);
    ASSERT_EQ(Window->TableRow()->ChildrenCount(), 12);
    ASSERT_EQ(Window->PlayersRow()->ChildrenCount(), 5);
    std::vector<TFmxObject*> handBefore = Window->HandRow()->ChildrenList();
    const int handOwned = Window->HandRow()->ComponentCount();
    const int tableOwned = Window->TableRow()->ComponentCount();
    const std::vector<TFmxObject*> playersBefore = Window->PlayersRow()->ChildrenList();

    // One card leaves the hand (0) and one comes in (36).
    Draw(state(1));
    const std::vector<TFmxObject*>& handAfter = Window->HandRow()->ChildrenList();
    ASSERT_EQ(handAfter.size(), 36u);
    // The views of cards 1..35 stay the same objects, shifted up one place.
    EXPECT_TRUE(std::equal(handBefore.begin() + 1, handBefore.end(), handAfter.begin())) << "35 views kept";
    // One new view for card 36, while the view of card 0 is still owned.
    EXPECT_EQ(Window->HandRow()->ComponentCount(), handOwned + 1) << "one new view; the one that left waits";
    EXPECT_EQ(Window->TableRow()->ComponentCount(), tableOwned);
    EXPECT_EQ(Window->PlayersRow()->ChildrenList(), playersBefore);

    Draw(state(1));
    // The identical redraw frees the departed view, bringing the count back to its first value.
    EXPECT_EQ(Window->HandRow()->ComponentCount(), handOwned) << "the view that left is freed by the next refresh";
}
