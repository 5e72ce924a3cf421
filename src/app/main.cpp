// The executable: the application object, the presenter, the editors' and lists' openers and the
// main window, whose Load starts the program; the whole command line is one file path.
#include "charts/ComandoGrafico.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/editors/records/widgets/ApritoriRecord.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/files/fmCopia.h"
#include "ui/dialogs/widgets/SceltaDizionario.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/lists/widgets/CollegaRicerca.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/views/fmPrincipale.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/windows/widgets/FinestraAttiva.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Stirpo"));
    // Every window without a picture of its own shows the program's.
    QApplication::setWindowIcon(stirpo::ImmagineGedIL(25));
    stirpo::mdiDomo main;
    stirpo::InstallaPresenterFinestre(&main);
    stirpo::CollegaFinestraAttiva();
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
