/*
 * Tests player registration and the server's two callback channels, YarvUpdate and YarvComm,
 * through the ServerWindowTest fixture. Peer answers the window's server calls, Channels plays the
 * channel server, and the log and dialog calls are captured. Most tests call FindServer first, and
 * WaitForChannels then waits for both channels. The tests cover name checks and trimming, reading
 * the player id, failed registrations, lost or refused channels, the watchdog's Hello backoff, and
 * how SignalledRefreshes merges bursts of refresh signals.
 */
#include "ServerWindowFixture.h"

#include "platform/rtl/ThreadQueue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using Registration = ServerWindowTest;

TEST_F(Registration, AnEmptyOrBlankNameIsRefusedWithoutAServerCall)
{
    FindServer();
    // Cleared so that any server call made by a refused name would show in the count.
    Peer.ClearRequests();
    // Empty, spaces only, and a mix of spaces and a tab are all refused the same way.
    for (const std::string name : {"", "   ", " \t "}) {
        SCOPED_TRACE("'" + name + "'");
        Dialogs.Clear();
        RegisterAs(name);
        ASSERT_EQ(Dialogs.Calls().size(), 1u);
        const auto& dialog = Dialogs.Calls()[0];
        EXPECT_EQ(dialog.Message, "Please enter your player name");
        EXPECT_EQ(dialog.DialogType, mtError);
        EXPECT_EQ(dialog.Buttons, TMsgDlgButtons{mbOK});
        EXPECT_EQ(dialog.DefaultButton, mbOK);
        EXPECT_TRUE(dialog.HasCloseProc);
        // The refusal happens before any request is made.
        EXPECT_EQ(Peer.RequestCount(), 0u);
        EXPECT_TRUE(Window->LayoutRegister->Visible());
        EXPECT_EQ(Window->PlayerName(), "");
    }
}

TEST_F(Registration, ANameWithBlanksAroundItIsRegisteredTrimmedEverywhere)
{
    ServeState(GameState);
    // Set before FindServer so registration and the refresh that follows get these replies.
    Peer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
    FindServer();
    Peer.ClearRequests();
    TakeLog();

    RegisterAs("  Ann \t");
    const auto calls = Peer.CallsOf("RegisterPlayer");
    ASSERT_EQ(calls.size(), 1u);
    // The trimmed name is sent, followed by the window's client id.
    EXPECT_EQ(calls[0].Inputs, (std::vector<std::string>{"Ann", Window->ClientID()}));
    EXPECT_EQ(Window->PlayerName(), "Ann");
    EXPECT_EQ(TLogging::LogPrefix, "Ann");
    // The "Ann:" prefix shows the refresh ran after the log prefix was set.
    EXPECT_EQ(CountLogged("Ann:Updating playerANN"), 1u) << "the refresh logs under the name";
    EXPECT_EQ(Window->PlayersRow()->CurrentPlayer(), "Ann");
    // "Sending" comes from the refresh's state, whose caption replaces the one set with the name.
    EXPECT_EQ(Window->Caption(), "1:Ann [Sending]") << "the refresh's caption after the name's";
    EXPECT_FALSE(Window->LayoutRegister->Visible());
    ASSERT_EQ(Peer.CallsOf("PlayerUpdate").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("PlayerUpdate")[0].Inputs, std::vector<std::string>{"Ann"});
    EXPECT_EQ(Window->HandRow()->ChildrenCount(), 3);
}

