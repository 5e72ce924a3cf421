#include "ui/shell/InstallaFinestre.h"

#include "charts/ComandoGrafico.h"
#include "programma/PianiSuperiori.h"
#include "store/Servizi.h"
#include "ui/charts/preview/fmAnteprima.h"
#include "ui/charts/print/fmPagina.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/dialogs/fmSposta.h"
#include "ui/dialogs/widgets/SceltaDizionario.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmRelPrec.h"
#include "ui/files/fmCopia.h"
#include "ui/files/fmPosizioniFile.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/lists/widgets/CollegaRicerca.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/shell/fmMonitor.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "ui/views/fmAlbero.h"
#include "ui/views/fmPrincipale.h"
#include "ui/windows/widgets/FinestraAttiva.h"

namespace stirpo {

void InstallaFinestre() {
    // What the floors above the store lend it: the window core's reactions to the notices,
    // the files' report of a damaged archive.
    RegistraPianiSuperiori();
    // The opener of every kind, the list windows and the chooser of previous relations.
    RegistraApritori();
    RegistraElenchi();
    RegistraSceltaRelPrec();
    // The services, by the windows that own them.
    CollegaFinestraAttiva();
    CollegaElenchi();            // lists: ApriElencoSelezione, the record menu's list support, ComandoAlbero
    CollegaRicerca();            // lists: the "Cerca" popup
    CollegaNucleo();             // views: the nucleus window
    RegistraFinestraAlbero();    // views: the tag-tree window, its fillers and the chart trees
    CollegaRelazioni();          // reports: the report window and its writers
    CollegaGrafici();            // charts: the chart command
    CollegaImpostaStampa();      // charts: the set-up dialog, the printer, the SVG writer's windows
    CollegaFogliStampa();        // charts: the sheet dialog
    CollegaAnteprime();          // charts: the preview windows
    CollegaDizionario();         // dialogs: the tag dictionary's choice
    CollegaOpzioni();            // dialogs: the options dialog
    CollegaCopia();              // files: the object-file copy dialog
    Servizi().MostraSposta = MostraSposta;   // dialogs: the Albero menu's "Muovi" (item 90)
    // The forms' own steps, which tests replace.
    CollegaEditorePersona();     // editors: the person editor's name dialog and pick of a relative
    CollegaEditoreFamiglia();    // editors: the family editor's pick of a member
    CollegaPosizioniFile();      // files: the file-positions notice's print
    CollegaMessaggio();          // store: the message box's help
    CollegaImpex();              // transfer: the transfer dialog's jobs
}

void InstallaFinestre(mdiDomo& principale) {
    InstallaPresenterFinestre(&principale);
    InstallaFinestre();
    // The main window's own services: the archive tree, the status bar, the opening
    // window and the progress window.
    principale.InstallaAgganci();
}

}  // namespace stirpo
