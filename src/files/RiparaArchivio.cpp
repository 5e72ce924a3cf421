#include "files/RiparaArchivio.h"

#include "files/RecordPerduti.h"
#include "platform/jet/JetDanno.h"
#include "platform/presenter/Presenter.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

#include <QMap>
#include <QSet>

#include <functional>

namespace stirpo {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

constexpr int kTestoPuntatoreSenzaRecord = 12810;
constexpr int kTestoPuntatoreEliminato = 12811;
constexpr int kTestoLegameSenzaPersona = 12812;
constexpr int kTestoLegameEliminato = 12813;
constexpr int kTestoFamigliaInesistente = 12815;
constexpr int kTestoFamigliaEliminata = 12816;
constexpr int kTestoContatoreIndietro = 12817;
constexpr int kTestoContatoreSpostato = 12818;
constexpr int kTestoFamigliaPerduta = 12860;
constexpr int kTestoFamigliaRicostruita = 12861;
constexpr int kTestoPersonaSenzaRiga = 12872;      // tag rows but no person row
constexpr int kFattoPersonaScritta = 12873;        // its person row written from its own rows
constexpr int kNotaRuoloSupposto = 12874;          // a spouse's place guessed: no sex known
constexpr int kNotaRuoloDalSesso = 22150;          // a spouse's place taken from the sex alone
constexpr int kNotaSenzaPosto = 12875;             // no place left for a spouse: the link stands alone
constexpr int kTestoRecordPerduto = 12880;         // kept rows name a record that has no row
constexpr int kFattoRecordVuoto = 12881;           // brought back as an empty record
// What the repair did to a finding, after the finding's own text.
constexpr int kFattoDatoEliminato = 12819;
constexpr int kFattoDatoScritto = 12821;
constexpr int kFattoLegameEliminato = 12822;
constexpr int kFattoLegameScritto = 12823;
constexpr int kFattoDatoSpostato = 12824;
constexpr int kFattoDatoConSotto = 12825;
constexpr int kLunghezzaNomeRiga = 40;  // of a row's value, in the line that names the row
constexpr int kRigheDanno = 5;  // the findings of the full check that are named

// The tags whose value, a letter and a number, names a record.
constexpr const char* kTagPuntatori[] = {"HUSB", "WIFE", "CHIL", "FAMC", "FAMS", "ASSO", "ALIA", "ANCI", "DESI",
                                         "_GPART", "_GROUP", "SOUR", "NOTE", "OBJE", "REPO", "SUBM", "SUBN", "_HIST"};

// A row as the report names it: its record, its tag and the start of its value.
QString nomeRiga(const QVariant& id, const QVariant& tipo, const QVariant& testo) {
    QString t = id.toString() + QLatin1Char(' ') + tipo.toString();
    const QString valore = testo.toString();
    if (!valore.isEmpty()) t += QLatin1Char(' ') + valore.left(kLunghezzaNomeRiga);
    return t;
}

// A link as the report names it: the family, then the person.
QString nomeLegame(const QVariant& famiglia, const QVariant& persona) {
    return famiglia.toString() + QLatin1Char(' ') + persona.toString();
}

// A family ID in the relation column col of r: F and a number (as the counters read IDs).
QString idFamiglia(const QString& col) {
    return QStringLiteral("upper(substr(r.%1, 1, 1)) = 'F' AND length(r.%1) BETWEEN 2 AND 12 "
                          "AND substr(r.%1, 2) NOT GLOB '*[^0-9]*'")
        .arg(col);
}

// The family of the relation r (column col) has no row.
QString senzaRighe(const QString& col) {
    return QStringLiteral("NOT EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = r.%1)").arg(col);
}

// The person of the relation r has neither an Individuo row nor tag rows.
const QString kPersonaMancante = QStringLiteral(
    "NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = r.IndiId) "
    "AND NOT EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = r.IndiId)");

// Keys of an individual that its name and sex stand for, without a Dati row.
constexpr qint64 kChiaveNome = 10000000;
constexpr qint64 kChiaveSesso = 20000000;

// The place of a spouse's member row in a family whose HUSB (marito) or WIFE (moglie)
// place may be held: by the spouse's sex where the archive has it, else, or when that
// place is held, the place left free (as the import keeps a man a file puts in WIFE); 0
// when both are held. nota says what a guessed place rests on: nothing
// (kNotaRuoloSupposto: no sex known, or the sex's own place held, as in a couple of one
// sex), or the sex alone where the family kept neither spouse's row (ruoliPerduti):
// nothing then tells the roles, and a file may well have put a woman in HUSB
// (kNotaRuoloDalSesso). A place the sex gives beside the other spouse's row that was
// kept is no guess (0).
struct PostoConiuge {
    qint64 chiave = 0;
    int nota = 0;
};
PostoConiuge postoConiuge(const QString& sesso, bool marito, bool moglie, bool ruoliPerduti) {
    const QString s = sesso.trimmed().left(1).toUpper();
    const qint64 propria = s == QLatin1String("M") ? ChiaveMarito : s == QLatin1String("F") ? ChiaveMoglie : 0;
    qint64 chiave = ChiaveRigaConiuge(sesso, marito, moglie);
    if (chiave == 0) chiave = !marito ? ChiaveMarito : !moglie ? ChiaveMoglie : 0;
    if (chiave == 0) return {};
    if (chiave != propria) return {chiave, kNotaRuoloSupposto};
    return {chiave, ruoliPerduti ? kNotaRuoloDalSesso : 0};
}

// A member row as the rebuild names it, with what its place rests on (nota, 0 for none).
QString nomeMembro(const QString& tag, const QString& persona, int nota) {
    QString t = tag + QLatin1Char(' ') + persona;
    if (nota != 0) t += QStringLiteral(" (") + VocStr(nota) + QLatin1Char(')');
    return t;
}

// One run over the archive: the report of check mode, or the repairs.
class Riparazione {
public:
    Riparazione(jet::Database& db, bool soloControllo, bool& trovato, bool recordPerduti)
        : db_(db), controllo_(soloControllo), trovato_(trovato), ricostruisci_(recordPerduti && !soloControllo) {}

