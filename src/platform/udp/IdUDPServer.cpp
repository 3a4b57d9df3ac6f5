#include "IdUDPServer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Guard.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QNetworkProxy>
#include <QUdpSocket>

#include <sys/socket.h>

namespace {

QHostAddress BindAddress(const std::string& AIP)
{
    if (AIP.empty() || AIP == "0.0.0.0")
        return QHostAddress(QHostAddress::AnyIPv4);
    QHostAddress address;
    if (!address.setAddress(QString::fromStdString(AIP)))
        throw ESocketError(Format("Could not bind socket: \"%s\" is not an IP address", {AIP}));
    return address;
}

// A destination may be a host name; it is looked up like any other name (blocking, as the
// send itself is).
QHostAddress Destination(const std::string& AIP)
{
    QHostAddress address;
    if (address.setAddress(QString::fromStdString(AIP)))
        return address;
    const QHostInfo info = QHostInfo::fromName(QString::fromStdString(AIP));
    for (const QHostAddress& candidate : info.addresses())
        if (candidate.protocol() == QAbstractSocket::IPv4Protocol)
            return candidate;
    throw ESocketError(Format("Could not resolve host \"%s\"", {AIP}));
}

std::string PeerText(const QHostAddress& address)
{
    bool isIPv4 = false;
    const quint32 ipv4 = address.toIPv4Address(&isIPv4);
    return (isIPv4 ? QHostAddress(ipv4) : address).toString().toStdString();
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
        if (FBindings.Items(i)->FSocket)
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
    const QHostAddress address = BindAddress(ABinding.IP());
    auto socket = std::make_unique<QUdpSocket>();
    // Discovery is local broadcast: a system proxy could not carry it, and asking for one
    // costs a lookup on every bind.
    socket->setProxy(QNetworkProxy::NoProxy);
    // No address sharing: a port that another socket holds must fail here, so that the
    // caller can move on to another port.
    if (!socket->bind(address, ABinding.Port(), QAbstractSocket::DontShareAddress))
        throw ESocketError(Format("Could not bind socket to %s:%d: %s",
                                  {address.toString().toStdString(), static_cast<int>(ABinding.Port()),
                                   socket->errorString().toStdString()}));
    ABinding.FSocket = std::move(socket);
    ABinding.SetPort(ABinding.FSocket->localPort());
    ApplyBroadcastOption(ABinding, FBroadcastEnabled);
    QObject::connect(ABinding.FSocket.get(), &QUdpSocket::readyRead, ABinding.FSocket.get(),
                     [this]() { ReadPending(); });
}

void TIdUDPServer::CloseBindings()
{
    for (int i = 0; i < FBindings.Count(); ++i)
        CloseSocket(*FBindings.Items(i));
}

void TIdUDPServer::CloseSocket(TIdSocketHandle& ABinding)
{
    std::unique_ptr<QUdpSocket> socket = std::move(ABinding.FSocket);
    if (!socket)
        return;
    socket->disconnect();
    socket->close();
    // A handler may close the server while the socket is still inside its own readyRead
    // signal; Qt then needs the deletion deferred to the event loop.
    if (FDelivering)
        socket.release()->deleteLater();
}

void TIdUDPServer::ApplyBroadcastOption(TIdSocketHandle& ABinding, bool AEnabled)
{
    // Qt turns SO_BROADCAST on for every UDP socket; the setting decides it here instead.
    const int value = AEnabled ? 1 : 0;
    ::setsockopt(static_cast<int>(ABinding.FSocket->socketDescriptor()), SOL_SOCKET, SO_BROADCAST, &value,
                 sizeof value);
}

void TIdUDPServer::Broadcast(std::string_view AData, std::uint16_t APort, const std::string& AIP)
{
    if (!FActive)
        SetActive(true);
    TIdSocketHandle& binding = *FBindings.Items(0);
    const std::string target = AIP.empty() ? FBroadcastIP : AIP;
    const QHostAddress destination = Destination(target);
    ApplyBroadcastOption(binding, true);
    const qint64 sent = binding.FSocket->writeDatagram(AData.data(), static_cast<qint64>(AData.size()),
                                                        destination, APort);
    ApplyBroadcastOption(binding, FBroadcastEnabled);
    if (sent < 0)
        throw ESocketError(Format("Could not send datagram to %s:%d: %s",
                                  {target, static_cast<int>(APort), binding.FSocket->errorString().toStdString()}));
}

void TIdUDPServer::ReadPending()
{
    if (FDelivering)
        return;
    const TWeakObjectRef self(this);
    // Qt signals a socket's next datagram only after the current one was read, so every
    // binding is drained here, including those whose signal came during a handler.
    for (bool readAny = true; readAny;) {
        readAny = false;
        for (int i = 0; i < FBindings.Count(); ++i) {
            TIdSocketHandle& binding = *FBindings.Items(i);
            QUdpSocket* socket = binding.FSocket.get();
            if (!socket || !socket->hasPendingDatagrams())
                continue;
            readAny = true;
            const qint64 pending = socket->pendingDatagramSize();
            TIdBytes data(static_cast<size_t>(std::max<qint64>(pending, 1)));
            QHostAddress sender;
            quint16 senderPort = 0;
            const qint64 read = socket->readDatagram(reinterpret_cast<char*>(data.data()),
                                                     static_cast<qint64>(data.size()), &sender, &senderPort);
            if (read < 0) {
                ReportSocketError(binding);
                return;
            }
            data.resize(static_cast<size_t>(read));
            binding.FPeerIP = PeerText(sender);
            binding.FPeerPort = senderPort;
            Deliver(binding, data);
            if (self.Expired())
                return;
        }
    }
}

void TIdUDPServer::Deliver(TIdSocketHandle& ABinding, const TIdBytes& AData)
{
    const TWeakObjectRef self(this);
    // Copied, so that a handler that replaces itself does not destroy the running function.
    const TUDPReadEvent handler = FOnUDPRead;
    if (!handler)
        return;
    FDelivering = true;
    CallGuarded(this, [&]() {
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
    if (!self.Expired())
        FDelivering = false;
}

void TIdUDPServer::ReportSocketError(TIdSocketHandle& ABinding)
{
    const TIdUDPExceptionEvent handler = FOnUDPException;
    if (!handler)
        return;
    const std::string message = ABinding.FSocket->errorString().toStdString();
    CallGuarded(this, [&]() { handler(nullptr, &ABinding, message, "ESocketError"); });
}
