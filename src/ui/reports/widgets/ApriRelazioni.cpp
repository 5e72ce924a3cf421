#include "ui/reports/widgets/ApriRelazioni.h"

#include "gedcom/GedcomFinestre.h"
#include "reports/RelazioneRecord.h"
#include "reports/RelazioniGedcom.h"
#include "shell/MenuAlbero.h"
#include "store/Servizi.h"
#include "ui/reports/fmRelazione.h"
#include "windows/FinestreRelazione.h"

#include <QApplication>
#include <QWidget>

namespace stirpo {

void CollegaRelazioni() {
    ServiziProgramma& s = Servizi();
    s.NuovaFinestraRelazione = NuovaFinestraRelazione;
    s.ApriFinestraRelazione = [](int tipo, const QString& file) { ApriFinestraRelazione(tipo, file); };
    s.RelazioneLegami = RelazioneLegami;
    s.MostraRelazioneGedcom = MostraRelazioneGedcom;
    // Kinds 12 and 13 take the caption of the modal dialog that asked for them (the
    // object-file copy, the values catalogue).
    s.TitoloFinestraChiamante = [](int) {
        const QWidget* chiamante = QApplication::activeModalWidget();
        return chiamante ? chiamante->windowTitle() : QString();
    };
    // The archive report dialog shows the progress in its Label1 while it runs and puts
    // this back afterwards: with no dialog running, the progress shows nowhere.
    s.AvanzamentoRelazione = [](const QString&) {};
}

}  // namespace stirpo
