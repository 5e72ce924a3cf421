#include "charts/output/EsportaPowerPoint.h"

#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/PaginaUtile.h"
#include "charts/TestiCaselle.h"
#include "charts/output/EsportaSvg.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/ServiziSistema.h"
#include "shell/Unita.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "windows/Servizi.h"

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
    return std::make_unique<CostruttorePpt>();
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
    for (size_t k = 0; k < ultima; ++k) {
        CaselleAlbero[k].CasellaY += dy;
        CaselleAlbero[k].CasellaX += dx;
    }
    if (AdattaPagina == 1) return;
    if (CentraOrizzontale) {
        SpostamentoYPpt = vicino32(((std::trunc(double(AltezzaGrafico) / AltezzaUtilePpt) + 1) * AltezzaUtilePpt -
                                    AltezzaGrafico) / 2.0 + MargineAltoPpt);
        for (size_t k = 0; k < ultima; ++k) {
            CaselleAlbero[k].CasellaY += SpostamentoYPpt;
            CaselleAlbero[k].CasellaX += MargineSinistroPpt;
        }
    }
    if (CentraVerticale) {
        SpostamentoXPpt = vicino32(((std::trunc(double(LarghezzaGrafico) / LarghezzaUtilePpt) + 1) * LarghezzaUtilePpt -
                                    LarghezzaGrafico) / 2.0 + MargineSinistroPpt);
        for (size_t k = 0; k < ultima; ++k) {
            CaselleAlbero[k].CasellaX += SpostamentoXPpt;
            CaselleAlbero[k].CasellaY += MargineAltoPpt;
        }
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
// is given, else on the long jobs' intervals by this writer's own clock.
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

void scrivi(qint32 UltimaCasella, qint32 AltezzaGrafico, qint32 LarghezzaGrafico, const TabellaLinee& Linee,
            bool AlberoMultiplo, qint32& ContaGrafici, LavoroLungo* lavoro) {
    Stato& s = stato();
    if (!s.destinazione) {
        s.destinazione = nuovaDestinazione();
        s.destinazione->NuovaPresentazione();
    }
    DestinazionePpt& d = *s.destinazione;
    const QString testoCaselle = VocStr(kTestoCaselle);
    const QString testoLinee = VocStr(kTestoLinee);
    avanzamento(QString(), QString());
    presenter().yield();
    calcolaUtili();
    if (!paginaUtilizzabile(false)) return;
    if (!AlberoMultiplo || ContaGrafici == 0) {
        d.ImpostaPagina(LarghezzaPaginaPpt / 20.0, AltezzaPaginaPpt / 20.0);
        FormatoPredefinitoPpt f;
        f.coloreRiempimento = ColoreFondoPpt;
        d.FormaPredefinita(f);
        d.Attiva();
    }
    const qint32 Wc = std::min(LarghezzaGrafico, LarghezzaUtilePpt);
    const qint32 Hc = std::min(AltezzaGrafico, AltezzaUtilePpt);
    d.OrientamentoDiapositive(Wc <= Hc ? 2 : 1);
    calcolaUtili();
    const qint32 C = LarghezzaGrafico / LarghezzaUtilePpt + 1;
    const qint32 R = AltezzaGrafico / AltezzaUtilePpt + 1;
    const double ms = MargineSinistroPpt / 20.0;
    const double imbottitura = vicino(ImbottituraCasella() / 20.0);
    const double ma = MargineAltoPpt / 20.0;
    const size_t ultima = size_t(std::clamp<qint64>(qint64(UltimaCasella) + 1, 0, qint64(CaselleAlbero.size())));
    const size_t segmenti = Linee.empty() ? 0 : Linee.size() - 1;
    // The frame of each column of slides across and of each row down: its offset, its
    // first edge and its size, in points.
    std::vector<Fascia> colonne(size_t(std::max<qint32>(C, 0))), righe(size_t(std::max<qint32>(R, 0)));
    for (qint32 i = 0; i < C; ++i) {
        const double sx = i == 0 ? SpostamentoXPpt : 0;
        double FW = vicino((Wc + SpessoreCornice) / 20.0);
        if (C > 1 && (i == 0 || i == C - 1)) {
            FW = vicino(FW - SpostamentoXPpt / 20.0);
            if (SpostamentoXPpt == 0 && i > 0) FW = vicino(FW - (double(C) * Wc - LarghezzaGrafico) / 20.0);
        }
        colonne[size_t(i)] = {vicino(Wc / 20.0 * i), vicino((sx + MargineSinistroPpt) / 20.0), FW};
    }
    for (qint32 j = 0; j < R; ++j) {
        const double sy = j == 0 ? SpostamentoYPpt : 0;
        double FH = vicino(Hc / 20.0);
        if (R > 1 && (j == 0 || j == R - 1)) {
            FH = vicino(FH - SpostamentoYPpt / 20.0);
            if (SpostamentoYPpt == 0 && j > 0) FH = vicino(FH - (double(R) * Hc - AltezzaGrafico) / 20.0);
        }
        righe[size_t(j)] = {vicino(Hc / 20.0 * j), vicino((MargineAltoPpt + sy) / 20.0), FH};
    }

    // Each piece is put on its slides once: the columns whose frame takes it across by the
    // rows whose frame takes it down, each tested once. A slide's pieces keep the order of
    // the tables: box by box its text, then its picture; then the connectors.
    const size_t diapositive = colonne.size() * righe.size();
    std::vector<std::vector<qint32>> forme(diapositive), linee(diapositive);
    std::vector<qint32> across, down;
    const auto distribuisci = [&](std::vector<std::vector<qint32>>& su, qint32 voce, const auto& prende) {
        across.clear();
        for (qint32 i = 0; i < C; ++i)
            if (prende(true, colonne[size_t(i)])) across.push_back(i);
        if (across.empty()) return;
        down.clear();
        for (qint32 j = 0; j < R; ++j)
            if (prende(false, righe[size_t(j)])) down.push_back(j);
        for (const qint32 i : across)
            for (const qint32 j : down) su[size_t(i) * size_t(R) + size_t(j)].push_back(voce);
    };
    for (size_t k = 0; k < ultima; ++k) {
        const CasellaAlbero& b = CaselleAlbero[k];
        distribuisci(forme, qint32(2 * k), [&](bool x, const Fascia& f) {
            if (x) {
                const double L = vicino((b.CasellaX + b.TestoX) / 20.0 - f.o);
                return dentro(L, L + vicino(b.TestoLarghezza / 20.0), ms, f.inizio + f.misura, false);
            }
            const double T = vicino((b.CasellaY + b.TestoY) / 20.0 - f.o);
            return dentro(T, T + vicino(b.TestoAltezza / 20.0), ma, f.inizio + f.misura, false);
        });
        if (b.ImmagineFile.isEmpty()) continue;
        distribuisci(forme, qint32(2 * k + 1), [&](bool x, const Fascia& f) {
            if (x) {
                const double L = vicino((b.CasellaX + b.ImmagineX) / 20.0 - f.o);
                return dentro(L, L + vicino(b.ImmagineLarghezza / 20.0), ms, f.inizio + f.misura, false);
            }
            const double T = vicino((b.CasellaY + b.ImmagineY) / 20.0 - f.o);
            return dentro(T, T + vicino(b.ImmagineAltezza / 20.0), ma, f.inizio + f.misura, false);
        });
    }
    for (size_t c = 0; c < segmenti; ++c) {
        const SegmentoLinea& l = Linee[c];
        distribuisci(linee, qint32(c), [&](bool x, const Fascia& f) {
            if (x) return dentro(vicino(l[0] / 20.0 - f.o), vicino(l[2] / 20.0 - f.o), ms, f.inizio + f.misura, true);
            return dentro(vicino(l[1] / 20.0 - f.o), vicino(l[3] / 20.0 - f.o), ma, f.inizio + f.misura, false);
        });
    }

    Ritmo ritmo(lavoro);
    for (qint32 i = 0; i < C; ++i) {
        for (qint32 j = 0; j < R; ++j) {
            const Fascia& colonna = colonne[size_t(i)];
            const Fascia& fila = righe[size_t(j)];
            const double ox = colonna.o, oy = fila.o;
            ++ContaGrafici;
            const QString riga = QStringLiteral("Slide %1").arg(ContaGrafici);
            avanzamento(riga, QString());
            d.AggiungiDiapositiva(ContaGrafici);
            if (AdattaPagina == 1) d.DimensioniDiapositive(LarghezzaGrafico / 20.5, AltezzaGrafico / 20.5);
            presenter().yield();
            const int cornice = d.AggiungiRettangolo(colonna.inizio, fila.inizio, colonna.misura, fila.misura);
            d.RiempimentoVisibile(cornice, false);
            d.LineaMotivo(cornice, kMotivoCornice, 3, CornicePaginaPpt);
            const size_t s = size_t(i) * size_t(R) + size_t(j);
            int n = 2;
            for (const qint32 voce : forme[s]) {
                ritmo.passo([&] { avanzamento(riga, testoCaselle + QLatin1Char(' ') + QString::number(n)); });
                const CasellaAlbero& b = CaselleAlbero[size_t(voce / 2)];
                if (voce % 2 == 0) {
                    const double L = vicino((b.CasellaX + b.TestoX) / 20.0 - ox);
                    const double W = vicino(b.TestoLarghezza / 20.0);
                    const double T = vicino((b.CasellaY + b.TestoY) / 20.0 - oy);
                    const double H = vicino(b.TestoAltezza / 20.0);
                    // The outline keeps its room around the text, which stays where it was
                    // laid out.
                    const int forma = d.AggiungiRettangolo(L - imbottitura, T - imbottitura, W + 2 * imbottitura,
                                                           H + 2 * imbottitura);
                    d.RiempimentoVisibile(forma, UsaColoreFondoPpt);
                    d.TestoForma(forma, TestoFormaPpt{b.TestoCasella, NomeCarattere, DimensioneCarattere,
                                                      CarattereGrassetto, CarattereCorsivo, imbottitura});
                    // The boxes' outline follows the frame option of the boxes.
                    d.LineaVisibile(forma, CorniceCasellePpt);
                    ++n;
                    continue;
                }
                const double L = vicino((b.CasellaX + b.ImmagineX) / 20.0 - ox);
                const double W = vicino(b.ImmagineLarghezza / 20.0);
                const double T = vicino((b.CasellaY + b.ImmagineY) / 20.0 - oy);
                const double H = vicino(b.ImmagineAltezza / 20.0);
                // A picture that cannot be read leaves the box without it.
                const int forma = d.AggiungiImmagine(b.ImmagineFile, L, T, W, H);
                if (forma > 0) {
                    d.LineaVisibile(forma, false);
                    ++n;
                }
            }
            const int m = n;
            for (const qint32 voce : linee[s]) {
                ritmo.passo([&] { avanzamento(riga, testoLinee + QLatin1Char(' ') + QString::number(n - m)); });
                const SegmentoLinea& l = Linee[size_t(voce)];
                const double x1 = vicino(l[0] / 20.0 - ox), x2 = vicino(l[2] / 20.0 - ox);
                const double y1 = vicino(l[1] / 20.0 - oy), y2 = vicino(l[3] / 20.0 - oy);
                const int forma = d.AggiungiLinea(x1, y1, x2, y2);
                d.LineaVisibile(forma, true);
                d.InFondo(forma);
                ++n;
            }
        }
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
    const PresentazionePpt* modello = d->Modello();
    if (!modello || modello->diapositive.empty()) return true;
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
    ScrittorePptx scrittore;
    if (!scrittore.scrivi(*modello, percorso)) {
        ImpostaErrore(75, percorso + QStringLiteral(": ") + scrittore.errorString());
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
