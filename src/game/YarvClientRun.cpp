#include "YarvClientRun.h"

#include "uTablePictures.h"
#include "uYarvRenderGame.h"

#include "ArtworkResources.h"
#include "platform/host/ApplicationHost.h"
#include "platform/ui/Application.h"

int RunYarvClient()
{
    InitArtworkResources();
    // The table pictures decode while the host and the window are being set up.
    TTablePictures::StartDecoding(PrimaryScreenPixelRatio());
    TQtApplicationHost host;

    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(FormRenderGame);
    Application.Run();
    return 0;
}
