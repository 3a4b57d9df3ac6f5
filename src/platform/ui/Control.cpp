/*
 * Implements a control's geometry, layout and repaint logic on top of the object tree. Position,
 * scale and rotation feed a local matrix, rebuilt only after FMatrixValid is cleared, which maps
 * the control into its parent. Chaining these matrices gives absolute coordinates up to, but not
 * including, the form. Changes to size, visibility, alignment, margins and the child list reach
 * the parent through ChildChanged. The parent realigns only when that child's alignment makes its
 * layout depend on the change. BeginUpdate and EndUpdate defer realigns and repaints for a subtree
 * and apply them once, when the outermost bracket closes.
 */
#include "Control.h"

#include "EventCall.h"
#include "Form.h"

#include "platform/rtl/Guard.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Sine and cosine that are exact at multiples of 90 degrees, so a control turned upside down
// maps its corners onto exact coordinates.
void SinCos(double degrees, double& s, double& c)
{
    // fmod keeps the sign of its input: -90 stays -90, and adding 360 makes it 270.
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0)
        turn += 360.0;
    if (turn == 0) {
        s = 0, c = 1;
    } else if (turn == 90) {
        s = 1, c = 0;
    } else if (turn == 180) {
        s = 0, c = -1;
    } else if (turn == 270) {
        s = -1, c = 0;
    } else {
        const double rad = turn * std::numbers::pi / 180.0;
        s = std::sin(rad);
        c = std::cos(rad);
    }
}

// Restores a flag on every way out, exceptions included.
class TFlagScope {
public:
    explicit TFlagScope(bool& flag) : FFlag(flag), FOld(flag) { FFlag = true; }
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope&) = delete;
    TFlagScope& operator=(const TFlagScope&) = delete;

private:
    bool& FFlag;
    bool FOld;
};

} // namespace

// Position and scale both reset the cached matrix through PositionChanged. Margins are reported to
// the parent's layout, while padding realigns this control's own children.
TControl::TControl(TComponent* AOwner)
    : TFmxObject(AOwner),
      FPosition({0, 0}, [this] { PositionChanged(); }),
      FScale({1, 1}, [this] { PositionChanged(); }),
      FMargins([this] {
          if (FParentControl)
              FParentControl->ChildChanged(*this, TChildChange::Margins);
      }),
      FPadding([this] { Realign(); })
{
    // Lets tree walks treat this object as a control without a dynamic_cast. The destructor clears
    // it again.
    FAsControl = this;
}

TControl::~TControl()
{
    // Done here rather than in ~TFmxObject, because the parent's ChildRemoved reads this object
    // through AsControl, which is still set at this point.
    Destroying();
    Detach();
    FAsControl = nullptr;
}

// -- geometry -------------------------------------------------------------------------------

void TControl::SetBounds(float AX, float AY, float AWidth, float AHeight)
{
    const bool widthChanged = AWidth != FWidth;
    const bool heightChanged = AHeight != FHeight;
    // The position is stored first. A call that only moves the control stops at the return below.
    FPosition.SetPoint({AX, AY});
    if (!widthChanged && !heightChanged)
        return;
    FWidth = AWidth;
    FHeight = AHeight;
    // The matrix depends on the size, because rotation turns about the centre.
    FMatrixValid = false;
    SizeChanged();
    if (FParentControl) {
        if (widthChanged)
            FParentControl->ChildChanged(*this, TChildChange::Width);
        if (heightChanged)
            FParentControl->ChildChanged(*this, TChildChange::Height);
    }
    Repaint();
}

void TControl::PositionChanged()
{
    FMatrixValid = false;
    Moved();
}

void TControl::Moved()
{
    // A control with children, or a form, repaints the whole form. A leaf invalidates only where
    // it was last painted and where it paints now.
    if (!ChildrenList().empty() || FIsForm) {
        Repaint();
        return;
    }
    if (IsUpdating() || IsDestroying())
        return;
    if (TForm* form = RootForm()) {
        form->InvalidateRect(FPaintedArea);
        form->InvalidateRect(AbsolutePaintRect());
    }
}

