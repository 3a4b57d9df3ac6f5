#pragma once

#include "NativeWidget.h"

#include <memory>
#include <vector>

class TControl;
class TForm;

// The native widgets of one form's window: one per native control in the form's tree, made
// when the control first shows, placed over the control's box and shown only while the control
// is effectively visible (itself and every container visible, not fully transparent). A widget
// goes when its control leaves the form or is destroyed.
class TNativeWidgetLayer {
public:
    explicit TNativeWidgetLayer(QWidget& AWindow) : FWindow(AWindow) {}

    // Brings the widgets in step with the form's tree.
    void Sync(TForm& AForm);
    // Lets every widget go (the form is gone).
    void Clear() { FWidgets.clear(); }

    // The widget that shows AControl, or nullptr.
    TNativeWidget* WidgetOf(const TNativeControl& AControl) const;

private:
    void Visit(TControl& AControl, bool AShown, bool AEnabled, std::vector<TNativeWidget*>& ASeen);

    QWidget& FWindow;
    std::vector<std::unique_ptr<TNativeWidget>> FWidgets;
};
