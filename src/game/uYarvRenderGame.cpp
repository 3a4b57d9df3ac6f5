// The window's life: creation, showing, sizing, closing and destruction, and the
// application-wide exception handler.
#include "uYarvRenderGame.h"

#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitPlayerLayout.h"
#include "logging/LoggingUnit.h"
#include "logging/Stringhelper.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Application.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Timer.h"
#include "server/ClientClassesUnitREST.h"

#include <functional>

// Brings the game window to life and takes it down. The constructor builds the component tree,
// binds every handler and sizes the window. FormCreate, bound as OnCreate, installs the
// application exception handler, makes the REST client and a random client ID that names both
// callback channels, and adds the hand, players and in-play layouts. FormShow hides the overlays
// and starts server discovery, and FormResize splits the height into bands. Teardown unregisters
// the client, closes the channels, and hands back the global pointer and the exception handler.
TFormRenderGame* FormRenderGame = nullptr;

namespace {

// The client ID's characters are ASCII letters and digits, 62 in all and one byte each, so a
// 32-character ID is also 32 bytes long.
const std::string kClientIDAlphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890";
constexpr int kClientIDLength = 32;

} // namespace

TFormRenderGame::TFormRenderGame(TComponent* AOwner) : TForm(AOwner)
{
    // BuildLayout must run first, because BindEvents dereferences the controls and the network
    // components, which start as null pointers.
    BuildLayout();
    BindEvents();
    // The design size, set once the handlers are bound, so the window is laid out as it will
    // first be shown.
    SetClientSize(1013, 597);
    ShowTablePictures();
}

TFormRenderGame::~TFormRenderGame()
{
    // The channel threads reach this window through FormRenderGame: close them first, so no
    // callback runs while the window goes.
    DSChannelYarvUpdate.reset();
    DSChannelYarvComm.reset();
    // The global is cleared only while it still names this window, so destroying another instance
    // leaves the live window reachable.
    if (FormRenderGame == this)
        FormRenderGame = nullptr;
    // The handler is removed only if FormCreate installed it. A window that never got OnCreate
    // leaves the application's handler alone.
    if (FAppExceptionInstalled)
        Application.OnException = nullptr;
}

