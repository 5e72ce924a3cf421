#include "ui/charts/print/fmPagina.h"

#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>

namespace stirpo {

namespace {

constexpr int kAltezzaCasella = 495;      // twips
constexpr int kDomandaTutte = 207;
constexpr int kNessunaStampanteScelta = 702;   // no printer: choose one or a PDF file?
constexpr int kInfoGrafico = 71;
constexpr int kSpuntato = 550;
constexpr int kNonSpuntato = 551;

QString misura(double twip) {
    const float perUnita = TwipPerUnita > 0 ? TwipPerUnita : 567.0f;
    return QString::number(twip / double(perUnita), 'f', 2).replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint());
}

// The caption up to and including the first "|" from its second character on.
QString prefisso(const QString& didascalia) {
    const int i = didascalia.indexOf(QLatin1Char('|'), 1);
    return i < 0 ? QString() : didascalia.left(i + 1);
}

void coloraCasella(QToolButton* b) {
    QPalette p = b->palette();
    p.setColor(QPalette::Button, b->isChecked() ? QColor(0x00, 0xFF, 0x00) : QColor(0xFF, 0x00, 0x00));
    b->setPalette(p);
}

QString senzaPrimo(int testo) { return VocStr(testo).mid(1); }

}  // namespace

namespace {

// The open previews from their records: each one's caption, chart, font and sheet, and
// the slot of the active one.
AnteprimeStampa anteprimeAperte() {
    AnteprimeStampa a;
    for (int r = 0; r < Anteprime.Righe(); ++r) {
        const RecordAnteprima* rec = RecordDiRiga(r);
        if (!rec) continue;
        GraficoStampa g = GraficoDaCaselle(rec->Caselle, rec->Linee, rec->Larghezza, rec->Altezza);
        if (const QWidget* w = dynamic_cast<const QWidget*>(Anteprime.Voce(r)->finestra)) g.Didascalia = w->windowTitle();
        if (!rec->NomeCarattere.isEmpty()) g.NomeCarattere = rec->NomeCarattere;
        if (rec->DimensioneCarattere > 0) g.DimensioneCarattere = rec->DimensioneCarattere;
        g.Grassetto = rec->Grassetto;
        g.Corsivo = rec->Corsivo;
        g.Foglio.LarghezzaFoglio = rec->LarghezzaFoglio;
        g.Foglio.AltezzaFoglio = rec->AltezzaFoglio;
        g.Foglio.LarghezzaStampabile = rec->LarghezzaStampabile;
        g.Foglio.AltezzaStampabile = rec->AltezzaStampabile;
        g.Foglio.MargineSinistroStampa = rec->MargineSinistro;
        g.Foglio.MargineAltoStampa = rec->MargineAlto;
        g.Foglio.AlimentazioneCarta = rec->Alimentazione;
        g.Foglio.OrientamentoStampa = rec->Orientamento;
        g.Foglio.FormatoCarta = rec->Carta;
        if (r == IndiceAnteprima) a.Attiva = int(a.Anteprime.size());
        a.Anteprime.push_back(std::move(g));
    }
    return a;
}

}  // namespace

FonteAnteprime& FonteAnteprimeStampa() {
    static FonteAnteprime f = anteprimeAperte;
    return f;
}

fmPagina::fmPagina(AnteprimeStampa anteprime, QWidget* parent) : QDialog(parent), anteprime_(std::move(anteprime)) {
    setObjectName(QStringLiteral("fmPagina"));
    setModal(true);
    PicCom = Nuovo<QWidget>(this, QStringLiteral("PicCom"));
    auto* l = new QHBoxLayout(PicCom);
    l->setContentsMargins(4, 4, 4, 4);
    Command3 = NuovoPulsante(PicCom, QStringLiteral("Command3"));
    Command1 = NuovoPulsante(PicCom, QStringLiteral("Command1"));
    Command2 = NuovoPulsante(PicCom, QStringLiteral("Command2"));
    for (QPushButton* b : {Command3, Command1, Command2}) l->addWidget(b);
    Orr = new QScrollBar(Qt::Horizontal, PicCom);
    Orr->setObjectName(QStringLiteral("Orr"));
    Orr->setMinimumWidth(120);
    Ver = new QScrollBar(Qt::Vertical, PicCom);
    Ver->setObjectName(QStringLiteral("Ver"));
    Ver->setMinimumHeight(40);
    l->addWidget(Orr, 1);
    l->addWidget(Ver);
    PicPagCon = Nuovo<QWidget>(this, QStringLiteral("PicPagCon"));
    PicPag = Nuovo<QWidget>(PicPagCon, QStringLiteral("PicPag"));
    // The template box: not a sheet, never shown.
    auto* modello = Nuovo<QToolButton>(PicPag, QStringLiteral("Page_0"));
    modello->setCheckable(true);
    modello->setChecked(true);
    modello->hide();
    Page.push_back(modello);
    CollegaClic(this, {{Command1, &fmPagina::Command1_Click}, {Command2, &fmPagina::Command2_Click},
                       {Command3, &fmPagina::Command3_Click}});
    connect(Orr, &QScrollBar::valueChanged, this, [this] { Orr_Change(); });
    connect(Ver, &QScrollBar::valueChanged, this, [this] { Ver_Change(); });
    Form_Load();
}

