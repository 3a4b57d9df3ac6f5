/*
 * Tests the game window's life cycle. The tests check how a resize splits the window into bands
 * and how the felt is painted. They check the client id and the two channels named at creation,
 * and the bare state shown before any server answers. They also check how an exception in an event
 * handler is logged, and that closing and destroying the window contact no server. Each test works
 * on the fixture's Window. Peer counts server requests, and TakeLog returns the log lines gathered
 * since the last call.
 */
#include "GameWindowFixture.h"

#include "peer/channel/ChannelPeer.h"
#include "platform/host/PainterCanvas.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Screen.h"

#include <QImage>

#include <algorithm>
#include <cstdlib>
#include <cctype>

namespace {

using WindowLife = GameWindowTest;

} // namespace

TEST_F(WindowLife, ResizeSplitsTheWindowIntoBandsWithoutRounding)
{
    struct Case {
        float Width, Height;
        float Players, Center, Cards, Bottom, ListWidth, ListHeight;
    };
    // The bands are fixed fractions with no rounding. For 1013 by 597: the players band is
    // 597*0.2=119.4, the centre 0.4, the cards 0.3 and the bottom 0.1. The player list is
    // 1013*0.8=810.4 wide and 597*0.8=477.6 high. A height of 1 gives 0.2, 0.4, 0.3 and 0.1.
    for (const Case& c : {Case{1013, 597, 119.4f, 238.8f, 179.1f, 59.7f, 810.4f, 477.6f},
                          Case{1013, 1, 0.2f, 0.4f, 0.3f, 0.1f, 810.4f, 0.8f}}) {
        SCOPED_TRACE(c.Height);
        // Read right after the resize: the form's next layout pass may give the client-aligned
        // bands what the edge-aligned ones leave.
        Window->SetClientSize(c.Width + 1, c.Height + 1);
        Window->SetClientSize(c.Width, c.Height);
        EXPECT_FLOAT_EQ(Window->LayoutPlayers->Height(), c.Players);
        EXPECT_FLOAT_EQ(Window->LayoutCenter->Height(), c.Center);
        EXPECT_FLOAT_EQ(Window->LayoutCards->Height(), c.Cards);
        EXPECT_FLOAT_EQ(Window->LayoutBottom->Height(), c.Bottom);
        EXPECT_FLOAT_EQ(Window->LayoutPlayerList->Width(), c.ListWidth);
        EXPECT_FLOAT_EQ(Window->LayoutPlayerList->Height(), c.ListHeight);
        EXPECT_FLOAT_EQ(Window->LayoutRight->Width(), Window->LayoutRight->Height());
        // EXPECT_EQ rather than EXPECT_FLOAT_EQ, so the bone yard must be exactly half the width.
        EXPECT_EQ(Window->LayoutBoneYard->Width(), Window->LayoutRight->Width() / 2) << "exactly half, fractions kept";
    }
}

TEST_F(WindowLife, TheFeltIsTheLampStretchedOverTheTableUnderFibresLaidEdgeToEdge)
{
    for (const float ratio : {1.0f, 2.0f}) {
        SCOPED_TRACE(ratio);
        // Coordinates are in form units; scaling them by ratio finds the same point in an image
        // painted at twice the resolution.
        const auto Green = [&](const QImage& AImage, int AX, int AY) {
            return qGreen(AImage.pixel(static_cast<int>(AX * ratio), static_cast<int>(AY * ratio)));
        };
        Window->ImageFeltFibres->SetVisible(true);
        const QImage felt = PaintFormToImage(*Window, ratio);
        Window->ImageFeltFibres->SetVisible(false);
        // Painting with and without the fibres, and subtracting the two, isolates what the fibres
        // add.
        const QImage bare = PaintFormToImage(*Window, ratio);
        Window->ImageFeltFibres->SetVisible(true);
        // The lamp lights the middle of the table; the corner above the players is in shade.
        EXPECT_GT(Green(bare, 506, 298), Green(bare, 300, 2) + 25);
        // The fibres are a faint texture over it: many points change, none by much, and the
        // change comes back one fibres picture (192 units) further on, not at any other
        // distance. Sampled where nothing lies on the felt before a server answers.
        const auto Fibres = [&](int AX, int AY) { return Green(felt, AX, AY) - Green(bare, AX, AY); };
        int changed = 0, samples = 0;
        double samePlace = 0, elsewhere = 0;
        for (int y = 125; y < 215; y += 3) {
            for (int x = 260; x < 560; x += 3) {
                ASSERT_LE(std::abs(Fibres(x, y)), 32) << x << ", " << y;
                samePlace += std::abs(Fibres(x, y) - Fibres(x + 192, y + 192));
                // The shift of 37 units moves off the 192-unit repeat, so the difference there
                // should be much larger than at the matching point.
                elsewhere += std::abs(Fibres(x, y) - Fibres(x + 192 + 37, y + 192));
                changed += Fibres(x, y) != 0;
                ++samples;
            }
        }
        EXPECT_GT(changed, samples / 4);
        EXPECT_LT(samePlace / samples, 1.0);
        // Fibres that repeat at 192 units keep samePlace near 0, while elsewhere has to exceed
        // three times that plus one.
        EXPECT_GT(elsewhere / samples, 3 * samePlace / samples + 1);
        EXPECT_FALSE(Window->ImageFeltFibres->HitTest()) << "clicks reach the table under the fibres";
    }
}

