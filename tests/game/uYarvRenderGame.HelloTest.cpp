// The window's Hello, heard by a discovery peer on 127.0.0.1:15999. Every test of this program
// holds the port under a CTest resource lock, so parallel test programs never share it.
#include "ServerWindowFixture.h"

#include <memory>

namespace {

class Hello : public ServerWindowTest {
protected:
    void BeforeShow() override
    {
        ServerWindowTest::BeforeShow();
        // Runs the base step first, then sends the window's broadcasts to loopback, where the peer
        // listens.
        Window->IdUDPServer1->SetBroadcastIP("127.0.0.1");
    }

    // Counts every datagram the peer has received, whatever its text.
    size_t HellosHeard() const { return Discovery->Received().size(); }

    bool WaitForHellos(size_t ACount) const
    {
        // The result is whatever WaitUntil returns, and callers assert on it.
        return Discovery->WaitUntil([&] { return HellosHeard() >= ACount; });
    }

    // Until told otherwise the peer answers what the window ignores, so the Hellos go on.
    std::unique_ptr<DiscoveryPeer> Discovery = std::make_unique<DiscoveryPeer>(15999, "127.0.0.1", "not yet");
};

// The first datagram must read "Hello" and come from the window's discovery port on loopback, with
// the status reading "Pinged server".
TEST_F(Hello, IsFiveBytesFromTheBoundPort)
{
    ASSERT_TRUE(WaitForHellos(1));
    const DiscoveryPeer::Datagram hello = Discovery->Received()[0];
    EXPECT_EQ(hello.Data, "Hello");
    EXPECT_EQ(hello.FromPort, DiscoveryPort());
    EXPECT_EQ(hello.FromIP, "127.0.0.1");
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
}

TEST_F(Hello, TheWatchdogRepeatsItUntilRegisteredAndTheServerPictureAtAnyTime)
{
    ASSERT_TRUE(WaitForHellos(1));
    Window->TimerServerWatchdog->Tick();
    Window->TimerServerWatchdog->Tick();
    // One Hello at start plus two ticks gives three; the answer below makes a fourth.
    ASSERT_TRUE(WaitForHellos(3));
    EXPECT_EQ(Window->TimerServerWatchdog->Interval(), 5000u);

    // From here the peer answers with the REST peer's host and port, so the next Hello leads to
    // registration.
    Discovery->SetAnswer(Peer.Host(), Peer.Port());
    Window->TimerServerWatchdog->Tick();
    ASSERT_TRUE(WaitFor([&] { return Window->CallbackChannelRegistered(); }));
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());

    // Empties the log so CountLogged sees only what follows.
    TakeLog();
    Window->TimerServerWatchdog->Tick();
    // Waits the full 300 ms so a stray Hello has time to arrive; the result is ignored.
    WaitFor([] { return false; }, 300);
    EXPECT_EQ(HellosHeard(), 4u) << "no Hello once registered";
    EXPECT_EQ(CountLogged("Sending Hello"), 0u);

    // The first click on the message bar brings the status layer up, the second hits the
    // server picture on it.
    const TPointF picture = Window->Image1->AbsoluteRect().CenterPoint();
    for (int click = 0; click < 2; ++click) {
        Window->PointerDown(TMouseButton::mbLeft, {}, picture.X, picture.Y);
        Window->PointerUp(TMouseButton::mbLeft, {}, picture.X, picture.Y);
    }
    // The click brings the fifth Hello; its answer unregisters once, registers again and shows the
    // register layout.
    ASSERT_TRUE(WaitForHellos(5));
    ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client Unregistering Client") == 1; }))
        << "its answer runs the whole discovery again";
    EXPECT_TRUE(WaitFor([&] { return Window->CallbackChannelRegistered() && Window->LayoutRegister->Visible(); }));
}

TEST_F(Hello, AServerThatDiesAndComesBackIsFoundAgainWithoutARestart)
{
    Peer.SetReply("RegisterPlayer", TPeerReply::Text("1"));
    ServeState(GameState);
    Discovery->SetAnswer(Peer.Host(), Peer.Port());
    Window->TimerServerWatchdog->Tick();
    ASSERT_TRUE(WaitFor([&] { return Window->LayoutRegister->Visible(); }));
    RegisterAs("Ann");
    ASSERT_EQ(Window->HandRow()->ChildrenCount(), 3);
    ASSERT_TRUE(WaitForChannels());

    // The server goes away: all of it.
    const int restPort = Peer.Port();
    // The ports are saved so the server can come back on the same ones.
    const std::uint16_t channelPort = Channels->Port();
    // Destroying the peers frees port 15999 and the channel port for their return below.
    Discovery.reset();
    Channels.reset();
    Peer.Stop();
    ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client DS Callback Channel Error ") == 2; }))
        << "each channel says it was lost";
    EXPECT_FALSE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);
    ASSERT_TRUE(Window->TimerServerWatchdog->Enabled());
    TakeLog();
    Window->TimerServerWatchdog->Tick();
    // The first tick after the loss logs exactly one line, the Hello.
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Yarv Client Sending Hello to 15999"}) << "Hellos again";

    // It comes back on the same ports, knowing nothing of the client.
    Peer.Start(restPort);
    Channels = std::make_unique<ChannelPeer>(channelPort);
    // The new peer answers from its first Hello, unlike the fixture's.
    Discovery = std::make_unique<DiscoveryPeer>(15999, "127.0.0.1", DiscoveryPeer::Answer(Peer.Host(), restPort));
    Window->TimerServerWatchdog->Tick();
    ASSERT_TRUE(WaitForHellos(1));
    ASSERT_TRUE(WaitFor([&] { return Window->LayoutRegister->Visible(); })) << testing::PrintToString(TakeLog());
    EXPECT_TRUE(Window->CallbackChannelRegistered());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Green);
    EXPECT_FALSE(Window->TimerServerWatchdog->Enabled());
    ASSERT_TRUE(WaitForChannels());

    Peer.ClearRequests();
    RegisterAs("Ann");
    EXPECT_EQ(Peer.CallsOf("RegisterPlayer").size(), 1u);
    EXPECT_FALSE(Window->LayoutRegister->Visible());
    // Registration may already have caused PlayerUpdate calls, so the count is taken now and the
    // broadcast must add exactly one.
    const size_t refreshes = Peer.CallsOf("PlayerUpdate").size();
    ASSERT_GT(Channels->Broadcast("YarvUpdate"), 0);
    EXPECT_TRUE(WaitFor([&] { return Peer.CallsOf("PlayerUpdate").size() == refreshes + 1; }))
        << "the new channel's signals redraw the table";
}

} // namespace
