#include "windows/RelazioniScelte.h"

#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"
#include "windows/Avvisi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/ScrittureContesto.h"

#include <QVector>

namespace stirpo {

namespace {

bool chiedi(int messaggio, const QStringList& parametri = {}) {
    return Chiedi({.testo = messaggio, .icona = 3, .pulsanti = {6, 7}, .parametri = parametri}) == 6;
}

// The modal chooser; without one the choice counts as cancelled.
void scegliRelazione() {
    if (FinestraRelPrec) FinestraRelPrec->MostraModale();
    else EsitoAnnullato = 1;
}

void aggiungiConiuge(const QString& famiglia, const QString& persona, const QString& partner) {
    QString f = famiglia;
    QString sesso;
    QString p = partner;
    CreaFamigliaConiugi(false, f, persona, sesso, p);
}

}  // namespace

void IncrociaFamiglie(const QString& destinazione, const QString& sorgente) {
    if (!chiedi(85)) return;
    try {
        struct Figlio {
            QString id, nome, tipo;
        };
        QVector<Figlio> figli;
        auto rs = ArchivioAperto().OpenRecordset(
            QStringLiteral("SELECT Individuo.Nome, Individuo.IndiId, RelFigli.TipoFamId FROM RelFigli INNER JOIN Individuo "
                           "ON RelFigli.IndiId = Individuo.IndiId WHERE RelFigli.FamFiglioId = ?"),
            {sorgente});
        for (; !rs.Eof(); rs.MoveNext()) figli.push_back({rs.Fields(1).toString(), rs.Fields(0).toString(), rs.Fields(2).toString()});
        for (const Figlio& f : figli) {
            if (!chiedi(199, {f.nome})) continue;
            // The link code of the child moved last stays the pending one.
            CodiceRelazione = CodiceDaTipo(f.tipo);
            EsitoAnnullato = ComeFlag(SpostaFiglio(destinazione, sorgente, f.id, f.tipo));
            AzioneSuScelta = false;
            TagCorrente = QStringLiteral("INDI");
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("IncrociaFamiglie"), 0);
    }
}

void AggiungiGenitore(const QString& genitoreDato, const QString& figlioDato, bool& naturale, QString& famiglia) {
    // The chooser answers in IdCorrente, which a caller may well have passed here: the
    // persons are held as copies so its answer cannot replace them.
    const QString genitore = genitoreDato;
    const QString figlio = figlioDato;
    AvvisaLegame(FaseLegame::Scelta);
    RelPrecFamiglieConiuge = true;
    if (!naturale) {
        CollegaParenti(false, figlio, genitore);
        return;
    }
    const quint8 naturali = ContaGenitoriNaturali(figlio);
    if (naturali >= 2) {
        Chiedi({.testo = 66});
        EsitoAnnullato = 1;
        return;
    }
    RelPrecGenitoreSingolo = naturali == 1;
    scegliRelazione();
    if (EsitoAnnullato == 1) return;
    if (naturali == 0) {
        if (TipoNucleo == 0) {
            CollegaParenti(true, figlio, genitore);
        } else {
            famiglia = IdCorrente;
            CollegaFiglio(figlio, IdCorrente);
        }
        return;
    }
    if (TipoNucleo != 2) {
        CollegaParenti(false, figlio, genitore);
        return;
    }
    // Two single-parent families become one: the parent's chosen one and the child's.
    const QString scelta = IdCorrente;
    const QString nascita = FamigliaNascita(figlio, QString());
    if (CodiceRelazione == 30) {
        famiglia = nascita;
        aggiungiConiuge(nascita, genitore, QString());
        if (EsitoAnnullato == 0) IncrociaFamiglie(nascita, scelta);
    } else {
        famiglia = scelta;
        aggiungiConiuge(scelta, PrimoGenitoreNaturale(figlio), QString());
        if (EsitoAnnullato == 0) IncrociaFamiglie(scelta, nascita);
    }
}

void AggiungiFiglio(const QString& primoDato, const QString& secondoDato, QString famigliaPrimo, QString& famiglia) {
    // As above: IdCorrente is written below and may be one of the arguments.
    const QString primo = primoDato;
    const QString secondo = secondoDato;
    AvvisaLegame(FaseLegame::Scelta);
    RelPrecFamiglieConiuge = true;
    RelPrecGenitoreSingolo = true;
    if (famigliaPrimo.isEmpty()) {
        IdCorrente = primo;
        scegliRelazione();
        if (EsitoAnnullato == 1) return;
        if (TipoNucleo != 0) famigliaPrimo = IdCorrente;
    }
    const bool conFigli = !famigliaPrimo.isEmpty() && ContaFigli(famigliaPrimo);
    IdCorrente = secondo;
    scegliRelazione();
    if (EsitoAnnullato == 1) return;
    const QString famigliaSecondo = TipoNucleo != 0 ? IdCorrente : QString();
    if (!conFigli && famigliaSecondo.isEmpty()) {
        QString nuova, sesso, partner = primo;
        CreaFamigliaConiugi(true, nuova, secondo, sesso, partner);
    } else if (!conFigli) {
        famiglia = famigliaSecondo;
        aggiungiConiuge(famigliaSecondo, primo, secondo);
    } else {
        if (!famigliaSecondo.isEmpty()) famiglia = famigliaPrimo;
        aggiungiConiuge(famigliaPrimo, secondo, primo);
        if (!famigliaSecondo.isEmpty() && EsitoAnnullato == 0) IncrociaFamiglie(famigliaPrimo, famigliaSecondo);
    }
}

}  // namespace stirpo
