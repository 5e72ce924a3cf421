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

#include <QPageLayout>
#include <QPageSize>
#include <cmath>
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
double millimetriPerUnita(float twipPerUnita) {
    const float perUnita = twipPerUnita > 0 ? twipPerUnita : 567.0f;
    return perUnita == 567.0f    ? 10.0
           : perUnita == 56.7f   ? 1.0
           : perUnita == 1440.0f ? 25.4
           : perUnita == 14.4f   ? 0.254
                                 : double(perUnita) * 25.4 / 1440.0;
}

QString misura(double millimetri, const QString& unita) {
    QString testo = QString::number(millimetri / millimetriPerUnita(TwipPerUnita), 'f', 2);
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

namespace {

constexpr double kMillimetriPerTwip = 25.4 / 1440.0;

// The named paper of a size in millimetres, turned as the sheet is: the paper the code
// names when the size is that paper's within a millimetre.
bool cartaNominata(const QPageSize& carta, double larghezza, double altezza, MisureFoglio& m) {
    if (!carta.isValid() || carta.id() == QPageSize::Custom) return false;
    QSizeF lato = carta.size(QPageSize::Millimeter);
    if ((larghezza > altezza) != (lato.width() > lato.height())) lato.transpose();
    if (std::abs(lato.width() - larghezza) > 1 || std::abs(lato.height() - altezza) > 1) return false;
    m.Nome = carta.name();
    m.Larghezza = lato.width();
    m.Altezza = lato.height();
    return true;
}

}  // namespace

MisureFoglio MisureDelFoglio(const RecordStampante& r, const QPageLayout* pagina) {
    MisureFoglio m;
    const double larghezza = r.LarghezzaFoglio * kMillimetriPerTwip, altezza = r.AltezzaFoglio * kMillimetriPerTwip;
    if (pagina && pagina->isValid()) {
        const QRectF intero = pagina->fullRect(QPageLayout::Millimeter);
        if (std::abs(intero.width() - larghezza) <= 1 && std::abs(intero.height() - altezza) <= 1) {
            if (!cartaNominata(pagina->pageSize(), intero.width(), intero.height(), m)) {
                m.Larghezza = intero.width();
                m.Altezza = intero.height();
            }
            // The margins round the area painted on (a full page paints on all of it).
            const QRectF stampa = pagina->paintRect(QPageLayout::Millimeter);
            m.Sinistro = stampa.left() - intero.left();
            m.Destro = intero.right() - stampa.right();
            m.Alto = stampa.top() - intero.top();
            m.Basso = intero.bottom() - stampa.bottom();
            return m;
        }
    }
    if (!cartaNominata(QPageSize(QPageSize::id(r.FormatoCarta)), larghezza, altezza, m)) {
        m.Larghezza = larghezza;
        m.Altezza = altezza;
    }
    m.Sinistro = r.MargineSinistroStampa * kMillimetriPerTwip;
    m.Alto = r.MargineAltoStampa * kMillimetriPerTwip;
    m.Destro = (r.LarghezzaFoglio - r.MargineSinistroStampa - r.LarghezzaStampabile) * kMillimetriPerTwip;
    m.Basso = (r.AltezzaFoglio - r.MargineAltoStampa - r.AltezzaStampabile) * kMillimetriPerTwip;
    return m;
}

QString MillimetriInUnita(double millimetri, float twipPerUnita) {
    const double v = millimetri / millimetriPerUnita(twipPerUnita);
    // A hair below zero (a margin the millimetres give as -0.0004) shows as 0.
    return QString::number(std::abs(v) < 0.005 ? 0.0 : v, 'f', 2).replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint());
}

void AzzeraStampante() {
    Stampante = RecordStampante{};
    StampantePresente = false;
    OrientamentoFissato = false;
    LettoreStampanteCorrente() = {};
}

}  // namespace stirpo
