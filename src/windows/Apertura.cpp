#include "windows/Apertura.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "windows/Condivise.h"
#include "windows/TipiFinestre.h"

namespace stirpo {

std::array<Apritore, 16>& Apritori() {
    static std::array<Apritore, 16> tabella;
    return tabella;
}

void ApriFinestraRecord(int tipo) {
    if (tipo < 0 || tipo >= kTipiFinestra) return;
    EsitoAnnullato = 0;
    ApriData(QString());
    if (EsitoAnnullato == 1) return;
    TipoSelettore = quint8(tipo);
    const Apritore& apri = Apritori()[size_t(tipo)];
    if (!apri) {
        Avviso(9601, 1, NomeFinestraTipo(tipo));
        EsitoAnnullato = 1;
        return;
    }
    try {
        apri();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ApriFinestraRecord"), 0);
    } catch (...) {
        ImpostaErrore(0, QString());
        SegnalaErrore(QStringLiteral("ApriFinestraRecord"), 0);
    }
}

void AzzeraApritori() { Apritori().fill(nullptr); }

}  // namespace stirpo
