/*
 * Runs the discovery responder on a thread of its own. The constructor binds a UDP socket and
 * starts Run, which polls that socket and the wake event until the destructor sets FStopping and
 * wakes it. Each readable datagram goes through ReadOne, which replies to "Hello" with the current
 * answer, then records the datagram under FChanges.Mutex and calls Note so that WaitUntil callers
 * re-check their conditions. SetAnswer and SetRawAnswer replace the answer under the same lock,
 * and ReadOne copies it before sending.
 */
#include "DiscoveryPeer.h"
#include "PeerSocket.h"

#include "platform/json/JSON.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

// FPort is declared before FSocket, so it holds APort when BindPeerSocket runs, and then takes the
// bound port.
DiscoveryPeer::DiscoveryPeer(std::uint16_t APort, const std::string& AAddress, std::string AAnswer,
                             std::function<void(const std::string&)> ALog)
    : FPort(APort), FSocket(BindPeerSocket(SOCK_DGRAM, AAddress, FPort, "Discovery peer")), FLog(std::move(ALog)),
      FAnswer(std::move(AAnswer))
{
    FThread = std::thread([this]() { Run(); });
}

DiscoveryPeer::~DiscoveryPeer()
{
    {
        const std::lock_guard lock(FChanges.Mutex);
        // FStopping is set before the wake, so Run sees it on the check that follows the wake;
        // join then waits for the thread to return.
        FStopping = true;
    }
    FWake.Wake();
    FThread.join();
}

std::string DiscoveryPeer::Answer(const std::string& AHost, int ARestPort)
{
    TJSONObject answer;
    answer.AddPair("Application", "card table server")
        .AddPair("Host", AHost)
        .AddPair("Port", std::make_unique<TJSONNumber>(static_cast<long long>(ARestPort)));
    return answer.ToJSON();
}

void DiscoveryPeer::SetAnswer(const std::string& AHost, int ARestPort)
{
    SetRawAnswer(Answer(AHost, ARestPort));
}

void DiscoveryPeer::SetRawAnswer(std::string ABytes)
{
    const std::lock_guard lock(FChanges.Mutex);
    FAnswer = std::move(ABytes);
}

std::vector<DiscoveryPeer::Datagram> DiscoveryPeer::Received() const
{
    const std::lock_guard lock(FChanges.Mutex);
    return FReceived;
}

int DiscoveryPeer::Answered() const
{
    const std::lock_guard lock(FChanges.Mutex);
    return FAnswered;
}

bool DiscoveryPeer::WaitUntil(const std::function<bool()>& ACondition, std::chrono::milliseconds ATimeout) const
{
    return FChanges.WaitUntil(ACondition, ATimeout);
}

void DiscoveryPeer::Run()
{
    for (;;) {
        {
            const std::lock_guard lock(FChanges.Mutex);
            if (FStopping)
                return;
        }
        pollfd descriptors[2] = {{FSocket.Get(), POLLIN, 0}, {FWake.Descriptor(), POLLIN, 0}};
        // poll blocks with no timeout; when it fails, e.g. when interrupted, the loop checks
        // FStopping and polls again.
        if (::poll(descriptors, 2, -1) < 0)
            continue;
        // Draining the wake event keeps the next poll from returning at once for the same wake.
        if (descriptors[1].revents)
            FWake.Drain();
        if (descriptors[0].revents)
            ReadOne();
    }
}

void DiscoveryPeer::ReadOne()
{
    // 64 KiB is more than the largest UDP payload, so no datagram is cut short; only the bytes
    // received are kept.
    std::string buffer(64 * 1024, '\0');
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t received =
        ::recvfrom(FSocket.Get(), buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0)
        return;
    char fromText[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, fromText, sizeof fromText);
    Datagram datagram{fromText, ntohs(from.sin_port), buffer.substr(0, static_cast<size_t>(received))};

    // Only a datagram of exactly "Hello" is answered; anything else, e.g. "Hello\n", is recorded
    // but gets no reply.
    const bool hello = datagram.Data == "Hello";
    std::string answer;
    {
        const std::lock_guard lock(FChanges.Mutex);
        answer = FAnswer;
    }
    const std::string sender = datagram.FromIP + ":" + std::to_string(datagram.FromPort);
    if (FLog)
        FLog("discovery <- " + sender + " " + datagram.Data);
    if (hello) {
        ::sendto(FSocket.Get(), answer.data(), answer.size(), 0, reinterpret_cast<const sockaddr*>(&from), length);
        if (FLog)
            FLog("discovery -> " + sender + " " + answer);
    }
    // Recording comes after the reply, so once a test sees Answered() rise, the answer has already
    // been sent.
    const std::lock_guard lock(FChanges.Mutex);
    FReceived.push_back(std::move(datagram));
    FAnswered += hello ? 1 : 0;
    FChanges.Note();
}
