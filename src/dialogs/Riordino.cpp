#include "dialogs/Riordino.h"

#include "dates/Date.h"
#include "platform/jet/Jet.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Confronti.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Transazioni.h"
#include "windows/IconeTag.h"

#include <exception>

namespace stirpo {

namespace {

constexpr int kMessaggioParcheggio = 10690;

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

Variante variante(const QVariant& v) { return Variante::DaDb(v); }

// The text column 2 shows for a row of mode 1.
QString contenutoRiga(const QString& idRecord, const jet::Recordset& rs) {
    const QString tipo = rs.Fields("TagTipo").toString();
    const QVariant testo = rs.Fields("TagTesto");
    const qint64 chiave = rs.Fields("TagKey").toLongLong();
    if (UnoDi(tipo, {"NOTE", "SOUR", "TEXT", "FILE"})) {
        if (testo.isNull()) return NotaPerChiave(idRecord, qint32(chiave));
        return TestoLivelloPrincipale(testo.toString(), uguale(tipo, "NOTE") ? QStringLiteral("NOTE") : QStringLiteral("TITL"));
    }
    if (uguale(tipo, "DATE"))
        return ComponiDate(variante(testo), variante(rs.Fields("TagData1")), variante(rs.Fields("TagData2")),
                           variante(rs.Fields("TagNota")));
    if (UnoDi(tipo, {"ASSO", "ALIA", "CHIL"}))
        return testo.isNull() ? QStringLiteral("Errore!") : NomeIndividuo(testo.toString());
    if (uguale(tipo, "EVEN")) {
        auto tipi = ArchivioAperto().OpenRecordset(
            QStringLiteral("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTipo = 'TYPE' ORDER BY TagKey"),
            {rs.Fields("TagIndiId"), QString::number(chiave)});
        QString t;
        for (; !tipi.Eof(); tipi.MoveNext()) t = tipi.Fields(0).toString();
        return t;
    }
    if (uguale(tipo, "_HIST")) return TipoEvento(testo.toString());
    if (uguale(tipo, "_GROUP")) return TestoLivelloPrincipale(testo.toString(), QStringLiteral("NAME"));
    return testo.isNull() ? QString() : testo.toString();
}

// Column 3: the linked record's ID of a link row.
QString idCollegato(const jet::Recordset& rs) {
    const QString tipo = rs.Fields("TagTipo").toString();
    if (!UnoDi(tipo, {"CHIL", "ASSO", "ALIA", "_GROUP", "_HIST", "REPO", "SOUR", "NOTE", "OBJE", "SUBN", "SUBM"}))
        return {};
    if (!rs.Fields("TagNota").isNull() || rs.Fields("TagTesto").isNull()) return {};
    return rs.Fields("TagTesto").toString();
}

// The birth family whose children mode 4 lists: the natural one, else the first by
// OrdineGenitori.
QString famigliaDeiFigli(const QString& persona) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT FamFiglioId, TipoFamId FROM RelFigli WHERE IndiId = ? ORDER BY OrdineGenitori"), {persona});
    QString prima;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString famiglia = rs.Fields(0).toString();
        if (prima.isEmpty()) prima = famiglia;
        const QVariant tipo = rs.Fields(1);
        if (tipo.isNull() || tipo.toString().trimmed().isEmpty() || uguale(tipo.toString(), "B")) return famiglia;
    }
    return prima;
}

void riportaParcheggio(int righe) {
    Chiedi({.testo = kMessaggioParcheggio, .icona = 2, .parametri = {QString::number(righe)}});
}

bool salvaFamiglie(const ElencoRiordino& e) {
    const QString sql = e.modo == 3
        ? QStringLiteral("UPDATE RelConiugi SET OrdineConiugi = ? WHERE FamConiugeId = ? AND IndiId = ?")
        : QStringLiteral("UPDATE RelFigli SET OrdineGenitori = ? WHERE FamFiglioId = ? AND IndiId = ?");
    InTransazione([&] {
        auto st = ArchivioAperto().Prepare(sql);
        for (int k = 0; k < e.righe.size(); ++k) st->exec({k, e.righe[k].contenuto, e.persona});
    });
    return true;
}

