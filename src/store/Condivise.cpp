#include "store/Condivise.h"

#include "platform/registry/Registro.h"

namespace stirpo {

QString VersioneProgramma() {
    return QStringLiteral("%1.%2.%3").arg(VersioneMaggiore).arg(VersioneMinore).arg(VersioneRevisione);
}

QString PercorsoModulo() { return CartellaDati + QStringLiteral("/Stirpo.mod"); }

// The passwords are settings with empty defaults: none is built into the program.
QString PasswordArchivio() {
    return registry::GetSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("pwa"));
}

QString PasswordVecchia() {
    return registry::GetSetting(QStringLiteral("Tuvo"), QStringLiteral("Generale"), QStringLiteral("pwv"));
}

void AzzeraCondiviseArchivio() {
    while (!WsArchivio.Databases().isEmpty()) WsArchivio.CloseDatabase(int(WsArchivio.Databases().size()) - 1);
    DbArchivio.reset();
    DbModulo.reset();
    ArchivioCorrente.clear();
    CartellaDati.clear();
    CartellaArchivio.clear();
    EsitoAnnullato = 0;
    ArchivioModificato = 0;
    LunghezzaMassimaTesto = 80;
    LunghezzaTesto = 80;
    NumeroIndividui = 0;
    NumeroFamiglie = 0;
    Interruzione = 0;
    LavoroInCorso = {};
    CodiceLingua = QStringLiteral("1");
}

}  // namespace stirpo
