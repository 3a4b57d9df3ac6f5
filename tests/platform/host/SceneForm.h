#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rectangle.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

// A small form with one of everything the painter must get right, at places whose colours a
// test can predict:
// - a layout at 20,20 (80 x 40) turned by 90 degrees about its centre (60,40), red on its left
//   half and blue on its right half: turned, red lands at 40..80 x 0..40 and blue at
//   40..80 x 40..80;
// - a 40 x 20 green picture in a Fit image of 80 x 80 at 110,0: 80 x 40 at 110..190 x 20..60,
//   with the box's top and bottom bands left white;
// - a black rectangle at opacity 0.5 at 0,100 (40 x 40), and a black one at full opacity inside
//   a layout at opacity 0.5 at 50,100 (40 x 40): both grey on the white form;
// - a red label "WW", 30 bold, centred in 110,90 .. 190,140.
class TSceneForm : public TForm {
public:
    TSceneForm() : TForm(nullptr)
    {
        SetFillColor(0xFFFFFFFF);
        SetClientSize(200, 150);

        auto* turned = Add<TLayout>(this, 20, 20, 80, 40);
        turned->SetRotationAngle(90);
        Plain(Add<TRectangle>(turned, 0, 0, 40, 40), 0xFFFF0000);
        Plain(Add<TRectangle>(turned, 40, 0, 40, 40), 0xFF0000FF);

        auto* image = Add<TImage>(this, 110, 0, 80, 80);
        QImage green(40, 20, QImage::Format_ARGB32);
        green.fill(QColor(0, 255, 0));
        image->Bitmap().SetImage(green);

        Plain(Add<TRectangle>(this, 0, 100, 40, 40), 0xFF000000)->SetOpacity(0.5f);
        auto* faded = Add<TLayout>(this, 50, 100, 40, 40);
        faded->SetOpacity(0.5f);
        Plain(Add<TRectangle>(faded, 0, 0, 40, 40), 0xFF000000);

        Label = Add<TLabel>(this, 110, 90, 80, 50);
        Label->SetText("WW");
        Label->TextSettings().SetFont({"", 30, true});
        Label->TextSettings().SetFontColor(0xFFFF0000);
        Label->TextSettings().SetHorzAlign(TTextAlign::Center);
        Label->TextSettings().SetVertAlign(TTextAlign::Center);
    }

    TLabel* Label = nullptr;

private:
    template <class T>
    T* Add(TControl* AParent, float AX, float AY, float AWidth, float AHeight)
    {
        auto* control = new T(this);
        AParent->AddObject(control);
        control->SetBounds(AX, AY, AWidth, AHeight);
        return control;
    }

    static TRectangle* Plain(TRectangle* ARectangle, TAlphaColor AColor)
    {
        ARectangle->Fill().SetColor(AColor);
        ARectangle->Stroke().SetKind(TBrushKind::None);
        return ARectangle;
    }
};

// The colour at a point in form units of an image painted at APixelRatio.
inline QColor SceneColorAt(const QImage& AImage, double APixelRatio, double AX, double AY)
{
    return AImage.pixelColor(int(AX * APixelRatio), int(AY * APixelRatio));
}

inline std::string Rgb(const QColor& c)
{
    return std::to_string(c.red()) + "," + std::to_string(c.green()) + "," + std::to_string(c.blue());
}

// Checks every prediction of TSceneForm on a picture of it.
inline void ExpectScene(const QImage& AImage, double APixelRatio)
{
    ASSERT_EQ(AImage.width(), int(200 * APixelRatio));
    ASSERT_EQ(AImage.height(), int(150 * APixelRatio));
    auto at = [&](double x, double y) { return Rgb(SceneColorAt(AImage, APixelRatio, x, y)); };

    // The turned layout: red above blue, nothing where it stood unturned.
    EXPECT_EQ(at(60, 20), "255,0,0");
    EXPECT_EQ(at(41, 1), "255,0,0");
    EXPECT_EQ(at(60, 60), "0,0,255");
    EXPECT_EQ(at(79, 79), "0,0,255");
    EXPECT_EQ(at(30, 30), "255,255,255");
    EXPECT_EQ(at(90, 50), "255,255,255");
    EXPECT_EQ(at(60, 85), "255,255,255");

    // Fit: the picture keeps its shape, white bands above and below.
    EXPECT_EQ(at(150, 40), "0,255,0");
    EXPECT_EQ(at(112, 22), "0,255,0");
    EXPECT_EQ(at(188, 58), "0,255,0");
    EXPECT_EQ(at(150, 10), "255,255,255");
    EXPECT_EQ(at(150, 70), "255,255,255");

    // Half-transparent black on white, by its own opacity and by its parent's.
    for (double x : {20.0, 70.0}) {
        const QColor grey = SceneColorAt(AImage, APixelRatio, x, 120);
        EXPECT_NEAR(grey.red(), 128, 2) << x;
        EXPECT_EQ(grey.red(), grey.green()) << x;
        EXPECT_EQ(grey.red(), grey.blue()) << x;
    }

    // The label: red ink, centred in its box, and none of it outside.
    int inkLeft = 1 << 30, inkRight = -1, inkTop = 1 << 30, inkBottom = -1;
    int outside = 0;
    for (int y = 0; y < AImage.height(); ++y)
        for (int x = 0; x < AImage.width(); ++x) {
            const QColor c = AImage.pixelColor(x, y);
            const bool ink = c.red() > 200 && c.green() < 120 && c.blue() < 120;
            if (!ink)
                continue;
            const double fx = x / APixelRatio, fy = y / APixelRatio;
            if (fx >= 105 && fy >= 85) {
                inkLeft = std::min(inkLeft, x), inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y), inkBottom = std::max(inkBottom, y);
            } else if (!(fx >= 35 && fx < 85 && fy < 45)) {
                ++outside;  // the red half of the turned layout is the only other red
            }
        }
    EXPECT_EQ(outside, 0);
    ASSERT_GE(inkRight, 0) << "the label drew nothing";
    const double centreX = (inkLeft + inkRight + 1) / 2.0 / APixelRatio;
    const double centreY = (inkTop + inkBottom + 1) / 2.0 / APixelRatio;
    EXPECT_NEAR(centreX, 150, 3);
    EXPECT_NEAR(centreY, 115, 4);
    EXPECT_GE(inkLeft / APixelRatio, 110);
    EXPECT_LT(inkRight / APixelRatio, 190);
    // Bold 30-unit capitals are about 22 units tall at any pixel ratio.
    EXPECT_NEAR((inkBottom - inkTop + 1) / APixelRatio, 22, 3);
}
