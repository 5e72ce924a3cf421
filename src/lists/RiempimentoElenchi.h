#pragma once
// The filling of the list windows: what it uses of other subsystems (the list support,
// the record menu and its hand-back, the existence check, the quick information) and
// the progress of a long filling on the main window's bar.

#include "platform/vb/Variante.h"
#include "shell/ComandiInAttesa.h"      // ComandoGrafico
#include "shell/Cronologia.h"          // RegistraCronologia
#include "shell/InfoRapida.h"           // InfoRapidaPronta, AvviaAttesaInfo
#include "shell/MenuAlbero.h"           // ArrangiaMenuAlbero, MostraMenuContesto, mnuAlberoFn, ListaVuota
#include "windows/Marcature.h"          // CambiaMarcatura
#include "windows/RigheSelettore.h"     // IntestaSelettore, BarraRiempimento
#include "windows/Selezione.h"          // Esistenza

#include <QString>

namespace stirpo {

// The filling's progress on the main window's progress bar, which BarraRiempimento
// showed for more than 100 records: the maximum rises to righe when lower.
bool BarraRiempimentoVisibile(int tipo = 9);
void AvanzaBarraRiempimento(qint64 righe);

}  // namespace stirpo
