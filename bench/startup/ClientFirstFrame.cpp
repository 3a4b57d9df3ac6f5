// The card table client as it starts, stopped at its first painted frame.
#include "FirstFrame.h"

#include "game/YarvClientRun.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    // The client makes its own application: the watch joins it as it is made.
    qAddPreRoutine([] { QCoreApplication::instance()->installEventFilter(new TFirstFrameWatch); });
    return RunYarvClient(argc, argv);
}
