/*
 * Runs the application loop through TQtApplicationHost and checks the order of form lifecycle
 * events, which TJournalForm records in Events. Each form created by Application.CreateForm gets a
 * window from the host, but only the main form's is shown; closing that window or calling
 * Terminate ends Run, after which every form is destroyed together with its window. Each test
 * queues its checks on a zero-delay timer, so they run inside the loop.
 */
#include "platform/host/ApplicationHost.h"
#include "platform/host/FormWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Global because the form's handlers capture no fixture; the fixture clears it for each test.
std::vector<std::string> Events;

// A registered form that writes its life into Events.
class TJournalForm : public TForm {
public:
    explicit TJournalForm(TComponent* AOwner) : TForm(AOwner)
    {
        SetClientSize(320, 240);
        OnCreate = [this](TObject*) {
            Events.push_back("create");
            SetCaption("Journal");
        };
        OnShow = [](TObject*) { Events.push_back("show"); };
        OnClose = [](TObject*, TCloseAction&) { Events.push_back("close"); };
        OnDestroy = [](TObject*) { Events.push_back("destroy"); };
    }
};

class ApplicationHost : public ::testing::Test {
protected:
    ApplicationHost() { Events.clear(); }
    // Destroys any forms a test left behind.
    ~ApplicationHost() override { Application.DestroyForms(); }

    TQtApplicationHost Host;
};

} // namespace

TEST_F(ApplicationHost, RunShowsTheMainFormUntilItsWindowIsClosed)
{
    TJournalForm* form = nullptr;
    Application.CreateForm(form);
    QPointer<TFormWindow> window;
    bool shownWithCaption = false;
    // Runs inside the event loop: look at the window, then close it as the user would.
    QTimer::singleShot(0, [&] {
        Events.push_back("loop");
        window = Host.WindowOf(*form);
        // ASSERT_TRUE here returns from the lambda only, not from the test.
        ASSERT_TRUE(window);
        shownWithCaption = window->isVisible() && window->windowTitle() == "Journal" && window->width() == 320;
        window->close();
    });

    Application.Run();

    EXPECT_TRUE(shownWithCaption);
    EXPECT_EQ(Events, (std::vector<std::string>{"create", "show", "loop", "close", "destroy"}));
    // QPointer becomes null once its window has been destroyed.
    EXPECT_TRUE(window.isNull()) << "the window outlived its form";
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST_F(ApplicationHost, TerminateFromAHandlerEndsTheLoop)
{
    TJournalForm* form = nullptr;
    Application.CreateForm(form);
    QTimer::singleShot(0, [] { Application.Terminate(); });

    Application.Run();

    // Terminate ends the loop without closing the window, so no close event is recorded, yet the
    // form is still destroyed.
    EXPECT_EQ(Events, (std::vector<std::string>{"create", "show", "destroy"}));
}

TEST_F(ApplicationHost, EveryRegisteredFormGetsAWindowButOnlyTheMainOneIsShown)
{
    TJournalForm* main = nullptr;
    TJournalForm* second = nullptr;
    Application.CreateForm(main);
    Application.CreateForm(second);
    QPointer<TFormWindow> mainWindow, secondWindow;
    bool secondHidden = false;
    QTimer::singleShot(0, [&] {
        mainWindow = Host.WindowOf(*main);
        secondWindow = Host.WindowOf(*second);
        secondHidden = secondWindow && !secondWindow->isVisible();
        mainWindow->close();
    });

    Application.Run();

    EXPECT_TRUE(secondHidden);
    // Closing the main window ends the run, and the second form, never shown, is destroyed with
    // it.
    EXPECT_EQ(Events, (std::vector<std::string>{"create", "create", "show", "close", "destroy", "destroy"}));
    EXPECT_TRUE(mainWindow.isNull());
    EXPECT_TRUE(secondWindow.isNull());
}
