#include "platform/udp/IdUDPServer.h"

#include "DiscoveryPeer.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Guard.h"

#include <QCoreApplication>
#include <QNetworkDatagram>
#include <QNetworkProxy>
#include <QTest>
#include <QThread>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Upper bound for each wait in milliseconds; a passing wait returns as soon as its condition
// holds.
constexpr int WaitMs = 20000;

// One datagram as the handler saw it, with whether the handler ran on the application's main
// thread.
struct Received {
    std::string Data;
    std::string PeerIP;
    std::uint16_t PeerPort = 0;
    bool OnMainThread = false;
};

// A server with one binding on the loopback interface that records every datagram.
class UdpServerTest : public ::testing::Test {
protected:
    // Tests that loop call this again to get a fresh server and binding. The handler appends to
    // Datagrams, which such tests clear themselves.
    void SetUp() override
    {
        Sender.setProxy(QNetworkProxy::NoProxy);
        Server = std::make_unique<TIdUDPServer>();
        // The binding keeps port 0 unless a test sets one, so the system picks a free port on
        // activation.
        Binding = Server->Bindings().Add();
        Binding->SetIP("127.0.0.1");
        Server->SetOnUDPRead([this](TIdUDPListenerThread*, const TIdBytes& AData, TIdSocketHandle* ABinding) {
            Datagrams.push_back({std::string(AData.begin(), AData.end()), ABinding->PeerIP(), ABinding->PeerPort(),
                                 QThread::currentThread() == QCoreApplication::instance()->thread()});
        });
    }

    void SendToServer(const QByteArray& data) { SendTo(*Binding, data); }

    void SendTo(const TIdSocketHandle& ABinding, const QByteArray& data)
    {
        // The whole datagram must go out in one write; a short or failed write fails the test at
        // once.
        ASSERT_EQ(Sender.writeDatagram(data, QHostAddress::LocalHost, ABinding.Port()), data.size());
    }

    // Every OnUDPException, as "class: message", in Reports.
    void RecordExceptions()
    {
        Server->SetOnUDPException([this](TIdUDPListenerThread*, TIdSocketHandle* ABinding, const std::string& AMessage,
                                         const std::string& AExceptionClass) {
            // Each report must name the fixture's first binding.
            EXPECT_EQ(ABinding, Binding);
            Reports.push_back(AExceptionClass + ": " + AMessage);
        });
    }

    bool WaitForDatagrams(size_t count)
    {
        // qWaitFor runs the event loop while it waits, which is where the server hands datagrams
        // to the handler.
        return QTest::qWaitFor([&]() { return Datagrams.size() >= count; }, WaitMs);
    }

    // Held by pointer so a handler or a loop can destroy or replace the server mid-test.
    std::unique_ptr<TIdUDPServer> Server;
    TIdSocketHandle* Binding = nullptr;
    std::vector<Received> Datagrams;
    std::vector<std::string> Reports;
    QUdpSocket Sender;
};

// The descriptor of this process's UDP socket bound to APort on 127.0.0.1, or -1: lets a test
// see what is waiting in a server's socket before the server reads it.
int DescriptorBoundTo(std::uint16_t APort)
{
    // Scans the first 1024 descriptors. getsockname fails on those that are not sockets, so only a
    // datagram socket bound to loopback on that port matches.
    for (int descriptor = 0; descriptor < 1024; ++descriptor) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        int type = 0;
        socklen_t typeLength = sizeof type;
        if (::getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &length) == 0
            && address.sin_family == AF_INET && ntohs(address.sin_port) == APort
            && address.sin_addr.s_addr == htonl(INADDR_LOOPBACK)
            && ::getsockopt(descriptor, SOL_SOCKET, SO_TYPE, &type, &typeLength) == 0 && type == SOCK_DGRAM)
            return descriptor;
    }
    return -1;
}

// Holds a UDP port the way another program would: without address sharing.
std::unique_ptr<QUdpSocket> TakePort(const QHostAddress& address)
{
    auto socket = std::make_unique<QUdpSocket>();
    socket->setProxy(QNetworkProxy::NoProxy);
    // Port 0 picks a free port, and DontShareAddress makes a later bind by the server to the same
    // port fail.
    EXPECT_TRUE(socket->bind(address, 0, QAbstractSocket::DontShareAddress));
    return socket;
}

