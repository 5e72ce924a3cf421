#include "store/Famiglie.h"

#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Chiavi.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

// What goes with a whole family, by how many children it has: none, one (named), more.
constexpr int kFamigliaEliminata[3] = {12832, 12836, 12837};
constexpr int kTogliDallaCoppia = 12833;        // remove a person from the family of its spouses
constexpr int kTogliDallaFamiglia = 12834;      // remove a person from a family without spouses
constexpr int kCoppia = 12835;                  // the two spouses' names together
// Removing the person deletes the family too: its last spouse, with no, one or more
// children; a spouse of a childless couple; the only child of a single parent.
constexpr int kUltimoConiuge[3] = {12838, 12839, 12841};
constexpr int kCoppiaSenzaFigli = 12842;
constexpr int kUltimoFiglio = 12843;
constexpr int kFamigliaDi = 12844;              // a family's ID with its spouses' names

constexpr qint64 kPrimoFiglio = 40000000;

bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// A refusal: the message with OK alone.
EsitoScrittura rifiuta(int messaggio, quint8 icona, const QStringList& parametri = {}) {
    Chiedi({.testo = messaggio, .icona = icona, .parametri = parametri});
    return EsitoScrittura::Rifiutato;
}

QStringList colonna(const QString& sql, const QVariantList& parametri) {
    auto rs = ArchivioAperto().OpenRecordset(sql, parametri);
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toString();
    return out;
}

qint64 conta(const QString& sql, const QVariantList& parametri) { return ArchivioAperto().Scalar(sql, parametri).toLongLong(); }

// A person as a question names it: the name without the surname's slashes, the ID when
// the person has no name.
QString nomeInParole(const QString& id, const QString& nome) {
    QString n = nome;
    n.remove(QLatin1Char('/'));
    n = n.simplified();
    return n.isEmpty() ? id : n;
}

// The next family ID from the counter, which moves on at once.
QString nuovoIdFamiglia() {
    jet::Database& db = ArchivioAperto();
    NumeroFamiglie = db.Scalar(QStringLiteral("SELECT NumFamiglie FROM Principale")).toInt();
    db.Execute(QStringLiteral("UPDATE Principale SET NumFamiglie = ?"), {NumeroFamiglie + 1});
    return QStringLiteral("F%1").arg(NumeroFamiglie);
}

void scriviConiuge(const QString& persona, const QString& famiglia) {
    ArchivioAperto().Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) VALUES (?, ?)"), {persona, famiglia});
}

void scriviFiglio(const QString& figlio, const QString& famiglia, const QVariant& tipo) {
    ArchivioAperto().Execute(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId) VALUES (?, ?, ?)"),
                             {figlio, famiglia, tipo});
}

void scriviRigaFamiglia(const QString& famiglia, const QString& tipo, qint64 chiave, const QString& membro) {
    ArchivioAperto().Execute(
        QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"),
        {famiglia, tipo, famiglia, chiave, membro});
}

// The spouse's pointer row: HUSB at the first position for a man, WIFE at the second.
void scriviPuntatoreConiuge(const QString& famiglia, const QString& persona, bool uomo) {
    scriviRigaFamiglia(famiglia, uomo ? QStringLiteral("HUSB") : QStringLiteral("WIFE"), uomo ? ChiaveMarito : ChiaveMoglie,
                       persona);
}

// TipoFamId of a child link from the link code: natural (Null), adopted, foster, sealing
// in each group of four codes from 30 up to ultimo.
QVariant tipoDaCodice(int codice, int ultimo) {
    if (codice < 30 || codice > ultimo) return {};
    static const char* tipi[] = {nullptr, "A", "F", "S"};
    const char* t = tipi[(codice - 30) % 4];
    return t ? QVariant(QString::fromLatin1(t)) : QVariant();
}

bool codiceNaturale(int codice) { return codice == 30 || codice == 34 || codice == 38 || codice == 42; }

