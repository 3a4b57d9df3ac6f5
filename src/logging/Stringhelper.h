#pragma once

#include <string>

// A text of Count characters drawn at random, one draw of the process-wide generator per
// character, from the characters of Alphabet (UTF-8; a character is one code point).
// Count of zero or below, or an empty alphabet, gives the empty text without drawing.
std::string RandomString(int Count, const std::string& Alphabet);
