#include "views/InAttesaAlbero.h"

namespace stirpo {

// pending: AlberoLavoro of the chart commands (charts and printing) builds the chart
// tree; until then a chart view stays empty.
void AlberoLavoroInAttesa(quint8, bool) {}

// pending: ComandoInAttesa 60 and the chart print set-up fmSetPrint (charts and
// printing); until they exist no chart command waits for the set-up window.
void RialzaImpostaStampa() {}

}  // namespace stirpo
