#include "Random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator(
        static_cast<unsigned long long>(std::chrono::system_clock::now().time_since_epoch().count()));
    return generator;
}

// Seed at start-up, before any of the client's own code draws a number.
[[maybe_unused]] const bool seededAtStart = (Generator(), true);

} // namespace

int Random(int range)
{
    if (range <= 0)
        return 0;
    return std::uniform_int_distribution<int>(0, range - 1)(Generator());
}

void RandSeed(unsigned long long seed)
{
    Generator().seed(seed);
}
