#include "dates/Condivise.h"

namespace stirpo {

void AzzeraCondiviseDate() {
    DataTesto = Variante();
    DataData1 = Variante();
    DataData2 = Variante();
    DataQualificatore.clear();
    DataCalendario.clear();
    DataScritta = Variante();
    DataNumeroValori = 0;
    TestoComposto.clear();
    DataValida = 0;
    ChiusuraDaComando = 0;
    CalendarioCorrente = 0;
    CodiceLocale->clear();
    ExcelDisponibile = true;
    ParoleQualificatori = {};
    ParoleQualificatoriCaricate = false;
}

}  // namespace stirpo
