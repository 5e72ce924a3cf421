#include "shell/ComandiMenu.h"

#include "dialogs/Opzioni.h"
#include "platform/desktop/Processi.h"
#include "platform/rtf/Rtf.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "windows/RelazioneRiempibile.h"

#include <QFileInfo>


namespace stirpo {

namespace {

// What a command whose window is not installed answers: our not-available text.
void NonDisponibile(const char* comando, const QVariantList& argomenti) {
    if (OsservaComandiMenu) {
        OsservaComandiMenu(QString::fromLatin1(comando), argomenti);
        return;
    }
    Avviso(9701, 1);
}

}  // namespace

// The charts put their command in the Albero menu's services at start-up.
void ComandoGrafico(const Variante& codice) {
    if (OsservaComandiMenu) {
        OsservaComandiMenu(QStringLiteral("ComandoGrafico"), {codice.perDb()});
        return;
    }
    // The menu's charts are of the current record.
    if (!ChiamaServizio(Servizi().ComandoGrafico, codice.toInt(), IdCorrente)) Avviso(9701, 1);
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

QString PercorsoCopiaRelazione(const QString& cartella, const QDateTime& quando) {
    const QString nome = NomeCopiaRelazione(quando);
    QString percorso = cartella + QLatin1Char('/') + nome;
    // The name leaves out leading zeros, so different moments of one day can share it.
    const QString radice = nome.left(nome.size() - 4);
    for (int n = 2; QFileInfo::exists(percorso); ++n)
        percorso = cartella + QLatin1Char('/') + radice + QLatin1Char('_') + QString::number(n) + QStringLiteral(".rtf");
    return percorso;
}

QString SalvaCopiaRelazione(const QDateTime& quando) {
    FinestraRelazione* r = RelazioneAttiva();
    // A report longer than its window shows is saved whole, without first taking all of
    // it into the window's document.
    auto* riempibile = dynamic_cast<RelazioneRiempibile*>(r);
    const bool conCoda = riempibile && riempibile->ConCoda();
    if (!r || (!conCoda && !r->Documento())) return {};
    try {
        SpostaInTesti();
    } catch (const std::exception& e) {
        // No Testi folder: the copy cannot be made.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuStampaFn"), 1);
        return {};
    }
    const QString file = PercorsoCopiaRelazione(CartellaDati + QStringLiteral("/Testi"), quando);
    rtf::ScrittoreRtf scrittore;
    if (!(conCoda ? riempibile->SalvaRtf(scrittore, file) : scrittore.Scrivi(*r->Documento(), file))) {
        ImpostaErrore(75, file + QStringLiteral(": ") + scrittore.errorString());
        SegnalaErrore(QStringLiteral("mnuStampaFn"), 2);
        return {};
    }
    return file;
}

namespace {

// The program of an entry of the auxiliary-programs menu and the message that says it is
// not set; nullptr for the separators and unknown entries.
const QString* programmaDellaVoce(int voce, int* messaggio) {
    switch (voce) {
    // Entry 3 is the text program chosen for reports, whichever of the two it is.
    case 3: *messaggio = 17; return &*ElaboratoreTestiScelto;
    case 4: *messaggio = 17; return &*ElaboratoreTesti2;
    case 6: *messaggio = 18; return &*ElaboratoreGrafico;
    case 7: *messaggio = 18; return &*ElaboratoreGrafico2;
    case 9: *messaggio = 19; return &*ElaboratoreMultimediale;
    case 10: *messaggio = 19; return &*ElaboratoreMultimediale2;
    default: return nullptr;
    }
}

}  // namespace

std::function<QDateTime()>& OrologioCopie() {
    static std::function<QDateTime()> orologio;
    return orologio;
}

void AzzeraComandiMenu() { OrologioCopie() = nullptr; }

void mnuStampaFn(const Variante& item) {
    const int voce = item.toInt();
    if (voce == 1) {
        if (ElaboratoreTestiScelto->isEmpty()) {
            Avviso(17, 1);
            return;
        }
        if (!RelazioneAttiva()) {
            Avviso(10478, 1);
            return;
        }
        const QDateTime adesso = OrologioCopie() ? OrologioCopie()() : QDateTime::currentDateTime();
        const QString file = SalvaCopiaRelazione(adesso);
        if (file.isEmpty()) return;
        if (!desktop::Start(ElaboratoreTestiScelto, {file})) Avviso(68, 1);
        return;
    }
    int messaggio = 0;
    const QString* programma = programmaDellaVoce(voce, &messaggio);
    if (!programma) return;
    if (!programma->isEmpty()) {
        // A missing file or a program that will not start: the user checks the options.
        if (!desktop::Start(*programma, {})) Avviso(68, 1);
        return;
    }
    Avviso(messaggio, 1);
    if (voce == 3) PaginaOpzioni = 2;
    MostraConServizio(Servizi().MostraOpzioni);
}

void mnuCercaFn(const Variante& item, QTreeView* lista) {
    if (const auto& f = Servizi().mnuCercaFn) return f(item, lista);
    NonDisponibile("mnuCercaFn", {item.perDb(), QVariant::fromValue(static_cast<void*>(lista))});
}

void mnuCercaFn2(int item, const QString& codice) {
    if (const auto& f = Servizi().mnuCercaFn2) return f(item, codice);
    NonDisponibile("mnuCercaFn2", {item, codice});
}

}  // namespace stirpo
