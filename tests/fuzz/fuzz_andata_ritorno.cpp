// Import, export in UTF-8, import again: the second archive holds what the first one
// held, record IDs renumbered aside (each record of the first archive is known in the
// second by the ID the second import gave its xref). Any other difference stops the run.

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
    const QStringList ids = fuzz::IdArchivio();
    OpzioniEsportazione o;
    o.Modo = 1;
    o.Utf8 = true;
    o.File = fuzz::Cartella() + QStringLiteral("/ritorno.ged");
    if (!EsportaGedcom(o).scritto) std::abort();
    fuzz::ArchivioNuovo(QStringLiteral("ritorno.rdb"));
    QHash<QString, QString> nuovi;
    if (!fuzz::Importa(o.File, true, &ids, &nuovi)) std::abort();
    const QStringList ritorno = fuzz::Istantanea();
    fuzz::Riapri(QStringLiteral("andata.rdb"));
    fuzz::ConfrontaOFerma(fuzz::Istantanea(&nuovi), ritorno, "import, export, import");
    return 0;
}
