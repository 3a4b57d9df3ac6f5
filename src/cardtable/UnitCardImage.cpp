/*
 * Builds the picture of one card and the view that stacks a card, its killer and a name label.
 * TCard keeps the suit and number apart and rebuilds the index from them, while SetCardIndex
 * splits an index through IndexToSuit and IndexToNumber. TCardLayout owns both TCard children and
 * the label: the card sits at the origin, the killer sits shifted by the kill offset and stays
 * hidden until SetKillCard shows it and marks the view dead, and UnKill hides it again.
 */
#include "UnitCardImage.h"

TCard::TCard(TComponent* AOwner) : TImage(AOwner)
{
    SetHitTest(false);
}

// Suit Hearts (2) and number 10 give 2 x 13 + 10 = 36.
int TCard::CardIndex() const
{
    // Wraps like the 32-bit integer it is, instead of overflowing, when a caller stored an
    // absurd number.
    return static_cast<int>(static_cast<unsigned>(FCardSuit) * 13u + static_cast<unsigned>(FCardNumber));
}

// 36 stores Hearts (36 / 13 = 2) and 10 (36 % 13); -1 stores Clubs and -1, which CardIndex turns
// back into -1.
void TCard::SetCardIndex(int AValue)
{
    SetCardSuit(IndexToSuit(AValue));
    SetCardNumber(IndexToNumber(AValue));
}

TCardLayout::TCardLayout(TComponent* AOwner) : TLayout(AOwner)
{
    FCardWidth = 100;
    FCardHeight = 150;
    FKillOffset = 20;
    SetSize(FCardWidth, FCardHeight);

    // Both pictures and the label are owned by the view and become its children below, so they are
    // freed with it.
    FCard = new TCard(this);
    FCard->SetAnchors({akLeft, akTop});
    FCard->SetBounds(0, 0, FCardWidth, FCardHeight);
    FCard->SetWrapMode(TImageWrapMode::Fit);

    FKillCard = new TCard(this);
    FKillCard->SetAnchors({akLeft, akTop});
    // The killer starts offset by the same amount down and right; later SetKillOffset calls do not
    // move it.
    FKillCard->SetBounds(static_cast<float>(FKillOffset), static_cast<float>(FKillOffset), FCardWidth, FCardHeight);
    FKillCard->SetWrapMode(TImageWrapMode::Fit);

    FLabel = new TLabel(this);
    FLabel->SetAlign(TAlignLayout::Contents);
    FLabel->TextSettings().SetHorzAlign(TTextAlign::Center);

    AddObject(FCard);
    AddObject(FKillCard);
    AddObject(FLabel);

    // Raised above both pictures so the name stays readable over a killer, then hidden until the
    // row shows names.
    FLabel->BringToFront();
    FLabel->SetVisible(false);
    FKillCard->SetVisible(false);
    // Without this the view would take the pointer events that the row handles.
    SetHitTest(false);
}

void TCardLayout::SetCardWidth(float Value)
{
    FCardWidth = Value;
    FCard->SetWidth(Value);
    FKillCard->SetWidth(Value);
}

void TCardLayout::SetCardHeight(float Value)
{
    FCardHeight = Value;
    FCard->SetHeight(Value);
    FKillCard->SetHeight(Value);
}

std::string TCardLayout::CardSuitName() const { return FCard->SuitName(); }
std::string TCardLayout::CardName() const { return FCard->CardName(); }
std::string TCardLayout::CardDescription() const { return FCard->Description(); }
std::string TCardLayout::KillCardSuitName() const { return FKillCard->SuitName(); }
std::string TCardLayout::KillCardName() const { return FKillCard->CardName(); }
std::string TCardLayout::KillCardDescription() const { return FKillCard->Description(); }

void TCardLayout::SetCard(int ACardIndex, const TBitmap* ACardImage)
{
    FCard->SetCardIndex(ACardIndex);
    FCard->SetBitmap(ACardImage);
}

void TCardLayout::SetKillCard(int ACardIndex, const TBitmap* ACardImage)
{
    FKillCard->SetCardIndex(ACardIndex);
    FKillCard->SetBitmap(ACardImage);
    // Index and bitmap are set before the killer is made visible, so it never shows a stale card.
    FKillCard->SetVisible(true);
    FIsDead = true;
    Repaint();
}

void TCardLayout::UnKill()
{
    FKillCard->SetVisible(false);
    FIsDead = false;
}
