#pragma once

#include "platform/ui/Form.h"

#include <QWidget>

#include <functional>
#include <memory>

class QNativeGestureEvent;
class QGestureEvent;
class QScreen;
class TNativeControl;
class TNativeWidget;
class TNativeWidgetLayer;

// The window that shows one form: its client area is the form, at the form's client size and
// caption. It paints the form through QPainter at the window's pixel ratio, hands the user's
// resizing, closing and pointer input to the form, and follows the form's changes (repaint,
// caption, size, visibility) as the form's observer. Native controls of the form (text entry,
// list views) are real child widgets over their controls' boxes.
//
// The window belongs to whoever made it; it forgets its form when the form is destroyed and
// then calls OnFormGone, so the owner can let the window go.
class TFormWindow : public QWidget, public IFormObserver {
public:
    explicit TFormWindow(TForm& AForm, QWidget* AParent = nullptr);
    ~TFormWindow() override;

    // nullptr once the form is gone.
    TForm* Form() const { return FForm; }
    // True while one of this window's events is being handled (the window must not be deleted
    // from under it then).
    bool HandlingEvent() const { return FEventDepth > 0; }
    // The native widget over AControl, or nullptr (none yet, or not a kind shown natively).
    TNativeWidget* NativeWidgetOf(const TNativeControl& AControl) const;
    // Places the native widgets now instead of after the current event.
    void SyncNativeWidgets();

    std::function<void(TFormWindow&)> OnFormGone;
    // The window moved to another screen (shown for the first time included).
    std::function<void(QScreen*)> OnScreenChanged;

    // -- IFormObserver ----------------------------------------------------------------------
    void FormInvalidated(TForm& AForm) override;
    void FormInvalidatedRect(TForm& AForm, const TRectF& ARect) override;
    void FormVisibilityChanged(TForm& AForm) override;
    void FormCaptionChanged(TForm& AForm) override;
    void FormClientSizeChanged(TForm& AForm) override;
    void FormDestroying(TForm& AForm) override;

protected:
    bool event(QEvent* AEvent) override;
    void paintEvent(QPaintEvent* AEvent) override;
    void resizeEvent(QResizeEvent* AEvent) override;
    void closeEvent(QCloseEvent* AEvent) override;
    void showEvent(QShowEvent* AEvent) override;
    void mousePressEvent(QMouseEvent* AEvent) override;
    void mouseMoveEvent(QMouseEvent* AEvent) override;
    void mouseReleaseEvent(QMouseEvent* AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* AEvent) override;

private:
    using TButtonEntry = void (TForm::*)(TMouseButton, TShiftState, float, float);
    void ForwardButton(QMouseEvent& AEvent, TButtonEntry AEntry);
    void ApplyClientSize();
    void ScheduleNativeSync();
    void FollowScreen();
    void PixelRatioChanged();
    void NativeGesture(QNativeGestureEvent& AEvent);
    void Gesture(QGestureEvent& AEvent);

    TForm* FForm;
    int FEventDepth = 0;
    std::unique_ptr<TNativeWidgetLayer> FNatives;
    bool FNativeSyncQueued = false;
    // A repaint was asked for while the form's update bracket was open.
    bool FPaintDeferred = false;
    bool FPainting = false;
    bool FScreenFollowed = false;
    qreal FPixelRatio = 0;
};
