#include "programma/AzzeraTutto.h"

#include "charts/Condivise.h"
#include "charts/PaginaUtile.h"
#include "charts/PassiGrafico.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "dates/Condivise.h"
#include "editors/person/Condivise.h"
#include "editors/records/CondiviseOggetti.h"
#include "files/Condivise.h"
#include "gedcom/Condivise.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"

namespace stirpo {

void AzzeraTutto() {
    // The window core first: no window stays registered, no opener stays in the table.
    AzzeraFinestre();
    AzzeraApritori();
    AzzeraCondiviseFinestre();   // selection, stack, active window, kinds, dialog answers, catalogue
    AzzeraCondiviseCollegamenti();
    AzzeraServizi();             // every hook of the windows above the core back to empty
    // The store: archives closed, messages and long-job hooks at their start.
    AzzeraCondiviseArchivio();
    AzzeraMessaggi();
    // Dates, files, GEDCOM, the main window's subsystem.
    AzzeraCondiviseDate();
    AzzeraCondiviseFile();
    AzzeraCondiviseGedcom();
    AzzeraCondiviseShell();
    AzzeraCondivisePrincipale();
    AzzeraCronologia();
    AzzeraInfoRapida();
    AzzeraMenuAlbero();
    AzzeraComandiMenu();
    // Editors, charts and reports.
    AzzeraCondivisePersona();
    AzzeraCondiviseOggetti();
    AzzeraCondiviseGrafici();
    AzzeraPassiGrafico();
    AzzeraPaginaUtile();
    AzzeraEsportaPowerPoint();
    AzzeraEsportaSvg();
    AzzeraStampante();
}

}  // namespace stirpo
