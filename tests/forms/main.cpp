// Form tests run inside one application object, offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/editors/records/widgets/ApritoriRecord.h"
#include "ui/shell/widgets/Apritori.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    stirpo::RegistraApritori();
    stirpo::RegistraApritoriRecord();
    return RUN_ALL_TESTS();
}
