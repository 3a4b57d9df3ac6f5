#pragma once

#include <functional>

class TObject;

// The main-thread queue: Queue hands a procedure to the main thread's event loop and returns
// at once; the loop runs queued procedures one by one, in the order they were queued, each
// guarded like every other call into client code. Callable from any thread.
//
// Sender is the object the procedure works on (the window it refreshes, the manager it
// reports for); it must live when Queue is called. A procedure whose Sender has been destroyed
// by the time the loop gets to it is dropped, never run on freed memory. With no Sender (nullptr)
// it always runs.
class TThread {
public:
    static void Queue(TObject* Sender, std::function<void()> procedure);
};
