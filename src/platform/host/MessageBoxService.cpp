#include "MessageBoxService.h"

#include "ShownText.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include <map>
#include <utility>
#include <vector>

namespace {

QMessageBox::Icon IconOf(TMsgDlgType AType)
{
    switch (AType) {
    case TMsgDlgType::mtWarning: return QMessageBox::Warning;
    case TMsgDlgType::mtError: return QMessageBox::Critical;
    case TMsgDlgType::mtInformation: return QMessageBox::Information;
    case TMsgDlgType::mtConfirmation: return QMessageBox::Question;
    case TMsgDlgType::mtCustom: break;
    }
    return QMessageBox::NoIcon;
}

QString TitleOf(TMsgDlgType AType)
{
    switch (AType) {
    case TMsgDlgType::mtWarning: return "Warning";
    case TMsgDlgType::mtError: return "Error";
    case TMsgDlgType::mtInformation: return "Information";
    case TMsgDlgType::mtConfirmation: return "Confirm";
    case TMsgDlgType::mtCustom: break;
    }
    return {};
}

// Qt's own button for each dialog button; "All" has none and gets a button of its own.
QMessageBox::StandardButton StandardButtonOf(TMsgDlgBtn AButton)
{
    switch (AButton) {
    case TMsgDlgBtn::mbYes: return QMessageBox::Yes;
    case TMsgDlgBtn::mbNo: return QMessageBox::No;
    case TMsgDlgBtn::mbOK: return QMessageBox::Ok;
    case TMsgDlgBtn::mbCancel: return QMessageBox::Cancel;
    case TMsgDlgBtn::mbAbort: return QMessageBox::Abort;
    case TMsgDlgBtn::mbRetry: return QMessageBox::Retry;
    case TMsgDlgBtn::mbIgnore: return QMessageBox::Ignore;
    case TMsgDlgBtn::mbNoToAll: return QMessageBox::NoToAll;
    case TMsgDlgBtn::mbYesToAll: return QMessageBox::YesToAll;
    case TMsgDlgBtn::mbHelp: return QMessageBox::Help;
    case TMsgDlgBtn::mbClose: return QMessageBox::Close;
    case TMsgDlgBtn::mbAll: break;
    }
    return QMessageBox::NoButton;
}

} // namespace

void TMessageBoxService::MessageDialog(const std::string& AMessage, TMsgDlgType ADialogType, TMsgDlgButtons AButtons,
                                       TMsgDlgBtn ADefaultButton, int, const TInputCloseDialogProc& ACloseDialogProc)
{
    QWidget* owner = FOwnerWindow ? FOwnerWindow() : nullptr;
    // The window owns the box: closing the window while the question is up takes the box with
    // it, and nobody is left to answer.
    auto* box = new QMessageBox(owner);
    box->setIcon(IconOf(ADialogType));
    box->setWindowTitle(TitleOf(ADialogType));
    // Messages carry the server's words: never read them as markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(ToShownQString(AMessage));

    std::vector<TMsgDlgBtn> buttons = AButtons.List();
    if (buttons.empty())
        buttons.push_back(TMsgDlgBtn::mbOK);
    std::map<QAbstractButton*, TMsgDlgBtn> meaning;
    for (TMsgDlgBtn button : buttons) {
        const QMessageBox::StandardButton standard = StandardButtonOf(button);
        QAbstractButton* added = standard != QMessageBox::NoButton
                                     ? static_cast<QAbstractButton*>(box->addButton(standard))
                                     : box->addButton("All", QMessageBox::YesRole);
        meaning[added] = button;
        if (button == ADefaultButton)
            box->setDefaultButton(static_cast<QPushButton*>(added));
    }

    QObject::connect(box, &QDialog::finished, box, [box, meaning = std::move(meaning), owner, ACloseDialogProc]() {
        const auto chosen = meaning.find(box->clickedButton());
        const TModalResult result = chosen == meaning.end() ? mrNone : ModalResultOf(chosen->second);
        box->deleteLater();
        // Run once the box's own signal is done: the procedure may close the window, and the
        // box with it. Work for a window that is gone by then is dropped with it.
        QObject* receiver = owner ? static_cast<QObject*>(owner) : QCoreApplication::instance();
        QMetaObject::invokeMethod(
            receiver, [ACloseDialogProc, result]() { TDialogService::CloseDialog(ACloseDialogProc, result); },
            Qt::QueuedConnection);
    });

    // No nested event loop: the handler that asked returns at once, and timers, refreshes and
    // datagrams go on while the question is up.
    if (owner) {
        box->open();
    } else {
        box->setWindowModality(Qt::ApplicationModal);
        box->show();
    }
}
