/*
 * Checks how the global Application builds, shows, closes and destroys forms, with and without a
 * host, and where it sends exceptions. The forms and the fake host append to the shared Journal,
 * so each test compares the exact order of events. CreateForm only registers a form class with the
 * variable that will hold it; Run builds the registered forms, makes the first the main form and
 * shows it, and DestroyForms frees them in reverse. Because Application is global, the fixture
 * resets the Journal and instance variables before each test and detaches the host, forms and
 * handlers after it.
 */
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

#include "platform/rtl/PlatformLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Journal;

// A form that reports its life; the reference is checked when OnCreate runs.
class TWindowA : public TForm {
public:
    static TWindowA* Instance;
    explicit TWindowA(TComponent* AOwner) : TForm(AOwner)
    {
        Journal.push_back("A built");
        // Journals whether Instance is already set when OnCreate runs; the tests expect it set, so
        // Run assigns the variable before firing OnCreate.
        OnCreate = [](TObject*) { Journal.push_back(Instance ? "A created, reference set" : "A created, no reference"); };
        OnShow = [](TObject*) { Journal.push_back("A shown"); };
        OnDestroy = [](TObject*) { Journal.push_back("A destroyed"); };
    }
};
TWindowA* TWindowA::Instance = nullptr;

class TWindowB : public TForm {
public:
    static TWindowB* Instance;
    explicit TWindowB(TComponent* AOwner) : TForm(AOwner)
    {
        OnCreate = [](TObject*) { Journal.push_back("B created"); };
        OnShow = [](TObject*) { Journal.push_back("B shown"); };
        OnDestroy = [](TObject*) { Journal.push_back("B destroyed"); };
    }
};
TWindowB* TWindowB::Instance = nullptr;

// Stands in for a platform host: it records its callbacks and can close the main form from inside
// the loop so that Run returns.
class THost : public IApplicationHost {
public:
    void FormCreated(TForm&) override { Journal.push_back("host window"); }
    void RunEventLoop() override
    {
        Journal.push_back("loop");
        // Closing the main form inside the loop is what ends the program and leads to Terminate.
        if (CloseMainForm)
            Application.MainForm()->HostCloseRequested();
    }
    void Terminate() override { Journal.push_back("terminate"); }
    bool CloseMainForm = false;
};

class ApplicationRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        Journal.clear();
        TWindowA::Instance = nullptr;
        TWindowB::Instance = nullptr;
    }
    void TearDown() override
    {
        // The host, handlers and log receiver capture test locals, so they are detached before
        // those go out of scope.
        Application.SetHost(nullptr);
        Application.DestroyForms();
        Application.OnException = nullptr;
        Log::SetReceiver(nullptr);
    }
};

} // namespace

TEST_F(ApplicationRun, HeadlessRunCreatesRegisteredFormsAndShowsTheMainOne)
{
    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(TWindowA::Instance);
    Application.CreateForm(TWindowB::Instance);
    EXPECT_EQ(TWindowA::Instance, nullptr) << "forms are made when Run starts";
    Application.Run();
    // B logs no construction; only the first registered form, the main one, is shown, and only
    // after both are created.
    EXPECT_EQ(Journal, (std::vector<std::string>{"A built", "A created, reference set", "B created", "A shown"}));
    EXPECT_EQ(Application.MainForm(), TWindowA::Instance);
    EXPECT_TRUE(TWindowA::Instance->Showing());
    EXPECT_FALSE(TWindowB::Instance->Showing());
    EXPECT_TRUE(Application.FormFactor().Orientations().Contains(TScreenOrientation::InvertedLandscape));
    EXPECT_FALSE(Application.FormFactor().Orientations().Contains(TScreenOrientation::Portrait));

    Journal.clear();
    Application.DestroyForms();
    // Forms go in reverse of creation, and MainForm is cleared.
    EXPECT_EQ(Journal, (std::vector<std::string>{"B destroyed", "A destroyed"}));
    EXPECT_EQ(Application.MainForm(), nullptr);
}

