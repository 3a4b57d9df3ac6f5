/*
 * Creates the bound sockets the peers listen on: it parses the IPv4 address, opens a non-blocking,
 * close-on-exec socket, binds it, listens when it is a stream socket, and writes the bound port
 * back through APort.
 */
#include "PeerSocket.h"

#include "platform/rtl/Exceptions.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

TFileDescriptor BindPeerSocket(int AType, const std::string& AAddress, std::uint16_t& APort, const std::string& AWho)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(APort);
    if (::inet_pton(AF_INET, AAddress.c_str(), &address.sin_addr) != 1)
        throw ESocketError(AWho + ": not an IPv4 address: " + AAddress);
    TFileDescriptor socket(::socket(AF_INET, AType | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int on = 1;
    // A restarted peer program takes its fixed port back while old connections linger.
    if (AType == SOCK_STREAM)
        ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    // A failure to create, bind or listen raises one error, which names the requested port, e.g. 0
    // when the system was to pick one.
    if (!socket.Valid() || ::bind(socket.Get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        (AType == SOCK_STREAM && ::listen(socket.Get(), 16) != 0))
        throw ESocketError(AWho + ": cannot bind " + AAddress + ":" + std::to_string(APort) + ": " +
                           std::strerror(errno));
    // getsockname reads the port actually bound, so with APort 0 the caller gets the system's
    // choice, e.g. 41233, and Port() on a peer reports where it really listens.
    socklen_t length = sizeof address;
    ::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&address), &length);
    APort = ntohs(address.sin_port);
    return socket;
}