bool salvaChiavi(const ElencoRiordino& e) {
    bool mosso = false, figliMossi = false;
    for (const RigaRiordino& r : e.righe) {
        if (!r.Spostata()) continue;
        mosso = true;
        if (r.figlio) figliMossi = true;
    }
    if (!mosso) return false;
    InTransazione([&] {
        auto ordine = ArchivioAperto().Prepare(
            QStringLiteral("UPDATE RelFigli SET OrdineFigli = ? WHERE IndiId = ? AND FamFiglioId = ?"));
        int k = 0;
        for (const RigaRiordino& r : e.righe) {
            const qint64 posizione = r.chiave.mid(1).toLongLong();
            if (posizione != r.tag) SpostaChiavi(posizione, r.tag, posizione - r.tag, e.record);
            if (r.figlio && figliMossi) ordine->exec({k++, r.id, e.record});
        }
        ArchivioAperto().Execute(QStringLiteral("UPDATE Dati SET TagIndiId = ? WHERE TagIndiId = ?"),
                                 {e.record, IdParcheggio});
    });
    return true;
}

}  // namespace

BloccoChiave BloccoDiChiave(qint64 chiave) {
    BloccoChiave b;
    if (chiave <= 0) return b;
    qint64 k = chiave;
    while (b.zeri < 7 && k % 10 == 0) {
        k /= 10;
        ++b.zeri;
    }
    if (b.zeri == 6) b.zeri = 5;
    for (int i = 0; i < b.zeri; ++i) b.passo *= 10;
    b.quoziente = chiave / b.passo;
    return b;
}

ElencoRiordino RigheFratelli(const QString& idRecord, const QString& genitore, qint64 chiaveCorrente,
                             const NomiRiordino& nomi) {
    ElencoRiordino e;
    e.modo = 1;
    e.record = idRecord;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Dati.*, Tags.%1 AS NomeTag FROM Dati INNER JOIN Tags ON Dati.TagTipo = Tags.TagId "
                       "WHERE Dati.TagIndiId = ? AND Dati.TagProp = ? ORDER BY Dati.TagKey")
            .arg(nomi.colonnaNome),
        {idRecord, genitore});
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString tipo = rs.Fields("TagTipo").toString();
        const qint64 chiave = rs.Fields("TagKey").toLongLong();
        if ((uguale(tipo, "HUSB") && chiave == 10000000) || (uguale(tipo, "WIFE") && chiave == 20000000)) continue;
        RigaRiordino r;
        r.testo = rs.Fields("NomeTag").toString();
        r.icona = IconaTag(tipo, variante(rs.Fields("TagTesto")), {});
        r.contenuto = contenutoRiga(idRecord, rs);
        r.id = idCollegato(rs);
        r.chiave = QStringLiteral("K") + QString::number(chiave);
        r.tag = chiave;
        r.figlio = uguale(tipo, "CHIL");
        if (chiave == chiaveCorrente) e.selezionata = int(e.righe.size());
        e.righe.push_back(r);
    }
    return e;
}

ElencoRiordino RigheFamiglie(const QString& persona, const QString& famiglia, const NomiRiordino& nomi) {
    ElencoRiordino e;
    e.persona = persona;
    e.record = famiglia;
    auto& db = ArchivioAperto();
    const bool coniuge = !db.Scalar(QStringLiteral("SELECT IndiId FROM RelConiugi WHERE IndiId = ? AND FamConiugeId = ?"),
                                    {persona, famiglia}).isNull();
    auto rs = coniuge
        ? db.OpenRecordset(QStringLiteral("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = ? ORDER BY OrdineConiugi"), {persona})
        : db.OpenRecordset(QStringLiteral("SELECT FamFiglioId FROM RelFigli WHERE IndiId = ? ORDER BY OrdineGenitori"), {persona});
    e.modo = coniuge ? 3 : 2;
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaRiordino r;
        r.testo = coniuge ? nomi.fams : nomi.famc;
        r.icona = IconaTag(QStringLiteral("FAM"));
        r.contenuto = rs.Fields(0).toString();
        r.tag = e.righe.size() + 1;
        e.righe.push_back(r);
    }
    return e;
}

