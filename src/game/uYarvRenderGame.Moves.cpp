// Dragging a hand card: a press on a card makes the drag card, which follows the pointer;
// a release over the table plays it, or kills the table cards it overlaps. The table changes
// only with the refresh that the server's next signal brings.
#include "uYarvRenderGame.h"
#include "uGameState.h"
#include "uGameWindowOutput.h"

#include "cardtable/UnitCardHandLayout.h"
#include "cardtable/UnitCardImage.h"
#include "logging/LoggingUnit.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Layout.h"
#include "platform/ui/UpdateBracket.h"
#include "server/ClientClassesUnitREST.h"

namespace {

using GameWindow::Log;
using GameWindow::Warn;

// The card view at a position that the table's hit test has just returned, or nullptr when the
// table no longer holds a card view there (it changed while a kill was on its way).
const TCardLayout* TableCardAt(const TCardHandLayout& ATable, int AIndex)
{
    if (AIndex < 0 || AIndex >= ATable.ChildrenCount())
        return nullptr;
    return dynamic_cast<const TCardLayout*>(ATable.Children(AIndex));
}

} // namespace

void TFormRenderGame::HandMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)
{
    const std::vector<int> hits = FCardLayout1->CardAtPoint({X, Y});
    if (hits.size() != 1)
        return;
    const int index = hits.front();
    Log(Format("Found card index %d", {index}));
    const TCard* source = FCardLayout1->CardAtIndex(index)->Card();

    if (!FDragCard) {
        FDragCard = new TCard(this);
        Log(Format("Create Drag Card Width %.0f Height %.0f", {FCardWidth, FCardHeight}));
        AddObject(FDragCard);
    }
    const TUpdateBracket<TCard> update(*FDragCard);
    FDragCard->SetSize(FCardWidth, FCardHeight);
    const int pictureWidth = static_cast<int>(FCardWidth);
    const int pictureHeight = static_cast<int>(FCardHeight);
    TBitmap& picture = FDragCard->Bitmap();
    // Sized in the card's own units: the face, rendered for the display, brings the display's
    // density with it. A density left from the last drag would clip the new face to a corner.
    picture.SetBitmapScale(1);
    picture.SetSize(pictureWidth, pictureHeight);
    const TSizeF faceSize(static_cast<float>(pictureWidth), static_cast<float>(pictureHeight));
    picture.CopyFromBitmap(ImageListCards->Bitmap(faceSize, FCardLayout1->TranslateIndexForImage(source->CardIndex())));
    FDragCard->SetCardIndex(source->CardIndex());
    FDragCard->SetVisible(true);
    FDragCard->BringToFront();
    const TPointF p = LayoutCards->LocalToAbsolute({X, Y});
    FDragCard->Position().SetPoint({p.X - FDragCard->Width() / 2, p.Y - FDragCard->Height() / 2});
    FDragSourceID = index;

    Log(Format("Mouse down at [%.0f,%.0f] card %d %s", {p.X, p.Y, FDragCard->CardIndex(), FDragCard->Description()}));
    FIsDragging = true;
}

void TFormRenderGame::FollowPointer(TObject* Sender, const TControl& AContainer, float X, float Y)
{
    if (!Sender || X <= -1 || Y <= -1 || !FIsDragging || !FDragCard || !dynamic_cast<TControl*>(Sender))
        return;
    const TPointF p = AContainer.LocalToAbsolute({X, Y});
    FDragCard->Position().SetPoint({p.X - FDragCard->Width() / 2, p.Y - FDragCard->Height() / 2});
}

void TFormRenderGame::HandMouseMove(TObject* Sender, TShiftState Shift, float X, float Y)
{
    FollowPointer(Sender, *LayoutCards, X, Y);
}

void TFormRenderGame::LayoutInPlayMouseMove(TObject* Sender, TShiftState Shift, float X, float Y)
{
    FollowPointer(Sender, *LayoutInPlay, X, Y);
}

void TFormRenderGame::HandMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)
{
    if (FIsDragging && FDragCard) {
        Log(Format("Mouse up at [%.0f,%.0f] card %d %s", {X, Y, FDragCard->CardIndex(), FDragCard->Description()}));
        FDragCard->SetVisible(false);
        FIsDragging = false;
        return;
    }
    Log(Format("Mouse up at [%.0f,%.0f] card undefined", {X, Y}));
}

void TFormRenderGame::FormMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)
{
    StopDrag();
}

void TFormRenderGame::FormPointerReleased(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // The button is up, wherever it was let go: a release over a control that has no part in
    // the drag (the top bar, the end-turn button, the bare felt) ends it too, so a card is never
    // played by a later release the player did not make over the table.
    StopDrag();
}

void TFormRenderGame::StopDrag()
{
    FIsDragging = false;
    if (FDragCard)
        FDragCard->SetVisible(false);
}

void TFormRenderGame::LayoutInPlayMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, float X, float Y)
{
    // The drag ends with this release whatever the server answered, also when asking it failed
    // in a way no handler here expects.
    struct TEndDrag {
        TFormRenderGame& Window;
        ~TEndDrag() { Window.StopDrag(); }
    } endDrag{*this};
    try {
        DropOnTable(X, Y);
    } catch (const Exception& e) {
        Log(Format("LayoutInPlayMouseUp Exception %s", {e.Message()}));
    }
}

void TFormRenderGame::DropOnTable(float X, float Y)
{
    if (!FIsDragging || !FDragCard) {
        Log(Format("Mouse up at [%.0f,%.0f] card undefined", {X, Y}));
        return;
    }
    Log(Format("Inplay Mouse up at [%.0f,%.0f] card %d %s", {X, Y, FDragCard->CardIndex(), FDragCard->Description()}));
    const std::vector<int> touched = FInPlayLayout1->CardTouches(*FDragCard);
    if (touched.empty()) {
        const GameState::TMoveReply reply =
            GameState::ReadCardMoveReply(FYarvServer->PlayCard(FPlayerID, FDragCard->CardIndex()));
        if (!reply.Accepted)
            Warn(reply.Refusal);
    } else {
        bool killAccepted = false;
        std::string refusals;
        const size_t count = touched.size();
        for (size_t i = 0; i < count; ++i) {
            const TCardLayout* target = TableCardAt(*FInPlayLayout1, touched[i]);
            if (!target) {
                refusals = "Target card not assigned";
                continue;
            }
            Log(Format("Inplay Mouse up dropped on card %d %s",
                       {target->Card()->CardIndex(), target->Card()->Description()}));
            const GameState::TMoveReply reply = GameState::ReadCardMoveReply(
                FYarvServer->KillCard(FPlayerID, FDragCard->CardIndex(), target->Card()->CardIndex()));
            if (reply.Accepted)
                killAccepted = true;
            else
                refusals += reply.Refusal;
        }
        // One accepted kill answers the whole drop.
        if (!refusals.empty() && !killAccepted)
            Warn(refusals);
    }
    Log("Inplay mouse up turning off drag card");
}
