#include "IdUDPServer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Guard.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// The most datagrams handed out per turn of the event loop: a sender that never stops must not
// keep the main thread from painting and from running its timers. The rest wait in the socket
// for the next turn.
constexpr int DatagramsPerTurn = 64;

// How long a send waits for room in a full send buffer; the send is blocking by design, but a
// socket that stays full must not hang the main thread.
constexpr int SendWaitMs = 1000;

std::string AddressText(const in_addr& AAddress)
{
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &AAddress, text, sizeof text);
    return text;
}

sockaddr_in IPv4Address(in_addr AHost, std::uint16_t APort)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr = AHost;
    address.sin_port = htons(APort);
    return address;
}

sockaddr_in BindAddress(const std::string& AIP, std::uint16_t APort)
{
    in_addr host{};
    if (AIP.empty())
        host.s_addr = htonl(INADDR_ANY);
    else if (::inet_pton(AF_INET, AIP.c_str(), &host) != 1)
        throw ESocketError(Format("Could not bind socket: \"%s\" is not an IP address", {AIP}));
    return IPv4Address(host, APort);
}

// A destination may be a host name; it is looked up like any other name (blocking, as the
// send itself is).
sockaddr_in Destination(const std::string& AIP, std::uint16_t APort)
{
    in_addr host{};
    if (::inet_pton(AF_INET, AIP.c_str(), &host) == 1)
        return IPv4Address(host, APort);
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (const int rc = ::getaddrinfo(AIP.c_str(), nullptr, &hints, &found); rc != 0)
        throw ESocketError(Format("Could not resolve host \"%s\": %s", {AIP, std::string(::gai_strerror(rc))}));
    host = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
    return IPv4Address(host, APort);
}

// Gives 0 once the whole datagram is sent, or the reason it could not be.
int SendDatagram(int ASocket, std::string_view AData, const sockaddr_in& ATo)
{
    for (;;) {
        if (::sendto(ASocket, AData.data(), AData.size(), 0, reinterpret_cast<const sockaddr*>(&ATo), sizeof ATo) >= 0)
            return 0;
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return errno;
        pollfd writable{ASocket, POLLOUT, 0};
        const int ready = ::poll(&writable, 1, SendWaitMs);
        if (ready == 0)
            return EAGAIN;
        if (ready < 0 && errno != EINTR)
            return errno;
    }
}

// The sockets are IPv4 only, so every sender is an IPv4 address.
struct TDatagram {
    TIdBytes Data;
    sockaddr_in From{};
};

// Reads the next datagram waiting in ASocket, whole: its size is peeked first, so a datagram of
// any size (up to the 65,507 bytes IPv4 carries) fits. Gives 0, EAGAIN when nothing waits, or
// the reason the read failed.
int ReadDatagram(int ASocket, TDatagram& ADatagram)
{
    ssize_t size = 0;
    do
        size = ::recv(ASocket, nullptr, 0, MSG_PEEK | MSG_TRUNC);
    while (size < 0 && errno == EINTR);
    if (size >= 0) {
        ADatagram.Data.resize(static_cast<size_t>(size));
        socklen_t length = sizeof ADatagram.From;
        do
            size = ::recvfrom(ASocket, ADatagram.Data.data(), ADatagram.Data.size(), 0,
                              reinterpret_cast<sockaddr*>(&ADatagram.From), &length);
        while (size < 0 && errno == EINTR);
    }
    if (size < 0)
        return errno == EWOULDBLOCK ? EAGAIN : errno;
    ADatagram.Data.resize(static_cast<size_t>(size));
    return 0;
}

} // namespace

TIdUDPServer::TIdUDPServer() = default;

TIdUDPServer::~TIdUDPServer()
{
    CloseBindings();
}

void TIdUDPServer::SetBroadcastEnabled(bool AValue)
{
    FBroadcastEnabled = AValue;
    for (int i = 0; i < FBindings.Count(); ++i)
        if (FBindings.Items(i)->HandleAllocated())
            ApplyBroadcastOption(*FBindings.Items(i), AValue);
}

void TIdUDPServer::SetActive(bool AValue)
{
    if (AValue == FActive)
        return;
    if (!AValue) {
        CloseBindings();
        FActive = false;
        return;
    }
    if (FBindings.Count() == 0)
        FBindings.Add()->SetPort(FDefaultPort);
    try {
        for (int i = 0; i < FBindings.Count(); ++i)
            Bind(*FBindings.Items(i));
    } catch (...) {
        CloseBindings();
        throw;
    }
    FActive = true;
}

void TIdUDPServer::Bind(TIdSocketHandle& ABinding)
{
    const sockaddr_in address = BindAddress(ABinding.IP(), ABinding.Port());
    // No address sharing (neither SO_REUSEADDR nor SO_REUSEPORT): a port that another socket
    // holds must fail here, so that the caller can move on to another port.
    TFileDescriptor socket(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.Valid()
        || ::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        const int error = errno;
        throw ESocketError(Format("Could not bind socket to %s:%d: %s",
                                  {AddressText(address.sin_addr), static_cast<int>(ABinding.Port()),
                                   std::string(std::strerror(error))}));
    }
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&bound), &length);
    ABinding.FSocket = std::move(socket);
    ABinding.SetPort(ntohs(bound.sin_port));
    ApplyBroadcastOption(ABinding, FBroadcastEnabled);
    ABinding.FReadable = std::make_unique<QSocketNotifier>(ABinding.FSocket.Get(), QSocketNotifier::Read);
    QSocketNotifier* readable = ABinding.FReadable.get();
    QObject::connect(readable, &QSocketNotifier::activated, readable,
                     [this, readable]() { SocketReadable(*readable); });
}

