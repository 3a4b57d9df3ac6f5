#pragma once

#include "uGameState.h"
#include "uSignalledRefresh.h"

#include "platform/channel/DBXCallback.h"
#include "platform/rtl/DateTime.h"
#include "platform/udp/IdSocketHandle.h"
#include "platform/ui/Form.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Exception;
class TBitmap;
class TCard;
class TCardHandLayout;
class TColorButton;
class TComboEdit;
class TDSClientCallbackChannelManager;
class TDSRestConnection;
class TEdit;
class TFloatAnimation;
class TGestureManager;
class TIdUDPListenerThread;
class TIdUDPServer;
class TImage;
class TImageList;
class TJSONValue;
class TLabel;
class TLayout;
class TListView;
class TMemo;
class TPlayerLayout;
class TRectangle;
class TServerMethods1Client;
class TStyleBook;
class TTimer;
enum class TIdStatus;
struct TGestureEventInfo;

// The game window: finds the server, registers the player, follows the server's signals,
// draws every game state and sends the player's moves.
//
// One class, its behaviour split by topic:
//   uYarvRenderGame.Layout.cpp        the designed component tree
//   uYarvRenderGame.cpp               creation, showing, sizing, closing, destruction
//   uYarvRenderGame.Discovery.cpp     finding the server by UDP broadcast
//   uYarvRenderGame.Registration.cpp  the player's name and the callback channels
//   uYarvRenderGame.Refresh.cpp       drawing a game state
//   uYarvRenderGame.Moves.cpp         dragging cards onto the table
//   uYarvRenderGame.EndTurn.cpp       the end-turn button, its lock, and a new deal
//   uYarvRenderGame.PlayerList.cpp    the player list overlay
//   uYarvRenderGame.StatusPanel.cpp   the status panel of the bottom bar
// Everything runs on the main thread; the channel callbacks only queue a refresh.
class TFormRenderGame : public TForm {
public:
    explicit TFormRenderGame(TComponent* AOwner);
    ~TFormRenderGame() override;

