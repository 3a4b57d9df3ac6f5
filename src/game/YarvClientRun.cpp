#include "YarvClientRun.h"

#include "uYarvRenderGame.h"

#include "ArtworkResources.h"
#include "platform/host/ApplicationHost.h"
#include "platform/ui/Application.h"

int RunYarvClient()
{
    InitArtworkResources();
    TQtApplicationHost host;

    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(FormRenderGame);
    Application.Run();
    return 0;
}
