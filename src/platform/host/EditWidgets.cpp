/*
 * Binds TEdit and TComboEdit to Qt widgets in both directions. The Qt signals for typing,
 * finishing an edit and choosing an item call the model control's User methods. ReadModel copies
 * text, items, read-only state, font, alignment, item height and colours from the model back to
 * the widget. Every path first checks FControl, so signals that arrive once the model control is
 * gone do nothing.
 */
#include "EditWidgets.h"

#include "ShownText.h"

#include "platform/ui/Edit.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace {

// Leading and any value not listed fall through to left alignment.
Qt::Alignment HorizontalAlignment(TTextAlign AAlign)
{
    switch (AAlign) {
    case TTextAlign::Center: return Qt::AlignHCenter;
    case TTextAlign::Trailing: return Qt::AlignRight;
    case TTextAlign::Leading: break;
    }
    return Qt::AlignLeft;
}

// Shows the control's text without disturbing an edit that already shows it (the cursor stays
// put). What the player typed stays as typed, however long; a text set from code (a name
// picked from the list, say) shows bounded.
void ShowText(QLineEdit& ALine, const std::string& AText)
{
    // The raw text is compared first, so a long typed text that bounding would shorten is left as
    // typed.
    if (ToStdString(ALine.text()) == AText)
        return;
    const QString shown = ToShownQString(AText);
    // setText runs only if the shown form differs too, so an edit already showing the bounded text
    // keeps its cursor.
    if (ALine.text() != shown)
        ALine.setText(shown);
}

// Rows of the drop-down at the control's item height (0: the style's own).
class TItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Set by TComboEditWidget::ReadModel from the control's rounded item height; 0 keeps the
    // style's height.
    int Height = 0;

    QSize sizeHint(const QStyleOptionViewItem& AOption, const QModelIndex& AIndex) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(AOption, AIndex);
        if (Height > 0)
            size.setHeight(Height);
        return size;
    }
};

} // namespace

// -- TEditWidget ----------------------------------------------------------------------------

TEditWidget::TEditWidget(TEdit& AEdit, QWidget& AWindow) : TNativeWidget(AEdit, new QLineEdit(&AWindow))
{
    FLine = static_cast<QLineEdit*>(Widget());
    FLine->setFrame(false);
    // textEdited fires for user edits only, not for setText, so ShowText in ReadModel does not
    // echo back to the model.
    QObject::connect(FLine, &QLineEdit::textEdited, this, [this](const QString& AText) {
        if (FControl)
            Edit().UserTyped(ToStdString(AText));
    });
    QObject::connect(FLine, &QLineEdit::editingFinished, this, [this] {
        if (FControl)
            Edit().UserFinishedEditing();
    });
}

TEdit& TEditWidget::Edit() const
{
    return static_cast<TEdit&>(*FControl);
}

void TEditWidget::ReadModel()
{
    if (!FControl)
        return;
    ShowText(*FLine, Edit().Text());
    FLine->setReadOnly(Edit().ReadOnly());
    FLine->setFont(ModelFont());
    FLine->setAlignment(HorizontalAlignment(Edit().TextSettings().HorzAlign()) | Qt::AlignVCenter);
    FLine->setStyleSheet("QLineEdit { " + ModelColorRule() + " }");
}

// -- TComboEditWidget -----------------------------------------------------------------------

TComboEditWidget::TComboEditWidget(TComboEdit& ACombo, QWidget& AWindow) : TNativeWidget(ACombo, new QComboBox(&AWindow))
{
    FBox = static_cast<QComboBox*>(Widget());
    FBox->setEditable(true);
    // NoInsert and no completer stop Return from adding typed text as an item and stop Qt
    // completing from the list.
    FBox->setInsertPolicy(QComboBox::NoInsert);
    FBox->setCompleter(nullptr);
    FBox->setItemDelegate(new TItemHeightDelegate(FBox));
    QLineEdit* line = FBox->lineEdit();
    QObject::connect(line, &QLineEdit::textEdited, this, [this](const QString& AText) {
        if (FControl)
            Combo().UserTyped(ToStdString(AText));
    });
    QObject::connect(line, &QLineEdit::editingFinished, this, [this] {
        if (FControl)
            Combo().UserFinishedEditing();
    });
    // activated comes only from the user choosing an item, so setCurrentIndex in ReadModel does
    // not report back.
    QObject::connect(FBox, &QComboBox::activated, this, [this](int AIndex) {
        if (FControl)
            Combo().UserSelectedItem(AIndex);
    });
}

TComboEdit& TComboEditWidget::Combo() const
{
    return static_cast<TComboEdit&>(*FControl);
}

void TComboEditWidget::ReadModel()
{
    if (!FControl)
        return;
    const TComboEdit& combo = Combo();
    // Blocks the box's own signals while items and index are rewritten.
    const QSignalBlocker quiet(FBox);
    QStringList items;
    for (const std::string& item : combo.Items().List())
        items.push_back(ToShownQString(item));
    QStringList shown;
    for (int i = 0; i < FBox->count(); ++i)
        shown.push_back(FBox->itemText(i));
    // The list is rebuilt only when its shown texts change, so items compare after bounding, as
    // they are displayed.
    if (shown != items) {
        FBox->clear();
        FBox->addItems(items);
    }
    // An ItemIndex of -1 leaves no item selected.
    FBox->setCurrentIndex(combo.ItemIndex());
    // Selecting puts the item's text in the entry; the control's own text is what counts.
    ShowText(*FBox->lineEdit(), combo.Text());
    FBox->lineEdit()->setReadOnly(combo.ReadOnly());
    FBox->setFont(ModelFont());
    FBox->lineEdit()->setAlignment(HorizontalAlignment(combo.TextSettings().HorzAlign()) | Qt::AlignVCenter);
    // This is the TItemHeightDelegate set in the constructor. An item height of 2.6 gives rows of
    // 3 pixels, and 0 or less keeps the style's height.
    static_cast<TItemHeightDelegate*>(FBox->itemDelegate())->Height =
        combo.ItemHeight() > 0 ? static_cast<int>(std::lround(combo.ItemHeight())) : 0;
    // The entry takes the control's colours over the form; the drop-down keeps readable ones.
    FBox->setStyleSheet("QComboBox { " + ModelColorRule() +
                        " border: none; }"
                        " QComboBox QAbstractItemView { color: black; background: white; }");
}
