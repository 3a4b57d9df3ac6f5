/*
 * Tests how the server window finds a game server over UDP. The window binds a discovery port
 * drawn from the seeded generator and steps down one port each time a bind fails, then sends
 * Hello. On an answer that names a host and port, it points its REST connection and both callback
 * channels at that server, reads the roster, refreshes and shows the register panel. TTakenPort
 * holds ports to force bind failures. DiscoveryBind reseeds the generator so the window draws the
 * same first port the test has checked and taken. Answers the window cannot use are logged and
 * leave its current server as it was.
 */
#include "ServerWindowFixture.h"

#include "platform/rtl/Random.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using Discovery = ServerWindowTest;

// A UDP port held the way another program holds it: bound on all addresses, not shared.
class TTakenPort {
public:
    explicit TTakenPort(int APort) : FSocket(::socket(AF_INET, SOCK_DGRAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(APort));
        address.sin_addr.s_addr = htonl(INADDR_ANY);
        FBound = ::bind(FSocket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    // Closing the socket frees the port, so tests release ports by destroying or clearing their
    // holders.
    ~TTakenPort() { ::close(FSocket); }
    TTakenPort(const TTakenPort&) = delete;
    TTakenPort& operator=(const TTakenPort&) = delete;

    bool Bound() const { return FBound; }

private:
    int FSocket;
    bool FBound = false;
};

// The window draws its first discovery port from the seeded generator; the test takes the
// first TAKEN ports of the window's 19 attempts before it is shown.
template <int TAKEN>
class DiscoveryBind : public ServerWindowTest {
protected:
    void BeforeShow() override
    {
        ServerWindowTest::BeforeShow();
        // A seed whose 20 ports nobody else holds now, so that only the test takes any.
        for (unsigned long long seed = 1; seed < 200 && FirstPort == 0; ++seed) {
            RandSeed(seed);
            const int first = 15000 + Random(900);
            bool free = true;
            for (int port = first; port > first - 20 && free; --port)
                free = TTakenPort(port).Bound();
            if (free) {
                FirstPort = first;
                // Reseeding with the chosen seed rewinds the generator, so the window's own draw
                // gives the same FirstPort.
                RandSeed(seed);
            }
        }
        ASSERT_NE(FirstPort, 0) << "no free run of ports found";
        // Taken ports run downward from FirstPort, in the same order the window tries them.
        for (int i = 0; i < TAKEN; ++i)
            Taken.push_back(std::make_unique<TTakenPort>(FirstPort - i));
    }

    std::vector<std::string> BindErrors(int ACount) const
    {
        std::vector<std::string> lines;
        // One line per failed attempt, from FirstPort downward. With two taken ports the lines are
        // for FirstPort and then FirstPort − 1.
        for (int i = 0; i < ACount; ++i)
            lines.push_back("YarvClient UDP Bind error Could not bind socket to 0.0.0.0:" +
                            std::to_string(FirstPort - i) + ": Address already in use " +
                            std::to_string(FirstPort - i));
        return lines;
    }

    int FirstPort = 0;
    std::vector<std::unique_ptr<TTakenPort>> Taken;
};

using DiscoveryFirstPortFree = DiscoveryBind<0>;
using DiscoveryFirstPortTaken = DiscoveryBind<1>;
using DiscoveryEveryPortTaken = DiscoveryBind<19>;

TEST_F(DiscoveryFirstPortFree, ListensOnTheDrawnPortAndSaysHello)
{
    // The bounds follow from 15000 + Random(900), which reaches at most 15899.
    EXPECT_GE(FirstPort, 15000);
    EXPECT_LE(FirstPort, 15899);
    EXPECT_TRUE(Window->IdUDPServer1->Active());
    EXPECT_EQ(DiscoveryPort(), FirstPort);
    // In every test here, Hello goes to 15999 whichever discovery port is bound.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Sending Hello to 15999"}));
}

TEST_F(DiscoveryFirstPortTaken, MovesToTheNextLowerPortWithOneLineForTheFailedAttempt)
{
    // With FirstPort held, the window binds one port lower and logs that single failure before its
    // Hello.
    EXPECT_EQ(DiscoveryPort(), FirstPort - 1);
    std::vector<std::string> expected = BindErrors(1);
    expected.push_back("Yarv Client Sending Hello to 15999");
    EXPECT_EQ(TakeLog(), expected);
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
}

TEST_F(DiscoveryEveryPortTaken, SaysItCannotListenOnceAndTheWatchdogBindsWhenAPortIsFree)
{
    // All 19 attempts fail, from FirstPort down to FirstPort − 18. A single line saying no port is
    // free then takes the place of the Hello and is shown as the status.
    std::vector<std::string> expected = BindErrors(19);
    const std::string cannotListen = "YarvClient Discovery cannot listen: no free UDP port for the server's answer";
    expected.push_back(cannotListen);
    EXPECT_EQ(TakeLog(), expected) << "19 attempts, then no Hello";
    EXPECT_FALSE(Window->IdUDPServer1->Active());
    EXPECT_EQ(Window->LabelStatus->Text(), cannotListen);

    // While the ports stay taken a tick tries again without a word. The retry draws a new
    // first port, so hold that run too.
    RandSeed(99);
    // Drawing once and then reseeding with 99 tells the test the window's next draw, retryFirst,
    // so it can hold those 19 ports before the tick.
    const int retryFirst = 15000 + Random(900);
    RandSeed(99);
    std::vector<std::unique_ptr<TTakenPort>> retryTaken;
    for (int port = retryFirst; port > retryFirst - 19; --port)
        retryTaken.push_back(std::make_unique<TTakenPort>(port));
    Window->TimerServerWatchdog->Tick();
    // With every retry port held, the tick fails silently and the status is kept.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{}) << "no exception, no Hello, no repeated failure";
    EXPECT_EQ(Window->LabelStatus->Text(), cannotListen);

    // Releasing both runs frees the ports, so the next tick binds wherever its draw lands, says
    // Hello and sets the status back.
    retryTaken.clear();
    Taken.clear();
    Window->TimerServerWatchdog->Tick();
    EXPECT_TRUE(Window->IdUDPServer1->Active());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Sending Hello to 15999"}));
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");

    // And an answer reaches it there.
    SendDatagram(ServerAnswer());
    // An answer reaching the rebound listener registers the channels, which shows the listener is
    // really in use again.
    EXPECT_TRUE(Window->CallbackChannelRegistered());
}

TEST_F(Discovery, AnAnswerRegistersTheChannelsFillsTheNamesRefreshesAndShowsThePanel)
{
    // Only player1 gives a name: Player2 has a capital P and player3 has no name. The combo check
    // below relies on this.
    Peer.SetReply("Players", TPeerReply::Result(R"({"player1": {"name": "Ann", "id": 1},
        "Player2": {"name": "Bob", "id": 2}, "player3": {"id": 3}})"));
    // The log is drained so the expected lines start at this discovery.
    TakeLog();
    const std::string answer = ServerAnswer();
    FindServer();

    const std::string id = Window->ClientID();
    const std::string found = "Yarv Client Found Server at 127.0.0.1:" + std::to_string(Peer.Port());
    const std::string registered = "YarvClient Registered " + id + " Host 127.0.0.1";
    // The order is received, found, registering, registered, and then the refresh's Render line.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Received " + answer, found,
                                                   "YarvClient Registering Callback", registered,
                                                   "Yarv Client Render invalid data"}))
        << "no unregistering line: nothing was registered";
    EXPECT_EQ(Window->LabelStatus->Text(), registered);
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());
    EXPECT_EQ(Window->DSRestConnection1->Host(), "127.0.0.1");
    EXPECT_EQ(Window->DSRestConnection1->Port(), Peer.Port());
    for (const auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()}) {
        EXPECT_EQ(channel->DSHostname(), "127.0.0.1");
        EXPECT_EQ(channel->DSPort(), std::to_string(Channels->Port())) << "the announced port is the REST port only";
    }
    ASSERT_EQ(Window->ComboEditPlayers->Items().Count(), 1);
    EXPECT_EQ(Window->ComboEditPlayers->Items()[0], "Ann") << "only members named player..., with a name";

    // The roster is asked for before the state refresh, and these are the only two REST calls
    // made.
    ASSERT_EQ(Peer.Requests().size(), 2u);
    EXPECT_EQ(Peer.Requests()[0].Method, "Players");
    EXPECT_EQ(Peer.Requests()[1].Method, "PlayerUpdate");

    ASSERT_TRUE(WaitForChannels());
    std::vector<std::string> registrations; // the two channels connect in either order
    for (const ChannelPeer::Registration& r : Channels->Registrations())
        registrations.push_back(r.Manager + " " + r.Callback + " " + testing::PrintToString(r.Channels));
    // Sorting fixes the order so both registrations compare in one check. Each channel registers
    // under the client id with its own suffix and callback.
    std::sort(registrations.begin(), registrations.end());
    EXPECT_EQ(registrations, (std::vector<std::string>{id + "-Comm YarvComm { \"YarvComm\" }",
                                                       id + "-Update YarvUpdate { \"YarvUpdate\" }"}));
}

