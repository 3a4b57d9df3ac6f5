/*
 * Tests dragging cards from Ann's hand onto the table through the window's pointer handlers. Each
 * test shows a table state with ShowTable, then presses, moves and releases at form points
 * (HandCard, TableCard, OnTable). It then checks the drag card the window keeps, the lines the
 * window logs, the requests the peer records and the dialogs shown. A press on a hand card makes
 * or reuses one drag card, moves over the hand or the table carry its centre, and a release on the
 * table either plays the card or kills each table card the drag card overlaps.
 */
#include "PlayingFixture.h"

#include "platform/ui/Screen.h"

#include "ui/RecordingCanvas.h"

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

using CardMoves = PlayingTest;

// Ann holds three cards; the table holds two unkilled cards, in this child order.
const std::vector<int> Hand{12, 25, 38};
// Hand child 1 is card 25 and table child 0 is card 30, the indices most expectations below rely
// on.
const std::vector<TTableCard> Table{{30}, {3}};

// Where the drag card's centre is, in form coordinates.
TPointF DragCentre(const TCard& ACard)
{
    // Callers compare this centre with form points through Near, not exact equality.
    return ACard.BoundsRect().CenterPoint();
}

// What the form is asked to repaint.
struct TRepaintRecorder : IFormObserver {
    int Whole = 0;
    std::vector<TRectF> Areas;
    void FormInvalidated(TForm&) override { ++Whole; }
    void FormInvalidatedRect(TForm&, const TRectF& ARect) override { Areas.push_back(ARect); }
};

} // namespace

// The press lands 10,20 off the centre of card 25, yet the drag card's centre sits on the press
// point itself; the press logs exactly three lines, makes the card the window's last child with
// HitTest off, and sends no request.
TEST_F(CardMoves, APressOnOneCardMakesTheDragCardCentredUnderThePointer)
{
    ShowTable(State(Hand, Table));
    const TPointF at = HandCard(1) + TPointF{10, 20};
    Press(at);

    EXPECT_EQ(WindowLines(), (std::vector<std::string>{
                                 "Found card index 1",
                                 "Create Drag Card Width 100 Height 150",
                                 "Mouse down at " + At(at) + " card " + Named(25),
                             }));
    const TCard* card = Window->DragCard();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Window->IsDragging());
    EXPECT_EQ(card->Parent(), Window);
    EXPECT_EQ(Window->Children(Window->ChildrenCount() - 1), card) << "in front of everything";
    EXPECT_TRUE(card->Visible());
    EXPECT_FALSE(card->HitTest());
    EXPECT_EQ(card->CardIndex(), 25);
    EXPECT_EQ(card->Size(), (TSizeF{100, 150}));
    EXPECT_TRUE(Near(DragCentre(*card), at)) << "before any move";
    EXPECT_TRUE(Peer.Requests().empty());
}

TEST_F(CardMoves, TheDragCardShowsTheFaceRenderedForTheDisplay)
{
    ShowTable(State(Hand, Table));
    // The expected face is the image list's bitmap at 100x150 for the index TranslateIndexForImage
    // gives card 38.
    const int face = Window->HandRow()->TranslateIndexForImage(38);
    // The same drag card through a dense display, a second drag there, and back to an ordinary one.
    for (const float ratio : {2.0f, 2.0f, 1.0f}) {
        SCOPED_TRACE(ratio);
        SetDisplayPixelRatio(ratio);
        Press(HandCard(2));
        const TBitmap& shown = Window->DragCard()->Bitmap();
        const TBitmap* rendered = Window->ImageListCards->Bitmap({100, 150}, face);
        ASSERT_NE(rendered, nullptr);
        EXPECT_EQ(shown.BitmapScale(), ratio);
        EXPECT_EQ(shown.Width(), 100 * ratio);
        EXPECT_TRUE(shown.Image() == rendered->Image()) << "the whole face, pixel for pixel";
        Release(HandCard(2));
    }
    // Puts the ratio back so nothing later in this test sees the dense display.
    SetDisplayPixelRatio(1);
}

