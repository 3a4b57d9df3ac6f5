#include "FormWindow.h"

#include "PainterCanvas.h"
#include "PointerMapping.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include <QCloseEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QScreen>
#include <QString>
#include <QSwipeGesture>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace {

int ClientExtent(float AValue)
{
    if (!std::isfinite(AValue))
        return 0;
    return static_cast<int>(std::clamp(std::lround(AValue), 0L, long(QWIDGETSIZE_MAX)));
}

} // namespace

TFormWindow::TFormWindow(TForm& AForm, QWidget* AParent) : QWidget(AParent), FForm(&AForm)
{
    // Every pixel comes from the form; the backing store keeps the last picture while the form's
    // update bracket holds painting back.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves without a button held go to the form too.
    setMouseTracking(true);
    grabGesture(Qt::SwipeGesture);
    setWindowTitle(QString::fromStdString(AForm.Caption()));
    ApplyClientSize();
    AForm.SetObserver(this);
}

TFormWindow::~TFormWindow()
{
    if (FForm && FForm->Observer() == this)
        FForm->SetObserver(nullptr);
}

// -- the form's changes ---------------------------------------------------------------------

void TFormWindow::FormInvalidated(TForm&)
{
    // Layout that a paint applies first may ask again; the paint under way already shows it.
    if (!FPainting)
        update();
}

void TFormWindow::FormVisibilityChanged(TForm& AForm)
{
    setVisible(AForm.Visible());
}

void TFormWindow::FormCaptionChanged(TForm& AForm)
{
    setWindowTitle(QString::fromStdString(AForm.Caption()));
}

void TFormWindow::FormClientSizeChanged(TForm&)
{
    ApplyClientSize();
}

void TFormWindow::FormDestroying(TForm&)
{
    FForm = nullptr;
    hide();
    if (OnFormGone)
        OnFormGone(*this);
}

void TFormWindow::ApplyClientSize()
{
    if (FForm)
        resize(ClientExtent(FForm->ClientWidth()), ClientExtent(FForm->ClientHeight()));
}

// -- screen ---------------------------------------------------------------------------------

void TFormWindow::showEvent(QShowEvent* AEvent)
{
    QWidget::showEvent(AEvent);
    FollowScreen();
    PixelRatioChanged();
}

void TFormWindow::FollowScreen()
{
    if (FScreenFollowed || !windowHandle())
        return;
    FScreenFollowed = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen*) { PixelRatioChanged(); });
}

void TFormWindow::PixelRatioChanged()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio == FPixelRatio)
        return;
    FPixelRatio = ratio;
    // Pictures are rendered for the display the program's main window is on.
    if (FForm && (Application.MainForm() == FForm || !Application.MainForm()))
        SetDisplayPixelRatio(static_cast<float>(ratio));
    update();
}

// -- Qt events ------------------------------------------------------------------------------

bool TFormWindow::event(QEvent* AEvent)
{
    struct TDepth {
        int& Depth;
        explicit TDepth(int& ADepth) : Depth(ADepth) { ++Depth; }
        ~TDepth() { --Depth; }
    } depth(FEventDepth);
    switch (AEvent->type()) {
    case QEvent::NativeGesture:
        NativeGesture(static_cast<QNativeGestureEvent&>(*AEvent));
        return true;
    case QEvent::Gesture:
        Gesture(static_cast<QGestureEvent&>(*AEvent));
        return true;
    default:
        return QWidget::event(AEvent);
    }
}

void TFormWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!FForm) {
        painter.fillRect(rect(), Qt::black);
        return;
    }
    // Inside the bracket the form is half changed: keep the last picture, the bracket's end
    // asks for a new one.
    if (FForm->IsUpdating())
        return;
    if (devicePixelRatioF() != FPixelRatio)
        PixelRatioChanged();
    FPainting = true;
    TPainterCanvas canvas(painter);
    FForm->PaintTo(canvas);
    FPainting = false;
}

void TFormWindow::resizeEvent(QResizeEvent* AEvent)
{
    QWidget::resizeEvent(AEvent);
    if (!FForm)
        return;
    // A form of fractional size lives in a window of whole pixels: only a real change of the
    // window's size is news to the form.
    if (width() == ClientExtent(FForm->ClientWidth()) && height() == ClientExtent(FForm->ClientHeight()))
        return;
    FForm->HostResized(static_cast<float>(width()), static_cast<float>(height()));
}

void TFormWindow::closeEvent(QCloseEvent* AEvent)
{
    if (!FForm) {
        AEvent->accept();
        return;
    }
    // The form decides: its OnClose may keep it open; if it hides, the window follows.
    AEvent->ignore();
    FForm->HostCloseRequested();
}

void TFormWindow::ForwardButton(QMouseEvent& AEvent, TButtonEntry AEntry)
{
    const auto button = PointerMapping::Button(AEvent.button());
    if (!FForm || !button)
        return;
    const QPointF at = AEvent.position();
    (FForm->*AEntry)(*button, PointerMapping::Shift(AEvent.modifiers(), AEvent.buttons()), float(at.x()), float(at.y()));
}

void TFormWindow::mousePressEvent(QMouseEvent* AEvent)
{
    ForwardButton(*AEvent, &TForm::PointerDown);
}

void TFormWindow::mouseMoveEvent(QMouseEvent* AEvent)
{
    if (!FForm)
        return;
    const QPointF at = AEvent->position();
    FForm->PointerMove(PointerMapping::Shift(AEvent->modifiers(), AEvent->buttons()), float(at.x()), float(at.y()));
}

void TFormWindow::mouseReleaseEvent(QMouseEvent* AEvent)
{
    ForwardButton(*AEvent, &TForm::PointerUp);
}

void TFormWindow::mouseDoubleClickEvent(QMouseEvent* AEvent)
{
    // Qt reports the second press of a double click as this event, which is what the form
    // expects in its place.
    ForwardButton(*AEvent, &TForm::PointerDoubleClick);
}

void TFormWindow::NativeGesture(QNativeGestureEvent& AEvent)
{
    AEvent.accept();
    if (!FForm || AEvent.gestureType() != Qt::SwipeNativeGesture)
        return;
    const int id = PointerMapping::SwipeGesture(AEvent.value());
    const QPointF at = AEvent.position();
    const QPointF delta = AEvent.delta();
    FForm->HostGesture(id, {float(at.x()), float(at.y())}, float(std::hypot(delta.x(), delta.y())));
}

void TFormWindow::Gesture(QGestureEvent& AEvent)
{
    auto* swipe = static_cast<QSwipeGesture*>(AEvent.gesture(Qt::SwipeGesture));
    if (!swipe) {
        AEvent.ignore();
        return;
    }
    AEvent.accept(swipe);
    if (!FForm || swipe->state() != Qt::GestureFinished)
        return;
    const int id = PointerMapping::SwipeGesture(swipe->swipeAngle());
    const QPointF at = mapFromGlobal(swipe->hotSpot());
    FForm->HostGesture(id, {float(at.x()), float(at.y())}, 0);
}
