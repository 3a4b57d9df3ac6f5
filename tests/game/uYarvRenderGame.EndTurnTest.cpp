/*
 * Tests the end-turn lock and the deal prompt of the playing window with a clock stepped by hand.
 * The fixture replaces the time source with FNow, moved by At in seconds, and calls the clock
 * timer's handler directly through Tick, so each check sees the countdown at an exact moment. A
 * table shown by ShowTable locks the end-turn button, a label counts down five seconds from the
 * state's time, and the lock lifts at five. Replies to EndTurn and the answer to the deal
 * confirmation decide what is sent and shown.
 */
#include "PlayingFixture.h"

#include "platform/rtl/DateTime.h"

#include <algorithm>

namespace {

// A clock the test steps by hand, starting at a fixed moment.
class EndTurn : public PlayingTest {
protected:
    void SetUp() override
    {
        PlayingTest::SetUp();
        // The base SetUp runs first; from then on, every state and tick reads FNow as the current
        // time.
        SetNowFunction([this] { return FNow; });
    }

    // TDateTime counts days, so seconds are divided by 86400. For example, At(0.5) is Start plus
    // about 5.8e-6 days.
    void At(double ASeconds) { FNow = Start + ASeconds / 86400.0; }
    void Tick() { Window->TimerEndTurnClockTimer(Window->TimerEndTurnClock); }

    // Defending with a table, the state fetched at the start moment.
    void DefendAtStart()
    {
        At(0);
        // Showing the table at moment 0 makes the lock count from Start.
        ShowTable(State({12, 25}, {{30}}, 1));
    }

    // The lock is a rectangle over the button. While it shows, clicks on that spot land on it
    // instead of on the button.
    bool Locked() const { return Window->RectangleDisableEndTurn->Visible(); }
    std::string Countdown() const { return Window->LabelEndTurnTimer->Text(); }

    const TDateTime Start = EncodeDateTime(2026, 3, 14, 20, 15, 0, 0);

private:
    TDateTime FNow = Start;
};

} // namespace

TEST_F(EndTurn, TheLockCountsFiveSecondsDownFromTheLastState)
{
    DefendAtStart();
    EXPECT_TRUE(Window->ButtonEndTurn->Visible());
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Countdown(), "5");
    struct Case {
        double Seconds;
        const char* Shown;
    };
    // The label shows five minus the elapsed seconds, rounded up. For example, 0.5 s gives 4.5 and
    // so 5, 1 s gives 4, and 4.999 s gives 0.001 and so 1.
    for (const Case c : {Case{0, "5"}, Case{0.5, "5"}, Case{1, "4"}, Case{2, "3"}, Case{3, "2"}, Case{4, "1"},
                         Case{4.999, "1"}}) {
        SCOPED_TRACE(c.Seconds);
        At(c.Seconds);
        Tick();
        EXPECT_EQ(Countdown(), c.Shown);
        EXPECT_TRUE(Locked());
        EXPECT_TRUE(Window->TimerEndTurnClock->Enabled());
    }
    // At exactly five seconds the lock lifts and the timer stops.
    At(5);
    Tick();
    EXPECT_FALSE(Locked()) << "the button takes clicks again";
    EXPECT_FALSE(Window->TimerEndTurnClock->Enabled());
    EXPECT_EQ(Countdown(), "1") << "kept until the next lock";
}

TEST_F(EndTurn, ANewTableLocksTheButtonAgain)
{
    DefendAtStart();
    At(3);
    Tick();
    ASSERT_EQ(Countdown(), "2");
    // A table fetched at 3 seconds restarts the count, so at 4 seconds one second has passed.
    ShowTable(State({12, 25}, {{30, 40}}, 1));
    EXPECT_EQ(Countdown(), "5");
    EXPECT_TRUE(Locked());
    EXPECT_TRUE(Window->TimerEndTurnClock->Enabled());
    At(4);
    Tick();
    EXPECT_EQ(Countdown(), "4") << "counted from the new state";

    // Once free, the next table locks it again too.
    At(9);
    Tick();
    ASSERT_FALSE(Locked());
    ShowTable(State({12}, {{30, 40}, {5}}, 1));
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Countdown(), "5");
    EXPECT_TRUE(Window->TimerEndTurnClock->Enabled());
}

TEST_F(EndTurn, AClockThatJumpsBackStillCountsDown)
{
    DefendAtStart();
    // Elapsed time counts in either direction. Three seconds back shows 2, and seven seconds back
    // is beyond five, so the button unlocks.
    At(-3);
    Tick();
    EXPECT_EQ(Countdown(), "2");
    At(-7);
    Tick();
    EXPECT_FALSE(Locked());
}

