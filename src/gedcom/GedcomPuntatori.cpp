// The import's pointers: each names the ID of its record, and at the end a pointer to a
// record the archive does not get (one the file does not have, of a kind the archive
// lacks, without lines) is reported on its line and left out with the lines under it,
// or kept as a text.
#include "gedcom/GedcomRighe.h"

#include "gedcom/GedcomId.h"
#include "gedcom/GedcomRigheComuni.h"
#include "store/RigheTag.h"

#include <QSet>

#include <algorithm>

namespace stirpo {

using namespace righegedcom;

// The ID a pointer of a fixed kind names. One read before its record, or to a record that
// came without lines, is kept for the end, when it is known whether the archive gets that
// record (a submitter too: a pointer to one the file does not have makes none).
QString ImportatoreGedcom::puntatore(TipoGedcom tipo, QStringView valore, qint64 rigaFile) {
    bool conRighe = false;
    quint32 voce = 0;
    QString id = GedIdPuntatore(tipo, valore.trimmed(), &conRighe, &voce);
    if (!conRighe) pendenti_.append({rigaFile, voce, tipo});
    return id;
}

namespace {

// The record of the file a pointer left for the end names (its ID in id): of the kind its
// tag or TYPE line names when one of that kind does, else of any kind. False for none.
bool recordDelRinvio(bool conTipo, TipoGedcom tipo, const QString& xref, QString* id) {
    static constexpr TipoGedcom kTipi[] = {TipoGedcom::Individuo, TipoGedcom::Famiglia,  TipoGedcom::Nota,
                                           TipoGedcom::Oggetto,   TipoGedcom::Sorgente,  TipoGedcom::Collezione,
                                           TipoGedcom::Mittente,  TipoGedcom::Contenuto, TipoGedcom::Avvenimento,
                                           TipoGedcom::Gruppo};
    if (conTipo && GedIdDelRecord(tipo, xref, id)) return true;
    for (const TipoGedcom t : kTipi)
        if (GedIdDelRecord(t, xref, id)) return true;
    return false;
}

}  // namespace

// Each pointer left for the end names the record of the file that carries its xref: of
// the kind its tag or TYPE line names when one of that kind does, else of any kind. One
// that names no record of the file becomes a text, which names none, and is reported.
void ImportatoreGedcom::risolviRinvii() {
    // A record the file gives without lines that the archive does not get names nothing.
    QString id;
    for (const Rinvio& v : std::as_const(rinvii_)) {
        const bool trovato = recordDelRinvio(v.conTipo, v.tipo, v.xref, &id);
        const bool vuoto = trovato && vuotiTolti_.contains(id);
        if (trovato && !vuoto) {
            mittenteRiga_->exec({v.racchiuso ? QLatin1Char('@') + id + QLatin1Char('@') : id, v.rowid});
            continue;
        }
        testoRiga_->exec({v.xref + v.nota, v.rowid});
        segnala(v.rigaFile, testoMancante(v.xref, vuoto, false), v.xref);
    }
    rinvii_ = {};
}

// The report text of a pointer to a record the archive does not get: one of the file
// without lines, one of a kind the archive lacks, or one the file does not have; tolto:
// the pointer is not imported (else it stays as text).
int ImportatoreGedcom::testoMancante(QStringView xref, bool vuoto, bool tolto) const {
    if (vuoto) return tolto ? TestoPuntatoreVuotoTolto : TestoPuntatoreVuoto;
    if (saltati_.contains(xref.toString().toCaseFolded())) return tolto ? TestoPuntatoreSaltatoTolto : TestoPuntatoreSaltato;
    return tolto ? TestoPuntatoreTolto : int(MotivoGedcom::PuntatoreSenzaRecord);
}

// The one rule for a record the file gives without lines, whatever its kind: one that
// something names (a pointer of any tag, a person's link to a family, the header's list of
// submitters) is kept, and what names it stays; one that nothing names is no record of the
// import, and is reported on its line (recordMancanti). A kept record that the archive
// holds no row for gets its own row, which stands for its record line; a family its
// members name gets its rows from their links instead, a person has its Individuo row, a
// note its own row already.
void ImportatoreGedcom::decidiVuoti() {
    if (vuoti_.isEmpty()) return;
    QSet<QString> nominati;
    for (const Pendente& p : std::as_const(pendenti_)) {
        const StatoXref stato = GedStatoXref(p.tipo, p.voce);
        if (stato.record && stato.senzaRighe) nominati.insert(GedIdVoce(p.tipo, p.voce));
    }
    QString id;
    for (const Rinvio& v : std::as_const(rinvii_)) {
        const bool trovato = recordDelRinvio(v.conTipo, v.tipo, v.xref, &id);
        if (trovato) nominati.insert(id);
    }
    nominati.unite(mittentiScritti_);
    QSet<quint32> famiglieLegate;  // the families a person's FAMS or FAMC names
    for (const QVector<Legame>* lato : {&coniugiPersone_, &figliPersone_})
        for (const Legame& l : *lato) famiglieLegate.insert(l.fam);
    auto togliRiga = db_.Prepare(QStringLiteral("DELETE FROM Dati WHERE rowid = ?"));
    auto togliPersona = db_.Prepare(QStringLiteral("DELETE FROM Individuo WHERE rowid = ?"));
    QVector<RecordVuoto> tolti;
    for (const RecordVuoto& v : std::as_const(vuoti_)) {
        if (nominati.contains(v.id)) {
            // A submitter kept so is one of the file: no anonymous one is needed for it.
            if (v.tipo == TipoGedcom::Mittente) mittenteLetto_ = true;
            if (v.tipo == TipoGedcom::Famiglia) {
                const auto numero = quint32(numeroId(v.id));
                postiFamiglia(numero).record = true;
                if (famiglieLegate.contains(numero)) continue;
            }
            if (v.tipo != TipoGedcom::Individuo && v.tipo != TipoGedcom::Nota) scriviRigaPropria(v);
            continue;
        }
        tolti.append(v);
        vuotiTolti_.insert(v.id);
        if (v.rowid > 0) {
            (v.tipo == TipoGedcom::Individuo ? *togliPersona : *togliRiga).exec({v.rowid});
            --righe_;
        }
        if (v.tipo == TipoGedcom::Individuo) legamiPersona(quint32(numeroId(v.id))).record = false;
        --record_;
        auto kind = std::find_if(perTipo_.begin(), perTipo_.end(), [&](const QPair<QString, qint64>& p) { return p.first == v.tag; });
        if (kind != perTipo_.end()) --kind->second;
    }
    perTipo_.removeIf([](const QPair<QString, qint64>& p) { return p.second <= 0; });
    vuoti_ = tolti;
}

// The own row of a record kept without lines: its record's tag, at the record's first
// free top-level key, without value; the export writes it as the record line alone.
void ImportatoreGedcom::scriviRigaPropria(const RecordVuoto& v) {
    const qint32 chiave = v.tipo == TipoGedcom::Famiglia ? 4 * kPrincipale : kPrincipale;
    inserisciDati(v.id, TagRigaPropria(v.tipo), v.id, chiave, QString());
    if (v.tipo == TipoGedcom::Famiglia) postiFamiglia(quint32(numeroId(v.id))).usa(chiave);
}

// The IDs of the records the archive does not get: those only pointers named (the file
// does not have them), and those the file gives without lines that no link named, each of
// these reported; then each pointer line to any of them, which goes with the lines under
// it.
QStringList ImportatoreGedcom::recordMancanti() {
    const QSet<QString> segnalati = puntatoriTolti();
    ripetutiTolti();
    QStringList mancanti;
    for (int t = 0; t < NumeroTipiGedcom; ++t) {
        const auto tipo = TipoGedcom(t);
        for (const QString& xref : GedXrefSenzaRecord(tipo)) {
            mancanti << GedIdPuntatore(tipo, xref);
            // Every pointer of a fixed kind is on a line of its own; this is the file's
            // as a whole only should a pointer come some other way.
            if (!segnalati.contains(mancanti.last())) segnala(0, int(MotivoGedcom::PuntatoreSenzaRecord), xref);
        }
    }
    for (const RecordVuoto& v : std::as_const(vuoti_)) {
        segnala(v.rigaFile, TestoRecordSenzaRighe, v.xref);
        mancanti << v.id;
    }
    vuoti_.clear();
    inizioTolti_ = segnalazioni_.size();
    for (const Tolto& t : std::as_const(tolti_)) segnala(t.rigaFile, t.testo, t.xref);
    return mancanti;
}

// The pointer lines kept for the end whose record the archive does not get, in the
// order of the file, each with its report text and the xref as detail until
// nominaRigheTolte names the line. The IDs they name.
QSet<QString> ImportatoreGedcom::puntatoriTolti() {
    tolti_.clear();
    QSet<QString> id;
    for (const Pendente& p : std::as_const(pendenti_)) {
        const StatoXref stato = GedStatoXref(p.tipo, p.voce);
        if (stato.record && !stato.senzaRighe) continue;
        const QString record = GedIdVoce(p.tipo, p.voce);
        const bool vuoto = stato.record && vuotiTolti_.contains(record);
        if (stato.record && !vuoto) continue;  // a family its members name
        const QString xref = GedXrefVoce(p.tipo, p.voce);
        tolti_.append({p.rigaFile, testoMancante(xref, vuoto, true), xref});
        id.insert(record);
    }
    pendenti_ = {};
    std::stable_sort(tolti_.begin(), tolti_.end(), [](const Tolto& a, const Tolto& b) { return a.rigaFile < b.rigaFile; });
    return id;
}

// A repeated link to a record the archive does not get is not "given already": the
// first was not imported either. Its entry and those of the lines under it go; the
// pointer's own entry (tolti_) takes its place, and the lines under it are named with it
// (nominaRigheTolte).
void ImportatoreGedcom::ripetutiTolti() {
    if (ripetuti_.isEmpty()) return;
    QSet<qint64> righeTolte;
    for (const Tolto& t : std::as_const(tolti_)) righeTolte.insert(t.rigaFile);
    QSet<qsizetype> via;
    for (const Ripetuto& r : std::as_const(ripetuti_)) {
        if (!righeTolte.contains(r.rigaFile)) continue;
        for (const qsizetype v : r.voci) via.insert(v);
        for (const qint64 riga : r.sotto) rifiutate_.remove(riga);
    }
    ripetuti_ = {};
    if (via.isEmpty()) return;
    QVector<SegnalazioneGedcom> restanti;
    restanti.reserve(segnalazioni_.size() - via.size());
    for (qsizetype i = 0; i < segnalazioni_.size(); ++i)
        if (!via.contains(i)) restanti.append(segnalazioni_[i]);
    segnalazioni_ = std::move(restanti);
}

bool NominaPuntatori(LettoreGedcom& lettore, const QVector<PuntatoreNominato>& puntatori,
                     const QHash<qint64, bool>& rifiutate, QVector<SegnalazioneGedcom>* voci) {
    struct Aperto {
        qsizetype voce;
        int livello;
        qint64 righe;
    };
    QVector<Aperto> aperti;  // the pointers whose lines are being read
    auto chiudi = [&] {
        const Aperto a = aperti.takeLast();
        (*voci)[a.voce].dettaglio = DettaglioConRighe((*voci)[a.voce].dettaglio, a.righe);
    };
    qsizetype prossimo = 0;
    int rifiutata = -1;  // the level of a refused line whose lines are being read
    RigaGedcom riga;
    while (lettore.leggi(riga)) {
        while (!aperti.isEmpty() && riga.livello >= 0 && riga.livello <= aperti.last().livello) chiudi();
        for (Aperto& a : aperti) ++a.righe;
        if (rifiutata >= 0 && !aperti.isEmpty() && (riga.livello < 0 || riga.livello > rifiutata)) continue;
        rifiutata = -1;
        if (prossimo < puntatori.size() && puntatori[prossimo].rigaFile == riga.rigaFile) {
            voci->append({riga.rigaFile, puntatori[prossimo].testo, riga.testo.toString()});
            if (puntatori[prossimo].conRighe) aperti.append({voci->size() - 1, riga.livello, 1});
            while (prossimo < puntatori.size() && puntatori[prossimo].rigaFile == riga.rigaFile) ++prossimo;
        } else if (!aperti.isEmpty()) {
            const auto r = rifiutate.constFind(riga.rigaFile);
            if (r == rifiutate.cend()) voci->append({riga.rigaFile, TestoRigaConPuntatore, riga.testo.toString()});
            else if (*r && riga.livello >= 0) rifiutata = riga.livello;
        } else if (prossimo >= puntatori.size()) {
            break;
        }
    }
    while (!aperti.isEmpty()) chiudi();
    return prossimo >= puntatori.size() && !lettore.errore();
}

// Each pointer line not imported is named as read, with the lines under it
// (NominaPuntatori). When the file no longer gives those lines, the entries stay as
// they were.
void ImportatoreGedcom::nominaRigheTolte(const QString& file) {
    if (tolti_.isEmpty() || inizioTolti_ < 0) return;
    LettoreGedcom lettore;
    if (!lettore.apri(file)) return;
    QVector<PuntatoreNominato> puntatori;
    puntatori.reserve(tolti_.size());
    for (const Tolto& t : std::as_const(tolti_)) puntatori.append({t.rigaFile, t.testo, true});
    QVector<SegnalazioneGedcom> voci;
    if (!NominaPuntatori(lettore, puntatori, rifiutate_, &voci)) return;
    segnalazioni_.resize(inizioTolti_);
    segnalazioni_ += voci;
    tolti_.clear();
}

// The rows the reading wrote for a pointer to a record the archive does not get: the
// pointer rows with the rows under them, and the persons' relations to such a family.
// The spouse and parent families left to a person who lost one are numbered again, the
// first without number. Only rows of this import are looked at, through the indexes.
void ImportatoreGedcom::togliRiferimentiMancanti(const QStringList& mancanti) {
    if (mancanti.isEmpty()) return;
    // The tags the reading takes a pointer of a fixed kind under (valoreRiga).
    QStringList tag = TagPuntatori();
    tag << QStringLiteral("FILE") << QStringLiteral("TEXT") << QStringLiteral("BLOB") << QStringLiteral("INDI")
        << QStringLiteral("FAM");
    QStringList segnaposti;
    for (qsizetype i = 0; i < tag.size(); ++i) segnaposti << QStringLiteral("?");
    auto righe = db_.Prepare(
        QStringLiteral("WITH RECURSIVE Sotto(Id, Chiave) AS (SELECT TagIndiId, TagKey FROM Dati WHERE TagTesto = ? "
                       "AND rowid > ? AND TagTipo IN (%1) UNION SELECT Dati.TagIndiId, Dati.TagKey FROM Dati INNER JOIN "
                       "Sotto ON Dati.TagIndiId = Sotto.Id AND Dati.TagProp = CAST(Sotto.Chiave AS TEXT)) "
                       "DELETE FROM Dati WHERE (TagIndiId, TagKey) IN (SELECT Id, Chiave FROM Sotto) AND rowid > ?")
            .arg(segnaposti.join(QLatin1Char(','))));
    struct Relazione {
        const char* tabella;
        const char* famiglia;
        const char* ordine;
        qint64 prima;
    };
    const Relazione relazioni[] = {{"RelConiugi", "FamConiugeId", "OrdineConiugi", primaRelConiugi_},
                                   {"RelFigli", "FamFiglioId", "OrdineGenitori", primaRelFigli_}};
    QSet<QString> daRiordinare[2];
    for (const QString& id : mancanti) {
        QVariantList valori{id, primaDati_};
        for (const QString& t : tag) valori << t;
        valori << primaDati_;
        righe_ -= righe->exec(valori);
        if (!id.startsWith(QLatin1Char('F'))) continue;
        for (int r = 0; r < 2; ++r) {
            const Relazione& rel = relazioni[r];
            const QVariantList chi{id, rel.prima};
            for (auto p = db_.OpenRecordset(QStringLiteral("SELECT IndiId FROM %1 WHERE %2 = ? AND rowid > ?")
                                                .arg(QLatin1String(rel.tabella), QLatin1String(rel.famiglia)),
                                            chi);
                 !p.Eof(); p.MoveNext())
                daRiordinare[r].insert(p.Fields(0).toString());
            righe_ -= db_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND rowid > ?")
                                      .arg(QLatin1String(rel.tabella), QLatin1String(rel.famiglia)),
                                  chi);
        }
    }
    for (int r = 0; r < 2; ++r) {
        const Relazione& rel = relazioni[r];
        auto leggi = db_.Prepare(QStringLiteral("SELECT rowid FROM %1 WHERE IndiId = ? AND rowid > ? ORDER BY "
                                                "IFNULL(%2, 0), rowid")
                                     .arg(QLatin1String(rel.tabella), QLatin1String(rel.ordine)));
        auto scrivi = db_.Prepare(
            QStringLiteral("UPDATE %1 SET %2 = ? WHERE rowid = ?").arg(QLatin1String(rel.tabella), QLatin1String(rel.ordine)));
        for (const QString& persona : std::as_const(daRiordinare[r])) {
            leggi->bind(0, persona);
            leggi->bind(1, rel.prima);
            QVector<qint64> rowid;
            while (leggi->step()) rowid << leggi->value(0).toLongLong();
            leggi->reset();
            for (qsizetype i = 0; i < rowid.size(); ++i) scrivi->exec({i > 0 ? QVariant(qint32(i)) : QVariant(), rowid[i]});
        }
    }
}

}  // namespace stirpo