TEST_F(CardMoves, PressesBesideTheCardsStartNothing)
{
    ShowTable(State(Hand, Table));
    const TCardHandLayout& hand = *Window->HandRow();
    // Halfway between card 0's right edge and card 1's left edge, in hand-row coordinates; the
    // press there must hit no card.
    const float gapX = (hand.CardAtIndex(0)->BoundsRect().Right + hand.CardAtIndex(1)->BoundsRect().Left) / 2;
    const TPointF gap = hand.LocalToAbsolute({gapX, 50});
    // Five units below card 0's bottom edge, still inside the hand row.
    const TPointF belowTheCards = hand.LocalToAbsolute({50, hand.CardAtIndex(0)->BoundsRect().Bottom + 5});
    for (const TPointF at : {gap, belowTheCards}) {
        Press(at);
        Release(at);
    }
    // With an empty hand, a press where card 0 stood finds nothing, so no drag card is ever
    // created.
    ShowTable(State({}, Table));
    Press(hand.LocalToAbsolute({50, 50}));

    for (const std::string& line : WindowLines()) {
        EXPECT_FALSE(line.starts_with("Found")) << line;
        EXPECT_FALSE(line.starts_with("Mouse down")) << line;
    }
    EXPECT_EQ(Window->DragCard(), nullptr);
    EXPECT_FALSE(Window->IsDragging());
}

// Right, middle and left buttons each start a drag; the second and third presses come without a
// release, so the same card takes the new index and recentres on the new press, and it is created
// once.
TEST_F(CardMoves, EveryButtonStartsADragAndAPressDuringADragStartsItAfresh)
{
    ShowTable(State(Hand, Table));
    Press(HandCard(0), TMouseButton::mbRight);
    const TCard* first = Window->DragCard();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->CardIndex(), 12);
    Press(HandCard(2), TMouseButton::mbMiddle);
    EXPECT_EQ(Window->DragCard(), first) << "one drag card for every drag";
    EXPECT_EQ(first->CardIndex(), 38);
    EXPECT_TRUE(Near(DragCentre(*first), HandCard(2)));
    Press(HandCard(1), TMouseButton::mbLeft);
    EXPECT_EQ(first->CardIndex(), 25);
    EXPECT_TRUE(Window->IsDragging());

    const std::vector<std::string> lines = WindowLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Create Drag Card Width 100 Height 150"), 1);
}

TEST_F(CardMoves, TheDragCardIsMadeOnceAtTheCardSizeOfItsTime)
{
    ShowTable(State(Hand, Table));
    Drag(0, HandCard(0));
    Drag(1, HandCard(1));
    std::vector<std::string> lines = WindowLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Create Drag Card Width 100 Height 150"), 1);
    EXPECT_EQ(lines[1], "Create Drag Card Width 100 Height 150") << "at the first press, before its own line";

    // A trump card view gives later drags the deck picture's size; the card is not made again.
    ShowTable(State(Hand, Table, 1, 27));
    Press(HandCard(2));
    lines = WindowLines();
    EXPECT_TRUE(std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("Create"); }));
    // The size changes to the deck picture's without a Create line, and the card is still centred
    // on the press.
    EXPECT_EQ(Window->DragCard()->Size(), Window->ImageCardDeck->Size());
    EXPECT_TRUE(Near(DragCentre(*Window->DragCard()), HandCard(2)));
}

