/*
 * Implements ownership and the object tree. A component adds itself to its owner's list when
 * created and removes itself when destroyed. An owner frees what it owns newest first through
 * Free, which calls BeforeDestruction before delete. TFmxObject adds a parent and an ordered child
 * list; insert, remove and reorder each fire a virtual notification after the list has changed.
 * Destruction marks the whole owned subtree as destroying before anything is deleted, then
 * detaches the object from the tree.
 */
#include "Component.h"

#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <string>

namespace {

// Both Components and Children use this message, e.g. "Child index 5 out of range (count 3)".
[[noreturn]] void RaiseIndex(const char* what, int index, size_t count)
{
    throw EArgumentOutOfRangeException(std::string(what) + " index " + std::to_string(index) +
                                       " out of range (count " + std::to_string(count) + ")");
}

} // namespace

TComponent::TComponent(TComponent* AOwner) : FOwner(AOwner)
{
    if (FOwner)
        FOwner->FComponents.push_back(this);
}

TComponent::~TComponent()
{
    // Marks the whole owned subtree before any member goes. The loop below ends because each freed
    // component's destructor calls RemoveComponent on this owner, which pops it from FComponents.
    Destroying();
    // Newest first: later components may refer to earlier ones, never the other way round.
    while (!FComponents.empty())
        Free(FComponents.back());
    if (FOwner)
        FOwner->RemoveComponent(this);
}

void TComponent::Free(TComponent* AComponent)
{
    if (!AComponent)
        return;
    AComponent->BeforeDestruction();
    delete AComponent;
}

TComponent* TComponent::Components(int AIndex) const
{
    if (AIndex < 0 || AIndex >= ComponentCount())
        RaiseIndex("Component", AIndex, FComponents.size());
    return FComponents[static_cast<size_t>(AIndex)];
}

TComponent* TComponent::FindComponent(const std::string& AName) const
{
    for (TComponent* c : FComponents)
        if (c->FName == AName)
            return c;
    return nullptr;
}

void TComponent::Destroying()
{
    // Repeated calls, from a derived destructor and then the base ones, walk the subtree only
    // once.
    if (FDestroying)
        return;
    FDestroying = true;
    for (TComponent* c : FComponents)
        c->Destroying();
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    // Components usually leave in reverse creation order, so search from the back.
    const auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    if (it != FComponents.rend())
        FComponents.erase(std::next(it).base());
    AComponent->FOwner = nullptr;
}

TFmxObject::TFmxObject(TComponent* AOwner) : TComponent(AOwner) {}

TFmxObject::~TFmxObject()
{
    // A control has done this in its own destructor already, while its control part was
    // still alive for the parent's notification; this covers the other objects.
    Destroying();
    Detach();
}

void TFmxObject::Detach()
{
    // Leave the parent first, with the subtree still whole, so the tree above learns about
    // everything that goes (a form forgets a pressed control deep inside).
    if (FParent)
        FParent->RemoveObject(this);
    // The children stay alive and only lose their parent, each told through ParentChanged. This
    // object gets no ChildRemoved calls for them.
    for (TFmxObject* child : FChildren) {
        child->FParent = nullptr;
        child->ParentChanged();
    }
    FChildren.clear();
}

void TFmxObject::SetParent(TFmxObject* AParent)
{
    if (AParent == FParent)
        return;
    if (AParent)
        AParent->AddObject(this);
    else if (FParent)
        FParent->RemoveObject(this);
}

TFmxObject* TFmxObject::Children(int AIndex) const
{
    if (AIndex < 0 || AIndex >= ChildrenCount())
        RaiseIndex("Child", AIndex, FChildren.size());
    return FChildren[static_cast<size_t>(AIndex)];
}

void TFmxObject::AddObject(TFmxObject* AObject)
{
    InsertObject(ChildrenCount(), AObject);
}

void TFmxObject::InsertObject(int AIndex, TFmxObject* AObject)
{
    if (!AObject)
        return;
    // Walks up from this object. Meeting AObject means it is this object or an ancestor, and
    // inserting it would make a loop.
    for (const TFmxObject* p = this; p; p = p->FParent)
        if (p == AObject)
            throw Exception("Cannot make an object a child of itself or of its own descendant");
    if (AObject->FParent == this) {
        // An object that is already a child is only reordered. Clamping to ChildrenCount()-1 turns
        // AddObject's index ChildrenCount() into a move to the end.
        AObject->MoveTo(std::clamp(AIndex, 0, ChildrenCount() - 1));
        return;
    }
    if (AObject->FParent)
        AObject->FParent->RemoveObject(AObject);
    // Example: with 3 children, index 7 becomes 3 (append) and -2 becomes 0.
    AIndex = std::clamp(AIndex, 0, ChildrenCount());
    FChildren.insert(FChildren.begin() + AIndex, AObject);
    AObject->FParent = this;
    // ParentChanged runs before ChildAdded, so the child's cached parent data is current when the
    // parent reacts.
    AObject->ParentChanged();
    ChildAdded(AObject);
}

void TFmxObject::RemoveObject(TFmxObject* AObject)
{
    // The FParent check turns removing a non-child into a no-op.
    if (!AObject || AObject->FParent != this)
        return;
    const auto it = std::find(FChildren.begin(), FChildren.end(), AObject);
    if (it == FChildren.end())
        return;
    FChildren.erase(it);
    AObject->FParent = nullptr;
    AObject->ParentChanged();
    ChildRemoved(AObject);
}

void TFmxObject::RemoveObject(int AIndex)
{
    if (AIndex >= 0 && AIndex < ChildrenCount())
        RemoveObject(FChildren[static_cast<size_t>(AIndex)]);
}

int TFmxObject::Index() const
{
    if (!FParent)
        return -1;
    const auto& siblings = FParent->FChildren;
    // FParent is set only while the object is in its parent's list, so the search finds it.
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void TFmxObject::SetIndex(int AIndex)
{
    if (FParent)
        MoveTo(std::clamp(AIndex, 0, FParent->ChildrenCount() - 1));
}

void TFmxObject::MoveTo(int AIndex)
{
    // MoveTo itself does not check FParent; every caller checks it first.
    auto& siblings = FParent->FChildren;
    const int from = Index();
    if (from == AIndex)
        return;
    // Example: with children A B C D, moving A from 0 to 2 rotates [0,3) into B C A D. Moving D
    // from 3 to 1 rotates [1,4) into A D B C.
    if (from < AIndex)
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + AIndex + 1);
    else
        std::rotate(siblings.begin() + AIndex, siblings.begin() + from, siblings.begin() + from + 1);
    FParent->ChildrenReordered();
}

void TFmxObject::BringToFront()
{
    if (FParent)
        MoveTo(FParent->ChildrenCount() - 1);
}

void TFmxObject::SendToBack()
{
    if (FParent)
        MoveTo(0);
}
