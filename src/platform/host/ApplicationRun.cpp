#include "ApplicationRun.h"

#include "ApplicationHost.h"
#include "HostFonts.h"

#include <QApplication>
#include <QString>

float ExpectedPixelRatio()
{
    bool set = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&set);
    return set && factor > 0 ? static_cast<float>(factor) : 1.0f;
}

int RunApplication(int& argc, char** argv, const std::function<void(float APixelRatio)>& AForDisplay,
                   const std::function<int()>& ARun)
{
    // What takes long at start-up happens side by side with Qt starting: the font configuration
    // is read, and the display's work starts for the density expected.
    HostFonts::StartReadingConfiguration();
    AForDisplay(ExpectedPixelRatio());
    QApplication app(argc, argv);
    AForDisplay(PrimaryScreenPixelRatio());
    TQtApplicationHost host;
    return ARun();
}
