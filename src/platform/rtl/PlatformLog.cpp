/*
 * Each entry goes to the receiver held in a function-local static when one is installed, and
 * otherwise to standard output.
 */
#include "PlatformLog.h"

#include <cstdio>

namespace {

std::function<void(const std::string&)>& Receiver()
{
    static std::function<void(const std::string&)> receiver;
    return receiver;
}

} // namespace

void Log::d(const std::string& text)
{
    if (Receiver()) {
        Receiver()(text);
        return;
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

void Log::SetReceiver(std::function<void(const std::string&)> receiver)
{
    Receiver() = std::move(receiver);
}
