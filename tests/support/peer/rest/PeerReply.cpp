/*
 * Builds TPeerReply values: each factory starts from a default reply (NoResult, status 200, no
 * delay) and fills only the members its kind uses. After copies a reply with a delay added, and
 * PeerJSONString writes text as a JSON string literal through nlohmann::json.
 */
#include "PeerReply.h"

#include <nlohmann/json.hpp>

TPeerReply TPeerReply::Result(std::string json)
{
    TPeerReply reply;
    reply.Kind = TKind::Result;
    reply.Json = std::move(json);
    return reply;
}

TPeerReply TPeerReply::Text(const std::string& text)
{
    // For example, the text Ann becomes the Result JSON "Ann", quotes included.
    return Result(PeerJSONString(text));
}

TPeerReply TPeerReply::NoResult()
{
    return TPeerReply();
}

TPeerReply TPeerReply::Error(std::string message, int status)
{
    TPeerReply reply;
    reply.Kind = TKind::Error;
    reply.Message = std::move(message);
    reply.Status = status;
    return reply;
}

TPeerReply TPeerReply::Raw(int status, std::string body, std::string contentType)
{
    TPeerReply reply;
    reply.Kind = TKind::Raw;
    reply.Status = status;
    reply.Body = std::move(body);
    reply.ContentType = std::move(contentType);
    return reply;
}

TPeerReply TPeerReply::CloseConnection()
{
    TPeerReply reply;
    reply.Kind = TKind::CloseConnection;
    return reply;
}

TPeerReply TPeerReply::RawReply(std::string bytes)
{
    TPeerReply reply;
    reply.Kind = TKind::RawReply;
    reply.Body = std::move(bytes);
    return reply;
}

TPeerReply TPeerReply::After(std::chrono::milliseconds delay) const
{
    TPeerReply reply = *this;
    reply.Delay = delay;
    return reply;
}

std::string PeerJSONString(const std::string& text)
{
    // Compact output (indent -1) that keeps non-ASCII characters as they are; invalid UTF-8 is
    // replaced rather than making dump throw.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