TEST_F(UdpServerTest, DatagramsReachTheHandlerOnTheMainThreadInOrder)
{
    Server->SetActive(true);
    ASSERT_TRUE(Server->Active());
    ASSERT_NE(Binding->Port(), 0) << "the binding reports the port the system picked";

    constexpr int count = 100;
    for (int i = 0; i < count; ++i)
        SendToServer(QByteArray::number(i));
    ASSERT_TRUE(WaitForDatagrams(count));

    ASSERT_EQ(Datagrams.size(), size_t{count});
    // Each datagram must keep its send order and come from Sender's own port on loopback.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(Datagrams[i].Data, std::to_string(i));
        EXPECT_TRUE(Datagrams[i].OnMainThread);
        EXPECT_EQ(Datagrams[i].PeerIP, "127.0.0.1");
        EXPECT_EQ(Datagrams[i].PeerPort, Sender.localPort());
    }
}

TEST_F(UdpServerTest, EmptyAndLargestDatagramsArriveWhole)
{
    Server->SetActive(true);
    // 65507 is 65535 less the 20-byte IP header and the 8-byte UDP header.
    QByteArray largest(65507, Qt::Uninitialized); // the most an IPv4 datagram carries
    // The byte values vary along the buffer, so a truncated or shifted copy would not compare
    // equal.
    for (int i = 0; i < largest.size(); ++i)
        largest[i] = static_cast<char>(i * 7 + i / 256);

    // An empty datagram must still reach the handler, as an empty string.
    SendToServer(QByteArray());
    SendToServer(largest);
    ASSERT_TRUE(WaitForDatagrams(2));

    EXPECT_EQ(Datagrams[0].Data, "");
    EXPECT_EQ(Datagrams[1].Data, largest.toStdString());
}

TEST_F(UdpServerTest, TakenPortRaisesAndTheNextLowerPortIsTried)
{
    const auto taken = TakePort(QHostAddress::AnyIPv4);
    const std::uint16_t first = taken->localPort();
    Binding->SetIP("0.0.0.0");
    Binding->SetPort(first);

    EXPECT_THROW(Server->SetActive(true), ESocketError);
    EXPECT_FALSE(Server->Active());
    // After a failed activation the binding holds no socket handle.
    EXPECT_FALSE(Binding->HandleAllocated());

    // The retry the game window makes: one port lower after each failure.
    std::uint16_t port = first;
    // The loop allows at most 19 attempts and steps one port down per ESocketError. It stops at
    // the first successful bind, so port ends equal to the port in use.
    for (int attempt = 0; attempt < 19 && !Server->Active(); ++attempt) {
        Binding->SetPort(port);
        try {
            Server->SetActive(true);
        } catch (const ESocketError&) {
            --port;
        }
    }
    ASSERT_TRUE(Server->Active());
    EXPECT_LT(Binding->Port(), first);
    EXPECT_EQ(Binding->Port(), port);
}

TEST_F(UdpServerTest, OneFailingBindingLeavesNothingBound)
{
    // The first binding could bind on its own, but the second's taken port must fail the whole
    // activation and leave the first unbound too.
    const auto taken = TakePort(QHostAddress::LocalHost);
    TIdSocketHandle* second = Server->Bindings().Add();
    second->SetIP("127.0.0.1");
    second->SetPort(taken->localPort());

    EXPECT_THROW(Server->SetActive(true), ESocketError);
    EXPECT_FALSE(Server->Active());
    EXPECT_FALSE(Binding->HandleAllocated());
    EXPECT_FALSE(second->HandleAllocated());
}

