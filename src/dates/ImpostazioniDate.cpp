#include "dates/ImpostazioniDate.h"

#include "dates/NomiDate.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"

namespace stirpo {

void LeggiLocaleImpostato(const QString& valore) {
    if (!valore.isEmpty()) {
        CodiceLocale = valore;
        presenter().statusPanel(8, SegnaLocaleCorrente());
        return;
    }
    // The language table's text 1 is the language's own name, so the code comes from
    // the interface language directly.
    if (CodiceLingua == QLatin1String("2")) {
        CodiceLocale = QStringLiteral("0809");
        presenter().statusPanel(8, QStringLiteral("English UK"));
    } else {
        CodiceLocale = QStringLiteral("0410");
        if (CodiceLingua == QLatin1String("1")) presenter().statusPanel(8, QStringLiteral("Italiano"));
    }
}

}  // namespace stirpo
