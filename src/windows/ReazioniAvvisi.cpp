#include "windows/ReazioniAvvisi.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"
#include "windows/Elenchi.h"
#include "windows/Finestre.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

void svuotaNucleo() {
    if (FinestraNucleo* nucleo = NucleoAttivo())
        for (int i = 0; i <= 6; ++i) nucleo->SvuotaLista(i);
}

class Reazioni : public OsservatoreAvvisi {
public:
    // The list windows keep their rows themselves.
    void RecordCambiato(int, const QString&, CambioRecord cambio) override {
        if (cambio == CambioRecord::Parenti) svuotaNucleo();
    }

    // The individuals list steps aside: before the chooser of families when it is the
    // active window, and after a couple is made when it is the top of the window stack.
    void LegameInCorso(FaseLegame fase) override {
        if (fase == FaseLegame::Scelta) {
            if (StatoElenchi[9] == 1 && ElencoIndividui && GenereFinestraAttiva() == Elenco(TipoRecord::Indi))
                ElencoIndividui->Disattiva();
            return;
        }
        if (EditorInCorso && !PilaFinestre.empty() && PilaFinestre.back().genere == Elenco(TipoRecord::Indi))
            if (ElencoRecord* elenco = ElencoCaricato(9)) elenco->Disattiva();
    }

    // The archive tree and the status bar show every archive and the current one: they
    // are rebuilt once, after the change, not after each step of it.
    // The list windows forget their rows of the archive themselves.
    void ArchivioRicaricato(const QString&, bool cambiato) override {
        if (!cambiato) return;
        if (const auto& riempi = Servizi().AlberoGeneraleRiempi) riempi();
        if (const auto& barra = Servizi().AggiornaBarraStato) barra();
    }
};

}  // namespace

OsservatoreAvvisi& ReazioniFinestre() {
    static Reazioni r;
    return r;
}

}  // namespace stirpo
