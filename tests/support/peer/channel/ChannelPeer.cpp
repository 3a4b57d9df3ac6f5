/*
 * Acts as a test-side server for a channel protocol of newline-framed JSON messages and runs its
 * own thread. That loop accepts connections, reads lines, records each one, keeps the callback and
 * channel registrations of each connection, and queues acks into per-connection write buffers that
 * are flushed once the socket can take them. Calls from the test thread either read or change
 * shared state under FChanges.Mutex, or hand a command to RunCommand. Only the loop touches
 * FConnections and the sockets. Each change to shared state is followed by FChanges.Note, and
 * WaitUntil waits on FChanges.
 */
#include "ChannelPeer.h"
#include "PeerSocket.h"

#include "platform/channel/LineBuffer.h"
#include "platform/json/JSON.h"

#include <algorithm>
#include <cerrno>

#include <poll.h>
#include <sys/socket.h>

// Number ties a connection to its entries in FRegistrations. Write holds bytes not yet sent, and
// Manager comes from the connect message. Closed marks the connection for removal at the top of
// the next loop round.
struct ChannelPeer::Connection {
    int Number = 0;
    TFileDescriptor Socket;
    TLineBuffer Lines;
    std::string Write;
    std::string Manager;
    bool Closed = false;
};

namespace {

// A missing key gives an empty string.
std::string Text(const TJSONObject& AMessage, std::string_view AName)
{
    const TJSONValue* value = AMessage.GetValue(AName);
    return value ? value->Value() : std::string();
}

std::string JSONText(const TJSONValue* AValue)
{
    return AValue ? AValue->ToJSON() : std::string();
}

// Anything that is not an array gives an empty list.
std::vector<std::string> Names(const TJSONValue* AArray)
{
    std::vector<std::string> names;
    if (const auto* array = dynamic_cast<const TJSONArray*>(AArray))
        for (int i = 0; i < array->Count(); ++i)
            names.push_back(array->Items(i)->Value());
    return names;
}

// The error member is added only when there is one. The trailing newline frames the line.
std::string Ack(const std::string& ACallbackId, const std::string& AError = {})
{
    TJSONObject ack;
    ack.AddPair("op", "ack").AddPair("callback", ACallbackId);
    if (!AError.empty())
        ack.AddPair("error", AError);
    return ack.ToJSON() + '\n';
}

// A valid JSON arg is embedded as JSON. Anything else is sent as a JSON string of the raw text:
// "42" goes out as a number, but hello goes out as "hello".
std::string Push(const char* AOp, int AId, const char* ATargetName, const std::string& ATarget,
                 const std::string& AArgJSON)
{
    std::unique_ptr<TJSONValue> arg = ParseJSONValue(AArgJSON);
    TJSONObject message;
    message.AddPair("op", AOp)
        .AddPair("id", std::make_unique<TJSONNumber>(static_cast<long long>(AId)))
        .AddPair(ATargetName, ATarget)
        .AddPair("arg", arg ? std::move(arg) : std::make_unique<TJSONString>(AArgJSON));
    return message.ToJSON() + '\n';
}

} // namespace

ChannelPeer::ChannelPeer(std::uint16_t APort, const std::string& AAddress,
                         std::function<void(const std::string&)> ALog)
    : FPort(APort), FListen(BindPeerSocket(SOCK_STREAM, AAddress, FPort, "Channel peer")), FLog(std::move(ALog))
{
    // The thread starts last, once every member it uses is built.
    FThread = std::thread([this]() { Run(); });
}

ChannelPeer::~ChannelPeer()
{
    {
        // The flag is set under the lock and the loop is woken out of poll, so the loop sees the
        // flag, leaves, and closes every connection before join returns.
        const std::lock_guard lock(FChanges.Mutex);
        FStopping = true;
    }
    FWake.Wake();
    FThread.join();
}