// The family's child row key through the key calculator (first free top position above
// the reserved ones); a refusal rolls the caller's transaction back.
qint32 chiaveFiglioCalcolata(const QString& famiglia) {
    Variante genitore(famiglia);
    const std::optional<qint32> chiave = CalcolaChiave(genitore, famiglia, QStringLiteral("CHIL"), QStringLiteral("FAM"));
    if (!chiave) throw Annullamento{};
    return *chiave;
}

// The child's natural families that have a spouse, one row per spouse; reading stops
// at the parent asked for, who then already is one of them.
struct GenitoriNaturali {
    bool giaGenitore = false;
    int quanti = 0;
    QString sesso, famiglia, genitore;  // of the last row read
    QVariant tipo;
};

GenitoriNaturali genitoriNaturali(const QString& figlio, const QString& genitore) {
    GenitoriNaturali n;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT RelFigli.FamFiglioId, RelFigli.TipoFamId, Individuo.IndiId, Individuo.Sesso "
                       "FROM (RelFigli INNER JOIN RelConiugi ON RelFigli.FamFiglioId = RelConiugi.FamConiugeId) "
                       "INNER JOIN Individuo ON RelConiugi.IndiId = Individuo.IndiId "
                       "WHERE RelFigli.IndiId = ? AND (RelFigli.TipoFamId = 'B' OR RelFigli.TipoFamId IS NULL)"),
        {figlio});
    for (; !rs.Eof(); rs.MoveNext()) {
        if (uguale(rs.Fields(2).toString(), genitore)) {
            n.giaGenitore = true;
            return n;
        }
        ++n.quanti;
        n.sesso = rs.Fields(3).toString();
        n.famiglia = rs.Fields(0).toString();
        n.tipo = rs.Fields(1);
        n.genitore = rs.Fields(2).toString();
    }
    return n;
}

// The child has one natural parent: when the two parents already are a couple the child
// leaves its single-parent family (which is dissolved when the child was its only one)
// for theirs, with the same link kind; otherwise the parent joins the child's family.
EsitoScrittura aggiungiSecondoGenitoreNaturale(const QString& figlio, const QString& genitore, bool uomo,
                                               const GenitoriNaturali& naturali) {
    const QStringList coppia = colonna(
        QStringLiteral("SELECT RelConiugi.FamConiugeId FROM RelConiugi INNER JOIN RelConiugi AS Altri "
                       "ON RelConiugi.FamConiugeId = Altri.FamConiugeId WHERE RelConiugi.IndiId = ? AND Altri.IndiId = ?"),
        {genitore, naturali.genitore});
    if (!coppia.isEmpty()) {
        const QString famigliaCoppia = coppia.first();
        const bool fatto = InTransazioneAnnullabile([&] {
            QString f = naturali.famiglia;
            QString p = figlio;
            FermaSeAnnullato(ScollegaDaFamiglia(f, p, QStringLiteral("CHIL"), false, 1, nullptr));
            scriviFiglio(figlio, famigliaCoppia, naturali.tipo);
            scriviRigaFamiglia(famigliaCoppia, QStringLiteral("CHIL"), chiaveFiglioCalcolata(famigliaCoppia), figlio);
        });
        if (!fatto) return EsitoScrittura::Rifiutato;
        AvvisaFamiglia(6, famigliaCoppia);
        return EsitoScrittura::Scritta();
    }
    InTransazione([&] {
        scriviConiuge(genitore, naturali.famiglia);
        scriviPuntatoreConiuge(naturali.famiglia, genitore, uomo);
    });
    AvvisaFamiglia(2, naturali.famiglia);
    return EsitoScrittura::Scritta();
}

// The first family (by ID) where the parent is the only spouse; empty when there is none.
QString famigliaDelGenitoreSolo(const QString& genitore) {
    auto famiglie = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT RelConiugi.FamConiugeId, COUNT(*) FROM RelConiugi INNER JOIN RelConiugi AS Membri "
                       "ON RelConiugi.FamConiugeId = Membri.FamConiugeId WHERE RelConiugi.IndiId = ? "
                       "GROUP BY RelConiugi.FamConiugeId ORDER BY RelConiugi.FamConiugeId"),
        {genitore});
    for (; !famiglie.Eof(); famiglie.MoveNext())
        if (famiglie.Fields(1).toInt() == 1) return famiglie.Fields(0).toString();
    return {};
}

