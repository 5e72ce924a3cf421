#include "ui/reports/widgets/ApriRelazioni.h"

#include "gedcom/GedcomFinestre.h"
#include "reports/FinestreRelazione.h"
#include "reports/RelazioneRecord.h"
#include "reports/RelazioniGedcom.h"
#include "ui/reports/fmRelazione.h"
#include "shell/MenuAlbero.h"

namespace stirpo {

void CollegaRelazioni() {
    AgganciRelazioni().NuovaFinestra = NuovaFinestraRelazione;
    ServiziAlbero& s = Servizi();
    s.ApriFinestraRelazione = [](int tipo, const QString& file) { ApriFinestraRelazione(tipo, file); };
    s.RelazioneLegami = RelazioneLegami;
    AgganciFinestreGedcom().MostraRelazione = MostraRelazioneGedcom;
}

}  // namespace stirpo
