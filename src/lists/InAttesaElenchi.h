#pragma once
// What the list windows use of other subsystems: the list support, the record menu and
// its hand-back, the existence check, the quick information, the person's summary, and
// the few procedures whose subsystem is not built yet (the options dialog), which do
// the least the lists need.

#include "charts/SchedaIndividuo.h"     // SchedaIndividuo
#include "platform/vb/Variante.h"
#include "shell/ComandiInAttesa.h"      // ComandoGrafico, GraficoSuSelezionato
#include "shell/Cronologia.h"          // RegistraCronologia
#include "shell/InfoRapida.h"           // InfoRapidaPronta, AvviaAttesaInfo
#include "shell/MenuAlbero.h"           // ArrangiaMenuAlbero, MostraMenuContesto, mnuAlberoFn, ListaVuota
#include "windows/Marcature.h"          // CambiaMarcatura
#include "windows/RigheSelettore.h"     // IntestaSelettore, BarraRiempimento
#include "windows/Selezione.h"          // Esistenza

#include <QString>
#include <functional>

namespace stirpo {

// The filling's progress on the main window's progress bar, which BarraRiempimento
// showed for more than 100 records: the maximum rises to righe when lower.
bool BarraRiempimentoVisibile(int tipo = 9);
void AvanzaBarraRiempimento(qint64 righe);

// The options dialog, modal. OpzioniMostrate is true while it is shown, when a second
// modal showing cannot be.
void MostraOpzioni();
bool OpzioniMostrate();

}  // namespace stirpo
