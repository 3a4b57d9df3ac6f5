#include "NativeObserver.h"

#include "platform/ui/Memo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Checks that the memo's text and lines stay in step, and which edits the native widget is told
// about. Program edits notify the observer, while the user's typing raises OnChange only.
TEST(Memo, LinesAndText)
{
    TCountingNativeObserver observer;
    TMemo memo(nullptr);
    memo.SetNativeObserver(&observer);
    memo.Lines().Add("one");
    memo.Lines().Add("two");
    EXPECT_EQ(memo.Text(), "one\ntwo");
    memo.SetText("a\r\nb\n\nc");
    EXPECT_EQ(memo.Lines().List(), (std::vector<std::string>{"a", "b", "", "c"}));
    // Three changes so far: two Adds and one SetText. The "\r\n" and the empty line both split
    // into lines.
    EXPECT_EQ(observer.Changes, 3);
    memo.SetText("");
    EXPECT_EQ(memo.Lines().Count(), 0);

    int changes = 0;
    memo.OnChange = [&](TObject*) { ++changes; };
    memo.UserTyped("typed\ntext");
    memo.UserFinishedEditing();
    EXPECT_EQ(memo.Lines().Count(), 2);
    EXPECT_EQ(changes, 1);
    // The fourth change comes from SetText("") at the top of this block.
    EXPECT_EQ(observer.Changes, 4) << "the user's own typing is not echoed to the widget";
}
