#include "RestPeer.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <cctype>
#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace {

constexpr const char* JSONType = "application/json";
constexpr const char* SessionExpiresMs = "1200000";

bool SameTextNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Takes the text after "dssession=" up to the next comma or the end:
// "dssession=P16000S1,dssessionexpires=1200000" gives "P16000S1". With no comma, find returns npos
// and the substring runs to the end.
std::string SessionIdOf(const std::string& pragma)
{
    constexpr std::string_view key = "dssession=";
    const size_t at = pragma.find(key);
    if (at == std::string::npos)
        return {};
    const size_t start = at + key.size();
    return pragma.substr(start, pragma.find(',', start) - start);
}

// Only results whose first non-space character opens an object or an array go to the cache;
// numbers, strings, booleans and null are sent inline.
bool IsComplexJSON(const std::string& json)
{
    const auto first = std::find_if(json.begin(), json.end(), [](char c) { return !std::isspace(static_cast<unsigned char>(c)); });
    return first != json.end() && (*first == '{' || *first == '[');
}

void SetError(httplib::Response& res, int status, const std::string& message)
{
    res.status = status;
    res.set_content("{\"error\":" + PeerJSONString(message) + "}", JSONType);
}

// Calls AVisit with every socket of this process whose own end is 127.0.0.1:APort and whose
// other end's port is APeerPort (0: any).
template <class TVisit>
void ForEachAcceptedConnection(int APort, int APeerPort, TVisit AVisit)
{
    std::error_code error;
    // Opening /proc/self/fd reports its failure through error, so an unreadable directory gives no
    // visits instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        int fd = -1;
        const std::string name = entry.path().filename().string();
        if (std::from_chars(name.data(), name.data() + name.size(), fd).ec != std::errc())
            continue;
        sockaddr_in local{};
        socklen_t length = sizeof local;
        // getsockname fails on descriptors that are not sockets, so files and pipes drop out here,
        // and non-IPv4 sockets are skipped.
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &length) != 0 || local.sin_family != AF_INET)
            continue;
        if (ntohs(local.sin_port) != APort || ntohl(local.sin_addr.s_addr) != INADDR_LOOPBACK)
            continue;
        sockaddr_in remote{};
        length = sizeof remote;
        if (APeerPort != 0
            && (getpeername(fd, reinterpret_cast<sockaddr*>(&remote), &length) != 0 || ntohs(remote.sin_port) != APeerPort))
            continue;
        AVisit(fd);
    }
}

// The server's workers wait on idle keep-alive connections for up to their keep-alive
// timeout and stop only then; shutting those connections down (the sockets in this process
// whose own end is 127.0.0.1:port) ends the wait at once. Clients' ends, whose other end is
// that port, are left alone.
void CloseAcceptedConnections(int port)
{
    ForEachAcceptedConnection(port, 0, [](int fd) { shutdown(fd, SHUT_RDWR); });
}

// The HTTP library writes only well-formed replies, so a raw one goes straight onto the call's
// connection, which then closes; the library's own reply after it finds the connection gone.
void SendRawReplyAndClose(int port, int peerPort, const std::string& bytes)
{
    ForEachAcceptedConnection(port, peerPort, [&](int fd) {
        // Loops because send may write only part of the buffer. MSG_NOSIGNAL keeps a closed peer
        // from raising SIGPIPE, and any failure stops sending and goes straight to shutdown.
        for (size_t sent = 0; sent < bytes.size();) {
            const ssize_t n = send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += static_cast<size_t>(n);
        }
        shutdown(fd, SHUT_RDWR);
    });
}

} // namespace

struct TRestPeer::TState {
    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;

    // A non-null Server means the peer is running: Start sets it and Stop resets it.
    std::unique_ptr<httplib::Server> Server;
    std::thread Listener;
    int Port = 0;
    bool Stopping = false;

    std::map<std::string, TPeerReply> Replies;
    std::map<std::string, TCallHook> Hooks;
    std::function<void(const TPeerRequest&)> Observer;
    std::vector<TPeerRequest> Record;

