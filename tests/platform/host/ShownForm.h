#pragma once

#include "platform/host/FormWindow.h"
#include "platform/host/HostFonts.h"
#include "platform/host/NativeWidget.h"

#include "platform/ui/Form.h"

#include "ui/WaitFor.h"

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A form shown in its window, for tests of what the window puts on the screen.
class ShownForm : public ::testing::Test {
protected:
    ShownForm()
    {
        HostFonts::Load();
        Form.SetClientSize(400, 300);
        Window = std::make_unique<TFormWindow>(Form);
        Form.Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    }

    // A control of type T owned by the form, in AParent's children, at that place.
    template <class T>
    T* Add(TControl* AParent, float AX, float AY, float AWidth, float AHeight)
    {
        auto* control = new T(&Form);
        AParent->AddObject(control);
        control->SetBounds(AX, AY, AWidth, AHeight);
        return control;
    }

    // The Qt widget of type W that shows AControl, once the window has placed its widgets.
    template <class W>
    W* WidgetOf(const TNativeControl& AControl)
    {
        Window->SyncNativeWidgets();
        TNativeWidget* native = Window->NativeWidgetOf(AControl);
        return native ? qobject_cast<W*>(native->Widget()) : nullptr;
    }

    TForm Form{nullptr};
    std::unique_ptr<TFormWindow> Window;
};