TEST_F(EndTurn, AClickOnTheLockOnlyAsksForPatience)
{
    DefendAtStart();
    // The point lies on the lock, which covers the end-turn button, so the same click reaches the
    // button once the lock is gone.
    const TPointF button = PointOn(Window->RectangleDisableEndTurn);
    Click(button);
    EXPECT_TRUE(Peer.Requests().empty());
    ASSERT_EQ(Dialogs.Calls().size(), 1u);
    EXPECT_EQ(Dialogs.Calls()[0].Message, "Please give the other players time to respond");
    ExpectWarning(Dialogs.Calls()[0]);
    EXPECT_TRUE(Locked());

    // Free: a click on the same spot ends the turn once.
    At(5);
    Tick();
    Dialogs.Clear();
    Peer.SetReply("EndTurn", TPeerReply::Text("true"));
    Click(button);
    ASSERT_EQ(Peer.CallsOf("EndTurn").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("EndTurn")[0].Inputs, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(Dialogs.Calls().empty());
}

TEST_F(EndTurn, OnlyAPlainTrueAcceptsTheEndOfTheTurn)
{
    DefendAtStart();
    struct Case {
        const char* What;
        TPeerReply Reply;
        std::vector<std::string> Shown;
    };
    // Only the text true, whether plain text or a JSON value, is accepted silently. Every other
    // reply, including empty text and no result, is shown as one warning carrying its text.
    const Case cases[] = {
        {"true", TPeerReply::Text("true"), {}},
        {"the value true", TPeerReply::Result("true"), {}},
        {"True", TPeerReply::Text("True"), {"True"}},
        {"empty", TPeerReply::Text(""), {""}},
        {"no result", TPeerReply::NoResult(), {""}},
        {"a refusal", TPeerReply::Text("Kill every card <first>"), {"Kill every card <first>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        Dialogs.Clear();
        Peer.ClearRequests();
        Peer.SetReply("EndTurn", c.Reply);
        // Calling the handler directly bypasses the lock, with the kill image as sender.
        Window->ButtonEndTurn2Click(Window->ImageKill);
        EXPECT_EQ(Peer.CallsOf("EndTurn").size(), 1u);
        EXPECT_EQ(Dialogs.Messages(), c.Shown);
        for (const auto& dialog : Dialogs.Calls())
            ExpectWarning(dialog);
    }
}

TEST_F(EndTurn, ANewGameIsDealtOnlyAfterYes)
{
    DefendAtStart();
    ASSERT_TRUE(Window->LabelWinner->Visible());
    const TPointF deal = PointOn(Window->Label6);
    struct Case {
        TModalResult Answer;
        int Deals;
    };
    // Only Yes deals. No, Cancel and no answer send nothing and leave the winner shown.
    for (const Case c : {Case{mrNo, 0}, Case{mrCancel, 0}, Case{mrNone, 0}, Case{mrYes, 1}}) {
        SCOPED_TRACE(c.Answer);
        Dialogs.Clear();
        Peer.ClearRequests();
        Dialogs.AnswerWith(c.Answer);
        Click(deal);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        const auto& question = Dialogs.Calls()[0];
        EXPECT_EQ(question.Message, "Start a new game?");
        EXPECT_EQ(question.DialogType, mtConfirmation);
        EXPECT_EQ(question.Buttons, TMsgDlgButtons({mbYes, mbNo}));
        EXPECT_EQ(question.DefaultButton, mbNo);
        EXPECT_EQ(question.HelpCtx, 0);
        EXPECT_EQ(Peer.CallsOf("Deal").size(), size_t(c.Deals));
        EXPECT_EQ(Peer.Requests().size(), size_t(c.Deals)) << "nothing else is sent";
        EXPECT_EQ(Window->LabelWinner->Visible(), c.Deals == 0);
    }
}

TEST_F(EndTurn, AServerThatCannotBeReachedIsLoggedNotShown)
{
    DefendAtStart();
    // Unlocking first lets the end-turn click reach the stopped server.
    At(5);
    Tick();
    Peer.Stop();
    Click(PointOn(Window->LabelEndTurn));
    Dialogs.AnswerWith(mrYes);
    Click(PointOn(Window->Label6));
    const std::vector<std::string> lines = TakeLog();
    // The two failed calls, end turn and deal, are each logged once under the server prefix, and
    // the deal question is the only dialog shown.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.starts_with("Form Yarv Server "); }),
              2);
    EXPECT_EQ(Dialogs.Messages(), (std::vector<std::string>{"Start a new game?"}));
    EXPECT_TRUE(Window->LabelWinner->Visible()) << "the deal failed, the winner stays";
}
