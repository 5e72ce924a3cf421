#include "charts/preview/Anteprime.h"

#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/TestiCaselle.h"
#include "charts/output/Stampante.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "windows/Condivise.h"

#include <QFont>
#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace stirpo {

using vb::CLng;
using vb::Fix;

namespace {

// The chart font's size in points (the sheet rows are counted with it).
double dimensioneFontGrafico() {
    const double s = CaratteriComuni()[2].pointSizeF();
    return s > 0 ? s : 0;
}

// One slider: maximum, steps and marked segment for one axis.
void cursoreAsse(CursoreSegmenti& c, qint32 Pp, qint32 Pa, double m, float z, float u, qint32 p, bool silenzioso,
                 int messaggio, std::vector<std::pair<int, int>>& messaggi) {
    if (Pp - Pa < 2) {
        c.massimo = CLng(Pp / z * 567.0 / u);
        c.selezione = false;
    } else {
        const int segmenti = int(Fix(double(Pp) / Pa)) + 1;
        if (!silenzioso) messaggi.emplace_back(messaggio, segmenti);
        c.massimo = CLng((Pp - m) / z * 567.0 / u);
        const qint32 inizio = p >= 2 ? CLng((p - 1) * double(Pa) - m) : CLng(0 - m);
        c.selezione = true;
        c.inizioSelezione = CLng(inizio * 567.0 / (u * z));
        qint32 lunghezza;
        if (Fix(c.massimo * z / double(Pa)) + 1 > p)
            lunghezza = CLng(c.massimo * u / 567.0 - inizio / z);
        else
            lunghezza = CLng(Pa / z - m);
        c.lunghezzaSelezione = lunghezza;
        if (c.massimo > c.inizioSelezione + lunghezza * 567.0 / u) c.lunghezzaSelezione = CLng(lunghezza * 567.0 / u - m);
    }
    c.grande = CLng((Fix(Pa / 20.0) + 1) * 567.0 / u);
    c.piccolo = CLng(c.grande / 10.0 + 1);
    if (c.valore > c.massimo) c.valore = c.massimo;
}

ElementoPagina elemento(qint32 X, qint32 Y, qint32 W, qint32 H, float z, qint32 Ox, qint32 Oy, qint32 SW, qint32 SH) {
    ElementoPagina e;
    e.x = CLng(X * double(z) - Ox);
    e.w = CLng(W * double(z));
    e.y = CLng(Y * double(z) - Oy);
    e.h = CLng(H * double(z));
    e.visibile = e.x <= SW && e.y <= SH;
    return e;
}

// The boxes' texts and their pictures, on the page at zoom z from the origin g.Ox, g.Oy.
void collocaCaselle(GeometriaZoom& g, const RecordAnteprima& r, float z, qint32 SW, qint32 SH) {
    g.Label1.reserve(r.Caselle.size());
    qint32 immagini = 0;
    for (const CasellaAlbero& b : r.Caselle)
        if (!b.ImmagineFile.isEmpty()) immagini = std::max(immagini, b.NumeroImmagine + 1);
    g.Image1.assign(size_t(immagini), ElementoPagina{});
    g.casellaImmagine.assign(size_t(immagini), -1);
    for (size_t i = 0; i < r.Caselle.size(); ++i) {
        const CasellaAlbero& b = r.Caselle[i];
        g.Label1.push_back(elemento(b.CasellaX + b.TestoX, b.CasellaY + b.TestoY, b.TestoLarghezza, b.TestoAltezza, z,
                                    g.Ox, g.Oy, SW, SH));
        if (!b.ImmagineFile.isEmpty() && b.NumeroImmagine >= 0) {
            g.Image1[size_t(b.NumeroImmagine)] = elemento(b.CasellaX + b.ImmagineX, b.CasellaY + b.ImmagineY,
                                                           b.ImmagineLarghezza, b.ImmagineAltezza, z, g.Ox, g.Oy, SW, SH);
            g.casellaImmagine[size_t(b.NumeroImmagine)] = qint32(i);
        }
    }
}

// The connectors, the spare last segment left out, cut to the shown part.
void collocaLinee(GeometriaZoom& g, const RecordAnteprima& r, float z, qint32 SW, qint32 SH) {
    const int n = r.NumeroLinee();
    g.Line1.reserve(size_t(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        const SegmentoLinea& s = r.Linee[size_t(i)];
        LineaPagina l;
        l.x1 = std::max<qint32>(CLng(s[0] * double(z) - g.Ox), 0);
        l.x2 = std::min<qint32>(CLng(s[2] * double(z) - g.Ox), SW);
        l.y1 = std::max<qint32>(CLng(s[1] * double(z) - g.Oy), 0);
        l.y2 = std::min<qint32>(CLng(s[3] * double(z) - g.Oy), SH);
        l.visibile = (l.y2 >= 0 || l.y1 <= SH) && (l.x2 >= 0 || l.x1 <= SW);
        g.Line1.push_back(l);
    }
}

// The sheet borders, numero of them: the vertical ones, then the horizontal ones from the
// top, a printable height less the sheet grid apart.
void bordiFogli(GeometriaZoom& g, int numero, qint32 LS, qint32 LH, float S2, float z, qint32 SW, qint32 SH) {
    g.Line2.assign(size_t(std::max(numero, 0)), LineaPagina{});
    const int N = int(Fix(g.Wp / (LS / 567.0) / z));
    const int totale = int(g.Line2.size());
    for (int k = 1; k <= N && k - 1 < totale; ++k) {
        const qint32 x = CLng(double(k) * LS * z);
        LineaPagina& l = g.Line2[size_t(k - 1)];
        if (g.Ox <= x && x <= SW + g.Ox) l = LineaPagina{x - g.Ox, 0, x - g.Ox, g.Ha * 567, true};
    }
    const double passo = (LH - 30.0 * S2) * z;
    for (int j = std::max(N, 0); j < totale; ++j) {
        const qint32 y = CLng((j - N) * passo);
        LineaPagina& l = g.Line2[size_t(j)];
        if (g.Oy <= y && y <= SH + g.Oy) l = LineaPagina{0, y - g.Oy, g.Wa * 567, y - g.Oy, true};
    }
}

}  // namespace

GeometriaZoom CalcolaZoom(const RecordAnteprima& r, float z, bool Silenzioso, std::optional<int> SegmentoOrizzontale,
                          std::optional<int> SegmentoVerticale, const StatoAnteprima& stato, double viewportW,
                          double viewportH, float u, float S2, const CursoreAnteprima& cursore1,
                          const CursoreAnteprima& cursore2) {
    GeometriaZoom g;
    if (z <= 0) throw std::invalid_argument("zoom");
    const qint32 LS = std::max<qint32>(r.LarghezzaStampabile, 1);
    const qint32 LH = std::max<qint32>(r.AltezzaStampabile, 1);
    if (u <= 0) u = 567;
    // The page, in whole centimetres, and what the page control takes of it.
    g.Wp = CLng(((Fix(double(r.Larghezza) / LS) + 1) * LS / 567.0) * z);
    g.Hp = CLng(((Fix(double(r.Altezza) / LH) + 1) * LH / 567.0) * z);
    const qint32 limite = qint32(Fix(LimitePaginaTwip / 567.0));
    g.Wa = std::min(g.Wp, limite);
    g.Ha = std::min(g.Hp, limite);
    // The sliders.
    static_cast<CursoreAnteprima&>(g.Slider1) = cursore1;
    static_cast<CursoreAnteprima&>(g.Slider2) = cursore2;
    cursoreAsse(g.Slider1, g.Wp, g.Wa, viewportW / 1134.0, z, u, stato.SezioneX, Silenzioso, 229, g.messaggi);
    cursoreAsse(g.Slider2, g.Hp, g.Ha, viewportH / 1134.0, z, u, stato.SezioneY, Silenzioso, 228, g.messaggi);
    const qint32 SW = g.ScalaLarghezza();
    const qint32 SH = g.ScalaAltezza();
    if (SegmentoOrizzontale && *SegmentoOrizzontale > 0) g.Ox = CLng((*SegmentoOrizzontale - 1) * double(SW));
    if (SegmentoVerticale && *SegmentoVerticale > 0) g.Oy = CLng((*SegmentoVerticale - 1) * double(SH));
    g.dimensioneCarattere = r.DimensioneCarattere * z;
    collocaCaselle(g, r, z, SW, SH);
    collocaLinee(g, r, z, SW, SH);
    bordiFogli(g, stato.NumeroLine2, LS, LH, S2, z, SW, SH);
    return g;
}

DisposizioneAnteprima CalcolaRidisegna(double finestraW, double finestraH, double didascalia, double paginaW,
                                       double paginaH, float u) {
    DisposizioneAnteprima d;
    if (u <= 0) u = 567;
    d.viewportH = qint32(finestraH - didascalia - 270);
    d.viewportW = qint32(finestraW - 250);
    d.slider1Top = (d.viewportH - 300) / 567.0;
    d.slider1Width = (d.viewportW - 40) / 567.0;
    d.slider2Left = (d.viewportW - 300) / 567.0;
    d.slider2Height = (d.viewportH - 40) / 567.0;
    d.grande1 = CLng((Fix(paginaW / 20) + 1) * 567.0 / u);
    d.grande2 = CLng((Fix(paginaH / 20) + 1) * 567.0 / u);
    d.piccolo1 = CLng(d.grande1 / 10.0 + 1);
    d.piccolo2 = CLng(d.grande2 / 10.0 + 1);
    return d;
}

qint32 NuovaPosizione(qint32 posizione, int v, int massimo, float u) {
    const double p = double(v) * u / 567.0;
    if (std::fabs(posizione - p) >= 1) return CLng(p);
    if (posizione - p > 0) return posizione > 0 ? posizione - 1 : posizione;
    return posizione < double(massimo) * u / 567.0 ? posizione + 1 : posizione;
}

int ValoreCursore(qint32 posizione, int massimo, float u) {
    const qint64 twip = qint64(posizione) * 567;
    if (massimo > twip / double(u)) return CLng(twip / double(u));
    return massimo;
}

PassoScorrimento ScorriAsse(bool orizzontale, qint32 posizione, qint32 sezione, float z, int massimo, double W,
                            double viewport, float u) {
    PassoScorrimento p;
    p.sezione = sezione;
    const double misura = double(massimo) * z * u / 567.0;
    p.pagina = orizzontale ? Fix(misura) == CLng(W) : misura == double(CLng(W));
    if (p.pagina) {
        p.bordo = -double(posizione) * z;
        p.grande = CLng((Fix(W / 20) + 1) * 567.0 / u);
        p.piccolo = CLng(p.grande / 10.0 + 1);
        return p;
    }
    const double h = viewport / 1134.0;
    const qint32 k = CLng(Fix((posizione * double(z) - h) / W) + 1);
    if (k != sezione) {
        p.nuovaSezione = true;
        p.sezione = k;
        p.bordo = BordoDopoSezione(posizione, k, z, W, viewport);
    } else {
        p.bordo = (sezione - 1) * W - posizione * double(z);
    }
    return p;
}

double BordoDopoSezione(qint32 posizione, qint32 sezione, float z, double W, double viewport) {
    return (sezione - 1) * W - posizione * double(z) - viewport / 1134.0;
}

int TastoAnteprima(int tasto, const CursoreAnteprima& c1, const CursoreAnteprima& c2, int& valore) {
    int cursore = 0;
    int passo = 0;
    bool avanti = true;
    switch (tasto) {
    case 33: cursore = 2; passo = c2.grande; avanti = false; break;   // Page Up
    case 34: cursore = 2; passo = c2.grande; break;                   // Page Down
    case 35: cursore = 1; passo = c1.grande; break;                   // End
    case 36: cursore = 1; passo = c1.grande; avanti = false; break;   // Home
    case 37: cursore = 1; passo = c1.piccolo; avanti = false; break;  // Left
    case 38: cursore = 2; passo = c2.piccolo; avanti = false; break;  // Up
    case 39:                                                          // Right
    case 119: cursore = 1; passo = c1.piccolo; break;                 // F8
    case 40: cursore = 2; passo = c2.piccolo; break;                  // Down
    default: return 0;
    }
    const CursoreAnteprima& c = cursore == 1 ? c1 : c2;
    if (avanti ? c.valore >= c.massimo : c.valore <= 0) return 0;
    valore = std::clamp(avanti ? c.valore + passo : c.valore - passo, 0, std::max(c.massimo, 0));
    return cursore;
}

std::vector<std::shared_ptr<RecordAnteprima>>& RecordAnteprime() {
    static std::vector<std::shared_ptr<RecordAnteprima>> r;
    return r;
}

RecordAnteprima* RecordDelRiga(int r) {
    auto& t = RecordAnteprime();
    return r >= 0 && r < int(t.size()) ? t[size_t(r)].get() : nullptr;
}

RecordAnteprima* RecordDiRiga(int r) { return Anteprime.InUso(r) ? RecordDelRiga(r) : nullptr; }

RecordAnteprima* RecordAttivo() { return RecordDiRiga(IndiceAnteprima); }

VistaAnteprima* AnteprimaAttiva() { return dynamic_cast<VistaAnteprima*>(Anteprime.Attiva()); }

QString DidascaliaAnteprima(int k, quint8 numeroGrafico, const QString& archivio) {
    QString t = QString::number(k + 1) + QStringLiteral(" - ") + VocStr(167) + QStringLiteral(" - ") + archivio;
    if (numeroGrafico != 0) t = QStringLiteral("|") + QString::number(numeroGrafico) + QStringLiteral("| ") + t;
    return t;
}

bool AnteprimaNuova(quint8 NumeraGrafico) {
    CampiAnteprima campi;
    campi.twipPerUnita = TwipPerUnita;
    TipoFinestraAttiva = 5;
    FormAttiva = Vista::Anteprima;
    const auto& nuova = Servizi().NuovaAnteprima;
    if (!nuova) return false;
    VistaAnteprima* v = nuova(campi);
    if (!v) return false;
    const int k = v->Riga();
    // The record of the row, parallel to the previews' table; a reused row gets a new one.
    auto& tabella = RecordAnteprime();
    if (k >= int(tabella.size())) tabella.resize(size_t(k) + 1);
    tabella[size_t(k)] = std::make_shared<RecordAnteprima>();
    tabella[size_t(k)]->InUso = 1;
    tabella[size_t(k)]->Archivio = ArchivioCorrente;
    tabella[size_t(k)]->NumeroGrafico = NumeraGrafico;
    IndiceNuovaAnteprima = k;
    IndiceAnteprima = k;
    AnteprimeAperte = 1;
    v->ImpostaDidascalia(DidascaliaAnteprima(k, NumeraGrafico, ArchivioCorrente));
    v->ImpostaSfondo(ColoreSfondo);
    return true;
}

namespace {

VistaAnteprima* vistaDiRiga(int k) { return dynamic_cast<VistaAnteprima*>(Anteprime.Finestra(k)); }

// The chart just laid out into the record r; zoom 1.
void salvaIn(RecordAnteprima* r, const TabellaLinee& Linee, qint32 Larghezza, qint32 Altezza) {
    r->Larghezza = Larghezza;
    r->Altezza = Altezza;
    r->Zoom = 1;
    r->Alimentazione = Stampante.AlimentazioneCarta;
    r->Orientamento = Stampante.OrientamentoStampa;
    r->Carta = Stampante.FormatoCarta;
    r->LarghezzaFoglio = Stampante.LarghezzaFoglio;
    r->AltezzaFoglio = Stampante.AltezzaFoglio;
    r->MargineSinistro = Stampante.MargineSinistroStampa;
    r->MargineAlto = Stampante.MargineAltoStampa;
    r->LarghezzaStampabile = Stampante.LarghezzaStampabile;
    r->AltezzaStampabile = Stampante.AltezzaStampabile;
    r->NomeCarattere = NomeCarattere;
    r->DimensioneCarattere = float(CarattereDumbLab().pointSizeF());
    r->Corsivo = CarattereCorsivo;
    r->Grassetto = CarattereGrassetto;
    r->TwipPerUnita = TwipPerUnita;
    r->Caselle = CaselleAlbero;
    r->Linee = Linee.empty() ? TabellaLinee{{0, 0, 0, 0}} : Linee;
}

// Shows the record r in the preview v at a factor, by segments when the page is too large.
void zoomIn(RecordAnteprima* r, VistaAnteprima* v, float FattoreZoom, bool Silenzioso,
            std::optional<int> SegmentoOrizzontale, std::optional<int> SegmentoVerticale) {
    if (!r || !v) return;
    try {
        Stampante.LarghezzaStampabile = r->LarghezzaStampabile;
        Stampante.AltezzaStampabile = r->AltezzaStampabile;
        Stampante.MargineSinistroStampa = r->MargineSinistro;
        Stampante.MargineAltoStampa = r->MargineAlto;
        Stampante.AlimentazioneCarta = r->Alimentazione;
        Stampante.OrientamentoStampa = r->Orientamento;
        if (r->Carta == 256) {
            Stampante.LarghezzaFoglio = r->LarghezzaFoglio;
            Stampante.AltezzaFoglio = r->AltezzaFoglio;
        }
        v->AbilitaAnteprima(false);
        const GeometriaZoom g =
            CalcolaZoom(*r, FattoreZoom, Silenzioso, SegmentoOrizzontale, SegmentoVerticale, v->Stato(),
                        v->LarghezzaViewport(), v->AltezzaViewport(), TwipPerUnita, float(dimensioneFontGrafico()),
                        v->LeggiCursore(1), v->LeggiCursore(2));
        for (const auto& [numero, segmenti] : g.messaggi) {
            Chiedi({.testo = numero, .parametri = {QString::number(segmenti)}});
        }
        v->ApplicaZoom(g);
        v->AbilitaAnteprima(true);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("AnteprimaZoom"), 0);
        v->AbilitaAnteprima(true);
    }
}

}  // namespace

