#include "charts/output/Stampante.h"

#include "charts/ImpostazioniGrafica.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/Unita.h"
#include "store/Errori.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Finestre.h"

#include <utility>

namespace stirpo {

namespace {

constexpr int kNessunaStampante = 69;

QString misura(qint32 twip, const QString& unita) {
    const float perUnita = TwipPerUnita > 0 ? TwipPerUnita : 567.0f;
    return QString::number(twip / double(perUnita), 'f', 2).replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint()) +
           QLatin1Char(' ') + unita;
}

}  // namespace

LettoreStampante& LettoreStampanteCorrente() {
    static LettoreStampante l;
    return l;
}

bool DescriviStampante() {
    const QString unita = FinestraDomo ? FinestraDomo->TestoPannello(7) : QString();
    RecordStampante letto = Stampante;
    const bool ok = LettoreStampanteCorrente() && LettoreStampanteCorrente()(letto);
    presenter().yield();
    if (ok) {
        Stampante = letto;
        return true;
    }
    const QFont& f = CaratteriComuni()[2];
    Chiedi({.testo = kNessunaStampante, .icona = 2,
            .parametri = {QStringLiteral("ritratto"), QStringLiteral("A 4"), QStringLiteral("manuale"),
                          misura(11908, unita), misura(16832, unita), unita, f.family(),
                          QString::number(f.pointSizeF()),
                          f.italic() ? QStringLiteral("True") : QStringLiteral("False"),
                          f.bold() ? QStringLiteral("True") : QStringLiteral("False")}});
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
