/*
 * Paints forms to images and checks the pixels: the shared sample scene at ratios 1, 2 and 1.5, a
 * density-matched picture landing one to one on device pixels, a rectangle's outline and rounded
 * corners, text alignment and word wrap. InkBounds finds the box of the pixels that pass a colour
 * test, and OnWhiteForm puts a single control on a white form of a given size. The fixture loads
 * the host fonts before any text is painted. It also sets the display pixel ratio back to 1 on
 * teardown, so a test that raises it does not affect later ones.
 */
#include "SceneForm.h"

#include "platform/host/HostFonts.h"
#include "platform/host/PainterCanvas.h"

#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Screen.h"

#include <QColor>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

#include <string>

namespace {

class PainterCanvas : public ::testing::Test {
protected:
    PainterCanvas() { HostFonts::Load(); }
    ~PainterCanvas() override { SetDisplayPixelRatio(1); }
};

// Where a colour's ink lies in an image, in device pixels; empty when there is none.
QRect InkBounds(const QImage& AImage, bool (*AIsInk)(const QColor&))
{
    // A default QRect is null, and uniting a null rect with another gives the other, so the result
    // stays empty when no pixel matches.
    QRect bounds;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x)
            if (AIsInk(AImage.pixelColor(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool IsDark(const QColor& c)
{
    // QColor::value is the largest of the three channels (0..255); the threshold leaves out light
    // anti-aliased edge pixels.
    return c.value() < 100;
}

// A white form of that size with one control of type T at the given place.
template <class T>
T* OnWhiteForm(TForm& AForm, float AFormWidth, float AFormHeight, const TRectF& APlace)
{
    // Opaque white in ARGB order.
    AForm.SetFillColor(0xFFFFFFFF);
    AForm.SetClientSize(AFormWidth, AFormHeight);
    auto* control = new T(&AForm);
    AForm.AddObject(control);
    // APlace holds corners, not a size: {40, 30, 160, 90} gives a box at 40,30 that is 120 wide
    // and 60 high.
    control->SetBounds(APlace.Left, APlace.Top, APlace.Width(), APlace.Height());
    return control;
}

} // namespace

TEST_F(PainterCanvas, PaintsTheSceneAtEveryPixelRatio)
{
    // 1.5 checks a fractional ratio, where form units do not map to whole device pixels.
    for (double ratio : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(ratio);
        TSceneForm form;
        const QImage image = PaintFormToImage(form, ratio);
        EXPECT_EQ(image.devicePixelRatio(), ratio);
        ExpectScene(image, ratio);
    }
}

// A picture rendered for a high-density display lands on device pixels one to one: single-pixel
// stripes keep their full contrast instead of blurring into grey.
TEST_F(PainterCanvas, PicturesForTheDisplayRatioStaySharp)
{
    // Both pictures alternate black and white columns one pixel wide, one at 1x and one at 2x.
    QImage stripes1x(10, 10, QImage::Format_ARGB32);
    QImage stripes2x(20, 20, QImage::Format_ARGB32);
    for (QImage* picture : {&stripes1x, &stripes2x})
        for (int y = 0; y < picture->height(); ++y)
            for (int x = 0; x < picture->width(); ++x)
                picture->setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);

    // At ratio 2 the image list is expected to hand out the 2x source for a 10 x 10 unit request.
    SetDisplayPixelRatio(2);
    TForm form(nullptr);
    form.SetClientSize(30, 20);
    TImageList list(&form);
    list.AddSource("stripes", 1, stripes1x);
    list.AddSource("stripes", 2, stripes2x);
    list.Add("stripes");
    auto* image = new TImage(&form);
    form.AddObject(image);
    image->SetBounds(5, 5, 10, 10);
    image->SetBitmap(list.Bitmap({10, 10}, 0));

    const QImage painted = PaintFormToImage(form, 2);
    // The image covers units 5..15, which are device columns 10..30 at ratio 2, and device row 20
    // is unit 10, inside it. Since 10 is even, device column x shows picture column x - 10, which
    // has the same parity as x. If the 1x picture were stretched instead, columns would pair up
    // and smoothing would turn them grey.
    for (int x = 10; x < 30; ++x) {
        const QColor c = painted.pixelColor(x, 20);
        EXPECT_EQ(c.value(), x % 2 ? 255 : 0) << "device column " << x;
    }
}

TEST_F(PainterCanvas, OutlineRunsInsideTheEdgeAndRoundsItsCorners)
{
    TForm form(nullptr);
    auto* box = OnWhiteForm<TRectangle>(form, 100, 100, {20, 20, 80, 80});
    box->Fill().SetKind(TBrushKind::None);
    box->Stroke().SetColor(0xFF000000);
    box->Stroke().SetThickness(4);

    QImage image = PaintFormToImage(form);
    // The box spans 20..80 and the stroke is 4 thick, so columns 20..23 are black and columns 19
    // and 24 stay white, with the fill turned off.
    EXPECT_EQ(image.pixelColor(20, 50).value(), 0);
    EXPECT_EQ(image.pixelColor(23, 50).value(), 0);
    EXPECT_EQ(image.pixelColor(19, 50).value(), 255) << "the line spills outside the box";
    EXPECT_EQ(image.pixelColor(24, 50).value(), 255);
    EXPECT_EQ(image.pixelColor(20, 20).value(), 0) << "square corner";

    box->SetXRadius(15);
    box->SetYRadius(15);
    image = PaintFormToImage(form);
    // A radius of 15 pulls the outline away from the box's corner pixel, while the middle of each
    // side stays black.
    EXPECT_EQ(image.pixelColor(20, 20).value(), 255) << "the rounded corner is cut away";
    EXPECT_EQ(image.pixelColor(20, 50).value(), 0);
}

// Each alignment puts the ink against its side of the label's box (40,30 .. 160,90).
TEST_F(PainterCanvas, TextFollowsItsAlignment)
{
    struct TCase {
        TTextAlign Horz, Vert;
        // A value of -1 means that side is not checked for that case.
        int Left, Right, Top, Bottom;  // the ink's expected box in units, within a tolerance
    };
    const TCase cases[] = {
        {TTextAlign::Leading, TTextAlign::Leading, 40, -1, 30, -1},
        {TTextAlign::Trailing, TTextAlign::Trailing, -1, 160, -1, 90},
        {TTextAlign::Center, TTextAlign::Center, -1, -1, -1, -1},
    };
    for (const TCase& c : cases) {
        TForm form(nullptr);
        auto* label = OnWhiteForm<TLabel>(form, 200, 120, {40, 30, 160, 90});
        label->SetText("Hand");
        label->TextSettings().SetFont({"", 20, false});
        label->TextSettings().SetHorzAlign(c.Horz);
        label->TextSettings().SetVertAlign(c.Vert);

        const QRect ink = InkBounds(PaintFormToImage(form), IsDark);
        ASSERT_FALSE(ink.isEmpty());
        SCOPED_TRACE(std::to_string(ink.left()) + "," + std::to_string(ink.top()) + " .. " +
                     std::to_string(ink.right()) + "," + std::to_string(ink.bottom()));
        if (c.Left >= 0) {
            EXPECT_NEAR(ink.left(), c.Left, 3);
        }
        if (c.Right >= 0) {
            // QRect::right is the last pixel inside the rect, so adding 1 gives the edge to
            // compare with 160.
            EXPECT_NEAR(ink.right() + 1, c.Right, 3);
        }
        if (c.Top >= 0) {
            EXPECT_NEAR(ink.top(), c.Top, 6);  // the line's ascent lies above the capitals
        }
        if (c.Bottom >= 0) {
            EXPECT_NEAR(ink.bottom() + 1, c.Bottom, 7);  // and its descent below them
        }
        if (c.Horz == TTextAlign::Center) {
            // The label's box 40..160 x 30..90 has its centre at (100,60).
            EXPECT_NEAR((ink.left() + ink.right() + 1) / 2.0, 100, 2);
            EXPECT_NEAR((ink.top() + ink.bottom() + 1) / 2.0, 60, 3);
        }
    }
}

TEST_F(PainterCanvas, WordWrapBreaksLongTextIntoLinesInsideTheBox)
{
    TForm form(nullptr);
    auto* label = OnWhiteForm<TLabel>(form, 300, 200, {10, 10, 130, 190});
    label->SetText("Send cards to next player");
    label->TextSettings().SetFont({"", 20, true});
    label->TextSettings().SetVertAlign(TTextAlign::Leading);

    label->TextSettings().SetWordWrap(true);
    const QRect wrapped = InkBounds(PaintFormToImage(form), IsDark);
    // With a 20-unit font, ink taller than 60 means the text took at least three lines inside the
    // 120-unit-wide box (10..130).
    EXPECT_GT(wrapped.height(), 60) << "at least three lines";
    EXPECT_LT(wrapped.right(), 130);

    label->TextSettings().SetWordWrap(false);
    const QRect single = InkBounds(PaintFormToImage(form), IsDark);
    // Without wrapping, the single line runs past the box and is clipped, so its ink ends between
    // 120 and the edge at 130.
    EXPECT_LT(single.height(), 30) << "one line";
    EXPECT_LT(single.right(), 130) << "cut at the box's edge";
    EXPECT_GT(single.right(), 120);
}