// Links the child to the parent's family, a new one when famiglia is empty; the parent's
// pointer row is written when the family has none yet.
EsitoScrittura collegaAllaFamigliaDelGenitore(const QString& figlio, const QString& genitore, bool uomo,
                                              const QVariant& tipo, QString famiglia) {
    const bool nuova = famiglia.isEmpty();
    const bool fatto = InTransazioneAnnullabile([&] {
        if (nuova) {
            famiglia = nuovoIdFamiglia();
            scriviConiuge(genitore, famiglia);
        }
        scriviFiglio(figlio, famiglia, tipo);
        if (conta(QStringLiteral("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTesto = ?"),
                  {famiglia, famiglia, genitore}) == 0)
            scriviPuntatoreConiuge(famiglia, genitore, uomo);
        scriviRigaFamiglia(famiglia, QStringLiteral("CHIL"), chiaveFiglioCalcolata(famiglia), figlio);
    });
    if (!fatto) return EsitoScrittura::Rifiutato;
    AvvisaFamiglia(nuova ? 7 : 6, famiglia);
    return EsitoScrittura::Scritta();
}

// --- Unlinking ---

enum class Quanti { Nessuno, Uno, Piu };

Quanti quanti(qint64 n) { return n == 0 ? Quanti::Nessuno : n == 1 ? Quanti::Uno : Quanti::Piu; }

// The key of the person's pointer row in the family, preferring the role asked; 0 when
// the family has none (then no pointer row is touched, so no other member's row is).
qint64 chiavePuntatore(const QString& famiglia, const QString& ruolo, const QString& persona) {
    if (persona.isEmpty()) return 0;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagKey, TagTipo FROM Dati WHERE TagIndiId = ? AND TagTesto = ? "
                       "AND TagTipo IN ('HUSB', 'WIFE', 'CHIL') ORDER BY TagKey"),
        {famiglia, persona});
    qint64 altra = 0;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (uguale(rs.Fields(1).toString(), ruolo)) return rs.Fields(0).toLongLong();
        if (altra == 0) altra = rs.Fields(0).toLongLong();
    }
    return altra;
}

void sciogliFamiglia(const QString& famiglia) {
    jet::Database& db = ArchivioAperto();
    db.Execute(QStringLiteral("DELETE FROM RelFigli WHERE FamFiglioId = ?"), {famiglia});
    db.Execute(QStringLiteral("DELETE FROM RelConiugi WHERE FamConiugeId = ?"), {famiglia});
    db.Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ?"), {famiglia});
    // Rows elsewhere that name the family (a sealing's FAMC, a note's link) go with it.
    EliminaRiferimentiSeVuoto(db, famiglia);
}

// What a family asked from a person's tag tree means: the person whose tree it is
// leaves the family selected in it, in the role of the family's row naming the person.
void famigliaDaAlberoPersona(QString& famiglia, QString& persona, QString& ruolo, quint8 flag, OrigineScollegamento& origine) {
    AlberoTag* albero = AlberoInLavoro();
    if (origine.editorInCorso || !albero || albero->Vista() != 41 || flag != 0) return;
    persona = albero->TestoRadice();
    famiglia = albero->ChiaveSelezionata();
    if (persona.isEmpty()) return;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagTipo, TagKey FROM Dati WHERE TagIndiId = ? AND TagTesto = ?"), {famiglia, persona});
    if (rs.Eof()) return;
    ruolo = rs.Fields(0).toString();
    origine.chiave = Variante(rs.Fields(1).toLongLong());
}

