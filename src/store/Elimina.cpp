#include "store/Elimina.h"

#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/Chiavi.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

struct RigaFissa {
    const char* id;
    qint64 chiave;
};

constexpr RigaFissa kRigheFisse[] = {
    {"H0", 10000000}, {"H0", 10100000}, {"H0", 20000000}, {"H0", 30000000}, {"H0", 30100000},
    {"H0", 30200000}, {"H0", 40000000}, {"H0", 50000000}, {"H0", 60000000},
    {"C0", 10000000}, {"C0", 20000000}, {"M0", 10000000},
};

// The refusal of a fixed row or record: message 11, and nothing changed (the value
// returned says so).
void avvisaFisso() { Chiedi({.testo = 11, .icona = 2}); }

EsitoScrittura rifiutaFisso() {
    avvisaFisso();
    return EsitoScrittura::Rifiutato;
}

QString segnaposti(qsizetype n) {
    QString s;
    s.reserve(n * 2);
    for (qsizetype i = 0; i < n; ++i) s += i ? QStringLiteral(",?") : QStringLiteral("?");
    return s;
}

// Deletes the rows that the anchor query names (record ID, key) and every row below
// them, level after level: a row's children are the rows of its record whose TagProp is
// its key. One statement walks all the subtrees together, so the work never goes row by
// row through a tree. Rows below a missing row go as well. Errors rise.
void eliminaAlberi(jet::Database& db, const QString& ancora, const QVariantList& parametri) {
    db.Execute(
        QStringLiteral("WITH RECURSIVE Sotto(Id, Chiave) AS (%1 UNION "
                       "SELECT Dati.TagIndiId, Dati.TagKey FROM Dati INNER JOIN Sotto "
                       "ON Dati.TagIndiId = Sotto.Id AND Dati.TagProp = CAST(Sotto.Chiave AS TEXT)) "
                       "DELETE FROM Dati WHERE (TagIndiId, TagKey) IN (SELECT Id, Chiave FROM Sotto)")
            .arg(ancora),
        parametri);
}

// The pointer rows that name idRecord, as an anchor for eliminaAlberi, with their
// parameters; the archive's own fixed rows are left out.
QString anchoraPuntatori(QVariantList& parametri, const QString& idRecord) {
    const QStringList& tags = TagPuntatori();
    parametri << idRecord;
    for (const QString& t : tags) parametri << t;
    QString fissi;
    for (const auto& r : kRigheFisse)
        fissi += QStringLiteral(" AND NOT (TagIndiId = '%1' AND TagKey = %2)").arg(QLatin1String(r.id)).arg(r.chiave);
    return QStringLiteral("SELECT TagIndiId, TagKey FROM Dati WHERE TagTesto = ? AND TagTipo IN (%1)").arg(segnaposti(tags.size())) +
           fissi;
}

// Kind of a record from its ID's letter (0 to 8), -1 for the others.
int tipoDaLettera(const QString& idRecord) {
    static const QString lettere = QStringLiteral("RSNOEHMCG");
    return idRecord.isEmpty() ? -1 : int(lettere.indexOf(idRecord[0].toUpper()));
}

EsitoScrittura eliminaIndividuo(const QString& idRecord) {
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    EsitoScrittura esito = EsitoScrittura::Fatto;
    const bool fatto = InTransazioneAnnullabile([&] {
        ScollegaIndividuoDaFamiglie(idRecord);
        FermaSeAnnullato(EliminaDatiRecord(idRecord));
        esito = EliminaRiferimenti(idRecord);
    });
    if (!fatto) return EsitoScrittura::Rifiutato;
    AvvisaRecord(TipoRecord::Indi, idRecord, CambioRecord::Eliminato);
    esito.modificato = true;
    return esito;
}

EsitoScrittura eliminaAltroRecord(const QString& idRecord) {
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    // A fixed record is refused with its message, but the command does not fail.
    if (RecordFisso(idRecord)) {
        avvisaFisso();
        return EsitoScrittura::Fatto;
    }
    EsitoScrittura esito = EsitoScrittura::Fatto;
    const bool fatto = InTransazioneAnnullabile([&] {
        FermaSeAnnullato(EliminaDatiRecord(idRecord));
        esito = EliminaRiferimenti(idRecord);
    });
    if (!fatto) return EsitoScrittura::Rifiutato;
    AvvisaRecord(tipoDaLettera(idRecord), idRecord, CambioRecord::Eliminato);
    esito.modificato = true;
    return esito;
}

}  // namespace

void EliminaSottoalbero(const QString& idRecord, qint64 chiave) {
    EliminaSottoalbero(ArchivioAperto(), idRecord, chiave);
}

void EliminaSottoalbero(jet::Database& db, const QString& idRecord, qint64 chiave) {
    eliminaAlberi(db, QStringLiteral("SELECT ?, ?"), {idRecord, chiave});
}

