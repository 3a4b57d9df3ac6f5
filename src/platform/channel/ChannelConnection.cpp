/*
 * Runs one callback-channel session on the caller's thread over a non-blocking TCP socket. Run
 * first checks the settings and connects, then loops. On each pass it moves the manager's posted
 * requests into a local write buffer, waits on the socket together with the manager's wake event,
 * writes what the socket accepts, and reads newline-delimited JSON messages. Each incoming line is
 * dispatched by its op: acks settle a pending request, invoke and broadcast call registered
 * callbacks and queue a response line, and close ends the session. Shared state is touched only
 * under the state's mutex, and callback references go back through LetGo rather than being dropped
 * here.
 */
#include "ChannelConnection.h"

#include "ChannelMessages.h"
#include "LineBuffer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Bound on each address's connect attempt; the wait loop counts down to it from the connect call.
constexpr auto ConnectTimeout = std::chrono::seconds(5);

// Turns an errno value into the system's message for it.
std::string ErrorText(int AError)
{
    return std::strerror(AError);
}

// One session's working state for a single Run call; FState, FSettings and FReport are references,
// so the caller's objects must outlive it.
class TConnection {
public:
    TConnection(TChannelState& AState, const TChannelSettings& ASettings,
                const std::function<void(const std::string&)>& AReport)
        : FState(AState), FSettings(ASettings), FReport(AReport)
    {
    }

    // Gives nullopt when stopped on request, otherwise the reason the session could not start or
    // ended.
    std::optional<std::string> Run();

private:
    // Tries each resolved address in turn; on success FSocket holds the connected socket.
    std::optional<std::string> Connect(std::uint16_t APort);
    // Waits until the socket is ready for AEvents, the manager wakes the thread or the time is
    // up; gives the socket's events (0 when woken or timed out).
    short Wait(short AEvents, int ATimeoutMs);
    // Reads the manager's stop flag under the mutex.
    bool StopRequested();
    // Moves every posted request into FWrite and records the ones that expect an ack.
    void TakeOutbox();
    void FlushOnce();
    std::optional<std::string> WriteSome();
    // A server that keeps sending but reads nothing would make the client hold its answers
    // without end: past the limit the channel counts as lost.
    std::optional<std::string> CheckUnsent() const;
    std::optional<std::string> ReadSome();
    std::optional<std::string> Handle(const std::string& ALine);
    std::optional<std::string> HandleAck(const TJSONObject& AMessage);
    void HandleInvoke(const TJSONObject& AMessage);
    void HandleBroadcast(const TJSONObject& AMessage);
    std::unique_ptr<TJSONValue> Call(const std::shared_ptr<TDBXNamedCallback>& ACallback, const TJSONValue* AArg,
                                     std::string& AError);
    std::string Lost(const std::string& AWhy) const;

    TChannelState& FState;
    const TChannelSettings& FSettings;
    const std::function<void(const std::string&)>& FReport;
    TFileDescriptor FSocket;
    TLineBuffer FLines;
    // Bytes queued for the server and not yet accepted by send: outbox lines plus answers;
    // WriteSome removes the sent prefix.
    std::string FWrite;
    // Requests sent and not yet acknowledged, oldest first.
    std::deque<std::pair<TChannelRequestKind, std::string>> FAwaitingAck;
};

// A missing member or a non-string value gives the empty text, so a message without an op or
// callback matches no handler.
std::string TextMember(const TJSONObject& AMessage, std::string_view AName)
{
    const TJSONValue* value = AMessage.GetValue(AName);
    return dynamic_cast<const TJSONString*>(value) ? value->Value() : std::string();
}

