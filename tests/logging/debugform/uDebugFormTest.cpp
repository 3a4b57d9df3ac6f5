/*
 * Checks that a TFormDebug built directly and given its Created step has caption "Debug", a 640 by
 * 480 client area filled by a memo that it owns and parents, stays hidden, and that the memo
 * follows a host resize.
 */
#include "logging/uDebugForm.h"

#include "platform/ui/Memo.h"

#include <gtest/gtest.h>

TEST(FormDebug, CaptionAndAMemoOverTheWholeClientArea)
{
    EXPECT_EQ(FormDebug, nullptr) << "nothing creates the window";
    TFormDebug form(nullptr);
    form.Created();
    EXPECT_EQ(form.Caption(), "Debug");
    EXPECT_EQ(form.ClientWidth(), 640);
    EXPECT_EQ(form.ClientHeight(), 480);
    ASSERT_NE(form.Memo1, nullptr);
    EXPECT_EQ(form.Memo1->Name(), "Memo1");
    EXPECT_EQ(form.Memo1->Owner(), &form);
    EXPECT_EQ(form.Memo1->Parent(), &form);
    EXPECT_EQ(form.Memo1->BoundsRect(), TRectF(0, 0, 640, 480));
    EXPECT_FALSE(form.Showing());

    form.HostResized(800, 600);
    EXPECT_EQ(form.Memo1->BoundsRect(), TRectF(0, 0, 800, 600));
}
