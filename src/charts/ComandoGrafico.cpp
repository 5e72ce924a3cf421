#include "charts/ComandoGrafico.h"

#include "charts/AlberoLavoro.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/RialzaImpostaStampa.h"
#include "charts/layout/AnteprimaRiempi.h"
#include "charts/output/EsportaPowerPoint.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/FinestreRelazione.h"
#include "windows/RadiceVista.h"

#include <QScopedValueRollback>

#include <optional>

namespace stirpo {

namespace {

constexpr int kTitoloLavoro = 10441;
constexpr int kDomandaSchede = 751;
constexpr int kMassimoPassate = 255;

// With one editor open that chose the root from the individuals selector, the selector
// steps aside so that the modeless set-up dialog can be used.
void scostaSelettore() {
    if (!EditorInCorso || PilaFinestre.size() != 1 || StatoElenchi[9] != 1) return;
    if (ElencoRecord* e = ElencoCaricato(9)) e->Disattiva();
}

// The report window of a kind, for the archive.
void apriRelazione(int tipo) { ApriFinestraRelazione(tipo, QString()); }

// The output still open at the end of a command (a presentation, an SVG file) is written,
// so that no run loses its slides; tests may replace this step to record it.
void concludiUscita(qint32& conta) {
    if (const auto& chiudi = PassiGraficoSostituiti().ChiudiUscita) {
        chiudi(conta);
        return;
    }
    if (UscitaPowerPoint) ConcludiPowerPoint();
    if (UscitaSvg) ConcludiSvg();
}

// The person a chart was made for: the command leaves the last one current.
using Radice = RadiceVista;

// Lays out the boxes just built for the output: AnteprimaRiempi with values, as the
// layouts take them by reference.
void disponi(bool adatta, bool rilegge, bool multiplo, qint32& conta, bool ultimo, LavoroLungo& lavoro) {
    AnteprimaRiempi(adatta, rilegge, multiplo, conta, ultimo, &lavoro);
}

// The sheet a fitted chart was turned on goes back to the printer's orientation once the
// chart is laid out (its preview keeps the sheet it was laid out on).
void rimettiFoglio(qint32 orientamento) {
    if (OrientamentoAdattamento != 0) OrientaFoglio(Stampante, orientamento);
    OrientamentoAdattamento = 0;
}

// What the charts of a command gave: the root last charted, and whether a chart was
// stopped, refused or failed.
struct EsitoGrafici {
    std::optional<Radice> ultima;
    bool annullato = false;
};

// A multiple tree: a chart of GenerazioniPerPagina generations for every person ticked in
// the set-up dialog's list; a chart stopped or failed ends the run.
EsitoGrafici alberoMultiplo(LavoroLungo& lavoro) {
    const qint16 generazioniPrima = NumeroGenerazioni;
    struct Ripristina {
        qint16 valore;
        ~Ripristina() { NumeroGenerazioni = valore; }
    } ripristina{generazioniPrima};
    NumeroGenerazioni = GenerazioniPerPagina;
    ++NumeroGrafico;
    qint32 conta = 0;
    EsitoGrafici risultato;
    std::optional<Radice>& ultima = risultato.ultima;
    const int righe = ControlliImpostaStampa ? ControlliImpostaStampa->Persone() : 0;
    for (int i = 1; i <= righe; ++i) {
        // The dialog may close, or its list shrink, while the charts are made.
        DialogoImpostaStampa* d = ControlliImpostaStampa;
        if (!d || d->Persone() == 0 || i > d->Persone()) break;
        if (!d->PersonaSpuntata(i - 1)) continue;
        d->SelezionaPersona(i - 1);
        const RichiestaAlbero richiesta{d->IdPersona(i - 1), LineaAlbero != 0};
        ultima = Radice{richiesta.radice, d->NomePersona(i - 1)};
        bool fine = false;
        int passate = 0;
        const qint32 orientamento = Stampante.OrientamentoStampa;
        do {
            const EsitoAlbero esito = CostruisciAlbero(AlberoCaselle, richiesta, lavoro);
            if (esito.nomeRadice) ultima->nome = *esito.nomeRadice;
            if (esito.annullato) {
                fine = true;
                break;
            }
            d = ControlliImpostaStampa;
            disponi(d && d->Check5(), i == 1, true, conta, d && i == d->Persone(), lavoro);
        } while (PassataAdattamento != 0 && ++passate < kMassimoPassate);
        rimettiFoglio(orientamento);
        if (fine) {
            risultato.annullato = true;
            Interruzione = 0;
            break;
        }
        ScalaAdattamento = 0;
    }
    // A multiple tree whose last person was not ticked never reached its last chart: the
    // presentation still open is saved here, so that no run loses its slides.
    concludiUscita(conta);
    return risultato;
}

// "Fit the page" as the set-up dialog has it for a chart made now: on paper only.
bool adattaDalDialogo() { return UscitaCarta && ControlliImpostaStampa && ControlliImpostaStampa->Check5(); }

// A single tree. "Fit the page" (adattaPagina) on paper: the chart is made again, at the
// scale at which it fits the printable area of one sheet and fills it one way, until it
// does.
EsitoAlbero alberoSingolo(const RichiestaAlbero& richiesta, bool adattaPagina, LavoroLungo& lavoro) {
    ScalaAdattamento = 0;
    PassataAdattamento = 0;
    EsitoAlbero esito;
    int passate = 0;
    const qint32 orientamento = Stampante.OrientamentoStampa;
    do {
        esito = CostruisciAlbero(AlberoCaselle, richiesta, lavoro);
        // A chart that was stopped or failed is not laid out.
        if (esito.annullato) break;
        qint32 conta = 0;
        disponi(adattaPagina, false, false, conta, true, lavoro);
    } while (adattaPagina && PassataAdattamento != 0 && ++passate < kMassimoPassate);
    rimettiFoglio(orientamento);
    ScalaAdattamento = 0;
    PassataAdattamento = 0;
    qint32 conta = 0;
    concludiUscita(conta);
    return esito;
}

// A report of the tree, in the report window of its kind.
EsitoAlbero relazione(quint8 modo, int finestra, const RichiestaAlbero& richiesta, LavoroLungo& lavoro) {
    apriRelazione(finestra);
    return CostruisciAlbero(modo, richiesta, lavoro);
}

// The charts of TipoGrafico for root radice, as one long job.
EsitoGrafici grafici(const QString& radice, LavoroLungo& lavoro) {
    const bool discendenti = LineaAlbero != 0;
    EsitoAlbero esito;
    switch (TipoGrafico) {
    case 0: esito = alberoSingolo({radice, discendenti}, adattaDalDialogo(), lavoro); break;
    case 1: esito = relazione(AlberoRelazione, discendenti ? 6 : 5, {radice, discendenti}, lavoro); break;
    case 2: {
        const bool schede = ChiediSiNo(kDomandaSchede);
        esito = relazione(AlberoHenry, 7, {radice, true, 0, schede}, lavoro);
        break;
    }
    case 3: return alberoMultiplo(lavoro);
    case 4: {
        const bool schede = ChiediSiNo(kDomandaSchede);
        esito = relazione(AlberoCompatto, discendenti ? 15 : 14, {radice, discendenti, 0, schede}, lavoro);
        break;
    }
    default: return {};
    }
    return {Radice{radice, esito.nomeRadice.value_or(RadiceSelezionata().nome)}, esito.annullato};
}

// The charts of radice (a family gives way to the person last chosen); the root of the
// last chart drawn becomes the current record once the production has run to its end.
// True when it was cancelled: a chart stopped, refused or failed, or the job refused.
bool produci(int codice, const QString& radiceScelta) {
    UscitaPowerPoint = codice == GraficoPowerPoint;
    UscitaSvg = codice == GraficoSvg;
    UscitaCarta = codice == GraficoCarta;
    scostaSelettore();
    ImpostaAttesa(true);
    struct FineAttesa {
        ~FineAttesa() { ImpostaAttesa(false); }
    } fineAttesa;
    LavoroLungo lavoro(kTitoloLavoro);
    if (!lavoro.avviato()) return true;
    // A family is no chart root: the person last chosen is.
    const QString radice =
        radiceScelta.startsWith(QLatin1Char('F'), Qt::CaseInsensitive) ? SelezioneScelta[0] : radiceScelta;
    const EsitoGrafici esito = grafici(radice, lavoro);
    // The root of the last chart drawn becomes the current record, with its name.
    if (esito.ultima) RendiCorrente(*esito.ultima);
    else CambiaSelezione({.id = radice});
    return esito.annullato;
}

}  // namespace

bool RifaiAnteprima(int riga) {
    const RecordAnteprima* r = RecordDiRiga(riga);
    if (!r || r->IdRadice.isEmpty() || LavoroInCorso.inCorso) return false;
    if (ArchivioCorrente.isEmpty() || !StessoFile(r->Archivio, ArchivioCorrente) || !ApriData(QString())) return false;
    // The chart is made as a paper chart of one tree, for the preview's row; the settings
    // the command reads are the preview's own for its making only, and whatever the user
    // is doing meanwhile is left as it was.
    const QScopedValueRollback<int> rifare(RigaAnteprimaDaRifare, riga);
    const QScopedValueRollback<qint16> generazioni(*NumeroGenerazioni, r->Generazioni > 0 ? r->Generazioni
                                                                                          : *NumeroGenerazioni);
    const QScopedValueRollback<quint8> linea(*LineaAlbero, r->Linea == 2 ? 1 : 0);
    const QScopedValueRollback<bool> carta(UscitaCarta, true), powerPoint(*UscitaPowerPoint, false),
        svg(*UscitaSvg, false);
    const RichiestaAlbero richiesta{r->IdRadice, r->Linea == 2};
    // The layout places the boxes on the sheets the chart was made for, as a zoom of the
    // preview puts them back; the preview keeps its paper.
    Stampante.LarghezzaStampabile = r->LarghezzaStampabile;
    Stampante.AltezzaStampabile = r->AltezzaStampabile;
    Stampante.MargineSinistroStampa = r->MargineSinistro;
    Stampante.MargineAltoStampa = r->MargineAlto;
    const struct {
        qint32 alimentazione, orientamento, carta, larghezza, altezza;
    } foglio{r->Alimentazione, r->Orientamento, r->Carta, r->LarghezzaFoglio, r->AltezzaFoglio};
    LavoroLungo lavoro(kTitoloLavoro);
    if (!lavoro.avviato()) return false;
    // A fitted chart is fitted again, to the sheet it was laid out on, whatever the set-up
    // dialog says now (or whether it is open at all).
    const bool fatto = !alberoSingolo(richiesta, r->Adattato, lavoro).annullato;
    if (RecordAnteprima* dopo = RecordDiRiga(riga)) {
        dopo->Alimentazione = foglio.alimentazione;
        dopo->Orientamento = foglio.orientamento;
        dopo->Carta = foglio.carta;
        dopo->LarghezzaFoglio = foglio.larghezza;
        dopo->AltezzaFoglio = foglio.altezza;
    }
    return fatto;
}

void AnteprimaRiempi(bool& Adatta, bool& RileggiStampante, bool& AlberoMultiplo, qint32& ContaGrafici,
                     bool& UltimoGrafico, LavoroLungo* Lavoro) {
    if (PosizioneGenerazioni > 2) return;
    if (const auto& disponi = PassiGraficoSostituiti().Disponi) {
        disponi(PosizioneGenerazioni, Adatta, RileggiStampante, AlberoMultiplo, ContaGrafici, UltimoGrafico);
        return;
    }
    switch (PosizioneGenerazioni) {
    case 0: AnteprimaRiempi0(Adatta, RileggiStampante, AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro); break;
    case 1: AnteprimaRiempi1(Adatta, RileggiStampante, AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro); break;
    case 2: AnteprimaRiempi2(Adatta, RileggiStampante, AlberoMultiplo, ContaGrafici, UltimoGrafico, Lavoro); break;
    default: break;
    }
}

bool ComandoGrafico(int Codice, const QString& Radice) {
    ComandoInAttesa = qint16(Codice);
    NuovoComandoInAttesa();
    if (!ApriData(QString())) return true;
    switch (Codice) {
    case GraficoImpostazioni:
        scostaSelettore();
        if (const auto& imposta = Servizi().ImpostaStampa) imposta();
        else GraficoNonDisponibile();
        break;
    case GraficoFogli:
        if (const auto& fogli = Servizi().FogliStampa) fogli();
        else GraficoNonDisponibile();
        break;
    case GraficoZoom100: ZoomAnteprima(1.0f); break;
    case GraficoZoom50: ZoomAnteprima(0.5f); break;
    case GraficoZoom25: ZoomAnteprima(0.25f); break;
    case GraficoCarta:
    case GraficoPowerPoint:
    case GraficoSvg: return produci(Codice, Radice);
    default: break;
    }
    return false;
}

bool ComandoGrafico(int Codice) { return ComandoGrafico(Codice, IdCorrente); }

void CollegaGrafici() {
    Servizi().ComandoGrafico = [](int codice, const QString& radice) { return ComandoGrafico(codice, radice); };
}

}  // namespace stirpo
