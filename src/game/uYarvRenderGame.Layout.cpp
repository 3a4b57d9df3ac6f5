// The game window as designed: every component with its kind, parent, alignment, size, look
// and pointer input, in layout order (which is also the stacking order). Only the tree and the
// design settings live here; the handlers are bound in BindEvents.
#include "uYarvRenderGame.h"

#include "cardtable/UnitArtworkImages.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/rest/DSRestConnection.h"
#include "platform/udp/IdUDPServer.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Edit.h"
#include "platform/ui/GestureManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Memo.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Screen.h"
#include "platform/ui/StyleBook.h"
#include "platform/ui/TablePictures.h"
#include "platform/ui/Timer.h"

namespace {

constexpr TAlphaColor kYellow = TAlphaColors::Yellow;
constexpr TAlphaColor kWhite = TAlphaColors::White;
constexpr TAlphaColor kRed = TAlphaColors::Red;

// Creates a T owned by AOwner, names it and adds it to AParent. AAlign is set only when T derives
// from TControl; if constexpr keeps SetAlign out of the build for any other T, so timers and
// animations go through here too with the default.
template <class T>
T* Make(TComponent* AOwner, TFmxObject* AParent, const std::string& AName, TAlignLayout AAlign = TAlignLayout::None)
{
    auto* object = new T(AOwner);
    object->SetName(AName);
    if constexpr (std::is_base_of_v<TControl, T>)
        object->SetAlign(AAlign);
    // Each child is added after its earlier siblings, which is what makes BuildLayout's order the
    // stacking order.
    AParent->AddObject(object);
    return object;
}

// Every label in the window goes through here, so its text, size, weight and colour are set in one
// place; the placing of the text is left to Centre.
TLabel* MakeLabel(TComponent* AOwner, TFmxObject* AParent, const std::string& AName, TAlignLayout AAlign,
                  const std::string& AText, float ASize, bool ABold, TAlphaColor AColor)
{
    auto* label = Make<TLabel>(AOwner, AParent, AName, AAlign);
    label->SetText(AText);
    label->TextSettings().SetFont({"", ASize, ABold});
    label->TextSettings().SetFontColor(AColor);
    return label;
}

void Centre(TLabel& ALabel)
{
    ALabel.TextSettings().SetHorzAlign(TTextAlign::Center);
    ALabel.TextSettings().SetVertAlign(TTextAlign::Center);
}

// A black rectangle without outline at the given opacity: shades, boxes and covers.
TRectangle* MakeShade(TComponent* AOwner, TFmxObject* AParent, const std::string& AName, TAlignLayout AAlign,
                      float AOpacity)
{
    auto* shade = Make<TRectangle>(AOwner, AParent, AName, AAlign);
    shade->Fill().SetColor(TAlphaColors::Black);
    shade->Stroke().SetKind(TBrushKind::None);
    // Opacity 0 gives a shade that draws nothing yet still takes up its bounds, as
    // RectanglePlayerTouchArea does.
    shade->SetOpacity(AOpacity);
    return shade;
}

using TPictureBitmaps = std::vector<std::pair<TBitmap*, std::string>>;

// A table picture's image; the picture itself is shown by ShowTablePictures.
TImage* MakePicture(TComponent* AOwner, TFmxObject* AParent, const std::string& AName, TAlignLayout AAlign,
                    TPictureBitmaps& APictures, const std::string& APicture)
{
    auto* image = Make<TImage>(AOwner, AParent, AName, AAlign);
    // Only the bitmap's address and the picture's name are kept; the bitmap belongs to the image,
    // and ShowTablePictures loads every recorded pair and then empties the list.
    APictures.emplace_back(&image->Bitmap(), APicture);
    return image;
}

TTimer* MakeTimer(TComponent* AOwner, TFmxObject* AParent, const std::string& AName, unsigned AInterval)
{
    auto* timer = Make<TTimer>(AOwner, AParent, AName);
    timer->SetInterval(AInterval);
    // Timers run from the moment they are built; TimerEndTurnClockTimer is what turns the end-turn
    // clock off.
    timer->SetEnabled(true);
    return timer;
}

TFloatAnimation* MakeAnimation(TComponent* AOwner, TFmxObject* AParent, const std::string& AName,
                               const std::string& AProperty, float AStop)
{
    // Goes from 0 to AStop on the named property over 0.2; nothing here starts it.
    auto* animation = Make<TFloatAnimation>(AOwner, AParent, AName);
    animation->SetPropertyName(AProperty);
    animation->SetStartValue(0);
    animation->SetStopValue(AStop);
    animation->SetDuration(0.2f);
    return animation;
}

std::unique_ptr<TDSClientCallbackChannelManager> MakeChannel(const std::string& AChannelName)
{
    auto channel = std::make_unique<TDSClientCallbackChannelManager>();
    // Both channels start on tcp/ip at port 211, with only the name differing. The discovery
    // answer changes a channel's port only when its protocol is http, so these keep 211 and take
    // just the host that was found.
    channel->SetDSPort("211");
    channel->SetCommunicationProtocol("tcp/ip");
    channel->SetChannelName(AChannelName);
    return channel;
}

} // namespace