fmPagina::~fmPagina() = default;

int fmPagina::pixel(double twip) const {
    const double p = TwipPerPixel > 0 ? TwipPerPixel : 15.0;
    return int(std::lround(twip / p));
}

QString fmPagina::unita() const { return FinestraDomo ? FinestraDomo->TestoPannello(7) : QString(); }

void fmPagina::creaSoglia(QToolButton* b, qint64 k, bool spuntata) {
    b->setObjectName(QStringLiteral("Page_%1").arg(k));
    b->setCheckable(true);
    b->setChecked(spuntata);
    b->setText(QString::number(k));
    b->setAutoRaise(false);
    b->setAutoFillBackground(true);
    QFont f(QStringLiteral("Small Fonts"));
    f.setPointSize(6);
    b->setFont(f);
    b->setMouseTracking(true);
    b->installEventFilter(this);
    coloraCasella(b);
    const int i = int(k);
    connect(b, &QToolButton::clicked, this, [this, i] { Page_Click(i); });
}

void fmPagina::Form_Load() {
    ImpostaCaratteriForm(this);
    setWindowTitle(VocStr(312));
    Command3->setText(VocStr(553));
    Command1->setText(VocStr(554));
    Command2->setText(VocStr(329));
    MonitorMostra(VocStr(321), VocStr(548), VocStr(549), VocStr(389));
    MonitorInterrompibile(false);
    presenter().yield();
    CreaCaselle();
    AdattaAlloSchermo();
    MonitorChiudi();
    setTabOrder(Command3, Command1);
    setTabOrder(Command1, Command2);
    Command1->setFocus();
}

// One box per sheet of the active preview's chart, row by row, on the sheet canvas, on
// the grid the chart prints on. A sheet without a box, and that no connector runs across,
// starts unticked (CellaConFoglio): it would print blank, or with the end or the corner of
// a line alone.
void fmPagina::CreaCaselle() {
    const double p = TwipPerPixel > 0 ? TwipPerPixel : 15.0;
    const bool attiva = anteprime_.Attiva >= 0 && anteprime_.Attiva < int(anteprime_.Anteprime.size());
    const GraficoStampa vuoto;
    const GraficoStampa& g = attiva ? anteprime_.Anteprime[size_t(anteprime_.Attiva)] : vuoto;
    // A printer with no printable area is reported; the dialog opens without boxes.
    grigliaPronta_ = GrigliaGrafico(g, griglia_);
    int canvasW = 0, canvasH = 0;
    if (grigliaPronta_) {
        const RecordStampante& foglio = FoglioGrafico(g);
        const std::vector<bool> pieni = FogliOccupati(g, griglia_);
        toccate_.assign(size_t(griglia_.Fogli()) + 1, false);
        const int W = int(std::trunc(495.0 * foglio.LarghezzaStampabile / foglio.AltezzaStampabile / p) * p);
        const int wPx = pixel(W), hPx = pixel(kAltezzaCasella);
        for (qint64 r = 0; r <= griglia_.R; ++r) {
            for (qint64 c = 0; c <= griglia_.C; ++c) {
                const qint64 k = r * (griglia_.C + 1) + c + 1;
                auto* b = new QToolButton(PicPag);
                creaSoglia(b, k, pieni[size_t(k - 1)]);
                b->setGeometry(int(c) * wPx, int(r) * hPx, wPx, hPx);
                b->show();
                Page.push_back(b);
                canvasW = qMax(canvasW, b->x() + b->width());
                canvasH = qMax(canvasH, b->y() + b->height());
            }
        }
    } else {
        MonitorChiudi();
        ImpostaErrore(11, QStringLiteral("Division by zero"));
        SegnalaErrore(QStringLiteral("Form_Load_Pagina"), 0);
    }
    PicPag->resize(qMax(canvasW, 1), qMax(canvasH, 1));
}

