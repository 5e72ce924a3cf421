#pragma once
// The settings the record store reads: the interface language, the start archive, the
// order of spouses in lists, the text length of new archives and the archive passwords,
// one object each in ImpostazioniArchivio.cpp (the language and the text length are
// declared with the store's variables, store/Condivise.h; the passwords are private to
// it, read by PasswordArchivio and PasswordVecchia when an archive opens).

#include "settings/Impostazioni.h"
#include "store/Condivise.h"

#include <QString>

namespace stirpo {

extern Opzione<QString> ArchivioPredefinito;      // start archive; "" when none usable now
extern Opzione<QString> OrdineListe;              // spouse order by sex code: "ASC" or "DESC"

}  // namespace stirpo
