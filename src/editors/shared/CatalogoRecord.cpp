#include "editors/shared/CatalogoRecord.h"

#include "editors/records/RigheRecord.h"
#include "store/Condivise.h"
#include "store/RigheTag.h"
#include "store/Transazioni.h"

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

}  // namespace

CatalogoRecord LeggiCatalogoRecord(const QString& id) {
    CatalogoRecord c;
    qint64 chan = 0;
    for (const RigaRecord& r : LeggiRigheRecord(id)) {
        const bool sopra = r.prop.compare(id, Qt::CaseInsensitive) == 0;
        const QString testo = r.testo.isNull() ? QString() : r.testo.toString();
        // The first row of each kind is the one shown.
        auto metti = [&](VoceCatalogo& v) {
            if (v.chiave == 0) v = {r.chiave, testo};
        };
        if (sopra && uguale(r.tipo, "REFN")) metti(c.refn);
        else if (!sopra && c.refn.chiave != 0 && uguale(r.tipo, "TYPE") && r.prop == QString::number(c.refn.chiave)) metti(c.type);
        else if (sopra && uguale(r.tipo, "RIN")) metti(c.rin);
        else if (sopra && uguale(r.tipo, "AFN")) metti(c.afn);
        else if (sopra && uguale(r.tipo, "RFN")) metti(c.rfn);
        else if (sopra && uguale(r.tipo, "CHAN")) {
            // A later change date replaces the one read so far.
            chan = r.chiave;
            c.data = c.ora = {};
            c.giorno = 0;
        } else if (chan != 0 && uguale(r.tipo, "DATE") && r.prop == QString::number(chan)) {
            c.data = {r.chiave, testo};
            c.giorno = r.data1.toDouble();
        } else if (c.data.chiave != 0 && uguale(r.tipo, "TIME") && r.prop == QString::number(c.data.chiave)) {
            c.ora = {r.chiave, testo};
        }
    }
    return c;
}

void ScriviVoceCatalogo(const QString& id, qint32 cambiato, qint32& chiave, const QString& testo, const QString& tag,
                        Variante genitore) {
    if (cambiato == 0) return;
    const bool vuoto = testo.trimmed().isEmpty();
    if (chiave == 0 && vuoto) return;
    const qint32 nuova = ChiaveScritta(SalvaTag(id, genitore, true, testo, tag, chiave));
    if (chiave == 0) chiave = nuova;
    else if (vuoto) chiave = 0;
}

}  // namespace stirpo
