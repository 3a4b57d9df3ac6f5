/*
 * Tests OnPointerReleased, which the form raises with itself as sender after every release. It
 * fires once the release's own handling is done, whether a control took the release, a control
 * with no handlers swallowed it, or the form's OnMouseUp handled it.
 */
#include "TreeHelpers.h"

#include "platform/ui/Form.h"
#include "platform/ui/Rectangle.h"

#include "platform/rtl/Format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The form learns of every release, wherever it landed, after what the release did there.
TEST(FormPointerReleased, IsRaisedAfterEveryReleaseWhereverItLanded)
{
    TForm form(nullptr);
    form.SetClientSize(400, 300);
    std::vector<std::string> journal;
    auto* handled = AddChildAt<TRectangle>(&form, 0, 0, 100, 100, "handled");
    handled->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float x, float y) {
        journal.push_back(Format("handled up %.0f,%.0f", {x, y}));
    };
    handled->OnClick = [&](TObject*) { journal.push_back("handled click"); };
    AddChildAt<TRectangle>(&form, 200, 0, 100, 100, "bare");
    form.OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float x, float y) {
        journal.push_back(Format("form up %.0f,%.0f", {x, y}));
    };
    form.OnPointerReleased = [&](TObject* sender, TMouseButton button, TShiftState, float x, float y) {
        EXPECT_EQ(sender, &form);
        journal.push_back(Format("released %d %.0f,%.0f", {int(button), x, y}));
    };

    // Press and release on handled: its up and click come first, then the form's released event
    // with button 0, the left one.
    form.PointerDown(TMouseButton::mbLeft, {}, 50, 50);
    form.PointerUp(TMouseButton::mbLeft, {}, 60, 40);
    // A right press on handled, released over bare: bare has no handlers and no click is made, but
    // the release is still reported.
    form.PointerDown(TMouseButton::mbRight, {}, 50, 50);
    form.PointerUp(TMouseButton::mbRight, {}, 250, 50);
    // A release with no press, over empty space, goes to the form's OnMouseUp before
    // OnPointerReleased.
    form.PointerUp(TMouseButton::mbLeft, {}, 350, 250);
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "handled up 60,40",
                           "handled click",
                           "released 0 60,40",
                           "released 1 250,50",
                           "form up 350,250",
                           "released 0 350,250",
                       }));
}
