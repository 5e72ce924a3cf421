// The settings the dates read: the language of month and weekday names and the display
// calendar the Calendario menu chose last.
#include "dates/Condivise.h"

#include "dates/NomiDate.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"

namespace stirpo {

namespace {

using namespace impostazione;

// CodiceLocale from its setting; without one, from the interface language. Shows the
// date language in status panel 8.
void leggiLocale(const QString& valore) {
    if (!valore.isEmpty()) {
        CodiceLocale = valore;
        presenter().statusPanel(8, NomeLinguaDate());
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

}  // namespace

Opzione<QString> CodiceLocale{FaseLettura::Calendario, Speciale(SezioneGenerale, "linca", leggiLocale)};
// 0 Gregorian to 5 Roman.
Opzione<quint8> CalendarioCorrente{FaseLettura::Calendario, Numero(SezioneGenerale, "cal", "0", 0, 5)};

}  // namespace stirpo
