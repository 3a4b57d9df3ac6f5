// The program: the card table client.
#include "YarvClientRun.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    return RunYarvClient();
}
