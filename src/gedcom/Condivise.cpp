#include "gedcom/Condivise.h"

#include "gedcom/GedcomId.h"

namespace stirpo {

void AzzeraCondiviseGedcom() {
    NumeroIntestazioni = 0;
    NumeroNote = 0;
    NumeroOggetti = 0;
    NumeroMittenti = 0;
    NumeroContenuti = 0;
    NumeroSorgenti = 0;
    NumeroCollezioni = 0;
    NumeroAvvenimenti = 0;
    NumeroGruppi = 0;
    FileGedcom.clear();
    EsportaUtf8 = 0;
    GedAzzeraTabelleId();
}

}  // namespace stirpo
