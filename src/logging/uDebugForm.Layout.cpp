// The debug window as designed.
#include "uDebugForm.h"

#include "platform/ui/Memo.h"

// Builds the designed window: a 640 by 480 client area filled entirely by a single memo.
void TFormDebug::BuildLayout()
{
    SetName("FormDebug");
    SetCaption("Debug");
    SetClientSize(640, 480);

    Memo1 = new TMemo(this);
    Memo1->SetName("Memo1");
    Memo1->SetAlign(TAlignLayout::Client);
    AddObject(Memo1);
}
