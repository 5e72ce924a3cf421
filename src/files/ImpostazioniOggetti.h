#pragma once
// The settings of the objects (pictures, documents) linked to records: the shared object
// folder the archive check judges object files against, how an object is copied there
// and whether the originals go afterwards; one object each in ImpostazioniOggetti.cpp.

#include "settings/Impostazioni.h"

#include <QString>

namespace stirpo {

extern Opzione<QString> CartellaOggetti;          // shared object folder; "" when none or missing now
extern Opzione<qint16> OpzioneCopiaOggetti;       // read only when CartellaOggetti is set
extern Opzione<bool> EliminaOriginali;

}  // namespace stirpo