    QString esegui() {
        chiaviDoppie();
        presenter().yield();
        famiglieSenzaIndividuo();
        presenter().yield();
        personeSenzaRiga();
        presenter().yield();
        righeNomeSesso();
        presenter().yield();
        relazioniDoppie(QStringLiteral("RelConiugi"), QStringLiteral("FamConiugeId"), 458, false);
        presenter().yield();
        relazioniDoppie(QStringLiteral("RelFigli"), QStringLiteral("FamFiglioId"), 459, true);
        presenter().yield();
        // Links to a family that has no row: what is left of a family whose rows were
        // lost. A link that names no family ID, or no person, goes; the others give the
        // family back its member rows, before steps 6 and 8 look at families that have rows.
        relazioniSenzaFamiglia(QStringLiteral("RelConiugi"), QStringLiteral("FamConiugeId"));
        relazioniSenzaFamiglia(QStringLiteral("RelFigli"), QStringLiteral("FamFiglioId"));
        // A salvage keeps the links of a person whose rows were all lost: the person
        // comes back empty, before any step looks for links of no one.
        if (ricostruisci_) recordVuoti(RicostruisciPersoneDeiLegami(db_));
        relazioniSenzaPersona(QStringLiteral("RelConiugi"), QStringLiteral("FamConiugeId"), true);
        relazioniSenzaPersona(QStringLiteral("RelFigli"), QStringLiteral("FamFiglioId"), true);
        famiglieSenzaRighe();
        presenter().yield();
        coniugiSenzaRiga();
        presenter().yield();
        coniugiSenzaRelazione();
        presenter().yield();
        figliSenzaRiga();
        presenter().yield();
        figliSenzaRelazione();
        presenter().yield();
        puntatoriSenzaId();
        presenter().yield();
        // The links first: a pointer row that goes takes the backing of its link with it.
        relazioniSenzaPersona(QStringLiteral("RelConiugi"), QStringLiteral("FamConiugeId"), false);
        relazioniSenzaPersona(QStringLiteral("RelFigli"), QStringLiteral("FamFiglioId"), false);
        presenter().yield();
        puntatoriSenzaRecord();
        presenter().yield();
        chiaviNonCrescenti();
        orfani();
        // A salvage brings back, empty, every record that the rows left name: after the
        // orphans went, so that no record comes back for a row that did not stay.
        if (ricostruisci_) recordVuoti(RicostruisciRecordPuntati(db_));
        presenter().yield();
        // Last: the IDs the steps left in use (the records brought back too).
        contatori();
        if (!controllo_) return rapporto_;
        return rapporto_.isEmpty() ? VocStr(491) + kCrLf + kCrLf : rapporto_;
    }

private:
    // A step's findings: in check mode one report line each; the empty line that closes
    // the step's group is written once, after its last finding.
    // In repair mode a line for each thing the step deleted, wrote or moved: the row or
    // link, the finding's text and what was done (fatto), or the step's own text of the
    // repair (riparato, testoRiparato).
    struct Passo {
        Riparazione& r;
        int testo;
        int testoRiparato = 0;
        bool scritto = false;
        void trova(const QString& valore, const QString& coda = {}) {
            if (!r.controllo_) return;
            r.rapporto_ += valore + QLatin1Char(' ') + VocStr(testo) + coda + kCrLf;
            scritto = true;
            r.trovato_ = true;
        }
        void riparato(const QString& valore) {
            if (r.controllo_ || testoRiparato == 0) return;
            r.rapporto_ += valore + QLatin1Char(' ') + VocStr(testoRiparato) + kCrLf;
            scritto = true;
        }
        void fatto(const QString& valore, int azione) {
            if (r.controllo_) return;
            r.rapporto_ += valore + QLatin1Char(' ') + VocStr(testo) + QStringLiteral(": ") + VocStr(azione) + kCrLf;
            scritto = true;
        }
        ~Passo() {
            if (scritto) r.rapporto_ += kCrLf;
        }
    };

    // Reads every row of a query first, so that the repairs never walk a result they
    // are changing.
    QVector<QVariantList> leggi(const QString& sql, const QVariantList& parametri = {}) {
        auto st = db_.Prepare(sql);
        st->bindAll(parametri);
        QVector<QVariantList> righe;
        const int n = st->columnCount();
        while (st->step()) {
            QVariantList r;
            r.reserve(n);
            for (int c = 0; c < n; ++c) r << st->value(c);
            righe << r;
        }
        return righe;
    }

    bool esiste(qint64 rowid) {
        return !db_.Scalar(QStringLiteral("SELECT 1 FROM Dati WHERE rowid = ?"), {rowid}).isNull();
    }

    // A step whose findings are single rows, the query giving each one's rowid, record
    // ID, tag and value: the check lists the record, the repair deletes the row.
    void righeDaEliminare(int testo, const QString& sql) {
        Passo p{*this, testo};
        for (const auto& r : leggi(sql)) {
            p.trova(r[1].toString());
            if (controllo_) continue;
            db_.Execute(QStringLiteral("DELETE FROM Dati WHERE rowid = ?"), {r[0]});
            p.fatto(nomeRiga(r[1], r[2], r[3]), kFattoDatoEliminato);
        }
    }

    void eliminaRelazione(const QString& tabella, const QString& famiglia, const QVariant& indi, const QVariant& fam) {
        db_.Execute(QStringLiteral("DELETE FROM %1 WHERE IndiId IS ? AND %2 IS ?").arg(tabella, famiglia), {indi, fam});
    }

