#include "platform/host/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Shows one dialog through the service; AAnswer looks at the box once it is up and closes it.
TModalResult Show(TMessageBoxService& AService, const std::string& AMessage, TMsgDlgType AType,
                  TMsgDlgButtons AButtons, TMsgDlgBtn ADefault, const std::function<void(QMessageBox&)>& AAnswer)
{
    bool looked = false;
    std::function<void()> look;
    look = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, look);
            return;
        }
        looked = true;
        AAnswer(*box);
    };
    QTimer::singleShot(0, look);
    std::optional<TModalResult> result;
    AService.MessageDialog(AMessage, AType, AButtons, ADefault, 0, [&](TModalResult AResult) { result = AResult; });
    EXPECT_TRUE(looked);
    EXPECT_TRUE(result.has_value()) << "the close procedure ran before MessageDialog returned";
    return result.value_or(-1);
}

QAbstractButton* ButtonWithText(QMessageBox& ABox, const QString& AText)
{
    for (QAbstractButton* button : ABox.buttons())
        if (button->text().remove('&') == AText)
            return button;
    return nullptr;
}

} // namespace

TEST(MessageBoxService, ConfirmationWithYesNoAndNoAsDefault)
{
    QWidget owner;
    owner.show();
    TMessageBoxService service([&] { return &owner; });

    const TModalResult result =
        Show(service, "Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, [&](QMessageBox& ABox) {
            EXPECT_EQ(ABox.text(), "Start a new game?");
            EXPECT_EQ(ABox.icon(), QMessageBox::Question);
            EXPECT_EQ(ABox.windowModality(), Qt::WindowModal);
            EXPECT_EQ(ABox.parentWidget(), &owner);
            EXPECT_EQ(ABox.buttons().size(), 2);
            ASSERT_NE(ABox.defaultButton(), nullptr);
            EXPECT_EQ(ABox.standardButton(ABox.defaultButton()), QMessageBox::No);
            ABox.button(QMessageBox::Yes)->click();
        });
    EXPECT_EQ(result, mrYes);

    EXPECT_EQ(Show(service, "Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo,
                   [](QMessageBox& ABox) { ABox.defaultButton()->click(); }),
              mrNo);
}

TEST(MessageBoxService, EachTypeHasItsIconAndEveryButtonItsResult)
{
    TMessageBoxService service([] { return nullptr; });
    struct TCase {
        TMsgDlgType Type;
        QMessageBox::Icon Icon;
    };
    for (const TCase& c : {TCase{mtWarning, QMessageBox::Warning}, TCase{mtError, QMessageBox::Critical},
                           TCase{mtInformation, QMessageBox::Information}, TCase{mtCustom, QMessageBox::NoIcon}}) {
        const TModalResult result = Show(service, "Card refused", c.Type, {mbOK}, mbOK, [&](QMessageBox& ABox) {
            EXPECT_EQ(ABox.icon(), c.Icon);
            EXPECT_EQ(ABox.windowModality(), Qt::ApplicationModal) << "no window to belong to";
            ABox.button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(result, mrOk);
    }

    const TMsgDlgButtons all{mbAbort, mbRetry, mbIgnore, mbAll, mbCancel};
    EXPECT_EQ(Show(service, "?", mtWarning, all, mbRetry,
                   [](QMessageBox& ABox) {
                       EXPECT_EQ(ABox.buttons().size(), 5);
                       ButtonWithText(ABox, "All")->click();
                   }),
              mrAll);
    EXPECT_EQ(Show(service, "?", mtWarning, all, mbRetry, [](QMessageBox& ABox) { ABox.defaultButton()->click(); }),
              mrRetry);
    EXPECT_EQ(Show(service, "?", mtWarning, all, mbRetry, [](QMessageBox& ABox) { QTest::keyClick(&ABox, Qt::Key_Escape); }), mrCancel)
        << "Escape means Cancel";
}

// A server's refusal is shown as the words it is, never read as markup.
TEST(MessageBoxService, MessageIsPlainText)
{
    TMessageBoxService service([] { return nullptr; });
    Show(service, "<b>Not your turn</b> <img src=x>", mtWarning, {mbOK}, mbOK, [](QMessageBox& ABox) {
        EXPECT_EQ(ABox.textFormat(), Qt::PlainText);
        auto* label = ABox.findChild<QLabel*>("qt_msgbox_label");
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->text(), "<b>Not your turn</b> <img src=x>");
        ABox.accept();
    });
}
