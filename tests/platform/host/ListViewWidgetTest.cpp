/*
 * Tests the QListWidget that shows a TListView. Rows follow item texts and text settings, and the
 * current row and ItemIndex follow each other both ways. Deleting a row, whether by its Delete
 * button or by the Delete key, first asks OnDeletingItem. The fixture fills in three names,
 * records each index asked about in Asked, and answers with Agree. Tests change Agree to refuse or
 * allow, and read the rows back with Shown and DeleteButton.
 */
#include "ShownForm.h"

#include "platform/ui/ListView.h"

#include <QListWidget>
#include <QPushButton>

#include <string>
#include <vector>

namespace {

class ListViewWidget : public ShownForm {
protected:
    ListViewWidget()
    {
        List = Add<TListView>(&Form, 10, 10, 300, 200);
        for (const char* name : {"Ann", "Bob", "Cy"})
            List->Items().Add().SetText(name);
        List->OnDeletingItem = [this](TObject*, int AIndex, bool& ACanDelete) {
            Asked.push_back(AIndex);
            // Agree is read when the question comes, so setting it between clicks changes the
            // answer.
            ACanDelete = Agree;
        };
        // Stays nullptr if the list shows no QListWidget; tests that use it assert on this first.
        Rows = WidgetOf<QListWidget>(*List);
    }

    std::vector<std::string> Shown() const
    {
        std::vector<std::string> texts;
        for (int i = 0; i < Rows->count(); ++i)
            texts.push_back(Rows->item(i)->text().toStdString());
        return texts;
    }

    QPushButton* DeleteButton(int ARow) const
    {
        QWidget* strip = Rows->itemWidget(Rows->item(ARow));
        // The Delete button lives in the widget placed on the row with setItemWidget. A row with
        // no such widget gives nullptr.
        return strip ? strip->findChild<QPushButton*>() : nullptr;
    }

    TListView* List = nullptr;
    QListWidget* Rows = nullptr;
    std::vector<int> Asked;
    bool Agree = true;
};

using Texts = std::vector<std::string>;

} // namespace

TEST_F(ListViewWidget, RowsFollowTheList)
{
    ASSERT_NE(Rows, nullptr);
    EXPECT_EQ(Shown(), (Texts{"Ann", "Bob", "Cy"}));
    List->Items()[1].SetText("Bea");
    List->Items().Add().SetText("Di");
    EXPECT_EQ(Shown(), (Texts{"Ann", "Bea", "Cy", "Di"}));

    List->TextSettings().SetFontColor(0xFFFFFF00);
    List->TextSettings().SetFontBold(true);
    EXPECT_EQ(Rows->item(0)->foreground().color(), QColor(255, 255, 0));
    EXPECT_TRUE(Rows->item(0)->font().bold());

    List->SetItemIndex(2);
    EXPECT_EQ(Rows->currentRow(), 2);
    int changes = 0;
    // Connected after SetItemIndex, so only the selection made on the widget is counted.
    List->OnChange = [&](TObject*) { ++changes; };
    Rows->setCurrentRow(0);
    EXPECT_EQ(List->ItemIndex(), 0);
    EXPECT_EQ(changes, 1);
}

TEST_F(ListViewWidget, DeleteButtonAsksTheListFirst)
{
    ASSERT_NE(DeleteButton(1), nullptr);
    EXPECT_EQ(DeleteButton(1)->text(), "Delete");

    Agree = false;
    DeleteButton(1)->click();
    // The answer may come after click() returns, so the test waits for the question to be asked.
    ASSERT_TRUE(WaitFor([&] { return Asked.size() == 1; }));
    EXPECT_EQ(Asked[0], 1);
    EXPECT_EQ(Shown(), (Texts{"Ann", "Bob", "Cy"})) << "refused: the row stays";

    Agree = true;
    DeleteButton(1)->click();
    ASSERT_TRUE(WaitFor([&] { return Asked.size() == 2; }));
    EXPECT_EQ(Asked[1], 1);
    // Row 1, "Bob", is gone and the rows after it move up.
    EXPECT_EQ(Shown(), (Texts{"Ann", "Cy"}));
}

TEST_F(ListViewWidget, DeleteKeyDeletesTheCurrentRow)
{
    Rows->setFocus();
    Rows->setCurrentRow(2);
    QTest::keyClick(Rows, Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return Asked.size() == 1; }));
    EXPECT_EQ(Asked[0], 2);
    EXPECT_EQ(Shown(), (Texts{"Ann", "Bob"}));

    // The rows are built anew without taking the keyboard away: the next Delete works too.
    EXPECT_TRUE(Rows->hasFocus());
    Rows->setCurrentRow(0);
    QTest::keyClick(Rows, Qt::Key_Delete);
    ASSERT_TRUE(WaitFor([&] { return Asked.size() == 2; }));
    EXPECT_EQ(Shown(), (Texts{"Bob"}));
}

TEST_F(ListViewWidget, NoDeletingWhenTheListForbidsIt)
{
    // Turning off swipe deleting removes the row buttons and makes the Delete key ask nothing.
    List->SetCanSwipeDelete(false);
    EXPECT_EQ(DeleteButton(0), nullptr);
    Rows->setFocus();
    Rows->setCurrentRow(0);
    QTest::keyClick(Rows, Qt::Key_Delete);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Asked.empty());

    List->SetEditMode(true);
    // Edit mode brings the buttons back even with swipe deleting off.
    EXPECT_NE(DeleteButton(0), nullptr) << "edit mode shows the buttons";
}

// The handler may rebuild the whole list (the game fetches the roster again): the button that
// asked is gone by then, and nothing breaks.
TEST_F(ListViewWidget, HandlerMayRefillTheList)
{
    List->OnDeletingItem = [this](TObject*, int, bool& ACanDelete) {
        ACanDelete = false;
        List->Items().Clear();
        List->Items().Add().SetText("Zed");
        Asked.push_back(0);
    };
    DeleteButton(0)->click();
    ASSERT_TRUE(WaitFor([&] { return !Asked.empty(); }));
    // The handler refused, yet the rows show its refill "Zed", so the list it rebuilt, not the
    // refusal, decides what is shown.
    EXPECT_EQ(Shown(), (Texts{"Zed"}));
}