TEST_F(Registration, ThePlayerIdIsTheNumberTheReplyBeginsWith)
{
    FindServer();
    struct Case {
        TPeerReply Reply;
        int PlayerID;
    };
    // The leading integer of the reply is read. "12abc" gives 12, "-7" gives -7, a "$" prefix
    // reads hexadecimal so "$1F" gives 31, and "abc" and "" give 0.
    const std::vector<Case> cases = {
        {TPeerReply::Text("12"), 12},  {TPeerReply::Text("12abc"), 12}, {TPeerReply::Text("-7"), -7},
        {TPeerReply::Text("$1F"), 31}, {TPeerReply::Text("abc"), 0},    {TPeerReply::Text(""), 0},
        {TPeerReply::Result("12"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply.Json);
        // Reset before each case so the checks below can only pass through this reply.
        Window->SetPlayerID(99);
        Window->LayoutRegister->SetVisible(true);
        Peer.SetReply("RegisterPlayer", c.Reply);
        RegisterAs("Ann");
        EXPECT_EQ(Window->PlayerID(), c.PlayerID);
        EXPECT_EQ(Window->PlayerName(), "Ann");
        EXPECT_FALSE(Window->LayoutRegister->Visible());
        EXPECT_TRUE(Dialogs.Calls().empty());
    }
}

TEST_F(Registration, AReplyWithoutAPlayerIdRegistersNobody)
{
    FindServer();
    struct Case {
        TPeerReply Reply;
        std::string Message;
    };
    // Each failure logs one line under the "Form Yarv Server " prefix and leaves the player
    // unregistered.
    const std::vector<Case> cases = {
        {TPeerReply::NoResult(), "Yarv Client RegisterPlayer gave no player id for Ann"},
        {TPeerReply::Result(R"({"id":1})"), R"(Yarv Client RegisterPlayer gave {"id":1} as the player id for Ann)"},
        {TPeerReply::Result("true"), "Yarv Client RegisterPlayer gave true as the player id for Ann"},
        {TPeerReply::Error("name taken"), "name taken"},
        // A megabyte-long reply is quoted by its first hundred characters.
        {TPeerReply::Result(R"({"id":")" + std::string(1 << 20, '7') + R"("})"),
         "Yarv Client RegisterPlayer gave " + (R"({"id":")" + std::string(93, '7')) + "... as the player id for Ann"},
    };
    for (const Case& c : cases) {
        // Traces and messages are cut to 200 characters so the megabyte case does not flood the
        // output.
        SCOPED_TRACE(c.Message.substr(0, 200));
        Peer.SetReply("RegisterPlayer", c.Reply);
        Peer.ClearRequests();
        TakeLog();
        RegisterAs("Ann");
        const std::vector<std::string> log = TakeLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].starts_with("Form Yarv Server ")) << log[0].substr(0, 200);
        EXPECT_TRUE(log[0].ends_with(c.Message)) << log[0].substr(0, 200);
        EXPECT_EQ(Window->PlayerName(), "");
        EXPECT_EQ(TLogging::LogPrefix, "");
        EXPECT_EQ(Window->Caption(), "Yarv []");
        EXPECT_TRUE(Window->LayoutRegister->Visible());
        // Only the RegisterPlayer request was made.
        EXPECT_EQ(Peer.RequestCount(), 1u) << "no refresh follows";
    }
}

TEST_F(Registration, RegisteringTwiceOrDroppingWhatIsNotRegisteredDoesNothingMore)
{
    TakeLog();
    // Unregistering with nothing registered logs nothing and leaves the button red.
    Window->UnregisterClient();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);

    FindServer();
    ASSERT_TRUE(WaitForChannels());
    TakeLog();
    // A second call only logs; there are still two registrations and two accepted connections.
    Window->RegisterChannelCallbacks();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"YarvClient Registering Callback"});
    EXPECT_EQ(Channels->Registrations().size(), 2u);
    EXPECT_EQ(Channels->AcceptedConnections(), 2);
}

TEST_F(Registration, TheCommChannelRefusedWhileTheUpdateChannelIsAcceptedStillCountsAsRegistered)
{
    Channels->RefuseRegistration("YarvComm", "taken");
    FindServer();
    // Both connections are accepted first, then the refused comm channel is closed, leaving one
    // connection and one registration.
    ASSERT_TRUE(Channels->WaitUntil([&] { return Channels->AcceptedConnections() == 2; }));
    ASSERT_TRUE(Channels->WaitUntil([&] {
        return Channels->OpenConnections() == 1 && Channels->Registrations().size() == 1;
    })) << "comm refused and closed";
    EXPECT_EQ(Channels->Registrations()[0].Callback, "YarvUpdate");
    // The predicate never holds, so this is a fixed 200 ms pause.
    WaitFor([] { return false; }, 200); // a connection error would be handled by now

    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());
    EXPECT_EQ(CountLogged("Yarv Client DS Callback Channel Error"), 0u);
}