// The member's pointer row in the family, whose key becomes the origin's row; a person
// not given is the one the origin's row of its record names.
qint64 puntatoreDelMembro(const QString& famiglia, const QString& ruolo, QString& persona, OrigineScollegamento& origine) {
    if (persona.isEmpty()) {
        qint64 k = 0;
        ChiaveDaVariante(origine.chiave, &k);
        persona = ArchivioAperto()
                      .Scalar(QStringLiteral("SELECT TagTesto FROM Dati WHERE TagKey = ? AND TagIndiId = ?"),
                              {k, origine.idRecord})
                      .toString();
    }
    const qint64 puntatore = chiavePuntatore(famiglia, ruolo, persona);
    if (puntatore != 0) origine.chiave = Variante(puntatore);
    return puntatore;
}

// Whether a member leaving dissolves the family: a child its only child of a lone
// spouse, a spouse its only spouse or one of a childless couple.
bool sciolgeFiglio(Quanti figli, Quanti coniugi) { return figli == Quanti::Uno && coniugi == Quanti::Uno; }
bool sciolgeConiuge(Quanti figli, Quanti coniugi) { return coniugi == Quanti::Uno || figli == Quanti::Nessuno; }

// A child leaves the family, which is dissolved when it was the only child of a lone
// spouse; true when dissolved.
bool togliFiglio(const QString& famiglia, const QString& persona, qint64 puntatore, Quanti figli, Quanti coniugi) {
    ArchivioAperto().Execute(QStringLiteral("DELETE FROM RelFigli WHERE IndiId = ? AND FamFiglioId = ?"), {persona, famiglia});
    const bool sciolta = sciolgeFiglio(figli, coniugi);
    if (sciolta) {
        sciogliFamiglia(famiglia);
    } else {
        if (puntatore != 0) EliminaSottoalbero(famiglia, puntatore);
        // A child listed twice had both relation rows removed above: every CHIL
        // row naming it goes too.
        EliminaPuntatoriMembro(famiglia, {QStringLiteral("CHIL")}, persona);
    }
    return sciolta;
}

// A spouse leaves the family, which is dissolved when the spouse was its only one or it
// has no children; true when dissolved.
bool togliConiuge(const QString& famiglia, const QString& persona, qint64 puntatore, Quanti figli, Quanti coniugi) {
    const bool sciolta = sciolgeConiuge(figli, coniugi);
    if (sciolta) {
        sciogliFamiglia(famiglia);
    } else {
        ArchivioAperto().Execute(QStringLiteral("DELETE FROM RelConiugi WHERE FamConiugeId = ? AND IndiId = ?"), {famiglia, persona});
        if (puntatore != 0) EliminaSottoalbero(famiglia, puntatore);
        EliminaPuntatoriMembro(famiglia, {QStringLiteral("HUSB"), QStringLiteral("WIFE")}, persona);
    }
    return sciolta;
}

}  // namespace

// ----------------------------------------------------------------------------- couples

bool SessoDiCoppia(const QString& sesso) { return uguale(sesso, QStringLiteral("M")) || uguale(sesso, QStringLiteral("F")); }

