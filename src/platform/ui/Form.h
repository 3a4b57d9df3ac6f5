#pragma once

#include "Control.h"

#include <string>

class TCanvas;
class TForm;
class TStyleBook;

// What a host window listens to, to keep itself in step with its form. Every method has an
// empty default; the host overrides what it needs.
class IFormObserver {
public:
    virtual ~IFormObserver() = default;
    // Something in the form changed its look; paint again (the host coalesces requests).
    virtual void FormInvalidated(TForm& AForm) {}
    // Only ARect (form coordinates) changed its look; a host that cannot paint part of the
    // form paints all of it.
    virtual void FormInvalidatedRect(TForm& AForm, const TRectF& ARect) { FormInvalidated(AForm); }
    virtual void FormVisibilityChanged(TForm& AForm) {}
    virtual void FormCaptionChanged(TForm& AForm) {}
    // The client size changed from code (not from the host's own HostResized).
    virtual void FormClientSizeChanged(TForm& AForm) {}
    // The form is going away; the observer must forget it.
    virtual void FormDestroying(TForm& AForm) {}
};

// A window's contents: the root of a control tree, in form coordinates (the client area's top
// left is 0,0; Width and Height are the client size).
//
// Life: construct the form (its constructor builds its designed tree and binds its handlers),
// then call Created(), which raises OnCreate; the application does both for registered forms.
// Show raises OnShow each time the form becomes visible; Close asks OnClose, hides the form and,
// for the application's main form, terminates the application. OnDestroy is raised before
// destruction (TComponent::Free, which owners and the application use), while the derived
// form and its whole tree are still there; a form deleted with a plain delete raises none.
//
// Pointer input (the host calls the Pointer... entry points with form coordinates):
// - an event goes to the topmost visible, enabled control under the pointer whose HitTest is on
//   (later children above earlier ones, descendants above their container), in that control's
//   own coordinates, and never on to its containers; a control at opacity 0 still takes it;
// - there is no capture: move and release go to whatever is under the pointer then;
// - a press, move or release that no control takes raises the form's own OnMouseDown,
//   OnMouseMove or OnMouseUp, in form coordinates;
// - a click is a press and a release on the same control (the second press of a double click
//   does not make a click of its own);
// - the host reports a double click in place of the second press: the control under the
//   pointer gets OnMouseDown (with ssDouble) and OnDblClick;
// - a stroke that starts on a control with a gesture manager (or on a descendant of one) is
//   offered to that manager at the release; a recognised standard gesture that the control asks
//   for raises its OnGesture after the release's OnMouseUp, and then no click is made;
// - after every release, wherever it landed, and after the click or gesture it made, the form
//   raises OnPointerReleased in form coordinates: the one place that learns of every release.
// Every handler runs guarded, so a failing handler never stops the dispatch of later events.
class TForm : public TControl {
public:
    explicit TForm(TComponent* AOwner);
    ~TForm() override;

    // Raises OnCreate (guarded). Call once, after construction.
    void Created();

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& AValue);

    float ClientWidth() const { return Width(); }
    float ClientHeight() const { return Height(); }
    void SetClientWidth(float AValue) { SetClientSize(AValue, ClientHeight()); }
    void SetClientHeight(float AValue) { SetClientSize(ClientWidth(), AValue); }
    // Lays out the form's children and raises OnResize. The form's OnResize belongs to that
    // layout pass: sizes it gives the form's own children are kept as given, and a change that
    // needs the form laid out again waits for the next pass, which runs before the form is
    // painted or takes pointer input (ApplyPendingLayout).
    void SetClientSize(float AWidth, float AHeight);
    // Runs the form's pending layout pass, if any.
    void ApplyPendingLayout();

    TStyleBook* StyleBook() const { return FStyleBook; }
    void SetStyleBook(TStyleBook* AValue) { FStyleBook = AValue; }

    // The background colour painted under the controls.
    TAlphaColor FillColor() const { return FFillColor; }
    void SetFillColor(TAlphaColor AValue);

    bool Showing() const { return Visible(); }
    void Show();
    void Hide();
    void Close();

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TCloseEvent OnClose;
    TNotifyEvent OnDestroy;
    // See the pointer rules above.
    TMouseEvent OnPointerReleased;

    // -- host side --------------------------------------------------------------------------
    void SetObserver(IFormObserver* AObserver) { FObserver = AObserver; }
    IFormObserver* Observer() const { return FObserver; }
    // Tells the observer to repaint; deferred inside the form's update bracket.
    void Invalidate();
    // Tells the observer to repaint the part ARect (form coordinates); like Invalidate, held
    // back inside the update bracket, whose end repaints everything.
    void InvalidateRect(const TRectF& ARect);
    // Paints the whole form: the background, then every visible control in tree order.
    void PaintTo(TCanvas& ACanvas);
    // Paints what lies in AClip (form coordinates) for a canvas that clips to it: controls
    // whose drawing misses AClip are passed over.
    void PaintTo(TCanvas& ACanvas, const TRectF& AClip);
    // The window's client area was resized by the user or the window system.
    void HostResized(float AWidth, float AHeight);
    // The user asked to close the window.
    void HostCloseRequested();

    void PointerDown(TMouseButton AButton, TShiftState AShift, float AX, float AY);
    void PointerMove(TShiftState AShift, float AX, float AY);
    void PointerUp(TMouseButton AButton, TShiftState AShift, float AX, float AY);
    void PointerDoubleClick(TMouseButton AButton, TShiftState AShift, float AX, float AY);
    // A gesture the window system recognised itself (a touchpad swipe), at a point in form
    // coordinates: offered like a pointer stroke's gesture to the control under that point.
    void HostGesture(int AGestureID, TPointF ALocation, float ADistance);

    // The control that would take a pointer event at this point (form coordinates), or nullptr.
    TControl* ObjectAtPoint(TPointF APoint) const;
    TControl* ObjectAtPoint(TPointF APoint, TPointF& ALocal) const;

    // Called by the tree when a subtree leaves the form (removed or destroyed), so that the
    // pointer state forgets the controls in it.
    void SubtreeDetached(const TControl& ARoot);

protected:
    void BeforeDestruction() override;
    void SizeChanged() override;
    void RealignRequested() override;

private:
    friend class TControl;

    void PaintControl(TCanvas& ACanvas, TControl& AControl, const TMatrix& AParent, float AParentOpacity,
                      const TRectF* AClip);
    void PaintAll(TCanvas& ACanvas, const TRectF* AClip);
    // Who takes a pointer event at a point: the control under it, with the point in that
    // control's coordinates, or, when no control takes it, the form at the point as given.
    struct TPointerTarget {
        TControl* Control; // nullptr for the form
        TControl& Receiver;
        TPointF At;
    };
    TPointerTarget PointerTarget(float AX, float AY);
    TControl* GestureControlFor(TControl* ATarget);
    bool OfferGesture(TPointF AEnd);

    std::string FCaption;
    IFormObserver* FObserver = nullptr;
    TStyleBook* FStyleBook = nullptr;
    TAlphaColor FFillColor = TAlphaColors::Whitesmoke;
    bool FDestroyRaised = false;
    bool FInResizePass = false;
    bool FHostResizing = false;
    int FInvalidationHold = 0;

    // Pointer state between a press and its release.
    TControl* FPressed = nullptr;
    bool FPressIsDouble = false;
    TControl* FGestureControl = nullptr;
    TPointF FGestureStart;
};
