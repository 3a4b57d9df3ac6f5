#pragma once

#include "GameWindowFixture.h"

#include "peer/channel/ChannelPeer.h"
#include "peer/discovery/DiscoveryPeer.h"
#include "ui/WaitFor.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <memory>
#include <string>

// The game window with the whole test peer behind it: the REST methods and the callback
// channel endpoint, whose port both channel managers use. Discovery answers come from a socket
// of the test's own, straight to the window's discovery port, so these tests need nothing
// on the discovery port 15999.
class ServerWindowTest : public GameWindowTest {
protected:
    static constexpr const char* GameState = R"({
        "playerANN": {"id": 1, "mode": 0, "displayname": "Ann",
                      "hand": {"count": 3, "cards": [{"card": 0}, {"card": 14}, {"card": 27}]}},
        "playerBOB": {"id": 2, "mode": 1, "displayname": "Bob", "hand": {"count": 6, "cards": []}},
        "currentplayer": "Ann",
        "inplay": {"cards": [{"card": 5, "killingcard": -1}]},
        "cardsremaining": 24, "cardsdead": 0, "trumpcard": 39})";

    void BeforeShow() override
    {
        for (auto* channel : {Window->DSChannelYarvUpdate.get(), Window->DSChannelYarvComm.get()})
            channel->SetDSPort(std::to_string(Channels->Port()));
    }

    std::uint16_t DiscoveryPort() const { return Window->IdUDPServer1->Bindings().Items(0)->Port(); }

    // The peer's own answer: its host and REST port.
    std::string ServerAnswer() const { return DiscoveryPeer::Answer(Peer.Host(), Peer.Port()); }

    // Sends ABytes as one datagram to the window's discovery socket and waits until the window
    // has handled it.
    void SendDatagram(const std::string& ABytes)
    {
        const size_t before = CountLogged("Yarv Client Received ");
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        ASSERT_GE(socket, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(DiscoveryPort());
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const ssize_t sent =
            ::sendto(socket, ABytes.data(), ABytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ::close(socket);
        ASSERT_EQ(sent, static_cast<ssize_t>(ABytes.size()));
        ASSERT_TRUE(WaitFor([&] { return CountLogged("Yarv Client Received ") > before; }))
            << "the window never read the datagram";
    }

    // The peer answers: the window registers its callbacks and shows the registration panel.
    void FindServer()
    {
        SendDatagram(ServerAnswer());
        ASSERT_TRUE(Window->CallbackChannelRegistered());
        ASSERT_TRUE(Window->LayoutRegister->Visible());
    }

    // Types AName into the name field and clicks the register button, as a player does.
    void RegisterAs(const std::string& AName)
    {
        Window->ComboEditPlayers->UserTyped(AName);
        Window->ApplyPendingLayout();
        const TPointF button = Window->ImageRegister->AbsoluteRect().CenterPoint();
        Window->PointerDown(TMouseButton::mbLeft, {}, button.X, button.Y);
        Window->PointerUp(TMouseButton::mbLeft, {}, button.X, button.Y);
    }

    // Both channels connected to the channel peer with their callbacks.
    bool WaitForChannels() const
    {
        return Channels->WaitUntil([&] { return Channels->Registrations().size() == 2; });
    }

    // A test may stop it and start another on the same port, as a restarted server does.
    std::unique_ptr<ChannelPeer> Channels = std::make_unique<ChannelPeer>();
};
