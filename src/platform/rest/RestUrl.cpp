/*
 * Percent-encodes path segments and query text for the REST URL, and checks and formats the server
 * host. The encoders share EncodeExcept, which keeps each byte its predicate accepts and writes
 * the rest as uppercase %XX; they differ only in that predicate. UrlHost validates the host and is
 * what the URL uses. HostAndPort only formats "HOST:PORT" for messages and raises nothing.
 */
#include "platform/rest/RestUrl.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool IsAsciiAlnum(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool IsUnreserved(unsigned char c)
{
    switch (c) {
    // Besides letters and digits these nine marks stay as they are. "/" is not among them, so
    // PercentEncode turns "a/b" into "a%2Fb".
    case '-': case '_': case '.': case '!': case '~': case '*': case '\'': case '(': case ')':
        return true;
    default:
        return IsAsciiAlnum(c);
    }
}

// RFC 3986 query characters other than "%": unreserved, sub-delims, ":", "@", "/", "?".
bool IsQueryChar(unsigned char c)
{
    switch (c) {
    case '-': case '.': case '_': case '~':
    case '!': case '$': case '&': case '\'': case '(': case ')': case '*': case '+': case ',':
    case ';': case '=': case ':': case '@': case '/': case '?':
        return true;
    default:
        return IsAsciiAlnum(c);
    }
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

void AppendEscaped(std::string& out, unsigned char c)
{
    out += '%';
    // The high nibble comes first, then the low one: byte 0xE9 gives "%E9".
    out += HexDigits[c >> 4];
    out += HexDigits[c & 0x0F];
}

// Every byte of `text` for which keep(text, index) is false becomes %XX.
template <class TKeep>
std::string EncodeExcept(std::string_view text, TKeep keep)
{
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    for (size_t i = 0; i < text.size(); ++i) {
        if (keep(text, i))
            out += text[i];
        else
            AppendEscaped(out, static_cast<unsigned char>(text[i]));
    }
    return out;
}

// No host holds one; and the address parser reads a C string, so it would stop at a NUL and
// judge only the text before it.
bool HasControlCharacter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

bool IsIPv6Address(const std::string& text)
{
    std::array<unsigned char, 16> address{};
    return !HasControlCharacter(text) && inet_pton(AF_INET6, text.c_str(), address.data()) == 1;
}

bool IsHostName(std::string_view host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (unsigned char c : host)
        if (!IsAsciiAlnum(c) && c != '-' && c != '.' && c != '_')
            return false;
    return true;
}

std::string_view WithoutBrackets(std::string_view host)
{
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        return host.substr(1, host.size() - 2);
    return host;
}

} // namespace

std::string PercentEncode(std::string_view text)
{
    return EncodeExcept(text, [](std::string_view t, size_t i) { return IsUnreserved(static_cast<unsigned char>(t[i])); });
}

std::string EncodeQuery(std::string_view filter)
{
    return EncodeExcept(filter, [](std::string_view t, size_t i) {
        // An existing %XX escape is kept and a lone "%" is escaped, so "a%2Fb%zz" becomes
        // "a%2Fb%25zz".
        const bool isEscape = t[i] == '%' && i + 2 < t.size() && IsHexDigit(t[i + 1]) && IsHexDigit(t[i + 2]);
        return IsQueryChar(static_cast<unsigned char>(t[i])) || isEscape;
    });
}

std::string EncodePathSegments(std::string_view path)
{
    std::string out;
    out.reserve(path.size());
    size_t start = 0;
    while (true) {
        const size_t slash = path.find('/', start);
        // At the last segment slash is npos, which as a length takes the rest of the path. Empty
        // segments stay, so "/a b/" gives "/a%20b/".
        out += PercentEncode(path.substr(start, slash == std::string_view::npos ? slash : slash - start));
        if (slash == std::string_view::npos)
            break;
        out += '/';
        start = slash + 1;
    }
    return out;
}

std::string UrlHost(std::string_view host)
{
    const std::string bare(WithoutBrackets(host));
    // A colon means an IPv6 literal, accepted with or without brackets. Anything else must be an
    // unbracketed host name of 1 to 253 letters, digits, "-", "." or "_", so "[host]" and "a b"
    // are refused.
    if (bare.find(':') != std::string::npos) {
        if (IsIPv6Address(bare))
            return "[" + bare + "]";
    } else if (bare.size() == host.size() && IsHostName(bare)) {
        return bare;
    }
    throw ERESTException("invalid server host '" + BoundedText(host) + "'");
}

std::string HostAndPort(std::string_view host, int port)
{
    const std::string bare(WithoutBrackets(host));
    // "::1" with 8080 gives "[::1]:8080". A host that is not valid IPv6 is shown as given,
    // brackets and all.
    const std::string shown = bare.find(':') != std::string::npos && IsIPv6Address(bare)
        ? "[" + bare + "]"
        : std::string(host);
    return shown + ":" + std::to_string(port);
}
