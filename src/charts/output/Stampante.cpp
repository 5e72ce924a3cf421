#include "charts/output/Stampante.h"

#include "charts/ImpostazioniGrafica.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"

#include <utility>

namespace stirpo {

namespace {

constexpr int kNessunaStampante = 69;
constexpr int kVerticale = 18270;
constexpr int kManuale = 18272;
// The chart font's style: regular, italic, bold, bold italic.
constexpr int kStile[4] = {18273, 18274, 18275, 18276};

// A length of the sheet in the unit in use, from millimetres: at most two decimals, none
// that are zero (210 mm, 21 cm, 8.27 inches). The units the program offers are taken at
// their true size, not at the rounded twips it measures them by (56.7 to a millimetre).
QString misura(double millimetri, const QString& unita) {
    const float perUnita = TwipPerUnita > 0 ? TwipPerUnita : 567.0f;
    const double mmPerUnita = perUnita == 567.0f    ? 10.0
                              : perUnita == 56.7f   ? 1.0
                              : perUnita == 1440.0f ? 25.4
                              : perUnita == 14.4f   ? 0.254
                                                    : double(perUnita) * 25.4 / 1440.0;
    QString testo = QString::number(millimetri / mmPerUnita, 'f', 2);
    while (testo.contains(QLatin1Char('.')) && (testo.endsWith(QLatin1Char('0')) || testo.endsWith(QLatin1Char('.'))))
        testo.chop(1);
    return testo.replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint()) + QLatin1Char(' ') + unita;
}

}  // namespace

LettoreStampante& LettoreStampanteCorrente() {
    static LettoreStampante l;
    return l;
}

bool DescriviStampante() {
    QString unita = FinestraDomo ? FinestraDomo->TestoPannello(7) : QString();
    if (unita.isEmpty()) unita = NomeUnita(TwipPerUnita).trimmed();
    RecordStampante letto = Stampante;
    const bool ok = LettoreStampanteCorrente() && LettoreStampanteCorrente()(letto);
    presenter().yield();
    if (ok) {
        Stampante = letto;
        return true;
    }
    // The sheet the charts fall back on, in words and by the paper's own size (A4 is 210
    // by 297 mm; the record holds it in whole twips).
    const QFont& f = CaratteriComuni()[2];
    Chiedi({.testo = kNessunaStampante, .icona = 2,
            .parametri = {QStringLiteral("A4"), VocStr(kVerticale), misura(210, unita), misura(297, unita), VocStr(kManuale),
                          unita, f.family(), QString::number(f.pointSizeF()),
                          VocStr(kStile[(f.italic() ? 1 : 0) + (f.bold() ? 2 : 0)])}});
    const qint32 formato = Stampante.FormatoCarta;
    Stampante = RecordStampante{};
    Stampante.FormatoCarta = formato;
    return false;
}

void ImpostaCaratteriStampa() {
    try {
        QFont f(NomeCarattere);
        if (DimensioneCarattere > 0) f.setPointSizeF(DimensioneCarattere);
        f.setBold(CarattereGrassetto);
        f.setItalic(CarattereCorsivo);
        f.setUnderline(false);
        f.setStrikeOut(false);
        CaratteriComuni()[2] = f;
        StampantePresente = DescriviStampante();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("ImpostaCaratteriStampa"), 0);
    }
}

void OrientaFoglio(RecordStampante& foglio, qint32 orientamento) {
    if ((foglio.OrientamentoStampa == 2) == (orientamento == 2)) return;
    std::swap(foglio.LarghezzaStampabile, foglio.AltezzaStampabile);
    std::swap(foglio.LarghezzaFoglio, foglio.AltezzaFoglio);
    std::swap(foglio.MargineSinistroStampa, foglio.MargineAltoStampa);
    foglio.OrientamentoStampa = orientamento == 2 ? 2 : 1;
}

void AzzeraStampante() {
    Stampante = RecordStampante{};
    StampantePresente = false;
    OrientamentoFissato = false;
    LettoreStampanteCorrente() = {};
}

}  // namespace stirpo
