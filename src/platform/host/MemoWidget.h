#pragma once

#include "NativeWidget.h"

class QPlainTextEdit;
class TMemo;

// A TMemo as a QPlainTextEdit: every change the user makes reaches the memo as it is made, and
// leaving the field finishes the edit.
class TMemoWidget : public TNativeWidget {
public:
    TMemoWidget(TMemo& AMemo, QWidget& AWindow);

protected:
    void ReadModel() override;
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    TMemo& Memo() const;
    QPlainTextEdit* FText;
};