    // SessionOrder lists ids in the order they were issued; SessionExpired also tells whether an
    // id is known at all.
    bool SessionsEnabled = true;
    int NextSession = 1;
    std::vector<std::string> SessionOrder;
    std::map<std::string, bool> SessionExpired;
    std::map<std::string, std::vector<std::string>> Caches; // session -> cached values (JSON text)

    TPeerRequest Describe(const httplib::Request& req) const
    {
        TPeerRequest request;
        request.HttpMethod = req.method;
        request.RemotePort = req.remote_port;
        PeerParseTarget(request, req.target);
        for (const auto& [name, value] : req.headers)
            request.Headers.emplace(name, value);
        request.SessionId = SessionIdOf(request.Header("Pragma"));
        request.Cached = SameTextNoCase(request.Header("Accept"), "application/rest");
        return request;
    }

    // Gives the request its session, or answers 403 when the one it names is gone. Returns
    // false when the request has been answered.
    bool AdmitSession(const TPeerRequest& request, httplib::Response& res, std::string& session)
    {
        std::lock_guard lock(Mutex);
        if (!SessionsEnabled)
            return true;
        if (!request.SessionId.empty()) {
            const auto known = SessionExpired.find(request.SessionId);
            // An id this peer never issued is refused the same way as an expired one.
            if (known == SessionExpired.end() || known->second) {
                res.status = 403;
                res.set_content("{\"SessionExpired\":" + PeerJSONString("Session " + request.SessionId + " has expired")
                                    + "}",
                                JSONType);
                return false;
            }
            session = request.SessionId;
        } else {
            // The port in the id keeps the sessions of two peers apart.
            session = "P" + std::to_string(Port) + "S" + std::to_string(NextSession++);
            SessionOrder.push_back(session);
            SessionExpired[session] = false;
        }
        // The id goes back with the fixed expiry whether it is new or carried over, so the client
        // keeps sending it.
        res.set_header("Pragma", "dssession=" + session + ",dssessionexpires=" + SessionExpiresMs);
        return true;
    }

    TPeerReply ReplyFor(const TPeerRequest& request)
    {
        // The hook is copied under the lock and called after the lock is released, so a hook can
        // call SetReply, OnCall or other locking members without deadlock. A hook that returns
        // nothing falls through to the stored reply, and a method with neither gets NoResult.
        TCallHook hook;
        {
            std::lock_guard lock(Mutex);
            if (const auto found = Hooks.find(request.Method); found != Hooks.end())
                hook = found->second;
        }
        if (hook)
            if (std::optional<TPeerReply> reply = hook(request))
                return *reply;
        std::lock_guard lock(Mutex);
        const auto found = Replies.find(request.Method);
        return found == Replies.end() ? TPeerReply::NoResult() : found->second;
    }

    void Wait(std::chrono::milliseconds delay)
    {
        std::unique_lock lock(Mutex);
        // Returns after the delay, or as soon as Stop sets Stopping, whichever comes first.
        Changed.wait_for(lock, delay, [this] { return Stopping; });
    }

    void AnswerCall(const TPeerRequest& request, const std::string& session, httplib::Response& res)
    {
        const TPeerReply reply = ReplyFor(request);
        if (reply.Delay.count() > 0)
            Wait(reply.Delay);
        switch (reply.Kind) {
        case TPeerReply::TKind::Result:
            // Take the first complex result asked for with Accept: application/rest in a session.
            // It is stored at index 0 and answered as
            // {"result":["0/0/0"],"cacheId":0,"cmdIndex":0}, and the client then fetches it from
            // /datasnap/cache/0/0/0.
            if (request.Cached && IsComplexJSON(reply.Json)) {
                std::lock_guard lock(Mutex);
                std::vector<std::string>& cache = Caches[session];
                const std::string id = std::to_string(cache.size());
                cache.push_back(reply.Json);
                res.set_content("{\"result\":[\"" + id + "/0/0\"],\"cacheId\":" + id + ",\"cmdIndex\":0}", JSONType);
            } else {
                res.set_content("{\"result\":[" + reply.Json + "]}", JSONType);
            }
            break;
        case TPeerReply::TKind::NoResult:
            res.set_content("{\"result\":[]}", JSONType);
            break;
        case TPeerReply::TKind::Error:
            SetError(res, reply.Status, reply.Message);
            break;
        case TPeerReply::TKind::Raw:
            res.status = reply.Status;
            res.set_content(reply.Body, reply.ContentType);
            break;
        case TPeerReply::TKind::CloseConnection:
            // The headers go out announcing a body that never comes: the provider gives up at
            // once and the peer drops the connection.
            res.set_content_provider(64, JSONType, [](size_t, size_t, httplib::DataSink&) { return false; });
            break;
        case TPeerReply::TKind::RawReply: {
            int port = 0;
            {
                std::lock_guard lock(Mutex);
                port = Port;
            }
            // Writes on this call's own socket, found by the server port and the client's port.
            // The response the handler leaves behind then meets a closed connection.
            SendRawReplyAndClose(port, request.RemotePort, reply.Body);
            break;
        }
        }
    }

