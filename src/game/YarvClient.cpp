// The program: the application object on the Qt host, the game window as its main form.
#include "uYarvRenderGame.h"

#include "ArtworkResources.h"
#include "platform/host/ApplicationHost.h"
#include "platform/ui/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitArtworkResources();
    TQtApplicationHost host;

    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(FormRenderGame);
    Application.Run();
    return 0;
}