EsitoScrittura CreaFamigliaConiugi(bool nuova, QString& famiglia, const QString& persona, QString& sesso,
                                   QString& partner, const QString& idRecord) {
    if (idRecord.isEmpty() || (nuova && partner.isEmpty())) return EsitoScrittura::Rifiutato;
    if (sesso.isEmpty()) sesso = SessoIndividuo(persona);
    if (partner.isEmpty() && !nuova) {
        const QStringList coniugi = colonna(QStringLiteral("SELECT IndiId FROM RelConiugi WHERE FamConiugeId = ?"), {famiglia});
        if (coniugi.size() >= 2) return rifiuta(64, 1);
        if (!coniugi.isEmpty()) {
            partner = coniugi.first();
            if (uguale(SessoIndividuo(partner), sesso)) return rifiuta(65, 1);
        }
    }
    QString sessoPersona;
    {
        auto rs = ArchivioAperto().OpenRecordset(
            QStringLiteral("SELECT Nome, IndiId, Sesso FROM Individuo WHERE IndiId = ? OR IndiId = ?"), {persona, partner});
        QString primo;
        for (int n = 0; !rs.Eof(); rs.MoveNext(), ++n) {
            const QString s = rs.Fields(2).toString();
            // A sex kept from a file as "U" (or anything but M and F) gives no role in
            // the couple: it is refused as a missing sex is.
            if (!SessoDiCoppia(s)) {
                return rifiuta(196, 2, {rs.Fields(0).toString()});
            }
            if (n == 0) primo = s;
            else if (uguale(s, primo)) return rifiuta(65, 1);
            if (uguale(rs.Fields(1).toString(), persona)) sessoPersona = s;
        }
    }
    // A person without an Individuo row has no role either.
    if (sessoPersona.isEmpty()) return rifiuta(196, 2, {persona});
    // The role follows the stored sex, never a sex the caller passed in.
    sesso = sessoPersona.toUpper();
    const QStringList altri = colonna(
        QStringLiteral("SELECT Altri.IndiId FROM RelConiugi INNER JOIN RelConiugi AS Altri "
                       "ON RelConiugi.FamConiugeId = Altri.FamConiugeId "
                       "WHERE RelConiugi.IndiId = ? AND Altri.IndiId <> RelConiugi.IndiId"),
        {partner});
    for (const QString& a : altri)
        if (uguale(a, persona)) return rifiuta(20, 1);

    InTransazione([&] {
        if (nuova) famiglia = nuovoIdFamiglia();
        scriviConiuge(persona, famiglia);
        if (nuova) scriviConiuge(partner, famiglia);
        // Both sexes are M or F and differ (checked above): the two rows name two people.
        const bool personaUomo = uguale(sessoPersona, QStringLiteral("M"));
        if (nuova || personaUomo) scriviPuntatoreConiuge(famiglia, personaUomo ? persona : partner, true);
        if (nuova || !personaUomo) scriviPuntatoreConiuge(famiglia, personaUomo ? partner : persona, false);
    });
    AvvisaLegame(FaseLegame::Coppia);
    AvvisaFamiglia(nuova ? 1 : 2, famiglia);
    return EsitoScrittura::Scritta();
}

FamigliaScritta CreaFamigliaConiuge(const QString& persona) {
    const QVariant sesso =
        ArchivioAperto().Scalar(QStringLiteral("SELECT Sesso FROM Individuo WHERE IndiId = ?"), {persona});
    // A person without a row, or whose sex is neither M nor F, has no role in a family.
    if (sesso.isNull() || !SessoDiCoppia(sesso.toString())) {
        const QString nome = NomeIndividuo(persona);
        return {rifiuta(196, 2, {nome.isEmpty() ? persona : nome})};
    }
    QString famiglia;
    InTransazione([&] {
        famiglia = nuovoIdFamiglia();
        scriviConiuge(persona, famiglia);
        scriviPuntatoreConiuge(famiglia, persona, uguale(sesso.toString(), QStringLiteral("M")));
    });
    AvvisaFamiglia(FamigliaCreata, famiglia);
    return {EsitoScrittura::Scritta(), famiglia};
}

qint64 ChiaveRigaConiuge(const QString& sesso, bool maritoTenuto, bool moglieTenuta) {
    const QString s = sesso.trimmed().left(1);
    if (uguale(s, QStringLiteral("M"))) return maritoTenuto ? 0 : ChiaveMarito;
    if (uguale(s, QStringLiteral("F"))) return moglieTenuta ? 0 : ChiaveMoglie;
    return !maritoTenuto ? ChiaveMarito : !moglieTenuta ? ChiaveMoglie : 0;
}

QString TagRigaConiuge(qint64 chiave) { return chiave == ChiaveMarito ? QStringLiteral("HUSB") : QStringLiteral("WIFE"); }

// After the family's highest top position, never below the fourth; past the last top
// position there is no room left.
qint64 ChiaveRigaFiglio(qint64 massima) {
    const qint64 indice = massima / PassoPrincipale + 1;
    if (indice > IndiceMassimoPrincipale) return 0;
    return qMax(indice * PassoPrincipale, kPrimoFiglio);
}

// ------------------------------------------------------------------- children and parents