TEST_F(CardMoves, MovesCarryTheCardOverTheHandAndTheTableOnly)
{
    ShowTable(State(Hand, Table));
    Press(HandCard(0));
    TakeLog();

    const TPointF overTheHand = HandCard(2) + TPointF{0, 10};
    MoveTo(overTheHand);
    EXPECT_TRUE(Near(DragCentre(*Window->DragCard()), overTheHand));
    const TPointF overTheTable = OnTable(400, 100);
    MoveTo(overTheTable);
    EXPECT_TRUE(Near(DragCentre(*Window->DragCard()), overTheTable));
    // Other controls take moves without a handler for them: the card waits where it was.
    MoveTo(PointOn(Window->RectanglePlayerTouchArea));
    EXPECT_TRUE(Near(DragCentre(*Window->DragCard()), overTheTable));
    EXPECT_TRUE(TakeLog().empty()) << "moves log nothing";
}

TEST_F(CardMoves, MovesOutsideTheControlOrWithoutADragLeaveTheCardWhereItIs)
{
    ShowTable(State(Hand, Table));
    Press(HandCard(0));
    const TCard& card = *Window->DragCard();
    TCardHandLayout* hand = Window->HandRow();
    TCardHandLayout* table = Window->TableRow();

    struct Case {
        float X, Y;
        bool Follows;
    };
    // Points with a coordinate of -1 or less leave the card where it was, while -0.5 on both axes
    // still moves it, for both handlers.
    for (const Case c : {Case{-1, 50, false}, Case{50, -1, false}, Case{-1.5f, -7, false}, Case{-0.5f, -0.5f, true}}) {
        SCOPED_TRACE(Format("%g,%g", {c.X, c.Y}));
        // Moving to 10,10 first gives each case a known starting centre; a followed point is the
        // local point mapped through LayoutCards for the hand handler and through LayoutInPlay for
        // the table handler.
        Window->HandMouseMove(hand, {}, 10, 10);
        TPointF before = DragCentre(card);
        Window->HandMouseMove(hand, {}, c.X, c.Y);
        EXPECT_TRUE(Near(DragCentre(card), c.Follows ? Window->LayoutCards->LocalToAbsolute({c.X, c.Y}) : before));

        Window->LayoutInPlayMouseMove(table, {}, 10, 10);
        before = DragCentre(card);
        Window->LayoutInPlayMouseMove(table, {}, c.X, c.Y);
        EXPECT_TRUE(Near(DragCentre(card), c.Follows ? Window->LayoutInPlay->LocalToAbsolute({c.X, c.Y}) : before));
    }
    // No sender, a sender that is no control: nothing moves.
    const TPointF start = DragCentre(card);
    // A null sender and a timer as sender both leave the card where it was.
    Window->HandMouseMove(nullptr, {}, 30, 30);
    Window->LayoutInPlayMouseMove(Window->TimerEndTurnClock, {}, 30, 30);
    EXPECT_TRUE(Near(DragCentre(card), start));

    Release(HandCard(0));
    // After the release the card keeps the centre it had when hidden; later moves over the table
    // or the hand do not move it.
    const TPointF hidden = DragCentre(card);
    MoveTo(OnTable(300, 60));
    Window->HandMouseMove(hand, {}, 20, 20);
    EXPECT_TRUE(Near(DragCentre(card), hidden)) << "no drag, no move";
}

TEST_F(CardMoves, AMoveRepaintsOnlyWhereTheCardWasAndIsNow)
{
    ShowTable(State(Hand, Table));
    Press(HandCard(0));
    TRecordingCanvas canvas;
    // Paints the form once before recording, so the move below is what gets recorded.
    Window->PaintTo(canvas);
    const TRectF before = Window->DragCard()->BoundsRect();

    TRepaintRecorder repaints;
    // The observer is attached only for this one move, so only its repaints are recorded.
    Window->SetObserver(&repaints);
    MoveTo(OnTable(400, 100));
    Window->SetObserver(nullptr);

    const TRectF after = Window->DragCard()->BoundsRect();
    EXPECT_EQ(repaints.Whole, 0);
    // Exactly two rectangles, the old bounds and then the new, and no whole-form repaint.
    EXPECT_EQ(repaints.Areas, (std::vector<TRectF>{before, after}));
}