TEST_F(Discovery, WhatIsNotAnAnswerOrAnAnswerThatCannotBeUsedIsOneLogLineAndChangesNothing)
{
    const std::string port = std::to_string(Peer.Port());
    struct Case {
        std::string Datagram;
        std::string Exception; // empty: ignored without one
    };
    // A datagram with no Application member, or one that is not an object, is only logged as
    // received. With Application but no Host or Port, it is quoted as invalid JSON. A port that is
    // not an integer or is 0 or 70000, and a host that is not a plain host name, raise with that
    // value quoted. For the padded case, the quote keeps the 16 characters up to the opening quote
    // plus 84 padding characters, 100 in all.
    const std::vector<Case> cases = {
        {"Hello", ""},
        {"\xff\xfe{", ""},
        {R"({"Host":"127.0.0.1","Port":)" + port + "}", ""},
        {R"(["Application","Host","Port"])", ""},
        {R"({"Application":"s","Port":)" + port + "}", "Yarv Client Invalid JSON {\"Application\":\"s\",\"Port\":" + port + "}"},
        {R"({"Application":"s","Host":"127.0.0.1"})", R"(Yarv Client Invalid JSON {"Application":"s","Host":"127.0.0.1"})"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":16000.5})", "'16000.5' is not a valid integer value"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":"abc"})", R"('"abc"' is not a valid integer value)"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":0})", "invalid server port 0"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":70000})", "invalid server port 70000"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":{"n":1}})", R"('{"n":1}' is not a valid integer value)"},
        {R"({"Application":"s","Host":"not a host","Port":)" + port + "}", "invalid server host 'not a host'"},
        {R"({"Application":"s","Host":"evil.example/x?","Port":)" + port + "}", "invalid server host 'evil.example/x?'"},
        {R"({"Application":"s","Host":"","Port":)" + port + "}", "invalid server host ''"},
        {R"({"Application":"s","Host":7,"Port":)" + port + "}", "invalid server host 7"},
        // A datagram's worth of padding is quoted by its first hundred characters.
        {R"({"Application":")" + std::string(60000, 'a') + R"("})",
         R"(Yarv Client Invalid JSON {"Application":")" + std::string(84, 'a') + "..."},
    };
    // An item added before the loop shows that no refused answer clears or refills the player
    // list.
    Window->ComboEditPlayers->Items().Add("kept");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Datagram.substr(0, 200));
        TakeLog();
        SendDatagram(c.Datagram);
        // A datagram starting with byte 0xff is expected in the log as the replacement text
        // written here, followed by the brace.
        std::string received =
            "Yarv Client Received " + (c.Datagram.starts_with("\xff") ? "\xEF\xBF\xBD\xEF\xBF\xBD{" : c.Datagram);
        // The logger keeps a long line's first characters, the ":" before it among them.
        if (received.size() >= TLogging::LogTextCharacters)
            received = received.substr(0, TLogging::LogTextCharacters - 1) + "...";
        std::vector<std::string> expected{received};
        if (!c.Exception.empty())
            expected.push_back("Yarv Client Exception " + c.Exception);
        EXPECT_EQ(TakeLog(), expected);

        // After every case the REST connection keeps the host and port it had, the channels have
        // no host, and the watchdog keeps running, so discovery goes on.
        EXPECT_EQ(Window->DSRestConnection1->Host(), "127.0.0.1");
        EXPECT_EQ(Window->DSRestConnection1->Port(), Peer.Port());
        EXPECT_EQ(Window->DSChannelYarvUpdate->DSHostname(), "");
        EXPECT_EQ(Window->DSChannelYarvComm->DSHostname(), "");
        EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
        EXPECT_FALSE(Window->CallbackChannelRegistered());
        EXPECT_FALSE(Window->LayoutRegister->Visible());
        EXPECT_TRUE(Window->TimerServerWatchdog->Enabled());
        EXPECT_EQ(Window->ComboEditPlayers->Items().Count(), 1);
    }
    // None of the cases reached the server: no REST request was sent and no channel connected.
    EXPECT_EQ(Peer.RequestCount(), 0u);
    EXPECT_EQ(Channels->AcceptedConnections(), 0);

    // The window still listens: the next good answer, with a null Application and the port
    // as text, is used.
    SendDatagram(R"({"Application":null,"Host":"127.0.0.1","Port":")" + port + "\"}");
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_TRUE(Window->LayoutRegister->Visible());
    EXPECT_EQ(Window->DSChannelYarvUpdate->DSHostname(), "127.0.0.1");
}