    // 1. More than one row of a record at one key. The oldest row keeps the key and the
    // rows below it; each other one moves alone to the first free key under the same
    // parent, and is deleted only when that level is full.
    void chiaviDoppie() {
        Passo p{*this, 456};
        const auto righe = leggi(QStringLiteral(
            "SELECT TagIndiId, TagKey FROM Dati GROUP BY TagIndiId, TagKey HAVING COUNT(*) > 1"));
        for (const auto& r : righe) {
            p.trova(r[0].toString());
            if (controllo_) continue;
            const auto doppie = leggi(QStringLiteral("SELECT rowid, TagProp, TagTipo, TagTesto FROM Dati WHERE TagIndiId IS ? "
                                                     "AND TagKey IS ? ORDER BY rowid"),
                                      {r[0], r[1]});
            // The record's keys are read once; each key given out joins them.
            QSet<qint64> usate = chiaviUsate(r[0]);
            for (int i = 1; i < doppie.size(); ++i) {
                const qint64 nuova = chiaveLibera(r[0], doppie[i][1], usate);
                const QString riga = nomeRiga(r[0], doppie[i][2], doppie[i][3]);
                if (nuova > 0) {
                    db_.Execute(QStringLiteral("UPDATE Dati SET TagKey = ? WHERE rowid = ?"), {nuova, doppie[i][0]});
                    usate.insert(nuova);
                    p.fatto(riga, kFattoDatoSpostato);
                } else {
                    db_.Execute(QStringLiteral("DELETE FROM Dati WHERE rowid = ?"), {doppie[i][0]});
                    p.fatto(riga, kFattoDatoEliminato);
                }
            }
        }
    }