TEST_F(CardMoves, ADropBesideTheTableCardsPlaysTheCard)
{
    ShowTable(State(Hand, Table));
    const TPointF free = OnTable(600, 100);
    struct Case {
        TPeerReply Reply;
        std::vector<std::string> Dialogs;
    };
    // Only a non-empty reply text becomes a dialog, shown verbatim as a warning; an empty text and
    // a reply without a result show nothing.
    const Case cases[] = {
        {TPeerReply::Text(""), {}},
        {TPeerReply::NoResult(), {}},
        // Shown as the server wrote it, markup and all.
        {TPeerReply::Text("<b>Not your turn</b> & wait"), {"<b>Not your turn</b> & wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply.Json);
        Peer.SetReply("PlayCard", c.Reply);
        Peer.ClearRequests();
        Dialogs.Clear();
        Drag(1, free);

        ASSERT_EQ(CalledMethods(), (std::vector<std::string>{"PlayCard"}));
        // One PlayCard per drop, with "3" first and the played card 25 second.
        EXPECT_EQ(Peer.Requests()[0].Inputs, (std::vector<std::string>{"3", "25"}));
        EXPECT_EQ(Dialogs.Messages(), c.Dialogs);
        for (const auto& dialog : Dialogs.Calls())
            ExpectWarning(dialog);
        // The logged point is the release in table-row coordinates, not form coordinates.
        const TPointF local = Window->TableRow()->AbsoluteToLocal(free);
        const std::vector<std::string> lines = WindowLines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                  (std::vector<std::string>{"Inplay Mouse up at " + At(local) + " card " + Named(25),
                                            "Inplay mouse up turning off drag card"}));
        EXPECT_FALSE(Window->DragCard()->Visible());
        EXPECT_FALSE(Window->IsDragging());
    }
}

TEST_F(CardMoves, ADropOverTwoTableCardsKillsBothInChildOrder)
{
    ShowTable(State(Hand, Table));
    // The drag card's centre between the two table cards overlaps both.
    const TPointF between = Mid(TableCard(0), TableCard(1));
    struct Case {
        std::string First, Second;
        std::vector<std::string> Dialogs;
    };
    // A dialog appears only when both refusals are non-empty, joined as written; the first text's
    // trailing space gives "Too low. Wrong suit.".
    const Case cases[] = {
        {"Too low. ", "Wrong suit.", {"Too low. Wrong suit."}},
        {"", "Wrong suit.", {}},
        {"Too low.", "", {}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.First + "|" + c.Second);
        // The counter is shared with the handler copy the peer keeps, so its first call answers
        // First and the next Second; a fresh counter per case restarts at zero.
        auto calls = std::make_shared<std::atomic<int>>(0);
        Peer.OnCall("KillCard", [c, calls](const TPeerRequest&) -> std::optional<TPeerReply> {
            return TPeerReply::Text((*calls)++ == 0 ? c.First : c.Second);
        });
        Peer.ClearRequests();
        Dialogs.Clear();
        Drag(0, between);

        const std::vector<TPeerRequest> kills = Peer.CallsOf("KillCard");
        ASSERT_EQ(CalledMethods(), (std::vector<std::string>{"KillCard", "KillCard"}));
        // Kills go in table child order, card 30 before card 3, each carrying the dragged card 12.
        EXPECT_EQ(kills[0].Inputs, (std::vector<std::string>{"3", "12", "30"}));
        EXPECT_EQ(kills[1].Inputs, (std::vector<std::string>{"3", "12", "3"}));
        EXPECT_EQ(Dialogs.Messages(), c.Dialogs);
        for (const auto& dialog : Dialogs.Calls())
            ExpectWarning(dialog);
        const TPointF local = Window->TableRow()->AbsoluteToLocal(between);
        const std::vector<std::string> lines = WindowLines();
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(lines.end() - 4, lines.end()),
                  (std::vector<std::string>{"Inplay Mouse up at " + At(local) + " card " + Named(12),
                                            "Inplay Mouse up dropped on card " + Named(30),
                                            "Inplay Mouse up dropped on card " + Named(3),
                                            "Inplay mouse up turning off drag card"}));
        EXPECT_FALSE(Window->DragCard()->Visible());
    }
    // Passing nullptr drops the per-call handler set for KillCard above.
    Peer.OnCall("KillCard", nullptr);
}

