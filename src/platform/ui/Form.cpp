/*
 * Makes the form the root of a control tree that the host drives through the Host... and
 * Pointer... entry points, each run guarded, and tells the host of changes through FObserver.
 * Painting walks the tree depth first, composes each control's matrix and opacity with its
 * parent's, and records where each control drew. A pointer event goes to the topmost control under
 * it. The pressed control is tracked from press to release to decide on a click, and a gesture is
 * offered first. A layout requested during the form's own resize pass waits in FNeedAlign and runs
 * before the next paint or pointer event.
 */
#include "Form.h"

#include "Application.h"
#include "Canvas.h"
#include "EventCall.h"
#include "GestureManager.h"

#include "platform/rtl/Guard.h"

#include <cmath>

TForm::TForm(TComponent* AOwner) : TControl(AOwner)
{
    FIsForm = true;
    FVisible = false;
    FHitTest = false;
    FWidth = 640;
    FHeight = 480;
    // The laid-out size starts equal to the form's size, so the first alignment pass sees no
    // change and moves no anchored child.
    FLaidOutSize = {FWidth, FHeight};
}

TForm::~TForm()
{
    Destroying();
    if (FObserver)
        FObserver->FormDestroying(*this);
    Application.FormDestroyed(this);
}

void TForm::BeforeDestruction()
{
    // OnDestroy is raised at most once, however often this is called.
    if (FDestroyRaised)
        return;
    FDestroyRaised = true;
    CallEvent(this, OnDestroy, this);
}

void TForm::Created()
{
    CallEvent(this, OnCreate, this);
}

void TForm::SetCaption(const std::string& AValue)
{
    if (AValue == FCaption)
        return;
    FCaption = AValue;
    if (FObserver)
        FObserver->FormCaptionChanged(*this);
}

void TForm::SetClientSize(float AWidth, float AHeight)
{
    if (AWidth == Width() && AHeight == Height())
        return;
    SetSize(AWidth, AHeight);
    // A size that came from the host is not reported back, so the host window is not resized again
    // in answer to its own resize.
    if (FObserver && !FHostResizing)
        FObserver->FormClientSizeChanged(*this);
}

void TForm::SizeChanged()
{
    // The form's OnResize belongs to its layout pass: sizes it gives the form's own children
    // stand as given; a pass they call for waits (RealignRequested).
    const bool outer = FInResizePass;
    // The previous value is restored, not false, so a nested size change inside the form's
    // OnResize leaves the outer pass marked.
    FInResizePass = true;
    try {
        TControl::SizeChanged();
    } catch (...) {
        FInResizePass = outer;
        throw;
    }
    FInResizePass = outer;
}

void TForm::RealignRequested()
{
    if (!FInResizePass) {
        TControl::RealignRequested();
        return;
    }
    // The request is deferred: the form is marked and a paint requested, and ApplyPendingLayout
    // runs the layout before that paint or the next pointer event.
    FNeedAlign = true;
    Invalidate();
}

void TForm::ApplyPendingLayout()
{
    if (FNeedAlign && !IsUpdating())
        Realign();
}

void TForm::SetFillColor(TAlphaColor AValue)
{
    if (AValue == FFillColor)
        return;
    FFillColor = AValue;
    Invalidate();
}

void TForm::Show()
{
    if (Visible())
        return;
    FVisible = true;
    if (FObserver)
        FObserver->FormVisibilityChanged(*this);
    CallEvent(this, OnShow, this);
}

void TForm::Hide()
{
    if (!Visible())
        return;
    FVisible = false;
    if (FObserver)
        FObserver->FormVisibilityChanged(*this);
    CallEvent(this, OnHide, this);
}

void TForm::Close()
{
    // Hiding is the default; an OnClose handler that sets caNone keeps the form open.
    TCloseAction action = TCloseAction::caHide;
    CallEvent(this, OnClose, this, action);
    if (action == TCloseAction::caNone)
        return;
    // caFree is treated as caHide: the owner destroys the form, as with every component.
    Hide();
    // Closing the main form also ends the application.
    if (Application.MainForm() == this)
        Application.Terminate();
}

void TForm::Invalidate()
{
    // Requests are dropped, not queued, while held, inside an update bracket or during
    // destruction.
    if (FObserver && FInvalidationHold == 0 && !IsUpdating() && !IsDestroying())
        FObserver->FormInvalidated(*this);
}

void TForm::InvalidateRect(const TRectF& ARect)
{
    if (FObserver && FInvalidationHold == 0 && !IsUpdating() && !IsDestroying() && !ARect.IsEmpty())
        FObserver->FormInvalidatedRect(*this, ARect);
}

