#include "support/StoreFixture.h"

#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/LavoroLungo.h"
#include "support/OrologioProva.h"

namespace stirpo::test {

void StoreFixture::SetUp() {
    CartellaDati = env.dir();
    CartellaArchivio = env.dir();
    env.copyModule();
    orologioPrima_ = ImpostaOrologioLavori(OrologioAPassi(1));
}

void StoreFixture::TearDown() {
    ImpostaOrologioLavori(orologioPrima_);
}

QString StoreFixture::apriArchivioNuovo(const QString& name) {
    const QString path = env.copyModule(name);
    DbArchivio = WsArchivio.OpenDatabase(path, true, false, PasswordArchivio());
    // An archive of this program: opening it again needs no upgrade.
    DbArchivio->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
    ArchivioCorrente = path;
    return path;
}

}  // namespace stirpo::test
