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

#include "ui/WaitFor.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The box the service put up, or nullptr once the wait is over.
QMessageBox* WaitForBox()
{
    QMessageBox* box = nullptr;
    WaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) != nullptr; });
    return box;
}

// A box shown through a nested event loop would keep MessageDialog from returning: this closes
// it after a while, so such a test fails instead of waiting for an answer that never comes.
class TNestedLoopBreaker {
public:
    TNestedLoopBreaker()
    {
        QTimer::singleShot(3000, &FContext, [] {
            if (QWidget* box = QApplication::activeModalWidget())
                box->close();
        });
    }

private:
    QObject FContext;
};

// Shows one dialog through the service, which must return before the player answers; AAnswer
// looks at the box once it is up and closes it, and the close procedure runs after that.
TModalResult Show(TMessageBoxService& AService, const std::string& AMessage, TMsgDlgType AType,
                  TMsgDlgButtons AButtons, TMsgDlgBtn ADefault, const std::function<void(QMessageBox&)>& AAnswer)
{
    std::optional<TModalResult> result;
    {
        const TNestedLoopBreaker breaker;
        AService.MessageDialog(AMessage, AType, AButtons, ADefault, 0, [&](TModalResult AResult) { result = AResult; });
    }
    EXPECT_FALSE(result.has_value()) << "the close procedure ran before the player answered";
    QMessageBox* box = WaitForBox();
    EXPECT_NE(box, nullptr) << "no box is up";
    if (!box || result)
        return -1;
    AAnswer(*box);
    EXPECT_TRUE(WaitFor([&] { return result.has_value(); })) << "answering did not run the close procedure";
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

// A server's megabyte-long refusal shows its first 200 characters, marked as cut.
TEST(MessageBoxService, ALongMessageShowsItsFirstCharacters)
{
    TMessageBoxService service([] { return nullptr; });
    Show(service, std::string(1 << 20, 'r'), mtWarning, {mbOK}, mbOK, [](QMessageBox& ABox) {
        EXPECT_EQ(ABox.text(), QString(200, 'r') + "...");
        ABox.accept();
    });
}

// The game goes on while a question is up: timers, refreshes and datagrams run in the one
// event loop, and the handler that asked has returned long before the answer comes.
TEST(MessageBoxService, QuestionIsAnsweredLaterWithoutANestedEventLoop)
{
    QWidget owner;
    owner.show();
    TMessageBoxService service([&] { return &owner; });
    std::vector<std::string> happened;
    {
        const TNestedLoopBreaker breaker;
        QTimer::singleShot(0, [&] { happened.push_back("timer"); });
        service.MessageDialog("Start a new game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                              [&](TModalResult AResult) { happened.push_back("answer " + std::to_string(AResult)); });
        happened.push_back("returned");
    }
    QMessageBox* box = WaitForBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
    ASSERT_TRUE(WaitFor([&] { return happened.size() >= 2; }));
    box->button(QMessageBox::Yes)->click();
    ASSERT_TRUE(WaitFor([&] { return happened.size() >= 3; }));
    EXPECT_EQ(happened, (std::vector<std::string>{"returned", "timer", "answer 6"})) << "mrYes is 6";
}

// Closing the window while its question is up (the server ended the game) takes the box with
// it; nobody is left to answer, so the close procedure does not run.
TEST(MessageBoxService, ClosingTheWindowWhileAQuestionIsUpTakesTheBoxWithIt)
{
    auto owner = std::make_unique<QWidget>();
    owner->show();
    TMessageBoxService service([&] { return owner.get(); });
    bool answered = false;
    {
        const TNestedLoopBreaker breaker;
        QTimer::singleShot(0, [&] { owner.reset(); });
        service.MessageDialog("Leave the game?", mtConfirmation, {mbYes, mbNo}, mbNo, 0,
                              [&](TModalResult) { answered = true; });
    }
    ASSERT_TRUE(WaitFor([&] { return owner == nullptr; }));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