    // -- the designed tree (uYarvRenderGame.Layout.cpp), in layout order --------------------
    // The green felt under everything.
    TRectangle* RectangleBackground = nullptr;
    TImage* ImageFeltFibres = nullptr;
    // The band of the player's own hand.
    TLayout* LayoutCards = nullptr;
    TMemo* Memo1 = nullptr; // never shown
    // The bottom bar: the connection swatch (ColorButton1: red until the channels are
    // registered, then green) at its left, the end-turn button at its right, and between them
    // the status layer (LayoutStatus: the dark strip with the status text LabelStatus and, at
    // its right, the server picture Image1, a computer with cards, which says Hello again)
    // under the message layer (LayoutMessages: "Defender.  Kill the cards or pick them up"
    // in LayoutKill/Label3, "You can play cards..." in LayoutPlay/Label1, "Send cards to next
    // player" in LayoutSend/Label2).
    TLayout* LayoutBottom = nullptr;
    TColorButton* ColorButton1 = nullptr;
    TLayout* Layout2 = nullptr;
    TLayout* LayoutStatus = nullptr;
    TRectangle* Rectangle5 = nullptr;
    TFloatAnimation* FloatAnimationShowStatus = nullptr;
    TLabel* LabelStatus = nullptr;
    TImage* Image1 = nullptr;
    TLayout* LayoutMessages = nullptr;
    TLayout* LayoutKill = nullptr;
    TLabel* Label3 = nullptr;
    TLayout* LayoutPlay = nullptr;
    TLabel* Label1 = nullptr;
    TLayout* LayoutSend = nullptr;
    TLabel* Label2 = nullptr;
    // The end-turn button: a fanned stack of card backs ("Pick Up") or a knife through a card
    // ("Kill"), the caption LabelEndTurn, and over it the dark lock with the red countdown.
    TLayout* ButtonEndTurn = nullptr;
    TImage* ImagePickUp = nullptr;
    TImage* ImageKill = nullptr;
    TLabel* LabelEndTurn = nullptr;
    TRectangle* RectangleDisableEndTurn = nullptr;
    TLabel* LabelEndTurnTimer = nullptr;
    // The top band: the other players' avatars and card counts, an invisible shade over them
    // that takes double clicks (they open the player list), and at the right the deal picture
    // (a patience layout of cards) under its shade Rectangle1 and the "Deal" label Label6.
    TLayout* LayoutTop = nullptr;
    TLayout* LayoutPlayers = nullptr;
    TRectangle* RectanglePlayerTouchArea = nullptr;
    TImage* ImageDeal = nullptr;
    TRectangle* Rectangle1 = nullptr;
    TLabel* Label6 = nullptr;
    // The table band: the cards in play with the big yellow line over them (LabelWinner:
    // whose turn it is, or who lost), and at the left the deck (a card back with the trump
    // card on it and the count in a dark square, Rectangle2) beside the discard pile (a
    // gravestone with its count).
    TLayout* LayoutCenter = nullptr;
    TLayout* LayoutInPlay = nullptr;
    TFloatAnimation* FloatAnimationRotateCards = nullptr;
    TLabel* LabelWinner = nullptr;
    TLayout* LayoutRight = nullptr;
    TLayout* LayoutBoneYard = nullptr;
    TImage* ImageBoneYard = nullptr;
    TLabel* LabelBoneyardCount = nullptr;
    TLayout* LayoutCardDeck = nullptr;
    TImage* ImageCardDeck = nullptr;
    TRectangle* Rectangle2 = nullptr;
    TLabel* LabelDeckCount = nullptr;
    // The registration panel in the middle: "Enter Your Name" (Label4), the black name box
    // (Rectangle4) holding the name field with its drop-down of known names, and the
    // Register picture.
    TLayout* LayoutRegister = nullptr;
    TRectangle* Rectangle3 = nullptr;
    TLabel* Label4 = nullptr;
    TRectangle* Rectangle4 = nullptr;
    TEdit* EditPlayerName = nullptr; // never shown
    TComboEdit* ComboEditPlayers = nullptr;
    TImage* ImageRegister = nullptr;
    TTimer* TimerServerWatchdog = nullptr; // says Hello again until the channels are registered
    // The player list over the whole window: a dark shade (Rectangle6, a click closes it) and
    // in its middle "Current Players" above the list whose rows can be deleted.
    TLayout* LayoutPlayerList = nullptr;
    TRectangle* Rectangle6 = nullptr;
    TLayout* Layout3 = nullptr;
    TLabel* LabelPlayerList = nullptr;
    TListView* ListViewPlayerList = nullptr;
    TTimer* TimerEndTurnClock = nullptr; // counts the end-turn lock down
    TStyleBook* StyleBook1 = nullptr;
    TImageList* ImageListCards = nullptr; // the 52 card faces
    TGestureManager* GestureManager1 = nullptr;
    // The network components. They are also the seams tests use to keep traffic on loopback:
    // the REST connection's host and port, the discovery broadcast address, the channels' port.
    std::unique_ptr<TDSClientCallbackChannelManager> DSChannelYarvUpdate;
    std::unique_ptr<TIdUDPServer> IdUDPServer1;
    std::unique_ptr<TDSClientCallbackChannelManager> DSChannelYarvComm;
    std::unique_ptr<TDSRestConnection> DSRestConnection1;

