/*
 * Checks that TMemo mirrors into a QPlainTextEdit. Lines added from code appear joined by newlines
 * and raise no events. Typing edits the lines and raises OnChangeTracking, and moving focus to
 * another edit raises OnChange with the whole text. Turning off WordWrap turns off the widget's
 * wrapping.
 */
#include "ShownForm.h"

#include "platform/ui/Edit.h"
#include "platform/ui/Memo.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using MemoWidget = ShownForm;

TEST_F(MemoWidget, MemoAndTextStayInStepBothWays)
{
    auto* memo = Add<TMemo>(&Form, 10, 10, 200, 100);
    auto* other = Add<TEdit>(&Form, 10, 150, 200, 24);
    std::vector<std::string> events;
    memo->OnChangeTracking = [&](TObject*) { events.push_back("tracking"); };
    memo->OnChange = [&](TObject*) { events.push_back("change " + memo->Text()); };
    auto* text = WidgetOf<QPlainTextEdit>(*memo);
    ASSERT_NE(text, nullptr);

    memo->Lines().Add("one");
    memo->Lines().Add("two");
    EXPECT_EQ(text->toPlainText(), "one\ntwo");
    EXPECT_TRUE(events.empty());

    text->setFocus();
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "!");
    EXPECT_EQ(memo->Lines()[1], "two!");
    // Leaving the field finishes the edit.
    WidgetOf<QLineEdit>(*other)->setFocus();
    // The single "!" gives one tracking event. Focus moves through the event loop, so the
    // finishing change is waited for.
    EXPECT_TRUE(WaitFor([&] { return events.size() == 2; }));
    EXPECT_EQ(events, (std::vector<std::string>{"tracking", "change one\ntwo!"}));

    memo->TextSettings().SetWordWrap(false);
    EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::NoWrap);
}
