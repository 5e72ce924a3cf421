#include "transfer/Trasferimento.h"

#include "dates/TroncaNome.h"
#include "files/DimensioneTesto.h"
#include "gedcom/Condivise.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "transfer/Rinumera.h"

#include <QFileInfo>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace stirpo {

namespace {

constexpr int kTestoTitolo = 10503;        // the job's caption
constexpr int kTestoRapporto = 10500;      // the closing report of what needs a look
constexpr int kConferma = 10504;           // what is about to be copied: confirm?
constexpr int kCopiaFinita = 10505;        // the copy stands: how many records
constexpr int kStessoArchivio = 508;
constexpr int kVociRapporto = 30;          // entries of each list the report names
constexpr int kRighePerTurno = 1024;

// Counter columns by slot.
constexpr const char* kContatori[NumeroTipiTrasferimento] = {
    "NumCollezioni", "NumSorgenti", "NumNote",   "NumOggetti",    "NumAvvenimenti", "NumIntestazioni",
    "NumMittenti",   "NumContenuti", "NumGruppi", "NumIndividui", "NumFamiglie"};

// The pointer tag of the kinds R S N O E M C, in the order the references are searched.
struct TipoCercato {
    int slot;
    const char* tag;
};
constexpr TipoCercato kCercati[] = {{SlotR, "REPO"}, {SlotS, "SOUR"}, {SlotN, "NOTE"}, {SlotO, "OBJE"},
                                    {SlotE, "_HIST"}, {SlotM, "SUBM"}, {SlotC, "SUBN"}};

constexpr const char* kColonneDati = "TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2, TagNota";

EsitoTrasferimento gUltimo;

QString Segnaposti(qsizetype n) {
    QStringList q;
    for (qsizetype i = 0; i < n; ++i) q << QStringLiteral("?");
    return q.join(QLatin1Char(','));
}

void Guasto(const char* passo) {
    if (GuastoTrasferimento) GuastoTrasferimento(passo);
}

// A temporary table of IDs on a connection: it lives beside the archive, never in it.
void TabellaId(jet::Database& db, const QString& nome) {
    db.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1 (Id TEXT COLLATE NOCASE PRIMARY KEY)").arg(nome));
    db.Execute(QStringLiteral("DELETE FROM temp.%1").arg(nome));
}

void RiempiTabellaId(jet::Database& db, const QString& nome, const QStringList& ids) {
    TabellaId(db, nome);
    auto ins = db.Prepare(QStringLiteral("INSERT OR IGNORE INTO temp.%1 (Id) VALUES (?)").arg(nome));
    for (const QString& id : ids) {
        ins->bindText(0, id);
        ins->run();
    }
}

void EliminaTabelleId(jet::Database& db) {
    for (const char* t : {"TrasfRecord", "TrasfIndividui", "TrasfFamiglie", "TrasfFrontiera"})
        db.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QLatin1String(t)));
}

QString Elenco(const QStringList& voci) {
    if (voci.isEmpty()) return QStringLiteral("-");
    QStringList parte = voci.mid(0, kVociRapporto);
    if (voci.size() > kVociRapporto) parte << QStringLiteral("... (%1)").arg(voci.size());
    return parte.join(QStringLiteral(", "));
}

// The target, opened with the checks of ApriData but kept beside the current archive:
// the archive open before is closed (each file is held by one opening) and none is
// current afterwards.
jet::DatabasePtr ApriAccanto(const QString& percorso) {
    if (!ApriData(percorso)) return nullptr;
    jet::DatabasePtr db = DbArchivio;
    DbArchivio.reset();
    return db;
}

