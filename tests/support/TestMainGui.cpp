#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

// Window tests run on Qt's offscreen platform unless told otherwise, so they need no display.
int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
