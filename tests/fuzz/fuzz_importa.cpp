// The import of any input: it ends in a commit or a clean refusal, never a crash, and
// answering no to the final question leaves the archive as it was.

#include "AmbienteFuzz.h"
#include "store/Condivise.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace stirpo;
    fuzz::Prepara();
    static bool pronto = false;
    static QStringList vuoto;
    if (!pronto) {
        fuzz::ArchivioNuovo(QStringLiteral("importa.rdb"));
        vuoto = fuzz::Istantanea();
        pronto = true;
    }
    const QString file = fuzz::ScriviIngresso(dati, quanti, QStringLiteral("importa.ged"));
    // Declined: the one archive serves every run, since nothing of the file stays.
    fuzz::Importa(file, false);
    if (!DbArchivio || !DbArchivio->isOpen()) std::abort();
    fuzz::ConfrontaOFerma(vuoto, fuzz::Istantanea(), "a declined import");
    return 0;
}