    void AnswerCacheFetch(const TPeerRequest& request, const std::string& session, httplib::Response& res)
    {
        std::string path;
        // Rebuilds the part after /datasnap/cache for the 404 message, for example "0/0/0".
        for (size_t i = 2; i < request.Segments.size(); ++i)
            path += (i > 2 ? "/" : "") + request.Segments[i];
        std::lock_guard lock(Mutex);
        const auto cache = Caches.find(session);
        size_t index = 0;
        // Only /datasnap/cache/N/0/0 is accepted, where N is all digits; the digit check runs
        // before stoul reads N.
        const bool wellFormed = request.Segments.size() == 5 && request.Segments[3] == "0" && request.Segments[4] == "0"
            && !request.Segments[2].empty()
            && std::all_of(request.Segments[2].begin(), request.Segments[2].end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
        if (wellFormed)
            index = std::stoul(request.Segments[2]);
        // A bad path, a session with no cache and an index past the cache's end all give 404.
        if (!wellFormed || cache == Caches.end() || index >= cache->second.size())
            return SetError(res, 404, "no cached value at " + path);
        res.set_content("{\"result\":" + cache->second[index] + "}", JSONType);
    }

    httplib::Server::HandlerResponse Handle(const httplib::Request& req, httplib::Response& res)
    {
        // Every request is recorded and passed to the observer before anything is answered,
        // including requests later refused for their session.
        const TPeerRequest request = Describe(req);
        std::function<void(const TPeerRequest&)> observer;
        {
            std::lock_guard lock(Mutex);
            Record.push_back(request);
            observer = Observer;
        }
        // Notified after the lock is released, so waiters wake to a record that already holds this
        // request; the observer also runs outside the lock, on a copy.
        Changed.notify_all();
        if (observer)
            observer(request);

        std::string session;
        if (!AdmitSession(request, res, session))
            return httplib::Server::HandlerResponse::Handled;
        // Method is set only for /datasnap/rest/TServerMethods1/... paths, so any other path is
        // either a cache fetch or a 404.
        if (!request.Method.empty())
            AnswerCall(request, session, res);
        else if (request.Segments.size() >= 2 && request.Segments[0] == "datasnap" && request.Segments[1] == "cache")
            AnswerCacheFetch(request, session, res);
        else
            SetError(res, 404, "no server method at " + request.Path);
        // Handled tells httplib to skip its own routing, so this response goes out for every path
        // and HTTP method.
        return httplib::Server::HandlerResponse::Handled;
    }
};

TRestPeer::TRestPeer() : FState(std::make_shared<TState>())
{
}

TRestPeer::~TRestPeer()
{
    Stop();
}

void TRestPeer::Start(int port)
{
    if (Running())
        throw std::runtime_error("the REST peer is already running");
    // A client that gave up on a slow reply has closed its end; writing the reply there must
    // fail quietly rather than end the process.
    std::signal(SIGPIPE, SIG_IGN);

    TState& state = *FState;
    auto server = std::make_unique<httplib::Server>();
    server->set_tcp_nodelay(true);
    // Many requests may share one connection. The one-second keep-alive timeout bounds how long an
    // idle connection holds a worker.
    server->set_keep_alive_max_count(1000000);
    server->set_keep_alive_timeout(1);
    server->set_pre_routing_handler(
        [&state](const httplib::Request& req, httplib::Response& res) { return state.Handle(req, res); });

    // Port 0 lets the system pick a free port, which bind_to_any_port returns; a failed bind gives
    // a value that is not positive either way.
    const int bound = port == 0 ? server->bind_to_any_port("127.0.0.1")
                                : (server->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound <= 0)
        throw std::runtime_error("the REST peer cannot listen on 127.0.0.1:" + std::to_string(port));
    {
        std::lock_guard lock(state.Mutex);
        // Cleared again so a peer restarted after Stop does not cut its delays short.
        state.Stopping = false;
        state.Port = bound;
    }
    state.Server = std::move(server);
    httplib::Server* listening = state.Server.get();
    // listen_after_bind blocks on this thread until Stop calls stop.
    state.Listener = std::thread([listening] { listening->listen_after_bind(); });

    // Polls every millisecond for up to 30 seconds, so Start returns only once the server is
    // running.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!listening->is_running()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("the REST peer did not start listening");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void TRestPeer::Stop()
{
    TState& state = *FState;
    // Stopping a peer that never started, or has already stopped, does nothing.
    if (!state.Server)
        return;
    {
        std::lock_guard lock(state.Mutex);
        // Set before the server stops, so replies waiting out a delay return and free their
        // workers.
        state.Stopping = true;
    }
    state.Changed.notify_all();
    state.Server->stop();
    // Shuts down idle keep-alive connections so that workers do not wait out their timeout before
    // the join can finish.
    CloseAcceptedConnections(state.Port);
    if (state.Listener.joinable())
        state.Listener.join();
    // Resetting the server marks the peer as not running, so Start may be called again.
    state.Server.reset();
}

bool TRestPeer::Running() const
{
    return FState->Server != nullptr;
}

int TRestPeer::Port() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->Port;
}

void TRestPeer::SetReply(const std::string& method, TPeerReply reply)
{
    std::lock_guard lock(FState->Mutex);
    // Replaces any earlier reply for the method; a hook for the same method is consulted first.
    FState->Replies[method] = std::move(reply);
}

void TRestPeer::OnCall(const std::string& method, TCallHook hook)
{
    std::lock_guard lock(FState->Mutex);
    // An empty hook removes the method's hook, so the stored reply applies again.
    if (hook)
        FState->Hooks[method] = std::move(hook);
    else
        FState->Hooks.erase(method);
}

void TRestPeer::OnRequest(std::function<void(const TPeerRequest&)> observer)
{
    std::lock_guard lock(FState->Mutex);
    FState->Observer = std::move(observer);
}

std::vector<TPeerRequest> TRestPeer::Requests() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->Record;
}

