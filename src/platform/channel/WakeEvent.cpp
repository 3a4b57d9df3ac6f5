#include "WakeEvent.h"

#include "platform/rtl/Exceptions.h"

#include <cstdint>
#include <sys/eventfd.h>

TWakeEvent::TWakeEvent() : FEvent(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC))
{
    if (!FEvent.Valid())
        throw ESocketError("Could not create a wake-up event");
}

void TWakeEvent::Wake()
{
    const std::uint64_t one = 1;
    // A full counter already means "wake up"; nothing else can fail here.
    [[maybe_unused]] const auto written = ::write(FEvent.Get(), &one, sizeof one);
}

void TWakeEvent::Drain()
{
    std::uint64_t count = 0;
    [[maybe_unused]] const auto read = ::read(FEvent.Get(), &count, sizeof count);
}
