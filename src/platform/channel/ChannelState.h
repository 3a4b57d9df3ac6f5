#pragma once

#include "DBXCallback.h"
#include "WakeEvent.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

// A callback as the manager holds it: its id and the channels it listens on.
struct TRegisteredCallback {
    std::string Id;
    std::vector<std::string> Channels;
    std::shared_ptr<TDBXNamedCallback> Callback;
};

enum class TChannelRequestKind { Connect, Register, Unregister, Close };

// A message the main thread wants sent; the connection thread writes it.
struct TChannelRequest {
    TChannelRequestKind Kind;
    std::string CallbackId;
    std::string Line; // the whole message, line feed included
};

// What a manager and its connection thread share. Every member but Wake and OnReleased is
// guarded by Mutex; Changed is notified when the thread ends or an unregistration is answered.
class TChannelState {
public:
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<TRegisteredCallback> Callbacks;
    std::deque<TChannelRequest> Outbox;
    std::set<std::string> UnregisterAnswered;
    bool Running = false; // a connection thread is connecting or connected
    // The server has acknowledged the current (or, once it ended, the last) connection's connect.
    bool Accepted = false;
    bool StopRequested = false;
    // Callbacks the connection thread let go of. A callback's destructor may touch main-thread
    // objects, so that thread never drops what may be the last reference: it leaves it here
    // for the manager to release on its own thread.
    std::vector<std::shared_ptr<TDBXNamedCallback>> Released;

    // Callers hold Mutex.
    std::vector<TRegisteredCallback>::iterator Find(const std::string& ACallbackId);
    void Post(TChannelRequest ARequest);

    // For the connection thread: drops its references, leaving in Released each one that the
    // manager no longer holds, and tells the manager through OnReleased when there is something
    // new to release. Takes Mutex itself.
    void LetGo(std::vector<std::shared_ptr<TDBXNamedCallback>> ACallbacks);
    // Set by the manager before the thread starts; called on the connection thread.
    std::function<void()> OnReleased;

    // Interrupts the connection thread's wait; usable from any thread without Mutex.
    TWakeEvent Wake;
};
