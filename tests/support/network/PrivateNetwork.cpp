/*
 * Moves the process into a new network namespace and readies it for tests. First it unshares, then
 * checks that loopback is the only interface listed, then sets lo's up flag with ioctls on a
 * short-lived datagram socket. A separate call adds a host route for the limited broadcast address
 * through lo. Each step returns "" on success, or else the failing step with errno's text, and
 * stops at the first failure.
 */
#include "PrivateNetwork.h"

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <net/if.h>
#include <net/route.h>
#include <netinet/in.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Has to be called straight after the failing call, before anything else can change errno.
std::string Failed(const char* AStep)
{
    return std::string(AStep) + ": " + std::strerror(errno);
}

// Runs AChange with a socket to make interface and route requests on.
template <class TChange>
std::string WithControlSocket(TChange AChange)
{
    // The datagram socket carries no traffic; it only serves as a handle for the interface and
    // route ioctls.
    const int control = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (control < 0)
        return Failed("socket");
    std::string failure = AChange(control);
    ::close(control);
    return failure;
}

// A fresh namespace has loopback alone; anything else means the unshare did not take.
std::string LoopbackOnly()
{
    struct if_nameindex* interfaces = ::if_nameindex();
    if (!interfaces)
        return Failed("listing the interfaces");
    std::string failure;
    // The list ends at the entry whose index is zero; the loop also stops at the first interface
    // not named lo.
    for (const struct if_nameindex* entry = interfaces; entry->if_index != 0 && failure.empty(); ++entry)
        if (std::string(entry->if_name) != "lo")
            failure = std::string("interface ") + entry->if_name + " is still there";
    ::if_freenameindex(interfaces);
    return failure;
}

} // namespace

std::string EnterPrivateNetwork()
{
    // Root (as CI runs) gets a network namespace directly; others need a user namespace too.
    if (::unshare(CLONE_NEWNET) != 0 && ::unshare(CLONE_NEWUSER | CLONE_NEWNET) != 0)
        return Failed("unshare");
    if (std::string failure = LoopbackOnly(); !failure.empty())
        return failure;
    return WithControlSocket([](int AControl) -> std::string {
        // Zeroing the struct, and copying at most IFNAMSIZ-1 bytes, keeps the name terminated.
        ifreq request{};
        std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
        if (::ioctl(AControl, SIOCGIFFLAGS, &request) != 0)
            return Failed("reading the loopback interface");
        // Reading the flags first and adding only IFF_UP keeps every other flag as it was.
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        if (::ioctl(AControl, SIOCSIFFLAGS, &request) != 0)
            return Failed("bringing the loopback interface up");
        return {};
    });
}

std::string RouteBroadcastOverLoopback()
{
    return WithControlSocket([](int AControl) -> std::string {
        // An all-ones mask with RTF_HOST makes this a route to exactly one address. EEXIST counts
        // as done, so calling it twice is harmless.
        rtentry route{};
        auto* destination = reinterpret_cast<sockaddr_in*>(&route.rt_dst);
        destination->sin_family = AF_INET;
        destination->sin_addr.s_addr = htonl(INADDR_BROADCAST);
        auto* mask = reinterpret_cast<sockaddr_in*>(&route.rt_genmask);
        mask->sin_family = AF_INET;
        mask->sin_addr.s_addr = htonl(INADDR_BROADCAST);
        // rt_dev takes a writable pointer, so the name lives in a local array for as long as the
        // ioctl runs.
        char device[] = "lo";
        route.rt_dev = device;
        route.rt_flags = RTF_UP | RTF_HOST;
        if (::ioctl(AControl, SIOCADDRT, &route) != 0 && errno != EEXIST)
            return Failed("adding the broadcast route");
        return {};
    });
}
