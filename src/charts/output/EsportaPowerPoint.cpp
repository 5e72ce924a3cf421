#include "charts/output/EsportaPowerPoint.h"

#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PaginaUtile.h"
#include "charts/TestiCaselle.h"
#include "charts/output/EsportaSvg.h"
#include "charts/print/StampaFogli.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"

#include <QDir>
#include <cmath>
#include <vector>

namespace stirpo {

namespace {

constexpr int kTestoCaselle = 534;
constexpr int kTestoLinee = 557;
constexpr int kPaginaSenzaSpazio = 10910;
constexpr int kTitoloSalva = 10911;
constexpr int kFiltroPptx = 10912;
constexpr int kMotivoCornice = 43;

struct Stato {
    std::unique_ptr<DestinazionePpt> destinazione;
    QString radice;
    QString ultimoFile;
    FabbricaDestinazionePpt fabbrica;
};

Stato& stato() {
    static Stato s;
    return s;
}

std::unique_ptr<DestinazionePpt> nuovaDestinazione() {
    if (stato().fabbrica) return stato().fabbrica();
    return std::make_unique<CostruttorePpt>(CostruttorePpt::Modo::DiapositivaPerDiapositiva);
}

// The nearest whole number, a half to the even neighbour.
double vicino(double v) { return std::nearbyint(v); }
qint32 vicino32(double v) { return qint32(std::nearbyint(v)); }

void mostraFinestre(bool mostra) {
    if (const auto& finestre = Servizi().MostraFinestreGrafico) finestre(mostra);
}

void calcolaUtili() {
    LarghezzaUtilePpt = LarghezzaPaginaPpt - 2 * MargineSinistroPpt;
    AltezzaUtilePpt = AltezzaPaginaPpt - 2 * MargineAltoPpt;
}

// Margins that leave no room on the page cannot be cut into slides: said once per chart,
// by the prepare pass.
bool paginaUtilizzabile(bool avvisa) {
    if (LarghezzaUtilePpt > 0 && AltezzaUtilePpt > 0) return true;
    if (avvisa) Avviso(kPaginaSenzaSpazio, 2);
    return false;
}

void prepara(qint32 UltimaCasella, qint32 AltezzaGrafico, qint32 LarghezzaGrafico, bool AlberoMultiplo,
             qint32 ContaGrafici) {
    Stato& s = stato();
    if (!AlberoMultiplo || ContaGrafici == 0 || !s.destinazione) {
        s.destinazione = nuovaDestinazione();
        s.destinazione->NuovaPresentazione();
        s.radice = CaselleAlbero.empty() ? QString() : CaselleAlbero[0].IdIndividuo;
    }
    ImpostaScalaAlbero(false);
    calcolaUtili();
    SpostamentoXPpt = 0;
    SpostamentoYPpt = 0;
    if (!paginaUtilizzabile(true)) return;
    const size_t ultima = size_t(std::clamp<qint64>(qint64(UltimaCasella) + 1, 0, qint64(CaselleAlbero.size())));
    // The font's room and the margin; no 16-bit bound, so that wide margins stay whole.
    const qint32 dy = vicino32(double(DimensioneCarattere) * 10 + MargineAltoPpt);
    const qint32 dx = vicino32(double(DimensioneCarattere) * 10 + MargineSinistroPpt);
    const auto sposta = [ultima](qint32 x, qint32 y) {
        for (size_t k = 0; k < ultima; ++k) {
            CaselleAlbero[k].CasellaX += x;
            CaselleAlbero[k].CasellaY += y;
        }
    };
    sposta(dx, dy);
    if (AdattaPagina == 1) return;
    if (CentraOrizzontale) {
        SpostamentoYPpt = vicino32(((std::trunc(double(AltezzaGrafico) / AltezzaUtilePpt) + 1) * AltezzaUtilePpt -
                                    AltezzaGrafico) / 2.0 + MargineAltoPpt);
        sposta(MargineSinistroPpt, SpostamentoYPpt);
    }
    if (CentraVerticale) {
        SpostamentoXPpt = vicino32(((std::trunc(double(LarghezzaGrafico) / LarghezzaUtilePpt) + 1) * LarghezzaUtilePpt -
                                    LarghezzaGrafico) / 2.0 + MargineSinistroPpt);
        sposta(SpostamentoXPpt, MargineAltoPpt);
    }
}

void avanzamento(const QString& diapositiva, const QString& conteggio) {
    MonitorMostra(QString(), QStringLiteral("PowerPoint"), diapositiva, conteggio);
}

// A column of slides across, or a row down: the chart's offset on it, the first edge of
// its frame and the frame's size, in points.
struct Fascia {
    double o = 0, inizio = 0, misura = 0;
};

// The progress inside a slide, paced by time: by the chart command's long job when one
// runs, else on the long jobs' intervals by this writer's own clock.
class Ritmo {
public:
    explicit Ritmo(LavoroLungo* lavoro) : lavoro_(lavoro) {}
    template <typename F>
    void passo(F&& mostra) {
        if (lavoro_) {
            lavoro_->passo(mostra);
            return;
        }
        const qint64 t = MillisecondiSistema();
        if (avanzamento_.passa(t)) mostra();
        if (turno_.passa(t)) presenter().yield();
    }

private:
    LavoroLungo* lavoro_;
    Cadenza avanzamento_{IntervalloAvanzamento, MillisecondiSistema()};
    Cadenza turno_{IntervalloTurno, MillisecondiSistema()};
};

// Across or down: the start lies inside the frame and past the margin, or the piece
// crosses the margin. Boxes may start on the frame's far edge, lines may not.
bool dentro(double inizio, double fine, double margine, double limite, bool stretto) {
    const bool primaDelLimite = stretto ? inizio < limite : inizio <= limite;
    return (primaDelLimite && inizio >= margine) || (inizio <= margine && margine <= fine);
}

// The page and the default shape of a new presentation; false when the page leaves no
// room for a chart.
bool impostaPresentazione(DestinazionePpt& d, bool AlberoMultiplo, qint32 ContaGrafici) {
    calcolaUtili();
    if (!paginaUtilizzabile(false)) return false;
    if (!AlberoMultiplo || ContaGrafici == 0) {
        d.ImpostaPagina(LarghezzaPaginaPpt / 20.0, AltezzaPaginaPpt / 20.0);
        FormatoPredefinitoPpt f;
        f.coloreRiempimento = ColoreFondoPpt;
        d.FormaPredefinita(f);
        d.Attiva();
    }
    return true;
}

// One direction of the grid of slides a chart is cut into: the frame of each column
// across (or row down) in points, the margin that bounds what a slide takes, the usable
// part of a slide and the furthest edge of a frame.
struct Asse {
    std::vector<Fascia> fasce;
    double margine = 0, passo = 0, limite = 0;

