#pragma once

#include "PeerChanges.h"

#include "platform/channel/WakeEvent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

// The game server's discovery responder, for tests and the test peer program: answers every
// "Hello" datagram, to the address and port it came from, with the server's JSON answer, and
// records every datagram it receives. Runs on a thread of its own.
class DiscoveryPeer {
public:
    struct Datagram {
        std::string FromIP;
        std::uint16_t FromPort = 0;
        std::string Data;
    };

    // Listens on AAddress at APort (0: a port the system picks) and answers with AAnswer. The
    // program listens on 0.0.0.0:15999 to hear broadcasts. ALog, when given, receives a line
    // for every datagram read and answered, on the peer's thread.
    explicit DiscoveryPeer(std::uint16_t APort = 0, const std::string& AAddress = "127.0.0.1",
                           std::string AAnswer = Answer("127.0.0.1", 16000),
                           std::function<void(const std::string&)> ALog = {});
    ~DiscoveryPeer();
    DiscoveryPeer(const DiscoveryPeer&) = delete;
    DiscoveryPeer& operator=(const DiscoveryPeer&) = delete;

    std::uint16_t Port() const { return FPort; }

    // Later answers name this host and REST port.
    void SetAnswer(const std::string& AHost, int ARestPort);
    // Later answers are these bytes, unchanged (for answers a client must reject).
    void SetRawAnswer(std::string ABytes);

    std::vector<Datagram> Received() const;
    int Answered() const;

    bool WaitUntil(const std::function<bool()>& ACondition,
                   std::chrono::milliseconds ATimeout = std::chrono::seconds(20)) const;

    // The server's answer as protocols.md section 1 gives it.
    static std::string Answer(const std::string& AHost, int ARestPort);

private:
    void Run();
    void ReadOne();

    std::uint16_t FPort = 0;
    TFileDescriptor FSocket;
    const std::function<void(const std::string&)> FLog;
    TWakeEvent FWake;
    std::thread FThread;

    // Guards everything below.
    PeerChanges FChanges;
    bool FStopping = false;
    std::string FAnswer;
    std::vector<Datagram> FReceived;
    int FAnswered = 0;
};
