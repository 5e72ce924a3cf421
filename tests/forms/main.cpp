// Form tests run inside one application object, offscreen.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ui/editors/records/widgets/ApritoriRecord.h"
#include "ui/shell/widgets/Apritori.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Windows remember their sizes in the settings: never in the user's own.
    QTemporaryDir impostazioni;
    if (qgetenv("STIRPO_SETTINGS_DIR").isEmpty()) qputenv("STIRPO_SETTINGS_DIR", impostazioni.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    stirpo::RegistraApritori();
    stirpo::RegistraApritoriRecord();
    return RUN_ALL_TESTS();
}