TEST_F(WindowLife, CreationNamesTheClientAndItsChannels)
{
    const std::string id = Window->ClientID();
    // The id must be 32 alphanumeric characters, and each channel's manager id is the id plus a
    // suffix.
    ASSERT_EQ(id.size(), 32u);
    EXPECT_TRUE(std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c); })) << id;
    EXPECT_EQ(Window->DSChannelYarvUpdate->ManagerId(), id + "-Update");
    EXPECT_EQ(Window->DSChannelYarvComm->ManagerId(), id + "-Comm");
    for (const auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()}) {
        EXPECT_EQ(channel->DSPort(), "211");
        EXPECT_EQ(channel->CommunicationProtocol(), "tcp/ip");
    }
    EXPECT_EQ(Window->DSChannelYarvUpdate->ChannelName(), "YarvUpdate");
    EXPECT_EQ(Window->DSChannelYarvComm->ChannelName(), "YarvComm");

    // A second window is created and freed by hand to show that each window draws its own id.
    auto* second = new TGameWindowProbe(nullptr);
    second->Created();
    EXPECT_NE(second->ClientID(), id) << "every window makes its own id";
    TComponent::Free(second);
    // Application.OnException is attached again to the fixture's window after the second one is
    // freed.
    Application.OnException = [this](TObject* sender, const Exception& e) { Window->AppException(sender, e); };
}

TEST_F(WindowLife, ShowingLeavesTheTableBareUntilAServerAnswers)
{
    EXPECT_EQ(Window->Caption(), "Yarv []");
    EXPECT_FALSE(Window->LayoutRegister->Visible());
    EXPECT_FALSE(Window->LayoutPlayerList->Visible());
    EXPECT_TRUE(Window->LayoutStatus->Visible());
    EXPECT_EQ(Window->LayoutStatus->Opacity(), 0);
    // None of the play controls show before the server answers.
    for (const TControl* hidden : {Window->LayoutPlay, Window->LayoutKill, Window->LayoutSend, Window->ButtonEndTurn})
        EXPECT_FALSE(hidden->Visible()) << hidden->Name();
    EXPECT_EQ(Window->ColorButton1->Color(), TAlphaColors::Red);
    EXPECT_EQ(Window->LabelStatus->Text(), "Pinged server");
    EXPECT_TRUE(Window->TimerServerWatchdog->Enabled());
    // The play mode is -1 until a server answer sets it.
    EXPECT_EQ(Window->PlayMode(), -1);
    EXPECT_EQ(Window->CardWidth(), 100);
    EXPECT_EQ(Window->CardHeight(), 150);
    EXPECT_EQ(Window->EndTurnDelay(), 5);
    // The rows are the last children of their containers; the touch area lies over the players.
    EXPECT_EQ(Window->LayoutCards->Children(Window->LayoutCards->ChildrenCount() - 1), Window->HandRow());
    EXPECT_EQ(Window->LayoutInPlay->Children(Window->LayoutInPlay->ChildrenCount() - 1), Window->TableRow());
    EXPECT_GT(Window->RectanglePlayerTouchArea->Index(), Window->PlayersRow()->Index());
}

TEST_F(WindowLife, AnExceptionIsOneLogLineAndTheNextEventIsHandled)
{
    // This first call empties the log, so the later comparison sees only the handler's line.
    TakeLog();
    Window->LayoutMessages->OnClick = [](TObject*) { throw EConvertError("'x' is not a valid integer value"); };
    // A press and release at 500,570 land on the message layer and fire its OnClick.
    Window->PointerDown(TMouseButton::mbLeft, {}, 500, 570);
    Window->PointerUp(TMouseButton::mbLeft, {}, 500, 570);
    // The line is the form name, the sender's class and the exception text; no dialog is opened.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Form Yarv Server TLayout 'x' is not a valid integer value"}));
    EXPECT_TRUE(Dialogs.Calls().empty());

    Window->LayoutMessages->OnClick = [this](TObject*) { Window->LabelStatus->SetText("clicked"); };
    Window->PointerDown(TMouseButton::mbLeft, {}, 500, 570);
    Window->PointerUp(TMouseButton::mbLeft, {}, 500, 570);
    EXPECT_EQ(Window->LabelStatus->Text(), "clicked");

    Window->AppException(nullptr, Exception("no sender"));
    // With no sender, "nil" takes the class name's place.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"Form Yarv Server nil no sender"}));
}

TEST_F(WindowLife, ClosingEndsTheProgramAndDestroyingBeforeRegistrationCallsNoChannel)
{
    // Both channels are pointed at a local listener, so any connection made during destruction
    // would be counted.
    ChannelPeer channels;
    for (auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()}) {
        channel->SetDSHostname("127.0.0.1");
        channel->SetDSPort(std::to_string(channels.Port()));
    }
    Window->Close();
    EXPECT_TRUE(Application.Terminated());
    EXPECT_EQ(Peer.RequestCount(), 0u) << "closing calls no server method";

    // FormDestroy frees the REST client before the window itself is destroyed.
    Window->FormDestroy(Window);
    EXPECT_EQ(Window->YarvServer(), nullptr) << "the REST client is freed";
    DestroyWindow();
    EXPECT_EQ(channels.AcceptedConnections(), 0);
    EXPECT_EQ(Peer.RequestCount(), 0u);
}
