#include "store/Famiglie.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/Transazioni.h"
#include "windows/Condivise.h"

namespace stirpo {

// pending: only the deletion of a whole family; unlinking a single member and
// dissolving a family left too small come with the family links.
void ScollegaDaFamiglia(QString& famiglia, QString& persona, bool chiedi, quint8 flag) {
    Q_UNUSED(flag);
    ApriData();
    if (EsitoAnnullato == 1) return;
    if (TagCorrente.compare(QLatin1String("FAM"), Qt::CaseInsensitive) != 0 || !persona.isEmpty()) return;
    if (chiedi && !ChiediEliminazione(famiglia)) return;
    InTransazione([&] {
        jet::Database& db = ArchivioAperto();
        db.Execute(QStringLiteral("DELETE FROM RelConiugi WHERE FamConiugeId = ?"), {famiglia});
        db.Execute(QStringLiteral("DELETE FROM RelFigli WHERE FamFiglioId = ?"), {famiglia});
        EliminaDatiRecord(famiglia);
    });
}

void ScollegaIndividuo(const QString& persona) {
    if (!ChiediEliminazione(persona)) return;
    ApriData();
    if (EsitoAnnullato == 1) return;
    InTransazione([&] { ScollegaIndividuoDaFamiglie(persona); });
}

// pending: families left without members are not dissolved yet; the pointer rows of the
// person go with the rows that point to a deleted record.
void ScollegaIndividuoDaFamiglie(const QString& persona) {
    jet::Database& db = ArchivioAperto();
    db.Execute(QStringLiteral("DELETE FROM RelFigli WHERE IndiId = ?"), {persona});
    db.Execute(QStringLiteral("DELETE FROM RelConiugi WHERE IndiId = ?"), {persona});
    db.Execute(QStringLiteral("DELETE FROM Individuo WHERE IndiId = ?"), {persona});
}

}  // namespace stirpo
