#include <gtest/gtest.h>

#include <QApplication>

#include "ui/media/LateLibrary.h"

// The window tests share one application object. Without a display they run on the
// offscreen platform, so they also work on a build machine and during test discovery.
int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The program's modules lie beside the program, not beside the tests.
    dravik::UseModuleFolder(DRAVIK_MODULE_DIR);
    return RUN_ALL_TESTS();
}
