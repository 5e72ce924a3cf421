// The GEDCOM date reader: each line of the input is read as a date value, and so is
// what follows "DATE " in it; no value crashes it.

#include "AmbienteFuzz.h"
#include "dates/DateGedcom.h"

#include <cstdlib>

namespace {

void leggi(const QString& valore) {
    using namespace stirpo;
    const DataGedcom d = LeggiDataGedcom(valore);
    (void)d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    stirpo::fuzz::Prepara();
    const QString testo = QString::fromUtf8(reinterpret_cast<const char*>(dati), qsizetype(quanti));
    for (const QString& riga : testo.split(QLatin1Char('\n'))) {
        const QString r = riga.trimmed();
        leggi(r);
        const qsizetype data = r.indexOf(QLatin1String("DATE "));
        if (data >= 0) leggi(r.mid(data + 5));
    }
    return 0;
}
