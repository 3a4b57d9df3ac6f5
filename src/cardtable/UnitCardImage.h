#pragma once

#include "cardtable/uCardHelper.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"

#include <string>

// The picture of one card. It knows which card it shows, but not how that card looks: whoever
// sets the index also hands over the bitmap. Never takes pointer input, so it can float under
// the pointer as the drag card and let the rows beneath it receive the events.
class TCard : public TImage {
public:
    explicit TCard(TComponent* AOwner);

    TSuit CardSuit() const { return FCardSuit; }
    void SetCardSuit(TSuit AValue) { FCardSuit = AValue; }
    int CardNumber() const { return FCardNumber; }
    void SetCardNumber(int AValue) { FCardNumber = AValue; }
    // Suit (any byte value) x 13 + number; -1 reads back as -1, 52 as 52.
    int CardIndex() const;
    void SetCardIndex(int AValue);
    std::string Description() const { return DescribeCardIndex(CardIndex()); }
    std::string SuitName() const { return CardSuitToName(FCardSuit); }
    std::string CardName() const { return CardNumberToName(IndexToNumber(CardIndex())); }
    int CardOwner() const { return FCardOwner; }
    void SetCardOwner(int AValue) { FCardOwner = AValue; }

private:
    int FCardNumber = 0;
    TSuit FCardSuit = TSuit::Clubs;
    int FCardOwner = 0;
};

// One card view of a row: the card, the card that killed it (drawn on top, shifted down and
// right so both stay readable) and a name label. Pointer events go through it to the row.
class TCardLayout : public TLayout {
public:
    explicit TCardLayout(TComponent* AOwner);

    bool Touched() const { return FTouched; }
    void SetTouched(bool AValue) { FTouched = AValue; }
    float CardWidth() const { return FCardWidth; }
    // Sizes both pictures; the view's own size is the row's business.
    void SetCardWidth(float Value);
    float CardHeight() const { return FCardHeight; }
    void SetCardHeight(float Value);
    // The killing card's offset is applied once, when the view is built; a later value is only
    // remembered.
    int KillOffset() const { return FKillOffset; }
    void SetKillOffset(int AValue) { FKillOffset = AValue; }
    // Writing these swaps the reference only; the children stay as they are.
    TLabel* CardLabel() const { return FLabel; }
    void SetCardLabel(TLabel* AValue) { FLabel = AValue; }
    TCard* KillCard() const { return FKillCard; }
    void SetKillCard(TCard* AValue) { FKillCard = AValue; }
    TCard* Card() const { return FCard; }
    void SetCard(TCard* AValue) { FCard = AValue; }
    bool IsDead() const { return FIsDead; }
    void SetIsDead(bool AValue) { FIsDead = AValue; }

    std::string CardSuitName() const;
    std::string CardName() const;
    std::string CardDescription() const;
    std::string KillCardSuitName() const;
    std::string KillCardName() const;
    std::string KillCardDescription() const;

    // Shows another card; the caller keeps ACardImage (copied, nullptr empties the picture).
    void SetCard(int ACardIndex, const TBitmap* ACardImage);
    // Shows ACardIndex as the killer over the card and marks the view dead.
    void SetKillCard(int ACardIndex, const TBitmap* ACardImage);
    // Hides the killer; its index and picture stay for a later look.
    void UnKill();

private:
    bool FTouched = false;
    int FKillOffset = 20;
    bool FIsDead = false;
    TCard* FKillCard = nullptr;
    TCard* FCard = nullptr;
    TLabel* FLabel = nullptr;
    float FCardHeight = 150;
    float FCardWidth = 100;
};