std::vector<TPeerRequest> TRestPeer::CallsOf(const std::string& method) const
{
    std::lock_guard lock(FState->Mutex);
    std::vector<TPeerRequest> calls;
    std::copy_if(FState->Record.begin(), FState->Record.end(), std::back_inserter(calls),
                 [&method](const TPeerRequest& request) { return request.Method == method; });
    return calls;
}

size_t TRestPeer::RequestCount() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->Record.size();
}

bool TRestPeer::WaitForRequests(size_t count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(FState->Mutex);
    // Returns true once at least count requests are recorded since the last ClearRequests, and
    // false if the timeout passes first; Handle notifies after each request.
    return FState->Changed.wait_for(lock, timeout, [&] { return FState->Record.size() >= count; });
}

void TRestPeer::ClearRequests()
{
    std::lock_guard lock(FState->Mutex);
    FState->Record.clear();
}

std::vector<std::string> TRestPeer::Sessions() const
{
    std::lock_guard lock(FState->Mutex);
    return FState->SessionOrder;
}

void TRestPeer::ExpireSessions()
{
    std::lock_guard lock(FState->Mutex);
    // Every issued session is marked expired, so each later request naming one gets 403, while
    // requests without a session still get new ids.
    for (auto& [id, expired] : FState->SessionExpired)
        expired = true;
}

void TRestPeer::SetSessionsEnabled(bool enabled)
{
    std::lock_guard lock(FState->Mutex);
    FState->SessionsEnabled = enabled;
}