// The records of an archive by kind and number, read once: whether a value "@ID@" names
// one. A number of each kind is a bit, up to a bound beyond which it joins a set.
class RecordPresenti {
public:
    explicit RecordPresenti(jet::Database& db) {
        for (const char* sql : {"SELECT DISTINCT TagIndiId FROM Dati", "SELECT IndiId FROM Individuo",
                                "SELECT DISTINCT FamConiugeId FROM RelConiugi", "SELECT DISTINCT FamFiglioId FROM RelFigli"}) {
            auto st = db.Prepare(QLatin1String(sql));
            while (st->step()) aggiungi(st->text(0));
        }
    }
    bool contiene(int slot, qint64 n) const {
        if (slot < 0 || n < 0) return false;
        const std::vector<bool>& b = bit_[size_t(slot)];
        return size_t(n) < b.size() ? bool(b[size_t(n)]) : altri_.contains({slot, n});
    }

private:
    static constexpr qint64 kBitMassimi = qint64(1) << 26;
    void aggiungi(const QString& id) {
        qint64 n = 0;
        const int slot = id.isEmpty() ? -1 : SlotLettera(id.front());
        if (slot < 0 || !NumeroId(id, &n)) return;
        std::vector<bool>& b = bit_[size_t(slot)];
        if (n >= kBitMassimi) {
            altri_.insert({slot, n});
            return;
        }
        if (size_t(n) >= b.size()) b.resize(std::max(size_t(n) + 1, b.size() * 2));
        b[size_t(n)] = true;
    }
    std::array<std::vector<bool>, NumeroTipiTrasferimento> bit_;
    QSet<QPair<int, qint64>> altri_;
};

class Trasferimento {
public:
    Trasferimento(jet::Database& sorgente, jet::Database& destinazione, LavoroLungo& lavoro)
        : src_(sorgente), tgt_(destinazione), lavoro_(lavoro) {
        massimi_.fill(-1);
    }

    void leggiContatori() {
        jet::Recordset rs = tgt_.OpenRecordset(QStringLiteral("SELECT * FROM Principale"));
        for (int s = 0; s < NumeroTipiTrasferimento; ++s)
            offset_[s] = rs.Eof() ? 0 : qint32(rs.Fields(QLatin1String(kContatori[s])).toLongLong());
        NumeroCollezioni = offset_[SlotR];
        NumeroSorgenti = offset_[SlotS];
        NumeroNote = offset_[SlotN];
        NumeroOggetti = offset_[SlotO];
        NumeroAvvenimenti = offset_[SlotE];
        NumeroIntestazioni = offset_[SlotH];
        NumeroMittenti = offset_[SlotM];
        NumeroContenuti = offset_[SlotC];
        NumeroGruppi = offset_[SlotG];
        NumeroIndividui = offset_[SlotI];
        NumeroFamiglie = offset_[SlotF];
    }

