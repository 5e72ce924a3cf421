#pragma once
// For date tests: the system's language Italian (day-month-year order, Italian names) and
// the date locale "0410", the system's language put back afterwards. The fixture holds
// an AmbienteProva before it, which resets the date variables.

#include "dates/Condivise.h"
#include "platform/vb/Vb.h"

namespace stirpo::test {

class DateItaliane {
public:
    DateItaliane() {
        vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
        CodiceLocale = QStringLiteral("0410");
    }
    ~DateItaliane() { vb::ImpostaLocaleSistema(QLocale::system()); }
    DateItaliane(const DateItaliane&) = delete;
    DateItaliane& operator=(const DateItaliane&) = delete;
};

}  // namespace stirpo::test
