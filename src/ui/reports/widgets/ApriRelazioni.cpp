#include "ui/reports/widgets/ApriRelazioni.h"

#include "gedcom/GedcomFinestre.h"
#include "reports/FinestreRelazione.h"
#include "reports/RelazioneRecord.h"
#include "reports/RelazioniGedcom.h"
#include "ui/reports/fmRelazione.h"
#include "shell/MenuAlbero.h"
#include "windows/Servizi.h"

namespace stirpo {

void CollegaRelazioni() {
    ServiziProgramma& s = Servizi();
    s.NuovaFinestraRelazione = NuovaFinestraRelazione;
    s.ApriFinestraRelazione = [](int tipo, const QString& file) { ApriFinestraRelazione(tipo, file); };
    s.RelazioneLegami = RelazioneLegami;
    s.MostraRelazioneGedcom = MostraRelazioneGedcom;
}

}  // namespace stirpo
