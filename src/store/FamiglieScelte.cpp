// Family queries, the family row of the families list, the crossing of children between
// two families, and the spouse and single-parent links that the chooser of previous
// relations decides.
#include "store/Famiglie.h"

#include "store/Errori.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/NomiTag.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "windows/Avvisi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "files/TipiRecord.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

bool chiedi(int messaggio, const QStringList& parametri = {}) {
    return Chiedi({.testo = messaggio, .icona = 3, .pulsanti = {6, 7}, .parametri = parametri}) == 6;
}

// The link code that writes a link kind again: natural, adopted, foster, sealing.
quint8 codiceDaTipo(const QString& tipo) {
    if (uguale(tipo, QStringLiteral("A"))) return 31;
    if (uguale(tipo, QStringLiteral("F"))) return 32;
    if (uguale(tipo, QStringLiteral("S"))) return 33;
    return 30;
}

// Moves one child from sorgente to destinazione as one transaction: a refusal of the
// new link leaves the child where it was.
void spostaFiglio(const QString& destinazione, const QString& sorgente, const QString& figlio, const QString& tipo) {
    InTransazioneAnnullabile([&] {
        QString famiglia = sorgente;
        QString persona = figlio;
        ScollegaDaFamiglia(famiglia, persona, QStringLiteral("CHIL"), false, 0);
        CodiceRelazione = codiceDaTipo(tipo);
        EsitoAnnullato = 0;
        CollegaFiglio(figlio, destinazione);
        FermaSeAnnullato();
    });
    TagCorrente = QStringLiteral("INDI");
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

QVector<Coniuge> ConiugiFamiglia(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.IndiId, Individuo.Nome, Individuo.Sesso FROM Individuo INNER JOIN RelConiugi "
                       "ON Individuo.IndiId = RelConiugi.IndiId WHERE RelConiugi.FamConiugeId = ? ORDER BY Individuo.Sesso DESC"),
        {famiglia});
    QVector<Coniuge> out;
    for (; !rs.Eof(); rs.MoveNext()) out.push_back({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString()});
    return out;
}

quint8 ContaGenitoriNaturali(const QString& persona) {
    return quint8(ArchivioAperto()
                      .Scalar(QStringLiteral("SELECT COUNT(RelConiugi.IndiId) FROM RelFigli INNER JOIN RelConiugi "
                                             "ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId WHERE RelFigli.IndiId = ? "
                                             "AND (RelFigli.TipoFamId IS NULL OR RelFigli.TipoFamId = 'B')"),
                              {persona})
                      .toInt());
}

QString FamigliaNascita(const QString& persona, const QString& tipo) {
    return ArchivioAperto()
        .Scalar(QStringLiteral("SELECT FamFiglioId FROM RelFigli WHERE IndiId = ? AND (TipoFamId IS NULL OR TipoFamId = ?)"),
                {persona, tipo})
        .toString();
}

QString PrimoGenitoreNaturale(const QString& persona) {
    return ArchivioAperto()
        .Scalar(QStringLiteral("SELECT RelConiugi.IndiId FROM RelFigli INNER JOIN RelConiugi "
                               "ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId WHERE RelFigli.IndiId = ? "
                               "AND (RelFigli.TipoFamId IS NULL OR RelFigli.TipoFamId = 'B')"),
                {persona})
        .toString();
}

bool ContaFigli(const QString& famiglia) {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?"), {famiglia}).toLongLong() > 0;
}

QString NomiFigli(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Individuo.Nome FROM RelFigli INNER JOIN Individuo ON RelFigli.IndiId = Individuo.IndiId "
                       "WHERE RelFigli.FamFiglioId = ? ORDER BY RelFigli.OrdineFigli DESC"),
        {famiglia});
    // Read in descending order and put each name in front: ascending order results. The
    // names are parted by commas, with none after the last.
    QStringList figli;
    for (; !rs.Eof(); rs.MoveNext()) figli.prepend(rs.Fields(0).toString());
    const QString nomi = figli.isEmpty() ? VocStr(305) : figli.join(QStringLiteral(", "));
    return NomeTag(QStringLiteral("CHIL")) + QStringLiteral(": ") + nomi + QStringLiteral("\r\n");
}

void SvuotaListeNucleo(const QString& persona) { AvvisaRecord(TipoRecord::Indi, persona, CambioRecord::Parenti); }

void AggiornaRigaFamiglia(const QString& famiglia) { AvvisaRecord(TipoRecord::Fam, famiglia, CambioRecord::Coniugi); }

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
            if (chiedi(199, {f.nome})) spostaFiglio(destinazione, sorgente, f.id, f.tipo);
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
