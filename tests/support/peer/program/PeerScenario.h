#pragma once

#include "PeerReply.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How the test peer program answers one server method.
struct TPeerMethodScript {
    TPeerReply Reply;
    // Channels that get a broadcast on every call of the method (a "the game changed" signal).
    std::vector<std::string> Signals;
};

// What the test peer program runs: the ports of its three sides, the discovery answer and a
// reply per server method. See the "Test peer" section of README.md for the file format.
struct TPeerScenario {
    std::string Host = "127.0.0.1"; // announced in the discovery answer
    std::string DiscoveryAddress = "0.0.0.0";
    std::uint16_t DiscoveryPort = 15999;
    std::optional<std::string> DiscoveryAnswer; // raw answer instead of the JSON one
    std::uint16_t RestPort = 16000;
    std::uint16_t ChannelPort = 211;
    std::map<std::string, TPeerMethodScript> Methods;
};

// Reads a scenario file's text; raises Exception saying what is wrong with it.
TPeerScenario ReadPeerScenario(std::string_view AText);