// Removing table child 1 during the first kill leaves the second target missing: only one KillCard
// is sent, and its "Too low." refusal gives way to a single "Target card not assigned" dialog.
TEST_F(CardMoves, ATableCardGoneMissingDuringTheDropIsReportedInPlaceOfTheRefusals)
{
    ShowTable(State(Hand, Table));
    const TPointF between = Mid(TableCard(0), TableCard(1));
    TCardHandLayout* table = Window->TableRow();
    // The table loses its second card while the first kill is on its way. The window waits
    // blocked in that call, so the peer's thread is the only one touching the row then.
    Peer.OnCall("KillCard", [table](const TPeerRequest&) -> std::optional<TPeerReply> {
        table->RemoveObject(1);
        return TPeerReply::Text("Too low.");
    });
    Drag(0, between);
    Peer.OnCall("KillCard", nullptr);

    EXPECT_EQ(Peer.CallsOf("KillCard").size(), 1u);
    EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{"Target card not assigned"}));
    const std::vector<std::string> lines = WindowLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "Inplay mouse up turning off drag card");
    EXPECT_FALSE(Window->IsDragging());
}

TEST_F(CardMoves, AFailedCallEndsTheDropAndTheWindowGoesOn)
{
    ShowTable(State(Hand, Table));
    // With a 200 ms timeout, the reply sent after 1500 ms counts as a failed call.
    Window->DSRestConnection1->SetCallTimeout(std::chrono::milliseconds(200));
    const TPointF free = OnTable(600, 100);
    const TPointF onATableCard = TableCard(0);
    struct Case {
        const char* What;
        TPeerReply Reply;
    };
    const Case cases[] = {
        {"an error reply", TPeerReply::Error("The game is over", 500)},
        {"a cut connection", TPeerReply::CloseConnection()},
        {"a reply too late", TPeerReply::Text("").After(std::chrono::milliseconds(1500))},
    };
    for (const Case& c : cases) {
        // Every failure kind is tried at a free spot and on a table card; each makes exactly one
        // request and ends in an exception line, a hidden card, no drag and no dialog.
        for (const TPointF at : {free, onATableCard}) {
            SCOPED_TRACE(c.What);
            Peer.SetReply("PlayCard", c.Reply);
            Peer.SetReply("KillCard", c.Reply);
            Peer.ClearRequests();
            Drag(1, at);

            EXPECT_EQ(Peer.Requests().size(), 1u) << "no second kill after a failed one";
            const std::vector<std::string> lines = WindowLines();
            ASSERT_FALSE(lines.empty());
            EXPECT_TRUE(lines.back().starts_with("LayoutInPlayMouseUp Exception ")) << lines.back();
            EXPECT_FALSE(Window->DragCard()->Visible());
            EXPECT_FALSE(Window->IsDragging());
            EXPECT_TRUE(Dialogs.Calls().empty());
        }
    }

    // The server is gone: the same, and the window still takes the next drag.
    Peer.Stop();
    Drag(1, free);
    const std::vector<std::string> lines = WindowLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().starts_with("LayoutInPlayMouseUp Exception ")) << lines.back();
    EXPECT_FALSE(Window->DragCard()->Visible());
    Press(HandCard(2));
    EXPECT_TRUE(Window->IsDragging());
    EXPECT_TRUE(Window->DragCard()->Visible());
    EXPECT_EQ(Window->DragCard()->CardIndex(), 38);
}