EsitoScrittura CollegaFiglio(const QString& figlio, const QString& famiglia, int codice) {
    auto legami = ArchivioAperto().OpenRecordset(QStringLiteral("SELECT FamFiglioId FROM RelFigli WHERE IndiId = ?"), {figlio});
    for (; !legami.Eof(); legami.MoveNext()) {
        if (uguale(legami.Fields(0).toString(), famiglia)) return rifiuta(20, 1);
        if (codiceNaturale(codice) && ContaGenitoriNaturali(figlio) == 2) return rifiuta(66, 1);
    }
    for (const QString& c : colonna(QStringLiteral("SELECT IndiId FROM RelConiugi WHERE FamConiugeId = ?"), {famiglia}))
        if (uguale(c, figlio)) return rifiuta(67, 1);
    const qint64 massima = ArchivioAperto().Scalar(QStringLiteral("SELECT MAX(TagKey) FROM Dati WHERE TagIndiId = ?"), {famiglia}).toLongLong();
    const qint64 chiave = ChiaveRigaFiglio(massima);
    if (chiave == 0) return rifiuta(77, 2);
    InTransazione([&] {
        scriviFiglio(figlio, famiglia, tipoDaCodice(codice, 45));
        scriviRigaFamiglia(famiglia, QStringLiteral("CHIL"), chiave, figlio);
    });
    return EsitoScrittura::Scritta(qint32(chiave));
}

EsitoScrittura CollegaParenti(bool nuovaFamiglia, const QString& figlio, const QString& genitore, int codice) {
    if (uguale(figlio, genitore)) return rifiuta(67, 1);
    const QString sessoGenitore = SessoIndividuo(genitore);
    if (!SessoDiCoppia(sessoGenitore)) return rifiuta(40, 2);
    const bool uomo = uguale(sessoGenitore, QStringLiteral("M"));
    const QVariant tipo = tipoDaCodice(codice, 37);

    const GenitoriNaturali naturali = genitoriNaturali(figlio, genitore);
    if (naturali.giaGenitore) return rifiuta(20, 1);

    const bool legameNaturale = codice == 30 || codice == 34;
    if (legameNaturale) {
        if (naturali.quanti >= 2) return rifiuta(66, 1);
        if (naturali.quanti == 1 && uguale(naturali.sesso, sessoGenitore)) {
            return rifiuta(210, 2, {figlio, genitore});
        }
        // A new family was asked for, but the child's natural family is where a second
        // natural parent belongs: nothing is written, and the caller learns it.
        if (nuovaFamiglia && naturali.quanti == 1) return EsitoScrittura::Rifiutato;
        if (naturali.quanti == 1) return aggiungiSecondoGenitoreNaturale(figlio, genitore, uomo, naturali);
    }

    // The parent's own family: a single-parent one of the parent for a natural link,
    // otherwise a new one.
    QString famiglia;
    if (legameNaturale && !nuovaFamiglia) famiglia = famigliaDelGenitoreSolo(genitore);
    return collegaAllaFamigliaDelGenitore(figlio, genitore, uomo, tipo, famiglia);
}

// ------------------------------------------------------------------------------ unlinking

namespace {

// The spouses' names in words: one name, or the two joined.
QString nomiConiugi(const QVector<Coniuge>& coniugi) {
    QStringList nomi;
    for (const Coniuge& c : coniugi) nomi << nomeInParole(c.id, c.nome);
    if (nomi.size() < 2) return nomi.value(0);
    return VocStr(kCoppia).replace(QStringLiteral("^1^"), nomi[0]).replace(QStringLiteral("^2^"), nomi.mid(1).join(QStringLiteral(", ")));
}

// A family as a question names it: its ID with its spouses' names, its ID alone when it
// has none.
QString nomeFamiglia(const QString& famiglia, const QVector<Coniuge>& coniugi) {
    const QString nomi = nomiConiugi(coniugi);
    if (nomi.isEmpty()) return famiglia;
    return VocStr(kFamigliaDi).replace(QStringLiteral("^1^"), famiglia).replace(QStringLiteral("^2^"), nomi);
}

// The family's spouses, men first; one without an Individuo row is named by its ID.
QVector<Coniuge> coniugiDi(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT DISTINCT RelConiugi.IndiId, Individuo.Nome, Individuo.Sesso FROM RelConiugi LEFT JOIN Individuo "
                       "ON RelConiugi.IndiId = Individuo.IndiId WHERE RelConiugi.FamConiugeId = ? "
                       "ORDER BY Individuo.Sesso DESC, RelConiugi.IndiId"),
        {famiglia});
    QVector<Coniuge> out;
    for (; !rs.Eof(); rs.MoveNext()) out.push_back({rs.Fields(0).toString(), rs.Fields(1).toString(), rs.Fields(2).toString()});
    return out;
}

