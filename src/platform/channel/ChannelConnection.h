#pragma once

#include "ChannelState.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// The most a connection holds of what the server has not read yet: far more than any run of
// answers to a server that reads (each is one line, at most about as long as the longest
// message), so only a server that stopped reading reaches it.
inline constexpr std::size_t MaxChannelUnsent = 4 * 1024 * 1024;

// What a connection needs of its manager's settings, copied when it starts.
struct TChannelSettings {
    std::string ManagerId;
    std::string ChannelName;
    std::string Host;
    std::string Port;
    std::string Protocol;
};

// Runs one callback channel connection on the calling thread: connects, sends what the manager
// posts, answers the server's messages by calling the callbacks, until the manager asks it to
// stop (the result is then empty) or the connection fails (the result says why). AReport
// receives problems that do not end the connection, such as a refused registration.
std::optional<std::string> RunChannelConnection(TChannelState& AState, const TChannelSettings& ASettings,
                                                const std::function<void(const std::string&)>& AReport);
