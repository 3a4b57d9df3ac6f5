#pragma once

#include "UnitCardImage.h"

#include "platform/ui/Bitmap.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/Layout.h"

#include <vector>

// A row of card views built from card indexes: the hand row and the table row of the game
// window. It is refreshed by mark and sweep from every game state, lays its views out side by
// side in child order, and takes the pointer events for them (card views take none).
//
// Views taken out by a sweep stay owned by the row until the sweep of the next refresh begins,
// then the row frees those still lying loose; so a long game holds at most one refresh's worth
// of them instead of every card it ever showed.
class TCardHandLayout : public TLayout {
public:
    explicit TCardHandLayout(TComponent* AOwner);

    float CardWidth() const { return FCardWidth; }
    void SetCardWidth(float AValue) { FCardWidth = AValue; }
    float CardHeight() const { return FCardHeight; }
    void SetCardHeight(float AValue) { FCardHeight = AValue; }
    // Not owned: the window's list of the 52 faces, ace first in each suit.
    TImageList* ImageListCards() const { return FImageListCards; }
    void SetImageListCards(TImageList* AValue) { FImageListCards = AValue; }
    bool NamesVisible() const { return FNamesVisible; }
    // Applies to the views present now; views made later keep their label hidden.
    void SetNamesVisible(bool AValue);

    // Where the card's face sits in the image list: card indexes run two to ace, the list runs
    // ace to king.
    int TranslateIndexForImage(int ACardIndex) const;
    // The face at the row's card size. It belongs to the image list: copy it, never keep it.
    // nullptr when the list has no picture there.
    const TBitmap* GetCardImage(int CardIndex);
    // A new view owned by the row, with no parent yet.
    TCardLayout* CreateCard(int CardIndex);
    // The first child view showing that card, or nullptr.
    TCardLayout* FindCard(int ACardIndex) const;
    void AddCard(int ACardIndex);
    // A view that is dead already keeps its first killer.
    void AddDeadCard(int ACardIndex, int AKillCardIndex);
    // Views leave only through the sweep; kept for the callers that name it.
    void RemoveCard(int ACardIndex);
    void StartDataUpdate();
    void EndDataUpdate();
    // Sizes and places every child; raises EInvalidCast at a child that is not a card view.
    void LayoutCards();
    // Raises EArgumentOutOfRangeException outside the children, EInvalidCast on a child that
    // is not a card view.
    TCardLayout* CardAtIndex(int AIndex) const;

    // Child positions of the views under Point (row coordinates), ascending.
    std::vector<int> CardAtPoint(TPointF Point) const;
    // Child positions of the views that ACard (placed in form coordinates) overlaps, ascending.
    std::vector<int> CardTouches(const TCard& ACard) const;

protected:
    void Resize() override;

private:
    TCardLayout& FindOrAppendCard(int ACardIndex);
    void FreeTakenOutViews();

    TImageList* FImageListCards = nullptr;
    float FCardHeight = 150;
    float FCardWidth = 100;
    bool FNamesVisible = false;
    // Views the last sweep took out; freed when the next one starts.
    std::vector<TCardLayout*> FTakenOut;
};
