#pragma once

#include <chrono>
#include <string>

// What the test peer answers to one call of a server method.
struct TPeerReply {
    enum class TKind {
        Result,          // 200 {"result":[VALUE]}
        NoResult,        // 200 {"result":[]}
        Error,           // STATUS {"error":MESSAGE}
        Raw,             // STATUS with BODY as it is (e.g. text that is not JSON)
        CloseConnection, // a reply that promises a body and then closes the connection
        RawReply,        // BODY as the whole reply, status line and head included, then the
                         // connection closes: for heads no HTTP library would write
    };

    TKind Kind = TKind::NoResult;
    std::string Json;        // Result: the value as JSON text
    std::string Message;     // Error
    int Status = 200;        // Error, Raw
    std::string Body;        // Raw, RawReply
    std::string ContentType; // Raw
    std::chrono::milliseconds Delay{0};

    // The value as JSON text, written into the reply unchanged: "7", "true", "null",
    // R"({"playerANN":{"name":"Ann"}})".
    static TPeerReply Result(std::string json);
    // A JSON string value with this content.
    static TPeerReply Text(const std::string& text);
    static TPeerReply NoResult();
    static TPeerReply Error(std::string message, int status = 500);
    static TPeerReply Raw(int status, std::string body, std::string contentType = "text/plain");
    static TPeerReply CloseConnection();
    // The bytes sent as they stand in place of a reply, e.g. "HTTP/1.0 200 OK\r\n folded\r\n\r\n".
    static TPeerReply RawReply(std::string bytes);

    // The same reply, sent only after `delay` (cut short when the peer stops).
    TPeerReply After(std::chrono::milliseconds delay) const;
};

// A text as a JSON string literal, quotes included.
std::string PeerJSONString(const std::string& text);
