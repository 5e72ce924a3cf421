// The executable: the application object, the presenter, the editors' and lists' openers and the
// main window, whose Load starts the program; the whole command line is one file path.
#include "charts/ComandoGrafico.h"
#include "charts/print/fmPagina.h"
#include "charts/preview/fmAnteprima.h"
#include "charts/setup/fmSetPrint.h"
#include "editors/records/widgets/ApritoriRecord.h"
#include "dialogs/fmOpzioni.h"
#include "files/fmCopia.h"
#include "dialogs/widgets/SceltaDizionario.h"
#include "lists/widgets/ApriElenchi.h"
#include "lists/widgets/CollegaRicerca.h"
#include "reports/widgets/ApriRelazioni.h"
#include "shell/mdiDomo.h"
#include "shell/widgets/PresenterFinestre.h"
#include "views/fmPrincipale.h"
#include "windows/Finestre.h"
#include "windows/widgets/Apritori.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>

namespace {

// The window the user works in: the modal one on top, else the active window; of the main
// window, its active child window.
QString nomeFinestraAttiva() {
    QWidget* w = QApplication::activeModalWidget();
    if (!w) w = QApplication::activeWindow();
    if (!w) return {};
    if (const auto* area = w->findChild<QMdiArea*>())
        if (const QMdiSubWindow* figlia = area->activeSubWindow(); figlia && figlia->widget())
            return figlia->widget()->objectName();
    return w->objectName();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    // Every window without a picture of its own shows the program's.
    QApplication::setWindowIcon(stirpo::ImmagineGedIL(25));
    stirpo::mdiDomo main;
    stirpo::InstallaPresenterFinestre(&main);
    stirpo::FinestraAttiva = nomeFinestraAttiva;
    stirpo::RegistraApritori();
    stirpo::RegistraApritoriRecord();
    stirpo::RegistraElenchi();
    stirpo::CollegaElenchi();
    stirpo::CollegaRicerca();
    stirpo::CollegaNucleo();
    stirpo::CollegaRelazioni();
    stirpo::CollegaGrafici();
    stirpo::CollegaImpostaStampa();
    stirpo::CollegaFogliStampa();
    stirpo::CollegaAnteprime();
    stirpo::CollegaDizionario();
    stirpo::CollegaOpzioni();
    stirpo::CollegaCopia();
    main.ImpostaLineaComando(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    main.Load();
    return app.exec();
}