// Builds the whole tree in one pass, with each component parented where it shows. The pictures are
// not loaded here: each table picture's bitmap is only recorded in FTablePictureBitmaps for
// ShowTablePictures.
void TFormRenderGame::BuildLayout()
{
    TPictureBitmaps& pictures = FTablePictureBitmaps;
    SetName("FormRenderGame");
    SetCaption("Yarv");
    SetFillColor(TAlphaColors::Black);

    RectangleBackground = Make<TRectangle>(this, this, "RectangleBackground", TAlignLayout::Contents);
    // The felt: the lamp's light stretched over the table, the fibres laid edge to edge on it.
    RectangleBackground->Fill().SetKind(TBrushKind::Bitmap);
    pictures.emplace_back(&RectangleBackground->Fill().Bitmap(), "lamp");
    RectangleBackground->Stroke().SetKind(TBrushKind::None);
    // The fibres lie over the felt rectangle across the whole window, repeated rather than
    // stretched, and are left out of hit testing.
    ImageFeltFibres = MakePicture(this, this, "ImageFeltFibres", TAlignLayout::Contents, pictures, "fibres");
    ImageFeltFibres->SetWrapMode(TImageWrapMode::Tile);
    ImageFeltFibres->SetHitTest(false);

    // Hand band.
    LayoutCards = Make<TLayout>(this, this, "LayoutCards", TAlignLayout::Bottom);
    // The hand band takes 165 at the bottom; LayoutBottom, docked MostBottom, keeps the bar
    // beneath it even though both dock to the bottom.
    LayoutCards->SetHeight(165);

    Memo1 = Make<TMemo>(this, this, "Memo1", TAlignLayout::Client);
    Memo1->SetVisible(false);

    // Bottom bar: status swatch, the status and message layers, the end-turn button.
    LayoutBottom = Make<TLayout>(this, this, "LayoutBottom", TAlignLayout::MostBottom);
    LayoutBottom->SetHeight(53);
    ColorButton1 = Make<TColorButton>(this, LayoutBottom, "ColorButton1", TAlignLayout::Left);
    ColorButton1->SetWidth(80);
    ColorButton1->SetColor(TAlphaColors::Black);
    Layout2 = Make<TLayout>(this, LayoutBottom, "Layout2", TAlignLayout::Client);

    // The status and message layers both fill Layout2; the messages, added later, lie over the
    // status.
    LayoutStatus = Make<TLayout>(this, Layout2, "LayoutStatus", TAlignLayout::Contents);
    LayoutStatus->SetHitTest(true);
    Rectangle5 = MakeShade(this, LayoutStatus, "Rectangle5", TAlignLayout::Contents, 0.8f);
    // The shade is left out of hit testing, so the pointer reaches LayoutStatus, which takes it.
    Rectangle5->SetHitTest(false);
    FloatAnimationShowStatus = MakeAnimation(this, LayoutStatus, "FloatAnimationShowStatus", "Opacity", 1);
    LabelStatus = MakeLabel(this, LayoutStatus, "LabelStatus", TAlignLayout::Client, "LabelStatus", 12, false, kWhite);
    Centre(*LabelStatus);
    LabelStatus->TextSettings().SetWordWrap(false);
    // This name and the other style lookups below must match the styles that StyleBook1 adds at
    // the end of BuildLayout.
    LabelStatus->SetStyleLookup("LabelStatusStyle1");
    // Image1 shows the server picture at the right of the status; clicking it sends a Hello by
    // hand.
    Image1 = MakePicture(this, LayoutStatus, "Image1", TAlignLayout::Right, pictures, "server");
    Image1->SetWidth(65);

    LayoutMessages = Make<TLayout>(this, Layout2, "LayoutMessages", TAlignLayout::Contents);
    LayoutMessages->SetHitTest(true);
    // Of the three message layers only LayoutKill starts visible; LayoutPlay and LayoutSend are
    // hidden below.
    LayoutKill = Make<TLayout>(this, LayoutMessages, "LayoutKill", TAlignLayout::Contents);
    Label3 = MakeLabel(this, LayoutKill, "Label3", TAlignLayout::Client, "Defender.  Kill the cards or pick them up", 24,
                       true, kWhite);
    Label3->SetStyleLookup("Label3Style1");
    LayoutPlay = Make<TLayout>(this, LayoutMessages, "LayoutPlay", TAlignLayout::Contents);
    LayoutPlay->SetVisible(false);
    Label1 = MakeLabel(this, LayoutPlay, "Label1", TAlignLayout::Client,
                       "You can play cards of the same value as already played", 24, true, kWhite);
    LayoutSend = Make<TLayout>(this, LayoutMessages, "LayoutSend", TAlignLayout::Contents);
    LayoutSend->SetVisible(false);
    Label2 = MakeLabel(this, LayoutSend, "Label2", TAlignLayout::Contents, "Send cards to next player", 24, true, kWhite);

    // The end-turn button is a layout that takes the pointer. The pick-up and kill pictures fill
    // it and the label lies on them. The lock cover, added last, lies over all three.
    ButtonEndTurn = Make<TLayout>(this, LayoutBottom, "ButtonEndTurn", TAlignLayout::Right);
    ButtonEndTurn->SetWidth(84);
    ButtonEndTurn->SetHitTest(true);
    ImagePickUp = MakePicture(this, ButtonEndTurn, "ImagePickUp", TAlignLayout::Contents, pictures, "pickup");
    ImageKill = MakePicture(this, ButtonEndTurn, "ImageKill", TAlignLayout::Contents, pictures, "kill");
    LabelEndTurn = MakeLabel(this, ButtonEndTurn, "LabelEndTurn", TAlignLayout::Contents, "Label", 18, true, kYellow);
    Centre(*LabelEndTurn);
    LabelEndTurn->SetHitTest(true);
    RectangleDisableEndTurn = MakeShade(this, ButtonEndTurn, "RectangleDisableEndTurn", TAlignLayout::Contents, 0.5f);
    // The countdown is a child of the lock cover, so hiding the cover when the lock ends hides it
    // too; it starts at 5.
    LabelEndTurnTimer =
        MakeLabel(this, RectangleDisableEndTurn, "LabelEndTurnTimer", TAlignLayout::Contents, "5", 30, true, kRed);
    Centre(*LabelEndTurnTimer);

    // Top band: the other players and the deal button.
    LayoutTop = Make<TLayout>(this, this, "LayoutTop", TAlignLayout::Top);
    LayoutTop->SetHeight(100);
    LayoutTop->SetHitTest(true);
    LayoutPlayers = Make<TLayout>(this, LayoutTop, "LayoutPlayers", TAlignLayout::Client);
    // An invisible, unaligned area with fixed bounds of 1013 by 100 across the players' band,
    // matching LayoutTop's height.
    RectanglePlayerTouchArea = MakeShade(this, LayoutPlayers, "RectanglePlayerTouchArea", TAlignLayout::None, 0);
    RectanglePlayerTouchArea->SetBounds(0, 0, 1013, 100);
    ImageDeal = MakePicture(this, LayoutTop, "ImageDeal", TAlignLayout::Right, pictures, "deal");
    ImageDeal->SetSize(92, 90);
    ImageDeal->Margins().SetTop(10);
    ImageDeal->Margins().SetRight(10);
    // A half-opaque shade and a half-opaque Deal label lie over the deal picture.
    Rectangle1 = MakeShade(this, ImageDeal, "Rectangle1", TAlignLayout::Contents, 0.5f);
    Label6 = MakeLabel(this, ImageDeal, "Label6", TAlignLayout::Contents, "Deal", 30, true, kYellow);
    Centre(*Label6);
    Label6->SetOpacity(0.5f);
    Label6->SetHitTest(true);

    // Table band: the cards in play, the discard pile and the deck.
    LayoutCenter = Make<TLayout>(this, this, "LayoutCenter", TAlignLayout::Client);
    LayoutInPlay = Make<TLayout>(this, LayoutCenter, "LayoutInPlay", TAlignLayout::Client);
    LayoutInPlay->SetHitTest(true);
    FloatAnimationRotateCards = MakeAnimation(this, LayoutInPlay, "FloatAnimationRotateCards", "RotationAngle", 180);
    // Starts empty; a confirmed new deal hides it again.
    LabelWinner = MakeLabel(this, LayoutInPlay, "LabelWinner", TAlignLayout::Contents, "", 50, true, kYellow);
    Centre(*LabelWinner);
    LayoutRight = Make<TLayout>(this, LayoutCenter, "LayoutRight", TAlignLayout::Left);
    // Of the 281, the gravestone's layout takes 145 plus its 10 margin on the left, leaving the
    // deck about 126.
    LayoutRight->SetWidth(281);
    LayoutBoneYard = Make<TLayout>(this, LayoutRight, "LayoutBoneYard", TAlignLayout::Right);
    LayoutBoneYard->SetWidth(145);
    LayoutBoneYard->Margins().SetLeft(10);
    ImageBoneYard = MakePicture(this, LayoutBoneYard, "ImageBoneYard", TAlignLayout::Contents, pictures, "gravestone");
    LabelBoneyardCount = MakeLabel(this, ImageBoneYard, "LabelBoneyardCount", TAlignLayout::Contents, "0", 30, true, kYellow);
    Centre(*LabelBoneyardCount);
    LayoutCardDeck = Make<TLayout>(this, LayoutRight, "LayoutCardDeck", TAlignLayout::Client);
    ImageCardDeck = MakePicture(this, LayoutCardDeck, "ImageCardDeck", TAlignLayout::Contents, pictures, "cardback");
    ImageCardDeck->SetWrapMode(TImageWrapMode::Fit);
    // A 50 by 50 shade centred on the card back sits behind the deck count, which is added after
    // it.
    Rectangle2 = MakeShade(this, ImageCardDeck, "Rectangle2", TAlignLayout::Center, 0.5f);
    Rectangle2->SetSize(50, 50);
    LabelDeckCount = MakeLabel(this, ImageCardDeck, "LabelDeckCount", TAlignLayout::Contents, "0", 30, true, kWhite);
    Centre(*LabelDeckCount);

    // Registration panel.
    LayoutRegister = Make<TLayout>(this, this, "LayoutRegister", TAlignLayout::Center);
    // The panel's children are placed by fixed bounds within its 289 by 209: the prompt at 48, the
    // name box at 97 and the register picture from 144 to 194.
    LayoutRegister->SetSize(289, 209);
    Rectangle3 = MakeShade(this, LayoutRegister, "Rectangle3", TAlignLayout::Contents, 0.5f);
    Label4 = MakeLabel(this, LayoutRegister, "Label4", TAlignLayout::None, "Enter Your Name", 24, false, kWhite);
    Label4->SetBounds(32, 48, 225, 33);
    Rectangle4 = MakeShade(this, LayoutRegister, "Rectangle4", TAlignLayout::None, 1);
    Rectangle4->SetBounds(32, 97, 225, 30);
    // The plain edit is hidden. The combo edit filling the same box is the one shown, and
    // ShowServerPlayerNames fills its items with the server's roster names.
    EditPlayerName = Make<TEdit>(this, Rectangle4, "EditPlayerName", TAlignLayout::Client);
    EditPlayerName->SetVisible(false);
    EditPlayerName->SetStyleLookup("EditPlayerNameStyle1");
    ComboEditPlayers = Make<TComboEdit>(this, Rectangle4, "ComboEditPlayers", TAlignLayout::Client);
    ComboEditPlayers->TextSettings().SetFontColor(kWhite);
    ComboEditPlayers->SetItemHeight(19);
    ComboEditPlayers->SetItemIndex(-1);
    ComboEditPlayers->SetStyleLookup("ComboEdit1Style1");
    ImageRegister = MakePicture(this, LayoutRegister, "ImageRegister", TAlignLayout::None, pictures, "register");
    ImageRegister->SetBounds(88, 144, 106, 50);

    // Each tick sends a Hello until the callback channel is registered.
    TimerServerWatchdog = MakeTimer(this, this, "TimerServerWatchdog", 5000);

    // Player list overlay.
    LayoutPlayerList = Make<TLayout>(this, this, "LayoutPlayerList", TAlignLayout::Contents);
    LayoutPlayerList->SetVisible(false);
    Rectangle6 = MakeShade(this, LayoutPlayerList, "Rectangle6", TAlignLayout::Contents, 0.5f);
    Layout3 = Make<TLayout>(this, LayoutPlayerList, "Layout3", TAlignLayout::Center);
    Layout3->SetSize(464, 326);
    LabelPlayerList = MakeLabel(this, Layout3, "LabelPlayerList", TAlignLayout::Top, "Current Players", 20, true, kWhite);
    LabelPlayerList->SetHeight(25);
    Centre(*LabelPlayerList);
    ListViewPlayerList = Make<TListView>(this, Layout3, "ListViewPlayerList", TAlignLayout::Client);
    ListViewPlayerList->TextSettings().SetFont({"", 20, true});
    ListViewPlayerList->TextSettings().SetFontColor(kYellow);
    ListViewPlayerList->SetAccessoryVisible(false);
    ListViewPlayerList->SetStyleLookup("ListViewPlayerListStyle1");

    TimerEndTurnClock = MakeTimer(this, this, "TimerEndTurnClock", 500);

    StyleBook1 = new TStyleBook(this);
    StyleBook1->SetName("StyleBook1");
    // The five names are exactly those given to SetStyleLookup above.
    for (const char* style : {"LabelStatusStyle1", "Label3Style1", "EditPlayerNameStyle1", "ComboEdit1Style1",
                              "ListViewPlayerListStyle1"})
        StyleBook1->AddStyle(style);
    SetStyleBook(StyleBook1);

    ImageListCards = new TImageList(this);
    ImageListCards->SetName("ImageListCards");
    FillCardImageList(*ImageListCards);

    DSChannelYarvUpdate = MakeChannel("YarvUpdate");
    // The UDP server may broadcast, which SendHello's Hello needs. Its default port is the
    // discovery port, while the binding that StartDiscovery adds gets a port of its own from
    // BindDiscoverySocket.
    IdUDPServer1 = std::make_unique<TIdUDPServer>();
    IdUDPServer1->SetBroadcastEnabled(true);
    IdUDPServer1->SetDefaultPort(15999);

    GestureManager1 = new TGestureManager(this);
    GestureManager1->SetName("GestureManager1");
    GestureManager1->SetSensitivity(80);
    LayoutTop->Touch().SetGestureManager(GestureManager1);
    LayoutTop->Touch().SetStandardGestures({TStandardGesture::sgLeft});

    DSChannelYarvComm = MakeChannel("YarvComm");
    DSRestConnection1 = std::make_unique<TDSRestConnection>();
    // localhost:16000 holds until a discovery answer sets the host and port it names.
    DSRestConnection1->SetHost("localhost");
    DSRestConnection1->SetPort(16000);
}

// Hands every recorded bitmap its picture from the set decoded for this display, then empties the
// list, so a second call loads nothing.
void TFormRenderGame::ShowTablePictures()
{
    // Last of all in building the window, so that the pictures decode meanwhile.
    const TTablePictures& pictures = TTablePictures::For(DisplayPixelRatio());
    for (const auto& [bitmap, picture] : FTablePictureBitmaps)
        pictures.Load(*bitmap, picture);
    FTablePictureBitmaps.clear();
}