TEST_F(UdpServerTest, BroadcastBindsOnDemandAndSendsToTheOverriddenAddress)
{
    QUdpSocket listener;
    listener.setProxy(QNetworkProxy::NoProxy);
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));
    Server->SetBroadcastIP("127.0.0.1");
    ASSERT_FALSE(Server->Active());

    // Broadcast on an inactive server activates it first, then sends from the bound socket to the
    // broadcast IP, here overridden to loopback.
    Server->Broadcast("Hello", listener.localPort());

    EXPECT_TRUE(Server->Active());
    ASSERT_TRUE(QTest::qWaitFor([&]() { return listener.hasPendingDatagrams(); }, WaitMs));
    const QNetworkDatagram hello = listener.receiveDatagram();
    EXPECT_EQ(hello.data(), QByteArray("Hello"));
    EXPECT_EQ(hello.senderPort(), Binding->Port()) << "sent from the bound socket";

    // Reception started with the bind: an answer to the sender comes back.
    listener.writeDatagram(QByteArray("answer"), hello.senderAddress(), static_cast<quint16>(hello.senderPort()));
    // The reply sent to the broadcast's source port arrives through OnUDPRead.
    ASSERT_TRUE(WaitForDatagrams(1));
    EXPECT_EQ(Datagrams[0].Data, "answer");
}

TEST_F(UdpServerTest, BroadcastRaisesWhenTheSocketCannotBeBound)
{
    const auto taken = TakePort(QHostAddress::LocalHost);
    // The binding's own port is taken, so the on-demand bind fails and Broadcast raises, leaving
    // the server inactive.
    Binding->SetPort(taken->localPort());
    Server->SetBroadcastIP("127.0.0.1");

    EXPECT_THROW(Server->Broadcast("Hello", taken->localPort()), ESocketError);
    EXPECT_FALSE(Server->Active());
}

TEST_F(UdpServerTest, ADestinationMayBeAHostName)
{
    QUdpSocket listener;
    listener.setProxy(QNetworkProxy::NoProxy);
    ASSERT_TRUE(listener.bind(QHostAddress::LocalHost, 0));

    // The third argument gives the destination for this send, and a host name is accepted there.
    Server->Broadcast("Hello", listener.localPort(), "localhost");

    ASSERT_TRUE(QTest::qWaitFor([&]() { return listener.hasPendingDatagrams(); }, WaitMs));
    EXPECT_EQ(listener.receiveDatagram().data(), QByteArray("Hello"));
}

TEST_F(UdpServerTest, AnExceptionInTheHandlerIsReportedAndReadingGoesOn)
{
    RecordExceptions();
    // Replaces the fixture's handler. Only the first call raises, so the arrival of the second
    // datagram shows that reading went on.
    Server->SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes& AData, TIdSocketHandle*) {
        Datagrams.push_back({std::string(AData.begin(), AData.end()), {}, 0, true});
        if (Datagrams.size() == 1)
            throw EConvertError("bad answer");
    });
    Server->SetActive(true);

    SendToServer("one");
    SendToServer("two");
    ASSERT_TRUE(WaitForDatagrams(2));

    // The report carries the exception's class name and message separately, and RecordExceptions
    // joins them.
    EXPECT_EQ(Reports, std::vector<std::string>{"EConvertError: bad answer"});
    EXPECT_EQ(Datagrams[1].Data, "two");
}

TEST_F(UdpServerTest, WithoutAnExceptionHandlerTheGuardReceivesIt)
{
    std::vector<std::string> guarded;
    // With no OnUDPException set, the exception goes to the guard handler.
    SetGuardHandler([&](TObject* Sender, const Exception& E) { guarded.push_back(E.Message()); });
    Server->SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes&, TIdSocketHandle*) {
        Datagrams.push_back({"", {}, 0, true});
        throw EConvertError("no handler");
    });
    Server->SetActive(true);

    SendToServer("one");
    const bool arrived = WaitForDatagrams(1);
    // The guard handler is reset before any assertion can end the test, so a later test never
    // writes into this test's vector.
    SetGuardHandler({});

    ASSERT_TRUE(arrived);
    EXPECT_EQ(guarded, std::vector<std::string>{"no handler"});
}