// -- host entry points ----------------------------------------------------------------------

void TForm::HostResized(float AWidth, float AHeight)
{
    // FHostResizing is cleared on both paths, so a failed resize does not keep later size changes
    // from reaching the host.
    Guarded([&] {
        FHostResizing = true;
        try {
            SetClientSize(AWidth, AHeight);
        } catch (...) {
            FHostResizing = false;
            throw;
        }
        FHostResizing = false;
    });
}

void TForm::HostCloseRequested()
{
    Guarded([&] { Close(); });
}

void TForm::PaintTo(TCanvas& ACanvas)
{
    PaintAll(ACanvas, nullptr);
}

void TForm::PaintTo(TCanvas& ACanvas, const TRectF& AClip)
{
    // Smoothed edges reach into the pixel beside a control's box.
    const TRectF reach(AClip.Left - 1, AClip.Top - 1, AClip.Right + 1, AClip.Bottom + 1);
    PaintAll(ACanvas, &reach);
}

void TForm::PaintAll(TCanvas& ACanvas, const TRectF* AClip)
{
    Guarded([&] {
        ApplyPendingLayout();
        // Each paint starts from identity and full opacity and fills the form with its colour
        // before the children draw over it.
        ACanvas.SetMatrix(TMatrix::Identity());
        ACanvas.SetOpacity(1);
        ACanvas.FillRect(LocalRect(), 0, 0, FFillColor);
        // Children paint first to last, so later siblings appear above earlier ones. The count is
        // read on each turn, so a list changed during painting is not indexed past its end.
        for (size_t i = 0; i < ChildrenList().size(); ++i)
            if (TControl* child = ChildrenList()[i]->AsControl())
                PaintControl(ACanvas, *child, TMatrix::Identity(), 1, AClip);
    });
}

void TForm::PaintControl(TCanvas& ACanvas, TControl& AControl, const TMatrix& AParent, float AParentOpacity,
                         const TRectF* AClip)
{
    if (!AControl.Visible())
        return;
    const float opacity = AParentOpacity * AControl.Opacity();
    // A hidden or fully transparent control skips its whole subtree, and FPaintedArea keeps its
    // earlier value.
    if (opacity <= 0)
        return;
    const TMatrix matrix = AControl.LocalMatrix().Then(AParent);
    // Children are not clipped to their parent, so a container outside AClip may still hold
    // children inside it: only the control's own drawing is passed over.
    AControl.FPaintedArea = matrix.MapRect(AControl.PaintRect());
    if (!AClip || AControl.FPaintedArea.IntersectsWith(*AClip)) {
        ACanvas.SetMatrix(matrix);
        ACanvas.SetOpacity(opacity);
        AControl.Paint(ACanvas);
    }
    for (size_t i = 0; i < AControl.ChildrenList().size(); ++i)
        if (TControl* child = AControl.ChildrenList()[i]->AsControl())
            PaintControl(ACanvas, *child, matrix, opacity, AClip);
}

TControl* TForm::ObjectAtPoint(TPointF APoint) const
{
    TPointF local;
    return ObjectAtPoint(APoint, local);
}

TControl* TForm::ObjectAtPoint(TPointF APoint, TPointF& ALocal) const
{
    const auto& children = ChildrenList();
    // The search runs from the last child back, since the last child is painted on top.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (TControl* child = (*it)->AsControl())
            if (TControl* hit = child->FindTarget(APoint.X, APoint.Y, ALocal))
                return hit;
    return nullptr;
}

void TForm::SubtreeDetached(const TControl& ARoot)
{
    auto inside = [&](const TControl* c) {
        for (; c; c = c->ParentControl())
            if (c == &ARoot)
                return true;
        return false;
    };
    // Drops references to controls that left the tree, so no click or gesture reaches them later.
    if (inside(FPressed))
        FPressed = nullptr;
    if (inside(FGestureControl))
        FGestureControl = nullptr;
}

TControl* TForm::GestureControlFor(TControl* ATarget)
{
    // Walks up from the target to the first control with a gesture manager and at least one
    // standard gesture; with no target it starts at the form.
    for (TControl* c = ATarget ? ATarget : this; c; c = c->ParentControl())
        if (c->Touch().GestureManager() && !c->Touch().StandardGestures().Empty())
            return c;
    return nullptr;
}

