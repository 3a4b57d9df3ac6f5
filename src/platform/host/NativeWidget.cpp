/*
 * Base of the adapters that show a native control in a real Qt widget. The constructor hides the
 * widget and registers as the control's observer; Create picks the adapter by the control's type
 * and runs the first ReadModel. The destructor and ControlDestroyed each cut one side of the link:
 * the destructor unregisters from a living control, and ControlDestroyed clears FControl, so later
 * reads and signal handlers find nothing to act on.
 */
#include "NativeWidget.h"

#include "EditWidgets.h"
#include "HostFonts.h"
#include "ListViewWidget.h"
#include "MemoWidget.h"

#include "platform/ui/Edit.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Memo.h"

#include <QColor>

TNativeWidget::TNativeWidget(TNativeControl& AControl, QWidget* AWidget) : FControl(&AControl), FWidget(AWidget)
{
    // The widget stays hidden until Place gives it a box.
    FWidget->hide();
    AControl.SetNativeObserver(this);
}

TNativeWidget::~TNativeWidget()
{
    // An observer set later by someone else is left in place.
    if (FControl && FControl->NativeObserver() == this)
        FControl->SetNativeObserver(nullptr);
    // The widget may be the sender of the signal being handled right now.
    if (FWidget) {
        FWidget->hide();
        FWidget->deleteLater();
    }
}

std::unique_ptr<TNativeWidget> TNativeWidget::Create(TNativeControl& AControl, QWidget& AWindow)
{
    std::unique_ptr<TNativeWidget> widget;
    // The combo edit is an edit too: ask for it first.
    if (auto* combo = dynamic_cast<TComboEdit*>(&AControl))
        widget = std::make_unique<TComboEditWidget>(*combo, AWindow);
    else if (auto* edit = dynamic_cast<TEdit*>(&AControl))
        widget = std::make_unique<TEditWidget>(*edit, AWindow);
    else if (auto* memo = dynamic_cast<TMemo*>(&AControl))
        widget = std::make_unique<TMemoWidget>(*memo, AWindow);
    else if (auto* list = dynamic_cast<TListView*>(&AControl))
        widget = std::make_unique<TListViewWidget>(*list, AWindow);
    // ReadModel is pure virtual and cannot run from the base constructor; here the full adapter
    // exists.
    if (widget)
        widget->ReadModel();
    return widget;
}

void TNativeWidget::ControlDestroyed(TControl&)
{
    FControl = nullptr;
    if (FWidget)
        FWidget->hide();
}

void TNativeWidget::Place(const QRect& ABox, bool AShown, bool AEnabled)
{
    if (!FWidget)
        return;
    // An empty box hides the widget rather than showing one with no area.
    if (!AShown || ABox.isEmpty()) {
        FWidget->hide();
        return;
    }
    // Geometry is set only when it differs, so a Sync that changes nothing leaves the widget
    // alone.
    if (FWidget->geometry() != ABox)
        FWidget->setGeometry(ABox);
    FWidget->setEnabled(AEnabled);
    // Raising only when it first shows puts it above sibling widgets without reordering them on
    // every Sync.
    if (!FWidget->isVisible()) {
        FWidget->show();
        FWidget->raise();
    }
}

QFont TNativeWidget::ModelFont() const
{
    if (!FControl || !FWidget)
        return {};
    return HostFonts::ToQFont(FControl->TextSettings().Font(), FWidget->logicalDpiY());
}

QString TNativeWidget::ModelColorRule() const
{
    // With no control, the text is opaque black (ARGB 0xFF000000).
    const QColor c = QColor::fromRgba(FControl ? FControl->TextSettings().FontColor() : 0xFF000000);
    return QString("color: rgba(%1, %2, %3, %4); background: transparent;")
        .arg(c.red())
        .arg(c.green())
        .arg(c.blue())
        .arg(c.alpha());
}
