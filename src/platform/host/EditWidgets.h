#pragma once

#include "NativeWidget.h"

class QComboBox;
class QLineEdit;
class TComboEdit;
class TEdit;

// A TEdit as a QLineEdit: what the user types reaches the edit as it is typed, and the end of
// an edit (Return, or leaving the field) as a finished edit.
class TEditWidget : public TNativeWidget {
public:
    TEditWidget(TEdit& AEdit, QWidget& AWindow);

protected:
    void ReadModel() override;

private:
    TEdit& Edit() const;
    QLineEdit* FLine;
};

// A TComboEdit as an editable QComboBox: typing as in the edit, the drop-down shows the items
// and choosing one selects it. The combo box adds no items of its own and completes nothing, so
// it always shows exactly the control's items and text.
class TComboEditWidget : public TNativeWidget {
public:
    TComboEditWidget(TComboEdit& ACombo, QWidget& AWindow);

protected:
    void ReadModel() override;

private:
    TComboEdit& Combo() const;
    QComboBox* FBox;
};
