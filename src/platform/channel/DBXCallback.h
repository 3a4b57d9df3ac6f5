#pragma once

#include "platform/json/JSON.h"
#include "platform/rtl/TObject.h"

#include <memory>
#include <string>

// A callback that a channel manager calls for each message the server sends to it. Callbacks
// are reference counted (held by std::shared_ptr): once handed to a manager, the manager keeps
// them alive for as long as it may call them, also while a call runs on its thread, and lets go
// of them on the thread that owns the manager, so a destructor never runs on the channel's.
class TDBXCallback : public TObject {
public:
    // Runs on the manager's thread, one message at a time; must return at once. Arg belongs to
    // the manager and lives only for the call. The result is handed to the manager (nullptr
    // answers null).
    virtual std::unique_ptr<TJSONValue> Execute(const TJSONValue* Arg) = 0;
};

// A callback with a name: the manager registers it under that name as its callback id.
class TDBXNamedCallback : public TDBXCallback {
public:
    explicit TDBXNamedCallback(std::string Name) : FName(std::move(Name)) {}

    const std::string& Name() const { return FName; }

private:
    std::string FName;
};
