#pragma once
// The families list without a widget: where a family's spouses stand in its row, the
// filling from one statement and the row's upkeep after the record store changed a
// family, a spouse's name or sex, or deleted a family. The families list subscribes the
// upkeep for its lifetime.

#include "lists/ModelloElenco.h"
#include "store/Avvisi.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace stirpo {

// One spouse as the list places it: the stored name and sex, and the ID.
struct ConiugeElenco {
    QString nome;
    QString sesso;
    QString id;
};

// The four spouse columns of a family's row (husband's given names and surname, wife's
// given names and surname). "M" goes to the husband's side, "F" to the wife's, any other
// sex, and a second spouse of one sex, to the side still free, the wife's first; a third
// spouse finds no side. The sides are empty where nobody stands. Spouses of one sex are
// taken in the order of their IDs, so the order they were read in does not matter.
QStringList ColonneConiugi(const std::vector<ConiugeElenco>& coniugi);

// Fills the families list's rows from the open archive with one statement: one row per
// family with at least one spouse. ElencoVuoto is 1 without rows, 0 otherwise. A
// database error is reported once ("fmSelFamRiempi", 0) and the rows read before it
// stay; the result is then false. Without a current archive the list stays empty.
bool RiempiFamiglie(ModelloElenco& modello);
// The first screen of that filling: of the rows it would show, in the list's order, the
// first massimo; completo true when they are every row. The rows are read as the whole
// filling reads them, but only the first ones are kept and sorted.
bool RiempiFamiglieInizio(ModelloElenco& modello, int massimo, bool& completo);

// The families list's answer to the family notices (the modes of ModoFamiglia) and to
// the record notices of kind 10 (spouses renamed or of another sex).
OsservatoreAvvisi& ReazioniElencoFamiglie();

}  // namespace stirpo
