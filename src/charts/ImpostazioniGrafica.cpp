#include "charts/ImpostazioniGrafica.h"

#include "shell/Condivise.h"
#include "shell/Unita.h"

#include <cfloat>
#include <cmath>

namespace stirpo {

namespace {

using namespace impostazione;

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString& G = SezioneGenerale;
const QString& R = SezioneGrafica;
constexpr FaseLettura Grafica = FaseLettura::Grafica;
constexpr FaseLettura Pagine = FaseLettura::Pagine;

}  // namespace

// The settings in their reading order; the number after each row is its place in the
// set-up dialog's write order.
// The main window's chart kind and line (shell/Condivise.h), first of the chart settings.
Opzione<quint8> TipoGrafico{Grafica, Numero(R, "str", "0", 0, kByte, Riscrittura::SePredefinito).Scritta(1)};
Opzione<quint8> LineaAlbero{Grafica, Numero(R, "tip", "0", 0, kByte, Riscrittura::SePredefinito).Scritta(4)};
Opzione<qint16> NumeroGenerazioni{Grafica, Numero(R, "nug", "5", -32768, kInteger, Riscrittura::SePredefinito).Scritta(5)};
Opzione<quint8> ContenutoCasella{Grafica, Numero(R, "imt", "2", 0, kByte, Riscrittura::SeRisultatoPari).Scritta(6)};
Opzione<qint16> AltezzaImmagine{Grafica, Numero(R, "alt", "2000", -32768, kInteger, Riscrittura::SePredefinito).Scritta(7)};
Opzione<quint8> PosizioneImmagine{Grafica, Numero(R, "poi", "0", 0, kByte, Riscrittura::SePredefinito).Scritta(8)};
Opzione<quint8> MostraTitolo{Grafica, Dettaglio("tit").Scritta(9)};
Opzione<quint8> MostraProfessione{Grafica, Dettaglio("pro").Scritta(10)};
Opzione<quint8> MostraConiuge{Grafica, Dettaglio("nco").Scritta(11)};
Opzione<quint8> MostraLuogoNascita{Grafica, Dettaglio("lna").Scritta(12)};
Opzione<quint8> MostraDataNascita{Grafica, Dettaglio("dna").Scritta(13)};
Opzione<quint8> MostraLuogoMatrimonio{Grafica, Dettaglio("lma").Scritta(14)};
Opzione<quint8> MostraDataMatrimonio{Grafica, Dettaglio("dma").Scritta(15)};
Opzione<quint8> MostraLuogoMorte{Grafica, Dettaglio("lmo").Scritta(16)};
Opzione<quint8> MostraDataMorte{Grafica, Dettaglio("dmo").Scritta(17)};
Opzione<quint8> MostraCausaMorte{Grafica, Dettaglio("cdm").Scritta(18)};
Opzione<quint8> PosizioneGenerazioni{Grafica, Numero(R, "cen", "0", 0, kByte, Riscrittura::SePredefinito).Scritta(19)};

// The Unicode option of section "Generale" (shell/Condivise.h), read before the font that
// depends on it.
Opzione<bool> UsaUnicode{Grafica, Uno(G, "usun")};

Opzione<QString> NomeCarattere{Grafica, Speciale(R, "cat", LeggiCarattereGrafico).Scritta(20)};
Opzione<float> DimensioneCarattere{Grafica, Numero(R, "cas", "10", -FLT_MAX, FLT_MAX).Scritta(21)};
Opzione<bool> CarattereGrassetto{Grafica, Vero(R, "cab").Scritta(22)};
Opzione<bool> CarattereCorsivo{Grafica, Vero(R, "cai").Scritta(23)};
Opzione<bool> CentraOrizzontale{Grafica, Vero(R, "cor", Riscrittura::SeRisultatoPari).Scritta(25)};
Opzione<bool> CentraVerticale{Grafica, Vero(R, "cve", Riscrittura::SeRisultatoPari).Scritta(24)};
Opzione<quint8> ConFamiglie{Grafica, NonZero(R, "cfm").Scritta(2)};
Opzione<quint8> ConCodice{Grafica, Uno(R, "cco").Scritta(3)};
Opzione<quint8> AdattaAllaPagina{Grafica, Uno(R, "adp").Scritta(26)};
Opzione<quint8> AdattaPagina{Grafica, Uno(R, "adap").Scritta(27)};
Opzione<quint8> GenerazioniPerPagina{Grafica, Numero(R, "gep", "3", 0, kByte).Scritta(28)};
Opzione<bool> UscitaPowerPoint{Grafica, Vero(R, "scpp").Scritta(29)};
Opzione<bool> UscitaSvg{Grafica, Speciale(R, "ssvg", LeggiUscitaSvg).Scritta(38)};

// The pages of the PowerPoint and SVG output: size, margins, frames and background, keys
// named by the output's suffix.
Opzione<qint32> LarghezzaPaginaPpt{Pagine, Numero(R, "lppp", "80514", -kLong - 1, kLong).Scritta(30)};  // 1420 x 56.7 twips
Opzione<qint32> AltezzaPaginaPpt{Pagine, Numero(R, "appp", "80514", -kLong - 1, kLong).Scritta(31)};
Opzione<qint32> MargineSinistroPpt{Pagine, Numero(R, "dspp", "0", -kLong - 1, kLong).Scritta(32)};
Opzione<qint32> MargineAltoPpt{Pagine, Numero(R, "dapp", "0", -kLong - 1, kLong).Scritta(33)};
Opzione<bool> CornicePaginaPpt{Pagine, Vero(R, "ccpp").Scritta(34)};
Opzione<bool> CorniceCasellePpt{Pagine, Vero(R, "fccpp").Scritta(35)};
Opzione<bool> UsaColoreFondoPpt{Pagine, Vero(R, "icfpp").Scritta(37)};
Opzione<qint32> ColoreFondoPpt{Pagine, Numero(R, "cfpp", "8388863", -kLong - 1, kLong).Scritta(36)};  // 0x8000FF
Opzione<qint32> LarghezzaPaginaSvg{Pagine, Numero(R, "lpsvg", "80514", -kLong - 1, kLong).Scritta(39)};
Opzione<qint32> AltezzaPaginaSvg{Pagine, Numero(R, "apsvg", "80514", -kLong - 1, kLong).Scritta(40)};
Opzione<qint32> MargineSinistroSvg{Pagine, Numero(R, "dssvg", "0", -kLong - 1, kLong).Scritta(41)};
Opzione<qint32> MargineAltoSvg{Pagine, Numero(R, "dasvg", "0", -kLong - 1, kLong).Scritta(42)};
Opzione<bool> CornicePaginaSvg{Pagine, Vero(R, "ccsvg").Scritta(43)};
Opzione<bool> CorniceCaselleSvg{Pagine, Vero(R, "fccsvg").Scritta(44)};
Opzione<bool> UsaColoreFondoSvg{Pagine, Vero(R, "icfsvg").Scritta(46)};
Opzione<qint32> ColoreFondoSvg{Pagine, Numero(R, "cfsvg", "8388863", -kLong - 1, kLong).Scritta(45)};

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

QFont CarattereGrafico() {
    QFont f(NomeCarattere);
    f.setPointSizeF(DimensioneCarattere > 0 ? *DimensioneCarattere : 10);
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

}  // namespace stirpo