    // The keys the rows of a record use. The record is the rows' own value: rows without
    // record ID (Null) share their keys with one another.
    QSet<qint64> chiaviUsate(const QVariant& record) {
        QSet<qint64> usate;
        for (const auto& r : leggi(QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId IS ?"), {record}))
            usate.insert(r[0].toLongLong());
        return usate;
    }

    // The first key under a parent that none of the record's keys usate takes; 0 when the
    // level is full. A person's first two top positions belong to its name and sex.
    qint64 chiaveLibera(const QVariant& record, const QVariant& genitore, const QSet<qint64>& usate) {
        const QString idRecord = record.toString();
        qint64 base = 0;
        qint64 passo = PassoPrincipale;
        qint64 massimo = IndiceMassimoPrincipale;
        qint64 chiaveGenitore = 0;
        if (ChiaveDaVariante(Variante::DaDb(genitore), &chiaveGenitore) && chiaveGenitore > 0) {
            const int livello = LivelloChiave(chiaveGenitore);
            if (livello <= 0 || livello >= 7) return 0;
            base = chiaveGenitore;
            passo = PassoLivello(livello + 1);
            massimo = PassoLivello(livello) / passo - 1;
        }
        const bool individuo = base == 0 && idRecord.startsWith(QLatin1Char('I'), Qt::CaseInsensitive);
        for (qint64 i = 1; i <= massimo; ++i) {
            const qint64 chiave = base + i * passo;
            if (individuo && (chiave == kChiaveNome || chiave == kChiaveSesso)) continue;
            if (!usate.contains(chiave)) return chiave;
        }
        return 0;
    }

    // 2. A HUSB, WIFE or CHIL row of a family whose value is neither an individual's
    // letter nor a letter and a number.
    void famiglieSenzaIndividuo() {
        righeDaEliminare(764, QStringLiteral(
            "SELECT rowid, TagIndiId, TagTipo, TagTesto FROM Dati WHERE TagTipo IN ('WIFE', 'HUSB', 'CHIL') "
            "AND upper(jet_left(TagTesto, 1)) <> 'I' AND upper(jet_left(TagIndiId, 1)) = 'F' "
            "AND isnumeric(mid(TagTesto, 2)) = 0"));
    }

    // A person whose tag rows are there but whose Individuo row is not (lost with its
    // page): no list shows it and nothing names it. The check names each; the repair
    // writes its Individuo row from its own rows: the name from the GIVN, SURN and NSFX
    // rows under its name's key (never from a NAME row, which is another name of the
    // person) and the sex of its first SEX row (none when it has none, or one too long for
    // the column): the row is the index of what the archive holds, and every row of the
    // person stays.
    void personeSenzaRiga() {
        Passo p{*this, kTestoPersonaSenzaRiga};
        const QString sesso = QStringLiteral(
            "(SELECT x.TagTesto FROM Dati x WHERE x.TagIndiId = d.TagIndiId AND x.TagTipo = 'SEX' AND x.TagTesto IS NOT NULL "
            "ORDER BY x.TagKey LIMIT 1)");
        const QString parte = QString::fromLatin1(kParteDelNome);
        const auto persone = leggi(QStringLiteral(
            "SELECT d.TagIndiId, %1, %1, %1, %2 FROM (SELECT DISTINCT TagIndiId FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) = 'I' "
            "AND length(TagIndiId) BETWEEN 2 AND 12 AND substr(TagIndiId, 2) NOT GLOB '*[^0-9]*') d "
            "WHERE NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = d.TagIndiId) ORDER BY d.TagIndiId")
                                       .arg(parte, sesso),
                                   {QStringLiteral("GIVN"), QStringLiteral("SURN"), QStringLiteral("NSFX")});
        if (persone.isEmpty()) return;
        const int misuraNome = db_.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome"));
        std::unique_ptr<jet::Statement> scrivi;
        for (const auto& r : persone) {
            p.trova(r[0].toString());
            if (controllo_) continue;
            const QString composto = NomeDalleParti(r[1].toString(), r[2].toString(), r[3].toString());
            QVariant nome = composto.isEmpty() ? QVariant() : QVariant(composto);
            if (misuraNome > 0 && composto.size() > misuraNome) nome = QVariant();
            const QString s = r[4].toString().trimmed().left(1);
            const QVariant sesso = s.isEmpty() ? QVariant() : QVariant(s);
            if (!scrivi) scrivi = db_.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"));
            scrivi->exec({r[0], nome, sesso});
            QString voce = r[0].toString();
            if (!nome.isNull()) voce += QLatin1Char(' ') + nome.toString();
            if (!sesso.isNull()) voce += QLatin1Char(' ') + sesso.toString();
            p.fatto(voce, kFattoPersonaScritta);
        }
    }

    // 3. A row of an individual at its name's or sex's key.
    void righeNomeSesso() {
        righeDaEliminare(457, QStringLiteral("SELECT rowid, TagIndiId, TagTipo, TagTesto FROM Dati WHERE TagKey IN (10000000, 20000000) "
                                             "AND upper(jet_left(TagIndiId, 1)) = 'I'"));
    }

    // 4 and 5. A spouse or child relation stored more than once. Spouse pairs go whole
    // (step 7 writes them again from the family's rows); a child pair keeps its oldest
    // row, so that the family's CHIL row stays backed and the child linked, and so does
    // a spouse pair of a family that has no row, which is made again from its links.
    void relazioniDoppie(const QString& tabella, const QString& famiglia, int testo, bool tieniPrima) {
        Passo p{*this, testo};
        const auto righe = leggi(QStringLiteral("SELECT r.IndiId, r.%2, %3 FROM %1 r GROUP BY r.IndiId, r.%2 HAVING COUNT(*) > 1")
                                     .arg(tabella, famiglia, senzaRighe(famiglia)));
        for (const auto& r : righe) {
            p.trova(r[1].toString());
            if (controllo_) continue;
            if (tieniPrima || r[2].toBool())
                db_.Execute(QStringLiteral("DELETE FROM %1 WHERE IndiId IS ?1 AND %2 IS ?2 AND rowid <> "
                                           "(SELECT MIN(rowid) FROM %1 WHERE IndiId IS ?1 AND %2 IS ?2)")
                                .arg(tabella, famiglia),
                            {r[0], r[1]});
            else
                eliminaRelazione(tabella, famiglia, r[0], r[1]);
            p.fatto(nomeLegame(r[1], r[0]), kFattoLegameEliminato);
        }
    }

    // The relations that no row of their family backs (a row under the family whose value
    // is the individual, whatever its tag), by family; a relation that names no one or no
    // family is no link and goes.
    QVector<QVariantList> relazioniSenzaRiga(const QString& sql, const QString& tabella, const QString& famiglia,
                                             Passo& p) {
        QVector<QVariantList> legami;
        for (const auto& r : leggi(sql)) {
            if (!r[0].toString().isEmpty() && !r[1].toString().isEmpty()) {
                legami << r;
                continue;
            }
            p.trova(r[1].toString());
            if (controllo_) continue;
            eliminaRelazione(tabella, famiglia, r[0], r[1]);
            p.fatto(nomeLegame(r[1], r[0]), kFattoLegameEliminato);
        }
        return legami;
    }

    // The family's member row of each of those relations (person, family, ...): posto
    // gives its key and tag, a key of 0 when the family has no place for it (the link then
    // stands alone; named by check and repair alike when nominaSenzaPosto, as "family
    // person" with what is left of it). The check lists the family, the repair writes the row.
    struct Posto {
        qint64 chiave = 0;
        QString tag;
        int nota = 0;  // what a spouse's place rests on (postoConiuge)
    };
    void righeMembri(Passo& p, const QVector<QVariantList>& legami, const std::function<Posto(const QVariantList&)>& posto,
                     bool nominaSenzaPosto = false) {
        std::unique_ptr<jet::Statement> scrivi;
        for (const auto& r : legami) {
            const Posto d = posto(r);
            if (d.chiave == 0) {
                if (!nominaSenzaPosto) continue;
                const QString legame = nomeLegame(r[1], r[0]);
                p.trova(legame, QStringLiteral(" (") + VocStr(kNotaSenzaPosto) + QLatin1Char(')'));
                p.fatto(legame, kNotaSenzaPosto);
                continue;
            }
            p.trova(r[1].toString());
            if (controllo_) continue;
            if (!scrivi)
                scrivi = db_.Prepare(QStringLiteral(
                    "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?1, ?2, ?1, ?3, ?4)"));
            scrivi->exec({r[1], d.tag, d.chiave, r[0]});
            p.fatto(r[1].toString() + QLatin1Char(' ') + nomeMembro(d.tag, r[0].toString(), d.nota), kFattoDatoScritto);
        }
    }

    // 6. A spouse relation without its family's row: the family gets the person's HUSB
    // or WIFE row, by sex, else the place left free (postoConiuge). (A relation to a
    // family without rows is no link, found before.) Where the other spouses hold both
    // places the link stands alone, as the import leaves it: nothing can mend it, but the
    // check and the repair name it, so that a third spouse is not silently a half link.
    void coniugiSenzaRiga() {
        Passo p{*this, 470};
        const auto legami = relazioniSenzaRiga(
            QStringLiteral("SELECT r.IndiId, r.FamConiugeId, (SELECT i.Sesso FROM Individuo i WHERE i.IndiId = r.IndiId), "
                           "EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = r.FamConiugeId AND x.TagKey = 10000000), "
                           "EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = r.FamConiugeId AND x.TagKey = 20000000) "
                           "FROM RelConiugi r WHERE NOT EXISTS "
                           "(SELECT 1 FROM Dati d WHERE d.TagTesto = r.IndiId AND d.TagProp = r.FamConiugeId) "
                           "AND (ifnull(r.FamConiugeId, '') = '' OR EXISTS (SELECT 1 FROM Dati f WHERE f.TagIndiId = r.FamConiugeId)) "
                           "ORDER BY r.FamConiugeId, r.rowid"),
            QStringLiteral("RelConiugi"), QStringLiteral("FamConiugeId"), p);
        QHash<QString, QPair<bool, bool>> tenuti;  // per family: HUSB's and WIFE's places held
        righeMembri(p, legami, [&](const QVariantList& r) {
            auto posti = tenuti.find(r[1].toString());
            if (posti == tenuti.end()) posti = tenuti.insert(r[1].toString(), {r[3].toBool(), r[4].toBool()});
            const PostoConiuge c = postoConiuge(r[2].toString(), posti->first, posti->second, !r[3].toBool() && !r[4].toBool());
            if (c.chiave != 0) (c.chiave == ChiaveMarito ? posti->first : posti->second) = true;
            return Posto{c.chiave, TagRigaConiuge(c.chiave), c.nota};
        }, true);
    }

    // 8. A child relation without its family's row: the family gets the child's CHIL row,
    // in the children's order, at a free top-level key that rows of the family still name
    // (the key of the CHIL row that was lost, whose rows stay under it), else after its
    // highest key. A family that holds its last top-level key has no room for it: the
    // link stands alone, as the import leaves it, and is no fault.
    void figliSenzaRiga() {
        Passo p{*this, 472};
        const auto legami = relazioniSenzaRiga(
            QStringLiteral("SELECT r.IndiId, r.FamFiglioId, (SELECT MAX(x.TagKey) FROM Dati x WHERE x.TagIndiId = r.FamFiglioId) "
                           "FROM RelFigli r WHERE NOT EXISTS "
                           "(SELECT 1 FROM Dati d WHERE d.TagTesto = r.IndiId AND d.TagProp = r.FamFiglioId) "
                           "AND (ifnull(r.FamFiglioId, '') = '' OR EXISTS (SELECT 1 FROM Dati f WHERE f.TagIndiId = r.FamFiglioId)) "
                           "ORDER BY r.FamFiglioId, r.OrdineFigli IS NOT NULL, r.OrdineFigli, r.rowid"),
            QStringLiteral("RelFigli"), QStringLiteral("FamFiglioId"), p);
        QHash<QString, qint64> massime;  // per family: its highest key, as rows are added
        QHash<QString, QVector<qint64>> orfane = legami.isEmpty() ? QHash<QString, QVector<qint64>>() : chiaviOrfane();
        righeMembri(p, legami, [&](const QVariantList& r) {
            auto massima = massime.find(r[1].toString());
            if (massima == massime.end()) massima = massime.insert(r[1].toString(), r[2].toLongLong());
            QVector<qint64>& libere = orfane[r[1].toString().toUpper()];
            qint64 chiave = 0;
            if (!libere.isEmpty()) {
                chiave = libere.takeFirst();
                *massima = qMax(*massima, chiave);
            } else {
                chiave = ChiaveRigaFiglio(*massima);
                if (chiave != 0) *massima = chiave;
            }
            return Posto{chiave, QStringLiteral("CHIL")};
        });
    }

    // The free top-level keys of each family (upper-case ID) from the fourth on, where a
    // child's row may stand, that rows of the family name as their parent, in order: the
    // places of member rows that were lost. A key with a row under it that an event or a
    // citation holds (a date, a place, a page ...) was no child's.
    QHash<QString, QVector<qint64>> chiaviOrfane() {
        QHash<QString, QVector<qint64>> chiavi;
        const auto righe = leggi(QStringLiteral(
            "SELECT DISTINCT d.TagIndiId, CAST(d.TagProp AS INTEGER) FROM Dati d "
            "WHERE upper(substr(d.TagIndiId, 1, 1)) = 'F' AND d.TagProp NOT GLOB '*[^0-9]*' "
            "AND CAST(CAST(d.TagProp AS INTEGER) AS TEXT) = d.TagProp "
            "AND CAST(d.TagProp AS INTEGER) BETWEEN ?1 AND ?2 AND CAST(d.TagProp AS INTEGER) % ?3 = 0 "
            "AND NOT EXISTS (SELECT 1 FROM Dati g WHERE g.TagIndiId = d.TagIndiId AND g.TagKey = CAST(d.TagProp AS INTEGER)) "
            "AND NOT EXISTS (SELECT 1 FROM Dati e WHERE e.TagIndiId = d.TagIndiId AND e.TagProp = d.TagProp AND e.TagTipo IN "
            "('DATE', 'PLAC', 'AGE', 'TYPE', 'CAUS', 'AGNC', 'ADDR', 'HUSB', 'WIFE', 'PAGE', 'QUAY', 'DATA')) "
            "ORDER BY 1, 2"),
            {ChiaveRigaFiglio(0), qint64(IndiceMassimoPrincipale) * PassoPrincipale, PassoPrincipale});
        for (const auto& r : righe) chiavi[r[0].toString().toUpper()] << r[1].toLongLong();
        return chiavi;
    }

    // 7. A family's top HUSB or WIFE row without its spouse relation: the relation is
    // written (once, and only for a row that names someone).
    void coniugiSenzaRelazione() {
        Passo p{*this, 471};
        const auto righe = leggi(QStringLiteral(
            "SELECT d.TagIndiId, d.TagTesto FROM Dati d WHERE d.TagIndiId = d.TagProp AND d.TagTipo IN ('WIFE', 'HUSB') "
            "AND NOT EXISTS (SELECT 1 FROM RelConiugi r WHERE r.FamConiugeId = d.TagIndiId AND r.IndiId = d.TagTesto) "
            "ORDER BY d.rowid"));
        for (const auto& r : righe) {
            p.trova(r[0].toString());
            if (controllo_ || r[1].toString().isEmpty()) continue;
            const int scritte =
                db_.Execute(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId) SELECT ?1, ?2 WHERE NOT EXISTS "
                                           "(SELECT 1 FROM RelConiugi WHERE IndiId = ?1 AND FamConiugeId = ?2)"),
                            {r[1], r[0]});
            if (scritte > 0) p.fatto(nomeLegame(r[0], r[1]), kFattoLegameScritto);
        }
    }