    // -- properties -------------------------------------------------------------------------
    int PlayerID() const { return FPlayerID; }
    void SetPlayerID(int AValue) { FPlayerID = AValue; }
    const std::string& ClientID() const { return FClientID; }
    void SetClientID(const std::string& AValue) { FClientID = AValue; }
    const std::string& PlayerName() const { return FPlayerName; }
    void SetPlayerName(const std::string& AName);
    bool IsDragging() const { return FIsDragging; }
    void SetIsDragging(bool AValue) { FIsDragging = AValue; }
    float CardWidth() const { return FCardWidth; }
    void SetCardWidth(float AValue) { FCardWidth = AValue; }
    float CardHeight() const { return FCardHeight; }
    void SetCardHeight(float AValue) { FCardHeight = AValue; }
    int PlayMode() const { return static_cast<int>(FPlayMode); }
    void SetPlayMode(int AValue) { FPlayMode = static_cast<GameState::TPlayMode>(AValue); }
    TServerMethods1Client* YarvServer() const { return FYarvServer.get(); }
    const TJSONValue* LastData() const { return FLastData; }
    void SetLastData(const TJSONValue* AValue) { FLastData = AValue; }
    TDateTime LastDataTime() const { return FLastDataTime; }
    void SetLastDataTime(TDateTime AValue) { FLastDataTime = AValue; }
    int64_t EndTurnDelay() const { return FEndTurnDelay; }
    void SetEndTurnDelay(int64_t AValue) { FEndTurnDelay = AValue; }

    // -- the window's life (uYarvRenderGame.cpp) --------------------------------------------
    void FormCreate(TObject* Sender);
    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    void FormDestroy(TObject* Sender);
    void LayoutRightResize(TObject* Sender);
    void LayoutInPlayResize(TObject* Sender);
    void AppException(TObject* Sender, const Exception& E);

    // -- discovery (uYarvRenderGame.Discovery.cpp) ------------------------------------------
    void TimerServerWatchdogTimer(TObject* Sender);
    void Image1Click(TObject* Sender);
    void IdUDPServer1UDPRead(TIdUDPListenerThread* AThread, const TIdBytes& AData, TIdSocketHandle* ABinding);
    void IdUDPServer1Status(TObject* ASender, TIdStatus AStatus, const std::string& AStatusText);
    void IdUDPServer1UDPException(TIdUDPListenerThread* AThread, TIdSocketHandle* ABinding, const std::string& AMessage,
                                  const std::string& AExceptionClass);

    // -- registration and the channels (uYarvRenderGame.Registration.cpp) -------------------
    void ButtonRegisterClick(TObject* Sender);
    void DSChannelYarvUpdateServerConnectionError(TObject* Sender);
    void DSChannelYarvCommServerConnectionError(TObject* Sender);
    // Any thread: asks for a refresh on the main thread and returns at once; signals that come
    // faster than refreshes run are merged. Data is not read.
    void QueueUpdate(const TJSONValue* Data);

    // -- drawing a game state (uYarvRenderGame.Refresh.cpp) ---------------------------------
    // Fetches the game state and brings the whole window in line with it. Data is not read.
    void Update(const TJSONValue* Data);
    void LayoutCardDeckResize(TObject* Sender);

    // -- card moves (uYarvRenderGame.Moves.cpp) ---------------------------------------------
    void HandMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
    void HandMouseMove(TObject* Sender, TShiftState Shift, float X, float Y);
    void HandMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
    void LayoutInPlayMouseMove(TObject* Sender, TShiftState Shift, float X, float Y);
    void LayoutInPlayMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
    void FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
    // Every release, wherever it landed, after its control has handled it.
    void FormPointerReleased(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);

    // -- end turn and new game (uYarvRenderGame.EndTurn.cpp) --------------------------------
    void ButtonEndTurn2Click(TObject* Sender);
    void RectangleDisableEndTurnClick(TObject* Sender);
    void TimerEndTurnClockTimer(TObject* Sender);
    void ImageDealClick(TObject* Sender);

    // -- player list (uYarvRenderGame.PlayerList.cpp) ---------------------------------------
    void LayoutTopDblClick(TObject* Sender);
    void RectanglePlayerTouchAreaDblClick(TObject* Sender);
    void LayoutTopGesture(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled);
    void Rectangle6Click(TObject* Sender);
    void ListViewPlayerListDeletingItem(TObject* Sender, int AIndex, bool& ACanDelete);

