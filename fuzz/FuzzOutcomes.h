#pragma once

#include "platform/rtl/Exceptions.h"

#include <cstdio>
#include <cstdlib>

// What a fuzz target accepts as the end of one read: a failure of one of the documented kinds.
// Any other exception escapes to libFuzzer, which reports it as a crash.
template <class... TExpected, class TStep>
bool Attempt(TStep&& AStep)
{
    try {
        AStep();
        return true;
    } catch (const Exception& e) {
        if (!(... || (dynamic_cast<const TExpected*>(&e) != nullptr)))
            throw;
        return false;
    }
}

// A property every input must keep; a broken one is a finding.
inline void Require(bool AHolds, const char* AWhat)
{
    if (AHolds)
        return;
    std::fprintf(stderr, "fuzz finding: %s\n", AWhat);
    std::abort();
}
