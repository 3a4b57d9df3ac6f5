// Painting a form shaped like the game window through the QPainter canvas: a stretched felt
// picture, a hand and a table of card pictures, half-transparent panels and labels; at the pixel
// ratios of ordinary and high-density screens.
#include "platform/host/HostFonts.h"
#include "platform/host/PainterCanvas.h"

#include "platform/ui/Form.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Screen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// The control is constructed with the form and placed under AParent, which need not be the form.
// Bounds are set last, once it has a parent.
template <class T>
T* Add(TForm& AForm, TControl* AParent, float AX, float AY, float AWidth, float AHeight)
{
    auto* control = new T(&AForm);
    AParent->AddObject(control);
    control->SetBounds(AX, AY, AWidth, AHeight);
    return control;
}

// The picture is filled with AColor, with a black ellipse inset by 4 pixels on every side. For
// example, a 70 by 97 picture gets the ellipse in a 62 by 89 box.
QImage Picture(int AWidth, int AHeight, QColor AColor)
{
    QImage picture(AWidth, AHeight, QImage::Format_ARGB32_Premultiplied);
    picture.fill(AColor);
    QPainter painter(&picture);
    painter.setPen(Qt::black);
    painter.drawEllipse(picture.rect().adjusted(4, 4, -4, -4));
    return picture;
}

// The game window's load: felt, 12 hand cards, 12 table cards with killers, 6 labels, 2 panels.
std::unique_ptr<TForm> TableForm(float ARatio)
{
    // The display ratio is set before the form is built. BM_PaintTable sets it back to 1
    // afterwards.
    SetDisplayPixelRatio(ARatio);
    auto form = std::make_unique<TForm>(nullptr);
    form->SetClientSize(1013, 597);
    auto* felt = Add<TRectangle>(*form, form.get(), 0, 0, 1013, 597);
    felt->Fill().SetKind(TBrushKind::Bitmap);
    felt->Fill().Bitmap().SetImage(Picture(1586, 930, QColor(30, 110, 50)));
    felt->Fill().Bitmap().SetBitmapScale(2);

    auto* cards = new TImageList(form.get());
    // Three sources under one name, 70 by 97, 140 by 194 and 210 by 291, followed by a single
    // entry at index 0, which every Bitmap call below uses.
    for (int scale = 1; scale <= 3; ++scale)
        cards->AddSource("card", float(scale), Picture(70 * scale, 97 * scale, Qt::white));
    cards->Add("card");
    // The columns sit 60 apart while each image is 100 wide, so neighbours overlap by 40. Each
    // killer is shifted 20 right and 20 down and turned 8 degrees over its table card.
    for (int i = 0; i < 12; ++i) {
        auto* hand = Add<TImage>(*form, form.get(), 20.0f + i * 60, 420, 100, 150);
        hand->SetBitmap(cards->Bitmap(hand->Size(), 0));
        auto* table = Add<TImage>(*form, form.get(), 20.0f + i * 60, 150, 100, 150);
        table->SetBitmap(cards->Bitmap(table->Size(), 0));
        auto* killer = Add<TImage>(*form, form.get(), 40.0f + i * 60, 170, 100, 150);
        killer->SetBitmap(cards->Bitmap(killer->Size(), 0));
        killer->SetRotationAngle(8);
    }
    // Two black panels at half opacity with rounded corners of radius 10, at y 40 and y 290.
    for (int i = 0; i < 2; ++i) {
        auto* panel = Add<TRectangle>(*form, form.get(), 600.0f, 40.0f + i * 250, 380, 200);
        panel->Fill().SetColor(0xFF000000);
        panel->SetOpacity(0.5f);
        panel->SetXRadius(10);
        panel->SetYRadius(10);
    }
    for (int i = 0; i < 6; ++i) {
        auto* label = Add<TLabel>(*form, form.get(), 620, 60.0f + i * 70, 340, 40);
        label->SetText("Send cards to next player");
        label->TextSettings().SetFont({"", 24, true});
        label->TextSettings().SetFontColor(0xFFFFFFFF);
    }
    return form;
}

void BM_PaintTable(benchmark::State& AState)
{
    // The integer argument is halved, so arguments 2 and 4 give ratios 1 and 2. The target holds
    // device pixels, while its device pixel ratio lets painting use the form's logical units.
    const float ratio = static_cast<float>(AState.range(0)) / 2;
    const auto form = TableForm(ratio);
    QImage target(int(1013 * ratio), int(597 * ratio), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    for (auto _ : AState) {
        QPainter painter(&target);
        TPainterCanvas canvas(painter);
        form->PaintTo(canvas);
        // Painting is ended before the target's bits are touched.
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    // The ratio goes back to 1 so that later benchmarks do not inherit it.
    SetDisplayPixelRatio(1);
}
BENCHMARK(BM_PaintTable)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

// The same felt as in TableForm, but without a bitmap scale, on a target with no device pixel
// ratio. The painter ends when it is destroyed at the end of each iteration.
void BM_PaintFelt(benchmark::State& AState)
{
    TForm form(nullptr);
    form.SetClientSize(1013, 597);
    auto* felt = Add<TRectangle>(form, &form, 0, 0, 1013, 597);
    felt->Fill().SetKind(TBrushKind::Bitmap);
    felt->Fill().Bitmap().SetImage(Picture(1586, 930, QColor(30, 110, 50)));
    QImage target(1013, 597, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        QPainter painter(&target);
        TPainterCanvas canvas(painter);
        form.PaintTo(canvas);
    }
}
BENCHMARK(BM_PaintFelt)->Unit(benchmark::kMillisecond);

// One label alone: what a text change costs.
void BM_PaintLabel(benchmark::State& AState)
{
    TForm form(nullptr);
    form.SetClientSize(400, 60);
    auto* label = Add<TLabel>(form, &form, 0, 0, 400, 60);
    label->SetText("Player Ann is defending");
    label->TextSettings().SetFont({"", 24, true});
    QImage target(400, 60, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        QPainter painter(&target);
        TPainterCanvas canvas(painter);
        form.PaintTo(canvas);
    }
}
BENCHMARK(BM_PaintLabel)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The last argument of 0 keeps any QT_QPA_PLATFORM already set. Fonts are loaded before any
    // benchmark paints text.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    HostFonts::Load();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
