/*
 * Tests TFormWindow, the Qt window that shows a TForm. The window follows the form's caption, size
 * and visibility, feeds user resizes back into the form and its aligned controls, and asks the
 * form's OnClose before closing. It paints once per batch of changes, holds paints while the form
 * is inside BeginUpdate and EndUpdate, and routes mouse and touchpad swipe events to the control
 * under the pointer in that control's own coordinates. Each test builds its form first and then
 * calls Show, which waits until the window is exposed. The last case checks that the window
 * outlives its form.
 */
#include "SceneForm.h"

#include "platform/host/FormWindow.h"
#include "platform/host/HostFonts.h"

#include "platform/ui/GestureManager.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Journal = std::vector<std::string>;

// Runs the event loop until the condition holds or a generous time has passed.
bool WaitFor(const std::function<bool()>& ACondition)
{
    // Allows 20 s in all; each processEvents call waits at most 20 ms for events, so the condition
    // is checked often.
    QDeadlineTimer deadline(20000);
    while (!ACondition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

std::string Describe(TShiftState AShift)
{
    // Joins the names of the held states with '+' in the table's order, so Shift with the left
    // button gives "shift+left". An empty set gives "-".
    std::string text;
    const std::pair<TShiftState::Item, const char*> names[] = {
        {TShiftState::ssShift, "shift"}, {TShiftState::ssAlt, "alt"},       {TShiftState::ssCtrl, "ctrl"},
        {TShiftState::ssLeft, "left"},   {TShiftState::ssRight, "right"},   {TShiftState::ssMiddle, "middle"},
        {TShiftState::ssDouble, "double"},
    };
    for (const auto& [item, name] : names)
        if (AShift.Contains(item))
            text += std::string(text.empty() ? "" : "+") + name;
    return text.empty() ? "-" : text;
}

const char* Describe(TMouseButton AButton)
{
    switch (AButton) {
    case TMouseButton::mbLeft: return "L";
    case TMouseButton::mbRight: return "R";
    case TMouseButton::mbMiddle: return "M";
    }
    // Reached only for a value that none of the cases matches.
    return "?";
}

class FormWindow : public ::testing::Test {
protected:
    FormWindow() { HostFonts::Load(); }

    void Show(TForm& AForm)
    {
        // The window is made before AForm.Show(), so it already exists to follow the form becoming
        // visible.
        Window = std::make_unique<TFormWindow>(AForm);
        AForm.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    std::unique_ptr<TFormWindow> Window;
};

} // namespace

TEST_F(FormWindow, GrabbedWindowShowsTheForm)
{
    TSceneForm form;
    Show(form);
    EXPECT_EQ(Window->size(), QSize(200, 150));
    const QImage image = Window->grab().toImage();
    ExpectScene(image, image.devicePixelRatio());
}

TEST_F(FormWindow, FollowsTheFormsCaptionSizeAndVisibility)
{
    TForm form(nullptr);
    form.SetCaption("Yarv []");
    form.SetClientSize(300, 200);
    Show(form);
    EXPECT_EQ(Window->windowTitle(), QString("Yarv []"));
    EXPECT_EQ(Window->size(), QSize(300, 200));

    form.SetCaption("Yarv [Ann]");
    form.SetClientSize(1013, 597);
    EXPECT_EQ(Window->windowTitle(), QString("Yarv [Ann]"));
    // The size reaches the window through the event loop, hence WaitFor, while the title is
    // checked at once.
    EXPECT_TRUE(WaitFor([&] { return Window->size() == QSize(1013, 597); }));
    EXPECT_EQ(form.ClientWidth(), 1013);

    // A fractional size shows as whole pixels and stays fractional in the form.
    form.SetClientSize(400.4f, 300.6f);
    // 400.4 rounds down to 400 and 300.6 rounds up to 301.
    EXPECT_TRUE(WaitFor([&] { return Window->size() == QSize(400, 301); }));
    // Handles any resize that comes back from the window, so the checks below show the form keeps
    // 400.4 × 300.6 rather than taking the window's whole pixels.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.ClientWidth(), 400.4f);
    EXPECT_EQ(form.ClientHeight(), 300.6f);

    form.Hide();
    EXPECT_FALSE(Window->isVisible());
    form.Show();
    EXPECT_TRUE(Window->isVisible());
}

TEST_F(FormWindow, UserResizingResizesTheFormAndItsControls)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    auto* client = new TLayout(&form);
    form.AddObject(client);
    client->SetAlign(TAlignLayout::Client);
    Journal journal;
    form.OnResize = [&](TObject*) { journal.push_back(Format("form %.0fx%.0f", {form.Width(), form.Height()})); };
    client->OnResize = [&](TObject*) {
        journal.push_back(Format("client %.0fx%.0f", {client->Width(), client->Height()}));
    };
    Show(form);
    journal.clear();

    Window->resize(500, 320);
    EXPECT_TRUE(WaitFor([&] { return form.ClientWidth() == 500; }));
    EXPECT_EQ(form.ClientHeight(), 320);
    // The client-aligned layout reports its new size before the form's own OnResize.
    EXPECT_EQ(journal, (Journal{"client 500x320", "form 500x320"}));
}

TEST_F(FormWindow, ClosingAsksTheForm)
{
    TForm form(nullptr);
    Show(form);
    // caNone makes the first close a refusal, and caHide later lets it through.
    TCloseAction answer = TCloseAction::caNone;
    int asked = 0;
    form.OnClose = [&](TObject*, TCloseAction& AAction) {
        ++asked;
        AAction = answer;
    };

    Window->close();
    // The handler has run by the time close() returns, with no waiting.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Window->isVisible()) << "the form said no";
    EXPECT_TRUE(form.Visible());

    answer = TCloseAction::caHide;
    Window->close();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(form.Visible());
}

TEST_F(FormWindow, RepaintsOnlyWhenTheFormChangesAndNotInsideItsUpdateBracket)
{
    TForm form(nullptr);
    auto* box = new TRectangle(&form);
    form.AddObject(box);
    Show(form);

    int paints = 0;
    struct TPaintCounter : QObject {
        int& Count;
        explicit TPaintCounter(int& ACount) : Count(ACount) {}
        bool eventFilter(QObject*, QEvent* AEvent) override
        {
            if (AEvent->type() == QEvent::Paint)
                ++Count;
            return false;
        }
    } counter(paints);
    Window->installEventFilter(&counter);

    // Many changes in one go: one picture.
    for (int i = 0; i < 20; ++i)
        box->Position().SetX(float(i));
    EXPECT_TRUE(WaitFor([&] { return paints >= 1; }));
    // The extra 50 ms gives a second paint time to arrive if the 20 moves had caused one.
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 1);

    form.BeginUpdate();
    box->Fill().SetColor(0xFF00FF00);
    box->SetSize(80, 80);
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(paints, 1) << "painted inside the update bracket";
    form.EndUpdate();
    // The box now covers x 19 to 99 and y 0 to 80, so pixel (40,40) must show the new green.
    EXPECT_TRUE(WaitFor([&] { return paints == 2; }));
    EXPECT_EQ(Window->grab().toImage().pixelColor(40, 40), QColor(0, 255, 0));
    Window->removeEventFilter(&counter);
}

