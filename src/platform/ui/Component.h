#pragma once

#include "platform/rtl/TObject.h"

#include <cstdint>
#include <string>
#include <vector>

class TControl;

// A component is created with an owner and destroyed with it, like a QObject with a parent.
// The owner destroys what it owns in reverse creation order. Deleting a component directly is
// allowed too: it unlinks itself from its owner (and, for objects in a tree, from its parent).
//
// Names are free text: nothing requires them to be identifiers or unique, so any player name
// can name a component.
class TComponent : public TObject {
public:
    explicit TComponent(TComponent* AOwner);
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    // Raises EArgumentOutOfRangeException for a position outside 0..ComponentCount()-1.
    TComponent* Components(int AIndex) const;
    // The first owned component with that name (exact comparison), or nullptr.
    TComponent* FindComponent(const std::string& AName) const;

    const std::string& Name() const { return FName; }
    void SetName(const std::string& AName) { FName = AName; }
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t ATag) { FTag = ATag; }

    // True from the moment this component or its owner has started to be destroyed. While it
    // holds, the toolkit calls no client code on its behalf (no realign, no resize events).
    bool IsDestroying() const { return FDestroying; }

    // Destroys a component the way its owner does: BeforeDestruction while the whole object
    // is still alive, then delete. nullptr does nothing.
    static void Free(TComponent* AComponent);

protected:
    // Runs before destruction, while every member of every derived class still lives. A
    // component's destructor is too late for client code that reads the derived object's own
    // members (a form's OnDestroy), since those are gone by then. Whoever deletes a component
    // calls it through Free; owners do.
    virtual void BeforeDestruction() {}

    // Marks this component and everything it owns as being destroyed. A derived destructor that
    // still runs client code (a form's OnDestroy) calls it afterwards; the base destructors
    // call it anyway.
    void Destroying();

private:
    void RemoveComponent(TComponent* AComponent);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    std::string FName;
    intptr_t FTag = 0;
    bool FDestroying = false;
};

// An object that can sit in the tree of a form: a parent and an ordered list of children. The
// children are drawn in list order, later above earlier. The parent does not own its children:
// when a parent is destroyed its remaining children are only detached.
class TFmxObject : public TComponent {
public:
    explicit TFmxObject(TComponent* AOwner);
    ~TFmxObject() override;

    TFmxObject* Parent() const { return FParent; }
    // Same as AParent->AddObject(this); nullptr takes the object out of its parent.
    void SetParent(TFmxObject* AParent);

    int ChildrenCount() const { return static_cast<int>(FChildren.size()); }
    // Raises EArgumentOutOfRangeException for a position outside 0..ChildrenCount()-1.
    TFmxObject* Children(int AIndex) const;
    const std::vector<TFmxObject*>& ChildrenList() const { return FChildren; }

    // Appends AObject as the last child, taking it out of its previous parent first (also when
    // that is this object: then it moves to the end). Raises Exception when AObject is this
    // object or one of its ancestors, since the tree would become a loop.
    void AddObject(TFmxObject* AObject);
    // Inserts AObject at AIndex (clamped to 0..ChildrenCount()).
    void InsertObject(int AIndex, TFmxObject* AObject);
    // Takes the child out of the children and clears its parent, without destroying it.
    // Objects that are not children, and positions outside the list, are ignored.
    void RemoveObject(TFmxObject* AObject);
    void RemoveObject(int AIndex);

    // The position among the parent's children, or -1 without a parent.
    int Index() const;
    // Moves this object to position AIndex (clamped) among its parent's children.
    void SetIndex(int AIndex);
    // Moves this object to the end (drawn above its siblings) or the start of its parent's
    // children.
    void BringToFront();
    void SendToBack();

    // This object as a control, or nullptr; cheaper than a dynamic_cast on every walk.
    TControl* AsControl() const { return FAsControl; }

protected:
    // Tree notifications for derived classes. They run after the lists have changed.
    virtual void ChildAdded(TFmxObject* AChild) {}
    virtual void ChildRemoved(TFmxObject* AChild) {}
    virtual void ChildrenReordered() {}
    virtual void ParentChanged() {}

    // Detaches the children and leaves the parent. A control does this at the start of its
    // own destruction, while the parent can still read it as a control.
    void Detach();

    TControl* FAsControl = nullptr;

private:
    void MoveTo(int AIndex);

    TFmxObject* FParent = nullptr;
    std::vector<TFmxObject*> FChildren;
};
