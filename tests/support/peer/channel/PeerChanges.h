#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>

// The lock over a peer's records and a count of their changes, so that a test can wait for a
// condition over the records without polling.
class PeerChanges {
public:
    mutable std::mutex Mutex;

    // The caller holds Mutex and has just changed a record.
    void Note()
    {
        ++FCount;
        FChanged.notify_all();
    }

    // Waits until ACondition holds, re-checking it after every change. ACondition runs without
    // Mutex held, so it may call the peer's accessors. False when the time ran out first.
    bool WaitUntil(const std::function<bool()>& ACondition, std::chrono::milliseconds ATimeout) const
    {
        const auto deadline = std::chrono::steady_clock::now() + ATimeout;
        for (;;) {
            std::uint64_t seen = 0;
            {
                const std::lock_guard lock(Mutex);
                seen = FCount;
            }
            if (ACondition())
                return true;
            std::unique_lock lock(Mutex);
            if (!FChanged.wait_until(lock, deadline, [&]() { return FCount != seen; }))
                return false;
        }
    }

private:
    mutable std::condition_variable FChanged;
    std::uint64_t FCount = 0;
};
