// Form tests run inside one application object, offscreen.
#include <QApplication>
#include <gtest/gtest.h>

#include "support/AmbienteProva.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/editors/records/widgets/ApritoriRecord.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/views/fmAlbero.h"

namespace {

// The forms library's part of a test's start: its own groups reset and the openers in
// the table, as the program has them.
void allestisci() {
    stirpo::AzzeraStampanteQt();
    stirpo::AzzeraAgganciAlbero();
    stirpo::RegistraApritori();
    stirpo::RegistraApritoriRecord();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    stirpo::test::AllestimentoProve() = allestisci;
    allestisci();
    return RUN_ALL_TESTS();
}
