#pragma once

#include "DBXCallback.h"

#include "platform/rtl/TObject.h"

#include <functional>
#include <memory>
#include <string>
#include <thread>

class TChannelState;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// The client end of one server callback channel. Its first registered callback opens a TCP
// connection to DSHostname:DSPort on a thread of the manager's own; that thread reads the
// server's messages, calls the callbacks (Execute) and answers. Every other operation runs on
// the main thread. A connection that fails, is refused or breaks the protocol ends the thread
// and is reported once through OnServerConnectionError, on the main thread. Callbacks are
// released on the main thread too (the manager's thread), never on the channel's.
class TDSClientCallbackChannelManager : public TObject {
public:
    TDSClientCallbackChannelManager();
    // Closes the channel and joins the thread: no callback runs after this returns.
    ~TDSClientCallbackChannelManager() override;
    TDSClientCallbackChannelManager(const TDSClientCallbackChannelManager&) = delete;
    TDSClientCallbackChannelManager& operator=(const TDSClientCallbackChannelManager&) = delete;

    // The settings are read when the connection opens; later changes apply to the next one.
    const std::string& ManagerId() const { return FManagerId; }
    void SetManagerId(std::string AValue) { FManagerId = std::move(AValue); }
    const std::string& ChannelName() const { return FChannelName; }
    void SetChannelName(std::string AValue) { FChannelName = std::move(AValue); }
    const std::string& DSHostname() const { return FDSHostname; }
    void SetDSHostname(std::string AValue) { FDSHostname = std::move(AValue); }
    // The TCP port as decimal text.
    const std::string& DSPort() const { return FDSPort; }
    void SetDSPort(std::string AValue) { FDSPort = std::move(AValue); }
    // Only "tcp/ip" is spoken; any other protocol fails the connection.
    const std::string& CommunicationProtocol() const { return FCommunicationProtocol; }
    void SetCommunicationProtocol(std::string AValue) { FCommunicationProtocol = std::move(AValue); }

    // Registers Callback under its name, listening on the channels named in ChannelNames
    // (separated by commas). The first callback starts the connection and returns true at
    // once, without waiting for it. False when a callback with that name is registered already
    // (or Callback is null); the manager then does not keep it.
    bool RegisterCallback(const std::string& ChannelNames, std::shared_ptr<TDBXNamedCallback> Callback);

    // Drops the callback and tells the server, waiting for its answer for at most 5 s. The last
    // callback also closes the channel and joins the thread. False when no such callback is
    // registered.
    bool UnregisterCallback(const std::string& CallbackId);

    const TNotifyEvent& OnServerConnectionError() const { return FOnServerConnectionError; }
    void SetOnServerConnectionError(TNotifyEvent AHandler) { FOnServerConnectionError = std::move(AHandler); }

    // Why the last connection failed; set just before OnServerConnectionError runs.
    const std::string& StateError() const { return FStateError; }
    // Whether the server had accepted that connection (acknowledged its connect): a channel
    // that worked and was lost, rather than one that never came up. Set with StateError.
    bool WasConnected() const { return FWasConnected; }
    // Whether the server has acknowledged the connect of the current connection, or of the
    // last one once it ended: the channel came up.
    bool ConnectAccepted() const;

private:
    void StartConnection();
    void StopConnection();
    // A report of a connection that a newer one has replaced since is dropped: it would speak
    // of a channel that is no longer the manager's.
    void ReportConnectionError(const std::string& AReason, bool AWasConnected, unsigned AConnection);
    // Drops the callbacks the connection thread let go of, on the manager's own thread.
    void ReleaseCallbacks();

    std::string FManagerId;
    std::string FChannelName;
    std::string FDSHostname;
    std::string FDSPort = "211";
    std::string FCommunicationProtocol = "tcp/ip";
    TNotifyEvent FOnServerConnectionError;
    std::string FStateError;
    bool FWasConnected = false;
    // Counts the connections started, so that a report can name the one it is about.
    unsigned FConnections = 0;

    std::shared_ptr<TChannelState> FState;
    std::thread FThread;
};
