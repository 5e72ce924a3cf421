#include "gedcom/Condivise.h"

#include "gedcom/GedcomId.h"

namespace stirpo {

Opzione<quint8> EsportaUtf8{FaseLettura::Esportazione, impostazione::Uno(SezioneGenerale, "gutf")};

void AzzeraCondiviseGedcom() {
    GruppoGedcom = {};
    EsportaUtf8 = 0;
    GedAzzeraTabelleId();
}

}  // namespace stirpo
