/*
 * Checks the row sweep helpers on a layout that holds marked views among other kinds of children.
 * Each case clears every mark with ClearMarks, marks the views to keep, and lets SweepUnmarked or
 * Sweep hand each chosen view and its child index to a take-out callback. The expected positions
 * run from the last child to the first, so a callback that detaches or frees its view never shifts
 * the index of a view still to come.
 */
#include "cardtable/RowSweep.h"

#include "platform/ui/Layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The least a row's view needs: a mark.
class TMarkedView : public TLayout {
public:
    using TLayout::TLayout;
    bool Touched() const { return FTouched; }
    void SetTouched(bool AValue) { FTouched = AValue; }

private:
    // Views start marked, which is why each case calls ClearMarks before marking the ones to keep.
    bool FTouched = true;
};

// A row of named children: "v…" are marked views, anything else another kind of child.
struct TSweptRow {
    explicit TSweptRow(const std::vector<std::string>& names)
    {
        for (const auto& name : names) {
            // Only names starting with "v" become marked views; the sweeps must pass the others
            // over.
            TFmxObject* child = name[0] == 'v' ? new TMarkedView(&Row) : new TLayout(&Row);
            child->SetName(name);
            Row.AddObject(child);
        }
    }

    void Mark(const std::vector<std::string>& names)
    {
        // The reference cast throws std::bad_cast unless the named child is a marked view, so only
        // "v…" names belong here.
        for (const auto& name : names)
            dynamic_cast<TMarkedView&>(*Row.FindComponent(name)).SetTouched(true);
    }

    std::vector<std::string> Children() const
    {
        std::vector<std::string> names;
        for (const TFmxObject* child : Row.ChildrenList())
            names.push_back(child->Name());
        return names;
    }

    TLayout Row{nullptr};
};

TEST(RowSweep, TakesOutEveryUnmarkedViewWhetherDetachedOrFreed)
{
    using TTakeOut = std::function<void(TLayout&, TMarkedView&, int)>;
    const TTakeOut detach = [](TLayout& row, TMarkedView&, int index) { row.RemoveObject(index); };
    const TTakeOut free = [](TLayout&, TMarkedView& view, int) { delete &view; };
    // The same row is built and swept twice, once detaching each view and once deleting it, and
    // SCOPED_TRACE names the variant in a failure.
    for (const auto& [how, takeOut] : {std::pair{"detached", detach}, std::pair{"freed", free}}) {
        SCOPED_TRACE(how);
        TSweptRow row({"v1", "other", "v2", "v3", "v4", "v5"});
        RowSweep::ClearMarks<TMarkedView>(row.Row);
        // Neighbours taken out one after the other, the last child and the first.
        row.Mark({"v3"});
        std::vector<int> positions;
        RowSweep::SweepUnmarked<TMarkedView>(row.Row, [&](TMarkedView& view, int index) {
            positions.push_back(index);
            takeOut(row.Row, view, index);
        });
        EXPECT_EQ(row.Children(), (std::vector<std::string>{"other", "v3"}));
        // v1, v2, v4 and v5 sit at 0, 2, 4 and 5; unmarked, they come back as 5, 4, 2, 0.
        EXPECT_EQ(positions, (std::vector<int>{5, 4, 2, 0}));
    }
}

TEST(RowSweep, AChosenViewGoesEvenWhenMarked)
{
    TSweptRow row({"v1", "v2", "other"});
    RowSweep::ClearMarks<TMarkedView>(row.Row);
    row.Mark({"v1", "v2"});
    // v2 is marked but the predicate picks it by name; "other" is not a marked view, so the
    // predicate never sees it.
    RowSweep::Sweep<TMarkedView>(
        row.Row, [](const TMarkedView& view) { return !view.Touched() || view.Name() == "v2"; },
        [](TMarkedView& view, int) { delete &view; });
    EXPECT_EQ(row.Children(), (std::vector<std::string>{"v1", "other"}));
}

} // namespace
