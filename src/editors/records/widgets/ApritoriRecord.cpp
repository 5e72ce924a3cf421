#include "editors/records/widgets/ApritoriRecord.h"

#include "editors/group/fmGroup.h"
#include "editors/person/fmIndi.h"
#include "editors/records/fmNota.h"
#include "editors/records/fmSour.h"
#include "windows/Apertura.h"

namespace stirpo {

void RegistraApritoriRecord() {
    Apritori()[1] = ApriFinestraFonte;
    Apritori()[2] = ApriFinestraNota;
    Apritori()[8] = ApriFinestraGruppo;
    Apritori()[9] = ApriFinestraIndividuo;
}

}  // namespace stirpo
