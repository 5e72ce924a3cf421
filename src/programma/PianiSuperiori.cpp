#include "programma/PianiSuperiori.h"

#include "files/RecuperoArchivio.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "windows/ReazioniAvvisi.h"

namespace stirpo {

void RegistraPianiSuperiori() {
    RegistraReazioniFinestre(&ReazioniFinestre());
    RegistraSegnalazioneGuasto(SegnalaArchivioGuasto);
}

}  // namespace stirpo