TEST_F(Registration, AnUpdateChannelRefusedOrLostIsNotShownAsRegisteredAndDiscoveryStartsAgain)
{
    // Checks the state after a lost update channel: the error is logged with its reason, the
    // button is red, the watchdog runs and the session id is cleared.
    const auto channelLost = [&](const std::string& AReason) {
        EXPECT_TRUE(WaitFor([&] { return CountLogged("Yarv Client DS Callback Channel Error ") > 0; }));
        const std::vector<std::string> log = TakeLog();
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(log.back().starts_with("Yarv Client DS Callback Channel Error ")) << log.back();
        EXPECT_NE(log.back().find(AReason), std::string::npos) << log.back();
        EXPECT_FALSE(Window->CallbackChannelRegistered());
        EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);
        EXPECT_TRUE(Window->TimerServerWatchdog->Enabled()) << "the watchdog says Hello again";
        EXPECT_EQ(Window->DSRestConnection1->SessionId(), "");
    };

    Channels->RefuseRegistration("YarvUpdate", "no room");
    SendDatagram(ServerAnswer());
    channelLost("no room");

    Channels->RefuseRegistration("YarvUpdate", "");
    SendDatagram(ServerAnswer());
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());
    ASSERT_TRUE(Channels->WaitUntil([&] { return Channels->Registrations().size() == 2; }));

    TakeLog();
    // Dropping every connection gives an error whose text contains "lost".
    Channels->DropConnections();
    channelLost("lost");
}

// The server closes one of the two channels: either loss ends the registration alike, and the
// next answer registers both channels again.
TEST_F(Registration, ALostChannelOfEitherKindEndsTheRegistrationAndTheNextAnswerRegistersBoth)
{
    for (const std::string channel : {"Update", "Comm"}) {
        SCOPED_TRACE(channel);
        FindServer();
        ASSERT_TRUE(WaitForChannels());
        TakeLog();
        // Each channel is named by the client id, "-", and its kind.
        Channels->CloseChannel(Window->ClientID() + "-" + channel);

        ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client DS Callback Channel Error ") > 0; }));
        EXPECT_EQ(TakeLog(), std::vector<std::string>{"Yarv Client DS Callback Channel Error The server closed the channel"});
        EXPECT_FALSE(Window->CallbackChannelRegistered());
        EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);
        EXPECT_TRUE(Window->TimerServerWatchdog->Enabled()) << "discovery resumes";
        // Discovery resumes at the first interval, 5000 ms.
        EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 5000u);
        EXPECT_TRUE(Channels->WaitUntil([&] { return Channels->Registrations().empty(); }))
            << "the other channel's callback is dropped too";
    }
    FindServer();
    EXPECT_TRUE(WaitForChannels());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
}

// A server that answers the Hello but whose channel port cannot be reached: each registration
// that never comes up doubles the wait for the next Hello, up to a minute; one that comes up
// brings it back to 5 s.
TEST_F(Registration, RegistrationsThatNeverComeUpBackTheHelloIntervalOff)
{
    const std::string reachable = std::to_string(Channels->Port());
    const std::string unreachable = std::to_string(ChannelPeer().Port()); // given back at once
    for (auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()})
        channel->SetDSPort(unreachable);

    // Each failure doubles the interval from 5000, capped at 60000: 5000, 10000, 20000, 40000,
    // 60000, 60000.
    for (const unsigned interval : {5000u, 10000u, 20000u, 40000u, 60000u, 60000u}) {
        SCOPED_TRACE(interval);
        // Counted before the answer so the wait needs a new error line.
        const size_t lost = CountLogged("Yarv Client DS Callback Channel Error ");
        SendDatagram(ServerAnswer());
        ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client DS Callback Channel Error ") > lost; }));
        EXPECT_FALSE(Window->CallbackChannelRegistered());
        EXPECT_TRUE(Window->TimerServerWatchdog->Enabled());
        EXPECT_EQ(Window->TimerServerWatchdog->Interval(), interval);
    }

    for (auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()})
        channel->SetDSPort(reachable);
    FindServer();
    ASSERT_TRUE(WaitForChannels());
    // Signals answered on both channels: the client has read the server's acknowledgements.
    for (const char* channel : {"YarvUpdate", "YarvComm"}) {
        // Broadcast returns an id whose answers show the client read the signal.
        const int id = Channels->Broadcast(channel);
        ASSERT_TRUE(Channels->WaitUntil([&] { return !Channels->Answers(id).empty(); }));
    }
    Channels->DropConnections();
    ASSERT_TRUE(WaitFor([&] { return !Window->CallbackChannelRegistered(); }));
    // Losing channels that had come up brings the interval back to 5000.
    EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 5000u) << "the channels had come up";
}