TForm::TPointerTarget TForm::PointerTarget(float AX, float AY)
{
    // The event meets the tree as it will be painted.
    ApplyPendingLayout();
    TPointF local;
    if (TControl* hit = ObjectAtPoint({AX, AY}, local))
        return {hit, *hit, local};
    // Over no control the form itself takes the event, at form coordinates. The control stays
    // nullptr, so no click follows.
    return {nullptr, *this, {AX, AY}};
}

void TForm::PointerDown(TMouseButton AButton, TShiftState AShift, float AX, float AY)
{
    Guarded([&] {
        const TPointerTarget target = PointerTarget(AX, AY);
        FPressed = target.Control;
        FPressIsDouble = false;
        FGestureControl = GestureControlFor(target.Control);
        FGestureStart = {AX, AY};
        target.Receiver.MouseDown(AButton, AShift, target.At.X, target.At.Y);
    });
}

void TForm::PointerMove(TShiftState AShift, float AX, float AY)
{
    Guarded([&] {
        const TPointerTarget target = PointerTarget(AX, AY);
        target.Receiver.MouseMove(AShift, target.At.X, target.At.Y);
    });
}

void TForm::PointerUp(TMouseButton AButton, TShiftState AShift, float AX, float AY)
{
    Guarded([&] {
        const TPointerTarget target = PointerTarget(AX, AY);
        // A click needs the release over the control that took the press, and that press must not
        // be part of a double click.
        const bool clickable = target.Control && target.Control == FPressed && !FPressIsDouble;
        // FPressed stays set while the release is handled: if a handler takes the control out
        // of the form (or destroys it), SubtreeDetached clears it and no click follows.
        if (!clickable)
            FPressed = nullptr;
        target.Receiver.MouseUp(AButton, AShift, target.At.X, target.At.Y);
        // The gesture is offered after MouseUp and before the click; a recognised gesture cancels
        // the click.
        const bool gesture = OfferGesture({AX, AY});
        const bool stillThere = FPressed == target.Control;
        FPressed = nullptr;
        if (clickable && !gesture && stillThere)
            target.Control->Click();
        // Raised after every release, whether or not a control was hit.
        CallEvent(this, OnPointerReleased, this, AButton, AShift, AX, AY);
    });
}

bool TForm::OfferGesture(TPointF AEnd)
{
    TControl* control = FGestureControl;
    // The control is taken and cleared first, so each press offers at most one gesture.
    FGestureControl = nullptr;
    if (!control)
        return false;
    const TTouchManager& touch = control->Touch();
    const int id = touch.GestureManager()->Recognize(FGestureStart, AEnd, touch.StandardGestures());
    if (id == sgiNoGesture)
        return false;
    TGestureEventInfo info;
    info.GestureID = id;
    info.Location = FGestureStart;
    // A start of (0, 0) and an end of (30, 40) give a distance of 50.
    info.Distance = static_cast<float>(std::hypot(double(AEnd.X) - FGestureStart.X, double(AEnd.Y) - FGestureStart.Y));
    bool handled = false;
    control->Gesture(info, handled);
    return true;
}

void TForm::PointerDoubleClick(TMouseButton AButton, TShiftState AShift, float AX, float AY)
{
    Guarded([&] {
        const TPointerTarget target = PointerTarget(AX, AY);
        FPressed = target.Control;
        FPressIsDouble = true;
        // A double click starts no gesture, so its release offers none.
        FGestureControl = nullptr;
        target.Receiver.MouseDown(AButton, AShift | ssDouble, target.At.X, target.At.Y);
        // A control that its own press took out of the form gets no double click; the form
        // always does.
        if (!target.Control || FPressed == target.Control)
            target.Receiver.DblClick();
    });
}

void TForm::HostGesture(int AGestureID, TPointF ALocation, float ADistance)
{
    Guarded([&] {
        ApplyPendingLayout();
        TControl* control = GestureControlFor(ObjectAtPoint(ALocation));
        if (!control)
            return;
        const TStandardGestures wanted = control->Touch().StandardGestures();
        // A host gesture reaches only a control that asked for that direction; any other ID is
        // dropped.
        const bool asked = (AGestureID == sgiLeft && wanted.Contains(TStandardGesture::sgLeft)) ||
                           (AGestureID == sgiRight && wanted.Contains(TStandardGesture::sgRight)) ||
                           (AGestureID == sgiUp && wanted.Contains(TStandardGesture::sgUp)) ||
                           (AGestureID == sgiDown && wanted.Contains(TStandardGesture::sgDown));
        if (!asked)
            return;
        TGestureEventInfo info;
        info.GestureID = AGestureID;
        info.Location = ALocation;
        info.Distance = ADistance;
        bool handled = false;
        control->Gesture(info, handled);
    });
}
