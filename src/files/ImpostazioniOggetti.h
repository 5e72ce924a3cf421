#pragma once
// The settings of the objects (pictures, documents) linked to records: the shared object
// folder the archive check judges object files against, how an object is copied there
// and whether the originals go afterwards.

#include "settings/Impostazioni.h"

#include <QString>

namespace stirpo {

inline QString CartellaOggetti;                   // shared object folder; "" when none or missing now
inline qint16 OpzioneCopiaOggetti;                // read only when CartellaOggetti is set
inline bool EliminaOriginali;

void LeggiCartellaOggetti(const QString& valore);       // CartellaOggetti: an existing folder
void LeggiOpzioneCopiaOggetti(const QString& valore);   // OpzioneCopiaOggetti

inline const RegistraImpostazioni ImpostazioniOggetti{
    FaseLettura::Oggetti,
    {impostazione::Speciale(SezioneGenerale, "opat", &CartellaOggetti, LeggiCartellaOggetti),
     impostazione::Speciale(SezioneGenerale, "opin", &OpzioneCopiaOggetti, LeggiOpzioneCopiaOggetti),
     impostazione::Uno(SezioneGenerale, "elor", &EliminaOriginali)}};

}  // namespace stirpo
