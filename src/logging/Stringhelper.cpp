/*
 * Builds Count characters picked by Random(n) from Alphabet's UTF-8 characters, and returns an
 * empty string when Count is not positive or Alphabet is empty.
 */
#include "Stringhelper.h"

#include "platform/rtl/Random.h"
#include "platform/rtl/StrUtils.h"

std::string RandomString(int Count, const std::string& Alphabet)
{
    const auto characters = SplitUtf8Characters(Alphabet);
    const int n = static_cast<int>(characters.size());
    std::string result;
    if (Count <= 0 || n == 0)
        return result;
    result.reserve(static_cast<size_t>(Count));
    for (int i = 0; i < Count; ++i)
        result += characters[static_cast<size_t>(Random(n))];
    return result;
}
