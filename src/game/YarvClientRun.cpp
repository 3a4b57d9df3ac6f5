#include "YarvClientRun.h"

#include "uTablePictures.h"
#include "uYarvRenderGame.h"

#include "ArtworkResources.h"
#include "platform/host/ApplicationHost.h"
#include "platform/host/HostFonts.h"
#include "platform/ui/Application.h"

#include <QApplication>

int RunYarvClient(int& argc, char** argv)
{
    // What takes long at start-up happens side by side: the font configuration is read while Qt
    // starts, and the table pictures decode while the host and the window are set up.
    HostFonts::StartReadingConfiguration();
    QApplication app(argc, argv);
    InitArtworkResources();
    TTablePictures::StartDecoding(PrimaryScreenPixelRatio());
    TQtApplicationHost host;

    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(FormRenderGame);
    Application.Run();
    return 0;
}