void SalvaAnteprima(const TabellaLinee& Linee, qint32 Larghezza, qint32 Altezza) {
    if (RecordAnteprima* r = RecordAttivo()) salvaIn(r, Linee, Larghezza, Altezza);
}

void MostraAnteprimaCarta(qint32 W, qint32 H, const TabellaLinee& linee, bool multiplo, bool adattato) {
    const qint32 LS = std::max<qint32>(Stampante.LarghezzaStampabile, 1);
    const qint32 LH = std::max<qint32>(Stampante.AltezzaStampabile, 1);
    const double PW = CLng((Fix(double(W) / LS) + 1) * LS / 567.0);
    const double PH = CLng((Fix(double(H) / LH) + 1) * LH / 567.0);
    // A preview made again keeps its window, its caption and its zoom.
    const int rifare = RigaAnteprimaDaRifare;
    const bool ancora = rifare >= 0 && RecordDiRiga(rifare) && vistaDiRiga(rifare);
    if (!ancora && !AnteprimaNuova(multiplo ? NumeroGrafico : 0)) return;
    RecordAnteprima* r = ancora ? RecordDiRiga(rifare) : RecordAttivo();
    VistaAnteprima* v = ancora ? vistaDiRiga(rifare) : AnteprimaAttiva();
    if (!r || !v) return;
    const float zoom = ancora ? r->Zoom : 1;
    // The chart is its root's: the first box.
    r->IdRadice = CaselleAlbero.empty() ? QString() : CaselleAlbero[0].IdIndividuo;
    r->Linea = LineaAlbero ? 2 : 1;
    r->Generazioni = NumeroGenerazioni;
    r->Adattato = adattato;
    const double S2 = dimensioneFontGrafico();
    const int Cv = int(Fix(PW / (LS / 567.0))) + 1;
    const double righe = (LH - 30 * S2) / 567.0;
    const int Rh = righe > 0 ? int(Fix(PH / righe)) + 1 : 1;
    v->Stato().NumeroLine2 = Cv + Rh + 1;
    salvaIn(r, linee, W, H);
    r->Zoom = zoom;
    // Made again, the chart shows the segment it showed and says nothing about its
    // segments a second time.
    if (ancora) zoomIn(r, v, zoom, true, v->Stato().SezioneX, v->Stato().SezioneY);
    else zoomIn(r, v, zoom, false, std::nullopt, std::nullopt);
}

void AnteprimaZoom(float FattoreZoom, bool Silenzioso, std::optional<int> SegmentoOrizzontale,
                   std::optional<int> SegmentoVerticale) {
    zoomIn(RecordAttivo(), AnteprimaAttiva(), FattoreZoom, Silenzioso, SegmentoOrizzontale, SegmentoVerticale);
}

void ZoomAnteprima(float Z) {
    RecordAnteprima* r = RecordAttivo();
    VistaAnteprima* v = AnteprimaAttiva();
    if (!r || !v) return;
    if (r->Zoom == Z) return;
    r->Zoom = Z;
    const double u = TwipPerUnita > 0 ? TwipPerUnita : 567;
    auto segmento = [&](int cursore, double V, double P) {
        if (P <= 0) return qint32(1);
        const double S = v->LeggiCursore(cursore).valore;
        return CLng(Fix((S * Z * u / 567.0 - V / 1134.0) / P) + 1);
    };
    v->Stato().SezioneX = segmento(1, v->LarghezzaViewport(), v->LarghezzaPagina());
    v->Stato().SezioneY = segmento(2, v->AltezzaViewport(), v->AltezzaPagina());
    AnteprimaZoom(Z, false);
}

}  // namespace stirpo
