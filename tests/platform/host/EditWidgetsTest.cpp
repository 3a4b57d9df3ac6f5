/*
 * Tests how TEdit and TComboEdit mirror into a QLineEdit and an editable QComboBox on a shown
 * form. Text and items set from code reach the widget without raising events. Typing, pasting and
 * choosing raise OnChangeTracking on each keystroke and OnChange when the edit is finished. The
 * fixture logs every event together with the text it saw, so each expected list checks both the
 * order and the content. A last case grabs the window to check that the combo paints its own font
 * colour over the form's black fill.
 */
#include "ShownForm.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Rectangle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>

#include <string>
#include <vector>

namespace {

class EditWidgets : public ShownForm {
protected:
    // Records the edit's events with the text each one saw.
    void Watch(TEdit& AEdit)
    {
        // Both lambdas capture the edit by reference and Events through this, so they must not
        // outlive the edit or the fixture.
        AEdit.OnChangeTracking = [&](TObject*) { Events.push_back("tracking " + AEdit.Text()); };
        AEdit.OnChange = [&](TObject*) { Events.push_back("change " + AEdit.Text()); };
    }

    std::vector<std::string> Events;
};

using Events = std::vector<std::string>;

} // namespace

TEST_F(EditWidgets, EditAndLineStayInStepBothWays)
{
    auto* edit = Add<TEdit>(&Form, 10, 10, 150, 24);
    Watch(*edit);
    auto* line = WidgetOf<QLineEdit>(*edit);
    ASSERT_NE(line, nullptr);

    edit->SetText("Ann");
    EXPECT_EQ(line->text(), "Ann");
    EXPECT_TRUE(Events.empty()) << "text from code raises no event";

    line->setFocus();
    line->selectAll();
    // The two keys replace the selected "Ann", giving "tracking B" and then "tracking Bo". Return
    // adds the single "change Bo".
    QTest::keyClicks(line, "Bo");
    EXPECT_EQ(edit->Text(), "Bo");
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(Events, (::Events{"tracking B", "tracking Bo", "change Bo"}));

    // Paste is typing too.
    QApplication::clipboard()->setText("b");
    // Puts the cursor at the end with no selection, so pasting "b" appends to "Bo" and gives
    // "Bob".
    line->end(false);
    line->paste();
    EXPECT_EQ(edit->Text(), "Bob");

    edit->SetReadOnly(true);
    EXPECT_TRUE(line->isReadOnly());
}

TEST_F(EditWidgets, ComboShowsTheItemsAndTakesTypingAndChoices)
{
    auto* combo = Add<TComboEdit>(&Form, 10, 10, 150, 24);
    Watch(*combo);
    combo->Items().Add("Ann");
    combo->Items().Add("Bob");
    combo->SetItemHeight(19);
    auto* box = WidgetOf<QComboBox>(*combo);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->isEditable());
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), "Bob");
    EXPECT_EQ(box->currentText(), "") << "nothing selected";
    // The popup's row size hint shows that SetItemHeight(19) reached the drop-down.
    EXPECT_EQ(box->view()->sizeHintForRow(0), 19);

    // Choosing from the drop-down selects the item and finishes the edit.
    box->showPopup();
    QAbstractItemView* popup = box->view();
    ASSERT_TRUE(WaitFor([&] { return popup->isVisible(); }));
    popup->setCurrentIndex(popup->model()->index(1, 0));
    // Return on row 1 in the popup selects "Bob" and raises only "change Bob", with no tracking
    // events.
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(combo->ItemIndex(), 1);
    EXPECT_EQ(combo->Text(), "Bob");
    EXPECT_EQ(Events, (::Events{"change Bob"}));

    // A typed name is the combo's text and does not become an item.
    Events.clear();
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), "Cy");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->Text(), "Cy");
    // The count stays at 2 because the typed text "Cy" is not inserted as an item.
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(Events, (::Events{"tracking C", "tracking Cy", "change Cy"}));

    // Items and selection from code.
    combo->Items().Clear();
    combo->Items().Add("Dee");
    // After Clear, index 0 refers to the new "Dee" item, and the box's current text follows it.
    combo->SetItemIndex(0);
    EXPECT_EQ(box->count(), 1);
    EXPECT_EQ(box->currentText(), "Dee");
    EXPECT_EQ(combo->Text(), "Dee");
}

// The name field of the game: white text on the black box painted beneath it.
TEST_F(EditWidgets, ComboTextTakesTheControlsColourOverTheForm)
{
    Form.SetFillColor(0xFF000000);
    auto* combo = Add<TComboEdit>(&Form, 10, 10, 200, 30);
    combo->TextSettings().SetFontColor(0xFFFFFFFF);
    combo->TextSettings().SetFontSize(20);
    combo->SetText("MMMM");
    ASSERT_NE(WidgetOf<QComboBox>(*combo), nullptr);

    // Grabs the left 150 of the combo's 200 pixels, where the left-aligned "MMMM" is drawn.
    const QImage shot = Window->grab(QRect(10, 10, 150, 30)).toImage();
    int white = 0, other = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // Brightness above 230 counts as white letters, 41 to 230 as anything else, and black
            // counts as neither.
            if (c.value() > 230)
                ++white;
            else if (c.value() > 40)
                ++other;
        }
    EXPECT_GT(white, 40) << "white letters";
    // Fewer than four mid-tone pixels per white one allows for the frame and anti-aliased edges,
    // but not for a wide non-black background behind the text.
    EXPECT_LT(other, white * 4) << "the entry's background hides the form";
}