void TFormRenderGame::BindEvents()
{
    using std::bind_front;
    OnCreate = bind_front(&TFormRenderGame::FormCreate, this);
    OnShow = bind_front(&TFormRenderGame::FormShow, this);
    OnResize = bind_front(&TFormRenderGame::FormResize, this);
    OnClose = bind_front(&TFormRenderGame::FormClose, this);
    OnDestroy = bind_front(&TFormRenderGame::FormDestroy, this);
    OnMouseUp = bind_front(&TFormRenderGame::FormMouseUp, this);
    OnPointerReleased = bind_front(&TFormRenderGame::FormPointerReleased, this);

    LayoutTop->OnDblClick = bind_front(&TFormRenderGame::LayoutTopDblClick, this);
    LayoutTop->OnGesture = bind_front(&TFormRenderGame::LayoutTopGesture, this);
    RectanglePlayerTouchArea->OnDblClick = bind_front(&TFormRenderGame::RectanglePlayerTouchAreaDblClick, this);
    ImageDeal->OnClick = bind_front(&TFormRenderGame::ImageDealClick, this);
    // The Deal label forwards to the same handler as the deal picture, so a click on either deals.
    Label6->OnClick = bind_front(&TFormRenderGame::ImageDealClick, this);
    LayoutInPlay->OnMouseMove = bind_front(&TFormRenderGame::LayoutInPlayMouseMove, this);
    LayoutInPlay->OnMouseUp = bind_front(&TFormRenderGame::LayoutInPlayMouseUp, this);
    LayoutInPlay->OnResize = bind_front(&TFormRenderGame::LayoutInPlayResize, this);
    LayoutRight->OnResize = bind_front(&TFormRenderGame::LayoutRightResize, this);
    LayoutCardDeck->OnResize = bind_front(&TFormRenderGame::LayoutCardDeckResize, this);
    ColorButton1->OnClick = bind_front(&TFormRenderGame::ColorButton1Click, this);
    LayoutStatus->OnClick = bind_front(&TFormRenderGame::LayoutStatusClick, this);
    Image1->OnClick = bind_front(&TFormRenderGame::Image1Click, this);
    LayoutMessages->OnClick = bind_front(&TFormRenderGame::LayoutMessagesClick, this);
    // All four faces of the end-turn button share one handler, so a click that lands on a picture
    // or on the caption counts as a click on the button.
    for (TControl* face : {static_cast<TControl*>(ButtonEndTurn), static_cast<TControl*>(ImagePickUp),
                           static_cast<TControl*>(ImageKill), static_cast<TControl*>(LabelEndTurn)})
        face->OnClick = bind_front(&TFormRenderGame::ButtonEndTurn2Click, this);
    RectangleDisableEndTurn->OnClick = bind_front(&TFormRenderGame::RectangleDisableEndTurnClick, this);
    ImageRegister->OnClick = bind_front(&TFormRenderGame::ButtonRegisterClick, this);
    Rectangle6->OnClick = bind_front(&TFormRenderGame::Rectangle6Click, this);
    ListViewPlayerList->OnDeletingItem = bind_front(&TFormRenderGame::ListViewPlayerListDeletingItem, this);
    TimerServerWatchdog->OnTimer = bind_front(&TFormRenderGame::TimerServerWatchdogTimer, this);
    TimerEndTurnClock->OnTimer = bind_front(&TFormRenderGame::TimerEndTurnClockTimer, this);
    DSChannelYarvUpdate->SetOnServerConnectionError(
        bind_front(&TFormRenderGame::DSChannelYarvUpdateServerConnectionError, this));
    DSChannelYarvComm->SetOnServerConnectionError(
        bind_front(&TFormRenderGame::DSChannelYarvCommServerConnectionError, this));
    IdUDPServer1->SetOnUDPRead(bind_front(&TFormRenderGame::IdUDPServer1UDPRead, this));
    IdUDPServer1->SetOnStatus(bind_front(&TFormRenderGame::IdUDPServer1Status, this));
    IdUDPServer1->SetOnUDPException(bind_front(&TFormRenderGame::IdUDPServer1UDPException, this));
}

void TFormRenderGame::FormCreate(TObject* Sender)
{
    // FAppExceptionInstalled records that the handler was installed, so the destructor removes
    // only a handler this window set.
    Application.OnException = std::bind_front(&TFormRenderGame::AppException, this);
    FAppExceptionInstalled = true;
    // This dereferences DSRestConnection1, so the connection must exist by OnCreate. The REST
    // client lives until FormDestroy.
    FYarvServer = std::make_unique<TServerMethods1Client>(*DSRestConnection1);
    // The ID is 32 picks from the 62-character alphabet. The suffixes give the two channel
    // managers distinct IDs built from one client ID, "<id>-Update" and "<id>-Comm".
    FClientID = RandomString(kClientIDLength, kClientIDAlphabet);
    DSChannelYarvUpdate->SetManagerId(FClientID + "-Update");
    DSChannelYarvComm->SetManagerId(FClientID + "-Comm");
    SetCaption("Yarv []");

    // In the player's hand the card names are hidden, and the three mouse handlers drive dragging
    // a card out of it.
    FCardLayout1 = new TCardHandLayout(LayoutCards);
    LayoutCards->AddObject(FCardLayout1);
    FCardLayout1->SetImageListCards(ImageListCards);
    FCardLayout1->SetNamesVisible(false);
    FCardLayout1->OnMouseDown = std::bind_front(&TFormRenderGame::HandMouseDown, this);
    FCardLayout1->OnMouseMove = std::bind_front(&TFormRenderGame::HandMouseMove, this);
    FCardLayout1->OnMouseUp = std::bind_front(&TFormRenderGame::HandMouseUp, this);

    FPlayerLayout1 = new TPlayerLayout(LayoutPlayers);
    FPlayerLayout1->SetItemHeight(100);
    FPlayerLayout1->SetItemWidth(100);
    LayoutPlayers->AddObject(FPlayerLayout1);
    // Above the players row, so double clicks on the row still open the player list.
    RectanglePlayerTouchArea->BringToFront();

    FInPlayLayout1 = new TCardHandLayout(LayoutInPlay);
    LayoutInPlay->AddObject(FInPlayLayout1);
    FInPlayLayout1->SetImageListCards(ImageListCards);
    // The in-play cards forward moves and releases to the same handlers as LayoutInPlay, so a drag
    // that ends over a card in play is handled as one that ends over the table.
    FInPlayLayout1->OnMouseMove = std::bind_front(&TFormRenderGame::LayoutInPlayMouseMove, this);
    FInPlayLayout1->OnMouseUp = std::bind_front(&TFormRenderGame::LayoutInPlayMouseUp, this);

    // These are the defaults for the card size, play mode, end-turn delay and debug view.
    FCardWidth = 100;
    FCardHeight = 150;
    FPlayMode = GameState::TPlayMode::None;
    FEndTurnDelay = 5;
    FShowDebug = false;

    // Both channels get the same port and protocol and differ only by the manager ID set above.
    for (TDSClientCallbackChannelManager* channel : {DSChannelYarvUpdate.get(), DSChannelYarvComm.get()}) {
        channel->SetDSPort("211");
        channel->SetCommunicationProtocol("tcp/ip");
    }
}

