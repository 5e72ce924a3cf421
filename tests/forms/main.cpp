// Form tests run inside one application object, offscreen, with every window wired as
// the program wires it.
#include <QApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

#include "support/AmbienteProva.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/shell/InstallaFinestre.h"
#include "ui/views/fmAlbero.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    // Windows remember their sizes in the settings: never in the user's own.
    QTemporaryDir impostazioni;
    if (qgetenv("STIRPO_SETTINGS_DIR").isEmpty()) qputenv("STIRPO_SETTINGS_DIR", impostazioni.path().toLocal8Bit());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // After each reset a test finds the forms library's own groups at their start and
    // every window installed where core reaches it (the openers of every kind, the list
    // windows, the services), as the program has them; a test that wants a stand-in puts
    // its own in the member it reads.
    stirpo::test::AllestimentoProve() = [] {
        stirpo::AzzeraStampanteQt();
        stirpo::AzzeraAgganciAlbero();
        stirpo::InstallaFinestre();
    };
    stirpo::test::AllestimentoProve()();
    // A window a test leaves open would outlive it and, activated in a later test, take
    // that test's context: the test fails, and the window is closed.
    stirpo::test::ControlloFineProva() = [] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList aperte;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible()) continue;
            aperte << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
            w->close();
            if (w->isVisible()) w->hide();
        }
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!aperte.isEmpty()) ADD_FAILURE() << "windows left open by the test: " << aperte.join(", ").toStdString();
    };
    return RUN_ALL_TESTS();
}
