#include "charts/ImpostazioniGrafica.h"

#include "shell/Condivise.h"
#include "shell/Unita.h"

#include <cfloat>
#include <cmath>

namespace stirpo {

namespace {

using namespace impostazione;

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The page of the PowerPoint ("pp") or SVG ("svg") output: size, margins, frames and
// background, keys named by the output's suffix.
QVector<Impostazione> paginaUscita(const char* s, qint32* larghezza, qint32* altezza, qint32* sinistro, qint32* alto,
                                   bool* cornice, bool* caselle, bool* usaFondo, qint32* fondo) {
    const QString& R = SezioneGrafica;
    auto k = [s](const char* prefisso) { return QByteArray(prefisso) + s; };
    return {
        Numero(R, k("lp"), larghezza, "80514", -kLong - 1, kLong),  // 1420 x 56.7 twips
        Numero(R, k("ap"), altezza, "80514", -kLong - 1, kLong),
        Numero(R, k("ds"), sinistro, "0", -kLong - 1, kLong),
        Numero(R, k("da"), alto, "0", -kLong - 1, kLong),
        Vero(R, k("cc"), cornice),
        Vero(R, k("fcc"), caselle),
        Vero(R, k("icf"), usaFondo),
        Numero(R, k("cf"), fondo, "8388863", -kLong - 1, kLong),   // 0x8000FF
    };
}

}  // namespace

void LeggiCarattereGrafico(const QString& valore) {
    NomeCarattere = !valore.isEmpty() ? valore : UsaUnicode ? QStringLiteral("Arial Unicode MS") : QStringLiteral("Arial");
}

void LeggiUscitaSvg(const QString& valore) {
    UscitaSvg = uguale(valore, "True");
    if (UscitaSvg) UscitaPowerPoint = false;
    // The chart font, the last of the chart settings to be read. The printer is read
    // when a chart first needs it (DescriviStampante), so a machine without printers
    // starts without a message.
    QFont f(NomeCarattere);
    if (DimensioneCarattere > 0) f.setPointSizeF(DimensioneCarattere);
    f.setBold(CarattereGrassetto);
    f.setItalic(CarattereCorsivo);
    CaratteriComuni()[2] = f;
}

QVector<Impostazione> RigheImpostazioniGrafica() {
    const QString& G = SezioneGenerale;
    const QString& R = SezioneGrafica;
    return {
        Numero(R, "str", &TipoGrafico, "0", 0, kByte, Riscrittura::SePredefinito),
        Numero(R, "tip", &LineaAlbero, "0", 0, kByte, Riscrittura::SePredefinito),
        Numero(R, "nug", &NumeroGenerazioni, "5", -32768, kInteger, Riscrittura::SePredefinito),
        Numero(R, "imt", &ContenutoCasella, "2", 0, kByte, Riscrittura::SeRisultatoPari),
        Numero(R, "alt", &AltezzaImmagine, "2000", -32768, kInteger, Riscrittura::SePredefinito),
        Numero(R, "poi", &PosizioneImmagine, "0", 0, kByte, Riscrittura::SePredefinito),
        Dettaglio("tit", &MostraTitolo),
        Dettaglio("pro", &MostraProfessione),
        Dettaglio("nco", &MostraConiuge),
        Dettaglio("lna", &MostraLuogoNascita),
        Dettaglio("dna", &MostraDataNascita),
        Dettaglio("lma", &MostraLuogoMatrimonio),
        Dettaglio("dma", &MostraDataMatrimonio),
        Dettaglio("lmo", &MostraLuogoMorte),
        Dettaglio("dmo", &MostraDataMorte),
        Dettaglio("cdm", &MostraCausaMorte),
        Numero(R, "cen", &PosizioneGenerazioni, "0", 0, kByte, Riscrittura::SePredefinito),
        Uno(G, "usun", &UsaUnicode),
        Speciale(R, "cat", &NomeCarattere, LeggiCarattereGrafico),
        Numero(R, "cas", &DimensioneCarattere, "10", -FLT_MAX, FLT_MAX),
        Vero(R, "cab", &CarattereGrassetto),
        Vero(R, "cai", &CarattereCorsivo),
        Vero(R, "cor", &CentraOrizzontale, Riscrittura::SeRisultatoPari),
        Vero(R, "cve", &CentraVerticale, Riscrittura::SeRisultatoPari),
        {R, QStringLiteral("cfm"), Regola::NonZero, &ConFamiglie, QStringLiteral("0")},
        Uno(R, "cco", &ConCodice),
        Uno(R, "adp", &AdattaAllaPagina),
        Uno(R, "adap", &AdattaPagina),
        Numero(R, "gep", &GenerazioniPerPagina, "3", 0, kByte),
        Vero(R, "scpp", &UscitaPowerPoint),
        Speciale(R, "ssvg", &UscitaSvg, LeggiUscitaSvg),
    };
}

QVector<Impostazione> RighePagineGrafica() {
    return paginaUscita("pp", &LarghezzaPaginaPpt, &AltezzaPaginaPpt, &MargineSinistroPpt, &MargineAltoPpt,
                        &CornicePaginaPpt, &CorniceCasellePpt, &UsaColoreFondoPpt, &ColoreFondoPpt) +
           paginaUscita("svg", &LarghezzaPaginaSvg, &AltezzaPaginaSvg, &MargineSinistroSvg, &MargineAltoSvg,
                        &CornicePaginaSvg, &CorniceCaselleSvg, &UsaColoreFondoSvg, &ColoreFondoSvg);
}

const QStringList& ChiaviGrafica() {
    // The set-up dialog's order, not the start-up reading order of the settings table.
    static const QStringList chiavi{
        QStringLiteral("str"),   QStringLiteral("cfm"),   QStringLiteral("cco"),    QStringLiteral("tip"),
        QStringLiteral("nug"),   QStringLiteral("imt"),   QStringLiteral("alt"),    QStringLiteral("poi"),
        QStringLiteral("tit"),   QStringLiteral("pro"),   QStringLiteral("nco"),    QStringLiteral("lna"),
        QStringLiteral("dna"),   QStringLiteral("lma"),   QStringLiteral("dma"),    QStringLiteral("lmo"),
        QStringLiteral("dmo"),   QStringLiteral("cdm"),   QStringLiteral("cen"),    QStringLiteral("cat"),
        QStringLiteral("cas"),   QStringLiteral("cab"),   QStringLiteral("cai"),    QStringLiteral("cve"),
        QStringLiteral("cor"),   QStringLiteral("adp"),   QStringLiteral("adap"),   QStringLiteral("gep"),
        QStringLiteral("scpp"),  QStringLiteral("lppp"),  QStringLiteral("appp"),   QStringLiteral("dspp"),
        QStringLiteral("dapp"),  QStringLiteral("ccpp"),  QStringLiteral("fccpp"),  QStringLiteral("cfpp"),
        QStringLiteral("icfpp"), QStringLiteral("ssvg"),  QStringLiteral("lpsvg"),  QStringLiteral("apsvg"),
        QStringLiteral("dssvg"), QStringLiteral("dasvg"), QStringLiteral("ccsvg"),  QStringLiteral("fccsvg"),
        QStringLiteral("cfsvg"), QStringLiteral("icfsvg"),
    };
    return chiavi;
}

void SalvaImpostazioniGrafica() {
    for (const QString& chiave : ChiaviGrafica()) SalvaImpostazione(SezioneGrafica, chiave);
}

QFont CarattereGrafico() {
    QFont f(NomeCarattere);
    f.setPointSizeF(DimensioneCarattere > 0 ? DimensioneCarattere : 10);
    f.setBold(CarattereGrassetto);
    f.setItalic(CarattereCorsivo);
    return f;
}

void ImpostaScalaAlberoCon(float twipPerPixel) {
    TwipPerPixel = twipPerPixel;
    if (CornicePaginaSvg) {
        MargineCorniceSvg = qint32(std::nearbyint(100 * TwipPerPixel));
        SpessoreCornice = qint32(std::nearbyint(2 * TwipPerPixel));
    } else {
        MargineCorniceSvg = 0;
        SpessoreCornice = 0;
    }
    IngombroCornice = MargineCorniceSvg + SpessoreCornice;
    // The font size in points is compared with the margin in twips: a margin smaller
    // than the font's point count is taken as too small and widened.
    if (DimensioneCarattere > MargineSinistroSvg) MargineSinistroSvg = qint32(std::nearbyint(DimensioneCarattere * TwipPerPixel));
    if (DimensioneCarattere > MargineAltoSvg) MargineAltoSvg = qint32(std::nearbyint(DimensioneCarattere * TwipPerPixel));
}

void ImpostaScalaAlbero(bool) { ImpostaScalaAlberoCon(TwipPerPixelSchermo()); }

void AzzeraImpostazioniGrafica() {
    NumeroGenerazioni = {};
    ContenutoCasella = {};
    AltezzaImmagine = {};
    PosizioneImmagine = {};
    MostraTitolo = {};
    MostraProfessione = {};
    MostraConiuge = {};
    MostraLuogoNascita = {};
    MostraDataNascita = {};
    MostraLuogoMatrimonio = {};
    MostraDataMatrimonio = {};
    MostraLuogoMorte = {};
    MostraDataMorte = {};
    MostraCausaMorte = {};
    PosizioneGenerazioni = {};
    NomeCarattere = {};
    DimensioneCarattere = {};
    CarattereGrassetto = {};
    CarattereCorsivo = {};
    CentraOrizzontale = {};
    CentraVerticale = {};
    ConFamiglie = {};
    ConCodice = {};
    AdattaAllaPagina = {};
    AdattaPagina = {};
    GenerazioniPerPagina = {};
    UscitaPowerPoint = {};
    UscitaSvg = {};
    LarghezzaPaginaPpt = {};
    AltezzaPaginaPpt = {};
    MargineSinistroPpt = {};
    MargineAltoPpt = {};
    CornicePaginaPpt = {};
    CorniceCasellePpt = {};
    UsaColoreFondoPpt = {};
    ColoreFondoPpt = {};
    LarghezzaPaginaSvg = {};
    AltezzaPaginaSvg = {};
    MargineSinistroSvg = {};
    MargineAltoSvg = {};
    CornicePaginaSvg = {};
    CorniceCaselleSvg = {};
    UsaColoreFondoSvg = {};
    ColoreFondoSvg = {};
}

}  // namespace stirpo