// The family's children: how many, and the name of the first in words.
struct Figli {
    qint64 quanti = 0;
    QString primo;
};

Figli figliDi(const QString& famiglia) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT DISTINCT RelFigli.IndiId, Individuo.Nome FROM RelFigli LEFT JOIN Individuo "
                       "ON RelFigli.IndiId = Individuo.IndiId WHERE RelFigli.FamFiglioId = ? ORDER BY RelFigli.IndiId"),
        {famiglia});
    Figli f;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (f.quanti++ == 0) f.primo = nomeInParole(rs.Fields(0).toString(), rs.Fields(1).toString());
    }
    return f;
}

// The text of a count: 0 none, 1 one, 2 more.
int perNumero(qint64 n) { return n <= 0 ? 0 : n == 1 ? 1 : 2; }

// The children's part of a question: the one child's name, or how many there are.
QString figliInParole(const Figli& f) { return f.quanti == 1 ? f.primo : QString::number(f.quanti); }

}  // namespace

QString DescrizioneFamigliaEliminata(const QString& famiglia) {
    const Figli figli = figliDi(famiglia);
    return VocStr(kFamigliaEliminata[perNumero(figli.quanti)])
        .replace(QStringLiteral("^1^"), nomeFamiglia(famiglia, coniugiDi(famiglia)))
        .replace(QStringLiteral("^2^"), figliInParole(figli));
}

namespace {

// The question before persona leaves famiglia as a spouse or a child. When the family
// goes with the person, it says so and names the family, and what else goes with it.
Domanda domandaScollegamento(const QString& famiglia, const QString& persona, bool figlio, Quanti figli, Quanti coniugi) {
    // Dissolving the family cannot be undone: Enter answers no there.
    Domanda d{.testo = kTogliDallaCoppia, .icona = 3, .pulsanti = {6, 7}};
    const QVector<Coniuge> tutti = coniugiDi(famiglia);
    const QString chi = nomeInParole(persona, NomeIndividuo(persona));
    QVector<Coniuge> altri;
    for (const Coniuge& c : tutti)
        if (!uguale(c.id, persona)) altri << c;
    if (figlio ? sciolgeFiglio(figli, coniugi) : sciolgeConiuge(figli, coniugi)) {
        d.predefinito = 1;
        // The family in words, by its spouses, as every unlink question names it.
        const QString nome = tutti.isEmpty() ? famiglia : nomiConiugi(tutti);
        if (figlio) {
            d.testo = kUltimoFiglio;
            d.parametri = {chi, nome, nomiConiugi(altri)};
        } else if (coniugi == Quanti::Piu && !altri.isEmpty()) {
            d.testo = kCoppiaSenzaFigli;
            d.parametri = {chi, nome, nomiConiugi(altri)};
        } else {
            const Figli f = figliDi(famiglia);
            d.testo = kUltimoConiuge[perNumero(f.quanti)];
            d.parametri = {chi, nome, figliInParole(f)};
        }
        return d;
    }
    if (tutti.isEmpty()) {
        // A family of children only has no names to go by.
        d.testo = kTogliDallaFamiglia;
        d.parametri = {chi, famiglia};
    } else {
        d.parametri = {chi, nomiConiugi(tutti)};
    }
    return d;
}

}  // namespace