// The dialog against the screen: 500 twips of room, else the screen and a slider.
void fmPagina::AdattaAlloSchermo() {
    const QRect schermo = (screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768));
    const int margine = pixel(500);
    PicCom->adjustSize();
    const int larghezzaComandi = PicCom->sizeHint().width();
    int larghezzaDialogo = larghezzaComandi + margine;
    const int G = PicPag->width();
    if (G + margine < schermo.width()) {
        larghezzaDialogo = qMax(larghezzaDialogo, G + margine);
        PicPagCon->resize(G, 0);
        Orr->hide();
    } else {
        larghezzaDialogo = schermo.width();
        PicPagCon->resize(schermo.width() - margine, 0);
        Orr->setRange(0, qMax(0, G - PicPagCon->width()));
        const int passo = Page.size() > 1 ? qMax(1, Page.back()->width()) : 1;
        Orr->setSingleStep(passo);
        Orr->setPageStep(30 * passo);
        Orr->show();
    }
    PicCom->setGeometry(0, 0, larghezzaComandi, PicCom->sizeHint().height());
    PicCom->move((larghezzaDialogo - PicCom->width()) / 2 - pixel(40) / 2, pixel(60));
    const int H = PicPag->height();
    const int sotto = PicCom->y() + PicCom->height() + pixel(120);
    int altezzaDialogo;
    if (sotto + margine + H < schermo.height()) {
        PicPagCon->resize(PicPagCon->width(), H);
        altezzaDialogo = sotto + H + margine;
        Ver->hide();
    } else {
        altezzaDialogo = schermo.height();
        PicPagCon->resize(PicPagCon->width(), qMax(1, schermo.height() - pixel(600) - sotto));
        Ver->setRange(0, qMax(0, H - PicPagCon->height()));
        Ver->setSingleStep(pixel(kAltezzaCasella));
        Ver->setPageStep(pixel(14850));
        Ver->show();
    }
    PicPagCon->move(qMax(0, (larghezzaDialogo - PicPagCon->width()) / 2 - pixel(40) / 2), sotto);
    PicCom->adjustSize();
    PicCom->move(qMax(0, (larghezzaDialogo - PicCom->width()) / 2 - pixel(40) / 2), pixel(60));
    setFixedSize(larghezzaDialogo, altezzaDialogo);
}

bool fmPagina::Spuntato(qint64 foglio) const {
    if (foglio < 1 || foglio >= qint64(Page.size())) return true;
    return Page[size_t(foglio)]->isChecked();
}

bool fmPagina::Toccato(qint64 foglio) const {
    return foglio >= 1 && foglio < qint64(toccate_.size()) && toccate_[size_t(foglio)];
}

std::function<bool(qint64)> fmPagina::FogliDaStampare(const GraficoStampa& grafico) const {
    GrigliaFogli griglia;
    std::vector<bool> pieni;
    if (GrigliaGrafico(grafico, griglia)) pieni = FogliOccupati(grafico, griglia);
    return [this, pieni = std::move(pieni)](qint64 n) {
        if (Toccato(n)) return Spuntato(n);
        return n >= 1 && n <= qint64(pieni.size()) ? bool(pieni[size_t(n - 1)]) : Spuntato(n);
    };
}

void fmPagina::Page_Click(int Index) {
    if (Index < 1 || Index >= int(Page.size())) return;
    if (size_t(Index) < toccate_.size()) toccate_[size_t(Index)] = true;
    coloraCasella(Page[size_t(Index)]);
    Page_MouseMove(Index);
}

void fmPagina::Page_MouseMove(int Index) {
    if (Index < 1 || Index >= int(Page.size())) return;
    QToolButton* b = Page[size_t(Index)];
    b->setToolTip(QString::number(Index) + QLatin1Char(' ') + VocStr(b->isChecked() ? kSpuntato : kNonSpuntato));
}

bool fmPagina::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseMove || e->type() == QEvent::Enter) {
        for (size_t i = 1; i < Page.size(); ++i)
            if (Page[i] == o) {
                Page_MouseMove(int(i));
                break;
            }
    }
    return QDialog::eventFilter(o, e);
}

