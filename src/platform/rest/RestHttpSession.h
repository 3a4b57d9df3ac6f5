#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// One HTTP GET as the REST connection sends it.
struct TRestHttpRequest {
    std::string Url;
    std::string ServerName; // "HOST:PORT", for messages
    std::string Accept;
    std::string SessionId; // sent as "Pragma: dssession=ID" when not empty
    std::chrono::milliseconds ConnectTimeout{5000};
    std::chrono::milliseconds CallTimeout{20000};
};

// The largest reply body a call accepts: far above any game state, and small enough that a
// server sending without end cannot make the client hold it.
inline constexpr std::size_t MaxReplyBody = 16 * 1024 * 1024;

struct TRestHttpReply {
    long Status = 0;
    std::string Body;
    std::string Pragma; // the last Pragma header of the reply, "" when there is none
};

// Takes in one line of a reply's head as it arrives (a status line or a header, with its line
// end): a status line starts the head afresh, so an interim reply's headers do not count.
void TakeReplyHeadLine(TRestHttpReply& AReply, std::string_view ALine);

class TCurlLoader;

// The HTTP side of a REST connection: a fresh libcurl handle for every call, run by one multi
// handle kept for the connection's life, so the TCP connection to the server stays open between calls
// (keep-alive) and is made again only when the server closed it or the host or port changed.
class TRestHttpSession {
public:
    // Needs nothing of libcurl (the process's own, or the one ACurl opens) yet: the first Get
    // loads it if need be and makes the multi handle, and raises ERESTException when the library
    // cannot be loaded or set up.
    TRestHttpSession();
    explicit TRestHttpSession(TCurlLoader& ACurl);
    ~TRestHttpSession();
    TRestHttpSession(const TRestHttpSession&) = delete;
    TRestHttpSession& operator=(const TRestHttpSession&) = delete;

    // Sends the request and waits for the whole reply. A reply of any status comes back,
    // valid until the next Get (its buffer is reused, so a call of the usual size allocates
    // nothing for the body); a failure to get one (no connection, a timeout, the connection
    // closed before the reply was complete, a body larger than MaxReplyBody) raises
    // ERESTException with a message that names the server.
    const TRestHttpReply& Get(const TRestHttpRequest& ARequest);

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
