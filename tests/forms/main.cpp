// Form tests run inside one application object, offscreen, with every window wired as
// the program wires it.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/shell/InstallaFinestre.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    stirpo::InstallaFinestre();
    return RUN_ALL_TESTS();
}
