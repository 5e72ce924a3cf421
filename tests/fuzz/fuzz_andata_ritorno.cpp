// Import, export in UTF-8, import again: the second archive holds what the first one
// held, record IDs renumbered aside. Any other difference stops the run.

#include "AmbienteFuzz.h"
#include "gedcom/GedcomEsporta.h"
#include "store/Condivise.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace stirpo;
    fuzz::Prepara();
    const QString file = fuzz::ScriviIngresso(dati, quanti, QStringLiteral("andata.ged"));
    fuzz::ArchivioNuovo(QStringLiteral("andata.rdb"));
    if (!fuzz::Importa(file, true)) return 0;   // nothing imported, nothing to compare
    const QStringList andata = fuzz::Istantanea();
    OpzioniEsportazione o;
    o.Modo = 1;
    o.Utf8 = true;
    o.File = fuzz::Cartella() + QStringLiteral("/ritorno.ged");
    if (!EsportaGedcom(o).scritto) std::abort();
    fuzz::ArchivioNuovo(QStringLiteral("ritorno.rdb"));
    if (!fuzz::Importa(o.File, true)) std::abort();
    fuzz::ConfrontaOFerma(andata, fuzz::Istantanea(), "import, export, import");
    return 0;
}
