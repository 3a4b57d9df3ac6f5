// Sends the client's discovery Hello the way the game window does (from a UDP socket bound
// on 0.0.0.0, broadcast to 255.255.255.255) and prints the first answer. It repeats the
// Hello every 250 ms, so a peer that starts later still gets one.
// Usage: cardtable-hello-probe [PORT=15999] [TIMEOUT_MS=20000]; exits 0 once answered.

#include "platform/rtl/Exceptions.h"
#include "platform/udp/IdUDPServer.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const auto port = static_cast<std::uint16_t>(argc > 1 ? std::stoi(argv[1]) : 15999);
    const int timeoutMs = argc > 2 ? std::stoi(argv[2]) : 20000;

    TIdUDPServer server;
    server.SetBroadcastEnabled(true);
    server.Bindings().Add()->SetIP("0.0.0.0");
    server.SetOnUDPRead([&](TIdUDPListenerThread*, const TIdBytes& AData, TIdSocketHandle* ABinding) {
        std::printf("answer from %s:%d: %s\n", ABinding->PeerIP().c_str(), ABinding->PeerPort(),
                    std::string(AData.begin(), AData.end()).c_str());
        app.exit(0);
    });

    const auto sendHello = [&]() {
        try {
            server.Broadcast("Hello", port);
        } catch (const Exception& e) {
            std::fprintf(stderr, "hello probe: %s\n", e.Message().c_str());
            app.exit(1);
        }
    };
    QTimer hello;
    QObject::connect(&hello, &QTimer::timeout, sendHello);
    hello.start(250);
    QTimer::singleShot(0, sendHello);
    QTimer::singleShot(timeoutMs, [&]() {
        std::fprintf(stderr, "hello probe: no answer within %d ms\n", timeoutMs);
        app.exit(1);
    });
    return app.exec();
}
