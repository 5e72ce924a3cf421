#include "store/Gruppi.h"

#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

// The first top-level key of the group not taken by a row, 0 when all 213 are taken.
qint64 primaChiaveLibera(const QString& gruppo) {
    auto rs = ArchivioAperto().OpenRecordset(
        QStringLiteral("SELECT TagKey FROM Dati WHERE TagIndiId = ? AND TagKey > 0 AND TagKey % ? = 0 ORDER BY TagKey"),
        {gruppo, PassoPrincipale});
    qint64 k = PassoPrincipale;
    for (; !rs.Eof(); rs.MoveNext()) {
        if (rs.Fields(0).toLongLong() != k) break;
        k += PassoPrincipale;
    }
    return k > IndiceMassimoPrincipale * PassoPrincipale ? 0 : k;
}

}  // namespace

EsitoScrittura InserisciInGruppo(const QString& gruppo, const QString& membro, bool avvisa) {
    qint64 k = 0;
    bool scritta = false;
    try {
        k = primaChiaveLibera(gruppo);
        if (k == 0) {
            Chiedi({.testo = 77, .icona = 2});
            return EsitoScrittura::Rifiutato;
        }
        ArchivioAperto().Execute(
            QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, '_GPART', ?, ?, ?)"),
            {gruppo, gruppo, k, membro});
        scritta = true;
        if (avvisa) {
            Chiedi({.testo = 742, .icona = 4, .parametri = {membro, gruppo}});
        }
        return EsitoScrittura::Scritta(qint32(k));
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("InserisciInGruppo"), 0);
        return scritta ? EsitoScrittura::Scritta(qint32(k)) : EsitoScrittura::Fatto;
    }
}

}  // namespace stirpo