// A failed read reaches OnUDPException as an ESocketError with the system's reason. The failure
// here is the refusal a socket connected to a closed port gets for its send.
TEST_F(UdpServerTest, AReadErrorIsReportedAndReadingGoesOn)
{
    RecordExceptions();
    Server->SetActive(true);
    // The server's own socket, found so it can be connected to another port while the server keeps
    // reading from it.
    const int descriptor = DescriptorBoundTo(Binding->Port());
    ASSERT_GE(descriptor, 0);
    // The temporary socket is destroyed at the end of this statement, so its port is known but
    // closed.
    const std::uint16_t closedPort = TakePort(QHostAddress::LocalHost)->localPort();
    sockaddr_in closed{};
    closed.sin_family = AF_INET;
    closed.sin_port = htons(closedPort);
    closed.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A connected UDP socket receives the ICMP refusal for a send to a closed port as an error on
    // its next read.
    ASSERT_EQ(::connect(descriptor, reinterpret_cast<const sockaddr*>(&closed), sizeof closed), 0);

    // Broadcast sends from the server's connected socket to the closed port, which produces the
    // refusal.
    Server->Broadcast("Hello", closedPort, "127.0.0.1");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return !Reports.empty(); }, WaitMs));
    EXPECT_EQ(Reports, std::vector<std::string>{"ESocketError: Connection refused"});

    // The connected socket takes datagrams from that port only, so the next one comes from there.
    Sender.close();
    // A connected socket accepts datagrams only from its peer, so Sender is rebound to the closed
    // port for its next datagram to pass.
    ASSERT_TRUE(Sender.bind(QHostAddress::LocalHost, closedPort, QAbstractSocket::DontShareAddress));
    SendToServer("after");
    ASSERT_TRUE(WaitForDatagrams(1));
    EXPECT_EQ(Datagrams[0].Data, "after");
    // The refusal was reported once, and the later datagram added no report.
    EXPECT_EQ(Reports.size(), 1u);
}

TEST_F(UdpServerTest, AHandlerMayCloseOrDestroyTheServer)
{
    // Runs twice, calling SetUp again each time for a fresh server and binding.
    for (const bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "destroy" : "deactivate");
        Datagrams.clear();
        SetUp();
        Server->SetActive(true);
        const int descriptor = DescriptorBoundTo(Binding->Port());
        ASSERT_GE(descriptor, 0);
        int calls = 0;
        bool secondWaiting = false;
        Server->SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes&, TIdSocketHandle*) {
            ++calls;
            // The next datagram is already in the socket when the handler closes the server.
            SendToServer("two");
            pollfd waiting{descriptor, POLLIN, 0};
            // poll waits until the second datagram is queued in the server's socket. This makes
            // the later count show that a queued datagram was dropped, not that none arrived.
            secondWaiting = ::poll(&waiting, 1, WaitMs) == 1;
            if (destroy)
                Server.reset();
            else
                Server->SetActive(false);
        });
        SendToServer("one");
        ASSERT_TRUE(QTest::qWaitFor([&]() { return calls > 0; }, WaitMs));
        ASSERT_TRUE(secondWaiting) << "the second datagram never reached the server's socket";
        // Gives the event loop one more pass in which a still-open socket would deliver the queued
        // datagram.
        QCoreApplication::processEvents();
        EXPECT_EQ(calls, 1) << "a datagram reached a closed server";
    }
}

// An exception class name is all a handler logs of the sender; a destroyed server must not be
// handed to it.
TEST_F(UdpServerTest, AHandlerThatDestroysTheServerAndRaisesReportsNoSender)
{
    // Runs with and without OnUDPException. Either way, a handler that destroys the server and
    // then throws must reach the guard with a null sender.
    for (const bool withExceptionHandler : {false, true}) {
        SCOPED_TRACE(withExceptionHandler ? "with OnUDPException" : "without OnUDPException");
        SetUp();
        std::vector<std::string> guarded;
        SetGuardHandler([&](TObject* Sender, const Exception& E) {
            guarded.push_back((Sender ? Sender->ClassName() : std::string("no sender")) + ": " + E.Message());
        });
        int exceptions = 0;
        if (withExceptionHandler)
            Server->SetOnUDPException([&](TIdUDPListenerThread*, TIdSocketHandle*, const std::string&,
                                          const std::string&) { ++exceptions; });
        Server->SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes&, TIdSocketHandle*) {
            // The server is destroyed before the throw, so the report cannot name it.
            Server.reset();
            throw EConvertError("window closed");
        });
        Server->SetActive(true);

        SendToServer("one");
        const bool reported = QTest::qWaitFor([&]() { return !guarded.empty(); }, WaitMs);
        SetGuardHandler({});

        ASSERT_TRUE(reported);
        EXPECT_EQ(guarded, std::vector<std::string>{"no sender: window closed"});
        // The OnUDPException handler belonged to the destroyed server and must not be called.
        EXPECT_EQ(exceptions, 0) << "the server's own event went with it";
    }
}

