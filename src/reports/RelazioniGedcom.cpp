#include "reports/RelazioniGedcom.h"

#include "windows/FinestreRelazione.h"
#include "windows/TestoRelazione.h"

namespace stirpo {

void MostraRelazioneGedcom(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi) {
    ApriFinestraRelazione(tipo, file);
    for (const BloccoRelazione& b : blocchi) {
        if (b.titolo) AggiungiRiga(b.testo, b.dimensione, 0, 0);
        else ScriviInTesto(b.testo);
    }
}

}  // namespace stirpo
