#pragma once

#include "platform/ui/NativeControl.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>

// A real Qt widget that shows one of the stand-in's native controls (text entry, list view)
// inside a form's window. The control keeps the model; the widget follows it (ReadModel, on
// every change the control reports) and hands the user's edits back through the control's
// User... methods. The window places and shows the widget (Place) each time the form changes.
// Connections to the widget's signals use the adapter as their context, so they end with it.
class TNativeWidget : public QObject, public INativeControlObserver {
public:
    ~TNativeWidget() override;
    TNativeWidget(const TNativeWidget&) = delete;
    TNativeWidget& operator=(const TNativeWidget&) = delete;

    // The widget for a control of a kind the host shows natively, as a child of AWindow; nullptr
    // for any other control.
    static std::unique_ptr<TNativeWidget> Create(TNativeControl& AControl, QWidget& AWindow);

    // nullptr once the control is gone.
    TNativeControl* Control() const { return FControl; }
    QWidget* Widget() const { return FWidget; }

    // Puts the widget over the control's box (in window coordinates) and shows it, or hides it.
    void Place(const QRect& ABox, bool AShown, bool AEnabled);

    void ModelChanged(TControl&) override { ReadModel(); }
    void ControlDestroyed(TControl&) override;

protected:
    TNativeWidget(TNativeControl& AControl, QWidget* AWidget);

    // Brings the widget in step with the control's model.
    virtual void ReadModel() = 0;

    // The control's font, and a style sheet rule for its text colour on a see-through
    // background, so the widget looks like part of the form painted beneath it.
    QFont ModelFont() const;
    QString ModelColorRule() const;

    TNativeControl* FControl;

private:
    QPointer<QWidget> FWidget;
};

inline QString ToQString(const std::string& AText)
{
    return QString::fromStdString(AText);
}

inline std::string ToStdString(const QString& AText)
{
    return AText.toStdString();
}
