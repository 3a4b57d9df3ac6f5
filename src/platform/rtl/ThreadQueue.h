#pragma once

#include <functional>

class TObject;

// The main-thread queue: Queue hands a procedure to the main thread's event loop and returns
// at once; the loop runs queued procedures one by one, in the order they were queued, each
// guarded like every other call into client code. Callable from any thread.
class TThread {
public:
    static void Queue(TObject* Sender, std::function<void()> procedure);
};