void TIdUDPServer::CloseBindings()
{
    for (int i = 0; i < FBindings.Count(); ++i)
        CloseSocket(*FBindings.Items(i));
}

void TIdUDPServer::CloseSocket(TIdSocketHandle& ABinding)
{
    if (std::unique_ptr<QSocketNotifier> readable = std::move(ABinding.FReadable)) {
        // Off the event loop before the descriptor is closed: the system may hand its number
        // to the next socket at once.
        readable->setEnabled(false);
        readable->disconnect();
        // A handler may close the server while the notifier is still inside its own activated
        // signal; Qt then needs the deletion deferred to the event loop.
        if (FDelivering)
            readable.release()->deleteLater();
    }
    ABinding.FSocket.Close();
}

void TIdUDPServer::ApplyBroadcastOption(TIdSocketHandle& ABinding, bool AEnabled)
{
    const int value = AEnabled ? 1 : 0;
    ::setsockopt(ABinding.FSocket.Get(), SOL_SOCKET, SO_BROADCAST, &value, sizeof value);
}

void TIdUDPServer::Broadcast(std::string_view AData, std::uint16_t APort, const std::string& AIP)
{
    if (!FActive)
        SetActive(true);
    TIdSocketHandle& binding = *FBindings.Items(0);
    const std::string target = AIP.empty() ? FBroadcastIP : AIP;
    const sockaddr_in destination = Destination(target, APort);
    ApplyBroadcastOption(binding, true);
    const int error = SendDatagram(binding.FSocket.Get(), AData, destination);
    ApplyBroadcastOption(binding, FBroadcastEnabled);
    if (error != 0)
        throw ESocketError(Format("Could not send datagram to %s:%d: %s",
                                  {target, static_cast<int>(APort), std::string(std::strerror(error))}));
}

void TIdUDPServer::SocketReadable(QSocketNotifier& AReadable)
{
    // The notifier goes on firing while anything waits, so during a handler's nested event
    // loop it rests; the read that handed out the current datagram goes on with what came meanwhile.
    if (FDelivering) {
        AReadable.setEnabled(false);
        return;
    }
    if (ReadPending())
        for (int i = 0; i < FBindings.Count(); ++i)
            if (QSocketNotifier* readable = FBindings.Items(i)->FReadable.get())
                readable->setEnabled(true);
}

bool TIdUDPServer::ReadPending()
{
    const TWeakObjectRef self(this);
    // Every binding is read here, including those whose notifier fired during a handler, up to
    // the turn's share; a notifier fires again on the next turn while anything waits.
    int handedOut = 0;
    for (bool readAny = true; readAny && handedOut < DatagramsPerTurn;) {
        readAny = false;
        for (int i = 0; i < FBindings.Count() && handedOut < DatagramsPerTurn; ++i) {
            TIdSocketHandle& binding = *FBindings.Items(i);
            if (!binding.HandleAllocated())
                continue;
            TDatagram datagram;
            const int error = ReadDatagram(binding.FSocket.Get(), datagram);
            if (error == EAGAIN)
                continue;
            if (error != 0) {
                ReportSocketError(binding, std::strerror(error));
                return !self.Expired();
            }
            readAny = true;
            ++handedOut;
            binding.FPeerIP = AddressText(datagram.From.sin_addr);
            binding.FPeerPort = ntohs(datagram.From.sin_port);
            Deliver(binding, datagram.Data);
            if (self.Expired())
                return false;
        }
    }
    return true;
}

void TIdUDPServer::Deliver(TIdSocketHandle& ABinding, const TIdBytes& AData)
{
    const TWeakObjectRef self(this);
    // Copied, so that a handler that replaces itself does not destroy the running function.
    const TUDPReadEvent handler = FOnUDPRead;
    if (!handler)
        return;
    HandOut([&]() {
        try {
            handler(nullptr, AData, &ABinding);
        } catch (...) {
            if (self.Expired() || !FOnUDPException)
                throw;
            const CaughtException caught = DescribeCurrentException();
            const TIdUDPExceptionEvent onException = FOnUDPException;
            onException(nullptr, &ABinding, caught.Message, caught.ClassName);
        }
    });
}

void TIdUDPServer::ReportSocketError(TIdSocketHandle& ABinding, const std::string& AMessage)
{
    const TIdUDPExceptionEvent handler = FOnUDPException;
    if (!handler)
        return;
    HandOut([&]() { handler(nullptr, &ABinding, AMessage, "ESocketError"); });
}

void TIdUDPServer::HandOut(const std::function<void()>& ACall)
{
    const TWeakObjectRef self(this);
    FDelivering = true;
    CallGuarded(this, ACall);
    if (!self.Expired())
        FDelivering = false;
}