// An empty error removes the refusal. Refusals are checked only at later registrations and leave
// existing ones in place.
void ChannelPeer::RefuseRegistration(const std::string& ACallbackId, const std::string& AError)
{
    const std::lock_guard lock(FChanges.Mutex);
    if (AError.empty())
        FRefusals.erase(ACallbackId);
    else
        FRefusals[ACallbackId] = AError;
}

void ChannelPeer::SetAnswerUnregister(bool AAnswer)
{
    const std::lock_guard lock(FChanges.Mutex);
    FAnswerUnregister = AAnswer;
}

int ChannelPeer::Invoke(const std::string& ACallbackId, const std::string& AArgJSON)
{
    // If several registrations use the callback, the one last in the list wins. With none, it
    // returns -1 and sends nothing. The id is taken under the lock and is the key that Answers
    // uses.
    int id = -1;
    int connection = 0;
    {
        const std::lock_guard lock(FChanges.Mutex);
        for (const auto& [number, registration] : FRegistrations)
            if (registration.Callback == ACallbackId)
                connection = number;
        if (connection == 0)
            return -1;
        id = FNextId++;
    }
    // The line goes out from the loop thread; if that connection has closed by then, nothing is
    // sent.
    RunCommand([this, connection, line = Push("invoke", id, "callback", ACallbackId, AArgJSON)]() {
        for (auto& open : FConnections)
            if (open->Number == connection)
                Send(*open, line);
    });
    return id;
}

int ChannelPeer::Broadcast(const std::string& AChannel, const std::string& AArgJSON)
{
    int id = -1;
    std::vector<int> listeners;
    {
        const std::lock_guard lock(FChanges.Mutex);
        // Listeners is a set of connection numbers, so a connection that names the channel in
        // several registrations still gets one copy.
        for (const auto& [number, registration] : FRegistrations)
            if (std::count(registration.Channels.begin(), registration.Channels.end(), AChannel) > 0 &&
                std::count(listeners.begin(), listeners.end(), number) == 0)
                listeners.push_back(number);
        if (listeners.empty())
            return -1;
        id = FNextId++;
    }
    RunCommand([this, listeners, line = Push("broadcast", id, "channel", AChannel, AArgJSON)]() {
        for (auto& open : FConnections)
            if (std::count(listeners.begin(), listeners.end(), open->Number) > 0)
                Send(*open, line);
    });
    return id;
}

void ChannelPeer::SendRaw(const std::string& AManagerId, const std::string& ABytes)
{
    // The bytes skip Send, so they are not logged and get no newline. Tests can use this to send
    // partial or malformed lines.
    RunCommand([this, AManagerId, ABytes]() {
        for (auto& open : FConnections)
            if (open->Manager == AManagerId)
                open->Write += ABytes;
    });
}

void ChannelPeer::CloseChannel(const std::string& AManagerId)
{
    RunCommand([this, AManagerId]() {
        for (auto& open : FConnections)
            if (open->Manager == AManagerId) {
                Send(*open, "{\"op\":\"close\"}\n");
                // Best effort, as a server that closes does: what does not fit now is lost.
                ::send(open->Socket.Get(), open->Write.data(), open->Write.size(), MSG_NOSIGNAL);
                CloseConnection(*open);
            }
    });
}

void ChannelPeer::DropConnections()
{
    RunCommand([this]() {
        for (auto& open : FConnections)
            CloseConnection(*open);
    });
}

std::vector<std::string> ChannelPeer::Received() const
{
    const std::lock_guard lock(FChanges.Mutex);
    return FReceived;
}

std::vector<ChannelPeer::Registration> ChannelPeer::Registrations() const
{
    const std::lock_guard lock(FChanges.Mutex);
    std::vector<Registration> registrations;
    for (const auto& entry : FRegistrations)
        registrations.push_back(entry.second);
    return registrations;
}

std::vector<ChannelPeer::Answer> ChannelPeer::Answers(int AId) const
{
    const std::lock_guard lock(FChanges.Mutex);
    const auto found = FAnswers.find(AId);
    return found == FAnswers.end() ? std::vector<Answer>() : found->second;
}

