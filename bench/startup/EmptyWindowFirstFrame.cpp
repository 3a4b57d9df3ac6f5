// The least a Qt program does to show a window of the game window's size: the yardstick.
#include "FirstFrame.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TFirstFrameWatch watch;
    app.installEventFilter(&watch);
    QWidget window;
    window.resize(1013, 597);
    window.show();
    return app.exec();
}
