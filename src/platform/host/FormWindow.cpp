#include "FormWindow.h"

#include "NativeWidgetLayer.h"
#include "PainterCanvas.h"
#include "PointerMapping.h"
#include "ShownText.h"

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

#include "platform/rtl/Guard.h"

#include <QCloseEvent>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPaintEvent>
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

TFormWindow::TFormWindow(TForm& AForm, QWidget* AParent)
    : QWidget(AParent), FForm(&AForm), FNatives(std::make_unique<TNativeWidgetLayer>(*this))
{
    // Every pixel comes from the form; the backing store keeps the last picture while the form's
    // update bracket holds painting back.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Moves without a button held go to the form too.
    setMouseTracking(true);
    grabGesture(Qt::SwipeGesture);
    setWindowTitle(ToShownQString(AForm.Caption()));
    ApplyClientSize();
    AForm.SetObserver(this);
}

TFormWindow::~TFormWindow()
{
    if (FForm && FForm->Observer() == this)
        FForm->SetObserver(nullptr);
    FNatives->Clear();
}

TNativeWidget* TFormWindow::NativeWidgetOf(const TNativeControl& AControl) const
{
    return FNatives->WidgetOf(AControl);
}

void TFormWindow::ScheduleNativeSync()
{
    if (FNativeSyncQueued)
        return;
    FNativeSyncQueued = true;
    // After the current event, so that a burst of changes places the widgets once, and before
    // the window paints (paints come after ordinary posted events).
    QMetaObject::invokeMethod(this, [this] { SyncNativeWidgets(); }, Qt::QueuedConnection);
}

void TFormWindow::SyncNativeWidgets()
{
    FNativeSyncQueued = false;
    if (!FForm || FForm->IsUpdating())
        return;
    TForm& form = *FForm;
    CallGuarded(&form, [&] { form.ApplyPendingLayout(); });
    if (FForm)
        FNatives->Sync(*FForm);
}

// -- the form's changes ---------------------------------------------------------------------

void TFormWindow::FormInvalidated(TForm&)
{
    // Layout that a paint applies first may ask again; the paint under way already shows it.
    if (!FPainting)
        update();
    ScheduleNativeSync();
}

void TFormWindow::FormInvalidatedRect(TForm&, const TRectF& ARect)
{
    // A control that moved without changing anything else: no native widget needs placing.
    // Whole pixels around the area, and one more for smoothed edges.
    if (FPainting || !std::isfinite(ARect.Left) || !std::isfinite(ARect.Top) || !std::isfinite(ARect.Right) ||
        !std::isfinite(ARect.Bottom))
        return;
    const QRectF exact(ARect.Left, ARect.Top, ARect.Width(), ARect.Height());
    const QRect area = exact.toAlignedRect().adjusted(-1, -1, 1, 1);
    update(area.intersected(rect()));
}

void TFormWindow::FormVisibilityChanged(TForm& AForm)
{
    setVisible(AForm.Visible());
    ScheduleNativeSync();
}

void TFormWindow::FormCaptionChanged(TForm& AForm)
{
    setWindowTitle(ToShownQString(AForm.Caption()));
}

void TFormWindow::FormClientSizeChanged(TForm&)
{
    ApplyClientSize();
}

void TFormWindow::FormDestroying(TForm&)
{
    FForm = nullptr;
    FNatives->Clear();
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
    ScheduleNativeSync();
}

void TFormWindow::FollowScreen()
{
    if (FScreenFollowed || !windowHandle())
        return;
    FScreenFollowed = true;
    connect(windowHandle(), &QWindow::screenChanged, this, [this](QScreen* AScreen) {
        PixelRatioChanged();
        if (OnScreenChanged)
            OnScreenChanged(AScreen);
    });
    if (OnScreenChanged)
        OnScreenChanged(windowHandle()->screen());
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

void TFormWindow::paintEvent(QPaintEvent* AEvent)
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
    // Qt clips the painter to what needs painting; the form skips what lies outside it.
    const QRect dirty = AEvent->rect();
    if (dirty.contains(rect()))
        FForm->PaintTo(canvas);
    else
        FForm->PaintTo(canvas, TRectF(float(dirty.left()), float(dirty.top()), float(dirty.left() + dirty.width()),
                                      float(dirty.top() + dirty.height())));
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
    ScheduleNativeSync();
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