int ChannelPeer::AcceptedConnections() const
{
    const std::lock_guard lock(FChanges.Mutex);
    return FAccepted;
}

int ChannelPeer::OpenConnections() const
{
    const std::lock_guard lock(FChanges.Mutex);
    return FOpen;
}

bool ChannelPeer::WaitUntil(const std::function<bool()>& ACondition, std::chrono::milliseconds ATimeout) const
{
    return FChanges.WaitUntil(ACondition, ATimeout);
}

void ChannelPeer::RunCommand(std::function<void()> ACommand)
{
    {
        const std::lock_guard lock(FChanges.Mutex);
        FCommands.push_back(std::move(ACommand));
    }
    FWake.Wake();
}

// Commands are swapped out under the lock and run without it, because CloseConnection and the
// state updates they reach lock the mutex again. Closed connections are erased before the poll
// list is built, so descriptors[i] matches FConnections[i - 2]. A poll error simply starts the
// next round.
void ChannelPeer::Run()
{
    for (;;) {
        std::vector<std::function<void()>> commands;
        {
            const std::lock_guard lock(FChanges.Mutex);
            if (FStopping)
                break;
            commands.swap(FCommands);
        }
        for (auto& command : commands)
            command();
        // Connections closed by a command or by the last round go now.
        std::erase_if(FConnections, [](const auto& open) { return open->Closed; });

        std::vector<pollfd> descriptors = {{FListen.Get(), POLLIN, 0}, {FWake.Descriptor(), POLLIN, 0}};
        for (const auto& open : FConnections)
            descriptors.push_back(
                {open->Socket.Get(), static_cast<short>(POLLIN | (open->Write.empty() ? 0 : POLLOUT)), 0});
        if (::poll(descriptors.data(), descriptors.size(), -1) < 0)
            continue;
        if (descriptors[1].revents)
            FWake.Drain();
        if (descriptors[0].revents)
            Accept();
        for (size_t i = 2; i < descriptors.size(); ++i) {
            // Accept can append new connections, but the loop stops at the descriptors taken
            // before poll, so indexes stay matched.
            Connection& open = *FConnections[i - 2];
            if (!open.Closed && (descriptors[i].revents & POLLOUT)) {
                // A partial send drops only the bytes that went out and keeps the rest for the
                // next round.
                const ssize_t sent = ::send(open.Socket.Get(), open.Write.data(), open.Write.size(), MSG_NOSIGNAL);
                if (sent > 0)
                    open.Write.erase(0, static_cast<size_t>(sent));
                else if (sent < 0 && errno != EAGAIN && errno != EINTR)
                    CloseConnection(open);
            }
            // Hang-up and error go to ReadFrom as well, where recv returns 0 or fails and the
            // connection is closed.
            if (!open.Closed && (descriptors[i].revents & (POLLIN | POLLHUP | POLLERR)))
                ReadFrom(open);
        }
    }
    for (auto& open : FConnections)
        CloseConnection(*open);
}

