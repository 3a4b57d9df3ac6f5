#pragma once

// The process-wide pseudo-random generator. It is seeded once from the clock when the process
// starts; nothing in the client seeds it again.

// A uniform whole number in 0 .. range-1; 0 when range is 0 or less.
int Random(int range);

// Tests only: restarts the sequence from a known seed.
void RandSeed(unsigned long long seed);
