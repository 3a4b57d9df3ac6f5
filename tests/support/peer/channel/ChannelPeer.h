#pragma once

#include "PeerChanges.h"

#include "platform/channel/WakeEvent.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The game server's callback channel endpoint, for tests and the test peer program: accepts
// channel connections, acknowledges registrations, pushes invoke and broadcast messages on
// request and records everything it reads. It runs on a thread of its own, so a client may
// block its main thread (as unregistering does) while the peer answers.
class ChannelPeer {
public:
    struct Registration {
        std::string Manager;
        std::string Callback;
        std::vector<std::string> Channels;
    };
    // A client's answer to a pushed message: its "result" and "error" members as JSON text
    // (empty when absent).
    struct Answer {
        std::string Manager;
        std::string Result;
        std::string Error;
    };

    // Listens on AAddress at APort (0: a port the system picks). ALog, when given, receives a
    // line for every message read and pushed, on the peer's thread.
    explicit ChannelPeer(std::uint16_t APort = 0, const std::string& AAddress = "127.0.0.1",
                         std::function<void(const std::string&)> ALog = {});
    ~ChannelPeer();
    ChannelPeer(const ChannelPeer&) = delete;
    ChannelPeer& operator=(const ChannelPeer&) = delete;

    std::uint16_t Port() const { return FPort; }

    // A connect or register of this callback id is acknowledged with AError; an empty AError
    // accepts it again.
    void RefuseRegistration(const std::string& ACallbackId, const std::string& AError);
    // False leaves unregistrations unanswered.
    void SetAnswerUnregister(bool AAnswer);

    // Pushes a message for one callback to the connection that registered it; gives the
    // message id, or -1 when no connection holds that callback.
    int Invoke(const std::string& ACallbackId, const std::string& AArgJSON = "{}");
    // Pushes a broadcast to every connection with a callback on AChannel; gives the message
    // id (the same for all of them), or -1 when nobody listens.
    int Broadcast(const std::string& AChannel, const std::string& AArgJSON = "{}");
    // Writes ABytes unchanged to the manager's connection (garbage, over-long lines...).
    void SendRaw(const std::string& AManagerId, const std::string& ABytes);
    // Sends {"op":"close"} to the manager's connection and closes it.
    void CloseChannel(const std::string& AManagerId);
    // Closes every client connection at once, as a server that goes away does.
    void DropConnections();

    // Every line read from every connection, in order of arrival.
    std::vector<std::string> Received() const;
    // Callbacks registered on open connections, in order of registration.
    std::vector<Registration> Registrations() const;
    std::vector<Answer> Answers(int AId) const;
    int AcceptedConnections() const;
    int OpenConnections() const;

    // Waits until ACondition (which may call the accessors above) holds, re-checking it after
    // every change the peer records. False when the time ran out first.
    bool WaitUntil(const std::function<bool()>& ACondition,
                   std::chrono::milliseconds ATimeout = std::chrono::seconds(20)) const;

private:
    struct Connection;

    void Run();
    void RunCommand(std::function<void()> ACommand);
    void Accept();
    void ReadFrom(Connection& AConnection);
    void Handle(Connection& AConnection, const std::string& ALine);
    void Register(Connection& AConnection, const std::string& ACallbackId, const std::vector<std::string>& AChannels);
    void Send(Connection& AConnection, const std::string& ALine);
    void CloseConnection(Connection& AConnection);
    void Log(const std::string& AText);

    std::uint16_t FPort = 0;
    TFileDescriptor FListen;
    const std::function<void(const std::string&)> FLog;
    TWakeEvent FWake;
    std::thread FThread;

    // The peer thread's own: the open connections.
    std::vector<std::unique_ptr<Connection>> FConnections;

    // Guards everything below.
    PeerChanges FChanges;
    bool FStopping = false;
    std::vector<std::function<void()>> FCommands;
    std::map<std::string, std::string> FRefusals;
    bool FAnswerUnregister = true;
    int FNextId = 1;
    int FNextConnection = 1;
    std::vector<std::string> FReceived;
    std::vector<std::pair<int, Registration>> FRegistrations; // with the connection's number
    std::map<int, std::vector<Answer>> FAnswers;
    int FAccepted = 0;
    int FOpen = 0;
};
