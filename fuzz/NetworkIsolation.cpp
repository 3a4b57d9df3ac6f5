#include "NetworkIsolation.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <arpa/inet.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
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

void BringLoopbackUp()
{
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0)
        RefuseFailed("socket");
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    if (::ioctl(control, SIOCGIFFLAGS, &request) != 0)
        RefuseFailed("reading the loopback interface");
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
    if (::ioctl(control, SIOCSIFFLAGS, &request) != 0)
        RefuseFailed("bringing the loopback interface up");
    ::close(control);
}

// A fresh namespace has loopback alone; anything else means the unshare did not take.
void RequireLoopbackOnly()
{
    struct if_nameindex* interfaces = ::if_nameindex();
    if (!interfaces)
        RefuseFailed("listing the interfaces");
    for (const struct if_nameindex* entry = interfaces; entry->if_index != 0; ++entry)
        if (std::string(entry->if_name) != "lo")
            Refuse(std::string("interface ") + entry->if_name + " is still there");
    ::if_freenameindex(interfaces);
}

} // namespace

void IsolateNetwork()
{
    // Root (as CI runs) gets a network namespace directly; others need a user namespace too.
    if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        RefuseFailed("unshare");
    RequireLoopbackOnly();
    BringLoopbackUp();
}

int ClosedLoopbackPort()
{
    static const int port = [] {
        const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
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
