#include "NativeWidgetLayer.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <cmath>

namespace {

// The control's box in form coordinates; for a turned control the upright box around it.
QRect BoxInForm(const TControl& AControl)
{
    const TMatrix m = AControl.AbsoluteMatrix();
    const TRectF r = AControl.LocalRect();
    const TPointF corners[] = {m.Map(r.TopLeft()), m.Map({r.Right, r.Top}), m.Map(r.BottomRight()),
                               m.Map({r.Left, r.Bottom})};
    float left = corners[0].X, right = left, top = corners[0].Y, bottom = top;
    for (const TPointF& p : corners) {
        left = std::min(left, p.X), right = std::max(right, p.X);
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    }
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(top) || !std::isfinite(bottom))
        return {};
    constexpr float kLimit = 1 << 24;
    auto whole = [&](float v) { return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit))); };
    return QRect(QPoint(whole(left), whole(top)), QPoint(whole(right) - 1, whole(bottom) - 1));
}

} // namespace

void TNativeWidgetLayer::Sync(TForm& AForm)
{
    std::vector<TNativeWidget*> seen;
    for (TFmxObject* child : AForm.ChildrenList())
        if (TControl* control = child->AsControl())
            Visit(*control, AForm.Visible(), AForm.Enabled(), seen);
    std::erase_if(FWidgets, [&](const std::unique_ptr<TNativeWidget>& w) {
        return std::find(seen.begin(), seen.end(), w.get()) == seen.end();
    });
}

void TNativeWidgetLayer::Visit(TControl& AControl, bool AShown, bool AEnabled, std::vector<TNativeWidget*>& ASeen)
{
    const bool shown = AShown && AControl.Visible() && AControl.Opacity() > 0;
    const bool enabled = AEnabled && AControl.Enabled();
    if (auto* native = dynamic_cast<TNativeControl*>(&AControl)) {
        TNativeWidget* widget = WidgetOf(*native);
        if (!widget) {
            if (auto created = TNativeWidget::Create(*native, FWindow)) {
                widget = created.get();
                FWidgets.push_back(std::move(created));
            }
        }
        if (widget) {
            widget->Place(BoxInForm(AControl), shown, enabled);
            ASeen.push_back(widget);
        }
    }
    for (TFmxObject* child : AControl.ChildrenList())
        if (TControl* control = child->AsControl())
            Visit(*control, shown, enabled, ASeen);
}

TNativeWidget* TNativeWidgetLayer::WidgetOf(const TNativeControl& AControl) const
{
    for (const auto& widget : FWidgets)
        if (widget->Control() == &AControl)
            return widget.get();
    return nullptr;
}
