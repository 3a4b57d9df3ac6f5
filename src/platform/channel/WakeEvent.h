#pragma once

#include "platform/rtl/FileDescriptor.h"

// Lets any thread interrupt a thread that waits in poll() on Descriptor().
class TWakeEvent {
public:
    TWakeEvent(); // raises ESocketError when the system has no event left to give
    void Wake();
    void Drain();
    int Descriptor() const { return FEvent.Get(); }

private:
    TFileDescriptor FEvent;
};
