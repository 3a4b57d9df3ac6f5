/*
 * The global form pointer, null at start, and a constructor that builds the layout.
 */
#include "uDebugForm.h"

TFormDebug* FormDebug = nullptr;

TFormDebug::TFormDebug(TComponent* AOwner) : TForm(AOwner)
{
    BuildLayout();
}