    // 9. A family's top CHIL row without its child relation: the relation is written,
    // once, after the family's other children and the person's other parent families. A
    // row that names no one goes (its rows below become orphans, which step 12 takes).
    void figliSenzaRelazione() {
        Passo p{*this, 473};
        const auto righe = leggi(QStringLiteral(
            "SELECT d.rowid, d.TagIndiId, d.TagTesto FROM Dati d WHERE d.TagIndiId = d.TagProp AND d.TagTipo = 'CHIL' "
            "AND NOT EXISTS (SELECT 1 FROM RelFigli r WHERE r.IndiId = d.TagTesto AND r.FamFiglioId = d.TagIndiId) "
            "ORDER BY d.TagIndiId, d.TagKey"));
        std::unique_ptr<jet::Statement> scrivi;
        for (const auto& r : righe) {
            p.trova(r[1].toString());
            if (controllo_) continue;
            if (r[2].toString().isEmpty()) {
                db_.Execute(QStringLiteral("DELETE FROM Dati WHERE rowid = ?"), {r[0]});
                p.fatto(nomeRiga(r[1], QStringLiteral("CHIL"), QVariant()), kFattoDatoEliminato);
                continue;
            }
            if (!scrivi)
                scrivi = db_.Prepare(QStringLiteral(
                    "INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli, OrdineGenitori) SELECT ?1, ?2, "
                    "NULLIF((SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = ?2), 0), "
                    "NULLIF((SELECT COUNT(*) FROM RelFigli WHERE IndiId = ?1), 0) "
                    "WHERE NOT EXISTS (SELECT 1 FROM RelFigli WHERE IndiId = ?1 AND FamFiglioId = ?2)"));
            if (scrivi->exec({r[2], r[1]}) > 0) p.fatto(nomeLegame(r[1], r[2]), kFattoLegameScritto);
        }
    }

