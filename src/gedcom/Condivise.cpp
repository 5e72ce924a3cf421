#include "gedcom/Condivise.h"

#include "gedcom/GedcomId.h"

namespace stirpo {

void AzzeraCondiviseGedcom() {
    GruppoGedcom = {};
    GedAzzeraTabelleId();
}

}  // namespace stirpo