    void prepara() {
        primaRiga_ = tgt_.Scalar(QStringLiteral("SELECT MAX(rowid) FROM Dati")).toLongLong();
        // The text columns were widened to the source's longest values and names are
        // fitted below, so the size checks of every insert can wait; and into a target
        // smaller than the copy, indexes built once from the sorted rows cost far less
        // than row by row. Both come back before the commit, and with a rollback.
        const qint64 righeTarget = tgt_.Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati")).toLongLong();
        const qint64 righeSorgente = src_.Scalar(QStringLiteral("SELECT COUNT(*) FROM Dati")).toLongLong();
        for (const char* t : {"Dati", "Individuo"}) tgt_.DeferSizeChecks(QLatin1String(t));
        if (righeTarget < righeSorgente)
            for (const char* t : {"Dati", "Individuo", "RelConiugi", "RelFigli"}) tgt_.DeferIndexes(QLatin1String(t));
        insDati_ = tgt_.Prepare(QStringLiteral("INSERT INTO Dati (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)").arg(QLatin1String(kColonneDati)));
        insIndividuo_ = tgt_.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)"));
        insConiugi_ = tgt_.Prepare(QStringLiteral("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)"));
        insFigli_ = tgt_.Prepare(QStringLiteral("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId, OrdineFigli, OrdineGenitori) "
                                                "VALUES (?, ?, ?, ?, ?)"));
        misuraNome_ = tgt_.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome"));
    }

    void tutto() {
        // One reading in the source's own order; letters of no kind are left where they are.
        QStringList lettere;
        for (int s = 0; s < NumeroTipiTrasferimento; ++s) lettere << QString(LetteraSlot(s));
        copiaDati(QStringLiteral("SELECT %1 FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) IN (%2) ORDER BY rowid")
                      .arg(QLatin1String(kColonneDati), Segnaposti(lettere.size())),
                  lettere, false);
        copiaIndividui(QString());
        copiaRelazioni(true, QString());
        copiaRelazioni(false, QString());
        // The source's counters say how far its numbers go; a number copied beyond its
        // counter still gets a free number above it.
        jet::Recordset rs = src_.OpenRecordset(QStringLiteral("SELECT * FROM Principale"));
        for (int s = 0; s < NumeroTipiTrasferimento; ++s) {
            const qint64 contatore = rs.Eof() ? 0 : rs.Fields(QLatin1String(kContatori[s])).toLongLong();
            massimi_[s] = qMax(massimi_[s], contatore);
        }
    }

    void parziale(qint32 Tipi) {
        Riferimenti rif;
        if (Tipi != TipiSenzaIntestazioni) rif = RaccogliRiferimenti(src_, Tipi);
        // Pass 0: the records found, but those of a chosen kind, which their own pass copies.
        QStringList record, individui, famiglie;
        for (const QString& id : std::as_const(rif.ids)) {
            const int slot = SlotLettera(id.front());
            if (slot == SlotI) individui << id;
            if (slot == SlotF) famiglie << id;
            if (slot >= SlotR && slot <= SlotG && TipoScelto(Tipi, slot)) continue;
            record << id;
        }
        if (!record.isEmpty()) {
            RiempiTabellaId(src_, QStringLiteral("TrasfRecord"), record);
            copiaDati(QStringLiteral("SELECT %1 FROM Dati WHERE TagIndiId IN (SELECT Id FROM temp.TrasfRecord) "
                                     "ORDER BY TagIndiId, TagKey").arg(QLatin1String(kColonneDati)),
                      {}, true);
        }
        QStringList lettere;
        for (int s = SlotR; s <= SlotG; ++s)
            if (TipoScelto(Tipi, s)) lettere << QString(LetteraSlot(s));
        if (!lettere.isEmpty())
            copiaDati(QStringLiteral("SELECT %1 FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) IN (%2) ORDER BY rowid")
                          .arg(QLatin1String(kColonneDati), Segnaposti(lettere.size())),
                      lettere, true);
        individui << puntati_;
        if (!individui.isEmpty()) {
            RiempiTabellaId(src_, QStringLiteral("TrasfIndividui"), individui);
            const qint64 alto = copiaIndividui(QStringLiteral(" WHERE IndiId IN (SELECT Id FROM temp.TrasfIndividui)"));
            massimi_[SlotI] = qMax(massimi_[SlotI], alto);
        }
        if (rif.trovati && !famiglie.isEmpty()) {
            RiempiTabellaId(src_, QStringLiteral("TrasfFamiglie"), famiglie);
            copiaRelazioni(true, QStringLiteral(" WHERE FamConiugeId IN (SELECT Id FROM temp.TrasfFamiglie)"));
            copiaRelazioni(false, QStringLiteral(" WHERE FamFiglioId IN (SELECT Id FROM temp.TrasfFamiglie)"));
        }
        EliminaTabelleId(src_);
    }

    // Counters one above the highest new number of each kind; a kind of which nothing
    // was copied keeps its counter.
    void scriviContatori() {
        Guasto("contatori");
        QStringList set;
        QVariantList valori;
        for (int s = 0; s < NumeroTipiTrasferimento; ++s) {
            set << QStringLiteral("%1 = ?").arg(QLatin1String(kContatori[s]));
            valori << qint64(offset_[s]) + massimi_[s] + 1;
        }
        tgt_.Execute(QStringLiteral("UPDATE Principale SET %1").arg(set.join(QStringLiteral(", "))), valori);
    }

    // The copied pointers that name no record of the target.
    void cercaSenzaRecord(EsitoTrasferimento& esito) {
        tgt_.RestoreDeferred();
        QStringList tag;
        for (const char* t : {"REPO", "SOUR", "NOTE", "_HIST", "OBJE", "HEAD", "SUBM", "ANCI", "DESI", "SUBN", "HUSB", "WIFE",
                              "CHIL", "ASSO", "ALIA", "INDI", "FAMS", "FAMC", "FAM", "_GROUP", "_GPART"})
            tag << QLatin1String(t);
        QVariantList parametri{primaRiga_};
        for (const QString& t : tag) parametri << t;
        auto st = tgt_.Prepare(QStringLiteral(
            "SELECT DISTINCT d.TagTesto FROM Dati d WHERE d.rowid > ? AND d.TagNota IS NULL AND d.TagTesto IS NOT NULL "
            "AND d.TagTipo IN (%1) "
            "AND NOT EXISTS (SELECT 1 FROM Dati x WHERE x.TagIndiId = d.TagTesto) "
            "AND NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = d.TagTesto) "
            "AND NOT EXISTS (SELECT 1 FROM RelConiugi c WHERE c.FamConiugeId = d.TagTesto) "
            "AND NOT EXISTS (SELECT 1 FROM RelFigli f WHERE f.FamFiglioId = d.TagTesto) ORDER BY 1").arg(Segnaposti(tag.size())));
        st->bindAll(parametri);
        // A value already listed as copied unchanged is no pointer: it is not named twice.
        while (st->step())
            if (!valoriInvariati_.contains(st->text(0).toUpper())) esito.puntatoriSenzaRecord << st->text(0);
        for (const QString& v : std::as_const(invariati_)) esito.puntatoriInvariati << v;
        esito.puntatoriSenzaRecord << racchiusiSenzaRecord_;
        esito.righeScartate = scartate_;
    }

    // The family records and the records of the other kinds written, by the IDs of the
    // rows written; the persons are their Individuo rows.
    void contaRecord(EsitoTrasferimento& esito) {
        auto st = tgt_.Prepare(QStringLiteral("SELECT upper(substr(TagIndiId, 1, 1)), COUNT(DISTINCT TagIndiId) FROM Dati "
                                              "WHERE rowid > ? GROUP BY 1"));
        st->bindAll({primaRiga_});
        while (st->step()) {
            const QString lettera = st->text(0);
            const qint64 n = st->integer(1);
            if (lettera == QLatin1String("F")) esito.famiglie += n;
            else if (lettera != QLatin1String("I")) esito.altriRecord += n;
        }
    }

    qint64 righeDati = 0, individui = 0, coniugi = 0, figli = 0;

