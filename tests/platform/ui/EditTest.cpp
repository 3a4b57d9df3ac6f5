/*
 * Tests TComboEdit and TEdit against a counting native observer. Changes made from code notify the
 * widget, and update brackets on the control or on an ancestor merge them into one notification.
 * Changes the user made on the widget raise the control's events without being sent back. It also
 * checks the item selection rules and that the observer hears of the control's destruction.
 */
#include "NativeObserver.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ComboEdit, ItemsRefilledInsideAnUpdateReachTheWidgetOnce)
{
    TCountingNativeObserver observer;
    TComboEdit combo(nullptr);
    combo.SetNativeObserver(&observer);
    // Outside an update each list change is passed on at once.
    combo.Items().Add("old");
    EXPECT_EQ(observer.Changes, 1);

    combo.BeginUpdate();
    combo.Items().Clear();
    combo.Items().Add("Ann");
    combo.Items().Add("Bob");
    EXPECT_EQ(observer.Changes, 1);
    // The Clear and the two Adds reach the widget as one notification at EndUpdate.
    combo.EndUpdate();
    EXPECT_EQ(observer.Changes, 2);
    EXPECT_EQ(combo.Items().List(), (std::vector<std::string>{"Ann", "Bob"}));
    // Refilling the list drops the selection.
    EXPECT_EQ(combo.ItemIndex(), -1);
    EXPECT_EQ(combo.Text(), "") << "refilling the list leaves the text alone";
}

TEST(ComboEdit, AnUpdateOnAnAncestorHoldsTheNotificationToo)
{
    TCountingNativeObserver observer;
    TLayout panel(nullptr);
    // The panel is the combo's owner and, through AddObject, its parent; the update bracket on the
    // panel reaches it.
    auto* combo = new TComboEdit(&panel);
    panel.AddObject(combo);
    combo->SetNativeObserver(&observer);
    panel.BeginUpdate();
    combo->Items().Add("Ann");
    combo->SetText("A");
    // The item and the text change arrive together as one notification at the panel's EndUpdate.
    panel.EndUpdate();
    EXPECT_EQ(observer.Changes, 1);
}

TEST(ComboEdit, ChoosingAnItemFillsTheTextAndRaisesOnChange)
{
    TComboEdit combo(nullptr);
    combo.Items().Add("Ann");
    combo.Items().Add("Bob");
    int changes = 0;
    combo.OnChange = [&](TObject*) { ++changes; };
    // A user choice copies the item into the text, sets the index and raises OnChange.
    combo.UserSelectedItem(1);
    EXPECT_EQ(combo.Text(), "Bob");
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(changes, 1);
    // An index past the end is ignored, keeping the current selection.
    combo.UserSelectedItem(5);
    EXPECT_EQ(combo.ItemIndex(), 1);
    combo.Items().Delete(1);
    EXPECT_EQ(combo.ItemIndex(), -1) << "the selected item went away";
    // Selecting from code fills the text too but raises no OnChange.
    combo.SetItemIndex(0);
    EXPECT_EQ(combo.Text(), "Ann");
    EXPECT_EQ(changes, 1) << "code raises no change event";
}

TEST(Edit, UserEditsRaiseTrackingAndChangeButDoNotEchoToTheWidget)
{
    TCountingNativeObserver observer;
    TEdit edit(nullptr);
    edit.SetNativeObserver(&observer);
    std::vector<std::string> events;
    edit.OnChangeTracking = [&](TObject*) { events.push_back("tracking " + edit.Text()); };
    edit.OnChange = [&](TObject*) { events.push_back("change " + edit.Text()); };
    // Each keystroke raises OnChangeTracking with the new text; nothing goes to the widget, which
    // already shows it.
    edit.UserTyped("B");
    edit.UserTyped("Bo");
    edit.UserFinishedEditing();
    // A second finish with no new typing raises no second OnChange.
    edit.UserFinishedEditing();
    EXPECT_EQ(events, (std::vector<std::string>{"tracking B", "tracking Bo", "change Bo"}));
    EXPECT_EQ(observer.Changes, 0);
    edit.SetText("Ann");
    EXPECT_EQ(observer.Changes, 1);
}

TEST(Edit, WidgetIsToldWhenTheControlGoes)
{
    TCountingNativeObserver observer;
    auto* edit = new TEdit(nullptr);
    edit->SetNativeObserver(&observer);
    // Destroying the control tells the widget once through the observer.
    delete edit;
    EXPECT_EQ(observer.Destroyed, 1);
}
