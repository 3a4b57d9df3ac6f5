#pragma once

#include <string>
#include <string_view>

// Building the parts of a server URL from values that may come from outside (a player's name,
// a host from a discovery answer, a cache path from a reply). Whatever the value holds, it
// stays one part of the URL and can never reach another.

// Percent-encodes UTF-8 bytes: every byte except A-Z a-z 0-9 - _ . ! ~ * ' ( ) becomes %XX
// with upper-case hex digits. "a/b?c d" gives "a%2Fb%3Fc%20d".
std::string PercentEncode(std::string_view text);

// A request filter as the URL's query: characters that may stand in a query are kept, so a
// filter such as "ss.r=1,10" reads as written; anything that would end the query or break the
// request line (a "#", blanks, control characters, non-ASCII bytes, a "%" not starting an
// escape) is percent-encoded.
std::string EncodeQuery(std::string_view filter);

// A cache item path ("0/0/0"): each "/"-separated segment percent-encoded on its own.
std::string EncodePathSegments(std::string_view path);

// The host as it stands in a URL: a host name or IPv4 address as given, an IPv6 address in
// brackets. Anything else (empty, blanks, control characters, "@", "/", ":" outside an IPv6
// address, non-ASCII letters...) raises ERESTException, so a host can never change the port, path or target of
// a call.
std::string UrlHost(std::string_view host);

// "HOST:PORT" as a message names a server, IPv6 addresses in brackets where valid.
std::string HostAndPort(std::string_view host, int port);
