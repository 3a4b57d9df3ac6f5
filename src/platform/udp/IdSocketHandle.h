#pragma once

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/TObject.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

// The bytes of one datagram.
using TIdBytes = std::vector<std::uint8_t>;

// One socket binding of a UDP server: the local address and port it binds, and, while a
// datagram is being handed out, the address and port that sent it.
class TIdSocketHandle : public TObject {
public:
    TIdSocketHandle();
    ~TIdSocketHandle() override;
    TIdSocketHandle(const TIdSocketHandle&) = delete;
    TIdSocketHandle& operator=(const TIdSocketHandle&) = delete;

    // Empty or "0.0.0.0" binds every local IPv4 address.
    const std::string& IP() const { return FIP; }
    void SetIP(std::string AIP) { FIP = std::move(AIP); }

    // The port to bind; 0 lets the system pick one. Once bound it reads the port in use.
    std::uint16_t Port() const { return FPort; }
    void SetPort(std::uint16_t APort) { FPort = APort; }

    const std::string& PeerIP() const { return FPeerIP; }
    std::uint16_t PeerPort() const { return FPeerPort; }

    bool HandleAllocated() const { return FSocket.Valid(); }

private:
    friend class TIdUDPServer;

    std::string FIP;
    std::uint16_t FPort = 0;
    std::string FPeerIP;
    std::uint16_t FPeerPort = 0;
    TFileDescriptor FSocket;
    // Tells the main thread's event loop when the socket has a datagram (or an error) to read.
    std::unique_ptr<QSocketNotifier> FReadable;
};

// The bindings of a UDP server, in the order they were added; the list owns them.
class TIdSocketHandles {
public:
    TIdSocketHandle* Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TIdSocketHandle* Items(int AIndex) const { return FItems.at(static_cast<size_t>(AIndex)).get(); }

private:
    std::vector<std::unique_ptr<TIdSocketHandle>> FItems;
};