void fmPagina::Command1_Click() {
    if (anteprime_.Attiva < 0 || anteprime_.Attiva >= int(anteprime_.Anteprime.size())) return;
    const QString didascalia = anteprime_.Anteprime[size_t(anteprime_.Attiva)].Didascalia;
    bool tutte = false;
    if (didascalia.startsWith(QLatin1Char('|'))) {
        tutte = Chiedi({.testo = kDomandaTutte, .icona = 3, .pulsanti = {6, 7}}) == 6;
    }
    // No printer can be read: the PDF printer is offered right here.
    RecordStampante prova = Stampante;
    if (!LettoreStampanteCorrente() || !LettoreStampanteCorrente()(prova)) {
        if (Chiedi({.testo = kNessunaStampanteScelta, .icona = 3, .pulsanti = {6, 7}}) != 6) return;
        StampantePresente = OffriStampantePdf(this);
    } else {
        StampantePresente = DescriviStampante();
    }
    if (!StampantePresente) return;
    setEnabled(false);
    ImpostaAttesa(true);
    const QString radice = prefisso(didascalia);
    std::vector<const GraficoStampa*> daStampare;
    if (!tutte) {
        daStampare.push_back(&anteprime_.Anteprime[size_t(anteprime_.Attiva)]);
    } else {
        for (const GraficoStampa& g : anteprime_.Anteprime)
            if (prefisso(g.Didascalia) == radice) daStampare.push_back(&g);
    }
    bool riuscito = true;
    int lavoro = 0;
    for (const GraficoStampa* g : daStampare) {
        std::unique_ptr<InterfacciaStampante> p = ApertoreStampante() ? ApertoreStampante()(lavoro++) : nullptr;
        if (!p) {
            riuscito = false;
            break;
        }
        ImpostaStampaAnteprima(StampantePresente, *g, *p);
        if (!StampaAlbero(*g, FogliDaStampare(*g), *p)) {
            riuscito = false;
            break;
        }
    }
    ImpostaAttesa(false);
    setEnabled(true);
    // A printer that failed has been reported; the dialog stays open to try again.
    if (!riuscito) return;
    DiPdfScritti();
    accept();
}

void fmPagina::Command2_Click() { reject(); }

void fmPagina::Command3_Click() {
    if (anteprime_.Attiva < 0 || anteprime_.Attiva >= int(anteprime_.Anteprime.size())) return;
    const GraficoStampa& g = anteprime_.Anteprime[size_t(anteprime_.Attiva)];
    const QString u = unita();
    const QString carattere = QString::number(double(g.DimensioneCarattere), 'f', 2)
                                  .replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint()) +
                              QStringLiteral(" pt");
    Chiedi({.testo = kInfoGrafico,
            .parametri = {misura(g.LarghezzaGrafico) + QLatin1Char(' ') + u,
                          misura(g.AltezzaGrafico) + QLatin1Char(' ') + u, g.NomeCarattere, carattere,
                          senzaPrimo(g.Corsivo ? 6 : 7), senzaPrimo(g.Grassetto ? 6 : 7)}});
}

void fmPagina::Orr_Change() {
    presenter().yield();
    PicPag->move(-Orr->value(), PicPag->y());
    presenter().yield();
}

void fmPagina::Ver_Change() {
    presenter().yield();
    PicPag->move(PicPag->x(), -Ver->value());
    presenter().yield();
}

void fmPagina::keyPressEvent(QKeyEvent* e) {
    if (e->modifiers() == Qt::AltModifier) {
        const int passo = pixel(100);
        switch (e->key()) {
        case Qt::Key_Left: move(x() - passo, y()); return;
        case Qt::Key_Up: move(x(), y() - passo); return;
        case Qt::Key_Right: move(x() + passo, y()); return;
        case Qt::Key_Down: move(x(), y() + passo); return;
        default: break;
        }
    }
    QDialog::keyPressEvent(e);
}

void fmPagina::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        MostraGuida(QStringLiteral("fmPagina.htm"));
        return;
    }
    QDialog::keyReleaseEvent(e);
}

void MostraFogliStampa() {
    AnteprimeStampa a = FonteAnteprimeStampa() ? FonteAnteprimeStampa()() : AnteprimeStampa{};
    if (a.Attiva < 0 || a.Attiva >= int(a.Anteprime.size())) return;
    fmPagina d(std::move(a), dynamic_cast<QWidget*>(FinestraDomo));
    d.exec();
}

void CollegaFogliStampa() { Servizi().FogliStampa = [] { MostraFogliStampa(); }; }

}  // namespace stirpo
