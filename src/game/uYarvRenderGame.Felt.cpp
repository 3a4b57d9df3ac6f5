// The felt under everything: drawn again whenever the window's size changes, in the display's
// pixels, so it is sharp at any size and painting it is a plain copy.
#include "uYarvRenderGame.h"

#include "uTableFelt.h"
#include "uTablePictures.h"

#include "platform/ui/Screen.h"

void TFormRenderGame::RectangleBackgroundResize(TObject* Sender)
{
    const float ratio = DisplayPixelRatio();
    const TTablePictures& pictures = TTablePictures::Decoded(ratio);
    TBitmap& felt = RectangleBackground->Fill().Bitmap();
    felt.SetImage(DrawTableFelt(RectangleBackground->Size(), ratio, pictures.Picture("fibres"), pictures.Scale()));
    felt.SetBitmapScale(ratio);
}
