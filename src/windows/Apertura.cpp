#include "windows/Apertura.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

namespace stirpo {

std::array<Apritore, 16>& Apritori() {
    static std::array<Apritore, 16> tabella;
    return tabella;
}

EsitoFinestra RiportaEsito(EsitoFinestra esito) {
    // The edge where the outcome becomes the shared flags the system names; nothing here
    // reads them back.
    if (esito.annullato) EsitoAnnullato = *esito.annullato;
    if (esito.modificato) ArchivioModificato = *esito.modificato;
    esito.annullato = esito.annullato.value_or(0);
    // The archive is opened anew for every window shown: what a window leaves undecided
    // counts as changed.
    esito.modificato = esito.modificato.value_or(1);
    esito.aggiorna = esito.aggiorna.value_or(false);
    return esito;
}

EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura) {
    if (tipo < 0 || tipo >= kTipiFinestra) return RiportaEsito({});
    return ApriFinestraRecord(tipo, apertura, Apritori()[size_t(tipo)]);
}

EsitoFinestra ApriFinestraRecord(TipoRecord::Tipo tipo, const Apertura& apertura, const Apritore& apri) {
    if (tipo < 0 || tipo >= kTipiFinestra) return RiportaEsito({});
    if (!ApriData(QString())) return RiportaEsito({.annullato = 1});
    ImpostaTipoSelettore(quint8(tipo));
    if (!apri) {
        Avviso(9601, 1, NomeFinestra(Editor(tipo)));
        return RiportaEsito({.annullato = 1});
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
    return RiportaEsito(std::move(esito));
}

void AzzeraApritori() { Apritori().fill(nullptr); }

}  // namespace stirpo