    // 10. A pointer row of a record kind whose value is no letter and number.
    void puntatoriSenzaId() {
        righeDaEliminare(703, QStringLiteral(
            "SELECT rowid, TagIndiId, TagTipo, TagTesto FROM Dati WHERE TagTesto IS NOT NULL AND TagTipo IN "
            "('_HIST', 'NOTE', 'REPO', 'SOUR', 'OBJE', 'HEAD', 'SUBM', 'SUBN', 'INDI', 'FAM') "
            "AND isnumeric(mid(TagTesto, 2)) = 0"));
    }

    // The records a salvage brought back empty: a line each.
    void recordVuoti(const QStringList& id) {
        Passo p{*this, kTestoRecordPerduto};
        for (const QString& r : id) p.fatto(r, kFattoRecordVuoto);
    }

    // 14. A pointer row whose value, a letter and a number, names no record: no tag
    // row has that ID, nor (for a person) an Individuo row. The row goes with the rows
    // below it, but never a fixed row of the header, submitter or submission. In a
    // salvage only a row whose ID is of no kind goes: the others' records come back.
    void puntatoriSenzaRecord() {
        Passo p{*this, kTestoPuntatoreSenzaRecord, kTestoPuntatoreEliminato};
        QStringList tag;
        for (const char* t : kTagPuntatori) tag << QLatin1String(t);
        QStringList segnaposti;
        for (qsizetype i = 0; i < tag.size(); ++i) segnaposti << QStringLiteral("?");
        QVariantList parametri;
        for (const QString& t : std::as_const(tag)) parametri << t;
        const auto righe = leggi(QStringLiteral(
            "SELECT d.rowid, d.TagIndiId, d.TagKey, d.TagTipo, d.TagTesto FROM Dati d "
            "WHERE d.TagTipo IN (%1) AND d.TagNota IS NULL AND d.TagIndiId IS NOT NULL "
            "AND length(d.TagTesto) BETWEEN 2 AND 12 AND d.TagTesto GLOB '[A-Za-z]*' "
            "AND substr(d.TagTesto, 2) NOT GLOB '*[^0-9]*' "
            "AND NOT EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = d.TagTesto) "
            "AND NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = d.TagTesto) ORDER BY d.rowid")
                                     .arg(segnaposti.join(QLatin1Char(','))),
                                 parametri);
        for (const auto& r : righe) {
            if (ricostruisci_ && IdRicostruibile(r[4].toString())) continue;
            const QString voce = r[1].toString() + QLatin1Char(' ') + r[3].toString() + QLatin1Char(' ') + r[4].toString();
            p.trova(voce);
            if (controllo_ || !esiste(r[0].toLongLong())) continue;
            if (eliminaRiga(r[1].toString(), r[2].toLongLong())) p.riparato(voce);
        }
    }

    // Relations of the table that the condition dove (on the relation r) picks, as
    // "family person": the check names each, the repair deletes them in one statement
    // and names each with the step's text of the repair.
    void relazioniDaEliminare(Passo& p, const QString& tabella, const QString& famiglia, const QString& dove) {
        const auto righe = leggi(QStringLiteral("SELECT DISTINCT r.%2, r.IndiId FROM %1 r WHERE %3 ORDER BY 1, 2")
                                     .arg(tabella, famiglia, dove));
        if (righe.isEmpty()) return;
        if (!controllo_)
            db_.Execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT r.rowid FROM %1 r WHERE %2)").arg(tabella, dove));
        for (const auto& r : righe) {
            const QString voce = nomeLegame(r[0], r[1]);
            p.trova(voce);
            p.riparato(voce);
        }
    }

    // A spouse or child relation to a family that has no tag row and whose ID is no
    // family's (F and a number): no family can be made of it, and the link goes.
    void relazioniSenzaFamiglia(const QString& tabella, const QString& famiglia) {
        Passo p{*this, kTestoFamigliaInesistente, kTestoFamigliaEliminata};
        relazioniDaEliminare(p, tabella, famiglia,
                             QStringLiteral("r.%1 IS NOT NULL AND r.%1 <> '' AND NOT (%2) AND %3")
                                 .arg(famiglia, idFamiglia(famiglia), senzaRighe(famiglia)));
    }

