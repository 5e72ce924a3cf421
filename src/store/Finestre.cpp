#include "store/Finestre.h"

#include "store/Servizi.h"

// The accessors of the tables the store holds, which need nothing above it; the
// registrations that also keep the window core's shared flags, and the lists' date text,
// are the window core's (src/windows/Finestre.cpp).

namespace stirpo {

AlberoTag* AlberoAttivo() { return FinestreAlbero.Finestra(IndiceAlbero); }
AlberoTag* AlberoInLavoro() { return FinestreAlbero.Finestra(IndiceLavoro); }
FinestraNucleo* NucleoAttivo() { return FinestrePrincipali.Finestra(IndicePrincipale); }
FinestraRelazione* RelazioneAttiva() { return FinestreRelazione.Finestra(IndiceRelazione); }
FinestraRelazione* RelazioneScritta() { return RelazioneInScrittura.Finestra(); }

GenereFinestra GenereFinestraAttiva() {
    const auto& attiva = Servizi().FinestraAttiva;
    return attiva ? attiva() : GenereFinestra();
}

FinestraEditor* EditorInCima() { return FormEditor.empty() ? nullptr : FormEditor.back(); }

void TogliUltimaFinestra() {
    if (!FormEditor.empty()) FormEditor.pop_back();
}

}  // namespace stirpo
