#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Header names compare without regard to case, as HTTP has them.
struct TPeerHeaderLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// One request as the test peer received it.
struct TPeerRequest {
    std::string HttpMethod;                              // "GET"
    std::string Target;                                  // the request target exactly as sent
    std::string Path;                                    // the target up to "?", still encoded
    std::string Query;                                   // after "?", still encoded; "" when none
    bool HasQuery = false;                               // a "?" was there, even with nothing after it
    std::vector<std::string> Segments;                   // Path cut at every "/", each one decoded
    std::string Method;                                  // METHOD of /datasnap/rest/TServerMethods1/METHOD/...
    std::vector<std::string> Inputs;                     // the decoded inputs after METHOD
    std::multimap<std::string, std::string, TPeerHeaderLess> Headers;
    std::string SessionId;                               // from "Pragma: dssession=ID", "" when none
    bool Cached = false;                                 // asked with "Accept: application/rest"
    int RemotePort = 0;                                  // the client's port: one per TCP connection

    // The first value of a header, "" when the request did not carry it.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const { return Headers.count(name) > 0; }
};

// Decodes %XX escapes; a "%" not followed by two hex digits stays as it is, "+" stays "+".
std::string PeerPercentDecode(std::string_view text);

// Fills everything but Headers and HttpMethod from the raw request target.
void PeerParseTarget(TPeerRequest& request, const std::string& target);
