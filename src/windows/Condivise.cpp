#include "windows/Condivise.h"

namespace stirpo {

void AzzeraCondiviseFinestre() {
    IdCorrente.clear();
    TagCorrente.clear();
    ChiaveCorrente = Variante();
    CodiceRelazione = 0;
    AzioneSuScelta = false;
    TipoRecordCorrente = 0;
    ModoApertura = 0;
    EditorInCorso = false;
    EditorAperto.fill(false);
    PilaFinestre.clear();
    TestoModificato = 0;
    ChiaveRitorno = Variante();
    NomeCorrente.clear();
    SessoCorrente.clear();
    SelettoreVuoto = 0;
    RelPrecFamiglieConiuge = false;
    RelPrecGenitoreSingolo = false;
    TipoNucleo = 0;
}

}  // namespace stirpo
