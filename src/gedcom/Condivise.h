#pragma once
// Program-wide variables of GEDCOM interchange: the archive counters as they stood when
// an import or a transfer began (the individuals' and families' are the record store's
// NumeroIndividui and NumeroFamiglie), and the settings of the character sets.

#include "settings/Impostazioni.h"

#include <QString>
#include <QtGlobal>

namespace stirpo {

// The group is one struct whose start values are its members' initialisers, so it goes
// back to them by "= {}"; the names below refer into the one instance, GruppoGedcom.
struct CondiviseGedcom {
    qint32 NumeroIntestazioni = 0;
    qint32 NumeroNote = 0;
    qint32 NumeroOggetti = 0;
    qint32 NumeroMittenti = 0;
    qint32 NumeroContenuti = 0;
    qint32 NumeroSorgenti = 0;
    qint32 NumeroCollezioni = 0;
    qint32 NumeroAvvenimenti = 0;
    qint32 NumeroGruppi = 0;
    QString FileGedcom;            // the GEDCOM file being checked, imported or exported
};
inline CondiviseGedcom GruppoGedcom;

inline qint32& NumeroIntestazioni = GruppoGedcom.NumeroIntestazioni;
inline qint32& NumeroNote = GruppoGedcom.NumeroNote;
inline qint32& NumeroOggetti = GruppoGedcom.NumeroOggetti;
inline qint32& NumeroMittenti = GruppoGedcom.NumeroMittenti;
inline qint32& NumeroContenuti = GruppoGedcom.NumeroContenuti;
inline qint32& NumeroSorgenti = GruppoGedcom.NumeroSorgenti;
inline qint32& NumeroCollezioni = GruppoGedcom.NumeroCollezioni;
inline qint32& NumeroAvvenimenti = GruppoGedcom.NumeroAvvenimenti;
inline qint32& NumeroGruppi = GruppoGedcom.NumeroGruppi;
inline QString& FileGedcom = GruppoGedcom.FileGedcom;

// The setting of GEDCOM interchange (Condivise.cpp): the last export's encoding, 1 UTF-8,
// 0 ANSI.
extern Opzione<quint8> EsportaUtf8;
// The ANSI code page an "ANSI" file that names none is read in, and an ANSI export is
// written in (Options); 0 follows the language of the user's locale (CodiciPagina.h).
extern Opzione<qint32> CodicePaginaAnsi;

// Puts the variables back to their start values and erases the xref tables (tests).
void AzzeraCondiviseGedcom();

}  // namespace stirpo
