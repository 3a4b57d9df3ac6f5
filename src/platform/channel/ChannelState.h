#pragma once

#include "DBXCallback.h"
#include "WakeEvent.h"

#include <condition_variable>
#include <deque>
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

// What a manager and its connection thread share. Every member but Wake is
// guarded by Mutex; Changed is notified when the thread ends or an unregistration is answered.
class TChannelState {
public:
    std::mutex Mutex;
    std::condition_variable Changed;
    std::vector<TRegisteredCallback> Callbacks;
    std::deque<TChannelRequest> Outbox;
    std::set<std::string> UnregisterAnswered;
    bool Running = false; // a connection thread is connecting or connected
    bool StopRequested = false;

    // Callers hold Mutex.
    std::vector<TRegisteredCallback>::iterator Find(const std::string& ACallbackId);
    void Post(TChannelRequest ARequest);

    // Interrupts the connection thread's wait; usable from any thread without Mutex.
    TWakeEvent Wake;
};
