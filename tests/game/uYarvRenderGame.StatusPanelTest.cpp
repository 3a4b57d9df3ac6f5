/*
 * Tests the status layer that shares the window's bottom bar with the message layer. Clicking the
 * colour swatch raises the status layer and starts a fade whose direction depends on the layer's
 * opacity at the time of the click. Clicks on the bar switch the layer between shown and hidden.
 * The fixture helpers read the stacking order from the two layers' Index values, click the swatch,
 * and stop the fade so its end value can be checked.
 */
#include "PlayingFixture.h"

namespace {

class StatusPanel : public PlayingTest {
protected:
    // The status layer's place among the bar's two layers: true when it lies above the messages.
    bool StatusOnTop() const { return Window->LayoutStatus->Index() > Window->LayoutMessages->Index(); }
    void ClickTheSwatch() { Click(PointOn(Window->ColorButton1)); }
    // Stopping the animation leaves the opacity at the animation's end value, so the checks that
    // follow read a finished fade.
    void FinishFade() { Window->FloatAnimationShowStatus->Stop(); }
};

} // namespace

TEST_F(StatusPanel, TheSwatchFadesTheStatusInAtMostNinetyPercentAndOutAbove)
{
    ASSERT_EQ(Window->LayoutStatus->Opacity(), 0) << "as the window shows it";
    ASSERT_FALSE(StatusOnTop());
    struct Case {
        float Opacity;
        bool FadesOut;
    };
    // The 0.9 and 0.95 cases sit on either side of the switch: at 0.9 the swatch still fades in to
    // 1, and at 0.95 it fades out to 0.
    for (const Case c : {Case{0, false}, Case{0.9f, false}, Case{0.95f, true}, Case{1, true}}) {
        SCOPED_TRACE(c.Opacity);
        Window->LayoutStatus->SetOpacity(c.Opacity);
        // Each round puts the messages back on top, so the click itself has to raise the status
        // layer.
        Window->LayoutMessages->BringToFront();
        ClickTheSwatch();
        EXPECT_EQ(Window->FloatAnimationShowStatus->Inverse(), c.FadesOut);
        EXPECT_TRUE(Window->FloatAnimationShowStatus->Running());
        EXPECT_TRUE(StatusOnTop());
        FinishFade();
        EXPECT_EQ(Window->LayoutStatus->Opacity(), c.FadesOut ? 0 : 1) << "from the fixed start and stop values";
    }
}

TEST_F(StatusPanel, ClicksOnTheBarRaiseOrHideTheStatusLayer)
{
    const TPointF bar = PointOn(Window->LayoutMessages);
    Click(bar);
    EXPECT_TRUE(Window->LayoutStatus->Visible());
    EXPECT_TRUE(StatusOnTop());
    EXPECT_EQ(Window->LayoutStatus->Opacity(), 0) << "raised as it was: still see-through";

    // Now on top, even see-through, it takes the next click on the bar and goes.
    ASSERT_EQ(Window->ObjectAtPoint(bar), Window->LayoutStatus);
    // Moving the label out of place checks that the click which hides the layer also puts the
    // label back as the layer's last child.
    Window->LabelStatus->SendToBack();
    Click(bar);
    EXPECT_FALSE(Window->LayoutStatus->Visible());
    EXPECT_EQ(Window->LabelStatus->Index(), Window->LayoutStatus->ChildrenCount() - 1);
    EXPECT_EQ(Window->ObjectAtPoint(bar), Window->LayoutMessages) << "the messages are uncovered";
}

TEST_F(StatusPanel, AHiddenStatusLayerStaysHiddenWhileItFades)
{
    // The handler is called directly, which hides the layer without a pointer event.
    Window->LayoutStatusClick(Window->LayoutStatus);
    ASSERT_FALSE(Window->LayoutStatus->Visible());
    ClickTheSwatch();
    FinishFade();
    EXPECT_EQ(Window->LayoutStatus->Opacity(), 1);
    // The fade runs to full opacity, yet the layer still stays hidden.
    EXPECT_FALSE(Window->LayoutStatus->Visible());
    Click(PointOn(Window->LayoutMessages));
    EXPECT_TRUE(Window->LayoutStatus->Visible()) << "until the message layer is clicked";
}
