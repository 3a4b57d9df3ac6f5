#include "PrivateNetwork.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

// Window tests that run in a private network of their own: the process enters it before Qt
// or any thread starts. Where this machine gives no private network the program exits with
// 77, which CTest counts as skipped; listing the tests needs no network and always works.
int main(int argc, char** argv)
{
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::string_view(argv[i]) == "--gtest_list_tests";
    if (!listing) {
        if (const std::string failure = EnterPrivateNetwork(); !failure.empty()) {
            std::printf("skipped: this machine gives no private network namespace (%s)\n", failure.c_str());
            return 77;
        }
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
