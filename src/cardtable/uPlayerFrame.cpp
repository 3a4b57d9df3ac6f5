/*
 * Keeps the shown labels in step with the stored name and count, and picks an avatar; the
 * constructor builds every component first so the setters find them.
 */
#include "uPlayerFrame.h"

TFramePlayer::TFramePlayer(TComponent* AOwner) : TFrame(AOwner)
{
    CreateLayout();
}

void TFramePlayer::SetPlayerName(const std::string& AValue)
{
    FPlayerName = AValue;
    LabelPlayerName->SetText(AValue);
}

void TFramePlayer::SetCardsLeft(const std::string& AValue)
{
    FCardsLeft = AValue;
    LabelCardCount->SetText(AValue);
}

void TFramePlayer::SetImage(int AIndex)
{
    if (AIndex < 0 || AIndex >= ImageListIcons->Count())
        return;
    // Sized to the frame first, so the bitmap comes at that size.
    ImagePlayer->SetWidth(Width());
    ImagePlayer->SetHeight(Height());
    ImagePlayer->SetBitmap(ImageListIcons->Bitmap(ImagePlayer->Size(), AIndex));
}
