#include "editors/event/RigheEvento.h"

#include "store/Transazioni.h"

namespace stirpo {

std::vector<RigaRecord> LeggiSottoalbero(const QString& idRecord, qint64 chiave) {
    // Keys of the same length that share the leading digits form one range of numbers.
    constexpr qint64 kLivelliSotto = 10000000;
    const qint64 passo = chiave >= kLivelliSotto ? kLivelliSotto : 1;
    const qint64 inizio = chiave / passo * passo;
    std::vector<RigaRecord> righe;
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagKey, TagTipo, TagProp, TagTesto, TagNota, TagData1, TagData2 FROM Dati "
                       "WHERE TagIndiId = ? AND TagKey BETWEEN ? AND ? ORDER BY TagKey"),
        {idRecord, inizio, inizio + passo - 1});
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

}  // namespace stirpo
