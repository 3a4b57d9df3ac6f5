/*
 * Checks the URL-building helpers against tables of inputs and expected outputs. PercentEncode
 * handles single values, EncodeQuery whole query strings, EncodePathSegments slash-separated
 * paths, and UrlHost and HostAndPort the server part. A refused host must raise ERESTException
 * whose message names an invalid server host.
 */
#include "platform/rest/RestUrl.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TEncodeCase {
    std::string Text;
    std::string Encoded;
};

// Only letters, digits and -_.!~*'() pass unchanged. Every other byte becomes %XX in upper-case
// hex, including '%', NUL and each byte of a multi-byte UTF-8 character, so "100%" gives "100%25".
TEST(RestUrlTest, PercentEncodeKeepsOnlyTheUnreservedCharacters)
{
    const TEncodeCase cases[] = {
        {"", ""},
        {"Ann", "Ann"},
        {"a/b?c d", "a%2Fb%3Fc%20d"},
        {"AZaz09-_.!~*'()", "AZaz09-_.!~*'()"},
        {"100%", "100%25"},
        {"#top", "%23top"},
        {"a+b&c=d;e:f@g,h$i", "a%2Bb%26c%3Dd%3Be%3Af%40g%2Ch%24i"},
        {"\xC3\x84nne", "%C3%84nne"},  // Änne
        {"\n\t\x7F", "%0A%09%7F"},
        {"[x]{y}|\\\"<>^`", "%5Bx%5D%7By%7D%7C%5C%22%3C%3E%5E%60"},
        {std::string("a\0b", 3), "a%00b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PercentEncode(c.Text), c.Encoded) << c.Text;
}

// Unlike PercentEncode, '=', '&', ',' and '.' stay as filter syntax, and a valid escape such as
// %41 is kept. A '%' not followed by two hex digits is escaped, so in "%zz%4" both percent signs
// become %25.
TEST(RestUrlTest, QueryKeepsFilterSyntaxAndEscapesWhatWouldBreakTheRequest)
{
    const TEncodeCase cases[] = {
        {"ss.r=1,10", "ss.r=1,10"},
        {"a=1&b=2", "a=1&b=2"},
        {"a b#c", "a%20b%23c"},
        {"%41", "%41"},
        {"%zz%4", "%25zz%254"},
        {"\xC3\xA4\r\n", "%C3%A4%0D%0A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EncodeQuery(c.Text), c.Encoded) << c.Text;
}

// Slashes separate segments and stay, leading and trailing ones included; each segment is encoded
// on its own, so a lone '#' segment becomes %23.
TEST(RestUrlTest, CachePathEncodesEachSegment)
{
    EXPECT_EQ(EncodePathSegments("0/0/0"), "0/0/0");
    EXPECT_EQ(EncodePathSegments("a b/c?d/#"), "a%20b/c%3Fd/%23");
    EXPECT_EQ(EncodePathSegments("/x/"), "/x/");
}

// A host containing a colon is treated as IPv6 and bracketed, so its colons cannot be read as a
// port separator; one that already has brackets is not bracketed twice.
TEST(RestUrlTest, HostNamesAndAddressesPassIPv6GetsBrackets)
{
    const TEncodeCase cases[] = {
        {"localhost", "localhost"},
        {"127.0.0.1", "127.0.0.1"},
        {"game-server_1.lan", "game-server_1.lan"},
        {"::1", "[::1]"},
        {"[::1]", "[::1]"},
        {"fe80::1:2", "[fe80::1:2]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UrlHost(c.Text), c.Encoded) << c.Text;
}

// Ports, paths, user parts, spaces, control bytes, non-ASCII bytes, embedded NULs and a bracketed
// IPv4 address must each raise; a host that UrlHost returns for fails the test through
// ADD_FAILURE.
TEST(RestUrlTest, HostThatWouldChangeTheUrlIsRefused)
{
    using namespace std::string_literals;
    // The address parser reads up to the first NUL: what follows one must not slip through.
    for (const std::string& host : {""s, " "s, "a b"s, "evil.example/x"s, "user@host"s, "host:80"s, "127.0.0.1:16000"s,
                                   "h#"s, "h?x"s, "\xC3\xA4.de"s, "[notip]"s, "[127.0.0.1]"s, "host\r\nX: y"s,
                                   "::1\0/evil"s, "[::1\0]"s, "::1\0"s, "fe80::1\t"s, "fe80::1\x7F"s, "localhost\0"s}) {
        try {
            UrlHost(host);
            ADD_FAILURE() << "accepted '" << host << "' (" << host.size() << " bytes)";
        } catch (const ERESTException& e) {
            EXPECT_NE(e.Message().find("invalid server host"), std::string::npos) << e.Message();
        }
    }
}

// The port is joined after the host is bracketed as in UrlHost, so "::1" with 80 gives "[::1]:80".
TEST(RestUrlTest, HostAndPortNamesTheServerForMessages)
{
    EXPECT_EQ(HostAndPort("127.0.0.1", 16000), "127.0.0.1:16000");
    EXPECT_EQ(HostAndPort("::1", 80), "[::1]:80");
}

} // namespace
