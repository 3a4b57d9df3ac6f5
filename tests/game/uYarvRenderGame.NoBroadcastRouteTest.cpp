// The window on a machine whose network gives the broadcast no route, as when the network is
// down. The test program runs in a private network with loopback alone, where the test adds
// the broadcast route when it wants one.
#include "GameWindowFixture.h"

#include "PrivateNetwork.h"

namespace {

class NoBroadcastRoute : public GameWindowTest {
protected:
    void BeforeShow() override { Window->IdUDPServer1->SetBroadcastIP("255.255.255.255"); }
};

TEST_F(NoBroadcastRoute, TheWindowShowsFullySaysWhyAndTheWatchdogTriesAgainUntilAHelloGoesOut)
{
    // The first showing ran to its end.
    EXPECT_FALSE(Window->LayoutKill->Visible());
    EXPECT_FALSE(Window->LayoutPlay->Visible());
    EXPECT_FALSE(Window->LayoutSend->Visible());
    EXPECT_FALSE(Window->ButtonEndTurn->Visible());
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);

    const std::string unsent =
        "YarvClient Discovery cannot send Hello: Could not send datagram to 255.255.255.255:15999: "
        "Network is unreachable";
    const std::vector<std::string> failedHello{"Yarv Client Sending Hello to 15999", unsent};
    EXPECT_EQ(TakeLog(), failedHello);
    EXPECT_EQ(Window->LabelStatus->Text(), unsent);
    EXPECT_TRUE(Window->IdUDPServer1->Active()) << "the socket stays bound for the answer";

    Window->TimerServerWatchdog->Tick();
    EXPECT_EQ(TakeLog(), failedHello) << "every tick tries again";

    ASSERT_EQ(RouteBroadcastOverLoopback(), "");
    Window->TimerServerWatchdog->Tick();
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"Yarv Client Sending Hello to 15999"});
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
    EXPECT_TRUE(Window->TimerServerWatchdog->Enabled());
}

} // namespace