// A registration that came up and then ended otherwise than by a lost channel (the server's
// next answer registered anew) ends the run of failures all the same: the next failure waits
// the first interval again.
TEST_F(Registration, ARegistrationThatCameUpAndWasReplacedBringsTheHelloIntervalBack)
{
    const std::string reachable = std::to_string(Channels->Port());
    const std::string unreachable = std::to_string(ChannelPeer().Port()); // given back at once
    const auto setChannelPort = [&](const std::string& APort) {
        for (auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()})
            channel->SetDSPort(APort);
    };
    const auto answerAndLoseTheChannels = [&] {
        const size_t lost = CountLogged("Yarv Client DS Callback Channel Error ");
        SendDatagram(ServerAnswer());
        ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client DS Callback Channel Error ") > lost; }));
        EXPECT_TRUE(Window->TimerServerWatchdog->Enabled());
    };

    setChannelPort(unreachable);
    answerAndLoseTheChannels();
    answerAndLoseTheChannels();
    // Two failures in a row give 10000.
    EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 10000u);

    setChannelPort(reachable);
    FindServer();
    ASSERT_TRUE(WaitForChannels());
    // Signals answered on both channels: the client has read the server's acknowledgements.
    for (const char* channel : {"YarvUpdate", "YarvComm"}) {
        const int id = Channels->Broadcast(channel);
        ASSERT_TRUE(Channels->WaitUntil([&] { return !Channels->Answers(id).empty(); }));
    }

    setChannelPort(unreachable);
    answerAndLoseTheChannels();
    // The registration that came up ended the run, so the count starts again: 5000, then 10000.
    EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 5000u) << "one failure since a registration came up";
    answerAndLoseTheChannels();
    EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 10000u);
}

TEST_F(Registration, AConnectionErrorReportedLateDoesNotBlockTheNextRegistration)
{
    // An error of a connection already replaced by a new registration reaches the window only
    // after it; the server's next answer must still register the channels.
    FindServer();
    ASSERT_TRUE(WaitForChannels());
    // Calls the error handler directly, as a late report of a connection already replaced would
    // arrive.
    Window->DSChannelYarvUpdateServerConnectionError(Window->DSChannelYarvUpdate.get());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);

    TakeLog();
    SendDatagram(ServerAnswer());
    EXPECT_EQ(CountLogged("YarvClient Registration Failed"), 0u);
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_TRUE(Channels->WaitUntil([&] {
        const auto registrations = Channels->Registrations();
        // There must be exactly one YarvUpdate registration, not a stale one beside the new one.
        return std::count_if(registrations.begin(), registrations.end(),
                             [](const ChannelPeer::Registration& r) { return r.Callback == "YarvUpdate"; }) == 1;
    }));
}

// Serves the n-th PlayerUpdate a deck of n cards after ADelay, so the table shows which state
// it drew; records when each call came in.
class SignalledRefreshes : public ServerWindowTest {
protected:
    using Clock = std::chrono::steady_clock;

    // Registers Ann with GameState, then replaces the PlayerUpdate reply. Each call records its
    // time and replaces "cardsremaining": 24 with the number of calls so far, so the deck count
    // shows which fetch was drawn. The reply is delayed by ADelay.
    void RegisterAndServeNumberedStates(std::chrono::milliseconds ADelay)
    {
        Peer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
        ServeState(GameState);
        FindServer();
        RegisterAs("Ann");
        ASSERT_TRUE(WaitForChannels());
        // Confirms GameState holds the deck count of 24, whose exact text the handler replaces.
        ASSERT_EQ(Window->LabelDeckCount->Text(), "24");
        const std::string state(GameState);
        const std::string deck = R"("cardsremaining": 24)";
        Peer.OnCall("PlayerUpdate", [=, this](const TPeerRequest&) {
            std::string numbered = state;
            // FFetches is shared with Fetches, which takes the same mutex.
            const std::lock_guard lock(FFetchesMutex);
            FFetches.push_back(Clock::now());
            numbered.replace(numbered.find(deck), deck.size(),
                             "\"cardsremaining\": " + std::to_string(FFetches.size()));
            return std::optional<TPeerReply>(TPeerReply::Result(numbered).After(ADelay));
        });
    }

    // Returns a copy taken under the lock.
    std::vector<Clock::time_point> Fetches() const
    {
        const std::lock_guard lock(FFetchesMutex);
        return FFetches;
    }

    // Waits until no fetch has come in for AQuiet.
    void WaitUntilFetchesEnd(std::chrono::milliseconds AQuiet)
    {
        // If a whole AQuiet passes with no new fetch, it returns. If a fetch arrives, the
        // recursive call restarts the wait from the new count.
        size_t seen = Fetches().size();
        while (!WaitFor([&] { return Fetches().size() != seen; }, static_cast<int>(AQuiet.count())))
            if (Fetches().size() == seen)
                return;
        WaitUntilFetchesEnd(AQuiet);
    }

private:
    mutable std::mutex FFetchesMutex;
    std::vector<Clock::time_point> FFetches;
};

