#pragma once
// The cataloguing data of a record as an editor's cataloguing page shows it: the first
// top-level REFN with the TYPE under it, RIN, AFN and RFN, and the date and time of the
// last CHAN. Read in one pass over the record's rows.

#include <QString>

namespace stirpo {

struct VoceCatalogo {
    qint64 chiave = 0;      // 0: the record has no such row
    QString testo;
};

struct CatalogoRecord {
    VoceCatalogo refn, type, rin, afn, rfn;
    VoceCatalogo data, ora;  // CHAN's DATE (its day in giorno) and the TIME under it
    double giorno = 0;
};

CatalogoRecord LeggiCatalogoRecord(const QString& idRecord);

}  // namespace stirpo
