#include "editors/records/RigheRecord.h"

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

}  // namespace stirpo
