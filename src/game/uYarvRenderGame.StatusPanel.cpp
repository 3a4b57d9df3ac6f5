// The status panel of the bottom bar: the swatch fades the status layer in and out, and clicks
// on the bar bring the status layer up or put the game messages back on top.
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layout.h"
#include "uYarvRenderGame.h"

void TFormRenderGame::ColorButton1Click(TObject* Sender)
{
    FloatAnimationShowStatus->SetInverse(LayoutStatus->Opacity() > 0.9f);
    FloatAnimationShowStatus->SetEnabled(true);
    FloatAnimationShowStatus->Start();
    LayoutStatus->BringToFront();
}

void TFormRenderGame::LayoutMessagesClick(TObject* Sender)
{
    LayoutStatus->SetVisible(true);
    LayoutStatus->BringToFront();
}

void TFormRenderGame::LayoutStatusClick(TObject* Sender)
{
    LabelStatus->BringToFront();
    LayoutStatus->SetVisible(false);
}
