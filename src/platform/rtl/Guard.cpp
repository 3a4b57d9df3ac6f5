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
    try {
        call();
    } catch (const Exception& e) {
        Report(Sender, e);
    } catch (...) {
        const auto caught = DescribeCurrentException();
        Report(Sender, Exception(caught.Message));
    }
}
