/*
 * Fetches a value from the server's session cache by its item path. It either hands the caller a
 * copy or keeps the whole reply document, so the returned pointer into it stays valid.
 */
#include "platform/rest/DSRestCachedJSONValue.h"

#include "platform/rest/DSRestConnection.h"
#include "platform/rest/RestUrl.h"
#include "platform/rtl/Exceptions.h"

TDSRestCachedJSONValue::TDSRestCachedJSONValue(std::string AItemPath) : FItemPath(std::move(AItemPath))
{
}

const TJSONValue* TDSRestCachedJSONValue::GetValue(TDSCustomRestConnection& AConnection, bool AOwnsObject)
{
    if (FItemPath.empty())
        throw ERESTException("no cached value: the cached call returned no path");

    // The path came from the server; each of its segments stays a segment of the cache URL.
    std::unique_ptr<TJSONObject> reply
        = AConnection.Request("/datasnap/cache/" + EncodePathSegments(FItemPath), TRestReplyKind::JSON);
    const TJSONValue* value = reply->GetValue("result");
    if (value == nullptr)
        throw ERESTException("reply has no result (from " + HostAndPort(AConnection.Host(), AConnection.Port()) + ")");
    if (dynamic_cast<const TJSONNull*>(value))
        value = nullptr;
    if (!AOwnsObject)
        return value ? value->Clone().release() : nullptr;
    // Replacing FDocument frees the previous reply, which ends any value an earlier owned GetValue
    // returned.
    FDocument = std::move(reply);
    return value;
}
