/*
 * Keeps fuzz runs off any real network. IsolateNetwork aborts with EnterPrivateNetwork's reason
 * whenever that reason is non-empty. ClosedLoopbackPort reserves one loopback TCP port by binding
 * a socket that never listens.
 */
#include "NetworkIsolation.h"

#include "PrivateNetwork.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

[[noreturn]] void Refuse(const std::string& AWhy)
{
    std::fprintf(stderr, "refusing to run without an isolated network: %s\n", AWhy.c_str());
    std::abort();
}

[[noreturn]] void RefuseFailed(const char* AStep)
{
    Refuse(std::string(AStep) + ": " + std::strerror(errno));
}

} // namespace

void IsolateNetwork()
{
    if (const std::string failure = EnterPrivateNetwork(); !failure.empty())
        Refuse(failure);
}

int ClosedLoopbackPort()
{
    // The static is initialised once, even across threads, and the socket is never closed, so
    // every call returns the same held port.
    static const int port = [] {
        const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // Zero-initialising leaves sin_port 0, so bind lets the kernel pick a free port and
        // getsockname reads back which one it was.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (holder < 0 || ::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            RefuseFailed("reserving a closed loopback port");
        return static_cast<int>(ntohs(address.sin_port));
    }();
    return port;
}