private:
    void turno() {
        if (++contatore_ % kRighePerTurno == 0) lavoro_.passo();
    }

    void copiaDati(const QString& sql, const QStringList& parametri, bool parziale) {
        Guasto("dati");
        auto st = src_.Prepare(sql);
        for (int i = 0; i < parametri.size(); ++i) st->bindText(i, parametri[i]);
        jet::Statement& ins = *insDati_;
        RigaCopia riga;
        while (st->step()) {
            riga.id = st->text(0);
            riga.tipo = st->text(1);
            riga.prop = st->text(2);
            riga.testo = st->isNull(4) ? QVariant() : QVariant(st->text(4));
            riga.notaNulla = st->isNull(7);
            const RigaRinumerata r = RinumeraRiga(riga, offset_);
            if (!r.copiabile) {
                if (!scartateViste_.contains(riga.id.toUpper())) {
                    scartateViste_.insert(riga.id.toUpper());
                    scartate_ << riga.id;
                }
                continue;
            }
            massimi_[r.slotId] = qMax(massimi_[r.slotId], r.numeroId);
            QVariant testo = r.testo, nota = st->isNull(7) ? QVariant() : QVariant(st->text(7));
            if (r.racchiuso) {
                // A value "@ID@" of the source follows its record; one that names no record of
                // the source becomes a text, which names none in the target, and is said.
                if (!presenti_) presenti_.emplace(src_);
                if (presenti_->contiene(r.slotValore, r.numeroValore)) {
                    if (parziale && r.slotValore == SlotI) puntato(riga.testo.toString().mid(1).chopped(1));
                } else {
                    nota = riga.testo;
                    testo = QVariant();
                    racchiusiSenzaRecord_ << riga.id + QLatin1Char(' ') + riga.tipo + QLatin1Char(' ') + riga.testo.toString();
                }
            }
            if (r.puntatoreInvariato) {
                invariati_ << riga.id + QLatin1Char(' ') + riga.tipo + QLatin1Char(' ') + r.testo.toString();
                valoriInvariati_.insert(r.testo.toString().toUpper());
            }
            // An association with a family (its value's letter F) brings no person along.
            if (parziale && r.puntatore && PuntaIndividuo(riga.tipo) &&
                SlotLettera(riga.testo.toString().front()) != SlotF)
                puntato(riga.testo.toString());
            ins.bindText(0, r.id);
            ins.bindText(1, riga.tipo);
            ins.bindText(2, r.prop);
            ins.bindInt(3, st->integer(3));
            if (testo.isNull()) ins.bindNull(4);
            else ins.bindText(4, testo.toString());
            for (int c = 5; c <= 6; ++c) {
                if (st->isNull(c)) ins.bindNull(c);
                else ins.bindDouble(c, st->real(c));
            }
            if (nota.isNull()) ins.bindNull(7);
            else ins.bindText(7, nota.toString());
            ins.run();
            ++righeDati;
            turno();
        }
    }

    // An individual a copied row points to: a partial transfer copies it along.
    void puntato(const QString& vecchio) {
        if (puntatiVisti_.contains(vecchio.toUpper())) return;
        puntatiVisti_.insert(vecchio.toUpper());
        puntati_ << vecchio;
    }

    // The highest individual number written; 0 when none.
    qint64 copiaIndividui(const QString& condizione) {
        Guasto("individui");
        auto st = src_.Prepare(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo%1 ORDER BY rowid").arg(condizione));
        qint64 alto = 0;
        QString id;
        while (st->step()) {
            const QString vecchio = st->text(0);
            qint64 n = 0;
            if (SlotLettera(vecchio.isEmpty() ? QChar() : vecchio.front()) != SlotI || !NumeroId(vecchio, &n) ||
                !IdSpostato(QLatin1Char('I'), n, offset_[SlotI], &id)) {
                scarta(vecchio);
                continue;
            }
            insIndividuo_->bindText(0, id);
            if (st->isNull(1)) {
                insIndividuo_->bindNull(1);
            } else {
                // Only a name longer than the column is fitted: a shorter one stays as written.
                const QString nome = st->text(1);
                insIndividuo_->bindText(1, nome.size() > misuraNome_ ? TroncaNome(nome).left(misuraNome_) : nome);
            }
            if (st->isNull(2)) insIndividuo_->bindNull(2);
            else insIndividuo_->bindText(2, st->text(2));
            insIndividuo_->run();
            alto = qMax(alto, n);
            ++individui;
            turno();
        }
        return alto;
    }

    void copiaRelazioni(bool coniugi, const QString& condizione) {
        Guasto(coniugi ? "coniugi" : "figli");
        const QString sql = coniugi
            ? QStringLiteral("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi%1 ORDER BY rowid")
            : QStringLiteral("SELECT IndiId, FamFiglioId, TipoFamId, OrdineFigli, OrdineGenitori FROM RelFigli%1 ORDER BY rowid");
        auto st = src_.Prepare(sql.arg(condizione));
        jet::Statement& ins = coniugi ? *insConiugi_ : *insFigli_;
        QString indi, fam;
        while (st->step()) {
            const QString i = st->text(0), f = st->text(1);
            qint64 ni = 0, nf = 0;
            const bool buoni = !i.isEmpty() && !f.isEmpty() && SlotLettera(i.front()) == SlotI && SlotLettera(f.front()) == SlotF &&
                               NumeroId(i, &ni) && NumeroId(f, &nf) && IdSpostato(QLatin1Char('I'), ni, offset_[SlotI], &indi) &&
                               IdSpostato(QLatin1Char('F'), nf, offset_[SlotF], &fam);
            if (!buoni) {
                scarta(NumeroId(i, &ni) ? f : i);
                continue;
            }
            // A family named only by its links still gets a free number above it.
            massimi_[SlotF] = qMax(massimi_[SlotF], nf);
            ins.bindText(0, indi);
            ins.bindText(1, fam);
            for (int c = 2; c < st->columnCount(); ++c) {
                if (st->isNull(c)) ins.bindNull(c);
                else if (c == 2 && !coniugi) ins.bindText(c, st->text(c));
                else ins.bindInt(c, st->integer(c));
            }
            ins.run();
            ++(coniugi ? this->coniugi : figli);
            turno();
        }
    }

    void scarta(const QString& id) {
        if (scartateViste_.contains(id.toUpper())) return;
        scartateViste_.insert(id.toUpper());
        scartate_ << id;
    }

    jet::Database& src_;
    jet::Database& tgt_;
    LavoroLungo& lavoro_;
    Spostamenti offset_{};
    std::array<qint64, NumeroTipiTrasferimento> massimi_{};
    std::unique_ptr<jet::Statement> insDati_, insIndividuo_, insConiugi_, insFigli_;
    int misuraNome_ = 255;
    qint64 primaRiga_ = 0;
    qint64 contatore_ = 0;
    QStringList puntati_;
    QSet<QString> puntatiVisti_;
    QStringList invariati_;
    QSet<QString> valoriInvariati_;
    std::optional<RecordPresenti> presenti_;  // the source's records, read at the first value that needs them
    QStringList racchiusiSenzaRecord_;         // "ID TAG @X@": values "@X@" naming no record of the source
    QStringList scartate_;
    QSet<QString> scartateViste_;
};

