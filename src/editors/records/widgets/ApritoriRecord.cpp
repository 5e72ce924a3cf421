#include "editors/records/widgets/ApritoriRecord.h"

#include "editors/records/fmNota.h"
#include "windows/Apertura.h"

namespace stirpo {

void RegistraApritoriRecord() { Apritori()[2] = ApriFinestraNota; }

}  // namespace stirpo
