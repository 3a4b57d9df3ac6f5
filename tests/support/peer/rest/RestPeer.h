#pragma once

#include "PeerReply.h"
#include "PeerRequest.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The REST side of the test peer: a stand-in game server that speaks the server methods'
// HTTP protocol on 127.0.0.1, on its own threads.
//
// - Every server method answers with the reply set for it (SetReply), or with what the hook
//   set for it (OnCall) returns; a method with neither answers {"result":[]}.
// - Every request is recorded, in order of arrival, before it is answered.
// - Sessions: a call without a session id gets a new one in "Pragma: dssession=ID,
//   dssessionexpires=MS"; a call with a session id the peer does not know, or one expired by
//   ExpireSessions, gets 403 {"SessionExpired":...}.
// - Cache: a call with "Accept: application/rest" whose result is an object or an array gets
//   the path "N/0/0" of a new entry in its session's cache in place of that result;
//   GET /datasnap/cache/N/0/0 in that session answers {"result":VALUE}.
// Thread-safe: set replies, hooks and read the record from any thread while calls come in.
class TRestPeer {
public:
    // Runs on one of the peer's threads when METHOD is called. Returning a reply answers the
    // call with it; std::nullopt answers with the reply set for the method.
    using TCallHook = std::function<std::optional<TPeerReply>(const TPeerRequest&)>;

    TRestPeer();
    ~TRestPeer(); // stops the peer
    TRestPeer(const TRestPeer&) = delete;
    TRestPeer& operator=(const TRestPeer&) = delete;

    // Listens on 127.0.0.1 at `port`, or at a port the system picks when it is 0. Returns once
    // the peer takes calls. Raises std::runtime_error when the port cannot be bound.
    void Start(int port = 0);
    // Stops listening, cuts short every delayed reply and waits for the peer's threads.
    void Stop();
    bool Running() const;

    std::string Host() const { return "127.0.0.1"; }
    int Port() const;

    // The answer to every later call of `method` (e.g. "PlayerUpdate").
    void SetReply(const std::string& method, TPeerReply reply);
    // Hook for every later call of `method`; an empty function removes it.
    void OnCall(const std::string& method, TCallHook hook);
    // Sees every request as it comes in (calls, cache fetches, unknown paths), on one of the
    // peer's threads, before it is answered; an empty function removes it.
    void OnRequest(std::function<void(const TPeerRequest&)> observer);

    std::vector<TPeerRequest> Requests() const;
    // The recorded calls of one server method, in order.
    std::vector<TPeerRequest> CallsOf(const std::string& method) const;
    size_t RequestCount() const;
    // Waits until at least `count` requests have come in; false when the time ran out first.
    bool WaitForRequests(size_t count, std::chrono::milliseconds timeout) const;
    void ClearRequests();

    // Sessions the peer has handed out, oldest first.
    std::vector<std::string> Sessions() const;
    // Every session handed out so far counts as expired from now on.
    void ExpireSessions();
    // Without sessions the peer sends no session id and checks none (default: on).
    void SetSessionsEnabled(bool enabled);

private:
    struct TState;
    std::shared_ptr<TState> FState;
};
