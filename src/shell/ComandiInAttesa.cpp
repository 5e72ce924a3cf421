#include "shell/ComandiInAttesa.h"

#include "store/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo {

namespace {

// What a command of a window not built yet answers: our not-available text.
void NonDisponibile(const char* comando, const QVariantList& argomenti) {
    if (OsservaComandiInAttesa) {
        OsservaComandiInAttesa(QString::fromLatin1(comando), argomenti);
        return;
    }
    Avviso(9701, 1);
}

}  // namespace

// pending: the chart set-up, previews and zoom (charts).
void ComandoGrafico(const Variante& codice) { NonDisponibile("ComandoGrafico", {codice.perDb()}); }

// pending: the active report to the text program and the configured programs (reports).
void mnuStampaFn(const Variante& item) { NonDisponibile("mnuStampaFn", {item.perDb()}); }

ComandiCerca& ComandiCercaInstallati() {
    static ComandiCerca comandi;
    return comandi;
}

void mnuCercaFn(const Variante& item, QTreeWidget* lista) {
    if (const auto& f = ComandiCercaInstallati().mnuCercaFn) return f(item, lista);
    NonDisponibile("mnuCercaFn", {item.perDb(), QVariant::fromValue(static_cast<void*>(lista))});
}

void mnuCercaFn2(int item, const QString& codice) {
    if (const auto& f = ComandiCercaInstallati().mnuCercaFn2) return f(item, codice);
    NonDisponibile("mnuCercaFn2", {item, codice});
}

// pending: copying an archive file to or from a folder (archive files and maintenance).
void ChiediPercorsoArchivio(int modo, const QString& chiave, bool senzaDialogo, QString& percorso, QString&) {
    NonDisponibile("ChiediPercorsoArchivio", {modo, chiave, senzaDialogo, percorso});
    EsitoAnnullato = 1;
}

// pending: copying an archive's object files (archive files and maintenance).
void CopiaApriArchivio(int modo, const QString& chiave, bool senzaDialogo, QString& percorso, const QString&) {
    NonDisponibile("CopiaApriArchivio", {modo, chiave, senzaDialogo, percorso});
    EsitoAnnullato = 1;
}

}  // namespace stirpo
