#include "ServerWindowFixture.h"

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

using Registration = ServerWindowTest;

TEST_F(Registration, AnEmptyOrBlankNameIsRefusedWithoutAServerCall)
{
    FindServer();
    Peer.ClearRequests();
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
        EXPECT_EQ(Peer.RequestCount(), 0u);
        EXPECT_TRUE(Window->LayoutRegister->Visible());
        EXPECT_EQ(Window->PlayerName(), "");
    }
}

TEST_F(Registration, ANameWithBlanksAroundItIsRegisteredTrimmedEverywhere)
{
    ServeState(GameState);
    Peer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
    FindServer();
    Peer.ClearRequests();
    TakeLog();

    RegisterAs("  Ann \t");
    const auto calls = Peer.CallsOf("RegisterPlayer");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Inputs, (std::vector<std::string>{"Ann", Window->ClientID()}));
    EXPECT_EQ(Window->PlayerName(), "Ann");
    EXPECT_EQ(TLogging::LogPrefix, "Ann");
    EXPECT_EQ(CountLogged("Ann:Updating playerANN"), 1u) << "the refresh logs under the name";
    EXPECT_EQ(Window->PlayersRow()->CurrentPlayer(), "Ann");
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
    const std::vector<Case> cases = {
        {TPeerReply::Text("12"), 12},  {TPeerReply::Text("12abc"), 12}, {TPeerReply::Text("-7"), -7},
        {TPeerReply::Text("$1F"), 31}, {TPeerReply::Text("abc"), 0},    {TPeerReply::Text(""), 0},
        {TPeerReply::Result("12"), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Reply.Json);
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
    const std::vector<Case> cases = {
        {TPeerReply::NoResult(), "Yarv Client RegisterPlayer gave no player id for Ann"},
        {TPeerReply::Result(R"({"id":1})"), R"(Yarv Client RegisterPlayer gave {"id":1} as the player id for Ann)"},
        {TPeerReply::Result("true"), "Yarv Client RegisterPlayer gave true as the player id for Ann"},
        {TPeerReply::Error("name taken"), "name taken"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        Peer.SetReply("RegisterPlayer", c.Reply);
        Peer.ClearRequests();
        TakeLog();
        RegisterAs("Ann");
        const std::vector<std::string> log = TakeLog();
        ASSERT_EQ(log.size(), 1u);
        EXPECT_TRUE(log[0].starts_with("Form Yarv Server ")) << log[0];
        EXPECT_TRUE(log[0].ends_with(c.Message)) << log[0];
        EXPECT_EQ(Window->PlayerName(), "");
        EXPECT_EQ(TLogging::LogPrefix, "");
        EXPECT_EQ(Window->Caption(), "Yarv []");
        EXPECT_TRUE(Window->LayoutRegister->Visible());
        EXPECT_EQ(Peer.RequestCount(), 1u) << "no refresh follows";
    }
}

TEST_F(Registration, RegisteringTwiceOrDroppingWhatIsNotRegisteredDoesNothingMore)
{
    TakeLog();
    Window->UnregisterClient();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{});
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);

    FindServer();
    ASSERT_TRUE(WaitForChannels());
    TakeLog();
    Window->RegisterChannelCallbacks();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"YarvClient Registering Callback"});
    EXPECT_EQ(Channels->Registrations().size(), 2u);
    EXPECT_EQ(Channels->AcceptedConnections(), 2);
}

TEST_F(Registration, TheCommChannelRefusedWhileTheUpdateChannelIsAcceptedStillCountsAsRegistered)
{
    Channels->RefuseRegistration("YarvComm", "taken");
    FindServer();
    ASSERT_TRUE(Channels->WaitUntil([&] { return Channels->AcceptedConnections() == 2; }));
    ASSERT_TRUE(Channels->WaitUntil([&] {
        return Channels->OpenConnections() == 1 && Channels->Registrations().size() == 1;
    })) << "comm refused and closed";
    EXPECT_EQ(Channels->Registrations()[0].Callback, "YarvUpdate");
    WaitFor([] { return false; }, 200); // a connection error would be handled by now

    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());
    EXPECT_EQ(CountLogged("Yarv Client DS Callback Channel Error"), 0u);
}

TEST_F(Registration, AnUpdateChannelRefusedOrLostIsNotShownAsRegisteredAndDiscoveryStartsAgain)
{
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
    Channels->DropConnections();
    channelLost("lost");
}

TEST_F(Registration, AConnectionErrorReportedLateDoesNotBlockTheNextRegistration)
{
    // An error of a connection already replaced by a new registration reaches the window only
    // after it; the server's next answer must still register the channels.
    FindServer();
    ASSERT_TRUE(WaitForChannels());
    Window->DSChannelYarvUpdateServerConnectionError(Window->DSChannelYarvUpdate.get());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);

    TakeLog();
    SendDatagram(ServerAnswer());
    EXPECT_EQ(CountLogged("YarvClient Registration Failed"), 0u);
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_TRUE(Channels->WaitUntil([&] {
        const auto registrations = Channels->Registrations();
        return std::count_if(registrations.begin(), registrations.end(),
                             [](const ChannelPeer::Registration& r) { return r.Callback == "YarvUpdate"; }) == 1;
    }));
}

TEST_F(Registration, EverySignalGivesOneRefreshInOrderAndNoneIsLost)
{
    Peer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
    ServeState(GameState);
    FindServer();
    RegisterAs("Ann");
    ASSERT_TRUE(WaitForChannels());
    ASSERT_EQ(Window->LabelDeckCount->Text(), "24");

    // The n-th refresh is served a deck of n cards, so each refresh shows which state it drew
    // and the refresh after it can see that it ran to its end first.
    std::atomic<int> served{0};
    const std::string state(GameState);
    const std::string deck = R"("cardsremaining": 24)";
    Peer.OnCall("PlayerUpdate", [&](const TPeerRequest&) {
        std::string numbered = state;
        numbered.replace(numbered.find(deck), deck.size(), "\"cardsremaining\": " + std::to_string(++served));
        return std::optional<TPeerReply>(TPeerReply::Result(numbered));
    });
    std::vector<std::string> deckAtEachRefresh;
    Log::SetReceiver([&](const std::string& line) {
        if (line.find(":Updating ") != std::string::npos)
            deckAtEachRefresh.push_back(Window->LabelDeckCount->Text());
    });

    constexpr int Signals = 1000;
    std::vector<int> ids;
    for (int i = 0; i < Signals; ++i)
        ids.push_back(Channels->Broadcast(i % 2 ? "YarvUpdate" : "YarvComm", "{\"signal\":" + std::to_string(i) + "}"));
    ASSERT_TRUE(WaitFor([&] { return served == Signals; }, 120000)) << served;
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(served, Signals) << "no refresh more than signals";

    ASSERT_EQ(deckAtEachRefresh.size(), static_cast<size_t>(Signals));
    EXPECT_EQ(deckAtEachRefresh[0], "24");
    for (int n = 1; n < Signals; ++n)
        ASSERT_EQ(deckAtEachRefresh[n], std::to_string(n)) << "refresh " << n + 1 << " began before refresh " << n
                                                            << " ended";
    EXPECT_EQ(Window->LabelDeckCount->Text(), std::to_string(Signals));

    for (int id : ids) {
        ASSERT_GT(id, 0);
        ASSERT_TRUE(Channels->WaitUntil([&] { return Channels->Answers(id).size() == 1; }));
        EXPECT_EQ(Channels->Answers(id)[0].Result, "true");
    }
}

} // namespace
