/*
 * Text helpers over UTF-8 byte strings: trimming, upper-casing, prefix tests, integer parsing and
 * truncation that respects characters. Integer parsing is built from ReadSign, SkipHexPrefix and
 * ReadDigits. ParseWhole demands that the whole text is one number, while LeadingInt takes
 * whatever number starts the text. Utf8CharacterLength is the one rule for what counts as a
 * character, shared by BoundedText and SplitUtf8Characters.
 */
#include "StrUtils.h"

#include "Exceptions.h"

#include <QLocale>
#include <QString>

#include <cstdint>
#include <limits>

std::string Trim(std::string_view text)
{
    size_t first = 0;
    size_t last = text.size();
    // Bytes up to ' ' include NUL, tabs and line breaks; bytes at or above 0x80 are never trimmed.
    while (first < last && static_cast<unsigned char>(text[first]) <= ' ')
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ')
        --last;
    return std::string(text.substr(first, last - first));
}

std::string UpperCase(std::string_view text)
{
    bool ascii = true;
    for (const char c : text)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    // Pure ASCII is upper-cased byte by byte without going through Qt; any other text is converted
    // to a QString and upper-cased under the locale.
    if (ascii) {
        std::string upper(text);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        return upper;
    }
    const QString source = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return QLocale().toUpper(source).toStdString();
}

bool SameTextUpper(std::string_view a, std::string_view b)
{
    return UpperCase(a) == UpperCase(b);
}

bool StartsWith(std::string_view text, std::string_view prefix)
{
    // substr clamps to the text, so a prefix longer than the text never matches, and an empty
    // prefix always does.
    return text.substr(0, prefix.size()) == prefix;
}

namespace {

int DigitValue(char c, int base)
{
    int v = -1;
    if (c >= '0' && c <= '9')
        v = c - '0';
    else if (c >= 'a' && c <= 'f')
        v = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        v = c - 'A' + 10;
    // Digits valid in hexadecimal but not in the base count as non-digits, so 'a' ends a decimal
    // number.
    return v < base ? v : -1;
}

// Reads digits of `base` from position i; returns false on overflow of the 32-bit range.
// Hexadecimal numbers may fill all 32 bits, as the run-time library lets them ($FFFFFFFF = -1).
bool ReadDigits(std::string_view text, size_t& i, int base, bool negative, int& out, bool& any)
{
    uint64_t value = 0;
    any = false;
    // The decimal limit for a negative number is one higher, so "-2147483648" fits; the value
    // stays far below uint64 overflow because the limit is at most 2^32 - 1.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull
                                      : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i], base);
        if (d < 0)
            break;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (value > limit)
            return false;
        any = true;
    }
    // Hexadecimal passes through int32, so "$FFFFFFFF" gives -1 and "$80000000" gives the smallest
    // int.
    int64_t signedValue = base == 16 ? static_cast<int32_t>(static_cast<uint32_t>(value))
                                     : static_cast<int64_t>(value);
    if (negative)
        signedValue = -signedValue;
    out = static_cast<int>(signedValue);
    return true;
}