TEST_F(ApplicationRun, WithAHostTheLoopRunsAndTheFormsGoOnTheWayOut)
{
    THost host;
    host.CloseMainForm = true;
    Application.SetHost(&host);
    Application.CreateForm(TWindowA::Instance);
    // Instance is still null here; Run fills it in, which the "reference set" entry below shows.
    TWindowA::Instance = nullptr;
    Application.Run();
    // With a host, the host hears of each window between construction and OnCreate; the form is
    // shown before the loop and destroyed after Terminate.
    EXPECT_EQ(Journal, (std::vector<std::string>{"A built", "host window", "A created, reference set", "A shown", "loop",
                                                 "terminate", "A destroyed"}));
    EXPECT_TRUE(Application.Terminated());
}

TEST_F(ApplicationRun, ExceptionsGoToOnExceptionElseToThePlatformLog)
{
    std::vector<std::string> log;
    Log::SetReceiver([&](const std::string& line) { log.push_back(line); });
    // With no OnException set, the message goes to the platform log receiver.
    Application.HandleException(nullptr, Exception("no handler"));
    EXPECT_EQ(log, (std::vector<std::string>{"no handler"}));

    std::string seen;
    Application.OnException = [&](TObject* sender, const Exception& e) { seen = (sender ? "sender " : "") + e.Message(); };
    TForm form(nullptr);
    form.OnShow = [](TObject*) { throw Exception("show failed"); };
    // The exception thrown from OnShow reaches OnException with the form as sender, and the form
    // still ends up shown.
    form.Show();
    EXPECT_EQ(seen, "sender show failed");
    EXPECT_TRUE(form.Showing());
}

TEST_F(ApplicationRun, CloseAsksOnCloseAndEndsTheProgramForTheMainForm)
{
    Application.CreateForm(TWindowA::Instance);
    Application.Run();
    TForm other(nullptr);
    other.Show();
    // Closing a form that is not the main form hides it without ending the program.
    other.Close();
    EXPECT_FALSE(other.Showing());
    EXPECT_FALSE(Application.Terminated());

    // caNone from OnClose cancels the close, so the main form stays shown; once the handler is
    // gone the close goes through and terminates.
    TWindowA::Instance->OnClose = [](TObject*, TCloseAction& action) { action = TCloseAction::caNone; };
    TWindowA::Instance->Close();
    EXPECT_TRUE(TWindowA::Instance->Showing());
    TWindowA::Instance->OnClose = nullptr;
    TWindowA::Instance->Close();
    EXPECT_TRUE(Application.Terminated());
}

namespace {

// A form whose OnDestroy reads a member of its own, as a window that drops its connections does.
class TWindowWithMembers : public TForm {
public:
    explicit TWindowWithMembers(TComponent* AOwner) : TForm(AOwner)
    {
        // Reads FConnections, so it only works while the derived part of the form still exists.
        OnDestroy = [this](TObject*) { Journal.push_back("destroyed with " + FConnections.back()); };
    }

private:
    std::vector<std::string> FConnections{"update channel", "comm channel"};
};
TWindowWithMembers* WindowWithMembers = nullptr;

} // namespace

// Under the sanitizers, a handler that ran inside ~TForm would read the derived form's members
// after they were destroyed.
TEST_F(ApplicationRun, OnDestroyRunsWhileTheDerivedFormIsWhole)
{
    Application.CreateForm(WindowWithMembers);
    Application.Run();
    Application.DestroyForms();
    EXPECT_EQ(Journal, (std::vector<std::string>{"destroyed with comm channel"}));

    Journal.clear();
    {
        TComponent owner(nullptr);
        // Not a registered form here: owner frees it on leaving the block, and OnDestroy must
        // still see its member.
        new TWindowWithMembers(&owner);
    }
    EXPECT_EQ(Journal, (std::vector<std::string>{"destroyed with comm channel"})) << "an owner frees what it owns";
}
