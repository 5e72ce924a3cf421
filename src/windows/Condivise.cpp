#include "windows/Condivise.h"

#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

namespace stirpo {

void AzzeraCondiviseFinestre() {
    GruppoFinestre = {};
    AzzeraCondiviseCatalogo();
    AzzeraCondiviseCollegamenti();
}

}  // namespace stirpo
