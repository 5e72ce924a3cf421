#include "store/ImpostazioniArchivio.h"

#include "files/OperazioniFile.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

namespace stirpo {

void LeggiLinguaImpostata(const QString& valore) {
    // Only a column the language table really has can become the language: any other
    // number (a "3" with no third column) falls back to Italian.
    QStringList colonne = CodiciLingue();
    if (colonne.isEmpty()) colonne = {QStringLiteral("1"), QStringLiteral("2")};
    const QString v = valore.trimmed();
    CodiceLingua = !v.isEmpty() && colonne.contains(v, Qt::CaseInsensitive) ? v : QStringLiteral("1");
    // The main window ticks its language entry and translates its menus after the
    // settings are read.
}

void LeggiArchivioPredefinito(const QString& valore) {
    ArchivioPredefinito.clear();
    if (valore.isEmpty()) return;
    if (BuonFile(valore, false, true, false)) {
        ArchivioPredefinito = valore;
        return;
    }
    // A start archive on a disk that is not there now is kept for the next run: it is
    // only not opened this time.
    Avviso(684, 2, valore);
}

void LeggiOrdineListe(const QString& valore) {
    OrdineListe = valore.isEmpty() || valore.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("DESC")
                      : QStringLiteral("ASC");
}

}  // namespace stirpo
