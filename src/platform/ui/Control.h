#pragma once

#include "Component.h"
#include "GestureTypes.h"
#include "Geometry.h"
#include "Position.h"
#include "UITypes.h"

#include <string>

class TCanvas;
class TForm;

// A visual object: geometry relative to its parent, alignment, pointer events and painting.
//
// Geometry. Position is the top-left corner in the parent's coordinates; Width and Height are
// the unscaled size; Scale stretches the control from its top-left corner; RotationAngle turns
// it (degrees, clockwise on screen) about the centre of its scaled box. LocalToAbsolute and
// AbsoluteToLocal go through every ancestor's position, scale and rotation; "absolute" means
// form coordinates. Sizes are stored as given (a negative size is kept; such a control covers
// nothing); alignment never produces a negative size.
//
// Alignment. A control lays out its aligned children whenever its own size or padding changes
// (see TAlignLayout), then raises OnResize (Resize). A change to a child that its parent's
// layout depends on (an edge-aligned child's size across the edge, a centred child's size, a
// child's visibility, alignment or margins, a child added or removed) lays the parent out
// again at once, except while that parent is laying out its children, when the request is
// dropped: the pass that runs already places every child. A client- or contents-aligned child
// that is given a size keeps it until its parent's next layout pass. (A form's own OnResize is
// part of its layout pass; see TForm.) Children without alignment follow their Anchors.
//
// Update bracket. Between BeginUpdate and EndUpdate on a control, layout of it and of all its
// descendants and painting are deferred; the outermost EndUpdate lays out what was deferred,
// top down, and repaints once. OnResize still fires when a size changes inside a bracket.
//
// Pointer input. HitTest says whether the control takes pointer events itself (on by default;
// layouts and labels turn it off). See TForm for the dispatch rules.
//
// Events. Every On... handler runs guarded (platform/rtl/Guard.h): its exception goes to
// Application.OnException with the control as Sender. A derived class's override of a
// notification (Resize, Paint) runs inside whatever caused it, so its exception reaches that
// caller.
class TControl : public TFmxObject {
    friend class TForm;

public:
    explicit TControl(TComponent* AOwner);
    ~TControl() override;

    // -- geometry ---------------------------------------------------------------------------
    TPosition& Position() { return FPosition; }
    const TPosition& Position() const { return FPosition; }
    float Width() const { return FWidth; }
    float Height() const { return FHeight; }
    TSizeF Size() const { return {FWidth, FHeight}; }
    void SetWidth(float AValue) { SetBounds(FPosition.X(), FPosition.Y(), AValue, FHeight); }
    void SetHeight(float AValue) { SetBounds(FPosition.X(), FPosition.Y(), FWidth, AValue); }
    void SetSize(float AWidth, float AHeight) { SetBounds(FPosition.X(), FPosition.Y(), AWidth, AHeight); }
    void SetBounds(float AX, float AY, float AWidth, float AHeight);
    // The control's box in its parent's coordinates, ignoring scale and rotation.
    TRectF BoundsRect() const { return TRectF(FPosition.Point(), Size()); }
    // The control's box in its own coordinates: (0, 0, Width, Height).
    TRectF LocalRect() const { return TRectF(0, 0, FWidth, FHeight); }

    TPosition& Scale() { return FScale; }
    const TPosition& Scale() const { return FScale; }
    float RotationAngle() const { return FRotationAngle; }
    void SetRotationAngle(float AValue);

    float Opacity() const { return FOpacity; }
    // Clamped to 0..1. A control at opacity 0 is not drawn but still takes pointer input.
    void SetOpacity(float AValue);
    // Own opacity times every ancestor's.
    float AbsoluteOpacity() const;

    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue);
    // Visible, and so is every ancestor: the control can be seen on its form.
    bool ParentedVisible() const;
    bool HitTest() const { return FHitTest; }
    void SetHitTest(bool AValue) { FHitTest = AValue; }
    // A disabled control and its descendants take no pointer input; the pointer reaches what
    // lies beneath them.
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue);

    TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout AValue);
    TAnchors Anchors() const { return FAnchors; }
    void SetAnchors(TAnchors AValue) { FAnchors = AValue; }
    TBounds& Margins() { return FMargins; }
    const TBounds& Margins() const { return FMargins; }
    TBounds& Padding() { return FPadding; }
    const TBounds& Padding() const { return FPadding; }

    // The name of a style in the form's style book; stored for the host, nothing else.
    const std::string& StyleLookup() const { return FStyleLookup; }
    void SetStyleLookup(const std::string& AValue) { FStyleLookup = AValue; }

    TTouchManager& Touch() { return FTouch; }
    const TTouchManager& Touch() const { return FTouch; }

    // -- coordinates ------------------------------------------------------------------------
    TPointF LocalToAbsolute(TPointF APoint) const;
    TPointF AbsoluteToLocal(TPointF APoint) const;
    // Maps this control's coordinates to its parent's.
    const TMatrix& LocalMatrix() const;
    // Maps this control's coordinates to form coordinates.
    TMatrix AbsoluteMatrix() const;
    // The smallest upright rectangle in form coordinates that holds the control's box (where a
    // host places a native widget over the control).
    TRectF AbsoluteRect() const;
    // True when the point (in this control's coordinates) lies in its box: left and top edges
    // inside, right and bottom edges outside.
    virtual bool PointInObject(TPointF ALocalPoint) const { return LocalRect().Contains(ALocalPoint); }

    // The parent as a control (nullptr for none or a non-visual parent).
    TControl* ParentControl() const { return FParentControl; }
    // The form at the top of this control's tree, or nullptr when the tree has none.
    TForm* RootForm() const;

    // -- layout and painting ----------------------------------------------------------------
    // Lays out the aligned children now (or when the update bracket closes).
    void Realign();
    void BeginUpdate();
    void EndUpdate();
    // True inside a bracket opened on this control or on any ancestor.
    bool IsUpdating() const;
    // Asks the host to paint the form again; deferred inside an update bracket.
    void Repaint();
    // The smallest upright rectangle in form coordinates that holds what Paint draws.
    TRectF AbsolutePaintRect() const;
    // Draws the control itself (not its children) in its own coordinates.
    virtual void Paint(TCanvas& ACanvas) {}

    // -- events -----------------------------------------------------------------------------
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnResize;
    TGestureEvent OnGesture;

