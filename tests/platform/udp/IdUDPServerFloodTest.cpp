// A flood of datagrams on the server's port, as any machine on the network can send, while the
// main thread also has a window to paint and timers to run.
#include "platform/udp/IdUDPServer.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRasterWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

class TCountingWindow : public QRasterWindow {
public:
    int Paints = 0;
    std::function<void()> Painted;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(QRect(0, 0, width(), height()), Qt::darkGreen);
        ++Paints;
        if (Painted)
            Painted();
    }
};

// Sends ACount small datagrams to 127.0.0.1:APort as fast as the system takes them.
void Flood(std::uint16_t APort, int ACount, std::atomic<bool>& ADone)
{
    const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(APort);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < ACount; ++i)
        ::sendto(socket, "flood", 5, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(socket);
    ADone = true;
}

TEST(UdpServerFlood, ATimerAndAPendingRepaintStillRunWhileDatagramsKeepComing)
{
    TCountingWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.Paints > 0; }, 5000));

    TIdUDPServer server;
    server.Bindings().Add()->SetIP("127.0.0.1");
    server.SetActive(true);
    int handled = 0;
    server.SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes&, TIdSocketHandle*) {
        // About what the game window spends on a datagram it does not use: decoding and
        // logging it. Slower than the sender, as a real handler is.
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(20);
        while (std::chrono::steady_clock::now() < until) {
        }
        ++handled;
    });

    std::atomic<bool> floodDone = false;
    std::thread sender(Flood, server.Bindings().Items(0)->Port(), 100000, std::ref(floodDone));
    ASSERT_TRUE(QTest::qWaitFor([&] { return handled > 0; }, 5000));

    bool timerFiredDuringFlood = false;
    bool paintedDuringFlood = false;
    QTimer::singleShot(10, [&] { timerFiredDuringFlood = !floodDone; });
    window.Painted = [&] { paintedDuringFlood = !floodDone; };
    window.requestUpdate();
    QTest::qWaitFor([&] { return floodDone.load(); }, 60000);
    sender.join();

    EXPECT_TRUE(timerFiredDuringFlood);
    EXPECT_TRUE(paintedDuringFlood);
    EXPECT_GT(handled, 64);
}

} // namespace
