#include "editors/records/widgets/ApritoriRecord.h"

#include "editors/group/fmGroup.h"
#include "editors/person/fmIndi.h"
#include "editors/records/fmHead.h"
#include "editors/records/fmNota.h"
#include "editors/records/fmObje.h"
#include "editors/records/fmRepo.h"
#include "editors/records/fmSour.h"
#include "editors/records/fmSubm.h"
#include "editors/records/fmSubn.h"
#include "windows/Apertura.h"

namespace stirpo {

void RegistraApritoriRecord() {
    Apritori()[0] = ApriFinestraRepo;
    Apritori()[1] = ApriFinestraFonte;
    Apritori()[2] = ApriFinestraNota;
    Apritori()[3] = ApriFinestraOggetto;
    Apritori()[5] = ApriFinestraIntestazione;
    Apritori()[6] = ApriFinestraMittente;
    Apritori()[7] = ApriFinestraContenuto;
    Apritori()[8] = ApriFinestraGruppo;
    Apritori()[9] = ApriFinestraIndividuo;
}

}  // namespace stirpo
