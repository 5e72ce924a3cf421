#include "editors/event/RigheEvento.h"

#include "shell/NomeTag.h"
#include "store/Transazioni.h"

namespace stirpo {

std::vector<RigaRecord> LeggiSottoalbero(const QString& idRecord, qint64 chiave) {
    // Keys of the same length that share the leading digits form one range of numbers.
    constexpr qint64 kLivelliSotto = 10000000;
    const qint64 passo = chiave >= kLivelliSotto ? kLivelliSotto : 1;
    const qint64 inizio = chiave / passo * passo;
    return LeggiRighe(QStringLiteral("SELECT TagKey, TagTipo, TagProp, TagTesto, TagNota, TagData1, TagData2 FROM Dati "
                                     "WHERE TagIndiId = ? AND TagKey BETWEEN ? AND ? ORDER BY TagKey"),
                      {idRecord, inizio, inizio + passo - 1});
}

std::optional<QString> NomeTagDelTipo(const QString& tipo) {
    const QVariant nome =
        ArchivioAperto().Scalar(QStringLiteral("SELECT %1 FROM Tags WHERE TagId = ?").arg(ColonnaNomeTag()), {tipo});
    if (nome.isNull()) return std::nullopt;
    return nome.toString();
}

}  // namespace stirpo
