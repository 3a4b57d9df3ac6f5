#include "platform/rest/DSRestConnection.h"

#include "platform/rest/DSRestCommand.h"
#include "platform/rest/RestHttpSession.h"
#include "platform/rest/RestUrl.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace {

constexpr std::string_view SessionKey = "dssession=";

// A session id goes back into a request header: only visible ASCII that cannot end the
// header or the Pragma directive is taken.
bool IsValidSessionId(std::string_view id)
{
    if (id.empty() || id.size() > 512)
        return false;
    for (unsigned char c : id)
        if (c <= ' ' || c >= 0x7F || c == ',' || c == ';' || c == '"')
            return false;
    return true;
}

// The server's own words for a failure, when the reply carries them, bounded: they become the
// exception's message, and from there a log line or a dialog.
std::string ServerErrorText(const TJSONObject* reply)
{
    if (reply == nullptr)
        return {};
    // "error" is tried before "SessionExpired". A string gives its text and any other value its
    // JSON form. An empty text moves on to the next key, ending in "" when neither key has one.
    for (std::string_view key : {"error", "SessionExpired"}) {
        const TJSONValue* value = reply->GetValue(key);
        if (value == nullptr)
            continue;
        const std::string text = dynamic_cast<const TJSONString*>(value) ? value->Value() : value->ToJSON();
        if (!text.empty())
            return BoundedText(text);
    }
    return {};
}

} // namespace

TDSCustomRestConnection::TDSCustomRestConnection() : FHttp(std::make_unique<TRestHttpSession>())
{
}

// Defined here rather than in the header because TRestHttpSession is only forward-declared there,
// and unique_ptr needs the full type to delete it.
TDSCustomRestConnection::~TDSCustomRestConnection() = default;

void TDSCustomRestConnection::SetHost(std::string AHost)
{
    if (AHost != FHost)
        FSessionId.clear();
    FHost = std::move(AHost);
}

void TDSCustomRestConnection::SetPort(int APort)
{
    if (APort != FPort)
        FSessionId.clear();
    FPort = APort;
}

void TDSCustomRestConnection::SetConnectTimeout(std::chrono::milliseconds ATimeout)
{
    if (ATimeout.count() <= 0)
        throw EArgumentOutOfRangeException("connect timeout must be positive");
    FConnectTimeout = ATimeout;
}

void TDSCustomRestConnection::SetCallTimeout(std::chrono::milliseconds ATimeout)
{
    if (ATimeout.count() <= 0)
        throw EArgumentOutOfRangeException("call timeout must be positive");
    FCallTimeout = ATimeout;
}

std::unique_ptr<TDSRestCommand> TDSCustomRestConnection::CreateCommand()
{
    return std::make_unique<TDSRestCommand>(*this);
}

void TDSCustomRestConnection::TakeSession(std::string_view APragma)
{
    const size_t at = APragma.find(SessionKey);
    if (at == std::string_view::npos)
        return;
    // Example: "dssession=AB12, x=1" gives "AB12" after the cut at the first comma and the trim of
    // trailing spaces. An id that fails IsValidSessionId leaves the current one in place.
    std::string_view id = APragma.substr(at + SessionKey.size());
    id = id.substr(0, id.find(','));
    while (!id.empty() && id.back() == ' ')
        id.remove_suffix(1);
    if (IsValidSessionId(id))
        FSessionId = std::string(id);
}

std::unique_ptr<TJSONObject> TDSCustomRestConnection::Request(std::string_view APathAndQuery, TRestReplyKind AKind)
{
    const std::string host = UrlHost(FHost);
    if (FPort < 1 || FPort > 65535)
        throw ERESTException("invalid server port " + std::to_string(FPort));

    TRestHttpRequest request;
    request.Url.reserve(host.size() + APathAndQuery.size() + 16);
    request.Url.append("http://").append(host).append(":").append(std::to_string(FPort)).append(APathAndQuery);
    request.ServerName = HostAndPort(FHost, FPort);
    request.Accept = AKind == TRestReplyKind::CachePath ? "application/rest" : "application/JSON";
    request.SessionId = FSessionId;
    request.ConnectTimeout = FConnectTimeout;
    request.CallTimeout = FCallTimeout;

    return TakeReply(FHttp->Get(request), request.ServerName);
}

std::unique_ptr<TJSONObject> TDSCustomRestConnection::TakeReply(const TRestHttpReply& AReply,
                                                                const std::string& AServerName)
{
    // Taken before any check, so a session id in a failing reply is still kept, unless the expiry
    // branch below clears it.
    TakeSession(AReply.Pragma);

    std::unique_ptr<TJSONValue> parsed = ParseJSONValue(AReply.Body);
    std::unique_ptr<TJSONObject> object;
    // On success, parsed gives up ownership and becomes null. Otherwise it keeps a non-object
    // value, an array for instance, so the pair tells "not JSON at all" (both null) from "JSON but
    // not an object".
    if (dynamic_cast<TJSONObject*>(parsed.get()))
        object.reset(static_cast<TJSONObject*>(parsed.release()));
    const std::string errorText = ServerErrorText(object.get());

    if (AReply.Status == 403 && AReply.Body.find("SessionExpired") != std::string::npos) {
        FSessionId.clear();
        throw ERESTException(errorText.empty() ? "session at " + AServerName + " expired" : errorText);
    }
    // Only 200, 201 and 202 pass; a 204 or a 301 fails here.
    if (AReply.Status < 200 || AReply.Status > 202) {
        throw ERESTException(errorText.empty()
                                 ? AServerName + " replied with HTTP status " + std::to_string(AReply.Status)
                                 : errorText);
    }
    if (!object && !parsed)
        throw ERESTException("reply is not JSON (from " + AServerName + ")");
    if (!object)
        throw ERESTException("reply has no result (from " + AServerName + ")");
    if (object->GetValue("error") != nullptr)
        throw ERESTException(errorText.empty() ? AServerName + " reported an error without a message" : errorText);
    return object;
}
