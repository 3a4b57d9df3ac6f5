/*
 * Checks how the shown form's window gives each widget-backed control its own Qt widget, and how
 * it keeps that widget placed and shown. Each test builds controls with the ShownForm fixture's
 * Add and reads their widgets through WidgetOf, which syncs the window first. Steps that check a
 * widget the test already holds call SyncNativeWidgets themselves. The tests cover widget type per
 * control, placement through scaled, moved and turned containers, visibility, deletion with the
 * control, and late creation for a control that starts hidden.
 */
#include "ShownForm.h"

#include "platform/host/NativeWidgetLayer.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Rectangle.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

using NativeWidgetLayer = ShownForm;

} // namespace

TEST_F(NativeWidgetLayer, EachKindOfControlGetsItsWidget)
{
    auto* edit = Add<TEdit>(&Form, 0, 0, 100, 22);
    auto* combo = Add<TComboEdit>(&Form, 0, 30, 100, 22);
    auto* memo = Add<TMemo>(&Form, 0, 60, 100, 60);
    auto* list = Add<TListView>(&Form, 0, 130, 100, 100);
    Add<TRectangle>(&Form, 200, 0, 50, 50);

    EXPECT_NE(WidgetOf<QLineEdit>(*edit), nullptr);
    EXPECT_NE(WidgetOf<QComboBox>(*combo), nullptr);
    EXPECT_NE(WidgetOf<QPlainTextEdit>(*memo), nullptr);
    EXPECT_NE(WidgetOf<QListWidget>(*list), nullptr);
    // Four direct children means one per widget-backed control, so the rectangle adds none of its
    // own; the message describes the failing case.
    EXPECT_EQ(Window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 4) << "a widget for the rectangle";
}

TEST_F(NativeWidgetLayer, WidgetLiesOverTheControlsBoxThroughItsContainers)
{
    auto* panel = Add<TLayout>(&Form, 100, 50, 200, 100);
    panel->Scale().SetPoint({2, 1});
    auto* edit = Add<TEdit>(panel, 10, 20, 50, 22);
    auto* line = WidgetOf<QLineEdit>(*edit);
    ASSERT_NE(line, nullptr);
    // Placement goes through the panel's scale (2,1): x = 100 + 10 * 2 = 120, y = 50 + 20 * 1 =
    // 70, and the width doubles from 50 to 100 while the height stays 22.
    EXPECT_EQ(line->geometry(), QRect(120, 70, 100, 22));
    EXPECT_TRUE(line->isVisible());

    // It follows the control when the form lays out again.
    panel->Position().SetPoint({0, 0});
    // The move only reaches the widget when the form lays out again, so the check waits for the
    // new box rather than reading it once.
    EXPECT_TRUE(WaitFor([&] { return line->geometry() == QRect(20, 20, 100, 22); }));

    // A quarter turn: the upright box around the turned one (its centre stays put).
    panel->Scale().SetPoint({1, 1});
    edit->SetRotationAngle(90);
    // Unscaled, the edit covers 10..60 x 20..42 with its centre at (35,31); turned, it is 22 wide
    // and 50 tall about that centre, so its left is 35 - 11 = 24 and its top is 31 - 25 = 6.
    EXPECT_TRUE(WaitFor([&] { return line->geometry() == QRect(24, 6, 22, 50); }));
}

// Shown only while the control and every container are visible and not fully transparent.
TEST_F(NativeWidgetLayer, WidgetIsShownOnlyWhileTheControlIsEffectivelyVisible)
{
    auto* panel = Add<TLayout>(&Form, 0, 0, 300, 200);
    auto* combo = Add<TComboEdit>(panel, 10, 10, 100, 22);
    auto* box = WidgetOf<QComboBox>(*combo);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isVisible());

    struct TStep {
        const char* What;
        std::function<void()> Change;
        bool Shown;
    };
    // The steps run in order and each one starts from the state the one before it left. Opacity
    // 0.5 still counts as shown; only 0 hides the widget.
    const TStep steps[] = {
        {"panel hidden", [&] { panel->SetVisible(false); }, false},
        {"panel shown", [&] { panel->SetVisible(true); }, true},
        {"panel transparent", [&] { panel->SetOpacity(0); }, false},
        {"panel half transparent", [&] { panel->SetOpacity(0.5f); }, true},
        {"combo hidden", [&] { combo->SetVisible(false); }, false},
        {"combo shown", [&] { combo->SetVisible(true); }, true},
        {"combo out of the form", [&] { panel->RemoveObject(combo); }, false},
    };
    for (const TStep& step : steps) {
        step.Change();
        Window->SyncNativeWidgets();
        EXPECT_EQ(box->isVisible(), step.Shown) << step.What;
    }
    // Removing the control from its parent drops its widget, not just hides it.
    EXPECT_EQ(Window->NativeWidgetOf(*combo), nullptr) << "a control outside the form keeps no widget";

    // Adding the control back creates a widget for it again, and the enabled state set afterwards
    // carries over to that widget.
    panel->AddObject(combo);
    EXPECT_NE(WidgetOf<QComboBox>(*combo), nullptr) << "back in the form, shown again";
    combo->SetEnabled(false);
    EXPECT_FALSE(WidgetOf<QComboBox>(*combo)->isEnabled());
}

TEST_F(NativeWidgetLayer, DestroyedControlTakesItsWidgetAlong)
{
    auto* edit = Add<TEdit>(&Form, 0, 0, 100, 22);
    // A QPointer becomes null once its QObject is deleted, so it can watch the widget outlive the
    // control.
    QPointer<QLineEdit> line = WidgetOf<QLineEdit>(*edit);
    ASSERT_TRUE(line);
    delete edit;
    // Straight after the delete, the widget still exists but is already hidden.
    EXPECT_FALSE(line->isVisible());
    Window->SyncNativeWidgets();
    // Let go of at the event loop's next turn, as the widget may be busy when its control goes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Only after the posted deferred deletes run is the widget itself gone.
    EXPECT_TRUE(line.isNull());
}

TEST_F(NativeWidgetLayer, AHiddenControlGetsItsWidgetWhenItFirstShowsWithWhatWasSetMeanwhile)
{
    auto* panel = Add<TLayout>(&Form, 0, 0, 300, 200);
    panel->SetVisible(false);
    auto* edit = Add<TEdit>(panel, 10, 10, 100, 22);
    edit->SetText("Ann");
    Window->SyncNativeWidgets();
    // No widget is made while the panel hides the control, even after a sync.
    EXPECT_EQ(Window->NativeWidgetOf(*edit), nullptr);

    panel->SetVisible(true);
    auto* line = WidgetOf<QLineEdit>(*edit);
    ASSERT_NE(line, nullptr);
    // The widget created on first show takes the text set while the control was hidden.
    EXPECT_EQ(line->text(), "Ann");

    // Hidden again, it keeps its widget and what was typed there.
    line->setText("Bob");
    panel->SetVisible(false);
    Window->SyncNativeWidgets();
    EXPECT_NE(Window->NativeWidgetOf(*edit), nullptr);
    EXPECT_FALSE(line->isVisible());
    panel->SetVisible(true);
    // Showing the control again reuses the same widget object; it does not build a new one or
    // reset the text typed into it.
    EXPECT_EQ(WidgetOf<QLineEdit>(*edit), line);
    EXPECT_EQ(line->text(), "Bob");
}