void TControl::SetRotationAngle(float AValue)
{
    if (AValue == FRotationAngle)
        return;
    FRotationAngle = AValue;
    PositionChanged();
}

void TControl::SetOpacity(float AValue)
{
    // Example: 1.5 is stored as 1 and -0.2 as 0. The clamped value is compared, so repeating an
    // out-of-range value sends nothing.
    AValue = std::clamp(AValue, 0.0f, 1.0f);
    if (AValue == FOpacity)
        return;
    FOpacity = AValue;
    Repaint();
}

float TControl::AbsoluteOpacity() const
{
    float opacity = FOpacity;
    // Example: 0.5 inside a parent at 0.8 gives 0.4.
    for (const TControl* c = FParentControl; c; c = c->FParentControl)
        opacity *= c->FOpacity;
    return opacity;
}

void TControl::SetVisible(bool AValue)
{
    if (AValue == FVisible)
        return;
    FVisible = AValue;
    if (FParentControl) {
        FParentControl->ChildChanged(*this, TChildChange::Visibility);
        FParentControl->Repaint();
    }
}

bool TControl::ParentedVisible() const
{
    for (const TControl* c = this; c; c = c->FParentControl)
        if (!c->FVisible)
            return false;
    return true;
}

void TControl::SetEnabled(bool AValue)
{
    if (AValue == FEnabled)
        return;
    FEnabled = AValue;
    Repaint();
}

void TControl::SetAlign(TAlignLayout AValue)
{
    if (AValue == FAlign)
        return;
    FAlign = AValue;
    if (FParentControl)
        FParentControl->ChildChanged(*this, TChildChange::Alignment);
}

// -- coordinates ----------------------------------------------------------------------------

const TMatrix& TControl::LocalMatrix() const
{
    if (!FMatrixValid) {
        double s = 0, c = 1;
        SinCos(FRotationAngle, s, c);
        const double sx = FScale.X(), sy = FScale.Y();
        // Scale from the top-left corner, turn about the centre of the scaled box, then move to
        // the position.
        const double cx = FWidth * sx / 2, cy = FHeight * sy / 2;
        FLocalMatrix.M11 = c * sx;
        FLocalMatrix.M12 = s * sx;
        FLocalMatrix.M21 = -s * sy;
        FLocalMatrix.M22 = c * sy;
        FLocalMatrix.M31 = FPosition.X() + cx - (c * cx - s * cy);
        FLocalMatrix.M32 = FPosition.Y() + cy - (s * cx + c * cy);
        // Cached together with the local matrix; MapFromAbsolute and FindTarget read
        // FInverseMatrix after calling LocalMatrix.
        FInverseMatrix = FLocalMatrix.Inverse();
        FMatrixValid = true;
    }
    return FLocalMatrix;
}

void TControl::MapToParent(double& AX, double& AY) const
{
    const TMatrix& m = LocalMatrix();
    // Row-vector convention: (x, y, 1) times the matrix, with M31 and M32 as the translation.
    const double x = m.M11 * AX + m.M21 * AY + m.M31;
    const double y = m.M12 * AX + m.M22 * AY + m.M32;
    AX = x;
    AY = y;
}

void TControl::MapFromAbsolute(double& AX, double& AY) const
{
    // The form is the absolute space itself. The recursion undoes the outermost ancestor first,
    // then this control's own matrix.
    if (FIsForm)
        return;
    if (FParentControl)
        FParentControl->MapFromAbsolute(AX, AY);
    // Called only to rebuild both cached matrices if they are stale.
    LocalMatrix();
    const TMatrix& m = FInverseMatrix;
    const double x = m.M11 * AX + m.M21 * AY + m.M31;
    const double y = m.M12 * AX + m.M22 * AY + m.M32;
    AX = x;
    AY = y;
}

