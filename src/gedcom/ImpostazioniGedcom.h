#pragma once
// The setting of GEDCOM interchange: the character set of the last export.

#include "gedcom/Condivise.h"
#include "settings/Impostazioni.h"

namespace stirpo {

inline const RegistraImpostazioni ImpostazioniGedcom{FaseLettura::Esportazione,
                                                     {impostazione::Uno(SezioneGenerale, "gutf", &EsportaUtf8)}};

}  // namespace stirpo
