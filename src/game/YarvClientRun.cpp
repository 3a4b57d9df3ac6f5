#include "YarvClientRun.h"

#include "uTablePictures.h"
#include "uYarvRenderGame.h"

#include "platform/host/ApplicationHost.h"
#include "platform/host/HostFonts.h"
#include "platform/ui/Application.h"

#include <QApplication>
#include <QString>

namespace {

// The display's density as far as it can be known before Qt starts: Qt's own scale factor when
// one is set, else one device pixel per unit, as most displays have.
float ExpectedPixelRatio()
{
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return set && factor > 0 ? static_cast<float>(factor) : 1.0f;
}

} // namespace

int RunYarvClient(int& argc, char** argv)
{
    // What takes long at start-up happens side by side with Qt starting: the font configuration
    // is read, and the table pictures decode for the display expected. Should the screen turn
    // out denser, its own pictures start decoding as soon as it is known.
    HostFonts::StartReadingConfiguration();
    TTablePictures::StartDecoding(ExpectedPixelRatio());
    QApplication app(argc, argv);
    TTablePictures::StartDecoding(PrimaryScreenPixelRatio());
    TQtApplicationHost host;

    Application.Initialize();
    Application.FormFactor().SetOrientations({TScreenOrientation::Landscape, TScreenOrientation::InvertedLandscape});
    Application.CreateForm(FormRenderGame);
    Application.Run();
    return 0;
}
