// The line reader: every line of any input is taken or reported, never a crash; the
// count of lines taken and the problems stay within the input's size.

#include "AmbienteFuzz.h"
#include "gedcom/GedcomLettura.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace stirpo;
    fuzz::Prepara();
    const QString file = fuzz::ScriviIngresso(dati, quanti, QStringLiteral("lettura.ged"));
    LettoreGedcom lettore;
    if (!lettore.apri(file)) return 0;
    RigaGedcom riga;
    qint64 prese = 0;
    while (lettore.leggi(riga)) {
        ++prese;
        // The views of a line lie inside its text.
        if (riga.livello < -1 || riga.livello > 99) std::abort();
        if (riga.tag.size() > riga.testo.size() || riga.valore.size() > riga.testo.size()) std::abort();
    }
    if (prese != lettore.righeLette() || qint64(lettore.problemi().size()) > 8 * (prese + 1)) std::abort();
    lettore.chiudi();
    return 0;
}