void TFormRenderGame::FormShow(TObject* Sender)
{
    // The window starts in the discovery state: registration, the player list and every turn
    // message are hidden, the status strip is transparent, and the connection swatch is red.
    LayoutRegister->SetVisible(false);
    LayoutPlayerList->SetVisible(false);
    LayoutStatus->SetOpacity(0);
    StartDiscovery();
    LayoutPlay->SetVisible(false);
    LayoutKill->SetVisible(false);
    LayoutSend->SetVisible(false);
    ButtonEndTurn->SetVisible(false);
    ColorButton1->SetColor(TAlphaColors::Red);
}

void TFormRenderGame::FormResize(TObject* Sender)
{
    // Whole-number products, then floating-point divisions stored unrounded: a height of 597
    // gives bands of 119.4, 238.8, 179.1 and 59.7.
    const int h = static_cast<int>(Height());
    const int w = static_cast<int>(Width());
    // The four bands take 2, 4, 3 and 1 tenths of the height, ten tenths in all.
    LayoutPlayers->SetHeight(static_cast<float>((2.0 * h) / 10));
    LayoutCenter->SetHeight(static_cast<float>((4.0 * h) / 10));
    LayoutCards->SetHeight(static_cast<float>((3.0 * h) / 10));
    LayoutBottom->SetHeight(static_cast<float>(h / 10.0));
    // The right part of the table band is kept square, with its width following its height.
    LayoutRight->SetWidth(LayoutRight->Height());
    // The player list overlay covers 80% of each dimension, so a window of 1013 by 597 gives 810.4
    // by 477.6.
    LayoutPlayerList->SetHeight(static_cast<float>(0.8 * h));
    LayoutPlayerList->SetWidth(static_cast<float>(0.8 * w));
}

void TFormRenderGame::FormClose(TObject* Sender, TCloseAction& Action)
{
    // Closing this window ends the whole application run, not just the window.
    Application.Terminate();
}

void TFormRenderGame::FormDestroy(TObject* Sender)
{
    // The client unregisters while the REST client still exists, and only then is the REST client
    // released.
    UnregisterClient();
    FYarvServer.reset();
}

void TFormRenderGame::LayoutRightResize(TObject* Sender)
{
    // The discard pile takes half the width of the square right part.
    LayoutBoneYard->SetWidth(LayoutRight->Width() / 2);
}

void TFormRenderGame::LayoutInPlayResize(TObject* Sender)
{
    // The in-play row lays itself out when its own size changes.
}

void TFormRenderGame::AppException(TObject* Sender, const Exception& E)
{
    // A null sender is logged as "nil". The handler only logs at info severity and does not
    // rethrow.
    const std::string sender = Sender ? Sender->ClassName() : std::string("nil");
    TLogging::Send(Format("Form Yarv Server %s %s", {sender, E.Message()}), TLogSeverity::info);
}
