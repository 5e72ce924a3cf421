#include "shell/ComandiInAttesa.h"

#include "files/CartelleDati.h"
#include "platform/desktop/Processi.h"
#include "platform/rtf/Rtf.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "windows/Finestre.h"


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

// The charts put their command in the Albero menu's services at start-up.
void ComandoGrafico(const Variante& codice) {
    if (OsservaComandiInAttesa) {
        OsservaComandiInAttesa(QStringLiteral("ComandoGrafico"), {codice.perDb()});
        return;
    }
    Servizi().ComandoGrafico(codice.toInt());
}

QString NomeCopiaRelazione(const QDateTime& quando) {
    const QDate d = quando.date();
    const QTime t = quando.time();
    return QStringLiteral("%1%2%3%4_%5%6%7.rtf")
        .arg(d.day())
        .arg(d.month())
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'))
        .arg(d.dayOfYear())
        .arg(t.hour())
        .arg(t.minute())
        .arg(t.second());
}

QString SalvaCopiaRelazione(const QDateTime& quando) {
    FinestraRelazione* r = RelazioneAttiva();
    if (!r || !r->Documento()) return {};
    try {
        SpostaInTesti();
    } catch (const std::exception& e) {
        // No Testi folder: the copy cannot be made.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuStampaFn"), 1);
        return {};
    }
    const QString file = CartellaDati + QStringLiteral("/Testi/") + NomeCopiaRelazione(quando);
    rtf::ScrittoreRtf scrittore;
    if (!scrittore.Scrivi(*r->Documento(), file)) {
        ImpostaErrore(75, file + QStringLiteral(": ") + scrittore.errorString());
        SegnalaErrore(QStringLiteral("mnuStampaFn"), 2);
        return {};
    }
    return file;
}

void mnuStampaFn(const Variante& item) {
    const int voce = item.toInt();
    if (voce != 1) {
        // pending: entries 3 to 10 start the configured programs or, without one, open
        // the options dialog fmOpzioni (options).
        NonDisponibile("mnuStampaFn", {item.perDb()});
        return;
    }
    if (ElaboratoreTestiScelto.isEmpty()) {
        Avviso(17, 1);
        return;
    }
    const QString file = SalvaCopiaRelazione(QDateTime::currentDateTime());
    if (file.isEmpty()) return;
    if (!desktop::Start(ElaboratoreTestiScelto, {file})) Avviso(68, 1);
}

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
