/*
 * Holds the registry lookup, the outbox post that wakes the connection thread, and LetGo. LetGo
 * hands the connection thread's callback references back so that callbacks are released on the
 * manager's thread.
 */
#include "ChannelState.h"

#include <algorithm>

std::vector<TRegisteredCallback>::iterator TChannelState::Find(const std::string& ACallbackId)
{
    // Linear search by id; gives Callbacks.end() when the id is absent.
    return std::find_if(Callbacks.begin(), Callbacks.end(),
                        [&](const TRegisteredCallback& entry) { return entry.Id == ACallbackId; });
}

void TChannelState::Post(TChannelRequest ARequest)
{
    Outbox.push_back(std::move(ARequest));
    // The wake comes after the push, so the thread's next TakeOutbox sees the request.
    Wake.Wake();
}

void TChannelState::LetGo(std::vector<std::shared_ptr<TDBXNamedCallback>> ACallbacks)
{
    bool tell = false;
    {
        const std::lock_guard lock(Mutex);
        for (std::shared_ptr<TDBXNamedCallback>& callback : ACallbacks) {
            if (!callback)
                continue;
            // While the registry holds it, under the lock, this reference cannot be the last.
            const bool registered = std::any_of(Callbacks.begin(), Callbacks.end(), [&](const TRegisteredCallback& entry) {
                return entry.Callback == callback;
            });
            if (registered) {
                callback.reset();
                continue;
            }
            // The manager is told only when Released goes from empty to non-empty; later additions
            // are covered by the release already requested.
            tell = tell || Released.empty();
            Released.push_back(std::move(callback));
        }
    }
    // Called after the lock is released.
    if (tell && OnReleased)
        OnReleased();
}