EsitoScrittura ScollegaDaFamiglia(QString& famiglia, QString& persona, const QString& ruoloChiesto, bool chiedi,
                                  quint8 flag, OrigineScollegamento* daDove) {
    OrigineScollegamento nessuna;
    OrigineScollegamento& origine = daDove ? *daDove : nessuna;
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    QString ruolo = ruoloChiesto;
    if (uguale(ruolo, QStringLiteral("FAM"))) famigliaDaAlberoPersona(famiglia, persona, ruolo, flag, origine);

    const bool figlio = uguale(ruolo, QStringLiteral("CHIL"));
    const bool coniuge = uguale(ruolo, QStringLiteral("HUSB")) || uguale(ruolo, QStringLiteral("WIFE"));
    const bool tutta = uguale(ruolo, QStringLiteral("FAM"));
    if (!figlio && !coniuge && !tutta) return EsitoScrittura::Fatto;

    const qint64 puntatore = tutta ? 0 : puntatoreDelMembro(famiglia, ruolo, persona, origine);
    const Quanti figli = quanti(conta(QStringLiteral("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?"), {famiglia}));
    const Quanti coniugi = quanti(conta(QStringLiteral("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?"), {famiglia}));

    if (chiedi) {
        // Dissolving the family cannot be undone: Enter answers no there.
        const Domanda domanda = tutta ? Domanda{.testo = 54, .icona = 3, .pulsanti = {6, 7},
                                                .parametri = {DescrizioneFamigliaEliminata(famiglia)}, .predefinito = 1}
                                      : domandaScollegamento(famiglia, persona, figlio, figli, coniugi);
        if (Chiedi(domanda) != 6) return EsitoScrittura::Rifiutato;
    }

    bool sciolta = false;
    InTransazione([&] {
        if (tutta) {
            sciogliFamiglia(famiglia);
            sciolta = true;
        } else if (figlio) {
            sciolta = togliFiglio(famiglia, persona, puntatore, figli, coniugi);
        } else {
            sciolta = togliConiuge(famiglia, persona, puntatore, figli, coniugi);
        }
    });
    AvvisaFamiglia(sciolta ? 3 : figlio ? 6 : 4, famiglia);
    return EsitoScrittura::Scritta();
}

EsitoScrittura ScollegaIndividuo(const QString& persona) {
    if (!ChiediEliminazione(persona)) return EsitoScrittura::Rifiutato;
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    if (!InTransazioneAnnullabile([&] { ScollegaIndividuoDaFamiglie(persona); })) return EsitoScrittura::Rifiutato;
    return EsitoScrittura::Scritta();
}

void ScollegaIndividuoDaFamiglie(const QString& persona) {
    const QStringList genitori = colonna(QStringLiteral("SELECT DISTINCT FamFiglioId FROM RelFigli WHERE IndiId = ?"), {persona});
    for (QString famiglia : genitori) {
        QString p = persona;
        FermaSeAnnullato(ScollegaDaFamiglia(famiglia, p, QStringLiteral("CHIL"), false, 0, nullptr));
    }
    const QString sesso = SessoIndividuo(persona);
    ArchivioAperto().Execute(QStringLiteral("DELETE FROM Individuo WHERE IndiId = ?"), {persona});
    // Each spouse family is visited once; the role comes from the family's own pointer
    // row, so a person without a sex leaves every family too.
    const QStringList coniugi = colonna(QStringLiteral("SELECT DISTINCT FamConiugeId FROM RelConiugi WHERE IndiId = ?"), {persona});
    for (QString famiglia : coniugi) {
        QString ruolo = ArchivioAperto()
                            .Scalar(QStringLiteral("SELECT TagTipo FROM Dati WHERE TagIndiId = ? AND TagTesto = ? "
                                                   "AND TagTipo IN ('HUSB', 'WIFE') ORDER BY TagKey"),
                                    {famiglia, persona})
                            .toString();
        if (ruolo.isEmpty()) ruolo = uguale(sesso, QStringLiteral("F")) ? QStringLiteral("WIFE") : QStringLiteral("HUSB");
        QString p = persona;
        FermaSeAnnullato(ScollegaDaFamiglia(famiglia, p, ruolo, false, 0, nullptr));
    }
}

}  // namespace stirpo
