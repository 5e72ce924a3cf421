#include "gedcom/Condivise.h"

#include "gedcom/GedcomId.h"

namespace stirpo {

Opzione<quint8> EsportaUtf8{FaseLettura::Esportazione, impostazione::Uno(SezioneGenerale, "gutf")};
Opzione<qint32> CodicePaginaAnsi{FaseLettura::Esportazione,
                                 impostazione::Numero(SezioneGenerale, "gcp", "0", 0, 65535)};

void AzzeraCondiviseGedcom() {
    GruppoGedcom = {};
    EsportaUtf8 = 0;
    CodicePaginaAnsi = 0;
    GedAzzeraTabelleId();
}

}  // namespace stirpo