std::optional<std::string> TConnection::Run()
{
    // Settings are checked before any socket is made, so a bad setting fails without network
    // traffic.
    if (!SameTextUpper(FSettings.Protocol, "tcp/ip"))
        return Format("Communication protocol \"%s\" is not supported", {FSettings.Protocol});
    // The port is text: trimmed, parsed as decimal, and it must lie in 1..65535; " 8080 " passes,
    // while "0" or "70000" fails.
    const std::optional<int> port = TryStrToIntDecimal(Trim(FSettings.Port));
    if (!port || *port < 1 || *port > 65535)
        return Format("Invalid callback channel port \"%s\"", {FSettings.Port});
    if (FSettings.Host.empty())
        return std::string("No host set for the callback channel");

    // Connect also gives nullopt when a stop arrives mid-connect; the loop then sees the stop on
    // its first pass.
    if (auto failure = Connect(static_cast<std::uint16_t>(*port)))
        return failure;
    for (;;) {
        // Taken first so that requests posted since the last pass are written in this same pass.
        TakeOutbox();
        if (auto failure = CheckUnsent())
            return failure;
        // On stop, pending bytes get a single send attempt and then the socket is closed.
        if (StopRequested()) {
            FlushOnce();
            return std::nullopt;
        }
        // POLLOUT is asked for only when something is queued, because a writable socket would
        // otherwise end every wait at once; -1 waits until the socket or the wake event is ready.
        const short events = Wait(static_cast<short>(POLLIN | (FWrite.empty() ? 0 : POLLOUT)), -1);
        if (events & POLLOUT)
            if (auto failure = WriteSome())
                return failure;
        // POLLHUP and POLLERR go to recv as well, which then gives 0 or an error and ends the
        // session through Lost.
        if (events & (POLLIN | POLLHUP | POLLERR))
            if (auto failure = ReadSome())
                return failure;
    }
}

std::optional<std::string> TConnection::Connect(std::uint16_t APort)
{
    addrinfo hints{};
    // AF_UNSPEC lets the resolver return both IPv4 and IPv6 addresses.
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(APort);
    if (const int rc = ::getaddrinfo(FSettings.Host.c_str(), service.c_str(), &hints, &found); rc != 0)
        return Format("Could not resolve host \"%s\": %s", {FSettings.Host, std::string(::gai_strerror(rc))});
    // Owns the address list, so every return path frees it.
    std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> addresses(found, &::freeaddrinfo);

    // Reported at the end: the error of the last address tried.
    std::string lastError = "no address";
    for (const addrinfo* address = addresses.get(); address; address = address->ai_next) {
        // Non-blocking, so connect returns at once and the wait can also watch the wake event.
        TFileDescriptor socket(::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                address->ai_protocol));
        if (socket.Get() < 0) {
            lastError = ErrorText(errno);
            continue;
        }
        // FSocket must hold the new socket before Wait, because Wait polls FSocket.
        FSocket = std::move(socket);
        int error = 0;
        if (::connect(FSocket.Get(), address->ai_addr, address->ai_addrlen) != 0) {
            error = errno;
            const auto deadline = std::chrono::steady_clock::now() + ConnectTimeout;
            // With EINTR, as with EINPROGRESS, the connect goes on in the background, and its
            // outcome is read from SO_ERROR.
            while (error == EINPROGRESS || error == EINTR) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // The time left is recomputed on each pass, so wakes from the manager do not
                // stretch the 5 seconds.
                if (left.count() <= 0) {
                    error = ETIMEDOUT;
                    break;
                }
                // A stop during the connect ends the attempt without an error.
                if (StopRequested())
                    return std::nullopt;
                // Wait gives 0 on a wake or timeout; once the socket reports an event, SO_ERROR
                // holds the connect's outcome, and 0 means success.
                if (Wait(POLLOUT, static_cast<int>(left.count())) != 0) {
                    socklen_t length = sizeof error;
                    ::getsockopt(FSocket.Get(), SOL_SOCKET, SO_ERROR, &error, &length);
                }
            }
        }
        if (error == 0) {
            const int on = 1;
            // Signals are tiny and should not wait for more data to fill a packet.
            ::setsockopt(FSocket.Get(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            return std::nullopt;
        }
        // On failure the next address is tried with a fresh socket.
        lastError = ErrorText(error);
        FSocket.Close();
    }
    return Format("Could not connect to %s:%d: %s", {FSettings.Host, static_cast<int>(APort), lastError});
}

short TConnection::Wait(short AEvents, int ATimeoutMs)
{
    // The second descriptor is the manager's wake event, so a post or a stop interrupts the wait.
    pollfd descriptors[2] = {{FSocket.Get(), AEvents, 0}, {FState.Wake.Descriptor(), POLLIN, 0}};
    const int ready = ::poll(descriptors, 2, ATimeoutMs);
    if (ready <= 0)
        return 0; // timed out or interrupted: the caller looks again
    // Drained so that a wake already handled does not end the next wait at once.
    if (descriptors[1].revents)
        FState.Wake.Drain();
    return descriptors[0].revents;
}

bool TConnection::StopRequested()
{
    const std::lock_guard lock(FState.Mutex);
    return FState.StopRequested;
}

