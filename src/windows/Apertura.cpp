#include "windows/Apertura.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

#include <algorithm>
#include <vector>

namespace stirpo {

namespace {

std::vector<EsitoFinestra*>& lasciati() {
    static std::vector<EsitoFinestra*> v;
    return v;
}

// The flags of a window closed, as they stand, left to the window it was opened from.
EsitoFinestra lascia(EsitoFinestra esito) {
    if (!lasciati().empty()) {
        EsitoFinestra& chiamante = *lasciati().back();
        chiamante.annullato = esito.annullato;
        chiamante.modificato = esito.modificato;
        chiamante.aggiorna = esito.aggiorna;
    }
    return esito;
}

}  // namespace

void RegistraLasciato(EsitoFinestra* lasciato) {
    lasciati().push_back(lasciato);
}

void RilasciaLasciato(EsitoFinestra* lasciato) {
    auto& v = lasciati();
    v.erase(std::remove(v.begin(), v.end(), lasciato), v.end());
}

std::array<Apritore, 16>& Apritori() {
    static std::array<Apritore, 16> tabella;
    return tabella;
}

EsitoFinestra RiportaEsito(EsitoFinestra esito) {
    if (esito.annullato) EsitoAnnullato = *esito.annullato;
    if (esito.modificato) ArchivioModificato = *esito.modificato;
    if (esito.aggiorna) AggiornaChiamante = *esito.aggiorna;
    esito.annullato = EsitoAnnullato;
    esito.modificato = ArchivioModificato;
    // Whether the caller refreshes is the window's own to say (or, for an editor, what a
    // window opened from it said): never what an earlier window left.
    esito.aggiorna = esito.aggiorna.value_or(false);
    return esito;
}

EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura) {
    if (tipo < 0 || tipo >= kTipiFinestra) return RiportaEsito({});
    return ApriFinestraRecord(tipo, apertura, Apritori()[size_t(tipo)]);
}

EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura, const Apritore& apri) {
    if (tipo < 0 || tipo >= kTipiFinestra) return RiportaEsito({});
    if (!ApriData(QString())) return lascia(RiportaEsito({}));
    ImpostaTipoSelettore(quint8(tipo));
    if (!apri) {
        Avviso(9601, 1, NomeFinestra(Editor(tipo)));
        return lascia(RiportaEsito({.annullato = 1}));
    }
    EsitoFinestra esito;
    try {
        esito = apri(apertura);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ApriFinestraRecord"), 0);
    } catch (...) {
        ImpostaErrore(0, QString());
        SegnalaErrore(QStringLiteral("ApriFinestraRecord"), 0);
    }
    return lascia(RiportaEsito(std::move(esito)));
}

void AzzeraApritori() { Apritori().fill(nullptr); }

}  // namespace stirpo
