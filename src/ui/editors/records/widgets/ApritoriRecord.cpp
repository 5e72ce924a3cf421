#include "ui/editors/records/widgets/ApritoriRecord.h"

#include "ui/editors/group/fmGroup.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/records/fmHead.h"
#include "ui/editors/records/fmNota.h"
#include "ui/editors/records/fmObje.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/editors/records/fmSour.h"
#include "ui/editors/records/fmSubm.h"
#include "ui/editors/records/fmSubn.h"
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
