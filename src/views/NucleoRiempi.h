#pragma once
// The fill of a nucleus window: the person's children, the person with brothers and
// sisters, the spouses, the parents and the spouses' parents, each anchor with its own
// brothers and sisters, read with four queries from the window's own archive.

#include <QString>

namespace stirpo {

// The small icons of the nucleus rows (tag image list numbering).
inline constexpr int kIconaAncora = 13;       // a spouse or a parent
inline constexpr int kIconaFiglio = 14;
inline constexpr int kIconaFratello = 15;
inline constexpr int kIconaPersona = 16;

// Fills the seven (empty) lists of the nucleus window in row IndicePrincipale with the
// nucleus of persona, read from that row's archive, and selects the person's row of
// list 1. Records the visit. An archive that cannot be opened, or whose upgrade is
// refused, leaves the lists empty; a database error is reported once and keeps the rows
// read so far. A window closed while the fill lets events run ends the fill quietly.
// Nothing is written to the archive.
void PrincipaleRiempi(const QString& persona);
// The same for the person IdCorrente.
void PrincipaleRiempi();

}  // namespace stirpo
