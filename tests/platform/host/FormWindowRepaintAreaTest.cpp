/*
 * Moves a rotated white card across a hatched form and uses an event filter on the window to
 * record the area of every paint. Each paint must cover less than an eighth of the 400 × 300
 * client area, so only the places the card left and reached are redrawn. At the end, a screen grab
 * of the window is compared with a full paint of the form, so any stale piece of the card would
 * show up as a difference.
 */
#include "ShownForm.h"

#include "platform/host/PainterCanvas.h"

#include "ui/PictureDifference.h"

#include "platform/ui/Label.h"
#include "platform/ui/Rectangle.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>

#include <vector>

namespace {

// Records how many pixels every paint of the window covers.
class TPaintAreas : public QObject {
public:
    std::vector<long> Areas;
    bool eventFilter(QObject*, QEvent* AEvent) override
    {
        if (AEvent->type() == QEvent::Paint) {
            long area = 0;
            // A QRegion iterates over non-overlapping rectangles, so summing their areas gives the
            // exact number of pixels painted.
            for (const QRect& part : static_cast<QPaintEvent*>(AEvent)->region())
                area += long(part.width()) * part.height();
            Areas.push_back(area);
        }
        // Returning false lets the paint go on to the window after it has been counted.
        return false;
    }
};

void Flush()
{
    // Handling posted events can post more, for example an update request that leads to a paint,
    // so three rounds let such chains finish before anything is measured.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QImage Felt()
{
    // Diagonal lines over the felt make any patch left unrepainted differ from its surroundings.
    QImage felt(120, 90, QImage::Format_ARGB32_Premultiplied);
    felt.fill(QColor(30, 110, 50));
    QPainter painter(&felt);
    painter.setPen(QColor(200, 230, 200));
    for (int x = 0; x < 120; x += 7)
        painter.drawLine(x, 0, 120 - x, 90);
    return felt;
}

using FormWindowRepaintArea = ShownForm;

} // namespace

TEST_F(FormWindowRepaintArea, AMovingPictureRepaintsWhereItWasAndIsAndLeavesNoTrace)
{
    auto* felt = Add<TRectangle>(&Form, 0, 0, 400, 300);
    felt->Fill().SetKind(TBrushKind::Bitmap);
    felt->Fill().Bitmap().SetImage(Felt());
    auto* label = Add<TLabel>(&Form, 20, 120, 360, 60);
    label->SetText("Send cards to next player");
    label->TextSettings().SetFont({"", 24, true});
    auto* card = Add<TRectangle>(&Form, 10, 10, 50, 75);
    card->Fill().SetColor(0xFFFFFFFF);
    card->SetRotationAngle(7);
    Flush();

    TPaintAreas paints;
    Window->installEventFilter(&paints);
    // Fractional targets put the card's edges between pixels.
    for (const TPointF to : {TPointF{40.5f, 30.25f}, TPointF{130, 110}, TPointF{300.7f, 200}}) {
        card->Position().SetPoint(to);
        Flush();
    }
    Window->removeEventFilter(&paints);

    ASSERT_FALSE(paints.Areas.empty());
    for (const long area : paints.Areas)
        EXPECT_LT(area, 400 * 300 / 8) << "a part of the window, not all of it";
    const QImage screen = Window->screen()->grabWindow(Window->winId()).toImage();
    // A difference of one level per channel allows for rounding between the two ways of drawing.
    EXPECT_LE(MaxChannelDifference(screen, PaintFormToImage(Form, Window->devicePixelRatioF())), 1);
}
