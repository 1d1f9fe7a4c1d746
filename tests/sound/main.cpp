#include <gtest/gtest.h>

#include <QCoreApplication>

#include "ui/media/LateLibrary.h"

// The recorded-sound tests run in a process of their own: the sound system is reached once per
// process, so nothing may touch it before a test has started its private sound server.
int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    // The program's modules lie beside the program, not beside the tests.
    dravik::UseModuleFolder(DRAVIK_MODULE_DIR);
    return RUN_ALL_TESTS();
}
