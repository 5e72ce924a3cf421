#include "views/InAttesaAlbero.h"

namespace stirpo {

// pending: ComandoInAttesa 60 and the chart print set-up fmSetPrint (charts and
// printing); until they exist no chart command waits for the set-up window.
void RialzaImpostaStampa() {}

}  // namespace stirpo