// Real mouse events, through Qt's own event delivery (double-click detection included), reach the
// control under the pointer in its own coordinates.
TEST_F(FormWindow, MouseEventsReachTheControlUnderThePointer)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    Journal journal;
    auto watch = [&](TControl* AControl, const std::string& AName) {
        AControl->OnMouseDown = [&journal, AName](TObject*, TMouseButton b, TShiftState s, float x, float y) {
            journal.push_back(AName + Format(" down %s %s %.1f,%.1f", {Describe(b), Describe(s), x, y}));
        };
        AControl->OnMouseMove = [&journal, AName](TObject*, TShiftState s, float x, float y) {
            journal.push_back(AName + Format(" move %s %.1f,%.1f", {Describe(s), x, y}));
        };
        AControl->OnMouseUp = [&journal, AName](TObject*, TMouseButton b, TShiftState s, float x, float y) {
            journal.push_back(AName + Format(" up %s %s %.1f,%.1f", {Describe(b), Describe(s), x, y}));
        };
        AControl->OnClick = [&journal, AName](TObject*) { journal.push_back(AName + " click"); };
        AControl->OnDblClick = [&journal, AName](TObject*) { journal.push_back(AName + " dblclick"); };
    };
    watch(&form, "form");
    auto* plain = new TRectangle(&form);
    form.AddObject(plain);
    plain->SetBounds(10, 10, 100, 100);
    watch(plain, "plain");
    // Turned upside down about its centre (200,60): form point (190,50) is its local (50,30).
    auto* turned = new TRectangle(&form);
    form.AddObject(turned);
    turned->SetBounds(160, 40, 80, 40);
    turned->SetRotationAngle(180);
    watch(turned, "turned");
    Show(form);
    QWindow* window = Window->windowHandle();
    ASSERT_NE(window, nullptr);

    // Moves before pressing so the first event at (30,40) is a move. In plain's coordinates that
    // point is (20,30), since plain is placed at (10,10).
    QTest::mouseMove(window, QPoint(30, 40));
    QTest::mousePress(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(30, 40));
    QTest::mouseMove(window, QPoint(35, 45));
    QTest::mouseRelease(window, Qt::LeftButton, Qt::ShiftModifier, QPoint(35, 45));
    // Both the right click and the double-click at (190,50) land in turned and show as its local
    // (50,30).
    QTest::mouseClick(window, Qt::RightButton, Qt::ControlModifier, QPoint(190, 50));
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(190, 50));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));

    // Qt moves the pointer to where a press happens first; a press and release on the form itself
    // make no click, as on any spot that no control takes.
    EXPECT_TRUE(WaitFor([&] { return !journal.empty() && journal.back() == "form up L - 150.0,150.0"; }));
    // Up events no longer list the released button, and the second press of a double-click carries
    // "double". Its dblclick comes between the down and the up, with no click after it.
    EXPECT_EQ(journal, (Journal{
                           "plain move - 20.0,30.0",
                           "plain down L shift+left 20.0,30.0",
                           "plain move left 25.0,35.0",
                           "plain up L shift 25.0,35.0",
                           "plain click",
                           "turned move ctrl 50.0,30.0",
                           "turned down R ctrl+right 50.0,30.0",
                           "turned up R ctrl 50.0,30.0",
                           "turned click",
                           "turned down L left 50.0,30.0",
                           "turned up L - 50.0,30.0",
                           "turned click",
                           "turned down L left+double 50.0,30.0",
                           "turned dblclick",
                           "turned up L - 50.0,30.0",
                           "form move - 150.0,150.0",
                           "form down L left 150.0,150.0",
                           "form up L - 150.0,150.0",
                       }));
}

