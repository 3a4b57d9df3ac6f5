/*
 * Declares the demo window: public pointers to every control of the designed tree, plus private
 * builders and event handlers that the constructor binds. Every pointer stays null until
 * BuildLayout creates its control, so BuildLayout must run before LoadPictures, DealHand or any
 * handler binding. HandCards and FTicks are the only state the handlers change besides the
 * controls themselves.
 */
#pragma once

#include "platform/ui/Animation.h"
#include "platform/ui/ColorButton.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"
#include "platform/ui/GestureManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Rectangle.h"
#include "platform/ui/Timer.h"

#include <vector>

// The demo window: a felt table with a hand of cards, a card killed on the table, a name panel
// and a player list, and a status line that tells what the pointer, the timer and the dialogs
// did.
class TFormDemo : public TForm {
public:
    explicit TFormDemo(TComponent* AOwner);

    // -- the designed tree (DemoFormLayout.cpp) ---------------------------------------------
    TRectangle* RectangleBackground = nullptr;
    // The top band, 100 high, takes the double-click and the left swipe that show or hide the
    // player list.
    TLayout* LayoutTop = nullptr;
    TLabel* LabelTitle = nullptr;
    // The single line that every handler writes through Status.
    TLabel* LabelStatus = nullptr;
    TLayout* LayoutHand = nullptr;
    TLayout* LayoutTable = nullptr;
    TImage* ImageTableCard = nullptr;
    TImage* ImageKiller = nullptr;
    TImage* ImageDeck = nullptr;
    // The name panel's children keep component names such as "Rectangle3" and "Label4", so these
    // field names differ from the names the components carry.
    TLayout* LayoutRegister = nullptr;
    TRectangle* RectangleRegisterShade = nullptr;
    TLabel* LabelEnterName = nullptr;
    TRectangle* RectangleNameBox = nullptr;
    TComboEdit* ComboEditPlayers = nullptr;
    TRectangle* RectangleAsk = nullptr;
    TLabel* LabelAsk = nullptr;
    TLayout* LayoutPlayerList = nullptr;
    TRectangle* RectanglePlayerShade = nullptr;
    TLabel* LabelPlayerList = nullptr;
    TListView* ListViewPlayerList = nullptr;
    TColorButton* ColorButtonStatus = nullptr;
    TTimer* TimerClock = nullptr;
    // One animation of Position.Y shared by all hand cards, reparented to whichever card is
    // pressed.
    TFloatAnimation* AnimationLift = nullptr;
    TGestureManager* GestureManager1 = nullptr;
    // Filled by LoadPictures with the 52 cards, named like "s01", and a "cardback" entry.
    TImageList* ImageListCards = nullptr;
    // The dealt images in dealing order, from left to right.
    std::vector<TImage*> HandCards;

private:
    void BuildLayout();
    void LoadPictures();
    void DealHand();

    void FormResize(TObject* Sender);
    void HandCardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y);
    void LayoutTopDblClick(TObject* Sender);
    void LayoutTopGesture(TObject* Sender, const TGestureEventInfo& EventInfo, bool& Handled);
    void RectangleAskClick(TObject* Sender);
    void ComboEditPlayersChange(TObject* Sender);
    void ListViewPlayerListDeletingItem(TObject* Sender, int AIndex, bool& ACanDelete);
    void TimerClockTimer(TObject* Sender);

    void Status(const std::string& AText);

    // Counts timer ticks; its parity picks the status button's colour.
    int FTicks = 0;
};
