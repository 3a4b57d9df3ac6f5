// The card table client as it starts, stopped at its first painted frame.
#include "FirstFrame.h"

#include "game/YarvClientRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFirstFrameWatch watch;
    app.installEventFilter(&watch);
    return RunYarvClient();
}