void ChannelPeer::Accept()
{
    // A failed accept is ignored. The socket is non-blocking, so later reads and writes return
    // EAGAIN instead of stalling the loop.
    TFileDescriptor socket(::accept4(FListen.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!socket.Valid())
        return;
    auto open = std::make_unique<Connection>();
    open->Socket = std::move(socket);
    {
        const std::lock_guard lock(FChanges.Mutex);
        // Numbers start from FNextConnection and are not reused, so a registration never points at
        // a newer connection.
        open->Number = FNextConnection++;
        ++FAccepted;
        ++FOpen;
        FChanges.Note();
    }
    FConnections.push_back(std::move(open));
}

void ChannelPeer::ReadFrom(Connection& AConnection)
{
    char buffer[64 * 1024];
    // One recv of up to 64 KiB per poll round. Zero bytes means the other side closed.
    const ssize_t received = ::recv(AConnection.Socket.Get(), buffer, sizeof buffer, 0);
    if (received < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    if (received <= 0) {
        CloseConnection(AConnection);
        return;
    }
    AConnection.Lines.Append(std::string_view(buffer, static_cast<size_t>(received)));
    // Stops early if a handled line closed the connection.
    while (!AConnection.Closed) {
        const std::optional<std::string> line = AConnection.Lines.Next();
        if (!line)
            break;
        Handle(AConnection, *line);
    }
    // The length limit belongs to TLineBuffer.
    if (AConnection.Lines.Overflow()) {
        Log("channel: a line longer than 1 MiB; closing the connection");
        CloseConnection(AConnection);
    }
}

void ChannelPeer::Handle(Connection& AConnection, const std::string& ALine)
{
    {
        const std::lock_guard lock(FChanges.Mutex);
        // Every line is recorded before parsing, so tests can see malformed ones too.
        FReceived.push_back(ALine);
        FChanges.Note();
    }
    Log("channel <- " + ALine);
    const std::unique_ptr<TJSONValue> parsed = ParseJSONValue(ALine);
    const auto* message = dynamic_cast<const TJSONObject*>(parsed.get());
    if (!message) {
        Log("channel: not a JSON object; closing the connection");
        CloseConnection(AConnection);
        return;
    }
    const std::string op = Text(*message, "op");
    const std::string callback = Text(*message, "callback");
    if (op == "connect") {
        AConnection.Manager = Text(*message, "manager");
        Register(AConnection, callback, Names(message->GetValue("channels")));
    } else if (op == "register") {
        Register(AConnection, callback, Names(message->GetValue("channels")));
    } else if (op == "unregister") {
        bool answer = true;
        {
            const std::lock_guard lock(FChanges.Mutex);
            // Only this connection's registration of that callback goes. When
            // SetAnswerUnregister(false) is in force, no ack is sent.
            std::erase_if(FRegistrations, [&](const auto& entry) {
                return entry.first == AConnection.Number && entry.second.Callback == callback;
            });
            answer = FAnswerUnregister;
            FChanges.Note();
        }
        if (answer)
            Send(AConnection, Ack(callback));
    } else if (op == "response") {
        const TJSONValue* id = message->GetValue("id");
        const std::lock_guard lock(FChanges.Mutex);
        // The id goes through atoi, so a missing or non-numeric id is filed under 0.
        FAnswers[id ? std::atoi(id->Value().c_str()) : 0].push_back(
            {AConnection.Manager, JSONText(message->GetValue("result")), JSONText(message->GetValue("error"))});
        FChanges.Note();
    } else if (op == "close") {
        CloseConnection(AConnection);
    }
}

void ChannelPeer::Register(Connection& AConnection, const std::string& ACallbackId,
                           const std::vector<std::string>& AChannels)
{
    std::string refusal;
    {
        const std::lock_guard lock(FChanges.Mutex);
        // A refused callback is not registered, and its ack carries the error. Registering twice
        // adds a second entry.
        if (const auto found = FRefusals.find(ACallbackId); found != FRefusals.end())
            refusal = found->second;
        else
            FRegistrations.push_back({AConnection.Number, {AConnection.Manager, ACallbackId, AChannels}});
        FChanges.Note();
    }
    Send(AConnection, Ack(ACallbackId, refusal));
}

void ChannelPeer::Send(Connection& AConnection, const std::string& ALine)
{
    // Lines end in '\n', which the log leaves out.
    Log("channel -> " + ALine.substr(0, ALine.size() - 1));
    AConnection.Write += ALine;
}

void ChannelPeer::CloseConnection(Connection& AConnection)
{
    // Safe to call twice: the flag makes FOpen drop once per connection. Removing the
    // registrations stops Invoke and Broadcast from targeting it.
    if (AConnection.Closed)
        return;
    AConnection.Closed = true;
    AConnection.Socket.Close();
    const std::lock_guard lock(FChanges.Mutex);
    std::erase_if(FRegistrations, [&](const auto& entry) { return entry.first == AConnection.Number; });
    --FOpen;
    FChanges.Note();
}

void ChannelPeer::Log(const std::string& AText)
{
    if (FLog)
        FLog(AText);
}