TEST_F(SignalledRefreshes, ABurstOfSignalsGivesAFewRefreshesAndTheTableShowsTheLastState)
{
    RegisterAndServeNumberedStates(std::chrono::milliseconds(0));
    constexpr int Signals = 1000;
    std::vector<int> ids;
    for (int i = 0; i < Signals; ++i)
        ids.push_back(Channels->Broadcast(i % 2 ? "YarvUpdate" : "YarvComm", "{\"signal\":" + std::to_string(i) + "}"));
    for (int id : ids) {
        ASSERT_GT(id, 0);
        ASSERT_TRUE(Channels->WaitUntil([&] { return Channels->Answers(id).size() == 1; }));
        // Every signal is answered exactly once with "true", merged or not.
        EXPECT_EQ(Channels->Answers(id)[0].Result, "true");
    }
    WaitUntilFetchesEnd(std::chrono::milliseconds(500));

    const size_t fetches = Fetches().size();
    std::printf("%d signals gave %zu refreshes\n", Signals, fetches);
    EXPECT_GE(fetches, 1u);
    // With 1000 signals, at most 100 fetches are allowed.
    EXPECT_LE(fetches, static_cast<size_t>(Signals / 10)) << "signals are merged";
    // Fetch n draws deck count n, so the count equals the number of fetches.
    EXPECT_EQ(Window->LabelDeckCount->Text(), std::to_string(fetches)) << "the last state fetched is drawn";
}

TEST_F(SignalledRefreshes, UnderSignalsFasterThanRepliesAClickWaitsAtMostOneReplyAndFetchingEndsSoonAfterTheSignals)
{
    // Replies take 200 ms while signals come every 10 ms.
    constexpr auto Reply = std::chrono::milliseconds(200);
    RegisterAndServeNumberedStates(Reply);

    std::atomic<bool> signalling = true;
    Clock::time_point lastSignal;
    // Broadcasts on the update channel every 10 ms for 5 s.
    std::thread server([&] {
        const auto end = Clock::now() + std::chrono::seconds(5);
        while (Clock::now() < end) {
            // Taken before the signal goes out: a fetch it causes can only come after.
            lastSignal = Clock::now();
            Channels->Broadcast("YarvUpdate");
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        signalling = false;
    });
    // Clicks come in while the refreshes run, each handled when the main thread gets to it.
    std::vector<std::chrono::milliseconds> clickWaits;
    // Queues eight clicks, 500 ms apart, to the main thread. Each records how long it waited
    // before running.
    std::thread player([&] {
        for (int click = 0; click < 8; ++click) {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            const auto clicked = Clock::now();
            TThread::Queue(nullptr, [&clickWaits, clicked] {
                clickWaits.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - clicked));
            });
        }
    });
    // Waits up to 30 s for the signalling to end and all eight clicks to run.
    ASSERT_TRUE(WaitFor([&] { return !signalling && clickWaits.size() == 8; }, 30000));
    server.join();
    player.join();
    WaitUntilFetchesEnd(std::chrono::milliseconds(1000));

    const std::vector<Clock::time_point> fetches = Fetches();
    const auto lastFetchAfterLastSignal =
        std::chrono::duration_cast<std::chrono::milliseconds>(fetches.back() - lastSignal);
    std::printf("%zu refreshes; click waits (ms):", fetches.size());
    for (const auto wait : clickWaits)
        std::printf(" %lld", static_cast<long long>(wait.count()));
    std::printf("; last fetch %lld ms after the last signal\n", static_cast<long long>(lastFetchAfterLastSignal.count()));

    // About one reply: the refresh under way when the click came, and some slack for the machine.
    for (const auto wait : clickWaits)
        EXPECT_LE(wait, Reply * 3 / 2 + std::chrono::milliseconds(100));
    EXPECT_GT(fetches.back(), lastSignal) << "the last state drawn is fetched after the last signal";
    // Fetching ends within the same 400 ms after the last signal.
    EXPECT_LE(lastFetchAfterLastSignal, Reply * 3 / 2 + std::chrono::milliseconds(100));
    EXPECT_EQ(Window->LabelDeckCount->Text(), std::to_string(fetches.size()));
}

} // namespace