// A handler may run an event loop of its own (a blocking call that pumps events). No datagram is
// handed out inside it; what reached any binding meanwhile comes after it, and every binding
// goes on reading.
TEST_F(UdpServerTest, DatagramsArrivingDuringAHandlersEventLoopComeAfterIt)
{
    // A second binding, also on port 0, so the server reads two sockets.
    TIdSocketHandle* second = Server->Bindings().Add();
    second->SetIP("127.0.0.1");
    Server->SetActive(true);
    const int descriptors[] = {DescriptorBoundTo(Binding->Port()), DescriptorBoundTo(second->Port())};
    ASSERT_GE(descriptors[0], 0);
    ASSERT_GE(descriptors[1], 0);

    std::vector<std::string> handedOut;
    int running = 0;
    bool bothWaiting = false;
    Server->SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes& AData, TIdSocketHandle* ABinding) {
        // running counts nested calls and must be 1 on entry, so a handler call starting inside
        // another fails the test.
        EXPECT_EQ(++running, 1) << "a datagram was handed out inside a handler";
        handedOut.push_back(std::string(AData.begin(), AData.end()) + (ABinding == Binding ? "@first" : "@second"));
        // Only the first call sends to both bindings, waits until both sockets hold data, and then
        // runs a nested event loop for 50 ms with qWait.
        if (handedOut.size() == 1) {
            SendTo(*second, "two");
            SendTo(*Binding, "three");
            pollfd waiting[] = {{descriptors[0], POLLIN, 0}, {descriptors[1], POLLIN, 0}};
            // Up to 100 polls of 200 ms each (WaitMs / 100); both descriptors must be readable in
            // the same poll.
            for (int polls = 0; polls < 100 && !bothWaiting; ++polls)
                bothWaiting = ::poll(waiting, 2, WaitMs / 100) == 2;
            QTest::qWait(50);
        }
        --running;
    });

    SendToServer("one");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return handedOut.size() >= 3; }, WaitMs));
    ASSERT_TRUE(bothWaiting) << "the datagrams never reached the server's sockets during the handler";
    // The two later datagrams arrived on different sockets, so their order is not fixed; sorting
    // after the first entry makes the check independent of it.
    std::sort(handedOut.begin() + 1, handedOut.end());
    EXPECT_EQ(handedOut, (std::vector<std::string>{"one@first", "three@first", "two@second"}));

    // Both bindings must go on reading after the nested loop.
    SendTo(*second, "four");
    SendTo(*Binding, "five");
    ASSERT_TRUE(QTest::qWaitFor([&]() { return handedOut.size() >= 5; }, WaitMs));
    std::sort(handedOut.begin() + 3, handedOut.end());
    EXPECT_EQ(handedOut[3], "five@first");
    EXPECT_EQ(handedOut[4], "four@second");
}

TEST_F(UdpServerTest, AHelloBroadcastIsAnsweredByTheDiscoveryPeer)
{
    DiscoveryPeer peer;
    peer.SetAnswer("192.0.2.7", 16000);
    Server->SetBroadcastIP("127.0.0.1");

    Server->Broadcast("Hello", peer.Port());
    ASSERT_TRUE(WaitForDatagrams(1));
    // The peer's JSON answer reaches the server's binding through OnUDPRead.
    EXPECT_EQ(Datagrams[0].Data, R"({"Application":"card table server","Host":"192.0.2.7","Port":16000})");

    // Only a Hello is answered; a raw answer goes out unchanged.
    Server->Broadcast("Hi", peer.Port());
    peer.SetRawAnswer("not json");
    Server->Broadcast("Hello", peer.Port());
    ASSERT_TRUE(WaitForDatagrams(2));
    EXPECT_EQ(Datagrams[1].Data, "not json");
    // The peer received all three datagrams but answered only the two Hellos, and the first came
    // from the server's bound port.
    ASSERT_EQ(peer.Received().size(), 3u);
    EXPECT_EQ(peer.Received()[1].Data, "Hi");
    EXPECT_EQ(peer.Received()[0].FromPort, Binding->Port());
    EXPECT_EQ(peer.Answered(), 2);
}

} // namespace
