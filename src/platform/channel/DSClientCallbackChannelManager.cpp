#include "DSClientCallbackChannelManager.h"

#include "ChannelConnection.h"
#include "ChannelMessages.h"
#include "ChannelState.h"

#include "platform/rtl/ThreadQueue.h"

#include <chrono>

namespace {

constexpr auto UnregisterAnswerTimeout = std::chrono::seconds(5);

} // namespace

TDSClientCallbackChannelManager::TDSClientCallbackChannelManager() : FState(std::make_shared<TChannelState>())
{
    // The thread that made the manager is the one that owns it: callbacks are released there.
    // The queue drops the release once the manager is gone; its destructor has done it by then.
    FState->OnReleased = [this]() { TThread::Queue(this, [this]() { ReleaseCallbacks(); }); };
}

TDSClientCallbackChannelManager::~TDSClientCallbackChannelManager()
{
    StopConnection();
}

bool TDSClientCallbackChannelManager::RegisterCallback(const std::string& ChannelNames,
                                                       std::shared_ptr<TDBXNamedCallback> Callback)
{
    if (!Callback)
        return false;
    const std::string& id = Callback->Name();
    std::vector<std::string> channels = SplitChannelNames(ChannelNames);
    bool start = false;
    {
        const std::lock_guard lock(FState->Mutex);
        if (FState->Find(id) != FState->Callbacks.end())
            return false;
        start = !FState->Running;
        FState->Post({start ? TChannelRequestKind::Connect : TChannelRequestKind::Register, id,
                      start ? ConnectMessage(FManagerId, FChannelName, id, channels) : RegisterMessage(id, channels)});
        FState->Callbacks.push_back({id, std::move(channels), std::move(Callback)});
        if (start) {
            FState->Running = true;
            FState->Accepted = false;
            FState->StopRequested = false;
            FState->UnregisterAnswered.clear();
        }
    }
    if (start)
        StartConnection();
    return true;
}

bool TDSClientCallbackChannelManager::ConnectAccepted() const
{
    const std::lock_guard lock(FState->Mutex);
    return FState->Accepted;
}

bool TDSClientCallbackChannelManager::UnregisterCallback(const std::string& CallbackId)
{
    std::shared_ptr<TDBXNamedCallback> dropped; // released outside the lock
    bool last = false;
    {
        std::unique_lock lock(FState->Mutex);
        const auto entry = FState->Find(CallbackId);
        if (entry == FState->Callbacks.end())
            return false;
        dropped = std::move(entry->Callback);
        FState->Callbacks.erase(entry);
        if (!FState->Running)
            return true;
        last = FState->Callbacks.empty();
        FState->UnregisterAnswered.erase(CallbackId);
        FState->Post({TChannelRequestKind::Unregister, CallbackId, UnregisterMessage(CallbackId)});
        FState->Changed.wait_for(lock, UnregisterAnswerTimeout, [&]() {
            return !FState->Running || FState->UnregisterAnswered.count(CallbackId) > 0;
        });
        FState->UnregisterAnswered.erase(CallbackId);
        if (last && FState->Running) {
            FState->Post({TChannelRequestKind::Close, {}, CloseMessage()});
            FState->StopRequested = true;
        }
    }
    if (last && FThread.joinable())
        FThread.join();
    ReleaseCallbacks();
    return true;
}

void TDSClientCallbackChannelManager::StartConnection()
{
    // A connection that failed earlier has ended its thread already; collect it first.
    if (FThread.joinable())
        FThread.join();
    TChannelSettings settings{FManagerId, FChannelName, FDSHostname, FDSPort, FCommunicationProtocol};
    const unsigned connection = ++FConnections;
    // The queue drops a report that arrives after the manager is gone.
    std::function<void(const std::string&, bool)> report = [this, connection](const std::string& AReason,
                                                                              bool AWasConnected) {
        TThread::Queue(this, [=, this]() { ReportConnectionError(AReason, AWasConnected, connection); });
    };
    FThread = std::thread([state = FState, settings = std::move(settings), report = std::move(report)]() {
        const std::optional<std::string> failure =
            RunChannelConnection(*state, settings, [&](const std::string& AReason) {
                bool accepted = false;
                {
                    const std::lock_guard lock(state->Mutex);
                    accepted = state->Accepted;
                }
                report(AReason, accepted);
            });
        std::vector<std::shared_ptr<TDBXNamedCallback>> dropped;
        bool accepted = false;
        {
            const std::lock_guard lock(state->Mutex);
            accepted = state->Accepted;
            state->Running = false;
            state->Outbox.clear();
            // A channel that ended holds no registrations: the server has forgotten them, and
            // the same ids must be able to register again on a new connection.
            for (TRegisteredCallback& entry : state->Callbacks)
                dropped.push_back(std::move(entry.Callback));
            state->Callbacks.clear();
            state->Changed.notify_all();
        }
        // Released before the report is queued, so the report finds them gone.
        state->LetGo(std::move(dropped));
        if (failure)
            report(*failure, accepted);
    });
}

void TDSClientCallbackChannelManager::StopConnection()
{
    {
        const std::lock_guard lock(FState->Mutex);
        if (FState->Running) {
            FState->Post({TChannelRequestKind::Close, {}, CloseMessage()});
            FState->StopRequested = true;
        }
    }
    if (FThread.joinable())
        FThread.join();
    std::vector<TRegisteredCallback> dropped; // released outside the lock
    {
        const std::lock_guard lock(FState->Mutex);
        dropped = std::move(FState->Callbacks);
        FState->Callbacks.clear();
    }
    ReleaseCallbacks();
}

void TDSClientCallbackChannelManager::ReleaseCallbacks()
{
    std::vector<std::shared_ptr<TDBXNamedCallback>> released; // destroyed outside the lock
    const std::lock_guard lock(FState->Mutex);
    released.swap(FState->Released);
}

void TDSClientCallbackChannelManager::ReportConnectionError(const std::string& AReason, bool AWasConnected,
                                                            unsigned AConnection)
{
    if (AConnection != FConnections)
        return;
    FStateError = AReason;
    FWasConnected = AWasConnected;
    // Copied, so that a handler that replaces itself does not destroy the running function.
    const TNotifyEvent handler = FOnServerConnectionError;
    if (handler)
        handler(this);
}
