/*
 * Shows a TListView's items as the rows of a QListWidget. ReadModel rebuilds the rows only when
 * the item texts, whether rows are deletable or the delete button's text differ from the snapshot
 * they were last built from; otherwise it only restyles the rows and moves the current row. A
 * chosen row reaches the list through UserSelectedItem, while delete buttons and the Delete key
 * both queue UserDeleteItem through DeleteLater. Signals are blocked whenever code changes the
 * rows or the current row, so only the user's own actions report back.
 */
#include "ListViewWidget.h"

#include "ShownText.h"

#include "platform/ui/ListView.h"

#include <QBrush>
#include <QColor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

TListViewWidget::TListViewWidget(TListView& AList, QWidget& AWindow) : TNativeWidget(AList, new QListWidget(&AWindow))
{
    FRows = static_cast<QListWidget*>(Widget());
    FRows->setFrameShape(QFrame::NoFrame);
    FRows->setSelectionMode(QAbstractItemView::SingleSelection);
    FRows->setStyleSheet("QListWidget { background: transparent; }");
    FRows->installEventFilter(this);
    QObject::connect(FRows, &QListWidget::currentRowChanged, this, [this](int ARow) {
        // currentRowChanged gives -1 when no row is current, as after clear; that is not passed
        // on, and nothing is passed once the control is gone.
        if (FControl && ARow >= 0)
            List().UserSelectedItem(ARow);
    });
}

TListView& TListViewWidget::List() const
{
    return static_cast<TListView&>(*FControl);
}

bool TListViewWidget::RowsDeletable() const
{
    return List().CanSwipeDelete() || List().EditMode();
}

void TListViewWidget::ReadModel()
{
    if (!FControl)
        return;
    std::vector<std::string> texts;
    for (int i = 0; i < List().Items().Count(); ++i)
        texts.push_back(List().Items()[i].Text());
    // Comparing against the snapshot keeps a change of font, colour or index alone from clearing
    // the rows and their buttons.
    if (texts != FBuiltTexts || RowsDeletable() != FBuiltDeletable || List().DeleteButtonText() != FBuiltButtonText) {
        FBuiltTexts = std::move(texts);
        FBuiltDeletable = RowsDeletable();
        FBuiltButtonText = List().DeleteButtonText();
        Rebuild();
    }
    // Font and colour go on every row each time, since they can change without a rebuild.
    const QFont font = ModelFont();
    const QBrush ink(QColor::fromRgba(List().TextSettings().FontColor()));
    for (int i = 0; i < FRows->count(); ++i) {
        FRows->item(i)->setFont(font);
        FRows->item(i)->setForeground(ink);
    }
    // Setting the row from the model would otherwise emit currentRowChanged and come back as the
    // user's choice.
    const QSignalBlocker quiet(FRows);
    FRows->setCurrentRow(List().ItemIndex());
}

void TListViewWidget::Rebuild()
{
    // Clearing and refilling would otherwise report row -1 and the new rows as selections.
    const QSignalBlocker quiet(FRows);
    // Each row's button laid the whole visible list out again, a few milliseconds a row: the
    // rows are built while the list is hidden, and the keyboard focus goes back where it was.
    const bool hidden = FRows->isHidden();
    const bool focused = FRows->hasFocus();
    FRows->hide();
    FRows->clear();
    for (size_t i = 0; i < FBuiltTexts.size(); ++i) {
        auto* row = new QListWidgetItem(ToShownQString(FBuiltTexts[i]), FRows);
        if (!FBuiltDeletable)
            continue;
        // The button sits on a see-through strip over the row, so the row's own text shows.
        auto* strip = new QWidget;
        auto* layout = new QHBoxLayout(strip);
        layout->setContentsMargins(0, 0, 4, 0);
        layout->addStretch();
        auto* button = new QPushButton(ToQString(FBuiltButtonText), strip);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet("QPushButton { color: white; background: rgb(204, 40, 40); border: none;"
                              " padding: 2px 8px; }");
        layout->addWidget(button);
        // Each button keeps the index of the row it was built on; any change in the texts rebuilds
        // every row, so the indices stay in step.
        const int index = static_cast<int>(i);
        QObject::connect(button, &QPushButton::clicked, this, [this, index] { DeleteLater(index); });
        FRows->setItemWidget(row, strip);
    }
    // The earlier hidden state is restored rather than shown outright, so a list that Place has
    // hidden stays hidden.
    FRows->setHidden(hidden);
    if (focused)
        FRows->setFocus();
}

void TListViewWidget::DeleteLater(int ARow)
{
    // With this as the timer's context, the call is dropped if the adapter goes first; the
    // FControl check covers a control destroyed in between.
    QTimer::singleShot(0, this, [this, ARow] {
        if (FControl)
            List().UserDeleteItem(ARow);
    });
}

bool TListViewWidget::eventFilter(QObject* AWatched, QEvent* AEvent)
{
    // Only the Delete key, and only while rows are deletable, is taken; every other event goes on
    // to the list.
    if (AWatched == FRows && AEvent->type() == QEvent::KeyPress && FControl && RowsDeletable()) {
        const auto* key = static_cast<QKeyEvent*>(AEvent);
        if (key->key() == Qt::Key_Delete && FRows->currentRow() >= 0) {
            DeleteLater(FRows->currentRow());
            return true;
        }
    }
    return false;
}
