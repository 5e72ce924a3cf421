#include "editors/records/RigheRecord.h"

#include "platform/jet/Colonne.h"
#include "shell/NomeTag.h"
#include "store/Chiavi.h"
#include "store/Transazioni.h"

#include <array>

namespace stirpo {

std::vector<RigaRecord> LeggiRighe(const QString& sql, const QVariantList& parametri) {
    std::vector<RigaRecord> righe;
    auto rs = ArchivioAperto().OpenRecordset(sql, parametri);
    for (; !rs.Eof(); rs.MoveNext()) {
        RigaRecord r;
        r.chiave = rs.Fields(0).toLongLong();
        r.tipo = rs.Fields(1).toString();
        r.prop = rs.Fields(2).toString();
        r.testo = rs.Fields(3);
        r.nota = rs.Fields(4);
        r.data1 = rs.Fields(5);
        r.data2 = rs.Fields(6);
        righe.push_back(std::move(r));
    }
    return righe;
}

namespace {

const QString kColonne = QStringLiteral("SELECT TagKey, TagTipo, TagProp, TagTesto, TagNota, TagData1, TagData2 FROM Dati ");

}  // namespace

std::vector<RigaRecord> LeggiRigheRecord(const QString& idRecord) {
    return LeggiRighe(kColonne + QStringLiteral("WHERE TagIndiId = ? ORDER BY TagKey"), {idRecord});
}

std::vector<RigaRecord> LeggiRigheSottoalbero(const QString& idRecord, qint64 chiave) {
    const int livello = LivelloChiave(chiave);
    if (livello <= 0) return {};
    return LeggiRighe(kColonne + QStringLiteral("WHERE TagIndiId = ? AND TagKey >= ? AND TagKey < ? ORDER BY TagKey"),
                      {idRecord, chiave, chiave + PassoLivello(livello)});
}

std::optional<RigaRecord> LeggiRigaRecord(const QString& idRecord, qint64 chiave) {
    std::vector<RigaRecord> righe =
        LeggiRighe(kColonne + QStringLiteral("WHERE TagIndiId = ? AND TagKey = ?"), {idRecord, chiave});
    if (righe.empty()) return std::nullopt;
    return std::move(righe.front());
}

std::vector<RigaRecord> LeggiRigheSotto(const QString& idRecord, qint64 padre) {
    return LeggiRighe(kColonne + QStringLiteral("WHERE TagIndiId = ? AND TagProp = ? ORDER BY TagKey"),
                      {idRecord, QString::number(padre)});
}

void ScriviRigaNominante(const QString& idRecord, const QString& tag, qint64 chiave, const QString& testo) {
    ArchivioAperto().Execute(
        QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)"),
        {idRecord, tag, idRecord, chiave, testo});
}

std::vector<CitazioneFonte> LeggiCitazioni(const QString& idFonte) {
    // The parent row is the pointer's TagProp read as a key of the same record (none for
    // a pointer under the record itself); the _VALI child is the pointer's own, the
    // later one when there are two, so that each pointer gives exactly one row. A child's
    // key lies above its parent's and within the parent's top-level step, which keeps the
    // look-up on the record's key index.
    const QString sql = QStringLiteral(
        "SELECT Puntatore.TagIndiId, Puntatore.TagKey, Puntatore.TagProp, Padre.TagTipo, Tags.%1, "
        "(SELECT Vali.TagTesto FROM Dati AS Vali WHERE Vali.TagIndiId = Puntatore.TagIndiId "
        "AND Vali.TagKey > Puntatore.TagKey AND Vali.TagKey < Puntatore.TagKey + 10000000 "
        "AND Vali.TagProp = CAST(Puntatore.TagKey AS TEXT) AND Vali.TagTipo = '_VALI' "
        "ORDER BY Vali.TagKey DESC LIMIT 1) "
        "FROM Dati AS Puntatore "
        "LEFT JOIN Dati AS Padre ON Padre.TagIndiId = Puntatore.TagIndiId "
        "AND Padre.TagKey = CAST(Puntatore.TagProp AS INTEGER) AND CAST(Padre.TagKey AS TEXT) = Puntatore.TagProp "
        "LEFT JOIN Tags ON Tags.TagId = Padre.TagTipo "
        "WHERE Puntatore.TagTesto = ? AND Puntatore.TagTipo = 'SOUR' "
        "AND (SUBSTR(Puntatore.TagIndiId, 1, 1) NOT IN ('I', 'i') "
        "OR EXISTS (SELECT 1 FROM Individuo WHERE Individuo.IndiId = Puntatore.TagIndiId))")
                            .arg(ColonnaNomeTag());
    std::vector<CitazioneFonte> citazioni;
    // A statement read with typed values: a source cited 100,000 times makes as many rows.
    jet::Statement st(ArchivioAperto(), sql);
    st.bindText(0, idFonte);
    while (st.step()) {
        CitazioneFonte c;
        jet::LeggiColonne(st, c.titolare, c.chiave, c.prop, c.tipoPadre, c.nomePadre, c.validazione);
        citazioni.push_back(std::move(c));
    }
    return citazioni;
}

std::vector<UsoRepository> LeggiUsiRepository(const QString& idRepository) {
    // The pointer's parent row, when it has one, and that row's tag name; a pointer
    // directly under its record finds no parent. Only REPO rows point to a repository.
    const QString sql = QStringLiteral(
        "SELECT Uso.TagIndiId, Uso.TagKey, Padre.TagTipo, Tags.%1 FROM Dati AS Uso "
        "LEFT JOIN Dati AS Padre ON Padre.TagIndiId = Uso.TagIndiId "
        "AND Padre.TagKey = CAST(Uso.TagProp AS INTEGER) AND CAST(Padre.TagKey AS TEXT) = Uso.TagProp "
        "LEFT JOIN Tags ON Tags.TagId = Padre.TagTipo "
        "WHERE Uso.TagTesto = ? AND Uso.TagTipo = 'REPO'")
                            .arg(ColonnaNomeTag());
    std::vector<UsoRepository> usi;
    for (auto rs = ArchivioAperto().OpenRecordset(sql, {idRepository}); !rs.Eof(); rs.MoveNext()) {
        UsoRepository u;
        u.titolare = rs.Fields(0).toString();
        u.chiave = rs.Fields(1).toLongLong();
        u.tipoPadre = rs.Fields(2);
        u.nomePadre = rs.Fields(3);
        usi.push_back(std::move(u));
    }
    return usi;
}

qint64 LeggiContatore(int tipo) {
    const QString colonna = ColonnaContatore(tipo);
    if (colonna.isEmpty()) return 0;
    return ArchivioAperto().Scalar(QStringLiteral("SELECT %1 FROM Principale").arg(colonna)).toLongLong();
}

void AvanzaContatore(int tipo) {
    const QString colonna = ColonnaContatore(tipo);
    if (colonna.isEmpty()) return;
    ArchivioAperto().Execute(QStringLiteral("UPDATE Principale SET %1 = %1 + 1").arg(colonna));
}

QString TitoloElenco(const QString& testo, int lunghezza) { return testo.trimmed().left(lunghezza); }

QString TestoCrLf(const QString& testo) {
    QString t = testo;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return t;
}

}  // namespace stirpo