// Any machine on the network can answer the Hello: an answer the window refuses must leave the
// server it uses as it was.
TEST_F(Discovery, AnAnswerRefusedWhileRegisteredChangesNothingButTheLog)
{
    // Discovery and both channels complete first, so each refused answer is checked against a
    // registered window.
    FindServer();
    ASSERT_TRUE(WaitForChannels());
    Window->LayoutRegister->SetVisible(false); // as after the player registered
    const std::string port = std::to_string(Peer.Port());
    struct Case {
        std::string Datagram;
        std::string Exception;
    };
    const std::vector<Case> cases = {
        {R"({"Application":0})", R"(Yarv Client Invalid JSON {"Application":0})"},
        {R"({"Application":"s","Host":"127.0.0.1"})", R"(Yarv Client Invalid JSON {"Application":"s","Host":"127.0.0.1"})"},
        {R"({"Application":"s","Port":)" + port + "}", "Yarv Client Invalid JSON {\"Application\":\"s\",\"Port\":" + port + "}"},
        {R"({"Application":"s","Host":"elsewhere host","Port":)" + port + "}", "invalid server host 'elsewhere host'"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":0})", "invalid server port 0"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":70000})", "invalid server port 70000"},
        {R"({"Application":"s","Host":"127.0.0.1","Port":16000.5})", "'16000.5' is not a valid integer value"},
    };
    // The request count taken before the loop is compared after it, which proves no refused answer
    // sent a REST call.
    const size_t requests = Peer.RequestCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Datagram);
        TakeLog();
        SendDatagram(c.Datagram);
        EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Yarv Client Received " + c.Datagram,
                                                       "Yarv Client Exception " + c.Exception}));
        EXPECT_TRUE(Window->CallbackChannelRegistered());
        EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
        EXPECT_FALSE(Window->LayoutRegister->Visible());
        EXPECT_EQ(Window->DSRestConnection1->Port(), Peer.Port());
        EXPECT_EQ(Window->DSChannelYarvUpdate->DSHostname(), "127.0.0.1");
        EXPECT_EQ(Channels->Registrations().size(), 2u) << "both callbacks still registered at the server";
    }
    EXPECT_EQ(Peer.RequestCount(), requests);

    // The server's own answer still runs the whole discovery again.
    TakeLog();
    SendDatagram(ServerAnswer());
    // Using the real answer a second time unregisters the old update callback exactly once, then
    // registers again and shows the panel.
    EXPECT_EQ(CountLogged("Yarv Client Unregistering Client " + Window->ClientID() + "-Update"), 1u);
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_TRUE(Window->LayoutRegister->Visible());
    EXPECT_TRUE(WaitForChannels());
}

