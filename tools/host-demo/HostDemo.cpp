// The host demo: one window of the UI stand-in on the Qt host.
//
//     host-demo [--quit-after MS]
//
// --quit-after ends the program after that many milliseconds, for screenshots taken by scripts.
#include "DemoForm.h"

#include "platform/host/ApplicationHost.h"

#include "ArtworkResources.h"

#include <QApplication>
#include <QTimer>

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    InitArtworkResources();
    TQtApplicationHost host;

    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--quit-after") == 0)
            QTimer::singleShot(std::atoi(argv[i + 1]), [] { Application.Terminate(); });

    TFormDemo* form = nullptr;
    Application.Initialize();
    Application.CreateForm(form);
    Application.Run();
    return 0;
}