void EliminaPuntatoriMembro(const QString& famiglia, const QStringList& ruoli, const QString& persona) {
    if (persona.isEmpty() || ruoli.isEmpty()) return;
    QVariantList parametri{famiglia, famiglia, persona};
    for (const QString& r : ruoli) parametri << r;
    eliminaAlberi(ArchivioAperto(),
                  QStringLiteral("SELECT TagIndiId, TagKey FROM Dati WHERE TagIndiId = ? AND TagProp = ? AND TagTesto = ? "
                                 "AND TagTipo IN (%1)")
                      .arg(segnaposti(ruoli.size())),
                  parametri);
}

bool RigaProtetta(const QString& idRecord, qint64 chiave) {
    for (const auto& r : kRigheFisse)
        if (r.chiave == chiave && idRecord.compare(QLatin1String(r.id), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool RecordFisso(const QString& idRecord) {
    for (const char* id : {"H0", "M0", "C0"})
        if (idRecord.compare(QLatin1String(id), Qt::CaseInsensitive) == 0) return true;
    return false;
}

bool ChiediEliminazione(const QString& idRecord) {
    // The deletion cannot be undone: Enter answers no.
    return Chiedi({.testo = 54, .icona = 3, .pulsanti = {6, 7}, .parametri = {idRecord}, .predefinito = 1}) == 6;
}

EsitoScrittura InformazioniElimina(const QString& idRecord, qint32 chiave, int forza) {
    if (forza == 0 && RigaProtetta(idRecord, chiave)) return rifiutaFisso();
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    try {
        if (!ChiaveEsistente(idRecord, chiave)) return SegnalaChiaveMancante(idRecord, chiave);
        InTransazione([&] {
            EliminaSottoalbero(idRecord, chiave);
            EliminaRiferimentiSeVuoto(ArchivioAperto(), idRecord);
        });
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("InformazioniElimina"), 0);
        return EsitoScrittura::Rifiutato;
    }
    return EsitoScrittura::Scritta();
}

EsitoScrittura EliminaDatiRecord(const QString& idRecord) {
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    if (RecordFisso(idRecord)) return rifiutaFisso();
    ArchivioAperto().Execute(QStringLiteral("DELETE FROM Dati WHERE TagIndiId = ?"), {idRecord});
    return EsitoScrittura::Scritta();
}

EsitoScrittura EliminaRiferimenti(const QString& idRecord) {
    if (!ApriArchivio()) return EsitoScrittura::Rifiutato;
    const QStringList& tags = TagPuntatori();
    const QString puntatori = QStringLiteral("TagTesto = ? AND TagTipo IN (%1)").arg(segnaposti(tags.size()));
    QVariantList parametri{idRecord};
    for (const QString& t : tags) parametri << t;
    // The archive's own records are walked one row at a time, so that a fixed row is
    // refused with its message while the walk goes on; every other pointer row goes
    // with its subtree in one statement.
    auto fissi = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagIndiId, TagKey FROM Dati WHERE TagIndiId IN ('H0', 'M0', 'C0') AND ") + puntatori, parametri);
    EsitoScrittura esito = EsitoScrittura::Fatto;
    InTransazione([&] {
        for (; !fissi.Eof(); fissi.MoveNext()) {
            const QString titolare = fissi.Fields(0).toString();
            const qint64 chiave = fissi.Fields(1).toLongLong();
            if (RigaProtetta(titolare, chiave)) esito = rifiutaFisso();
            else EliminaSottoalbero(titolare, chiave);
        }
        eliminaAlberi(ArchivioAperto(), QStringLiteral("SELECT TagIndiId, TagKey FROM Dati WHERE TagIndiId NOT IN ('H0', 'M0', 'C0') AND ") + puntatori,
                      parametri);
    });
    return esito;
}

void EliminaRiferimentiSeVuoto(jet::Database& db, const QString& idRecord) {
    if (idRecord.isEmpty() || RecordFisso(idRecord)) return;
    QVariantList parametri;
    const QString ancora = anchoraPuntatori(parametri, idRecord);
    // One statement: the record's existence is tested inside it, so nothing is read
    // row by row and a record that still exists loses no pointer.
    parametri << idRecord << idRecord << idRecord << idRecord;
    eliminaAlberi(db,
                  ancora + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM Dati AS R WHERE R.TagIndiId = ?)"
                                          " AND NOT EXISTS (SELECT 1 FROM Individuo WHERE IndiId = ?)"
                                          " AND NOT EXISTS (SELECT 1 FROM RelConiugi WHERE FamConiugeId = ?)"
                                          " AND NOT EXISTS (SELECT 1 FROM RelFigli WHERE FamFiglioId = ?)"),
                  parametri);
}

EsitoScrittura EliminaRecord(const QString& idRecord, OrigineScollegamento* origine) {
    const QChar lettera = idRecord.isEmpty() ? QChar() : idRecord[0].toUpper();
    // Declining is no failure of the command.
    if (lettera != QLatin1Char('F') && !ChiediEliminazione(idRecord)) return EsitoScrittura::Fatto;
    if (lettera == QLatin1Char('I')) return eliminaIndividuo(idRecord);
    if (lettera == QLatin1Char('F')) {
        QString famiglia = idRecord;
        QString persona;
        return ScollegaDaFamiglia(famiglia, persona, QStringLiteral("FAM"), true, 0, origine);
    }
    return eliminaAltroRecord(idRecord);
}

}  // namespace stirpo
