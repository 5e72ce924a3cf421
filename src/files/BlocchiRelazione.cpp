#include "files/BlocchiRelazione.h"

#include "store/Servizi.h"

namespace stirpo {

QString TestoRelazione(const QVector<BloccoRelazione>& blocchi) {
    QString t;
    for (const BloccoRelazione& b : blocchi) t += b.testo;
    return t;
}

// The reports put the report window into the services (CollegaRelazioni); without them,
// as in the command-line tools, the report is only handed back to the caller as text.
void RelazioneInFinestra(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi) {
    if (const auto& mostra = Servizi().MostraRelazioneGedcom) mostra(tipo, file, blocchi);
}

}  // namespace stirpo
