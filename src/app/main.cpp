// The executable: the application object, the main window, the one wiring call that puts
// every window where core reaches it, and the main window's Load, which starts the
// program; the whole command line is one file path.
#include "ui/shell/InstallaFinestre.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/AdattaSchermo.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    // Every window without a picture of its own shows the program's.
    QApplication::setWindowIcon(stirpo::ImmagineGedIL(25));
    // Every window opens whole on its screen, at 800x600 too.
    stirpo::InstallaAdattaSchermo();
    stirpo::mdiDomo main;
    stirpo::InstallaFinestre(main);
    main.ImpostaLineaComando(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    main.Load();
    return app.exec();
}
