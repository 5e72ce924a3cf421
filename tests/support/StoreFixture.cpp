#include "support/StoreFixture.h"

#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

namespace stirpo::test {

void StoreFixture::SetUp() {
    AzzeraCondiviseArchivio();
    AzzeraMessaggi();
    AzzeraCondiviseFinestre();
    AzzeraFinestre();
    CartellaDati = env.dir();
    CartellaArchivio = env.dir();
    env.copyModule();
}

void StoreFixture::TearDown() {
    AzzeraFinestre();
    AzzeraCondiviseArchivio();
}

QString StoreFixture::apriArchivioNuovo(const QString& name) {
    const QString path = env.copyModule(name);
    DbArchivio = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
    ArchivioCorrente = path;
    return path;
}

}  // namespace stirpo::test
