// Form tests run inside one application object, offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/AmbienteProva.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/editors/records/widgets/ApritoriRecord.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/views/fmAlbero.h"
#include "windows/Apertura.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    stirpo::RegistraApritori();
    stirpo::RegistraApritoriRecord();
    // After each reset a test finds the forms library's own groups at their start and
    // the openers of every kind in the table, as the program has them.
    const auto apritori = stirpo::Apritori();
    stirpo::test::AllestimentoProve() = [apritori] {
        stirpo::AzzeraStampanteQt();
        stirpo::AzzeraAgganciAlbero();
        stirpo::Apritori() = apritori;
    };
    return RUN_ALL_TESTS();
}
