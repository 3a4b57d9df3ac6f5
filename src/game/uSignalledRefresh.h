#pragma once

#include <atomic>
#include <functional>

class TObject;

// The refresh that the server's signals ask for. Every refresh fetches the whole game state, so
// signals that come faster than refreshes run are merged: at most one refresh waits for the
// main thread at any time, a signal that comes while one waits joins it, and one that comes
// while a refresh runs makes exactly one more after it. The state drawn last is therefore
// always one fetched after the last signal, and the main thread never falls behind by more
// than one refresh.
//
// The refresh that follows a running one is queued only when that one has ended, behind what
// came meanwhile (a click, a datagram): under a stream of signals the player still waits at
// most one refresh.
class TSignalledRefresh {
public:
    // ARefresh runs on the main thread; AOwner is the object it works on, and a refresh still
    // queued when AOwner is gone is dropped.
    TSignalledRefresh(TObject* AOwner, std::function<void()> ARefresh);
    TSignalledRefresh(const TSignalledRefresh&) = delete;
    TSignalledRefresh& operator=(const TSignalledRefresh&) = delete;

    // Any thread, while the owner lives: asks for a refresh and returns at once.
    void Request();

private:
    enum TStage : int { Idle, Queued, Running, RunningAgain };

    void Queue();
    void Run();

    TObject* FOwner;
    std::function<void()> FRefresh;
    std::atomic<int> FStage = Idle;
};
