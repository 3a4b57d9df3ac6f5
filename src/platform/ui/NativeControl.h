#pragma once

#include "Control.h"
#include "TextSettings.h"

// The host's side of a control that a real Qt widget shows (text entry, list view): the
// headless control keeps the model, the host keeps the widget in step with it and feeds the
// user's edits back through the control's User... methods.
class INativeControlObserver {
public:
    virtual ~INativeControlObserver() = default;
    // The control's model (text, items, rows, look) changed; read it again.
    virtual void ModelChanged(TControl& AControl) = 0;
    // The control is being destroyed; forget it.
    virtual void ControlDestroyed(TControl& AControl) = 0;
};

// Base of the controls a native widget shows. Model notifications are held back inside an
// update bracket (on the control or an ancestor) and told once when it closes. Geometry,
// visibility and opacity are the control's own; the host reads them when the form repaints.
class TNativeControl : public TControl {
public:
    explicit TNativeControl(TComponent* AOwner);
    ~TNativeControl() override;

    void SetNativeObserver(INativeControlObserver* AObserver) { FObserver = AObserver; }
    INativeControlObserver* NativeObserver() const { return FObserver; }

    TTextSettings& TextSettings() { return FTextSettings; }
    const TTextSettings& TextSettings() const { return FTextSettings; }

protected:
    // Tells the observer (now, or when the update bracket closes).
    void ModelChanged();
    void UpdateEnded() override;
    // The widget follows its control only when the whole form is repainted.
    void Moved() override { Repaint(); }

private:
    INativeControlObserver* FObserver = nullptr;
    TTextSettings FTextSettings;
    bool FModelDirty = false;
};
