#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <typeinfo>

// Root of every class that the client names by class name (components, exceptions).
// ClassName() is the class's own unqualified name, as the log lines show it.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject() = default;

    std::string ClassName() const;

private:
    friend class TWeakObjectRef;

    // Ends with the object; weak references watch it. Made on first use, since most objects
    // (JSON values, exceptions) are never watched, and never copied: a copy is another object.
    class TLifetime {
    public:
        TLifetime() = default;
        TLifetime(const TLifetime&) noexcept {}
        TLifetime& operator=(const TLifetime&) noexcept { return *this; }

        std::weak_ptr<const void> Watch() const;

    private:
        mutable std::atomic<std::shared_ptr<const void>> FToken;
    };

    TLifetime FLifetime;
};

// A reference that knows when its object is gone, for work that may outlive the object it
// names: a procedure queued for later, the sender of an event whose handler may destroy it.
// It may be taken on any thread while the object lives; whether the object still lives is
// only certain on the thread that destroys it (the main thread for everything in the UI).
class TWeakObjectRef {
public:
    TWeakObjectRef() = default;
    explicit TWeakObjectRef(TObject* AObject);

    // The object while it lives; nullptr once it is destroyed, or when none was given.
    TObject* Get() const { return Expired() ? nullptr : FObject; }
    // True once an object was given and is gone (false when none was given).
    bool Expired() const { return FObject != nullptr && FLifetime.expired(); }

private:
    TObject* FObject = nullptr;
    std::weak_ptr<const void> FLifetime;
};

// The unqualified class name of a dynamic type, for types that are not TObjects.
std::string ClassNameOf(const std::type_info& type);
