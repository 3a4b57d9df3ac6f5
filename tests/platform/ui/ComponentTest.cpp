/*
 * Checks the two trees a TFmxObject sits in: ownership, where an owner frees what it owns, and
 * parenthood, which only orders children and never frees them. TJournalled writes its name on
 * destruction so tests can see which objects were freed and in what order. The tests cover
 * destruction order, unlinking on delete, lookups with range checks, child reordering, reparenting
 * and refusing cycles.
 */
#include "platform/ui/Component.h"
#include "platform/ui/Layout.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Writes its name to a shared journal when destroyed.
class TJournalled : public TFmxObject {
public:
    TJournalled(TComponent* AOwner, std::string name, std::vector<std::string>& journal)
        : TFmxObject(AOwner), FJournal(journal)
    {
        SetName(std::move(name));
    }
    ~TJournalled() override { FJournal.push_back(Name()); }

private:
    // A reference, so the journal must outlive every TJournalled writing to it; each test declares
    // it before the objects.
    std::vector<std::string>& FJournal;
};

} // namespace

TEST(Component, OwnerDestroysWhatItOwnsNewestFirst)
{
    std::vector<std::string> journal;
    auto* owner = new TComponent(nullptr);
    auto* a = new TJournalled(owner, "a", journal);
    new TJournalled(a, "a.1", journal);
    new TJournalled(owner, "b", journal);
    new TJournalled(owner, "c", journal);
    // a.1 belongs to a, so the owner counts only its three direct components.
    EXPECT_EQ(owner->ComponentCount(), 3);
    delete owner;
    // A component's own destructor starts before the components it owns are destroyed.
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "b", "a", "a.1"}));
}

TEST(Component, ComponentDeletedDirectlyLeavesOwnerAndParent)
{
    std::vector<std::string> journal;
    TComponent owner(nullptr);
    TFmxObject parent(nullptr);
    auto* child = new TJournalled(&owner, "child", journal);
    auto* sibling = new TJournalled(&owner, "sibling", journal);
    parent.AddObject(child);
    parent.AddObject(sibling);
    // Deleting directly takes the child out of both its owner's list and its parent's children.
    delete child;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), sibling);
    ASSERT_EQ(parent.ChildrenCount(), 1);
    EXPECT_EQ(parent.Children(0), sibling);
}

TEST(Component, ParentDoesNotOwnItsChildren)
{
    std::vector<std::string> journal;
    TComponent owner(nullptr);
    auto* parent = new TFmxObject(nullptr);
    auto* child = new TJournalled(&owner, "child", journal);
    parent->AddObject(child);
    delete parent;
    // The child is still owned by owner, so it is freed, with its journal entry, only when owner
    // goes out of scope.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(child->Parent(), nullptr);
}

TEST(Component, OwnedChildIsTakenOutOfItsParentBeforeItGoes)
{
    std::vector<std::string> journal;
    TFmxObject parent(nullptr);
    auto* owner = new TComponent(nullptr);
    parent.AddObject(new TJournalled(owner, "x", journal));
    parent.AddObject(new TJournalled(owner, "y", journal));
    // Each owned child is taken out of parent before it is freed, so parent keeps no dead
    // pointers; the order is newest first.
    delete owner;
    EXPECT_EQ(parent.ChildrenCount(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"y", "x"}));
}

TEST(Component, FindComponentAndRangeChecks)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    a->SetName("Player bob & co.");
    EXPECT_EQ(owner.FindComponent("Player bob & co."), a);
    EXPECT_EQ(owner.FindComponent("nobody"), nullptr);
    // owner has one component, so index 1 is out of range, and an empty parent has no index 0.
    EXPECT_THROW(owner.Components(1), EArgumentOutOfRangeException);
    TFmxObject parent(nullptr);
    EXPECT_THROW(parent.Children(0), EArgumentOutOfRangeException);
}

class ChildOrder : public ::testing::Test {
protected:
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (TFmxObject* child : Parent.ChildrenList())
            names.push_back(child->Name());
        return names;
    }
    TFmxObject* Add(const std::string& name)
    {
        auto* child = new TFmxObject(&Owner);
        child->SetName(name);
        Parent.AddObject(child);
        return child;
    }

    // Owner is declared before Parent, so Parent is destroyed first and Owner then frees the
    // children.
    TComponent Owner{nullptr};
    TFmxObject Parent{nullptr};
};

TEST_F(ChildOrder, AddInsertRemoveAndReorder)
{
    TFmxObject* a = Add("a");
    TFmxObject* b = Add("b");
    TFmxObject* c = Add("c");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(b->Index(), 1);

    // BringToFront moves a child to the end of the list and SendToBack to the start.
    a->BringToFront();
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "c", "a"}));
    a->SendToBack();
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b", "c"}));

    // Index 1 is b; it loses its parent and index but stays owned.
    Parent.RemoveObject(1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(b->Parent(), nullptr);
    EXPECT_EQ(b->Index(), -1);
    EXPECT_EQ(Owner.ComponentCount(), 3) << "taking a child out does not destroy it";

    Parent.InsertObject(0, b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"b", "a", "c"}));
    Parent.AddObject(b);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "b"})) << "adding a child again moves it to the end";

    // Removing a child that is already gone, and indexes outside 0..ChildrenCount − 1, are
    // ignored.
    Parent.RemoveObject(c);
    Parent.RemoveObject(c);
    Parent.RemoveObject(7);
    Parent.RemoveObject(-1);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(ChildOrder, MovingToAnotherParentLeavesTheFirst)
{
    TFmxObject* a = Add("a");
    TFmxObject other(nullptr);
    other.AddObject(a);
    EXPECT_EQ(Parent.ChildrenCount(), 0);
    EXPECT_EQ(a->Parent(), &other);
    // SetParent(nullptr) detaches a from other, so the local other holds nothing when it is
    // destroyed.
    a->SetParent(nullptr);
    EXPECT_EQ(other.ChildrenCount(), 0);
}

TEST_F(ChildOrder, RefusesLoops)
{
    TFmxObject* a = Add("a");
    // Adding an object's own parent, or itself, would make a cycle and throws.
    EXPECT_THROW(a->AddObject(&Parent), Exception);
    EXPECT_THROW(a->AddObject(a), Exception);
}
