#include "YarvClientRun.h"

#include "uYarvRenderGame.h"

#include "platform/host/ApplicationRun.h"
#include "platform/ui/Application.h"
#include "platform/ui/TablePictures.h"

int RunYarvClient(int& argc, char** argv)
{
    // The table pictures decode for the display expected while Qt starts; should the screen
    // turn out denser, its own pictures start decoding as soon as it is known.
    return RunApplication(argc, argv, TTablePictures::StartDecoding, [] {
        Application.Initialize();
        Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
        Application.CreateForm(FormRenderGame);
        Application.Run();
        return 0;
    });
}
