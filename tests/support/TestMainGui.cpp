// Test main for screens: a QApplication on a real X server (the xcb platform), on a display of
// its own from the run's Xvfb pool.
#include "gui/TestDisplay.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Listing the tests (CTest's discovery) needs no display.
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--gtest_list_tests") {
            ::testing::InitGoogleTest(&argc, argv);
            return RUN_ALL_TESTS();
        }
    // --tolvia-screen=N: the server's screen to run on (the run's second registration).
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]).startsWith("--tolvia-screen=")) {
            qputenv("TOLVIA_TEST_SCREEN", QByteArray(argv[i]).mid(16));
            for (int j = i; j < argc - 1; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    // --tolvia-window-manager: on a server of its own, with openbox managing its windows.
    bool windowManager = false;
    for (int i = 1; i < argc; ++i)
        if (QByteArray(argv[i]) == "--tolvia-window-manager") {
            windowManager = true;
            for (int j = i; j < argc - 1; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    if (!ClaimTestDisplay(windowManager))
        return 1;
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
