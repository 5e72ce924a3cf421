#pragma once
// The archive's maximum text length: the one declared size of Dati.TagTesto and
// Individuo.Nome, 30 to 255 characters.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// The largest size the archive's text columns can have.
inline constexpr int LunghezzaTestoMassima = 255;

// A text column's size before and after AllargaTesto.
struct Allargamento {
    int prima = 0;
    int dopo = 0;
    bool fatto() const { return dopo > prima; }
};

// Widens Tabella.Colonna of Db to hold values of Lunghezza characters when it is
// smaller, never past LunghezzaTestoMassima. Committed at once (it is not part of a
// transaction of the caller's): it stays whatever becomes of the work that needed it.
Allargamento AllargaTesto(jet::Database& Db, const QString& Tabella, const QString& Colonna, int Lunghezza);

// The longest stored value: 0 of Dati.TagTesto, 1 of Individuo.Nome, 2 of either; an
// empty table counts 0, any other Quale gives 0. A database error rises to the caller.
quint8 LunghezzeMassime(jet::Database& Db, quint8 Quale);

// Changes the text size of the archive at Percorso to Dimensione (0 = ask the user)
// after the user confirms, fitting longer names to it first. The change stands or falls
// whole: when the database refuses it (a stored value longer than the new size)
// message 682 follows and nothing has changed. After a change the archive is closed.
// True when the archive's text size is the one asked for afterwards (changed, or it was
// already); false when the user said no or the change was refused.
bool CambiaDimensioneTesto(const QString& Percorso, quint8 Dimensione);

// The text size of the archive at Percorso (its Dati.TagTesto), read from the open
// archive when it is that one, else from the file opened for reading; 0 when it cannot
// be read.
int DimensioneTestoArchivio(const QString& Percorso);

// The longest tag value (Dati.TagTesto) of the archive at Percorso, read as
// DimensioneTestoArchivio reads; 0 when it cannot be read. A text size below it cannot be
// given to the archive: the change would cut those values.
int DatoPiuLungoArchivio(const QString& Percorso);

}  // namespace stirpo
