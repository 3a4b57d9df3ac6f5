#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::puts("card table client: the game window is not built yet");
    return 0;
}
