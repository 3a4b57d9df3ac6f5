#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Removes leading and trailing blanks and control characters (every byte up to ' ').
std::string Trim(std::string_view text);

// Upper-cases the whole text with Unicode case mapping under the user's locale.
std::string UpperCase(std::string_view text);

// Case-insensitive equality: both texts upper-cased as UpperCase does, then compared exactly.
bool SameTextUpper(std::string_view a, std::string_view b);

// True when text begins with prefix, compared case-sensitively.
bool StartsWith(std::string_view text, std::string_view prefix);

// A whole decimal number with an optional sign, nothing before or after it, in 32-bit range.
std::optional<int> TryStrToIntDecimal(std::string_view text);

// As TryStrToIntDecimal, and also hexadecimal with a "$" or "0x"/"0X" prefix ("$1F", "0x1f").
std::optional<int> TryStrToInt(std::string_view text);

// How many characters of a value from the network a message quotes.
inline constexpr size_t QuotedCharacters = 100;

// The one rule for a text that comes from the network and goes into a message, a log line or
// onto the screen: whole up to AMaxCharacters characters, else its first AMaxCharacters
// characters followed by "...". A server's text can be megabytes long; what shows it stays
// short. Characters are counted as SplitUtf8Characters splits them, so a character is never
// cut, and bytes that start no character count one each.
std::string BoundedText(std::string_view AText, size_t AMaxCharacters = QuotedCharacters);

// Raises EConvertError ("'TEXT' is not a valid integer value") where TryStrToInt gives nothing.
int StrToInt(std::string_view text);

// The integer that a text begins with: leading blanks skipped, one sign, then decimal digits,
// or hexadecimal after "$", "x", "X", "0x" or "0X", up to the first character that is not
// part of the number. A text that does not begin with a number, or whose number leaves the
// 32-bit range, gives 0.
int LeadingInt(std::string_view text);

// The characters of a UTF-8 text, each as its own bytes. A byte that does not start a
// well-formed sequence (an overlong form, a UTF-16 surrogate and a code point above U+10FFFF
// are not) counts as one character, so nothing is lost or read past the end.
std::vector<std::string_view> SplitUtf8Characters(std::string_view text);
