#include "Guard.h"

#include <cstdio>

namespace {

TGuardHandler& Handler()
{
    static TGuardHandler handler;
    return handler;
}

void Report(TObject* Sender, const Exception& E) noexcept
{
    try {
        if (Handler()) {
            Handler()(Sender, E);
            return;
        }
    } catch (...) {
        // A failing handler must not take the event loop down either.
    }
    std::fprintf(stderr, "unhandled %s: %s\n", E.ClassName().c_str(), E.Message().c_str());
}

} // namespace

void SetGuardHandler(TGuardHandler handler)
{
    Handler() = std::move(handler);
}

void CallGuarded(TObject* Sender, const std::function<void()>& call) noexcept
{
    // A handler may destroy its own sender (close the window, free the server) and then fail;
    // the report must not hand the freed sender on.
    const TWeakObjectRef sender(Sender);
    try {
        call();
    } catch (const Exception& e) {
        Report(sender.Get(), e);
    } catch (...) {
        const auto caught = DescribeCurrentException();
        Report(sender.Get(), Exception(caught.Message));
    }
}
