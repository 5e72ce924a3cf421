#include "charts/layout/AnteprimaRiempi.h"

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PaginaUtile.h"
#include "charts/PassiGrafico.h"
#include "charts/TestiCaselle.h"
#include "charts/layout/Disposizione.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Monitor.h"
#include "store/Testi.h"

#include <algorithm>
#include <cmath>

namespace stirpo {

namespace {

enum class Tipo { Allineate, Simmetriche, Righe };

void riga2(int testo) {
    MonitorMostra(VocStr(167), VocStr(555), VocStr(testo), VocStr(389));
    presenter().yield();
}

// The chart once its generations and boxes are placed.
struct Misure {
    qint32 livelli = 0, W = 0, H = 0;
    qint32 ultima = 0;   // the last box, once the chart is fitted
};

// What the writers share across the charts of one command.
struct Uscita {
    bool& multiplo;
    qint32& conta;
    bool& ultimo;
    LavoroLungo* lavoro;
};

// Places the generations, in rows or columns, then the boxes within them; passo follows
// the error report's steps.
Misure disponi(Tipo tipo, float S, int& passo) {
    Misure m;
    qint32 immagini = 0;
    passo = 2;
    if (tipo == Tipo::Righe) {
        m.H = DisponiGenerazioniInRighe(CaselleAlbero, S, m.livelli);
        CaselleAlbero[0].CasellaY = 0;
        std::vector<qint32> larghezze;
        ElencoLarghezzeCaselle(CaselleAlbero, S, larghezze, immagini);
        passo = 3;
        m.W = AffiancaRighe(CaselleAlbero, S, larghezze);
    } else {
        m.W = DisponiGenerazioniInColonne(CaselleAlbero, S, m.livelli);
        CaselleAlbero[0].CasellaY = 0;
        riga2(154);
        std::vector<qint32> altezze;
        ElencoAltezzeCaselle(CaselleAlbero, S, altezze, immagini);
        passo = 3;
        m.H = tipo == Tipo::Allineate ? ImpilaColonneAllineate(CaselleAlbero, S, altezze)
                                      : ImpilaColonneSimmetriche(CaselleAlbero, S, altezze);
    }
    return m;
}

// The far end of the boxes along one axis.
qint32 estensione(bool orizzontale) {
    qint32 e = 0;
    for (const CasellaAlbero& b : CaselleAlbero)
        e = std::max(e, orizzontale ? b.CasellaX + b.LarghezzaCasella : b.CasellaY + b.AltezzaCasella);
    return e;
}

// Each box whole on one sheet (or slide) of a chart cut into several, and the chart as
// long as its boxes then reach (from the origin of the sheets).
void impagina(Misure& m, double origineX, double passoX, double spazioX, double origineY, double passoY,
              double spazioY) {
    if (const qint32 x = ImpaginaCaselle(CaselleAlbero, true, origineX, passoX, spazioX))
        m.W = std::max(m.W + x, estensione(true) - qint32(origineX));
    if (const qint32 y = ImpaginaCaselle(CaselleAlbero, false, origineY, passoY, spazioY))
        m.H = std::max(m.H + y, estensione(false) - qint32(origineY));
}

// Before the connectors: the writer's prepare pass (which may resize the chart), or on
// paper the chart centred on its sheets (a fitted chart always, on its one sheet); then
// every box is moved whole onto one sheet or slide.
void preparaUscita(const Uscita& u, Misure& m, TabellaLinee& linee, bool righe, qint32 altezzaFoglio,
                   double altezzaGriglia, bool adattato) {
    if (UscitaPowerPoint) {
        EsportaPowerPoint(true, m.ultima, m.H, m.W, linee, u.multiplo, u.conta, u.ultimo);
        // A slide shows its frame's part of the chart from the margin and the frame's
        // line on: a box within a point of an edge would show on two slides.
        if (AdattaPagina != 1 && LarghezzaUtilePpt > 0 && AltezzaUtilePpt > 0) {
            const double bordo = SpessoreCornice + 20.0;
            impagina(m, MargineSinistroPpt + bordo, LarghezzaUtilePpt, LarghezzaUtilePpt - bordo - 20.0,
                     MargineAltoPpt + 20.0, AltezzaUtilePpt, AltezzaUtilePpt - 40.0);
        }
    } else if (UscitaSvg) {
        EsportaSvg(true, m.ultima, m.H, m.W, linee, 0, u.conta);
    } else {
        qint32 dy = 0, dx = 0;
        if (adattato) {
            dy = std::max(0, (altezzaFoglio - m.H) / 2);
            dx = std::max(0, (Stampante.LarghezzaStampabile - m.W) / 2);
        } else {
            dy = CentraOrizzontale ? ScartoCentratura(m.H, altezzaFoglio, righe ? 4 : 2) : 0;
            dx = CentraVerticale ? ScartoCentratura(m.W, Stampante.LarghezzaStampabile, 2) : 0;
        }
        for (CasellaAlbero& b : CaselleAlbero) {
            b.CasellaY += dy;
            b.CasellaX += dx;
        }
        impagina(m, 0, Stampante.LarghezzaStampabile, Stampante.LarghezzaStampabile, 0, altezzaGriglia, altezzaGriglia);
    }
}

// The chart written by its writer, or shown in a new preview (which keeps whether it was
// fitted, to be made again so).
void scriviUscita(const Uscita& u, Misure& m, const TabellaLinee& linee, qint32 numeroLinee, bool adattato) {
    if (UscitaPowerPoint) {
        EsportaPowerPoint(false, m.ultima, m.H, m.W, linee, u.multiplo, u.conta, u.ultimo, u.lavoro);
    } else if (UscitaSvg) {
        EsportaSvg(false, m.ultima, m.H, m.W, linee, numeroLinee, u.conta);
    } else {
        MostraAnteprimaCarta(m.W, m.H, linee, u.multiplo, adattato);
    }
}

void riempi(Tipo tipo, const QString& nome, bool& Adatta, bool& RileggiStampante, const Uscita& uscita) {
    // A table with no boxes lays out nothing and writes nothing.
    if (CaselleAlbero.empty()) return;
    int passo = 1;
    try {
        MonitorMostra(VocStr(167), VocStr(555), VocStr(155), VocStr(389));
        MonitorInterrompibile(false);
        presenter().yield();
        const bool carta = !UscitaPowerPoint && !UscitaSvg;
        // A chart being fitted to its sheet is scaled whole: the gaps between the boxes
        // shrink with the font the boxes were measured in.
        const float S = carta && ScalaAdattamento != 0 ? DimensioneCarattere * ScalaAdattamento : DimensioneCarattere;
        // A printed sheet holds the chart less 30 twips per point of its font (the sheet
        // grid): fitting and centring count the same height, so a chart that fits takes
        // one sheet.
        const double punti = CarattereDumbLab().pointSizeF() > 0 ? CarattereDumbLab().pointSizeF() : double(S);
        const qint32 riduzione = qint32(std::ceil(30.0 * punti));
        const bool righe = tipo == Tipo::Righe;
        Misure m = disponi(tipo, S, passo);
        passo = 6;
        const bool adatta = Adatta && carta;
        // The first pass of a fitting turns the sheet the way the chart fits larger, unless
        // the user chose the orientation.
        if (adatta && ScalaAdattamento == 0 && PassataAdattamento == 0) {
            OrientamentoAdattamento = 0;
            if (!OrientamentoFissato && MeglioGirato(m.W, m.H, Stampante.LarghezzaStampabile,
                                                     Stampante.AltezzaStampabile, riduzione)) {
                OrientamentoAdattamento = Stampante.OrientamentoStampa == 2 ? 1 : 2;
                OrientaFoglio(Stampante, OrientamentoAdattamento);
            }
        }
        const qint32 altezzaFoglio = Stampante.AltezzaStampabile - riduzione;
        // A chart as wide (high) as the sheet would begin a second column (row) of sheets.
        if (adatta && !AdattaAllaStampa(m.W, m.H, Stampante.LarghezzaStampabile - 1, altezzaFoglio - 1,
                                        ScalaAdattamento, PassataAdattamento)) {
            CaselleAlbero.clear();
            MonitorChiudi();
            return;
        }
        riga2(556);
        passo = 8;
        if (RileggiStampante) {
            StampantePresente = DescriviStampante();
            if (OrientamentoAdattamento != 0) OrientaFoglio(Stampante, OrientamentoAdattamento);
        }
        presenter().yield();
        passo = 9;
        m.ultima = qint32(CaselleAlbero.size()) - 1;
        TabellaLinee linee{{0, 0, 0, 0}};
        qint32 numeroLinee = 0;
        preparaUscita(uscita, m, linee, righe, altezzaFoglio, Stampante.AltezzaStampabile - 30.0 * punti, adatta);
        passo = 10;
        riga2(557);
        CalcolaLinee(CaselleAlbero, righe, S, m.livelli, numeroLinee, linee);
        passo = 11;
        scriviUscita(uscita, m, linee, numeroLinee, adatta);
        passo = 12;
        CaselleAlbero.clear();
        MonitorChiudi();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(nome, passo);
        CaselleAlbero.clear();
        MonitorChiudi();
        if (FinestraDomo) FinestraDomo->Abilita(true);
        if (FinestraImpostaStampa) FinestraImpostaStampa->Abilita(true);
    }
}

}  // namespace

void AnteprimaRiempi0(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro) {
    riempi(Tipo::Allineate, QStringLiteral("AnteprimaRiempi0"), Adatta, RileggiStampante,
           {AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro});
}

void AnteprimaRiempi1(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro) {
    riempi(Tipo::Simmetriche, QStringLiteral("AnteprimaRiempi1"), Adatta, RileggiStampante,
           {AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro});
}

void AnteprimaRiempi2(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                      bool& UltimoGrafico, LavoroLungo* Lavoro) {
    riempi(Tipo::Righe, QStringLiteral("AnteprimaRiempi2"), Adatta, RileggiStampante,
           {AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro});
}

}  // namespace stirpo
