// Card moves made of real Qt mouse events, in the window that shows the game on the screen.
#include "PlayingFixture.h"

#include "platform/host/FormWindow.h"
#include "platform/host/HostFonts.h"
#include "platform/host/PainterCanvas.h"

#include "ui/PictureDifference.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include <memory>

namespace {

// Fixture that puts PlayingTest's game window on the real screen as a TFormWindow. Tests then
// drive it with Qt mouse events and compare what the screen shows with a full paint.
class CardMovesOnScreen : public PlayingTest {
protected:
    void SetUp() override
    {
        PlayingTest::SetUp();
        HostFonts::Load();
        // TFormWindow is built around *Window, so it can only be made after the base SetUp has
        // run.
        Shown = std::make_unique<TFormWindow>(*Window);
        Shown->show();
        // Mouse events and screen grabs need a window that is actually exposed. A failed wait
        // aborts the test here, before any of its steps run.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Shown.get()));
    }

    void TearDown() override
    {
        // Shown is destroyed before the base teardown because it was built on *Window.
        Shown.reset();
        PlayingTest::TearDown();
    }

    // Rounds each coordinate to the nearest pixel, so (10.5, 3.4) becomes (11, 3).
    static QPoint Pixel(TPointF AAt) { return QPoint(qRound(AAt.X), qRound(AAt.Y)); }

    // Handles everything already asked for, repaints included, without waiting for more.
    static void Flush()
    {
        // Three rounds, so that events posted while earlier ones are handled are delivered as
        // well.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }

    // Moves onto the start point, presses, makes one move in between and one onto the target, then
    // releases. The window sees motion between press and release, and the drop is handled before
    // the method returns.
    void DragWithTheMouse(TPointF AFrom, TPointF ATo)
    {
        QWindow* window = Shown->windowHandle();
        QTest::mouseMove(window, Pixel(AFrom));
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, Pixel(AFrom));
        QTest::mouseMove(window, Pixel(Mid(AFrom, ATo)));
        QTest::mouseMove(window, Pixel(ATo));
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, Pixel(ATo));
        Flush();
    }

    // What the screen shows of the window now.
    QImage OnScreen() const { return Shown->screen()->grabWindow(Shown->winId()).toImage(); }

    std::unique_ptr<TFormWindow> Shown;
};

const std::vector<int> Hand{12, 25, 38};
const std::vector<TTableCard> Table{{30}, {3}};

} // namespace

TEST_F(CardMovesOnScreen, AMouseDragPlaysACardAndAnotherKillsATableCard)
{
    ShowTable(State(Hand, Table));
    Flush();

    // Dropping hand card 1 (25) on free table space makes one PlayCard call with the inputs "3"
    // and "25".
    DragWithTheMouse(HandCard(1), OnTable(600, 100));
    ASSERT_EQ(Peer.CallsOf("PlayCard").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("PlayCard")[0].Inputs, (std::vector<std::string>{"3", "25"}));

    // The drop point is 30 px left of TableCard(0) but still lands on table card 30. Hand card 0
    // (12) therefore kills it, and KillCard gets "3", "12", "30".
    DragWithTheMouse(HandCard(0), TableCard(0) + TPointF{-30, 0});
    ASSERT_EQ(Peer.CallsOf("KillCard").size(), 1u);
    EXPECT_EQ(Peer.CallsOf("KillCard")[0].Inputs, (std::vector<std::string>{"3", "12", "30"}));
    EXPECT_FALSE(Window->DragCard()->Visible());
}

TEST_F(CardMovesOnScreen, WhileTheCardMovesTheScreenShowsWhatAWholePaintShows)
{
    ShowTable(State(Hand, Table));
    Flush();
    QWindow* window = Shown->windowHandle();
    const TPointF from = HandCard(2);
    QTest::mouseMove(window, Pixel(from));
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, Pixel(from));
    // After each move the events are flushed, and the drag card's centre must sit on the rounded
    // pointer position.
    for (const TPointF to : {from + TPointF{-40, -30}, OnTable(300, 80), OnTable(330, 90), OnTable(520, 120)}) {
        QTest::mouseMove(window, Pixel(to));
        Flush();
        EXPECT_TRUE(Near(Window->DragCard()->BoundsRect().CenterPoint(), TPointF(Pixel(to).x(), Pixel(to).y())));
    }
    // Only what the card left and entered was painted again, and no trace of it is left behind.
    EXPECT_LE(MaxChannelDifference(OnScreen(), PaintFormToImage(*Window, Shown->devicePixelRatioF())), 1);
    // Releases the button so no press is left open when the fixture tears down.
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, Pixel(OnTable(520, 120)));
}
