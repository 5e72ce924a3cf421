// The Calendario menu: the display calendar (entries 1 to 6) and the language of the
// dates (Lingua: "Default" 18 and the list 101 to 214 under "Seleziona"). Each choice is
// saved at once and sent as a change notice, so every open window and the status bar
// show their dates again in it.

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/registry/Registro.h"
#include "shell/Avvio.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "ui/shell/mdiDomo.h"

#include <QAction>
#include <QMenu>

namespace stirpo {

namespace {

const QString kCalendari = QStringLiteral("mnuCalendarioItem");
const QString kLingua = QStringLiteral("mnuCalendarioItemBis");
const QString kLocali = QStringLiteral("mnuCalendarioItemTer");
constexpr int kDefault = 18;
constexpr int kSeleziona = 19;
constexpr int kPrimoLocale = 101;

// The date locale of the interface language, and the name the status bar gives it.
QString localeLingua() { return CodiceLingua == QLatin1String("2") ? QStringLiteral("0809") : QStringLiteral("0410"); }

void salvaLocale() { registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("linca"), CodiceLocale); }

}  // namespace

void mdiDomo::CreaLocaliCalendario() {
    QMenu* menu = menu_.value(kLocali);
    if (!menu) return;
    const QStringList voci = ElencoLocali();
    QVector<QAction*>& azioni = voci_[kLocali];
    azioni.resize(kPrimoLocale + voci.size());
    for (int k = 0; k < voci.size(); ++k) {
        const int indice = kPrimoLocale + k;
        QAction* a = menu->addAction(voci[k]);
        a->setObjectName(QStringLiteral("%1_%2").arg(kLocali).arg(indice));
        connect(a, &QAction::triggered, this, [this, indice] { VoceScelta(kLocali, indice); });
        azioni[indice] = a;
    }
}

void mdiDomo::SegnaLinguaDate() {
    // "Default" stands ticked while the dates speak the interface language's own.
    const QString linca = registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("linca")).trimmed();
    if (QAction* a = Voce(kLingua, kDefault))
        a->setChecked(linca.isEmpty() || linca.compare(localeLingua(), Qt::CaseInsensitive) == 0);
}

void mdiDomo::mnuCalendarioItem_Click(int Index) {
    try {
        if (Index == 8) {
            // Only the submenu opened: the list of languages needs the names of other locales.
            if (QAction* a = Voce(kLingua, kSeleziona)) a->setEnabled(ExcelPresente(false));
            return;
        }
        if (Index >= 1 && Index <= 6) SelezionaCalendario(Index);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuCalendarioItem_Click"), Index);
    }
}

void mdiDomo::SelezionaCalendario(int Indice) {
    const QVector<QAction*> voci = voci_.value(kCalendari);
    for (int i = 1; i < voci.size(); ++i)
        if (QAction* a = voci[i]; a && a->isCheckable()) a->setChecked(i == Indice);
    if (QAction* scelta = Voce(kCalendari, Indice)) ScriviPannello(6, QString(scelta->text()).remove(QLatin1Char('&')));
    CalendarioCorrente = quint8(Indice - 1);
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("cal"), QString::number(CalendarioCorrente));
    AvvisaFormaDate();
}

void mdiDomo::mnuCalendarioItemBis_Click(int Index) {
    if (Index != kDefault) return;   // "Seleziona" only opens its list
    try {
        if (CodiceLingua == QLatin1String("2")) CodiceLocale = QStringLiteral("0809");
        else if (CodiceLingua != QLatin1String("3")) CodiceLocale = QStringLiteral("0410");
        ScriviPannello(8, NomeLinguaDate());
        Voce(kLingua, kDefault)->setChecked(true);
        salvaLocale();
        AvvisaFormaDate();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuCalendarioItemBis_Click"), Index);
    }
}

void mdiDomo::mnuCalendarioItemTer_Click(int Index) {
    QAction* voce = Voce(kLocali, Index);
    if (!voce) return;
    try {
        CodiceLocale = voce->text().left(4);
        ScriviPannello(8, NomeLinguaDate());
        voce->setChecked(false);
        Voce(kLingua, kDefault)->setChecked(false);
        salvaLocale();
        AvvisaFormaDate();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuCalendarioItemTer_Click"), Index);
    }
}

}  // namespace stirpo
