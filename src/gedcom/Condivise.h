#pragma once
// Program-wide variables of GEDCOM interchange: the archive counters as they stood when
// an import or a transfer began (the individuals' and families' are the record store's
// NumeroIndividui and NumeroFamiglie).

#include <QString>
#include <QtGlobal>

namespace stirpo {

inline qint32 NumeroIntestazioni = 0;
inline qint32 NumeroNote = 0;
inline qint32 NumeroOggetti = 0;
inline qint32 NumeroMittenti = 0;
inline qint32 NumeroContenuti = 0;
inline qint32 NumeroSorgenti = 0;
inline qint32 NumeroCollezioni = 0;
inline qint32 NumeroAvvenimenti = 0;
inline qint32 NumeroGruppi = 0;

// The GEDCOM file being checked, imported or exported.
inline QString FileGedcom;

// The encoding the last export was written in: 1 UTF-8, 0 ANSI (setting "gutf").
inline quint8 EsportaUtf8 = 0;

// Puts the variables back to their start values and erases the xref tables (tests).
void AzzeraCondiviseGedcom();

}  // namespace stirpo
