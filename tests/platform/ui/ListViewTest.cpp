/*
 * Checks the list view's rows of text and tag, filled under one update bracket, and the
 * user-delete path. UserDeleteItem first asks OnDeletingItem, removes the row only when allowed
 * and in range, then reports it through OnDeleteItem. An exception thrown by the asking handler
 * goes to the application's handler and the row stays.
 */
#include "NativeObserver.h"

#include "platform/ui/Application.h"
#include "platform/ui/ListView.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class PlayerList : public ::testing::Test {
protected:
    // The rows are added between BeginUpdate and EndUpdate, so the native observer sees a single
    // change for all three.
    PlayerList()
    {
        List.SetNativeObserver(&Observer);
        List.BeginUpdate();
        List.Items().Clear();
        for (const auto& [name, id] : {std::pair{"Ann", 3}, {"Bob", 4}, {"Cy", 5}}) {
            TListViewItem& row = List.Items().Add();
            row.SetText(name);
            row.SetTag(id);
        }
        List.EndUpdate();
        // The handler is set only after filling, so the journal holds only deletions made by the
        // tests.
        List.OnDeleteItem = [this](TObject*, int index) { Journal.push_back("deleted " + std::to_string(index)); };
    }

    // Each row is rendered as "text:tag", for example "Ann:3".
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int i = 0; i < List.Items().Count(); ++i)
            rows.push_back(List.Items()[i].Text() + ":" + std::to_string(List.Items()[i].Tag()));
        return rows;
    }

    TCountingNativeObserver Observer;
    TListView List{nullptr};
    std::vector<std::string> Journal;
};

} // namespace

TEST_F(PlayerList, RowsWithTextAndTagFilledInOneUpdate)
{
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Ann:3", "Bob:4", "Cy:5"}));
    EXPECT_EQ(Observer.Changes, 1);
    EXPECT_EQ(List.Items()[2].Index(), 2);
    // Index 3 is one past the last row and throws instead of returning a row.
    EXPECT_THROW(List.Items()[3], EArgumentOutOfRangeException);
}

TEST_F(PlayerList, DeleteActionAsksFirst)
{
    struct Case {
        int index;
        bool allow;
        bool removed;
        std::vector<std::string> rows;
    };
    const std::vector<std::string> all{"Ann:3", "Bob:4", "Cy:5"};
    const Case cases[] = {
        {1, true, true, {"Ann:3", "Cy:5"}},
        {1, false, false, all},
        {-1, true, false, all},
        {3, true, false, all},
    };
    // The list is refilled for each case because an earlier case may have removed a row.
    for (const Case& k : cases) {
        List.Items().Clear();
        for (const auto& [name, id] : {std::pair{"Ann", 3}, {"Bob", 4}, {"Cy", 5}}) {
            TListViewItem& row = List.Items().Add();
            row.SetText(name);
            row.SetTag(id);
        }
        std::vector<int> asked;
        List.OnDeletingItem = [&](TObject*, int index, bool& canDelete) {
            asked.push_back(index);
            EXPECT_TRUE(canDelete) << "the platform proposes the deletion";
            // The handler is asked even for the out-of-range indices -1 and 3; there
            // UserDeleteItem still returns false and the rows stay unchanged.
            canDelete = k.allow;
        };
        EXPECT_EQ(List.UserDeleteItem(k.index), k.removed) << k.index << " " << k.allow;
        EXPECT_EQ(asked, (std::vector<int>{k.index}));
        EXPECT_EQ(Rows(), k.rows) << k.index << " " << k.allow;
    }
}

TEST_F(PlayerList, DeletedRowIsReportedAfterItIsGone)
{
    EXPECT_TRUE(List.UserDeleteItem(0));
    // OnDeleteItem receives the removed row's index, 0.
    EXPECT_EQ(Journal, (std::vector<std::string>{"deleted 0"}));
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Bob:4", "Cy:5"}));
}

TEST_F(PlayerList, FailingDeletingHandlerKeepsTheRow)
{
    std::string caught;
    Application.OnException = [&](TObject*, const Exception& e) { caught = e.Message(); };
    List.OnDeletingItem = [](TObject*, int, bool&) { throw Exception("server gone"); };
    EXPECT_FALSE(List.UserDeleteItem(0));
    // Cleared before the assertions, because the handler captures a local that will not outlive
    // this test.
    Application.OnException = nullptr;
    EXPECT_EQ(caught, "server gone");
    EXPECT_EQ(List.Items().Count(), 3);
}