// Whatever the roster holds, or when the call for it fails, the player can still register.
TEST_F(Discovery, TheRosterIsReadWhereItCanBeAndThePanelShowsAnyway)
{
    const std::string server = "127.0.0.1:" + std::to_string(Peer.Port());
    struct Case {
        TPeerReply Roster;
        std::vector<std::string> Names;
        std::string Exception; // empty: none
    };
    // Only a member whose value is an object with a name gives a name; string, array and null
    // members are skipped. A reply with no result keeps the list as it was. A roster that is not
    // an object, a server error or a closed connection leaves the list empty and logs one
    // exception.
    const std::vector<Case> cases = {
        {TPeerReply::Result(R"({"player1": "Ann", "player2": ["Bob"], "player3": {"name": "Cy"}, "player4": null})"),
         {"Cy"}, ""},
        {TPeerReply::NoResult(), {"kept"}, ""},
        {TPeerReply::Result(R"(["Ann", "Bob"])"), {}, "Invalid class typecast"},
        {TPeerReply::Result(R"("Ann")"), {}, "Invalid class typecast"},
        {TPeerReply::Error("No roster today"), {}, "No roster today"},
        {TPeerReply::CloseConnection(), {}, server + " closed the connection before the reply was complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Roster.Json + c.Roster.Message);
        // Each case starts from one kept item and a hidden panel, so a kept list or a shown panel
        // is caused by the reply.
        Window->ComboEditPlayers->Items().Clear();
        Window->ComboEditPlayers->Items().Add("kept");
        Window->LayoutRegister->SetVisible(false);
        Peer.SetReply("Players", c.Roster);
        TakeLog();
        SendDatagram(ServerAnswer());

        std::vector<std::string> names;
        for (int i = 0; i < Window->ComboEditPlayers->Items().Count(); ++i)
            names.push_back(Window->ComboEditPlayers->Items()[i]);
        EXPECT_EQ(names, c.Names);
        EXPECT_TRUE(Window->LayoutRegister->Visible());
        EXPECT_TRUE(Window->CallbackChannelRegistered()) << "the channels stay registered";
        EXPECT_EQ(CountLogged("Yarv Client Exception " + c.Exception), c.Exception.empty() ? 0u : 1u);
        EXPECT_EQ(CountLogged("Yarv Client Render invalid data"), 1u) << "the refresh runs";
    }
}

TEST_F(Discovery, AFailedRefreshIsLoggedAndThePanelShowsAnyway)
{
    // Only the state call fails here, while the roster and channels still succeed, so the failure
    // is logged once and the panel still shows.
    Peer.SetReply("PlayerUpdate", TPeerReply::Error("No state for nobody"));
    TakeLog();
    SendDatagram(ServerAnswer());
    EXPECT_EQ(CountLogged("Yarv Client Exception No state for nobody"), 1u);
    EXPECT_TRUE(Window->LayoutRegister->Visible());
    EXPECT_TRUE(Window->CallbackChannelRegistered());
}

TEST_F(Discovery, ListenerReportsAreLoggedAndNothingElse)
{
    TakeLog();
    // Both handlers are called directly. Each logs its text right after the Exception prefix with
    // no space between, and registration and status stay unchanged.
    Window->IdUDPServer1Status(Window->IdUDPServer1.get(), TIdStatus::hsStatusText, "socket closed");
    Window->IdUDPServer1UDPException(nullptr, nullptr, "Connection refused", "ESocketError");
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"Yarv Client Exceptionsocket closed", "Yarv Client ExceptionConnection refused"}));
    EXPECT_FALSE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
}

} // namespace