// The counts of a copy as the messages name them: records, individuals, families, others.
QStringList Conteggi(const EsitoTrasferimento& e) {
    return {QString::number(e.record()), QString::number(e.individui), QString::number(e.famiglie),
            QString::number(e.altriRecord)};
}

void MostraRapporto(const EsitoTrasferimento& e) {
    if (e.puntatoriInvariati.isEmpty() && e.puntatoriSenzaRecord.isEmpty() && e.righeScartate.isEmpty()) return;
    Chiedi({.testo = kTestoRapporto,
            .parametri = {Elenco(e.puntatoriInvariati), Elenco(e.puntatoriSenzaRecord), Elenco(e.righeScartate)}});
}

}  // namespace

const EsitoTrasferimento& UltimoTrasferimento() { return gUltimo; }

Riferimenti RaccogliRiferimenti(jet::Database& sorgente, qint32 Tipi) {
    Riferimenti r;
    QStringList lettere, tipi{QStringLiteral("INDI"), QStringLiteral("FAM")};
    for (const TipoCercato& k : kCercati) {
        if (TipoScelto(Tipi, k.slot)) lettere << QString(LetteraSlot(k.slot));
        else tipi << QLatin1String(k.tag);
    }
    if (TipoScelto(Tipi, SlotG)) {
        lettere << QStringLiteral("G");
        tipi << QStringLiteral("_GPART");
    } else {
        tipi << QStringLiteral("_GROUP");
    }
    if (TipoScelto(Tipi, SlotH)) lettere << QStringLiteral("H");
    else tipi << QStringLiteral("HEAD");
    if (lettere.isEmpty()) return r;

    const QString filtro = QStringLiteral(" AND TagTesto IS NOT NULL AND TagTipo IN (%1)").arg(Segnaposti(tipi.size()));
    auto primo = sorgente.Prepare(QStringLiteral("SELECT DISTINCT TagTesto FROM Dati WHERE upper(substr(TagIndiId, 1, 1)) IN (%1)%2")
                                      .arg(Segnaposti(lettere.size()), filtro));
    int i = 0;
    for (const QString& l : std::as_const(lettere)) primo->bindText(i++, l);
    for (const QString& t : std::as_const(tipi)) primo->bindText(i++, t);

    QSet<QString> visti;
    QStringList nuovi;
    auto raccogli = [&](jet::Statement& st) {
        nuovi.clear();
        while (st.step()) {
            const QString v = st.text(0);
            if (v.isEmpty() || visti.contains(v.toUpper())) continue;
            visti.insert(v.toUpper());
            r.ids << v;
            nuovi << v;
        }
    };
    raccogli(*primo);
    primo.reset();
    r.trovati = !nuovi.isEmpty();
    TabellaId(sorgente, QStringLiteral("TrasfFrontiera"));
    {
        auto seguente = sorgente.Prepare(
            QStringLiteral("SELECT DISTINCT TagTesto FROM Dati WHERE TagIndiId IN (SELECT Id FROM temp.TrasfFrontiera)%1").arg(filtro));
        // The records found by one search are searched in the next for their own links.
        while (!nuovi.isEmpty()) {
            seguente->reset();
            RiempiTabellaId(sorgente, QStringLiteral("TrasfFrontiera"), nuovi);
            for (int j = 0; j < tipi.size(); ++j) seguente->bindText(j, tipi[j]);
            raccogli(*seguente);
        }
    }
    sorgente.Execute(QStringLiteral("DROP TABLE IF EXISTS temp.TrasfFrontiera"));
    return r;
}

