#pragma once
// The cataloguing data of a record as an editor's cataloguing page shows it: the first
// top-level REFN with the TYPE under it, RIN, AFN and RFN, and the date and time of the
// last CHAN. Read in one pass over the record's rows.

#include "platform/vb/Variante.h"

#include <QString>
#include <array>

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

// Writes one field of the cataloguing page under genitore when cambiato is set: a blank
// field without a row writes nothing, a blanked one loses its row (chiave 0), a new row
// leaves its key in chiave. A refusal of the store (EsitoAnnullato 1) throws Annullamento.
void ScriviVoceCatalogo(const QString& id, qint32 cambiato, qint32& chiave, const QString& testo, const QString& tag,
                        Variante genitore);

// The columns of an editor's change table that hold REFN, the TYPE under it, and RIN.
struct ColonneRiferimento {
    int refn, type, rin;
};

// Writes the changed ones of REFN, TYPE and RIN (testi in that order) as ScriviVoceCatalogo
// does, cambi holding the flags and chiavi the keys of the rows; a REFN row deleted took
// its TYPE with it.
template <size_t N>
void ScriviRiferimenti(const QString& id, const std::array<qint32, N>& cambi, std::array<qint32, N>& chiavi,
                       ColonneRiferimento c, const std::array<QString, 3>& testi) {
    const Variante sopra(id);
    const bool refn = cambi[c.refn] != 0;
    if (refn) ScriviVoceCatalogo(id, 1, chiavi[c.refn], testi[0], QStringLiteral("REFN"), sopra);
    // A REFN row deleted took its TYPE with it.
    const Variante sottoRefn(qlonglong(chiavi[c.refn]));
    if (refn && chiavi[c.refn] == 0) chiavi[c.type] = 0;
    else ScriviVoceCatalogo(id, cambi[c.type], chiavi[c.type], testi[1], QStringLiteral("TYPE"), sottoRefn);
    ScriviVoceCatalogo(id, cambi[c.rin], chiavi[c.rin], testi[2], QStringLiteral("RIN"), sopra);
}

}  // namespace stirpo
