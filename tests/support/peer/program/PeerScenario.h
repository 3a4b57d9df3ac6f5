#pragma once

#include "PeerReply.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct TPeerStep;

// How the test peer program answers one server method: one step per call, in order; the last
// step answers every call after it.
struct TPeerMethodScript {
    std::vector<TPeerStep> Steps;
};

// A method whose script a step replaces.
struct TPeerScriptChange {
    std::string Method;
    TPeerMethodScript Script;
};

// One answer of a method.
struct TPeerStep {
    TPeerReply Reply;
    // Channels that get a broadcast after the call (a "the game changed" signal).
    std::vector<std::string> Signals;
    // Scripts other methods follow from this call on (from their first step), so a scripted
    // game can accept a move and then serve the state with the move made.
    std::vector<TPeerScriptChange> Then;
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

// Reads a scenario file's text; raises Exception naming the member that is wrong.
TPeerScenario ReadPeerScenario(std::string_view AText);

// Plays the methods' scripts as calls come in, from any thread.
class TPeerScriptPlayer {
public:
    explicit TPeerScriptPlayer(std::map<std::string, TPeerMethodScript> AScripts) : FScripts(std::move(AScripts)) {}
    // The step that answers this call of AMethod, with its changes to other scripts made;
    // nothing for a method without a script.
    std::optional<TPeerStep> Next(const std::string& AMethod);

private:
    std::mutex FMutex;
    std::map<std::string, TPeerMethodScript> FScripts;
    std::map<std::string, size_t> FCalls;
};
