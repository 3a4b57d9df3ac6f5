// What the window shows of a server's megabyte-long text: its first 200 characters, marked as
// cut, in the caption, in a list's rows and in a name list. The controls keep the whole text,
// so a name picked or a row deleted goes back to the server as the server sent it.
#include "ShownForm.h"

#include "platform/ui/Edit.h"
#include "platform/ui/ListView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <string>

namespace {

using ShownText = ShownForm;

const std::string Huge(1 << 20, 'n');
const QString Shown = QString(200, 'n') + "...";

TEST_F(ShownText, ACaptionShowsItsFirstCharacters)
{
    Form.SetCaption(Huge);
    EXPECT_EQ(Window->windowTitle(), Shown);
    Form.SetCaption("Yarv [Ann]");
    EXPECT_EQ(Window->windowTitle(), "Yarv [Ann]");
}

TEST_F(ShownText, AListRowShowsItsFirstCharactersAndKeepsItsText)
{
    auto* list = Add<TListView>(&Form, 10, 10, 300, 200);
    list->Items().Add().SetText("Ann");
    list->Items().Add().SetText(Huge);
    auto* rows = WidgetOf<QListWidget>(*list);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->count(), 2);
    EXPECT_EQ(rows->item(0)->text(), "Ann");
    EXPECT_EQ(rows->item(1)->text(), Shown);
    EXPECT_EQ(list->Items()[1].Text().size(), Huge.size());
}

TEST_F(ShownText, APickedNameShowsItsFirstCharactersWhatIsTypedShowsWhole)
{
    auto* combo = Add<TComboEdit>(&Form, 10, 10, 200, 24);
    combo->Items().Add("Ann");
    combo->Items().Add(Huge);
    auto* box = WidgetOf<QComboBox>(*combo);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->count(), 2);
    EXPECT_EQ(box->itemText(1), Shown);

    combo->UserSelectedItem(1);
    Window->SyncNativeWidgets();
    EXPECT_TRUE(combo->Text() == Huge) << "the name goes back to the server whole";
    EXPECT_EQ(box->lineEdit()->text(), Shown);

    // A long name the player types is the player's own: nothing is cut from it.
    const QString typed(250, 't');
    box->lineEdit()->setFocus();
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), typed);
    Window->SyncNativeWidgets();
    EXPECT_EQ(combo->Text(), typed.toStdString());
    EXPECT_EQ(box->lineEdit()->text(), typed);
}

} // namespace