protected:
    // What changed about a child, for the parent to decide whether to lay out again.
    enum class TChildChange { AddedOrRemoved, Visibility, Alignment, Margins, Width, Height };

    // Notification after this control's size changed: lays out the children, then Resize.
    virtual void SizeChanged();
    // Notification after this control moved, turned or was scaled, its size unchanged. A
    // control without children asks the form to paint again only the area it left and the area
    // it entered, so a picture following the pointer does not repaint the whole window; any
    // other control repaints the form.
    virtual void Moved();
    // Where Paint draws, in the control's own coordinates: its box, unless a derived control
    // draws beyond it.
    virtual TRectF PaintRect() const { return LocalRect(); }
    // Raises OnResize; derived controls that override it call the inherited one first.
    virtual void Resize();
    // Places the aligned children; TGridLayout places its children in cells instead.
    virtual void DoRealign();
    // Whether this control's layout depends on that change of a child.
    virtual bool LayoutDependsOn(const TControl& AChild, TChildChange AChange) const;
    // A child changed in a way this control's layout depends on: lays out again now, unless a
    // pass is running already.
    virtual void RealignRequested();
    // Called on every control of a subtree when its outermost update bracket has closed and the
    // deferred layout is done; native controls flush their model notifications here.
    virtual void UpdateEnded() {}

    // Pointer event dispatch; each raises its event, guarded. The form calls them.
    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, float AX, float AY);
    virtual void MouseMove(TShiftState AShift, float AX, float AY);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, float AX, float AY);
    virtual void Click();
    virtual void DblClick();
    virtual void Gesture(const TGestureEventInfo& AEventInfo, bool& AHandled);

    void ChildAdded(TFmxObject* AChild) override;
    void ChildRemoved(TFmxObject* AChild) override;
    void ChildrenReordered() override { Repaint(); }
    void ParentChanged() override;

    // Runs client code for this control through the guard (exceptions go to the application).
    void Guarded(const std::function<void()>& ACall);

    bool FIsForm = false;

private:
    void PositionChanged();
    void ChildChanged(const TControl& AChild, TChildChange AChange);
    void ApplyDeferredUpdates();
    void MapToParent(double& AX, double& AY) const;
    void MapFromAbsolute(double& AX, double& AY) const;
    // The topmost control of this subtree that takes pointer input at APoint (in the parent's
    // coordinates), with the point in that control's coordinates.
    TControl* FindTarget(double AX, double AY, TPointF& ALocal);

    TPosition FPosition;
    TPosition FScale;
    float FWidth = 50;
    float FHeight = 50;
    float FRotationAngle = 0;
    float FOpacity = 1;
    bool FVisible = true;
    bool FHitTest = true;
    bool FEnabled = true;
    bool FNeedAlign = false;
    bool FAligning = false;
    int FUpdateCount = 0;
    TAlignLayout FAlign = TAlignLayout::None;
    TAnchors FAnchors{akLeft, akTop};
    // The size at the last layout pass, for moving anchored children by the change since.
    TSizeF FLaidOutSize{50, 50};
    TBounds FMargins;
    TBounds FPadding;
    std::string FStyleLookup;
    TTouchManager FTouch;
    TControl* FParentControl = nullptr;
    // Where the form last painted this control (form coordinates); empty before its first
    // paint. A control that moves repaints this area as well as its new one.
    TRectF FPaintedArea;
    mutable TMatrix FLocalMatrix;
    mutable TMatrix FInverseMatrix;
    mutable bool FMatrixValid = false;
};
