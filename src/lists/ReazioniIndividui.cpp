#include "lists/ReazioniIndividui.h"

#include "lists/ElenchiRecord.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

namespace stirpo {

namespace {

// A new person's row: selected, marked new; the first row of a list that is not open for
// a choice turns its toolbar on.
void nuovoIndividuo(const QString& id) {
    ElencoRecord* elenco = ElencoDellArchivio(9);
    if (!elenco) return;
    RigaElenco r = RigaIndividuo(id, NomeIndividuo(id), SessoIndividuo(id));
    r.colonne[kColonnaStato] = VocStr(TestoStatoNuovo);
    const int riga = elenco->AggiungiRiga(id);
    for (int c = 0; c < kColonneIndividui; ++c) elenco->ImpostaTesto(riga, c, r.colonne[c]);
    ElencoVuoto = 0;
    elenco->SelezionaRiga(riga);
    presenter().yield();
    if (elenco->NumeroRighe() == 1 && !elenco->PulsanteAbilitato(pulsanti::kIndiSeleziona)) elenco->Pulsanti(0);
}

// A person's row after the name or the sex changed: selected, rewritten, marked changed.
void individuoCambiato(const QString& id, CambioRecord cambio) {
    ElencoRecord* elenco = ElencoDellArchivio(9);
    const int riga = elenco ? elenco->RigaDaChiave(id) : -1;
    if (riga < 0) return;
    elenco->SelezionaRiga(riga);
    if (cambio == CambioRecord::Nome) {
        const RigaElenco r = RigaIndividuo(id, NomeIndividuo(id), QString());
        elenco->ImpostaTesto(riga, kColonnaNome, r.colonne[kColonnaNome]);
        elenco->ImpostaTesto(riga, kColonnaCognome, r.colonne[kColonnaCognome]);
    } else {
        elenco->ImpostaTesto(riga, kColonnaSesso, SessoIndividuo(id));
    }
    elenco->ImpostaTesto(riga, kColonnaStato, VocStr(TestoStatoModificato));
}

// The deleted person's row leaves, found by its key; a list on show needs no refill for
// it. An emptied list goes to the empty mode unless it is open for a choice.
void individuoEliminato(const QString& id) {
    ElencoRecord* elenco = ElencoDellArchivio(9);
    if (!elenco) return;
    if (elenco->Visibile()) ArchivioModificato = 0;
    const int riga = elenco->RigaDaChiave(id);
    if (riga >= 0) elenco->RimuoviRiga(riga);
    if (elenco->NumeroRighe() == 0 && !elenco->PulsanteAbilitato(pulsanti::kIndiSeleziona)) elenco->Pulsanti(2);
}

class Reazioni : public OsservatoreAvvisi {
public:
    void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override {
        if (tipo != TipoRecord::Indi) return;
        switch (cambio) {
        case CambioRecord::Creato:
            nuovoIndividuo(id);
            break;
        case CambioRecord::Nome:
        case CambioRecord::Sesso:
            individuoCambiato(id, cambio);
            break;
        case CambioRecord::Eliminato:
            individuoEliminato(id);
            break;
        default:
            break;
        }
    }
};

}  // namespace

OsservatoreAvvisi& ReazioniElencoIndividui() {
    static Reazioni r;
    return r;
}

}  // namespace stirpo
