#include "charts/Condivise.h"

#include "charts/CaselleAlbero.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/SchedaIndividuo.h"
#include "charts/TestiCaselle.h"

namespace stirpo {

void AzzeraCondiviseGrafici() {
    UscitaCarta = false;
    ScalaAdattamento = 0;
    PassataAdattamento = 0;
    OrientamentoAdattamento = 0;
    ImmagineScheda.clear();
    ImpostaStampaCaricato = false;
    GraficoSuSelezionato = false;
    CaselleAlbero.clear();
    CarattereDumbLab() = QFont();
    DimenticaEtichetteSchede();
    AzzeraImpostazioniGrafica();
}

}  // namespace stirpo
