#pragma once

#include "game/uYarvRenderGame.h"

#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitCardImage.h"
#include "cardtable/UnitPlayerLayout.h"
#include "logging/LoggingUnit.h"
#include "peer/rest/RestPeer.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/PlatformLog.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Timer.h"
#include "server/ClientClassesUnitREST.h"
#include "ui/RecordingDialogService.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The real game window, headless, with its REST connection on a test peer over loopback and
// every dialog recorded. Its discovery Hello goes to 127.0.0.2, where nobody listens, so window
// tests neither broadcast nor reach a discovery peer of another test.
//
// TProbe opens the window's private operations to the tests.
class TGameWindowProbe : public TFormRenderGame {
public:
    using TFormRenderGame::TFormRenderGame;
    using TFormRenderGame::PlayModeText;
    using TFormRenderGame::RegisterChannelCallbacks;
    using TFormRenderGame::SendHello;
    using TFormRenderGame::ShowGameState;
    using TFormRenderGame::ShowPlayerList;
    using TFormRenderGame::ShowTrumpCard;
    using TFormRenderGame::StopDrag;
    using TFormRenderGame::UnregisterClient;

    bool CallbackChannelRegistered() const { return FCallbackChannelRegistered; }
    bool CommChannelRegistered() const { return FCommChannelRegistered; }
    TCardHandLayout* HandRow() const { return FCardLayout1; }
    TCardHandLayout* TableRow() const { return FInPlayLayout1; }
    TPlayerLayout* PlayersRow() const { return FPlayerLayout1; }
    TCard* DragCard() const { return FDragCard; }
    const std::string& CurrentPlayer() const { return FCurrentPlayer; }
};

class GameWindowTest : public ::testing::Test {
protected:
    static constexpr const char* QuietDiscoveryAddress = "127.0.0.2";

    void SetUp() override
    {
        TLogging::ResetToStartValues();
        Log::SetReceiver([this](const std::string& line) { FLogLines.push_back(line); });
        Peer.Start();
        Window = new TGameWindowProbe(&Application);
        FormRenderGame = Window;
        Window->Created();
        Window->IdUDPServer1->SetBroadcastIP(QuietDiscoveryAddress);
        Window->DSRestConnection1->SetHost(Peer.Host());
        Window->DSRestConnection1->SetPort(Peer.Port());
        BeforeShow();
        Window->Show();
        Window->ApplyPendingLayout();
    }

    void TearDown() override
    {
        DestroyWindow();
        Application.OnException = nullptr;
        Log::SetReceiver(nullptr);
        TLogging::ResetToStartValues();
        SetNowFunction(nullptr);
    }

    // Runs between the window's creation and its showing (which binds the discovery socket).
    virtual void BeforeShow() {}

    void DestroyWindow()
    {
        if (!Window)
            return;
        TComponent::Free(Window);
        Window = nullptr;
    }

    // The messages logged since the last call, without the prefix and its ":".
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> messages;
        for (const std::string& line : FLogLines) {
            const size_t colon = line.find(':');
            messages.push_back(colon == std::string::npos ? line : line.substr(colon + 1));
        }
        FLogLines.clear();
        return messages;
    }

    // How many lines logged since the last TakeLog contain APart.
    size_t CountLogged(const std::string& APart) const
    {
        size_t count = 0;
        for (const std::string& line : FLogLines)
            count += line.find(APart) != std::string::npos ? 1 : 0;
        return count;
    }

    // Registered as APlayerName without a server round trip of its own.
    void NameThePlayer(const std::string& APlayerName) { Window->SetPlayerName(APlayerName); }

    // PlayerUpdate answers with this game state from now on.
    void ServeState(const std::string& AStateJSON) { Peer.SetReply("PlayerUpdate", TPeerReply::Result(AStateJSON)); }

    TRestPeer Peer;
    TRecordingDialogService Dialogs;
    TGameWindowProbe* Window = nullptr;

private:
    std::vector<std::string> FLogLines;
};