    // The frames worth testing for a piece whose start and end lie within basso and alto
    // (points of the chart): a frame's offset is within half a point of passo times its
    // number and a rounded position within half a point of its own, so a frame further off
    // cannot take the piece (a piece is taken from its start up to the frame's far edge or
    // the margin, or when it crosses the margin). All of them when the step is not
    // positive.
    std::pair<qint64, qint64> Candidate(double basso, double alto) const {
        const qint64 n = qint64(fasce.size());
        if (!(passo > 0)) return {0, n - 1};
        const double primo = std::floor((basso - 1 - std::max(limite, margine)) / passo) - 1;
        const double ultimo = std::ceil((alto + 1 - margine) / passo) + 1;
        return {qint64(std::clamp(primo, 0.0, double(n))), qint64(std::clamp(ultimo, -1.0, double(n - 1)))};
    }
};

// The frames of the columns (or rows) of one direction: n frames of a chart misura long,
// each a usable part wide, the first shifted by the centring.
Asse asse(qint32 n, qint32 utile, qint32 misura, qint32 spostamento, qint32 margine, qint32 spessore) {
    Asse a;
    a.fasce.resize(size_t(std::max<qint32>(n, 0)));
    a.margine = margine / 20.0;
    a.passo = utile / 20.0;
    for (qint32 i = 0; i < n; ++i) {
        const double s = i == 0 ? spostamento : 0;
        double lato = vicino((utile + spessore) / 20.0);
        if (n > 1 && (i == 0 || i == n - 1)) {
            lato = vicino(lato - spostamento / 20.0);
            if (spostamento == 0 && i > 0) lato = vicino(lato - (double(n) * utile - misura) / 20.0);
        }
        const Fascia f{vicino(utile / 20.0 * i), vicino((s + margine) / 20.0), lato};
        a.fasce[size_t(i)] = f;
        a.limite = i == 0 ? f.inizio + f.misura : std::max(a.limite, f.inizio + f.misura);
    }
    return a;
}

struct GrigliaDiapositive {
    Asse colonne, righe;
    size_t Diapositive() const { return colonne.fasce.size() * righe.fasce.size(); }
    size_t Indice(size_t i, size_t j) const { return i * righe.fasce.size() + j; }
};

GrigliaDiapositive grigliaDiapositive(qint32 LarghezzaGrafico, qint32 AltezzaGrafico, qint32 Wc, qint32 Hc) {
    return {asse(LarghezzaGrafico / LarghezzaUtilePpt + 1, Wc, LarghezzaGrafico, SpostamentoXPpt, MargineSinistroPpt,
                 SpessoreCornice),
            asse(AltezzaGrafico / AltezzaUtilePpt + 1, Hc, AltezzaGrafico, SpostamentoYPpt, MargineAltoPpt, 0)};
}

// What each slide shows: its box texts and pictures (2 k for the text of box k, 2 k + 1
// for its picture) and its connectors, in the order of the tables.
struct VociDiapositive {
    std::vector<std::vector<qint32>> forme, linee;
};

// A piece along one direction, in points of the chart: where it starts and ends, and a
// box's piece its rounded size.
struct Tratto {
    double inizio = 0, fine = 0, misura = 0;
};

// A box's text or picture along one direction.
Tratto trattoCasella(qint32 casella, qint32 scarto, qint32 misura) {
    const double inizio = (casella + scarto) / 20.0;
    const double lato = vicino(misura / 20.0);
    return {inizio, inizio + lato, lato};
}

// A frame takes a box's piece from its start up to the frame's far edge included, or
// when the piece crosses the margin.
bool prendeCasella(const Tratto& t, const Fascia& f, double margine) {
    const double inizio = vicino(t.inizio - f.o);
    return dentro(inizio, inizio + t.misura, margine, f.inizio + f.misura, false);
}

// A connector across stops before the frame's far edge; down it reaches it.
bool prendeLinea(const Tratto& t, const Fascia& f, double margine, bool attraverso) {
    return dentro(vicino(t.inizio - f.o), vicino(t.fine - f.o), margine, f.inizio + f.misura, attraverso);
}

// Each piece is put on its slides once: the columns whose frame takes it across by the
// rows whose frame takes it down, each tested once, and only the frames near the piece.
VociDiapositive distribuisci(const GrigliaDiapositive& g, size_t ultima, const TabellaLinee& Linee) {
    VociDiapositive v;
    v.forme.resize(g.Diapositive());
    v.linee.resize(g.Diapositive());
    std::vector<size_t> across, down;
    const auto prese = [](const Asse& a, const Tratto& t, std::vector<size_t>& indici, const auto& prende) {
        indici.clear();
        const auto [primo, ultimo] = a.Candidate(std::min(t.inizio, t.fine), std::max(t.inizio, t.fine));
        for (qint64 i = primo; i <= ultimo; ++i)
            if (prende(t, a.fasce[size_t(i)], a.margine)) indici.push_back(size_t(i));
    };
    const auto metti = [&](std::vector<std::vector<qint32>>& su, qint32 voce, const Tratto& x, const Tratto& y,
                           const auto& prendeX, const auto& prendeY) {
        prese(g.colonne, x, across, prendeX);
        if (across.empty()) return;
        prese(g.righe, y, down, prendeY);
        for (const size_t i : across)
            for (const size_t j : down) su[g.Indice(i, j)].push_back(voce);
    };
    for (size_t k = 0; k < ultima; ++k) {
        const CasellaAlbero& b = CaselleAlbero[k];
        metti(v.forme, qint32(2 * k), trattoCasella(b.CasellaX, b.TestoX, b.TestoLarghezza),
              trattoCasella(b.CasellaY, b.TestoY, b.TestoAltezza), prendeCasella, prendeCasella);
        if (b.ImmagineFile.isEmpty()) continue;
        metti(v.forme, qint32(2 * k + 1), trattoCasella(b.CasellaX, b.ImmagineX, b.ImmagineLarghezza),
              trattoCasella(b.CasellaY, b.ImmagineY, b.ImmagineAltezza), prendeCasella, prendeCasella);
    }
    const auto attraverso = [](const Tratto& t, const Fascia& f, double m) { return prendeLinea(t, f, m, true); };
    const auto giu = [](const Tratto& t, const Fascia& f, double m) { return prendeLinea(t, f, m, false); };
    const size_t segmenti = Linee.empty() ? 0 : Linee.size() - 1;
    for (size_t c = 0; c < segmenti; ++c) {
        const SegmentoLinea& l = Linee[c];
        metti(v.linee, qint32(c), {l[0] / 20.0, l[2] / 20.0}, {l[1] / 20.0, l[3] / 20.0}, attraverso, giu);
    }
    return v;
}

// The text of box k on a slide whose chart offset is (ox, oy), inside an outline that
// keeps its room around the text, which stays where it was laid out.
void scriviTesto(DestinazionePpt& d, const CasellaAlbero& b, double ox, double oy, double imbottitura) {
    const double L = vicino((b.CasellaX + b.TestoX) / 20.0 - ox);
    const double W = vicino(b.TestoLarghezza / 20.0);
    const double T = vicino((b.CasellaY + b.TestoY) / 20.0 - oy);
    const double H = vicino(b.TestoAltezza / 20.0);
    const int forma = d.AggiungiRettangolo(L - imbottitura, T - imbottitura, W + 2 * imbottitura, H + 2 * imbottitura);
    d.RiempimentoVisibile(forma, UsaColoreFondoPpt);
    d.TestoForma(forma, TestoFormaPpt{b.TestoCasella, NomeCarattere, DimensioneCarattere, CarattereGrassetto,
                                      CarattereCorsivo, imbottitura});
    // The boxes' outline follows the frame option of the boxes.
    d.LineaVisibile(forma, CorniceCasellePpt);
}

// The picture of box k; false when it cannot be read, which leaves the box without it.
bool scriviImmagine(DestinazionePpt& d, const CasellaAlbero& b, double ox, double oy) {
    const double L = vicino((b.CasellaX + b.ImmagineX) / 20.0 - ox);
    const double W = vicino(b.ImmagineLarghezza / 20.0);
    const double T = vicino((b.CasellaY + b.ImmagineY) / 20.0 - oy);
    const double H = vicino(b.ImmagineAltezza / 20.0);
    const int forma = d.AggiungiImmagine(b.ImmagineFile, L, T, W, H);
    if (forma <= 0) return false;
    d.LineaVisibile(forma, false);
    return true;
}

// A connector, sent behind the boxes.
void scriviLinea(DestinazionePpt& d, const SegmentoLinea& l, double ox, double oy) {
    const double x1 = vicino(l[0] / 20.0 - ox), x2 = vicino(l[2] / 20.0 - ox);
    const double y1 = vicino(l[1] / 20.0 - oy), y2 = vicino(l[3] / 20.0 - oy);
    const int forma = d.AggiungiLinea(x1, y1, x2, y2);
    d.LineaVisibile(forma, true);
    d.InFondo(forma);
}

// The write pass of one chart: slide by slide, its page frame, then box by box its text
// and picture, then its connectors.
class ScritturaDiapositive {
public:
    ScritturaDiapositive(DestinazionePpt& d, const TabellaLinee& Linee, qint32 LarghezzaGrafico, qint32 AltezzaGrafico,
                         LavoroLungo* lavoro)
        : d_(d), linee_(Linee), larghezza_(LarghezzaGrafico), altezza_(AltezzaGrafico),
          imbottitura_(vicino(ImbottituraCasella() / 20.0)), testoCaselle_(VocStr(kTestoCaselle) + QLatin1Char(' ')),
          testoLinee_(VocStr(kTestoLinee) + QLatin1Char(' ')), ritmo_(lavoro) {}

