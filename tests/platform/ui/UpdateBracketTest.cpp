/*
 * Checks that the update bracket's end runs the deferred layout once, and that a failure there is
 * reported to the application's handler with the control as sender. When another exception is
 * already unwinding, that one propagates unchanged. Either way the control leaves the updating
 * state.
 */
#include "platform/ui/UpdateBracket.h"

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A control whose deferred layout fails, so the end of its update bracket raises.
class TFailingLayout : public TLayout {
public:
    using TLayout::TLayout;
    // Counts every layout attempt, including those that throw.
    int Layouts = 0;

protected:
    void DoRealign() override
    {
        ++Layouts;
        throw Exception("layout failed");
    }
};

class UpdateBracket : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each report is recorded with its sender and message.
        Application.OnException = [this](TObject* Sender, const Exception& E) {
            Reported.push_back({Sender, E.Message()});
        };
    }
    // Cleared because the handler captures this fixture, which is destroyed after the test.
    void TearDown() override { Application.OnException = nullptr; }

    // Gives the control a client-aligned child inside the bracket, so the bracket's end lays it out.
    void AddAlignedChild(TFailingLayout& AControl)
    {
        auto* child = new TLayout(&AControl);
        child->SetParent(&AControl);
        // A client-aligned child needs a realign, which the open bracket defers.
        child->SetAlign(TAlignLayout::Client);
    }

    struct TReport {
        TObject* Sender;
        std::string Message;
    };
    std::vector<TReport> Reported;
};

TEST_F(UpdateBracket, AFailingEndReachesTheApplicationsHandlerAndTheProgramGoesOn)
{
    TFailingLayout control(nullptr);
    {
        const TUpdateBracket<TFailingLayout> bracket(control);
        AddAlignedChild(control);
        EXPECT_EQ(control.Layouts, 0); // deferred while the bracket is open
    }
    // Closing the bracket ran the layout exactly once.
    EXPECT_EQ(control.Layouts, 1);
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0].Sender, &control);
    EXPECT_EQ(Reported[0].Message, "layout failed");
    EXPECT_FALSE(control.IsUpdating());
}

TEST_F(UpdateBracket, AFailingEndWhileAnotherFailureUnwindsLetsThatOneThrough)
{
    TFailingLayout control(nullptr);
    try {
        const TUpdateBracket<TFailingLayout> bracket(control);
        AddAlignedChild(control);
        // The bracket's destructor runs while this exception unwinds; its own layout failure goes
        // to the handler and does not replace the exception.
        throw Exception("refresh failed");
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "refresh failed");
    }
    ASSERT_EQ(Reported.size(), 1u);
    EXPECT_EQ(Reported[0].Message, "layout failed");
    EXPECT_FALSE(control.IsUpdating());
}

} // namespace
