/*
 * Parses a format string left to right, copying plain text and turning each placeholder into a
 * Placeholder (alignment, width, precision, type letter). FormatArgument renders that placeholder
 * from the next argument, and Pad widens the result to the width. Integers go through
 * FormatInteger, floating-point values through FormatFloat and Printf. Every malformed placeholder
 * or mismatched argument ends in Invalid, which throws EConvertError. FloatToStr reshapes printf's
 * %G text into the run-time library's exponent form.
 */
#include "Format.h"

#include "Exceptions.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace {

// Width and precision stay -1 when not given; type is the lower-cased conversion letter.
struct Placeholder {
    bool leftAlign = false;
    int width = -1;
    int precision = -1;
    char type = 0;
};

[[noreturn]] void Invalid(const std::string& format)
{
    throw EConvertError("Format '" + format + "' invalid or incompatible with argument");
}

std::string Pad(std::string text, const Placeholder& placeholder)
{
    // Blanks are added only when the text is shorter than the width, and longer text is never cut:
    // width 5 turns "42" into "   42", or "42   " with "-".
    if (placeholder.width > 0 && static_cast<int>(text.size()) < placeholder.width) {
        const std::string fill(static_cast<size_t>(placeholder.width) - text.size(), ' ');
        text = placeholder.leftAlign ? text + fill : fill + text;
    }
    return text;
}

// The pattern must take a precision and then a double ("%.*f"). Longer output, such as a huge
// value under %f, is written a second time into a string sized from the first snprintf count.
std::string Printf(const char* pattern, double value, int precision)
{
    char buffer[512];
    const int n = std::snprintf(buffer, sizeof buffer, pattern, precision, value);
    if (n >= 0 && n < static_cast<int>(sizeof buffer))
        return buffer;
    std::string big(static_cast<size_t>(n) + 1, '\0');
    std::snprintf(big.data(), big.size(), pattern, precision, value);
    big.resize(static_cast<size_t>(n));
    return big;
}

std::string FormatInteger(int64_t value, const Placeholder& placeholder)
{
    const bool negative = value < 0;
    // The magnitude is negated as unsigned so that the smallest int64 does not overflow.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits;
    // Hexadecimal shows the value's two's-complement bits with no sign, so -1 gives
    // "FFFFFFFFFFFFFFFF".
    if (placeholder.type == 'x') {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%llX", static_cast<unsigned long long>(value));
        digits = buffer;
    } else {
        digits = std::to_string(magnitude);
    }
    // Zeros pad the digits up to the precision before the sign goes on: -5 with "%.3d" gives
    // "-005".
    if (placeholder.precision > static_cast<int>(digits.size()))
        digits.insert(0, static_cast<size_t>(placeholder.precision) - digits.size(), '0');
    if (negative && placeholder.type != 'x')
        digits.insert(0, "-");
    return digits;
}

std::string FormatFloat(double value, const Placeholder& placeholder)
{
    // Without a precision, 'f' gives two decimals (2.5 becomes "2.50"), 'e' gives 15 and 'g' gives
    // FloatToStr's shortest text.
    switch (placeholder.type) {
    case 'f':
        return Printf("%.*f", value, placeholder.precision < 0 ? 2 : placeholder.precision);
    case 'e':
        return Printf("%.*E", value, placeholder.precision < 0 ? 15 : placeholder.precision);
    default: // 'g'
        return placeholder.precision < 0 ? FloatToStr(value) : Printf("%.*G", value, placeholder.precision);
    }
}

std::string FormatArgument(const TVarRec& arg, const Placeholder& placeholder, const std::string& format)
{
    const auto& value = arg.Value();
    // 's' takes all three kinds, and a precision cuts text to that many bytes; 'd', 'u' and 'x'
    // take only integers; 'f', 'e' and 'g' also take integers as doubles. Invalid never returns,
    // so no case falls through into the next.
    switch (placeholder.type) {
    case 's':
        if (const auto* text = std::get_if<std::string>(&value))
            return placeholder.precision >= 0 ? text->substr(0, static_cast<size_t>(placeholder.precision)) : *text;
        if (const auto* integer = std::get_if<int64_t>(&value))
            return std::to_string(*integer);
        return FloatToStr(std::get<double>(value));
    case 'd':
    case 'u':
    case 'x':
        if (const auto* integer = std::get_if<int64_t>(&value))
            return FormatInteger(*integer, placeholder);
        Invalid(format);
    case 'f':
    case 'e':
    case 'g':
        if (const auto* real = std::get_if<double>(&value))
            return FormatFloat(*real, placeholder);
        if (const auto* integer = std::get_if<int64_t>(&value))
            return FormatFloat(static_cast<double>(*integer), placeholder);
        Invalid(format);
    default:
        Invalid(format);
    }
}

} // namespace

std::string Format(const std::string& format, const std::vector<TVarRec>& args)
{
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    // next indexes the argument for the next placeholder; arguments are used in order, and any
    // left over are ignored.
    size_t next = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        // A lone "%" at the end is malformed.
        if (++i >= format.size())
            Invalid(format);
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        Placeholder placeholder;
        if (format[i] == '-') {
            placeholder.leftAlign = true;
            ++i;
        }
        // Reads a run of digits and gives -1 when there is none; values above 4096 are rejected,
        // so a width cannot ask for an enormous pad.
        auto readNumber = [&]() {
            int n = 0;
            bool any = false;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) {
                n = n * 10 + (format[i++] - '0');
                if (n > 4096)
                    Invalid(format);
                any = true;
            }
            return any ? n : -1;
        };
        placeholder.width = readNumber();
        if (i < format.size() && format[i] == '.') {
            ++i;
            placeholder.precision = readNumber();
            // A "." without digits means precision 0, as in "%.0f".
            if (placeholder.precision < 0)
                placeholder.precision = 0;
        }
        if (i >= format.size())
            Invalid(format);
        // Lower-casing makes "%D" and "%d" the same placeholder.
        placeholder.type = static_cast<char>(std::tolower(static_cast<unsigned char>(format[i])));
        // Checked before args[next] is read, so a placeholder without an argument raises instead
        // of reading past the vector.
        if (next >= args.size())
            Invalid(format);
        out += Pad(FormatArgument(args[next++], placeholder, format), placeholder);
    }
    return out;
}

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    // %G with 15 significant digits drops trailing zeros, giving "5" for 5.0 and "16000.5".
    std::string text = Printf("%.*G", value, 15);
    // printf writes "1E+20"; the run-time library's text is "1E20" and "1E-5".
    if (const auto e = text.find('E'); e != std::string::npos) {
        std::string mantissa = text.substr(0, e);
        std::string exponent = text.substr(e + 1);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-'))
            exponent.erase(0, 1);
        // Strips the exponent's leading zeros but keeps at least one digit: "1E-05" becomes
        // "1E-5", and an exponent "00" keeps "0".
        exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
        text = mantissa + "E" + (negative ? "-" : "") + exponent;
    }
    return text;
}