    // A family that has no tag row, named by relations of persons who exist: the rows
    // of the family were lost, its members' links are what is left of it. Its member
    // rows are written back from them: HUSB or WIFE by the spouse's sex (the spouses of
    // sex M or F first), a second spouse of one sex, or one whose sex the archive does not
    // have, in the place left free (postoConiuge: each place says what it rests on); the
    // children's CHIL rows from the fourth top position on in the children's order; a
    // link for which no place is left stands alone, as steps 6 and 8 leave it, and is said
    // so. The check names the family once, the repair names it once
    // with the rows it wrote.
    void famiglieSenzaRighe() {
        Passo p{*this, kTestoFamigliaPerduta};
        const QString esiste = QStringLiteral("r.IndiId <> '' AND NOT (%1)").arg(kPersonaMancante);
        const auto legami = leggi(QStringLiteral(
            "SELECT c.FamConiugeId, 0, CASE WHEN upper(substr(trim(c.Sesso), 1, 1)) IN ('M', 'F') THEN 0 ELSE 1 END, "
            "0, c.riga, c.IndiId, c.Sesso FROM (SELECT r.FamConiugeId, r.rowid AS riga, r.IndiId, "
            "(SELECT i.Sesso FROM Individuo i WHERE i.IndiId = r.IndiId) AS Sesso FROM RelConiugi r "
            "WHERE %1 AND %2 AND %3) c "
            "UNION ALL SELECT r.FamFiglioId, 1, r.OrdineFigli IS NOT NULL, r.OrdineFigli, r.rowid, r.IndiId, NULL "
            "FROM RelFigli r WHERE %4 AND %5 AND %3 ORDER BY 1, 2, 3, 4, 5")
                                      .arg(idFamiglia(QStringLiteral("FamConiugeId")), senzaRighe(QStringLiteral("FamConiugeId")),
                                           esiste, idFamiglia(QStringLiteral("FamFiglioId")),
                                           senzaRighe(QStringLiteral("FamFiglioId"))));
        std::unique_ptr<jet::Statement> scrivi;
        QString famiglia;
        bool marito = false, moglie = false;
        qint64 massima = 0;
        QMap<qint64, QString> membri;  // the rows written, by key
        QStringList senzaPosto;        // the spouses left without a row
        auto chiudi = [&] {
            if (controllo_ || famiglia.isEmpty()) return;
            QStringList righe(membri.cbegin(), membri.cend());
            for (const QString& s : std::as_const(senzaPosto)) righe << s + QStringLiteral(" (") + VocStr(kNotaSenzaPosto) + QLatin1Char(')');
            rapporto_ += famiglia + QLatin1Char(' ') +
                         VocStr(kTestoFamigliaRicostruita).replace(QLatin1String("^1^"), righe.join(QStringLiteral(", "))) +
                         kCrLf;
            p.scritto = true;
        };
        for (const auto& r : legami) {
            if (famiglia.compare(r[0].toString(), Qt::CaseInsensitive) != 0) {
                chiudi();
                famiglia = r[0].toString();
                marito = moglie = false;
                massima = 0;
                membri.clear();
                senzaPosto.clear();
                p.trova(famiglia);
            }
            if (controllo_) continue;
            qint64 chiave = 0;
            int nota = 0;
            QString tag = QStringLiteral("CHIL");
            if (r[1].toInt() == 0) {
                const PostoConiuge c = postoConiuge(r[6].toString(), marito, moglie, true);
                if (c.chiave == 0) {
                    senzaPosto << r[5].toString();
                    continue;
                }
                chiave = c.chiave;
                nota = c.nota;
                (chiave == ChiaveMarito ? marito : moglie) = true;
                tag = TagRigaConiuge(chiave);
            } else {
                chiave = ChiaveRigaFiglio(massima);
                if (chiave == 0) continue;
                massima = chiave;
            }
            if (!scrivi)
                scrivi = db_.Prepare(QStringLiteral(
                    "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?1, ?2, ?1, ?3, ?4)"));
            scrivi->exec({famiglia, tag, chiave, r[5]});
            membri.insert(chiave, nomeMembro(tag, r[5].toString(), nota));
        }
        chiudi();
    }

    // Last. A counter that would give a new record an ID already in use (the highest ID
    // of its kind is not below it): the check names that ID, the repair moves the counter
    // past it.
    void contatori() {
        Passo p{*this, kTestoContatoreIndietro};
        for (const ContatoreIndietro& c : ContatoriIndietro(db_)) {
            p.trova(c.idMassimo);
            if (controllo_) continue;
            db_.Execute(QStringLiteral("UPDATE Principale SET %1 = ?").arg(c.colonna), {c.nuovo});
            rapporto_ += c.idMassimo + QLatin1Char(' ') +
                         VocStr(kTestoContatoreSpostato)
                             .replace(QLatin1String("^1^"), c.colonna)
                             .replace(QLatin1String("^2^"), QString::number(c.valore))
                             .replace(QLatin1String("^3^"), QString::number(c.nuovo)) +
                         kCrLf;
            p.scritto = true;
        }
    }

    // 13. A spouse or child relation whose person has neither an Individuo row nor tag
    // rows: the link goes. Of a family that has rows, only a relation its family's row
    // backs (one without that row is steps 6 and 8); of a family that has no row
    // (famigliaPerduta, before the family is made again from the others), every one, a
    // relation that names no one too.
    void relazioniSenzaPersona(const QString& tabella, const QString& famiglia, bool famigliaPerduta) {
        Passo p{*this, kTestoLegameSenzaPersona, kTestoLegameEliminato};
        const QString dove =
            famigliaPerduta
                ? QStringLiteral("%1 AND %2 AND (ifnull(r.IndiId, '') = '' OR %3)")
                      .arg(idFamiglia(famiglia), senzaRighe(famiglia), kPersonaMancante)
                : QStringLiteral("r.IndiId IS NOT NULL AND %1 "
                                 "AND EXISTS (SELECT 1 FROM Dati d WHERE d.TagTesto = r.IndiId AND d.TagProp = r.%2)")
                      .arg(kPersonaMancante, famiglia);
        relazioniDaEliminare(p, tabella, famiglia, dove);
    }

