#pragma once

#include "platform/ui/Form.h"

#include <QWidget>

#include <functional>

class QNativeGestureEvent;
class QGestureEvent;

// The window that shows one form: its client area is the form, at the form's client size and
// caption. It paints the form through QPainter at the window's pixel ratio, hands the user's
// resizing, closing and pointer input to the form, and follows the form's changes (repaint,
// caption, size, visibility) as the form's observer.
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

    std::function<void(TFormWindow&)> OnFormGone;

    // -- IFormObserver ----------------------------------------------------------------------
    void FormInvalidated(TForm& AForm) override;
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
    void FollowScreen();
    void PixelRatioChanged();
    void NativeGesture(QNativeGestureEvent& AEvent);
    void Gesture(QGestureEvent& AEvent);

    TForm* FForm;
    int FEventDepth = 0;
    // A repaint was asked for while the form's update bracket was open.
    bool FPaintDeferred = false;
    bool FPainting = false;
    bool FScreenFollowed = false;
    qreal FPixelRatio = 0;
};
