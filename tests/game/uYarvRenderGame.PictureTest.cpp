// Paints the real window after a four-player state into PNG files next to the test program
// (game-window@1x.png, game-window@2x.png), so the table can be looked at, and checks the
// places a player looks at first.
#include "GameWindowFixture.h"

#include "platform/host/PainterCanvas.h"
#include "platform/ui/Screen.h"

#include <QColor>
#include <QImage>

namespace {

// Ann's member is the only one that lists its cards. Table card 36 is killed by 38, while 5 and 40
// are not killed.
const char* const FourPlayers = R"({
  "playerBOB": {"displayname": "Bob", "hand": {"count": 5}},
  "playerANN": {"id": 7, "mode": 1, "displayname": "Ann",
                "hand": {"count": 6, "cards": [{"card": 0}, {"card": 12}, {"card": 22},
                                                {"card": 30}, {"card": 37}, {"card": 51}]}},
  "playerCY": {"displayname": "Cy", "hand": {"count": 6}},
  "playerDORA": {"displayname": "Dora", "hand": {"count": 3}},
  "currentplayer": "BOB",
  "inplay": {"cards": [{"card": 36, "killingcard": 38}, {"card": 5, "killingcard": -1},
                        {"card": 40, "killingcard": -1}]},
  "cardsremaining": 17, "cardsdead": 4, "trumpcard": 27
})";

// The parameter is the display pixel ratio. It is set before the base SetUp so the window is built
// at that ratio, and reset to 1 after teardown for the tests that follow.
class WindowPicture : public GameWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        SetDisplayPixelRatio(static_cast<float>(GetParam()));
        GameWindowTest::SetUp();
    }
    void TearDown() override
    {
        GameWindowTest::TearDown();
        SetDisplayPixelRatio(1);
    }
};

bool IsFelt(QColor AColor)
{
    // A pixel counts as felt when green exceeds red by more than 30 and blue by more than 20. For
    // example, (40, 120, 60) is felt and white (255, 255, 255) is not.
    return AColor.green() > AColor.red() + 30 && AColor.green() > AColor.blue() + 20;
}

} // namespace

TEST_P(WindowPicture, AFourPlayerTableAsThePlayerSeesIt)
{
    const int ratio = GetParam();
    NameThePlayer("Ann");
    ServeState(FourPlayers);
    Window->Update(nullptr);
    // Layout is applied before painting so the controls stand in their final places.
    Window->ApplyPendingLayout();

    const QImage picture = PaintFormToImage(*Window, ratio);
    // The logical size is 1013×597, so at ratio 2 the image must be 2026×1194.
    ASSERT_EQ(picture.width(), 1013 * ratio);
    ASSERT_EQ(picture.height(), 597 * ratio);
    ASSERT_TRUE(picture.save(QString("game-window@%1x.png").arg(ratio)));

    // Turns a point local to AControl into absolute coordinates. It then scales by the ratio and
    // truncates to an image pixel.
    const auto at = [&](const TControl& AControl, float AX, float AY) {
        const TPointF p = AControl.LocalToAbsolute({AX, AY});
        return picture.pixelColor(int(p.X * ratio), int(p.Y * ratio));
    };
    // The middle of each hand card and of each table card is a card, not felt.
    for (const TCardHandLayout* row : {Window->HandRow(), Window->TableRow()})
        for (int i = 0; i < row->ChildrenCount(); ++i) {
            const TCardLayout& view = *row->CardAtIndex(i);
            EXPECT_FALSE(IsFelt(at(*view.Card(), view.Card()->Width() / 2, view.Card()->Height() / 2)))
                << "card " << view.Card()->CardIndex();
        }
    // Only the three other players, Bob, Cy and Dora, get a place in the players row.
    EXPECT_EQ(Window->PlayersRow()->ChildrenCount(), 3);
    EXPECT_TRUE(Window->ButtonEndTurn->ParentedVisible());
    EXPECT_TRUE(Window->RectangleDisableEndTurn->ParentedVisible());
    EXPECT_TRUE(Window->LayoutKill->ParentedVisible());
    // The caption is "id:name [mode]", built from Ann's id 7 and her mode 1.
    EXPECT_EQ(Window->Caption(), "7:Ann [Defending]");
}

// Every test of the suite runs once at 1x and once at 2x.
INSTANTIATE_TEST_SUITE_P(PixelRatio, WindowPicture, ::testing::Values(1, 2));
