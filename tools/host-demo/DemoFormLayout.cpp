// The demo window's designed tree: what a layout resource would hold.
#include "DemoForm.h"

namespace {

// The owner (the form) and the visual parent are passed separately, so a control can sit inside a
// layout while the form owns it and releases it.
template <class T>
T* Make(TComponent* AOwner, TFmxObject* AParent, const std::string& AName)
{
    auto* object = new T(AOwner);
    object->SetName(AName);
    AParent->AddObject(object);
    return object;
}

TLabel* MakeLabel(TComponent* AOwner, TControl* AParent, const std::string& AName, const std::string& AText,
                  float ASize, bool ABold, TAlphaColor AColor)
{
    auto* label = Make<TLabel>(AOwner, AParent, AName);
    label->SetText(AText);
    // The font's family name is left empty and only its size and weight are set.
    label->TextSettings().SetFont({"", ASize, ABold});
    label->TextSettings().SetFontColor(AColor);
    return label;
}

// A half-transparent black panel with no border that fills its parent through Contents. ARadius 0
// gives square corners and 12 gives rounded ones.
TRectangle* MakeShade(TComponent* AOwner, TControl* AParent, const std::string& AName, float ARadius)
{
    auto* shade = Make<TRectangle>(AOwner, AParent, AName);
    shade->SetAlign(TAlignLayout::Contents);
    shade->Fill().SetColor(TAlphaColors::Black);
    shade->Stroke().SetKind(TBrushKind::None);
    shade->SetOpacity(0.5f);
    shade->SetXRadius(ARadius);
    shade->SetYRadius(ARadius);
    return shade;
}

} // namespace

