#pragma once

#include "IdSocketHandle.h"

#include "platform/rtl/TObject.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Reception runs on the main thread's event loop, so there is no listener thread: the events
// below always receive nullptr for it.
class TIdUDPListenerThread;

enum class TIdStatus { hsResolving, hsConnecting, hsConnected, hsDisconnecting, hsDisconnected, hsStatusText };

using TUDPReadEvent =
    std::function<void(TIdUDPListenerThread* AThread, const TIdBytes& AData, TIdSocketHandle* ABinding)>;
using TIdStatusEvent =
    std::function<void(TObject* ASender, TIdStatus AStatus, const std::string& AStatusText)>;
// AExceptionClass is the class name of the exception (ESocketError for socket failures).
using TIdUDPExceptionEvent = std::function<void(TIdUDPListenerThread* AThread, TIdSocketHandle* ABinding,
                                                const std::string& AMessage, const std::string& AExceptionClass)>;

// A UDP server on the main thread: binds each of its bindings, hands every datagram that
// arrives to OnUDPRead on the main thread (one at a time, in order of arrival, a bounded number
// per turn of the event loop so that a flood cannot starve the window) and sends datagrams
// from its first binding.
class TIdUDPServer : public TObject {
public:
    TIdUDPServer();
    ~TIdUDPServer() override;
    TIdUDPServer(const TIdUDPServer&) = delete;
    TIdUDPServer& operator=(const TIdUDPServer&) = delete;

    TIdSocketHandles& Bindings() { return FBindings; }

    // Whether the bound sockets may send to broadcast addresses outside Broadcast().
    bool BroadcastEnabled() const { return FBroadcastEnabled; }
    void SetBroadcastEnabled(bool AValue);

    // The port of the binding made when the server is activated without any.
    std::uint16_t DefaultPort() const { return FDefaultPort; }
    void SetDefaultPort(std::uint16_t APort) { FDefaultPort = APort; }

    // True binds every binding and starts reception; a binding that cannot be bound raises
    // ESocketError and leaves the server inactive with nothing bound. False closes them.
    bool Active() const { return FActive; }
    void SetActive(bool AValue);

    // Where Broadcast sends when it is given no address: 255.255.255.255 unless changed,
    // which tests do to keep their datagrams on the loopback interface.
    const std::string& BroadcastIP() const { return FBroadcastIP; }
    void SetBroadcastIP(std::string AIP) { FBroadcastIP = std::move(AIP); }

    // Sends AData as one datagram from the first binding to AIP (BroadcastIP when empty) at
    // APort, with broadcasting allowed for this send. An inactive server is activated first.
    // Raises ESocketError when it cannot bind or send.
    void Broadcast(std::string_view AData, std::uint16_t APort, const std::string& AIP = {});

    const TUDPReadEvent& OnUDPRead() const { return FOnUDPRead; }
    void SetOnUDPRead(TUDPReadEvent AHandler) { FOnUDPRead = std::move(AHandler); }
    // Nothing in reception changes state on its own, so no status is reported yet; the event
    // is kept for handlers that expect it.
    const TIdStatusEvent& OnStatus() const { return FOnStatus; }
    void SetOnStatus(TIdStatusEvent AHandler) { FOnStatus = std::move(AHandler); }
    // A socket error during reception, or an exception that escaped OnUDPRead.
    const TIdUDPExceptionEvent& OnUDPException() const { return FOnUDPException; }
    void SetOnUDPException(TIdUDPExceptionEvent AHandler) { FOnUDPException = std::move(AHandler); }

private:
    void Bind(TIdSocketHandle& ABinding);
    void CloseBindings();
    void CloseSocket(TIdSocketHandle& ABinding);
    void ApplyBroadcastOption(TIdSocketHandle& ABinding, bool AEnabled);
    void SocketReadable(QSocketNotifier& AReadable);
    // False when a handler destroyed the server.
    bool ReadPending();
    void Deliver(TIdSocketHandle& ABinding, const TIdBytes& AData);
    void ReportSocketError(TIdSocketHandle& ABinding, const std::string& AMessage);
    // Runs a handler guarded, with FDelivering set while it runs.
    void HandOut(const std::function<void()>& ACall);

    TIdSocketHandles FBindings;
    bool FBroadcastEnabled = false;
    std::uint16_t FDefaultPort = 0;
    bool FActive = false;
    std::string FBroadcastIP = "255.255.255.255";
    TUDPReadEvent FOnUDPRead;
    TIdStatusEvent FOnStatus;
    TIdUDPExceptionEvent FOnUDPException;

    // True while a datagram or a read error is being handed out: a nested event loop in a
    // handler must not hand out the next one before it returns, and a socket closed meanwhile
    // must keep its notifier alive until the notifier's signal has returned.
    bool FDelivering = false;
};
