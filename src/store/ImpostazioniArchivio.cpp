#include "store/ImpostazioniArchivio.h"

#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"

namespace stirpo {

namespace {

using namespace impostazione;

const QString& G = SezioneGenerale;

void leggiLingua(const QString& valore) {
    // Only a column the language table really has can become the language: any other
    // number (a "3" with no third column) falls back to Italian.
    QStringList colonne = CodiciLingue();
    if (colonne.isEmpty()) colonne = {QStringLiteral("1"), QStringLiteral("2")};
    const QString v = valore.trimmed();
    CodiceLingua = !v.isEmpty() && colonne.contains(v, Qt::CaseInsensitive) ? v : QStringLiteral("1");
    // The main window ticks its language entry and translates its menus after the
    // settings are read.
}

void leggiArchivioPredefinito(const QString& valore) {
    ArchivioPredefinito->clear();
    if (valore.isEmpty()) return;
    if (BuonFile(valore, false, true, false)) {
        ArchivioPredefinito = valore;
        return;
    }
    // A start archive on a disk that is not there now is kept for the next run: it is
    // only not opened this time.
    Avviso(684, 2, valore);
}

void leggiOrdineListe(const QString& valore) {
    OrdineListe = valore.isEmpty() || valore.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("DESC")
                      : QStringLiteral("ASC");
}

}  // namespace

// In their reading order: the language first of all settings, the start archive and the
// spouse order after the dates, the text length after the main window's history.
Opzione<QString> CodiceLingua{FaseLettura::Lingua, Speciale(G, "lin", leggiLingua), QStringLiteral("1")};
Opzione<QString> ArchivioPredefinito{FaseLettura::Archivio, Speciale(G, "arc", leggiArchivioPredefinito)};
Opzione<QString> OrdineListe{FaseLettura::Archivio, Speciale(G, "pum", leggiOrdineListe)};
Opzione<quint8> LunghezzaMassimaTesto{FaseLettura::Testi, Numero(G, "mlct", "80", 30, kByte), 80};

namespace {
// Read by PasswordArchivio and PasswordVecchia (store/Condivise.cpp) when an archive opens.
const Opzione<void> passwordArchivio{FaseLettura::Password, NonLetta(G, QStringLiteral("pwa"))};
const Opzione<void> passwordVecchia{FaseLettura::Password, NonLetta(G, QStringLiteral("pwv"))};
}  // namespace

}  // namespace stirpo