void TFormDemo::BuildLayout()
{
    SetCaption("Host demo");
    SetClientSize(1013, 597);
    // The black form fill shows wherever the background bitmap does not cover.
    SetFillColor(TAlphaColors::Black);

    RectangleBackground = Make<TRectangle>(this, this, "RectangleBackground");
    RectangleBackground->SetAlign(TAlignLayout::Contents);
    // The fill kind is set to bitmap here, but the lamp picture is loaded into it only later, by
    // LoadPictures.
    RectangleBackground->Fill().SetKind(TBrushKind::Bitmap);
    RectangleBackground->Stroke().SetKind(TBrushKind::None);

    LayoutTop = Make<TLayout>(this, this, "LayoutTop");
    LayoutTop->SetAlign(TAlignLayout::Top);
    LayoutTop->SetHeight(100);
    // Hit testing is on so that this otherwise empty layout receives the double-click and the
    // swipe.
    LayoutTop->SetHitTest(true);
    GestureManager1 = new TGestureManager(this);
    LayoutTop->Touch().SetGestureManager(GestureManager1);
    // The gesture manager must be attached before the standard gestures are chosen; only the left
    // swipe is turned on.
    LayoutTop->Touch().SetStandardGestures({TStandardGesture::sgLeft});
    LabelTitle = MakeLabel(this, LayoutTop, "LabelTitle", "Card table on the Qt host", 28, true, TAlphaColors::White);
    LabelTitle->SetBounds(20, 10, 600, 40);
    LabelStatus = MakeLabel(this, LayoutTop, "LabelStatus", "Press a card, double-click or swipe left up here",
                            16, false, TAlphaColors::Yellow);
    LabelStatus->SetBounds(20, 55, 800, 30);
    ColorButtonStatus = Make<TColorButton>(this, LayoutTop, "ColorButtonStatus");
    // At x 950 and 40 wide, the button ends at 990, inside the 1013-wide client area.
    ColorButtonStatus->SetBounds(950, 30, 40, 40);
    ColorButtonStatus->SetColor(TAlphaColors::Red);

    LayoutTable = Make<TLayout>(this, this, "LayoutTable");
    // At y 120 the table starts 20 below the 100-high top band.
    LayoutTable->SetBounds(40, 120, 520, 250);
    ImageTableCard = Make<TImage>(this, LayoutTable, "ImageTableCard");
    ImageTableCard->SetBounds(40, 30, 100, 150);
    ImageKiller = Make<TImage>(this, LayoutTable, "ImageKiller");
    // Offset 20 right and 20 down from the table card and tilted -8 degrees, so it lies across
    // that card as the card that kills it.
    ImageKiller->SetBounds(60, 50, 100, 150);
    ImageKiller->SetRotationAngle(-8);
    ImageDeck = Make<TImage>(this, LayoutTable, "ImageDeck");
    // The deck box is square, so its quarter turn keeps the same footprint.
    ImageDeck->SetBounds(300, 40, 150, 150);
    ImageDeck->SetRotationAngle(90);

    LayoutHand = Make<TLayout>(this, this, "LayoutHand");
    LayoutHand->SetAlign(TAlignLayout::Bottom);
    // DealHand places cards at y 30 with a height of 150. They end at 180, inside this 200-high
    // band, and the 30-point lift stays inside it too.
    LayoutHand->SetHeight(200);

    LayoutRegister = Make<TLayout>(this, this, "LayoutRegister");
    // The label and name box are 225 wide at x 32, leaving 32 on each side of the 289-wide panel
    // (32 + 225 + 32).
    LayoutRegister->SetBounds(640, 120, 289, 209);
    RectangleRegisterShade = MakeShade(this, LayoutRegister, "Rectangle3", 0);
    LabelEnterName = MakeLabel(this, LayoutRegister, "Label4", "Enter Your Name", 24, false, TAlphaColors::White);
    LabelEnterName->SetBounds(32, 48, 225, 33);
    RectangleNameBox = Make<TRectangle>(this, LayoutRegister, "Rectangle4");
    RectangleNameBox->SetBounds(32, 97, 225, 30);
    RectangleNameBox->Fill().SetColor(TAlphaColors::Black);
    ComboEditPlayers = Make<TComboEdit>(this, RectangleNameBox, "ComboEditPlayers");
    // The combo edit fills the dark box that frames it.
    ComboEditPlayers->SetAlign(TAlignLayout::Client);
    ComboEditPlayers->SetItemHeight(19);
    ComboEditPlayers->TextSettings().SetFontColor(TAlphaColors::White);
    ComboEditPlayers->TextSettings().SetFontSize(16);
    RectangleAsk = Make<TRectangle>(this, LayoutRegister, "RectangleAsk");
    RectangleAsk->SetBounds(68, 144, 150, 44);
    RectangleAsk->Fill().SetColor(0xFF2E7D32);
    RectangleAsk->Stroke().SetColor(TAlphaColors::White);
    RectangleAsk->Stroke().SetThickness(2);
    RectangleAsk->SetXRadius(10);
    RectangleAsk->SetYRadius(10);
    LabelAsk = MakeLabel(this, RectangleAsk, "LabelAsk", "New game?", 18, true, TAlphaColors::White);
    // The label fills the button so its centred text sits in the middle of the button.
    LabelAsk->SetAlign(TAlignLayout::Contents);
    LabelAsk->TextSettings().SetHorzAlign(TTextAlign::Center);

    LayoutPlayerList = Make<TLayout>(this, this, "LayoutPlayerList");
    // At y 345 the list sits below the register panel, which ends at 120 + 209 = 329.
    LayoutPlayerList->SetBounds(640, 345, 340, 200);
    RectanglePlayerShade = MakeShade(this, LayoutPlayerList, "Rectangle6", 12);
    LabelPlayerList = MakeLabel(this, LayoutPlayerList, "LabelPlayerList", "Current Players", 20, true,
                                TAlphaColors::White);
    LabelPlayerList->SetAlign(TAlignLayout::Top);
    LabelPlayerList->SetHeight(30);
    LabelPlayerList->TextSettings().SetHorzAlign(TTextAlign::Center);
    ListViewPlayerList = Make<TListView>(this, LayoutPlayerList, "ListViewPlayerList");
    ListViewPlayerList->SetAlign(TAlignLayout::Client);
    // Margins are 10 on the left, right and bottom; there is none on top because the 30-high title
    // label already sits there.
    ListViewPlayerList->Margins().SetRect({10, 0, 10, 10});
    ListViewPlayerList->TextSettings().SetFont({"", 20, true});
    ListViewPlayerList->TextSettings().SetFontColor(TAlphaColors::Yellow);
    ListViewPlayerList->SetAccessoryVisible(false);

    // The timer, animation and image list are not visual, so they are only owned by the form and
    // never added to the tree.
    TimerClock = new TTimer(this);
    TimerClock->SetInterval(1000);
    AnimationLift = new TFloatAnimation(this);
    // The property path matches the value HandCardMouseDown reads through Position().Y() when it
    // sets the start value.
    AnimationLift->SetPropertyName("Position.Y");
    AnimationLift->SetDuration(0.25f);
    ImageListCards = new TImageList(this);
}