TEST_F(FormWindow, TouchpadSwipeReachesTheGestureControl)
{
    TForm form(nullptr);
    form.SetClientSize(300, 200);
    TGestureManager manager(&form);
    auto* top = new TLayout(&form);
    form.AddObject(top);
    top->SetBounds(0, 0, 300, 100);
    top->SetHitTest(true);
    top->Touch().SetGestureManager(&manager);
    top->Touch().SetStandardGestures({TStandardGesture::sgLeft});
    std::vector<int> gestures;
    top->OnGesture = [&](TObject*, const TGestureEventInfo& AInfo, bool&) { gestures.push_back(AInfo.GestureID); };
    Show(form);

    auto swipe = [&](double AAngle, QPointF AAt) {
        QNativeGestureEvent event(Qt::SwipeNativeGesture, QPointingDevice::primaryPointingDevice(), 3, AAt,
                                  AAt, Window->mapToGlobal(AAt), AAngle, QPointF());
        QCoreApplication::sendEvent(Window.get(), &event);
    };
    // Angle 180 is a leftward swipe and 0 a rightward one, sent straight to the window as native
    // gesture events.
    swipe(180, {50, 50});   // left, on the band
    swipe(0, {50, 50});     // right: not asked for
    swipe(180, {50, 150});  // left, below the band
    // Only the first swipe counts: the second is a gesture the band did not ask for, and the third
    // lands outside the 100-pixel band.
    EXPECT_EQ(gestures, (std::vector<int>{sgiLeft}));
}

TEST_F(FormWindow, ForgetsAFormThatGoesAway)
{
    auto form = std::make_unique<TForm>(nullptr);
    Show(*form);
    int gone = 0;
    Window->OnFormGone = [&](TFormWindow& AWindow) {
        ++gone;
        EXPECT_EQ(&AWindow, Window.get());
    };
    form.reset();
    // Destroying the form tells the window at once: OnFormGone has run and the window has dropped
    // the form before reset returns.
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(Window->Form(), nullptr);
    EXPECT_FALSE(Window->isVisible());
    // Input and paints that were under way do no harm.
    QTest::mouseClick(Window.get(), Qt::LeftButton);
    Window->repaint();
}