void TConnection::TakeOutbox()
{
    const std::lock_guard lock(FState.Mutex);
    // Close requests get no ack and are not tracked; the others are matched later by callback id
    // in HandleAck.
    for (TChannelRequest& request : FState.Outbox) {
        FWrite += request.Line;
        if (request.Kind != TChannelRequestKind::Close)
            FAwaitingAck.emplace_back(request.Kind, std::move(request.CallbackId));
    }
    // Cleared under the same lock, so no request is taken twice.
    FState.Outbox.clear();
}

void TConnection::FlushOnce()
{
    // Leaving: whatever fits into the socket now goes; the thread must not wait for a server
    // that does not read.
    if (!FWrite.empty())
        [[maybe_unused]] const auto sent = ::send(FSocket.Get(), FWrite.data(), FWrite.size(), MSG_NOSIGNAL);
    FSocket.Close();
}

std::optional<std::string> TConnection::WriteSome()
{
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE; the failure comes back as an errno
    // instead and ends the session.
    const ssize_t sent = ::send(FSocket.Get(), FWrite.data(), FWrite.size(), MSG_NOSIGNAL);
    if (sent < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return std::nullopt;
        return Lost(ErrorText(errno));
    }
    // Partial sends are normal: only the accepted prefix is dropped, so 10 sent of 25 leaves 15
    // bytes for the next POLLOUT.
    FWrite.erase(0, static_cast<size_t>(sent));
    return std::nullopt;
}

std::optional<std::string> TConnection::CheckUnsent() const
{
    // Also checked after each handled line, since answers can grow FWrite without any write in
    // between.
    if (FWrite.size() > MaxChannelUnsent)
        return Lost("the server stopped reading");
    return std::nullopt;
}

std::optional<std::string> TConnection::ReadSome()
{
    // At most 64 KiB per recv; a longer message arrives over several calls and FLines joins the
    // pieces.
    char buffer[64 * 1024];
    const ssize_t received = ::recv(FSocket.Get(), buffer, sizeof buffer, 0);
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return std::nullopt;
        return Lost(ErrorText(errno));
    }
    // A recv of 0 means the server closed its side.
    if (received == 0)
        return Lost("closed by the server");
    FLines.Append(std::string_view(buffer, static_cast<size_t>(received)));
    // One read may carry several lines; each is handled in order, and a stop request cuts the
    // batch short.
    while (const std::optional<std::string> line = FLines.Next()) {
        if (auto failure = Handle(*line))
            return failure;
        if (auto failure = CheckUnsent())
            return failure;
        if (StopRequested())
            return std::nullopt;
    }
    // A line that outgrows the buffer ends the session as a protocol error.
    if (FLines.Overflow())
        return std::string("Protocol error: a message is longer than 1 MiB");
    return std::nullopt;
}

std::optional<std::string> TConnection::Handle(const std::string& ALine)
{
    const std::unique_ptr<TJSONValue> parsed = ParseJSONValue(ALine);
    // Anything that does not come out as a JSON object is a protocol error.
    const auto* message = dynamic_cast<const TJSONObject*>(parsed.get());
    if (!message)
        return std::string("Protocol error: a message is not a JSON object");
    const std::string op = TextMember(*message, "op");
    // Only an ack or a close can end the session; failures of invoke and broadcast go back to the
    // server as answers.
    if (op == "ack")
        return HandleAck(*message);
    if (op == "invoke")
        HandleInvoke(*message);
    else if (op == "broadcast")
        HandleBroadcast(*message);
    else if (op == "close")
        return std::string("The server closed the channel");
    else if (const TJSONValue* id = message->GetValue("id"))
        FWrite += UnknownOpMessage(id);
    return std::nullopt;
}