TPointF TControl::LocalToAbsolute(TPointF APoint) const
{
    double x = APoint.X, y = APoint.Y;
    // Applies this control's matrix first, then each ancestor's, stopping below the form.
    for (const TControl* c = this; c && !c->FIsForm; c = c->FParentControl)
        c->MapToParent(x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

TPointF TControl::AbsoluteToLocal(TPointF APoint) const
{
    double x = APoint.X, y = APoint.Y;
    MapFromAbsolute(x, y);
    return {static_cast<float>(x), static_cast<float>(y)};
}

TMatrix TControl::AbsoluteMatrix() const
{
    TMatrix m;
    for (const TControl* c = this; c && !c->FIsForm; c = c->FParentControl)
        m = m.Then(c->LocalMatrix());
    return m;
}

TRectF TControl::AbsoluteRect() const
{
    return AbsoluteMatrix().MapRect(LocalRect());
}

TRectF TControl::AbsolutePaintRect() const
{
    return AbsoluteMatrix().MapRect(PaintRect());
}

TForm* TControl::RootForm() const
{
    const TControl* c = this;
    while (c->FParentControl)
        c = c->FParentControl;
    // A detached subtree has no form at its top and gives nullptr, so repaint requests from it do
    // nothing.
    return c->FIsForm ? static_cast<TForm*>(const_cast<TControl*>(c)) : nullptr;
}

TControl* TControl::FindTarget(double AX, double AY, TPointF& ALocal)
{
    if (!FVisible || !FEnabled)
        return nullptr;
    // A zero determinant, such as a scale of 0 on one axis, has no inverse, so a collapsed control
    // and its children cannot be hit.
    if (LocalMatrix().Determinant() == 0)
        return nullptr;
    const TMatrix& m = FInverseMatrix;
    const double x = m.M11 * AX + m.M21 * AY + m.M31;
    const double y = m.M12 * AX + m.M22 * AY + m.M32;
    const auto& children = ChildrenList();
    // Children are tried last first, matching the drawing order in which later children lie on
    // top. The first hit wins and writes its local point to ALocal.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (TControl* child = (*it)->AsControl())
            if (TControl* hit = child->FindTarget(x, y, ALocal))
                return hit;
    const TPointF local(static_cast<float>(x), static_cast<float>(y));
    // Reached only when no child took the point. With FHitTest off, the parent goes on to earlier
    // siblings.
    if (FHitTest && PointInObject(local)) {
        ALocal = local;
        return this;
    }
    return nullptr;
}

// -- layout ---------------------------------------------------------------------------------

void TControl::SizeChanged()
{
    // Realigning before OnResize lets the handler see the children already laid out.
    Realign();
    Resize();
}

void TControl::Resize()
{
    if (!IsDestroying())
        CallEvent(this, OnResize, this);
}

bool TControl::IsUpdating() const
{
    for (const TControl* c = this; c; c = c->FParentControl)
        if (c->FUpdateCount > 0)
            return true;
    return false;
}

void TControl::Realign()
{
    if (IsDestroying())
        return;
    // While any ancestor is updating, the realign is only recorded, and ApplyDeferredUpdates runs
    // it later.
    if (IsUpdating()) {
        FNeedAlign = true;
        return;
    }
    FNeedAlign = false;
    // FAligning stays set during DoRealign, so children moved by the layout do not start a nested
    // realign of this control through RealignRequested.
    TFlagScope aligning(FAligning);
    DoRealign();
}

bool TControl::LayoutDependsOn(const TControl& AChild, TChildChange AChange) const
{
    const TAlignLayout align = AChild.FAlign;
    switch (AChange) {
    case TChildChange::Alignment:
        return true;
    case TChildChange::AddedOrRemoved:
    case TChildChange::Visibility:
    case TChildChange::Margins:
        // A child without alignment keeps its own position, so adding it, hiding it or changing
        // its margins does not move its siblings.
        return align != TAlignLayout::None;
    case TChildChange::Width:
        // Example: a Left-aligned child realigns its parent when its width changes but not its
        // height; a Center-aligned child realigns it on both.
        return align == TAlignLayout::Left || align == TAlignLayout::Right || align == TAlignLayout::MostLeft ||
               align == TAlignLayout::MostRight || align == TAlignLayout::Center;
    case TChildChange::Height:
        return align == TAlignLayout::Top || align == TAlignLayout::Bottom || align == TAlignLayout::MostTop ||
               align == TAlignLayout::MostBottom || align == TAlignLayout::Center;
    }
    return false;
}

void TControl::ChildChanged(const TControl& AChild, TChildChange AChange)
{
    if (LayoutDependsOn(AChild, AChange))
        RealignRequested();
}

void TControl::RealignRequested()
{
    if (!FAligning)
        Realign();
}

void TControl::BeginUpdate()
{
    ++FUpdateCount;
}

void TControl::EndUpdate()
{
    // An unmatched EndUpdate is ignored, so the count never goes negative.
    if (FUpdateCount == 0)
        return;
    // Only the outermost bracket along the chain applies the updates. If an ancestor is still
    // updating, its own EndUpdate walks this subtree later.
    if (--FUpdateCount > 0 || (FParentControl && FParentControl->IsUpdating()))
        return;
    // One repaint for the whole bracket, not one per control the deferred layout moves.
    TForm* form = RootForm();
    if (form)
        ++form->FInvalidationHold;
    // The hold is lowered on both exits, so an exception from client code run by the layout cannot
    // leave the form held.
    try {
        ApplyDeferredUpdates();
    } catch (...) {
        if (form)
            --form->FInvalidationHold;
        throw;
    }
    if (form)
        --form->FInvalidationHold;
    // By now no update count is set along the chain, so this Repaint reaches the form.
    Repaint();
}

void TControl::ApplyDeferredUpdates()
{
    if (FNeedAlign)
        Realign();
    // Client code run by the layout may add or remove children: walk by position.
    for (size_t i = 0; i < ChildrenList().size(); ++i)
        if (TControl* child = ChildrenList()[i]->AsControl())
            child->ApplyDeferredUpdates();
    // Runs for each control after its children have been handled.
    UpdateEnded();
}

void TControl::Repaint()
{
    // Suppressed while updating, since EndUpdate repaints once afterwards, and during destruction.
    if (IsUpdating() || IsDestroying())
        return;
    if (TForm* form = RootForm())
        form->Invalidate();
}

// -- tree -----------------------------------------------------------------------------------

void TControl::ChildAdded(TFmxObject* AChild)
{
    if (TControl* child = AChild->AsControl()) {
        ChildChanged(*child, TChildChange::AddedOrRemoved);
        Repaint();
    }
}

void TControl::ChildRemoved(TFmxObject* AChild)
{
    TControl* child = AChild->AsControl();
    if (!child)
        return;
    // The form hears about the removed subtree before the layout reacts.
    if (TForm* form = RootForm())
        form->SubtreeDetached(*child);
    // During destruction the form is still told, but no layout or repaint runs.
    if (!IsDestroying()) {
        ChildChanged(*child, TChildChange::AddedOrRemoved);
        Repaint();
    }
}

void TControl::ParentChanged()
{
    // A parent that is not a control, or no parent, leaves FParentControl null. Every upward walk
    // then stops at this control.
    FParentControl = Parent() ? Parent()->AsControl() : nullptr;
}

// -- events ---------------------------------------------------------------------------------

void TControl::Guarded(const std::function<void()>& ACall)
{
    CallGuarded(this, ACall);
}

void TControl::MouseDown(TMouseButton AButton, TShiftState AShift, float AX, float AY)
{
    // Each pointer and gesture handler goes through CallEvent with this control as the sender.
    CallEvent(this, OnMouseDown, this, AButton, AShift, AX, AY);
}

void TControl::MouseMove(TShiftState AShift, float AX, float AY)
{
    CallEvent(this, OnMouseMove, this, AShift, AX, AY);
}

void TControl::MouseUp(TMouseButton AButton, TShiftState AShift, float AX, float AY)
{
    CallEvent(this, OnMouseUp, this, AButton, AShift, AX, AY);
}

void TControl::Click()
{
    CallEvent(this, OnClick, this);
}

void TControl::DblClick()
{
    CallEvent(this, OnDblClick, this);
}

void TControl::Gesture(const TGestureEventInfo& AEventInfo, bool& AHandled)
{
    CallEvent(this, OnGesture, this, AEventInfo, AHandled);
}
