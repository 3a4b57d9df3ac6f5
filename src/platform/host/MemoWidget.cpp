/*
 * Shows a TMemo in a QPlainTextEdit. Each text change sends the whole text to UserTyped, and
 * losing focus calls UserFinishedEditing. ReadModel pushes the text, read-only state, wrapping,
 * font and colour back into the field.
 */
#include "MemoWidget.h"

#include "platform/ui/Memo.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QSignalBlocker>

TMemoWidget::TMemoWidget(TMemo& AMemo, QWidget& AWindow) : TNativeWidget(AMemo, new QPlainTextEdit(&AWindow))
{
    FText = static_cast<QPlainTextEdit*>(Widget());
    FText->setFrameShape(QFrame::NoFrame);
    FText->installEventFilter(this);
    QObject::connect(FText, &QPlainTextEdit::textChanged, this, [this] {
        if (FControl)
            Memo().UserTyped(ToStdString(FText->toPlainText()));
    });
}

TMemo& TMemoWidget::Memo() const
{
    return static_cast<TMemo&>(*FControl);
}

void TMemoWidget::ReadModel()
{
    if (!FControl)
        return;
    const QString text = ToQString(Memo().Text());
    // Replacing equal text would move the cursor and clear the undo history while the user's own
    // typing echoes back through the memo.
    if (FText->toPlainText() != text) {
        // Text from code is no edit of the user's.
        const QSignalBlocker quiet(FText);
        FText->setPlainText(text);
    }
    FText->setReadOnly(Memo().ReadOnly());
    FText->setLineWrapMode(Memo().TextSettings().WordWrap() ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    FText->setFont(ModelFont());
    FText->setStyleSheet("QPlainTextEdit { " + ModelColorRule() + " }");
}

bool TMemoWidget::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    if (AWatched == FText && AEvent->type() == QEvent::FocusOut && FControl)
        Memo().UserFinishedEditing();
    // Returning false lets the focus-out event still reach the field.
    return false;
}