    // -- status panel (uYarvRenderGame.StatusPanel.cpp) -------------------------------------
    void ColorButton1Click(TObject* Sender);
    void LayoutMessagesClick(TObject* Sender);
    void LayoutStatusClick(TObject* Sender);

protected:
    // Discovery.
    void StartDiscovery();
    // Up to 19 ports, from a random one in 15000..15899 downwards; false when none was free.
    bool BindDiscoverySocket(bool ALogFailures);
    // Quietly binds the discovery socket first where that has failed so far. A Hello that
    // cannot go out is logged and shown in the status text, never raised.
    void SendHello();
    // Fills the name list from the server's roster; on a failure empties it and raises.
    void ShowServerPlayerNames();
    // Registration and the channels.
    void RegisterChannelCallbacks();
    void UnregisterClient();
    // A channel's connection failed or was lost: the registration goes and discovery resumes.
    void ChannelLost(TDSClientCallbackChannelManager& AChannel);
    // Drawing a game state: everything of a refresh after the fetch.
    void ShowGameState(const TJSONValue* AState);
    std::string PlayModeText(int AMode) const;
    void ShowTrumpCard(int ACardIndex);
    // Card moves.
    void StopDrag();
    // Puts the drag card's centre under the pointer (X, Y in AContainer's coordinates).
    void FollowPointer(TObject* Sender, const TControl& AContainer, float X, float Y);
    // What a release over the table does while a card is dragged; raises when a call fails.
    void DropOnTable(float X, float Y);
    // Player list.
    void ShowPlayerList();

    // -- own fields -------------------------------------------------------------------------
    bool FCallbackChannelRegistered = false;
    bool FCommChannelRegistered = false;
    // Registrations in a row whose channel never came up; they lengthen the Hello interval.
    int FFailedRegistrations = 0;
    TCardHandLayout* FCardLayout1 = nullptr;
    TCardHandLayout* FInPlayLayout1 = nullptr;
    TPlayerLayout* FPlayerLayout1 = nullptr;
    std::string FPlayerName;
    int FPlayerID = 0;
    bool FIsDragging = false;
    int FDragSourceID = 0;
    TCard* FDragCard = nullptr;
    float FCardHeight = 0;
    float FCardWidth = 0;
    bool FShowDebug = false;
    GameState::TPlayMode FPlayMode = GameState::TPlayMode::Sending;
    std::unique_ptr<TServerMethods1Client> FYarvServer;
    // Owned by the REST client's PlayerUpdate command, valid until its next call.
    const TJSONValue* FLastData = nullptr;
    TDateTime FLastDataTime = 0;
    int64_t FEndTurnDelay = 0;
    std::string FClientID;
    std::string FCurrentPlayer;

private:
    // The refresh the server's signals ask for, merged while one waits or runs.
    TSignalledRefresh FSignalledRefresh{this, [this] { Update(nullptr); }};
    // The application's exception handler is this window's until the window goes.
    bool FAppExceptionInstalled = false;

    // The designed tree (uYarvRenderGame.Layout.cpp).
    void BuildLayout();
    // Each table picture's bitmap and the picture it shows, from BuildLayout until shown.
    std::vector<std::pair<TBitmap*, std::string>> FTablePictureBitmaps;
    // Shows each table picture in its image (uYarvRenderGame.Layout.cpp).
    void ShowTablePictures();
    void BindEvents();
};

// A callback registered on each server channel: every message queues one refresh of the
// window. Runs on the channel manager's thread.
class TYarvCallback : public TDBXNamedCallback {
public:
    using TDBXNamedCallback::TDBXNamedCallback;
    std::unique_ptr<TJSONValue> Execute(const TJSONValue* Arg) override;
};

// The one game window, from its creation to the end of the run.
extern TFormRenderGame* FormRenderGame;
