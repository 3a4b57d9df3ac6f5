// A server's HTTP reply as the REST connection receives it: the head line by line as libcurl
// hands it over, the status, and the body; then what the connection and a command make of
// it. A refused reply raises ERESTException; anything else, a crash or a sanitizer report is
// a finding.
#include "FuzzOutcomes.h"

#include "platform/rest/DSRestCommand.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rest/RestHttpSession.h"
#include "platform/rest/RestUrl.h"

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace {

constexpr TDSRestParameterMetaData JSONResult[] = {
    {"AName", TDBXParameterDirections::InParameter, TDBXDataTypes::WideStringType, "string"},
    {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::JsonValueType, "TJSONValue"},
};

// The status of a status line "HTTP/1.1 200 OK"; 0 when the line has none, as libcurl leaves it.
long StatusOf(std::string_view AStatusLine)
{
    const std::size_t space = AStatusLine.find(' ');
    if (space == std::string_view::npos || AStatusLine.size() < space + 4)
        return 0;
    long status = 0;
    for (const char digit : AStatusLine.substr(space + 1, 3)) {
        if (digit < '0' || digit > '9')
            return 0;
        status = status * 10 + (digit - '0');
    }
    return status;
}

// The reply as the session collects it: every line of the heads (an interim 1xx reply's head
// is followed by the final one's), the last status line's status, the rest as the body.
TRestHttpReply Receive(std::string_view AText)
{
    TRestHttpReply reply;
    std::size_t at = 0;
    while (at < AText.size()) {
        const std::size_t feed = AText.find('\n', at);
        const std::size_t end = feed == std::string_view::npos ? AText.size() : feed + 1;
        const std::string_view line = AText.substr(at, end - at);
        at = end;
        if ((line == "\r\n" || line == "\n") && (reply.Status < 100 || reply.Status > 199))
            break;
        TakeReplyHeadLine(reply, line);
        if (line.substr(0, 5) == "HTTP/")
            reply.Status = StatusOf(line);
    }
    reply.Body = std::string(AText.substr(at));
    return reply;
}

// A session id goes back into a request header, so no reply may make it end the header.
void CheckSessionId(const std::string& AId)
{
    for (const unsigned char c : AId)
        Require(c > ' ' && c < 0x7F && c != ',' && c != ';' && c != '"', "a session id could break a request header");
}

// Only unreserved characters, "/" between segments and "%XX" escapes: the path cannot reach
// the query, the fragment or the request line.
bool IsPathText(std::string_view APath)
{
    const auto hex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); };
    for (std::size_t i = 0; i < APath.size(); ++i) {
        const char c = APath[i];
        if (c == '%') {
            if (i + 2 >= APath.size() || !hex(APath[i + 1]) || !hex(APath[i + 2]))
                return false;
            i += 2;
        } else if (!std::isalnum(static_cast<unsigned char>(c)) && std::string_view("-_.!~*'()/").find(c) == std::string_view::npos) {
            return false;
        }
    }
    return true;
}

// What the typed client reads from a result: its text (a cached call's cache path), or a copy
// of the value for the caller to own.
void ReadResult(TDSRestCommand& ACommand)
{
    TDBXWritableValue& result = ACommand.Parameters()[1].Value();
    Require(IsPathText(EncodePathSegments(result.GetString())), "a cache path leaves the URL's path");
    const std::unique_ptr<const TJSONValue> own(result.GetJSONValue(false));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    static TDSRestConnection connection;
    static const std::unique_ptr<TDSRestCommand> command = [] {
        std::unique_ptr<TDSRestCommand> made = connection.CreateCommand();
        made->SetText("TServerMethods1.PlayerUpdate");
        made->Prepare(JSONResult);
        return made;
    }();

    connection.SetSessionId("");
    const TRestHttpReply reply = Receive(std::string_view(reinterpret_cast<const char*>(AData), ASize));
    std::unique_ptr<TJSONObject> object;
    Attempt<ERESTException>([&] { object = connection.TakeReply(reply, "127.0.0.1:16000"); });
    CheckSessionId(connection.SessionId());
    if (!object)
        return 0;
    if (Attempt<ERESTException>([&] { command->TakeResult(std::move(object)); }))
        ReadResult(*command);
    return 0;
}