    void Diapositiva(qint32 numero, const Fascia& colonna, const Fascia& fila, const std::vector<qint32>& forme,
                     const std::vector<qint32>& linee) {
        const QString riga = QStringLiteral("Slide %1").arg(numero);
        avanzamento(riga, QString());
        d_.AggiungiDiapositiva(numero);
        if (AdattaPagina == 1) d_.DimensioniDiapositive(larghezza_ / 20.5, altezza_ / 20.5);
        presenter().yield();
        const int cornice = d_.AggiungiRettangolo(colonna.inizio, fila.inizio, colonna.misura, fila.misura);
        d_.RiempimentoVisibile(cornice, false);
        d_.LineaMotivo(cornice, kMotivoCornice, 3, CornicePaginaPpt);
        int n = 2;
        for (const qint32 voce : forme) {
            ritmo_.passo([&] { avanzamento(riga, testoCaselle_ + QString::number(n)); });
            const CasellaAlbero& b = CaselleAlbero[size_t(voce / 2)];
            if (voce % 2 == 0) scriviTesto(d_, b, colonna.o, fila.o, imbottitura_);
            if (voce % 2 == 0 || scriviImmagine(d_, b, colonna.o, fila.o)) ++n;
        }
        const int m = n;
        for (const qint32 voce : linee) {
            ritmo_.passo([&] { avanzamento(riga, testoLinee_ + QString::number(n - m)); });
            scriviLinea(d_, linee_[size_t(voce)], colonna.o, fila.o);
            ++n;
        }
    }

private:
    DestinazionePpt& d_;
    const TabellaLinee& linee_;
    const qint32 larghezza_, altezza_;
    const double imbottitura_;
    const QString testoCaselle_, testoLinee_;
    Ritmo ritmo_;
};

void scrivi(qint32 UltimaCasella, qint32 AltezzaGrafico, qint32 LarghezzaGrafico, const TabellaLinee& Linee,
            bool AlberoMultiplo, qint32& ContaGrafici, LavoroLungo* lavoro) {
    Stato& s = stato();
    if (!s.destinazione) {
        s.destinazione = nuovaDestinazione();
        s.destinazione->NuovaPresentazione();
    }
    DestinazionePpt& d = *s.destinazione;
    avanzamento(QString(), QString());
    presenter().yield();
    if (!impostaPresentazione(d, AlberoMultiplo, ContaGrafici)) return;
    const qint32 Wc = std::min(LarghezzaGrafico, LarghezzaUtilePpt);
    const qint32 Hc = std::min(AltezzaGrafico, AltezzaUtilePpt);
    d.OrientamentoDiapositive(Wc <= Hc ? 2 : 1);
    calcolaUtili();
    const GrigliaDiapositive g = grigliaDiapositive(LarghezzaGrafico, AltezzaGrafico, Wc, Hc);
    const size_t ultima = size_t(std::clamp<qint64>(qint64(UltimaCasella) + 1, 0, qint64(CaselleAlbero.size())));
    const VociDiapositive voci = distribuisci(g, ultima, Linee);
    ScritturaDiapositive scrittura(d, Linee, LarghezzaGrafico, AltezzaGrafico, lavoro);
    // A part of the chart no box falls on, and no connector runs across, would be a slide
    // with its frame alone, or with the end or the corner of a line that reaches into it:
    // it is left out (the rule of the printed sheets), and the slides after it are
    // numbered on.
    std::vector<LineaStampa> linee;
    for (size_t i = 0; i < g.colonne.fasce.size(); ++i)
        for (size_t j = 0; j < g.righe.fasce.size(); ++j) {
            const size_t k = g.Indice(i, j);
            const Fascia& x = g.colonne.fasce[i];
            const Fascia& y = g.righe.fasce[j];
            // The frame's part of the chart, in twips as the connectors are.
            const CellaFoglio cella{(x.o + x.inizio) * 20, (y.o + y.inizio) * 20, (x.o + x.inizio + x.misura) * 20,
                                    (y.o + y.inizio + y.misura) * 20};
            linee.clear();
            for (const qint32 c : voci.linee[k]) {
                const SegmentoLinea& l = Linee[size_t(c)];
                linee.push_back({l[0], l[1], l[2], l[3]});
            }
            if (!CellaConFoglio(!voci.forme[k].empty(), cella, linee)) continue;
            scrittura.Diapositiva(++ContaGrafici, g.colonne.fasce[i], g.righe.fasce[j], voci.forme[k], voci.linee[k]);
        }
}

}  // namespace

void EsportaPowerPoint(bool Prepara, qint32 UltimaCasella, qint32& AltezzaGrafico, qint32& LarghezzaGrafico,
                       const TabellaLinee& Linee, bool AlberoMultiplo, qint32& ContaGrafici, bool UltimoGrafico,
                       LavoroLungo* Lavoro) {
    if (Prepara) {
        prepara(UltimaCasella, AltezzaGrafico, LarghezzaGrafico, AlberoMultiplo, ContaGrafici);
        return;
    }
    // The windows are hidden only while slides are written, so that a chart that fails
    // between the passes never leaves them hidden.
    mostraFinestre(false);
    struct Mostra {
        ~Mostra() { mostraFinestre(true); }
    } mostra;
    scrivi(UltimaCasella, AltezzaGrafico, LarghezzaGrafico, Linee, AlberoMultiplo, ContaGrafici, Lavoro);
    if (UltimoGrafico) ConcludiPowerPoint();
}

bool PresentazioneAperta() { return stato().destinazione != nullptr; }

bool ConcludiPowerPoint() {
    Stato& s = stato();
    if (!s.destinazione) return true;
    const std::unique_ptr<DestinazionePpt> d = std::move(s.destinazione);
    if (d->Vuota()) return true;
    mostraFinestre(true);
    FileRequest r;
    r.save = true;
    r.title = VocStr(kTitoloSalva);
    r.folder = QDir::fromNativeSeparators(CartellaDati);
    r.fileName = (s.radice.isEmpty() ? QStringLiteral("Stirpo") : s.radice) + QStringLiteral(".pptx");
    r.filter = VocStr(kFiltroPptx) + QStringLiteral("|*.pptx");
    r.defaultExtension = QStringLiteral("pptx");
    QString percorso;
    if (!presenter().chooseFile(r, &percorso) || percorso.isEmpty()) return true;
    percorso = QDir::fromNativeSeparators(percorso);
    if (!percorso.endsWith(QStringLiteral(".pptx"), Qt::CaseInsensitive)) percorso += QStringLiteral(".pptx");
    QString errore;
    if (!d->Salva(percorso, errore)) {
        ImpostaErrore(75, percorso + QStringLiteral(": ") + errore);
        SegnalaErrore(QStringLiteral("EsportaPowerPoint"), 8);
        return false;
    }
    s.ultimoFile = percorso;
    ApriFileScritto(percorso);
    return true;
}

void ImpostaFabbricaPpt(FabbricaDestinazionePpt fabbrica) { stato().fabbrica = std::move(fabbrica); }

QString UltimoFilePpt() { return stato().ultimoFile; }

void AzzeraEsportaPowerPoint() {
    stato() = Stato{};
    AzzeraPaginaUtile();
    SpostamentoXPpt = 0;
    SpostamentoYPpt = 0;
}

}  // namespace stirpo
