/*
 * Keeps one window's native widgets in step with its form. Sync walks the form's tree depth first,
 * handing each control the shown and enabled state of its containers, and places or makes the
 * widget of each native control it meets. Every placed widget is recorded as seen; after the walk,
 * any widget not seen is dropped, which is how a widget goes when its control leaves the tree.
 */
#include "NativeWidgetLayer.h"

#include "platform/ui/Form.h"

#include <algorithm>
#include <cmath>

namespace {

// The control's box in window pixels; for a turned control the upright box around it.
QRect BoxInForm(const TControl& AControl)
{
    // Any coordinate that is not finite gives an empty box, which Place treats as hidden.
    const TRectF r = AControl.AbsoluteRect();
    if (!std::isfinite(r.Left) || !std::isfinite(r.Right) || !std::isfinite(r.Top) || !std::isfinite(r.Bottom))
        return {};
    // Clamping to plus or minus 2^24, exact in a float, keeps the rounded values inside an int.
    constexpr float kLimit = 1 << 24;
    auto whole = [&](float v) { return static_cast<int>(std::lround(std::clamp(v, -kLimit, kLimit))); };
    // QRect's corners are inclusive: Left 10.4 and Right 110.6 round to 10 and 111, giving a right
    // edge of 110 and a width of 101.
    return QRect(QPoint(whole(r.Left), whole(r.Top)), QPoint(whole(r.Right) - 1, whole(r.Bottom) - 1));
}

} // namespace

void TNativeWidgetLayer::Sync(TForm& AForm)
{
    std::vector<TNativeWidget*> seen;
    for (TFmxObject* child : AForm.ChildrenList())
        if (TControl* control = child->AsControl())
            Visit(*control, AForm.Visible(), AForm.Enabled(), seen);
    // Erasing destroys the adapter, whose destructor unregisters it and deletes its Qt widget
    // later.
    std::erase_if(FWidgets, [&](const std::unique_ptr<TNativeWidget>& w) {
        return std::find(seen.begin(), seen.end(), w.get()) == seen.end();
    });
}

void TNativeWidgetLayer::Visit(TControl& AControl, bool AShown, bool AEnabled, std::vector<TNativeWidget*>& ASeen)
{
    // A fully transparent control counts as hidden, as does any control under a hidden container.
    const bool shown = AShown && AControl.Visible() && AControl.Opacity() > 0;
    const bool enabled = AEnabled && AControl.Enabled();
    if (auto* native = dynamic_cast<TNativeControl*>(&AControl)) {
        TNativeWidget* widget = WidgetOf(*native);
        // A widget is made the first time its control shows: a window full of hidden panels
        // opens without building theirs.
        if (!widget && shown) {
            if (auto created = TNativeWidget::Create(*native, FWindow)) {
                widget = created.get();
                FWidgets.push_back(std::move(created));
            }
        }
        // An existing widget is placed even when not shown, which hides it, and is recorded as
        // seen so it survives.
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