ElencoRiordino RigheFigli(const QString& persona, const NomiRiordino& nomi) {
    ElencoRiordino e;
    e.modo = 4;
    e.record = persona;
    const QString famiglia = famigliaDeiFigli(persona);
    if (famiglia.isEmpty()) return e;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT Dati.TagKey, Individuo.IndiId, Individuo.Nome FROM (Dati INNER JOIN Individuo "
                       "ON Dati.TagTesto = Individuo.IndiId) INNER JOIN RelFigli ON RelFigli.IndiId = Dati.TagTesto "
                       "AND RelFigli.FamFiglioId = Dati.TagIndiId WHERE Dati.TagIndiId = ? AND Dati.TagProp = ? "
                       "AND Dati.TagTipo = 'CHIL' ORDER BY RelFigli.OrdineFigli, Dati.TagKey"),
        {famiglia, famiglia});
    e.record = famiglia;
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaRiordino r;
        r.testo = nomi.indi;
        r.icona = IconaTag(QStringLiteral("INDI"));
        r.contenuto = rs.Fields(2).toString();
        r.id = rs.Fields(1).toString();
        r.tag = rs.Fields(0).toLongLong();
        r.chiave = QStringLiteral("K") + QString::number(r.tag);
        r.figlio = true;
        if (e.righe.isEmpty()) e.ultimaChiave = r.tag;
        e.righe.push_back(r);
    }
    return e;
}

ElencoRiordino RigheNucleo(const QString& persona, const QString& scelto, int lista, const NomiRiordino& nomi) {
    auto& db = ArchivioAperto();
    const bool stessa = scelto.compare(persona, Qt::CaseInsensitive) == 0;
    // The family the picked spouse shares with the person, first in the person's order.
    QString famiglia;
    if (stessa) {
        famiglia = db.Scalar(QStringLiteral("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = ? ORDER BY OrdineConiugi"),
                             {persona}).toString();
    } else if (lista == 2) {
        famiglia = db.Scalar(QStringLiteral("SELECT a.FamConiugeId FROM RelConiugi AS a INNER JOIN RelConiugi AS b "
                                            "ON a.FamConiugeId = b.FamConiugeId WHERE a.IndiId = ? AND b.IndiId = ? "
                                            "ORDER BY a.OrdineConiugi"),
                             {persona, scelto}).toString();
    }
    const int famiglie = famiglia.isEmpty()
        ? 0
        : db.Scalar(QStringLiteral("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = ?"), {persona}).toInt();
    if (famiglie < 2) return RigheFigli(scelto, nomi);
    ElencoRiordino e = RigheFamiglie(persona, famiglia, nomi);
    if (!stessa)
        for (int i = 0; i < e.righe.size(); ++i)
            if (e.righe[i].contenuto.compare(famiglia, Qt::CaseInsensitive) == 0) e.selezionata = i;
    return e;
}

int RigheParcheggiate() {
    return ArchivioAperto().Scalar(QStringLiteral("SELECT Count(*) FROM Dati WHERE TagIndiId = ?"), {IdParcheggio}).toInt();
}

void SpostaChiavi(qint64 destinazione, qint64 corrente, qint64 scarto, const QString& idRecord) {
    Q_UNUSED(destinazione);
    const BloccoChiave b = BloccoDiChiave(corrente);
    auto& db = ArchivioAperto();
    db.Execute(QStringLiteral("UPDATE Dati SET TagProp = CAST(CAST(TagProp AS INTEGER) + ? AS TEXT) "
                              "WHERE TagIndiId = ? AND TagKey <> ? AND CAST(TagKey AS INTEGER) / ? = ?"),
               {scarto, idRecord, corrente, b.passo, b.quoziente});
    db.Execute(QStringLiteral("UPDATE Dati SET TagIndiId = ?, TagKey = TagKey + ? "
                              "WHERE TagIndiId = ? AND CAST(TagKey AS INTEGER) / ? = ?"),
               {IdParcheggio, scarto, idRecord, b.passo, b.quoziente});
}

namespace {

// SalvaRiordino's work: true when the new order was written.
bool salvaRiordino(const ElencoRiordino& elenco) {
    if (elenco.modo == 0 || elenco.righe.isEmpty()) return false;
    const bool chiavi = elenco.modo == 1 || elenco.modo == 4;
    try {
        if (chiavi) {
            bool mosso = false;
            for (const RigaRiordino& r : elenco.righe) mosso = mosso || r.Spostata();
            if (!mosso) return false;
        }
        if (const int parcheggiate = RigheParcheggiate(); parcheggiate > 0) {
            riportaParcheggio(parcheggiate);
            return false;
        }
        return chiavi ? salvaChiavi(elenco) : salvaFamiglie(elenco);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Command2_Click"), 0);
        return false;
    }
}

}  // namespace

bool SalvaRiordino(const ElencoRiordino& elenco) { return salvaRiordino(elenco); }

}  // namespace stirpo
