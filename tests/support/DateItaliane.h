#pragma once
// For date tests: the date variables reset, the system's language Italian (day-month-year
// order, Italian names) and the date locale "0410", all put back afterwards.

#include "dates/Condivise.h"
#include "platform/vb/Vb.h"

namespace stirpo::test {

class DateItaliane {
public:
    DateItaliane() {
        AzzeraCondiviseDate();
        vb::ImpostaLocaleSistema(QLocale(QLocale::Italian, QLocale::Italy));
        CodiceLocale = QStringLiteral("0410");
    }
    ~DateItaliane() {
        AzzeraCondiviseDate();
        vb::ImpostaLocaleSistema(QLocale::system());
    }
    DateItaliane(const DateItaliane&) = delete;
    DateItaliane& operator=(const DateItaliane&) = delete;
};

}  // namespace stirpo::test
