#include "support/StoreFixture.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"

namespace stirpo::test {

void StoreFixture::SetUp() {
    AzzeraCondiviseArchivio();
    AzzeraMessaggi();
    AzzeraAgganciArchivio();
    CartellaDati = env.dir();
    CartellaArchivio = env.dir();
    env.copyModule();
}

void StoreFixture::TearDown() { AzzeraCondiviseArchivio(); }

QString StoreFixture::apriArchivioNuovo(const QString& name) {
    const QString path = env.copyModule(name);
    DbArchivio = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
    // An archive of this program: opening it again needs no upgrade.
    DbArchivio->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
    ArchivioCorrente = path;
    return path;
}

}  // namespace stirpo::test