size_t ReadSign(std::string_view text, size_t i, bool& negative)
{
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

// Position after a hexadecimal prefix at i, or i when there is none.
size_t SkipHexPrefix(std::string_view text, size_t i, bool allowBareX)
{
    if (i < text.size() && text[i] == '$')
        return i + 1;
    // "0x" needs both characters present; a lone "0" stays a decimal digit.
    if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X'))
        return i + 2;
    if (allowBareX && i < text.size() && (text[i] == 'x' || text[i] == 'X'))
        return i + 1;
    return i;
}

std::optional<int> ParseWhole(std::string_view text, bool allowHex)
{
    bool negative = false;
    size_t i = ReadSign(text, 0, negative);
    int base = 10;
    if (allowHex) {
        const size_t afterPrefix = SkipHexPrefix(text, i, false);
        if (afterPrefix != i) {
            base = 16;
            i = afterPrefix;
        }
    }
    int value = 0;
    bool any = false;
    // Fails for empty text, a sign or prefix with no digits ("-", "$", "0x"), overflow, or
    // anything after the digits, including blanks: " 5" gives nothing.
    if (!ReadDigits(text, i, base, negative, value, any) || !any || i != text.size())
        return std::nullopt;
    return value;
}

// The bytes of the character that starts at AAt: a well-formed UTF-8 sequence, or one byte
// where none starts. The well-formed sequences are those of Unicode's table 3-7: besides the
// continuation bytes, the second byte's range rules out overlong forms, the UTF-16 surrogates
// (U+D800..U+DFFF) and anything above U+10FFFF.
size_t Utf8CharacterLength(std::string_view AText, size_t AAt)
{
    // AAt must be inside the text; a missing second byte reads as 0, which no range accepts, so
    // the result is 1.
    const auto lead = static_cast<unsigned char>(AText[AAt]);
    const auto second = AAt + 1 < AText.size() ? static_cast<unsigned char>(AText[AAt + 1]) : 0;
    size_t length = 1;
    // C0, C1, F5 to FF and lone continuation bytes fall through to length 1.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        // For example, E0 80 would be an overlong form and ED A0 a surrogate, so each gives 1.
        const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
        length = second >= low && second <= high ? 3 : 1;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
        length = second >= low && second <= high ? 4 : 1;
    }
    if (AAt + length > AText.size())
        return 1;
    // Every byte after the lead must be a continuation byte (10xxxxxx), else only the lead byte
    // counts.
    for (size_t k = 1; k < length; ++k)
        if ((static_cast<unsigned char>(AText[AAt + k]) & 0xC0) != 0x80)
            return 1;
    return length;
}

} // namespace

std::optional<int> TryStrToIntDecimal(std::string_view text)
{
    return ParseWhole(text, false);
}

std::optional<int> TryStrToInt(std::string_view text)
{
    return ParseWhole(text, true);
}

std::string BoundedText(std::string_view AText, size_t AMaxCharacters)
{
    // No text of fewer bytes can hold more characters.
    if (AText.size() <= AMaxCharacters)
        return std::string(AText);
    size_t end = 0;
    // The count is tested before each character is read, so a text of exactly AMaxCharacters
    // characters comes back whole; with limit 3, "aébcd" gives "aéb...".
    for (size_t characters = 0; end < AText.size(); ++characters) {
        if (characters == AMaxCharacters)
            return std::string(AText.substr(0, end)) + "...";
        end += Utf8CharacterLength(AText, end);
    }
    return std::string(AText);
}

int StrToInt(std::string_view text)
{
    if (const auto value = TryStrToInt(text))
        return *value;
    // The message quotes at most QuotedCharacters characters of the text.
    throw EConvertError("'" + BoundedText(text) + "' is not a valid integer value");
}

int LeadingInt(std::string_view text)
{
    size_t i = 0;
    // Only spaces are skipped here, not tabs or other control characters.
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    i = ReadSign(text, i, negative);
    int base = 10;
    // The "0x" test comes before the bare "x" test, so "0x1F" reads as 31 instead of stopping at
    // "0"; "xyz" gives 0, since no digits follow.
    const size_t afterPrefix = SkipHexPrefix(text, i, true);
    if (afterPrefix != i) {
        base = 16;
        i = afterPrefix;
    }
    int value = 0;
    bool any = false;
    if (!ReadDigits(text, i, base, negative, value, any) || !any)
        return 0;
    return value;
}

std::vector<std::string_view> SplitUtf8Characters(std::string_view text)
{
    std::vector<std::string_view> characters;
    // A character takes at least one byte, so the byte count is an upper bound; the views point
    // into text, which must outlive them.
    characters.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const size_t length = Utf8CharacterLength(text, i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}
