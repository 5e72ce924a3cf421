// The executable: the application object, the main window and the event loop.
#include "files/CartelleDati.h"
#include "shell/Avvio.h"
#include "shell/Impostazioni.h"
#include "shell/mdiDomo.h"
#include "shell/widgets/PresenterFinestre.h"
#include "windows/widgets/Apritori.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    stirpo::mdiDomo main;
    stirpo::InstallaPresenterFinestre(&main);
    stirpo::RegistraApritori();
    // pending: the full start-up of the main window (language menu, side panel, archive
    // tree, command line, start archive and window) comes with the main window's Load.
    stirpo::PreparaCartellaDati();
    stirpo::ImpostaRegistoIniziale();
    stirpo::ImpostaCaratteri();
    main.show();
    return app.exec();
}