namespace {

// 1-2: the target, opened beside the current archive, or created from the module file
// when it does not exist (creato set). Null when neither could be done.
jet::DatabasePtr apriDestinazione(const QString& A, bool& creato) {
    if (QFileInfo(A).isFile()) {
        ArchivioCorrente = A;
        return ApriAccanto(A);
    }
    if (!NuovoArchivio(A, false, 0)) return {};
    creato = true;
    jet::DatabasePtr tgt = DbArchivio;
    DbArchivio.reset();
    return tgt;
}

// 6-12: the target's columns widened to the source's longest values and its counters
// moved past the records it holds (each committed at once, so that it stays whatever
// becomes of the copy); then the copy in one transaction, its report, and the commit
// when the user confirms (a temporary target always).
void copia(jet::Database& src, jet::Database& tgt, LavoroLungo& lavoro, quint8 Modo, qint32 Tipi, bool temporaneo,
           const QString& Da, const QString& A, EsitoTrasferimento& esito) {
    AllargaTesto(tgt, QStringLiteral("Dati"), QStringLiteral("TagTesto"), LunghezzeMassime(src, 0));
    AllargaTesto(tgt, QStringLiteral("Individuo"), QStringLiteral("Nome"), LunghezzeMassime(src, 1));
    LunghezzaTesto = tgt.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    // A counter of the target left below a record it holds would give a copy the ID of
    // that record.
    AllineaContatori(tgt);
    Trasferimento t(src, tgt, lavoro);
    t.leggiContatori();
    jet::TransactionGuard<jet::Database> transazione(tgt);
    esito.iniziato = true;
    t.prepara();
    if (Modo == 2) t.parziale(Tipi);
    else t.tutto();
    t.scriviContatori();
    t.cercaSenzaRecord(esito);
    t.contaRecord(esito);
    esito.righeDati = t.righeDati;
    esito.individui = t.individui;
    esito.coniugi = t.coniugi;
    esito.figli = t.figli;
    lavoro.turnoOra();

    MostraRapporto(esito);
    const bool confermato =
        temporaneo || Chiedi({.testo = kConferma, .icona = 3, .pulsanti = {6, 7},
                              .parametri = QStringList{Da, A} + Conteggi(esito) + QStringList{QString::number(esito.righeDati)}}) == 6;
    if (confermato) {
        transazione.Commit();
        esito.confermato = true;
    } else {
        transazione.Rollback();
    }
}

// 13: the source stays the current, open archive; the target is closed.
void chiudi(const jet::DatabasePtr& src, const jet::DatabasePtr& tgt, const QString& Da) {
    try {
        if (src) EliminaTabelleId(*src);
    } catch (const std::exception&) {
    }
    if (tgt) tgt->Close();
    if (src) {
        ArchivioCorrente = Da;
        DbArchivio = src;
        ScriviPannelloDimensione();
    }
}

// The stop flag seen before a job, put back when the job is over (the job's bracket
// clears it).
struct CustodeInterruzione {
    quint8 visto = Interruzione;
    ~CustodeInterruzione() {
        if (visto) Interruzione = visto;
    }
};

// The stop flag raised during the job, kept for the guard before the job's bracket ends.
struct OsservatoreInterruzione {
    CustodeInterruzione& c;
    ~OsservatoreInterruzione() {
        if (Interruzione) c.visto = Interruzione;
    }
};

// The target is the transfer's own scratch archive.
bool archivioTemporaneo(const QString& A) { return StessoFile(A, ArchivioTrasferimento()); }

// RdbImpEx's work once its job has started: false when the target or the source could not
// be opened or the copy failed. The windows hear of the job through avvisi.
bool trasferisci(const QString& Da, const QString& A, quint8 Modo, qint32 Tipi, LavoroLungo& lavoro,
                 SospensioneAvvisi& avvisi) {
    const QString prima = ArchivioCorrente;
    const bool temporaneo = archivioTemporaneo(A);
    bool creato = false;
    jet::DatabasePtr tgt;
    jet::DatabasePtr src;
    EsitoTrasferimento esito;
    bool riuscito = true;
    try {
        tgt = apriDestinazione(A, creato);
        if (!tgt) {
            ArchivioCorrente = prima;
            avvisi.concludi(A, creato);
            return false;
        }
        // 3-4: its sizes and counters.
        LunghezzaTesto = tgt->FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
        presenter().statusPanel(4, QString::number(LunghezzaTesto));
        // 5: the source, opened as the current archive.
        ArchivioCorrente = Da;
        if (!ApriData(QString())) {
            tgt->Close();
            ArchivioCorrente = prima;
            avvisi.concludi(A, creato);
            return false;
        }
        src = DbArchivio;
        copia(*src, *tgt, lavoro, Modo, Tipi, temporaneo, Da, A, esito);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RdbImpEx"), 0);
        riuscito = false;
    }
    chiudi(src, tgt, Da);
    gUltimo = esito;
    if (!temporaneo) avvisi.concludi(A, esito.confermato || creato);
    else avvisi.concludi(Da, false);
    if (esito.confermato && !temporaneo)
        Chiedi({.testo = kCopiaFinita, .icona = 4, .parametri = QStringList{Da, A} + Conteggi(esito)});
    return riuscito;
}

}  // namespace

bool RdbImpEx(const QString& Da, const QString& A, quint8 Modo, qint32 Tipi) {
    gUltimo = EsitoTrasferimento{};
    if (StessoFile(Da, A)) {
        Avviso(kStessoArchivio, 2, Da);
        return false;
    }
    // The transfer never stops on "Interrompi", but the flag outlives it: a batch of
    // transfers stops before its next archive. The job's own bracket would clear it.
    CustodeInterruzione custode;
    LavoroLungo lavoro(kTestoTitolo);
    OsservatoreInterruzione osservatore{custode};
    if (!lavoro.avviato()) return false;
    // The windows hear of the job once, at its end.
    SospensioneAvvisi avvisi;
    return trasferisci(Da, A, Modo, Tipi, lavoro, avvisi);
}

}  // namespace stirpo
