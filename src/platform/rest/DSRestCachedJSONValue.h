#pragma once

#include "platform/json/JSON.h"
#include "platform/rtl/TObject.h"

#include <memory>
#include <string>

class TDSCustomRestConnection;

// An item in the server's session cache, named by the path a cached call returned.
class IDSRestCachedItem {
public:
    virtual ~IDSRestCachedItem() = default;
    virtual const std::string& ItemPath() const = 0;
};

// A JSON value in the server's session cache. Handles are shared (std::shared_ptr) and
// depend on no command: a handle outlives the client that made it.
class IDSRestCachedJSONValue : public IDSRestCachedItem {
public:
    // Fetches the value with GET /datasnap/cache/PATH on the connection, which must hold the
    // session the value was cached in. Returns nullptr when the value is null. With
    // AOwnsObject true the handle keeps the value (valid until the next GetValue or the
    // handle's end); with false the caller owns it and deletes it. A failure raises
    // ERESTException.
    virtual const TJSONValue* GetValue(TDSCustomRestConnection& AConnection, bool AOwnsObject = true) = 0;
};

class TDSRestCachedJSONValue : public TObject, public IDSRestCachedJSONValue {
public:
    explicit TDSRestCachedJSONValue(std::string AItemPath);

    const std::string& ItemPath() const override { return FItemPath; }
    const TJSONValue* GetValue(TDSCustomRestConnection& AConnection, bool AOwnsObject = true) override;

private:
    std::string FItemPath;
    std::unique_ptr<TJSONValue> FDocument;
};