TEST_F(CardMoves, ReleaseLinesCarryThePointInTheControlThatTookTheRelease)
{
    ShowTable(State(Hand, Table));
    const TPointF overTheHand = HandCard(0) + TPointF{3, -4};
    const TPointF overTheTable = OnTable(610.4f, 99.6f);

    Press(HandCard(2));
    Release(overTheHand);
    // Over the hand the point is logged in LayoutCards coordinates.
    EXPECT_EQ(WindowLines().back(), "Mouse up at " + At(Window->LayoutCards->AbsoluteToLocal(overTheHand)) + " card " +
                                        Named(38));
    EXPECT_FALSE(Window->DragCard()->Visible());
    // Without a drag the same release logs "card undefined".
    Release(overTheHand);
    EXPECT_EQ(WindowLines(), (std::vector<std::string>{"Mouse up at " +
                                                       At(Window->LayoutCards->AbsoluteToLocal(overTheHand)) +
                                                       " card undefined"}));
    Release(overTheTable);
    // The table line rounds the point: 610.4,99.6 is logged as [610,100].
    EXPECT_EQ(WindowLines(), (std::vector<std::string>{"Mouse up at [610,100] card undefined"}));

    // While another player moves, the table is turned upside down: its own coordinates too.
    ShowTable(State(Hand, Table, 2));
    ASSERT_EQ(Window->LayoutInPlay->RotationAngle(), 180);
    Release(overTheTable);
    const TPointF turned = Window->TableRow()->AbsoluteToLocal(overTheTable);
    // Turned by 180 degrees, local X becomes the table's width minus 610.4.
    EXPECT_NEAR(turned.X, Window->LayoutInPlay->Width() - 610.4f, 0.01);
    EXPECT_EQ(WindowLines(), (std::vector<std::string>{"Mouse up at " + At(turned) + " card undefined"}));
    EXPECT_TRUE(Peer.Requests().empty());
}

TEST_F(CardMoves, AReleaseAnywhereElseEndsTheDragWithoutACall)
{
    ShowTable(State(Hand, Table));
    // Shows the end-turn button and hides its covering rectangle, so a release there reaches the
    // end-turn controls.
    Window->ButtonEndTurn->SetVisible(true);
    Window->RectangleDisableEndTurn->SetVisible(false);
    struct Case {
        const char* Where;
        TPointF At;
    };
    const Case cases[] = {
        {"the top bar", PointOn(Window->RectanglePlayerTouchArea)},
        {"the deal picture", PointOn(Window->Label6)},
        {"the end-turn button", PointOn(Window->LabelEndTurn)},
        {"the bare felt", PointOn(Window->RectangleBackground)},
        {"outside the window", {-20, 300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Where);
        Press(HandCard(1));
        MoveTo(c.At);
        TakeLog();
        Release(c.At);
        // A release over any of these ends the drag and logs nothing, since only the hand and the
        // table log releases.
        EXPECT_TRUE(WindowLines().empty()) << "the Part's lines belong to the hand and the table";
        EXPECT_FALSE(Window->IsDragging());
        EXPECT_FALSE(Window->DragCard()->Visible());

        // The card let go there is not played by a later release over the table.
        Release(OnTable(600, 100));
        EXPECT_EQ(WindowLines(), (std::vector<std::string>{"Mouse up at [600,100] card undefined"}));
        EXPECT_TRUE(Peer.Requests().empty()) << "no call, no end of turn, no deal";
        EXPECT_TRUE(Dialogs.Calls().empty());
    }
}

// With no press ever made, a table release logs one line, creates no drag card and sends nothing.
TEST_F(CardMoves, AReleaseOnTheTableWithoutADragNeverMadeHidesNothing)
{
    ShowTable(State(Hand, Table));
    Release(TableCard(0));
    EXPECT_EQ(Window->DragCard(), nullptr);
    EXPECT_EQ(WindowLines().size(), 1u);
    EXPECT_TRUE(Peer.Requests().empty());
}
