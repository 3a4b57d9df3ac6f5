#pragma once

#include "platform/json/JSON.h"
#include "platform/rtl/TObject.h"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

class TDSRestCommand;
class TRestHttpSession;
struct TRestHttpReply;

// What a call asks the server to answer with: plain JSON, or (for a cached call) a path into
// the server's session cache in place of a complex result.
enum class TRestReplyKind { JSON, CachePath };

// The REST connection to the game server: where calls go, how long they may take, and the
// server's session. Commands refer to their connection and keep no address of their own:
// host and port are read at every call, so a change applies to every later call.
// Used on one thread at a time; one connection serves one call at a time.
class TDSCustomRestConnection : public TObject {
public:
    TDSCustomRestConnection();
    ~TDSCustomRestConnection() override;
    TDSCustomRestConnection(const TDSCustomRestConnection&) = delete;
    TDSCustomRestConnection& operator=(const TDSCustomRestConnection&) = delete;

    // A session belongs to one server: pointing the connection at another host or port
    // drops it, setting the same value again keeps it.
    const std::string& Host() const { return FHost; }
    void SetHost(std::string AHost);
    int Port() const { return FPort; }
    void SetPort(int APort);

    // How long making the TCP connection and a whole call may take. Both must be positive.
    std::chrono::milliseconds ConnectTimeout() const { return FConnectTimeout; }
    void SetConnectTimeout(std::chrono::milliseconds ATimeout);
    std::chrono::milliseconds CallTimeout() const { return FCallTimeout; }
    void SetCallTimeout(std::chrono::milliseconds ATimeout);

    // The session id the server gave, sent back with every call; "" before the first reply
    // and after the server reported the session expired.
    const std::string& SessionId() const { return FSessionId; }
    void SetSessionId(std::string ASessionId) { FSessionId = std::move(ASessionId); }

    // A new command on this connection; the caller owns it and frees it before the connection.
    std::unique_ptr<TDSRestCommand> CreateCommand();

    // One GET of `APathAndQuery` (already encoded, starting with "/") at the current host and
    // port. Returns the reply's JSON object once the call succeeded: status 200-202, a JSON
    // object without an "error" member. Everything else raises ERESTException: no connection,
    // a timeout, an error status (with the server's error text where it sent one), a reply
    // that is not JSON.
    std::unique_ptr<TJSONObject> Request(std::string_view APathAndQuery, TRestReplyKind AKind);

    // What Request makes of the reply it received: takes the session id the reply gives (or
    // drops an expired one) and returns the reply's JSON object, or raises ERESTException as
    // Request does. AServerName ("HOST:PORT") names the server in messages.
    std::unique_ptr<TJSONObject> TakeReply(const TRestHttpReply& AReply, const std::string& AServerName);

private:
    void TakeSession(std::string_view APragma);

    std::string FHost = "localhost";
    int FPort = 8080;
    std::chrono::milliseconds FConnectTimeout{5000};
    std::chrono::milliseconds FCallTimeout{20000};
    std::string FSessionId;
    std::unique_ptr<TRestHttpSession> FHttp;
};

// The connection component the game window places on its form.
class TDSRestConnection : public TDSCustomRestConnection {
public:
    using TDSCustomRestConnection::TDSCustomRestConnection;
};