    // Deletes a row with every row below it, unless it is a fixed row of the header,
    // submitter or submission (message 11). True when it went.
    bool eliminaRiga(const QString& id, qint64 chiave) {
        if (RigaProtetta(id, chiave)) {
            Chiedi({.testo = 11, .icona = 2});
            return false;
        }
        EliminaSottoalbero(db_, id, chiave);
        return true;
    }

    // 11. A row whose key is not above its parent's (a top row at key 0 or below): it
    // goes with every row below it, but never a fixed row of the header, submitter or
    // submission. A row an earlier deletion of this walk already took is passed over.
    void chiaviNonCrescenti() {
        Passo p{*this, 461};
        const auto righe = leggi(QStringLiteral(
            "SELECT rowid, TagIndiId, TagKey, TagTipo, TagTesto FROM Dati "
            "WHERE TagKey <= CASE WHEN isnumeric(TagProp) <> 0 THEN clng(TagProp) ELSE 0 END ORDER BY rowid"));
        for (const auto& r : righe) {
            p.trova(r[1].toString());
            if (controllo_ || !esiste(r[0].toLongLong())) continue;
            if (eliminaRiga(r[1].toString(), r[2].toLongLong())) p.fatto(nomeRiga(r[1], r[3], r[4]), kFattoDatoConSotto);
        }
    }

    // 12. A row whose parent key has no row in its record (the rows under a person's
    // name and sex excepted), or a row without record ID. It goes with the rows below
    // it, and with the rows without record ID at its key.
    void orfani() {
        Passo p{*this, 460};
        const auto righe = leggi(QStringLiteral(
            "SELECT d.rowid, d.TagIndiId, d.TagKey, d.TagTipo, d.TagTesto FROM Dati d "
            "WHERE isnumeric(jet_left(d.TagProp, 1)) <> 0 AND d.TagProp <> '10000000' AND d.TagProp <> '20000000' "
            "AND NOT EXISTS (SELECT 1 FROM Dati g WHERE g.TagIndiId = d.TagIndiId "
            "AND g.TagKey = CAST(d.TagProp AS INTEGER) AND CAST(g.TagKey AS TEXT) = d.TagProp) ORDER BY d.rowid"));
        for (const auto& r : righe) {
            p.trova(r[1].toString());
            if (controllo_ || !esiste(r[0].toLongLong())) continue;
            const qint64 chiave = r[2].toLongLong();
            p.fatto(nomeRiga(r[1], r[3], r[4]), kFattoDatoConSotto);
            if (r[1].isNull()) {
                db_.Execute(QStringLiteral("DELETE FROM Dati WHERE TagKey IS ? AND TagIndiId IS NULL"), {r[2]});
                continue;
            }
            db_.Execute(QStringLiteral("DELETE FROM Dati WHERE TagKey IS ? AND TagIndiId IS NULL"), {r[2]});
            EliminaSottoalbero(db_, r[1].toString(), chiave);
        }
    }

    jet::Database& db_;
    bool controllo_;
    bool& trovato_;
    bool ricostruisci_;  // a salvage's repair: lost records named by kept rows come back empty
    QString rapporto_;
};

// Every index built anew from its table. An index that its table's rows cannot fill (a
// unique one over rows that clash) leaves the archive unmended; a page the engine cannot
// read rises as the damage it is.
void ricostruisciIndici(jet::Database& db) {
    try {
        db.Execute(QStringLiteral("REINDEX"));
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::Damaged) throw;
        throw ArchivioNonRiparato(e.description());
    }
}

}  // namespace

ArchivioNonRiparato::ArchivioNonRiparato(const QString& esito)
    : jet::JetError(jet::Err::Damaged, QStringLiteral("The archive could not be mended: %1").arg(esito)), esito_(esito) {}

QString DannoArchivio(jet::Database& db) {
    QStringList righe;
    auto st = db.Prepare(QStringLiteral("PRAGMA integrity_check(%1)").arg(kRigheDanno));
    while (st->step()) righe << st->text(0);
    if (righe.size() == 1 && righe.front().compare(QLatin1String("ok"), Qt::CaseInsensitive) == 0) return {};
    return righe.join(QLatin1Char('\n'));
}

QString RiparaArchivio(jet::Database& db, bool soloControllo, bool& trovato, bool recordPerduti) {
    Riparazione r(db, soloControllo, trovato, recordPerduti);
    if (soloControllo) return r.esegui();
    // Everything in one transaction: a failure, or damage the repair could not mend,
    // leaves the rows as they were.
    jet::TransactionGuard<jet::Database> transazione(db);
    ricostruisciIndici(db);
    const QString rapporto = r.esegui();
    const QString danno = DannoArchivio(db);
    if (!danno.isEmpty()) throw ArchivioNonRiparato(danno);
    transazione.Commit();
    return rapporto;
}

QString NomeDalleParti(const QString& nome, const QString& cognome, const QString& suffisso) {
    // As the person window writes a name from its parts: the surname between its slashes
    // always, "//" when there is none; no name at all without any part.
    if (nome.trimmed().isEmpty() && cognome.trimmed().isEmpty() && suffisso.trimmed().isEmpty()) return QString();
    QString composto = nome.trimmed();
    composto += (composto.isEmpty() ? QString() : QStringLiteral(" ")) + QLatin1Char('/') + cognome.trimmed() + QLatin1Char('/');
    if (!suffisso.trimmed().isEmpty()) composto += QLatin1Char(' ') + suffisso.trimmed();
    return composto;
}

QString RiparaArchivio(bool soloControllo, bool& trovato) {
    return RiparaArchivio(ArchivioAperto(), soloControllo, trovato);
}

}  // namespace stirpo