std::optional<std::string> TConnection::HandleAck(const TJSONObject& AMessage)
{
    const std::string callbackId = TextMember(AMessage, "callback");
    // The oldest pending request with this callback id is settled, so two requests for one id are
    // settled in the order they were sent.
    const auto awaiting = std::find_if(FAwaitingAck.begin(), FAwaitingAck.end(),
                                       [&](const auto& entry) { return entry.second == callbackId; });
    if (awaiting == FAwaitingAck.end())
        return std::nullopt; // nothing asked: an ack out of the blue changes nothing
    const TChannelRequestKind kind = awaiting->first;
    FAwaitingAck.erase(awaiting);

    const TJSONValue* error = AMessage.GetValue("error");
    // An error member counts as a refusal unless it is JSON null, so {"error":null} means
    // accepted.
    const bool refused = error && !dynamic_cast<const TJSONNull*>(error);
    const std::string refusal = refused ? Format("The server refused callback \"%s\": %s",
                                                 {callbackId, BoundedText(error->Value())})
                                        : std::string();
    // A refused connect ends the session, with the refusal as its reason.
    if (kind == TChannelRequestKind::Connect && refused)
        return refusal;

    std::vector<std::shared_ptr<TDBXNamedCallback>> dropped;
    {
        const std::lock_guard lock(FState.Mutex);
        if (kind == TChannelRequestKind::Connect)
            FState.Accepted = true;
        if (kind == TChannelRequestKind::Unregister) {
            // Any answer to an unregister, refused or not, wakes the manager that waits for it in
            // UnregisterCallback.
            FState.UnregisterAnswered.insert(callbackId);
            FState.Changed.notify_all();
        } else if (refused) {
            // The server does not know the callback, so the manager must not keep it either.
            if (const auto entry = FState.Find(callbackId); entry != FState.Callbacks.end()) {
                // Moved out under the lock and handed to LetGo afterwards.
                dropped.push_back(std::move(entry->Callback));
                FState.Callbacks.erase(entry);
            }
        }
    }
    // LetGo takes the mutex itself, so it is called only after the lock is released.
    FState.LetGo(std::move(dropped));
    // Only refused registrations are reported here; a refused connect has already ended the
    // session, and a refused unregister only wakes the waiting manager.
    if (refused && kind == TChannelRequestKind::Register)
        FReport(refusal);
    return std::nullopt;
}

void TConnection::HandleInvoke(const TJSONObject& AMessage)
{
    const std::string callbackId = TextMember(AMessage, "callback");
    // This copy keeps the callback alive through the call even if the manager unregisters it
    // meanwhile.
    std::shared_ptr<TDBXNamedCallback> callback;
    {
        const std::lock_guard lock(FState.Mutex);
        if (const auto entry = FState.Find(callbackId); entry != FState.Callbacks.end())
            callback = entry->Callback;
    }
    const TJSONValue* id = AMessage.GetValue("id");
    // An unknown callback id still gets an answer: a null result with an error.
    if (!callback) {
        FWrite += ResponseMessage(id, nullptr, "unknown callback");
        return;
    }
    std::string error;
    // Called outside the lock, so the callback can run while the manager uses the shared state.
    std::unique_ptr<TJSONValue> result = Call(callback, AMessage.GetValue("arg"), error);
    FWrite += ResponseMessage(id, std::move(result), error);
    // The manager may have dropped the callback while it ran.
    FState.LetGo({std::move(callback)});
}

void TConnection::HandleBroadcast(const TJSONObject& AMessage)
{
    const std::string channel = TextMember(AMessage, "channel");
    std::vector<std::shared_ptr<TDBXNamedCallback>> listeners;
    {
        const std::lock_guard lock(FState.Mutex);
        // Every registered callback listening on the channel gets the message; copies are taken
        // under the lock and called without it.
        for (const TRegisteredCallback& entry : FState.Callbacks)
            if (std::find(entry.Channels.begin(), entry.Channels.end(), channel) != entry.Channels.end())
                listeners.push_back(entry.Callback);
    }
    std::unique_ptr<TJSONValue> last;
    std::string error;
    // Only the last listener's result and error go back; with no listener the answer is a null
    // result with no error.
    for (const auto& listener : listeners) {
        error.clear();
        last = Call(listener, AMessage.GetValue("arg"), error);
    }
    FWrite += ResponseMessage(AMessage.GetValue("id"), std::move(last), error);
    FState.LetGo(std::move(listeners));
}

std::unique_ptr<TJSONValue> TConnection::Call(const std::shared_ptr<TDBXNamedCallback>& ACallback,
                                              const TJSONValue* AArg, std::string& AError)
{
    // An absent arg reaches Execute as a JSON null, never as a null pointer.
    const TJSONNull absent;
    try {
        return ACallback->Execute(AArg ? AArg : &absent);
    } catch (...) {
        // The callback's failure goes back to the server as the answer; the channel goes on.
        AError = DescribeCurrentException().Message;
        // The server then receives a null result together with the error text.
        return nullptr;
    }
}

std::string TConnection::Lost(const std::string& AWhy) const
{
    // The port is trimmed as in Run; for example "Connection to host:8080 lost: closed by the
    // server".
    return Format("Connection to %s:%s lost: %s", {FSettings.Host, Trim(FSettings.Port), AWhy});
}

} // namespace

// The connection object lives only for this call.
std::optional<std::string> RunChannelConnection(TChannelState& AState, const TChannelSettings& ASettings,
                                                const std::function<void(const std::string&)>& AReport)
{
    return TConnection(AState, ASettings, AReport).Run();
}
