#include <QCoreApplication>
#include <gtest/gtest.h>

// Tests run inside a Qt application object so that timers, sockets and the
// main-thread queue behave as they do in the program.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
