#include "ui/charts/setup/fmSetPrint.h"

#include <cmath>

#include "charts/AlberoLavoro.h"
#include "charts/ComandoGrafico.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PaginaUtile.h"
#include "charts/PassiGrafico.h"
#include "charts/SchedaIndividuo.h"
#include "charts/output/EsportaSvg.h"
#include "charts/output/Stampante.h"
#include "charts/print/StampaFogli.h"
#include "charts/setup/CampioneCasella.h"
#include "platform/presenter/Presenter.h"
#include "platform/vb/Vb.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "shell/ServiziSistema.h"
#include "shell/Unita.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/charts/print/widgets/StampanteQt.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"
#include "windows/TestoRelazione.h"

#include <QApplication>
#include <QLocale>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFontDialog>
#include <QImage>
#include <cmath>
#include <QGridLayout>
#include <QImageReader>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QGuiApplication>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kMotivoLineaHenry = 18261;   // the Henry report follows descendants
constexpr int kTestoPaginaCarta = 18268;   // tab 5 with paper output

QPointer<fmSetPrint> gDialogo;

QSlider* cursore(const QString& nome, Qt::Orientation o, int minimo, int massimo, int piccolo, int grande, int tacche,
                 QWidget* padre) {
    auto* s = new QSlider(o, padre);
    s->setObjectName(nome);
    s->setRange(minimo, massimo);
    s->setSingleStep(piccolo);
    s->setPageStep(grande);
    if (tacche > 0) {
        s->setTickInterval(tacche);
        s->setTickPosition(o == Qt::Horizontal ? QSlider::TicksBelow : QSlider::TicksRight);
    }
    return s;
}

// The group box nome titled titolo, holding the buttons of opzioni (nomeOpzioni_i, one
// exclusive group) captioned testi one under the other; its column, for what follows them.
template <size_t N>
QVBoxLayout* colonnaOpzioni(QGroupBox*& riquadro, QWidget* p, const QString& nome, const QString& titolo,
                            std::array<QRadioButton*, N>& opzioni, const QString& nomeOpzioni,
                            const char* const (&testi)[N]) {
    riquadro = Nuovo<QGroupBox>(p, nome, titolo);
    NuoviInGruppo(opzioni, riquadro, nomeOpzioni);
    auto* colonna = new QVBoxLayout(riquadro);
    for (size_t i = 0; i < N; ++i) {
        opzioni[i]->setText(QString::fromUtf8(testi[i]));
        colonna->addWidget(opzioni[i]);
    }
    return colonna;
}

// "###.0" and "##0.00" of a length in the user's unit, with the system's decimal sign:
// the first drops a leading zero, the second keeps it.
QString formatoLunghezza(double valore, int decimali, bool zeroIniziale) {
    QString s = QString::number(valore, 'f', decimali);
    if (!zeroIniziale) {
        if (s.startsWith(QLatin1String("0."))) s.remove(0, 1);
        else if (s.startsWith(QLatin1String("-0."))) s.remove(1, 1);
    }
    return s.replace(QLatin1Char('.'), vb::LocaleSistema().decimalPoint());
}

// A 32 x 32 picture of each arrangement of the generations, drawn here: 0 an indented
// tree, 1 brackets opening left to right, 2 a tree from the top down.
QPixmap iconaDisposizione(int indice) {
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setPen(QPen(QColor(0x20, 0x40, 0x80), 2));
    const auto casella = [&g](int x, int y, int w, int h) {
        g.fillRect(x, y, w, h, QColor(0xFF, 0xFF, 0xE0));
        g.drawRect(x, y, w, h);
    };
    switch (indice) {
    case 0:
        casella(2, 2, 12, 6);
        g.drawLine(6, 8, 6, 24);
        g.drawLine(6, 15, 12, 15);
        g.drawLine(6, 24, 12, 24);
        casella(12, 12, 14, 6);
        casella(12, 21, 14, 6);
        break;
    case 1:
        casella(1, 13, 9, 6);
        g.drawLine(10, 16, 14, 16);
        g.drawLine(14, 6, 14, 26);
        g.drawLine(14, 6, 18, 6);
        g.drawLine(14, 26, 18, 26);
        casella(18, 3, 12, 6);
        casella(18, 23, 12, 6);
        break;
    default:
        casella(10, 2, 12, 7);
        g.drawLine(16, 9, 16, 14);
        g.drawLine(6, 14, 26, 14);
        g.drawLine(6, 14, 6, 20);
        g.drawLine(26, 14, 26, 20);
        casella(1, 20, 11, 7);
        casella(20, 20, 11, 7);
        break;
    }
    return p;
}

// The closed padlock on the root lock button.
QIcon iconaLucchetto() {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(0x50, 0x50, 0x50), 2));
    g.drawArc(5, 2, 10, 12, 0, 180 * 16);
    g.drawLine(5, 8, 5, 10);
    g.drawLine(15, 8, 15, 10);
    g.fillRect(3, 9, 14, 9, QColor(0xC8, 0x96, 0x28));
    g.drawRect(3, 9, 14, 9);
    return QIcon(p);
}

}  // namespace

fmSetPrint* fmSetPrint::Caricato() { return gDialogo.data(); }

fmSetPrint::fmSetPrint(QWidget* parent) : QDialog(parent, Qt::Window) {
    setObjectName(NomeFinestra(Vista::SetPrint));
    setModal(false);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* l = new QVBoxLayout(this);
    TabStrip1 = Nuovo<QTabBar>(this, QStringLiteral("TabStrip1"));
    // Every tab stays in sight: the dialog is as wide as its tabs.
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->setExpanding(false);
    for (const char* t : {"Principale", "Alberi", "Pagine", "Stampante e caratteri", "SVG/PowerPoint", "Applica"})
        TabStrip1->addTab(QString::fromUtf8(t));
    Pagine = Nuovo<QStackedWidget>(this, QStringLiteral("Pagine"));
    Frame100[0] = creaScheda1();
    Frame100[1] = creaScheda2();
    Frame100[2] = creaScheda3();
    Frame100[3] = creaScheda4();
    Frame100[5] = creaScheda5();
    Frame100[4] = creaScheda6();
    for (int i = 0; i < 6; ++i) {
        Frame100[size_t(i)]->setObjectName(QStringLiteral("Frame100_%1").arg(i));
        Pagine->addWidget(Frame100[size_t(i)]);
    }
    // Tab 5 with paper output: what the tab is for, and where a paper chart's sheet is set.
    PaginaCarta = Nuovo<QWidget>(this, QStringLiteral("Frame100_carta"));
    {
        auto* lc = new QVBoxLayout(PaginaCarta);
        LabelCarta = Nuovo<QLabel>(PaginaCarta, QStringLiteral("LabelCarta"), QString());
        LabelCarta->setWordWrap(true);
        LabelCarta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        lc->addWidget(LabelCarta);
        lc->addStretch();
    }
    Pagine->addWidget(PaginaCarta);
    // The pages scroll on a screen lower than the tallest of them, so that the commands
    // below stay on it (800 x 600).
    auto* scorri = new QScrollArea(this);
    scorri->setObjectName(QStringLiteral("ScorriPagine"));
    scorri->setFrameShape(QFrame::NoFrame);
    scorri->setWidgetResizable(true);
    scorri->setWidget(Pagine);
    l->addWidget(TabStrip1);
    l->addWidget(scorri, 1);
    auto* comandi = new QHBoxLayout;
    Command1 = NuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("P&rocedi"));
    Command2 = NuovoPulsante(this, QStringLiteral("Command2"), QStringLiteral("&Salva"));
    Command5 = NuovoPulsante(this, QStringLiteral("Command5"), QStringLiteral("&Chiudi"));
    comandi->addStretch();
    for (QPushButton* b : {Command1, Command2, Command5}) comandi->addWidget(b);
    l->addLayout(comandi);
    const QSize pagine = Pagine->minimumSizeHint();
    int altezza = pagine.height();
    int larghezza = pagine.width();
    if (const QScreen* schermo = QGuiApplication::primaryScreen()) {
        // The title bar and borders, the tabs, the commands and the margins around them.
        const int resto = 40 + TabStrip1->sizeHint().height() + Command1->sizeHint().height() + 4 * l->spacing() +
                          l->contentsMargins().top() + l->contentsMargins().bottom();
        const int spazio = schermo->availableGeometry().height() - resto;
        if (spazio < altezza) {
            altezza = std::max(spazio, 100);
            larghezza += style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        }
    }
    scorri->setMinimumSize(larghezza, altezza);
    collega();
    finestra_.Occupa(this);
    controlli_.Occupa(this);
    gDialogo = this;
    Form_Load();
}

fmSetPrint::~fmSetPrint() {
    scarica();
}

// ---- The tabs ---------------------------------------------------------------------

QWidget* fmSetPrint::creaScheda1() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    g->addLayout(creaRadice(p), 0, 0, 1, 2);
    creaProduci(p);
    creaOrdina(p);
    creaUscita(p);
    creaGenerazioniPerPagina(p);
    creaLinea(p);
    creaNumeroGenerazioni(p);
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Frame8);
    sinistra->addWidget(Frame14);
    sinistra->addStretch();
    auto* destra = new QVBoxLayout;
    destra->addWidget(Frame12);
    destra->addWidget(Frame10);
    destra->addWidget(Frame5);
    destra->addWidget(Frame4);
    destra->addStretch();
    g->addLayout(sinistra, 1, 0);
    g->addLayout(destra, 1, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    return p;
}

// The chart root and its lock.
QGridLayout* fmSetPrint::creaRadice(QWidget* p) {
    auto* radice = new QGridLayout;
    for (size_t i = 0; i < 3; ++i) {
        Label10[i] = Nuovo<QLabel>(p, QStringLiteral("Label10_%1").arg(i), QString());
        Label10[i]->setFrameShape(QFrame::StyledPanel);
        Label10[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        Label10[i]->setMinimumWidth(60);
        Label10[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    Check6 = Nuovo<QToolButton>(p, QStringLiteral("Check6"));
    Check6->setCheckable(true);
    Check6->setChecked(true);
    Check6->setIcon(iconaLucchetto());
    Check6->setIconSize(QSize(20, 20));
    Check6->setToolTip(QString::fromUtf8("Blocca le impostazioni sull'individuo selezionato"));
    radice->addWidget(Check6, 0, 0, 2, 1);
    radice->addWidget(Label10[0], 0, 1);
    radice->addWidget(Label10[1], 0, 2);
    radice->addWidget(Label10[2], 1, 1, 1, 2);
    radice->setColumnStretch(1, 3);
    radice->setColumnStretch(2, 1);
    return radice;
}

void fmSetPrint::creaProduci(QWidget* p) {
    QVBoxLayout* l8 = colonnaOpzioni(Frame8, p, QStringLiteral("Frame8"), QStringLiteral("Produci"), Option6,
                                     QStringLiteral("Option6"),
                                     {"Albero singolo", "Relazione", "Henry", "Albero multiplo", "Compatto"});
    Option6[0]->setChecked(true);
    Check7 = Nuovo<QCheckBox>(Frame8, QStringLiteral("Check7"), QStringLiteral("Con codice"));
    Check4 = Nuovo<QCheckBox>(Frame8, QStringLiteral("Check4"), QStringLiteral("Con famiglie"));
    l8->addWidget(Check7);
    l8->addWidget(Check4);
}

void fmSetPrint::creaOrdina(QWidget* p) {
    Frame14 = Nuovo<QGroupBox>(p, QStringLiteral("Frame14"), QStringLiteral("Ordina"));
    Check9Box = Nuovo<QCheckBox>(Frame14, QStringLiteral("Check9"), QStringLiteral("Generazione"));
    NuoviInGruppo(Option9Box, Frame14, QStringLiteral("Option9"));
    Option9Box[0]->setText(QStringLiteral("Nome"));
    Option9Box[1]->setText(QStringLiteral("Cognome"));
    // Both may be unchosen: the report then keeps the order of building.
    Option9Box[0]->group()->setExclusive(true);
    auto* l14 = new QVBoxLayout(Frame14);
    l14->addWidget(Check9Box);
    l14->addWidget(Option9Box[0]);
    l14->addWidget(Option9Box[1]);
}

void fmSetPrint::creaUscita(QWidget* p) {
    colonnaOpzioni(Frame12, p, QStringLiteral("Frame12"), QStringLiteral("Uscita"), Option8, QStringLiteral("Option8"),
                   {"Stampa su carta", "PowerPoint", "SVG"});
    Option8[0]->setChecked(true);
}

void fmSetPrint::creaGenerazioniPerPagina(QWidget* p) {
    Frame10 = Nuovo<QGroupBox>(p, QStringLiteral("Frame10"), QStringLiteral("Generazioni per pagina"));
    NuoviInGruppo(Option7, Frame10, QStringLiteral("Option7"), nullptr, 1);
    auto* l10 = new QGridLayout(Frame10);
    for (size_t i = 1; i < 5; ++i) {
        Option7[i]->setText(QString::number(i + 1));
        l10->addWidget(Option7[i], 0, int(i - 1));
    }
    Check5Box = Nuovo<QCheckBox>(Frame10, QStringLiteral("Check5"), QStringLiteral("Adatta alla pagina"));
    l10->addWidget(Check5Box, 1, 0, 1, 4);
}

void fmSetPrint::creaLinea(QWidget* p) {
    colonnaOpzioni(Frame5, p, QStringLiteral("Frame5"), QStringLiteral("Linea"), Option3, QStringLiteral("Option3"),
                   {"Ascendente", "Discendente"});
}

void fmSetPrint::creaNumeroGenerazioni(QWidget* p) {
    Frame4 = Nuovo<QGroupBox>(p, QStringLiteral("Frame4"), QStringLiteral("Numero di generazioni"));
    Slider2 = cursore(QStringLiteral("Slider2"), Qt::Horizontal, 1, 100, 1, 5, 5, Frame4);
    Label2 = Nuovo<QLabel>(Frame4, QStringLiteral("Label2"), QString());
    Label2->setMinimumWidth(Label2->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* l4 = new QHBoxLayout(Frame4);
    l4->addWidget(Slider2, 1);
    l4->addWidget(Label2);
}

QWidget* fmSetPrint::creaScheda2() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    creaVisualizza(p);
    creaDettagliTesto(p);
    creaPosizioneImmagine(p);
    creaPosizioneGenerazioni(p);
    creaPosizioneAlbero(p);
    g->addWidget(Frame1, 0, 0);
    g->addWidget(Frame6, 0, 1);
    g->addWidget(Frame2, 1, 0, 1, 2);
    g->addWidget(Frame3, 2, 0, 1, 2);
    g->addWidget(Frame7, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    return p;
}

void fmSetPrint::creaVisualizza(QWidget* p) {
    colonnaOpzioni(Frame1, p, QStringLiteral("Frame1"), QStringLiteral("Visualizza"), Option1, QStringLiteral("Option1"),
                   {"Testo", "Immagine", "Entrambi"});
}

void fmSetPrint::creaDettagliTesto(QWidget* p) {
    Frame2 = Nuovo<QGroupBox>(p, QStringLiteral("Frame2"), QStringLiteral("Dettagli del testo"));
    const char* const dettagli[10] = {"Titolo", "Professione", "Coniuge", "Luogo", "Data",
                                      "Luogo", "Data",        "Luogo",   "Data",  "Causa"};
    for (size_t i = 0; i < 10; ++i)
        Check1[i] = Nuovo<QCheckBox>(Frame2, QStringLiteral("Check1_%1").arg(i), QString::fromUtf8(dettagli[i]));
    const char* const eventi[3] = {"Nascita", "Matrimonio", "Morte"};
    auto* l2 = new QGridLayout(Frame2);
    l2->addWidget(Check1[0], 0, 0);
    l2->addWidget(Check1[1], 0, 1);
    l2->addWidget(Check1[2], 0, 2);
    for (size_t i = 0; i < 3; ++i) {
        Label1[i] = Nuovo<QLabel>(Frame2, QStringLiteral("Label1_%1").arg(i), QString::fromUtf8(eventi[i]));
        l2->addWidget(Label1[i], int(i) + 1, 0);
        l2->addWidget(Check1[3 + 2 * i], int(i) + 1, 1);
        l2->addWidget(Check1[4 + 2 * i], int(i) + 1, 2);
    }
    l2->addWidget(Check1[9], 3, 3);
}

void fmSetPrint::creaPosizioneImmagine(QWidget* p) {
    Frame3 = Nuovo<QGroupBox>(p, QStringLiteral("Frame3"), QString::fromUtf8("Posizione dell'immagine"));
    NuoviInGruppo(Option2, Frame3, QStringLiteral("Option2"));
    const char* const posti[4] = {"Sopra il testo", "Sotto il testo", "A sinistra del testo", "A destra del testo"};
    auto* l3 = new QGridLayout(Frame3);
    for (size_t i = 0; i < 4; ++i) {
        Option2[i]->setText(QString::fromUtf8(posti[i]));
        l3->addWidget(Option2[i], int(i / 2), int(i % 2) * 2, 1, 2);
    }
    Label5 = Nuovo<QLabel>(Frame3, QStringLiteral("Label5"), QStringLiteral("Altezza"));
    Slider1 = cursore(QStringLiteral("Slider1"), Qt::Horizontal, 567, 5670, 20, 100, 300, Frame3);
    Label3 = Nuovo<QLabel>(Frame3, QStringLiteral("Label3"), QString());
    Label3->setMinimumWidth(Label3->fontMetrics().horizontalAdvance(QStringLiteral("000.00")));
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l3->addWidget(Label5, 2, 0);
    l3->addWidget(Slider1, 2, 1, 1, 2);
    l3->addWidget(Label3, 2, 3);
    l3->setColumnStretch(1, 1);
    l3->setColumnStretch(2, 1);
}

void fmSetPrint::creaPosizioneGenerazioni(QWidget* p) {
    colonnaOpzioni(Frame6, p, QStringLiteral("Frame6"), QStringLiteral("Posizione relativa delle generazioni"), Option4,
                   QStringLiteral("Option4"),
                   {"Allineate orizzontalmente", "Simmetriche orizzontalmente", "Simmetriche verticalmente"});
}

// With the sheet outline and its samples.
void fmSetPrint::creaPosizioneAlbero(QWidget* p) {
    Frame7 = Nuovo<QGroupBox>(p, QStringLiteral("Frame7"), QStringLiteral("Posizione dell'albero nella pagina/e"));
    NuoviInGruppo(Option5, Frame7, QStringLiteral("Option5"));
    const char* const piazzamenti[5] = {"Non centrato", "Centrato rispetto all'asse verticale",
                                        "Centrato rispetto all'asse orizzontale", "Centrato sui due assi",
                                        "Adatta la pagina"};
    auto* l7 = new QHBoxLayout(Frame7);
    auto* lo = new QVBoxLayout;
    for (size_t i = 0; i < 5; ++i) {
        Option5[i]->setText(QString::fromUtf8(piazzamenti[i]));
        lo->addWidget(Option5[i]);
    }
    l7->addLayout(lo, 1);
    auto* campione = Nuovo<QWidget>(Frame7, QStringLiteral("Campione"));
    campione->setFixedSize(80, 84);
    Shape1 = Nuovo<QLabel>(campione, QStringLiteral("Shape1"), QString());
    Shape1->setFrameShape(QFrame::Box);
    Shape1->setGeometry(10, 8, 58, 65);   // 875 x 975 twips
    for (size_t i = 0; i < 3; ++i) {
        Shape2[i] = Nuovo<QLabel>(campione, QStringLiteral("Shape2_%1").arg(i), QString());
        Shape2[i]->setPixmap(iconaDisposizione(int(i)));
        Shape2[i]->resize(32, 32);
        Shape2[i]->setVisible(false);
    }
    // The designed places, in pixels of the outline's frame.
    Shape2[0]->move(26, 20);
    Shape2[1]->move(34, 36);
    Shape2[2]->move(18, 36);
    l7->addWidget(campione, 0, Qt::AlignTop);
}

QWidget* fmSetPrint::creaScheda3() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    ListView1 = Nuovo<QTreeWidget>(p, QStringLiteral("ListView1"));
    ListView1->setColumnCount(2);
    ListView1->setHeaderLabels({QStringLiteral("Nome"), QStringLiteral("ID")});
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->header()->setSectionResizeMode(ColonnaNome, QHeaderView::Stretch);
    ListView1->header()->setStretchLastSection(false);
    ListView1->header()->resizeSection(ColonnaId, ListView1->fontMetrics().horizontalAdvance(QStringLiteral("I0000000")) + 16);
    PreparaOrdinamento(ListView1);
    l->addWidget(ListView1, 1);
    auto* comandi = new QHBoxLayout;
    const char* const testi[3] = {"C&omponi", "&Tutti", "R&elazione"};
    for (size_t i = 0; i < 3; ++i) {
        Command6[i] = NuovoPulsante(p, QStringLiteral("Command6_%1").arg(i), QString::fromUtf8(testi[i]));
        comandi->addWidget(Command6[i]);
    }
    comandi->addStretch();
    l->addLayout(comandi);
    return p;
}

QWidget* fmSetPrint::creaScheda4() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    FrameCaratteri = Nuovo<QGroupBox>(p, QStringLiteral("FrameCaratteri"), QString());
    auto* lc = new QGridLayout(FrameCaratteri);
    for (size_t i = 0; i < 2; ++i) {
        Label7[i] = Nuovo<QLabel>(FrameCaratteri, QStringLiteral("Label7_%1").arg(i), QString());
        Label7[i]->setFrameShape(QFrame::StyledPanel);
        const QString stile = i == 0 ? QStringLiteral("Corsivo") : QStringLiteral("Grassetto");
        Check3[i] = Nuovo<QCheckBox>(FrameCaratteri, QStringLiteral("Check3_%1").arg(i), stile);
        // They only show the chart font's style.
        Check3[i]->setAttribute(Qt::WA_TransparentForMouseEvents);
        Check3[i]->setFocusPolicy(Qt::NoFocus);
    }
    Label6 = Nuovo<QLabel>(FrameCaratteri, QStringLiteral("Label6_1"), QStringLiteral("Pt"));
    Command3[0] = NuovoPulsante(FrameCaratteri, QStringLiteral("Command3_0"), QStringLiteral("&Caratteri"));
    lc->addWidget(Label7[0], 0, 0);
    lc->addWidget(Label7[1], 0, 1);
    lc->addWidget(Label6, 0, 2);
    lc->addWidget(Check3[0], 1, 0);
    lc->addWidget(Check3[1], 1, 1);
    lc->addWidget(Command3[0], 0, 3);
    lc->setColumnStretch(0, 1);
    FrameStampante = Nuovo<QGroupBox>(p, QStringLiteral("FrameStampante"), QString());
    auto* ls = new QGridLayout(FrameStampante);
    Label9[0] = Nuovo<QLabel>(FrameStampante, QStringLiteral("Label9_0"), QString());
    ls->addWidget(Label9[0], 0, 0, 1, 2);
    // The paper's name first, then its sizes and margins.
    const char* const righe[9] = {"Larghezza foglio", "Altezza foglio", "Larghezza stampa", "Altezza stampa",
                                  "Margine sinistro", "Margine destro", "Margine alto",     "Margine basso",
                                  "Formato carta"};
    for (int i = 1; i <= 9; ++i) {
        Label8[i] = Nuovo<QLabel>(FrameStampante, QStringLiteral("Label8_%1").arg(i), QString::fromUtf8(righe[i - 1]));
        Label9[size_t(i)] = Nuovo<QLabel>(FrameStampante, QStringLiteral("Label9_%1").arg(i), QString());
        Label9[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const int fila = i == 9 ? 1 : i + 1;
        ls->addWidget(Label8[i], fila, 0);
        ls->addWidget(Label9[size_t(i)], fila, 1);
    }
    auto* schizzo = new QWidget(FrameStampante);
    // Room for a sheet sketch of up to 2000 x 2800 twips.
    schizzo->setFixedSize(150, 200);
    Picture2[0] = Nuovo<QLabel>(schizzo, QStringLiteral("Picture2_0"), QString());
    Picture2[0]->setFrameShape(QFrame::Box);
    Picture2[0]->setGeometry(10, 10, 84, 119);
    Picture2[1] = Nuovo<QLabel>(Picture2[0], QStringLiteral("Picture2_1"), QString());
    Picture2[1]->setFrameShape(QFrame::Box);
    Picture2[1]->setGeometry(6, 6, 72, 107);
    ls->addWidget(schizzo, 1, 2, 9, 1, Qt::AlignTop);
    Command3[1] = NuovoPulsante(FrameStampante, QStringLiteral("Command3_1"), QStringLiteral("&Stampante"));
    ls->addWidget(Command3[1], 10, 0);
    ls->setColumnStretch(1, 1);
    l->addWidget(FrameCaratteri);
    l->addWidget(FrameStampante);
    l->addStretch();
    return p;
}

QWidget* fmSetPrint::creaScheda5() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    Frame13[1] = Nuovo<QGroupBox>(p, QStringLiteral("Frame13_1"), QStringLiteral("Pagina"));
    auto* lp = new QGridLayout(Frame13[1]);
    const int etichette[4] = {15, 14, 13, 12};
    const char* const testi[4] = {"Larghezza foglio", "Altezza foglio", "Margine sinistro", "Margine alto"};
    for (size_t i = 0; i < 4; ++i) {
        const int n = etichette[i];
        Label8[n] = Nuovo<QLabel>(Frame13[1], QStringLiteral("Label8_%1").arg(n), QString::fromUtf8(testi[i]));
        Text1[i] = Nuovo<QLineEdit>(Frame13[1], QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setProperty("Tag", QStringLiteral("NoLimit"));
        Text1[i]->setMaximumWidth(Text1[i]->fontMetrics().horizontalAdvance(QStringLiteral("000000.00")) + 12);
        Label8[n]->setBuddy(Text1[i]);
        lp->addWidget(Label8[n], int(i), 0);
        lp->addWidget(Text1[i], int(i), 1);
    }
    Check8[0] = Nuovo<QCheckBox>(Frame13[1], QStringLiteral("Check8_0"), QStringLiteral("Cornice"));
    lp->addWidget(Check8[0], 4, 0, 1, 2);
    // The sketch is at most 2000 twips across and 2100 high.
    auto* schizzo = new QWidget(Frame13[1]);
    schizzo->setFixedSize(qRound(2000 / TwipPerPixel) + 12, qRound(2100 / TwipPerPixel) + 12);
    Picture2[2] = Nuovo<QLabel>(schizzo, QStringLiteral("Picture2_2"), QString());
    Picture2[2]->setFrameShape(QFrame::Box);
    Picture2[2]->setGeometry(6, 6, 84, 119);
    Picture2[3] = Nuovo<QLabel>(Picture2[2], QStringLiteral("Picture2_3"), QString());
    Picture2[3]->setFrameShape(QFrame::Box);
    Picture2[3]->setStyleSheet(QStringLiteral("background: #FFFFE0"));
    Picture2[3]->setGeometry(6, 6, 72, 107);
    lp->addWidget(schizzo, 0, 2, 5, 1, Qt::AlignTop);
    lp->setColumnStretch(2, 1);
    Frame13[0] = Nuovo<QGroupBox>(p, QStringLiteral("Frame13_0"), QStringLiteral("Caselle"));
    auto* lb = new QGridLayout(Frame13[0]);
    Check8[1] = Nuovo<QCheckBox>(Frame13[0], QStringLiteral("Check8_1"), QStringLiteral("Cornice"));
    Check8[2] = Nuovo<QCheckBox>(Frame13[0], QStringLiteral("Check8_2"), QStringLiteral("Colore di fondo"));
    Label1[3] = Nuovo<QLabel>(Frame13[0], QStringLiteral("Label1_3"), QString());
    Label1[3]->setFrameShape(QFrame::Box);
    Label1[3]->setFixedSize(40, 20);
    Label1[3]->setAutoFillBackground(true);
    Command6[3] = NuovoPulsante(Frame13[0], QStringLiteral("Command6_3"), QStringLiteral("..."));
    Command6[3]->setFixedWidth(Command6[3]->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    lb->addWidget(Check8[1], 0, 0);
    lb->addWidget(Check8[2], 1, 0);
    lb->addWidget(Label1[3], 1, 1);
    lb->addWidget(Command6[3], 1, 2);
    lb->setColumnStretch(3, 1);
    l->addWidget(Frame13[1]);
    l->addWidget(Frame13[0]);
    l->addStretch();
    return p;
}

QWidget* fmSetPrint::creaScheda6() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    // The viewport of the sample: 5280 x 4920 twips.
    Riquadro1 = Nuovo<QWidget>(p, QStringLiteral("Riquadro1"));
    Riquadro1->setFixedSize(352, 328);
    Riquadro1->setAutoFillBackground(true);
    QPalette bianco = Riquadro1->palette();
    bianco.setColor(QPalette::Window, Qt::white);
    Riquadro1->setPalette(bianco);
    Picture1 = Nuovo<QLabel>(Riquadro1, QStringLiteral("Picture1"), QString());
    Picture1->setGeometry(0, 0, 352, 328);
    Image1 = Nuovo<QLabel>(Picture1, QStringLiteral("Image1"), QString());
    Image1->setScaledContents(true);
    Image1->hide();
    Label4 = Nuovo<QLabel>(Picture1, QStringLiteral("Label4"), QString());
    Slider3 = cursore(QStringLiteral("Slider3"), Qt::Vertical, 0, 10, 10, 500, 0, p);
    Slider4 = cursore(QStringLiteral("Slider4"), Qt::Horizontal, 0, 10, 10, 500, 0, p);
    Command4 = NuovoPulsante(p, QStringLiteral("Command4"), QStringLiteral("&Prova di stampa"));
    g->addWidget(Riquadro1, 0, 0);
    g->addWidget(Slider3, 0, 1);
    g->addWidget(Slider4, 1, 0);
    g->addWidget(Command4, 2, 0, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(2, 1);
    g->setRowStretch(3, 1);
    return p;
}

void fmSetPrint::collega() {
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Check6, &QToolButton::toggled, this, [this] { Check6_Click(); });
    for (int i = 0; i < 5; ++i) {
        connect(Option6[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option6_Click(i); });
        connect(Option5[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option5_Click(i); });
    }
    for (int i = 1; i < 5; ++i)
        connect(Option7[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option7_Click(i); });
    for (int i = 0; i < 3; ++i) {
        connect(Option8[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option8_Click(i); });
        connect(Option1[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option1_Click(i); });
        connect(Option4[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option4_Click(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(Option3[size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) { if (on) Option3_Click(i); });
    for (int i = 0; i < 4; ++i) {
        connect(Option2[size_t(i)], &QRadioButton::toggled, this, [i](bool on) {
            if (on) PosizioneImmagine = quint8(i);
        });
    }
    for (int i = 0; i < 10; ++i) connect(Check1[size_t(i)], &QCheckBox::toggled, this, [this, i] { Check1_Click(i); });
    for (int i = 0; i < 3; ++i) connect(Check8[size_t(i)], &QCheckBox::toggled, this, [this, i] { Check8_Click(i); });
    connect(Check4, &QCheckBox::toggled, this, [this] { Check4_Click(); });
    connect(Check5Box, &QCheckBox::toggled, this, [this] { Check5_Click(); });
    connect(Check7, &QCheckBox::toggled, this, [this] { Check7_Click(); });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Scroll(); });
    connect(Slider2, &QSlider::valueChanged, this, [this] { Slider2_Scroll(); });
    connect(Slider3, &QSlider::valueChanged, this, [this] { Slider3_Scroll(); });
    connect(Slider4, &QSlider::valueChanged, this, [this] { Slider4_Scroll(); });
    for (int i = 0; i < 4; ++i) {
        connect(Command6[size_t(i)], &QPushButton::clicked, this, [this, i] { Command6_Click(i); });
        connect(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    }
    for (int i = 0; i < 2; ++i)
        connect(Command3[size_t(i)], &QPushButton::clicked, this, [this, i] { mnuImpostazioniItemFn(i + 2); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { mnuImpostazioniItemFn(5); });
    connect(Command4, &QPushButton::clicked, this, [this] { mnuImpostazioniItemFn(4); });
    connect(Command5, &QPushButton::clicked, this, [this] { mnuImpostazioniItemFn(6); });
}

// ---- Load, activation, unload ------------------------------------------------------

void fmSetPrint::Form_Load() {
    ImpostaCaratteriForm(this);
    ImpostaRadice(0, SelezioneScelta[1]);
    ImpostaRadice(1, SelezioneScelta[0]);
    ImpostaRadice(2, ArchivioCorrente);
    // An empty root disables "Procedi" from the start.
    Label10_Change(1);
    ImpostaStampaCaricato = true;
    {
        const QSignalBlocker fermo1(Slider1);
        const QSignalBlocker fermo2(Slider2);
        Slider1->setValue(AltezzaImmagine);
        Slider2->setValue(NumeroGenerazioni);
    }
    Label3->setText(formatoLunghezza(AltezzaImmagine / TwipPerUnita, 1, false));
    if (LineaAlbero < 2) Option3[LineaAlbero]->setChecked(true);
    Label2->setText(QString::number(NumeroGenerazioni));
    if (ContenutoCasella < 3) Option1[ContenutoCasella]->setChecked(true);
    Option1_Click(ContenutoCasella);
    if (PosizioneImmagine < 4) Option2[PosizioneImmagine]->setChecked(true);
    if (TipoGrafico < 5) Option6[TipoGrafico]->setChecked(true);
    const quint8 dettagli[10] = {MostraTitolo,         MostraProfessione,     MostraConiuge,      MostraLuogoNascita,
                                 MostraDataNascita,    MostraLuogoMatrimonio, MostraDataMatrimonio, MostraLuogoMorte,
                                 MostraDataMorte,      MostraCausaMorte};
    for (size_t i = 0; i < 10; ++i) Check1[i]->setChecked(dettagli[i] != 0);
    if (PosizioneGenerazioni < 3) Option4[PosizioneGenerazioni]->setChecked(true);
    Check4->setChecked(ConFamiglie != 0);
    Check5Box->setChecked(AdattaAllaPagina != 0);
    Check7->setChecked(ConCodice != 0);
    int piazzamento = 0;
    if (AdattaPagina == 1) piazzamento = 4;
    else if (CentraOrizzontale && CentraVerticale) piazzamento = 3;
    else if (CentraOrizzontale) piazzamento = 2;
    else if (CentraVerticale) piazzamento = 1;
    Option5[size_t(piazzamento)]->setChecked(true);
    if (GenerazioniPerPagina >= 2 && GenerazioniPerPagina <= 5) Option7[GenerazioniPerPagina - 1]->setChecked(true);
    if (Option6[0]->isChecked()) Option6_Click(0);
    // The output: the PowerPoint writer is our own, so that output is always offered.
    UscitaCarta = !(UscitaSvg || UscitaPowerPoint);
    if (UscitaCarta) Option8[0]->setChecked(true);
    if (UscitaPowerPoint) Option8[1]->setChecked(true);
    if (UscitaSvg) Option8[2]->setChecked(true);
    didascaliaPagina();
    mostraOpzioniUscita();
    abilitaAdatta();
    setWindowTitle(VocStr(314));
}

void fmSetPrint::didascaliaPagina() {
    // The tab of the page of PowerPoint and SVG charts names the output chosen; with paper
    // it names both, and says that a paper chart's sheet is the printer's.
    TabStrip1->setTabText(4, UscitaPowerPoint ? QStringLiteral("PowerPoint")
                             : UscitaSvg      ? QStringLiteral("SVG")
                                              : QStringLiteral("SVG/PowerPoint"));
}

void fmSetPrint::mostraOpzioniUscita() {
    if (!UscitaPowerPoint && !UscitaSvg) return;
    const bool ppt = UscitaPowerPoint;
    const bool valori[3] = {ppt ? CornicePaginaPpt : CornicePaginaSvg, ppt ? CorniceCasellePpt : CorniceCaselleSvg,
                            ppt ? UsaColoreFondoPpt : UsaColoreFondoSvg};
    // What each box shows is what that output will write: no value of the other output
    // is carried over, and showing it changes nothing.
    for (size_t i = 0; i < 3; ++i) {
        const QSignalBlocker fermo(Check8[i]);
        Check8[i]->setChecked(valori[i]);
    }
    QPalette t = Label1[3]->palette();
    t.setColor(QPalette::Window, ColoreDaLong(ppt ? ColoreFondoPpt : ColoreFondoSvg));
    Label1[3]->setPalette(t);
    if (TabStrip1->currentIndex() == 4) {
        if (ppt) VerificaPaginaPowerPoint(true);
        else VerificaPaginaSvg(true);
    }
}

void fmSetPrint::Form_Activate() {
    Check6_Click();
    const bool principaleAbilitata = !FinestraDomo || FinestraDomo->Abilitata();
    const bool vistaAdatta =
        TipoFinestraAttiva == 0 || TipoFinestraAttiva == 1 || (TipoFinestraAttiva == 2 && (FonteSelezione == 2 || FonteSelezione == 3));
    if (TabStrip1->currentIndex() == 5 && principaleAbilitata && vistaAdatta) mnuImpostazioniItemFn(1);
    ListView1->viewport()->setAutoFillBackground(true);
    if (!FileSfondo->isEmpty() && QFileInfo::exists(FileSfondo)) {
        QPalette t = ListView1->viewport()->palette();
        t.setBrush(QPalette::Base, QBrush(QPixmap(FileSfondo)));
        ListView1->viewport()->setPalette(t);
    }
    if (!testiCaricati_) TraduciSetPrint();
    if (UscitaSvg) Option8[2]->setChecked(true);
    else if (UscitaPowerPoint) Option8[1]->setChecked(true);
    else {
        Option8[0]->setChecked(true);
        UscitaSvg = false;
        UscitaPowerPoint = false;
    }
    didascaliaProcedi();
}

void fmSetPrint::scarica() {
    if (scaricato_) return;
    scaricato_ = true;
    if (gDialogo == this) {
        ImpostaStampaCaricato = false;
        gDialogo = nullptr;
    }
    listaComposta_ = false;
    testiCaricati_ = false;
}

bool fmSetPrint::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !scaricato_) Form_Activate();
    // A maximised dialog goes back to its normal size.
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized))
        QTimer::singleShot(0, this, [this] { setWindowState(windowState() & ~Qt::WindowMaximized); });
    return QDialog::event(e);
}

void fmSetPrint::resizeEvent(QResizeEvent* e) {
    // Sized by the user, the dialog's own size is the new one.
    if (e->spontaneous() && !ridimensionoIo_) misuraPropria_.reset();
    QDialog::resizeEvent(e);
}

void fmSetPrint::closeEvent(QCloseEvent* e) {
    scarica();
    finestra_.Rilascia();
    controlli_.Rilascia();
    QDialog::closeEvent(e);
}

void fmSetPrint::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) {
        MostraGuida(QStringLiteral("fmSetPrint.htm"));
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        mnuImpostazioniItemFn(6);
        return;
    }
    QDialog::keyPressEvent(e);
}

void fmSetPrint::paintEvent(QPaintEvent* e) {
    QDialog::paintEvent(e);
    // A repaint follows the current record, outside the paint itself.
    QTimer::singleShot(0, this, [this] { Check6_Click(); });
}

// ---- The chart root ----------------------------------------------------------------

void fmSetPrint::ImpostaRadice(int Index, const QString& testo) {
    QLabel* l = Label10[size_t(Index)];
    if (l->text() == testo) return;
    l->setText(testo);
    l->setToolTip(testo);
    Label10_Change(Index);
}

void fmSetPrint::Check6_Click() {
    if (scaricato_ || Check6->isChecked()) return;
    const QString id = FinestraDomo ? FinestraDomo->TestoPannello(3) : QString();
    ImpostaRadice(1, id);
    ImpostaRadice(0, id.isEmpty() ? QString() : SelezioneScelta[1]);
    ImpostaRadice(2, ArchivioCorrente);
}

void fmSetPrint::Label10_Change(int) {
    const bool radice = !Label10[1]->text().isEmpty();
    Command1->setEnabled(radice);
    Command4->setEnabled(radice);
    listaComposta_ = false;
}

// ---- Commands -------------------------------------------------------------------------

void fmSetPrint::Command1_Click() {
    if (NessunArchivio()) return;
    if (Option6[3]->isChecked()) {
        if (!listaComposta_) {
            ListView1->clear();
            Command6_Click(0);
        }
        TabStrip1->setCurrentIndex(2);
        TabStrip1_Click();
    } else {
        ArchivioCorrente = Label10[2]->text();
    }
    // The chart of the dialog's root, which becomes the current record, named as the
    // archive names it, once it is made.
    ComandoGrafico(UscitaPowerPoint ? GraficoPowerPoint : UscitaSvg ? GraficoSvg : GraficoCarta, Label10[1]->text());
}

void fmSetPrint::Command6_Click(int Index) {
    try {
        const int voci = ListView1->topLevelItemCount();
        switch (Index) {
        case 0:
            if (!ComponiElencoPagine()) return;
            break;
        case 1:
            SpuntaTuttePagine(voci);
            break;
        case 2:
            ScriviElencoPagine(voci);
            break;
        case 3:
            ScegliColore(Vista::SetPrint);
            break;
        default: break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(NomeFinestra(Vista::SetPrint) + QStringLiteral("Command6"), 0);
        return;
    }
    raise();
}

// The pages of the chart of the locked root, all ticked; false without an archive.
bool fmSetPrint::ComponiElencoPagine() {
    if (NessunArchivio()) return false;
    const QString radice = Label10[1]->text();
    ArchivioCorrente = Label10[2]->text();
    TipoGrafico = 3;
    ListView1->clear();
    ImpostaAttesa(true);
    struct FineAttesa {
        ~FineAttesa() { ImpostaAttesa(false); }
    } fine;
    OrdinaColonna(ListView1, ColonnaNome, Qt::AscendingOrder);
    // One pass with the list's updates and sorting held until the end.
    ListView1->setSortingEnabled(false);
    ListView1->setUpdatesEnabled(false);
    struct Riprendi {
        QTreeWidget* l;
        ~Riprendi() {
            l->setUpdatesEnabled(true);
            l->setSortingEnabled(true);
            l->sortItems(fmSetPrint::ColonnaNome, Qt::AscendingOrder);
        }
    } riprendi{ListView1};
    AlberoLavoro(radice, AlberoElencoPagine, LineaAlbero != 0, GenerazioniPerPagina, false);
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        ListView1->topLevelItem(i)->setCheckState(ColonnaNome, Qt::Checked);
    listaComposta_ = true;
    return true;
}

// Ticks every page, or none, each click in turn.
void fmSetPrint::SpuntaTuttePagine(int voci) {
    const bool tutti = tagTutti_ == QLatin1String("Tutto");
    for (int i = 0; i < voci; ++i)
        ListView1->topLevelItem(i)->setCheckState(ColonnaNome, tutti ? Qt::Checked : Qt::Unchecked);
    tagTutti_ = tutti ? QStringLiteral("Nulla") : QStringLiteral("Tutto");
    Command6[1]->setText(QLatin1Char('&') + VocStr(tutti ? 305 : 570));
}

// The list of pages as a report: the root and the direction, then one line per page.
void fmSetPrint::ScriviElencoPagine(int voci) {
    if (voci == 0) return;
    ApriFinestraRelazione(10, QString());
    const QTreeWidgetItem* prima = ListView1->topLevelItem(0);
    const QString crlf = QStringLiteral("\r\n");
    AggiungiRiga(prima->text(ColonnaId) + QLatin1Char(' ') + prima->text(ColonnaNome) + crlf + VocStr(585) + QLatin1Char(' ') +
                     VocStr(LineaAlbero == 0 ? 120 : 121) + crlf + crlf,
                 22, 0, 0);
    QString testo;
    const QString spazi(4, QLatin1Char(' '));
    for (int i = 0; i < voci; ++i) {
        const QTreeWidgetItem* v = ListView1->topLevelItem(i);
        testo += QString::number(i + 1) + spazi + v->text(ColonnaId) + spazi + v->text(ColonnaNome) + crlf;
    }
    ScriviInTesto(testo);
}

namespace {

constexpr int kFileMancante = 57;
constexpr int kNonImmagine = 200;
constexpr int kCaratteriNonDisponibili = 206;
constexpr int kNessunaStampanteScelta = 702;
constexpr int kStampanteAssente = 704;
constexpr int kFormatoCarta = 18277;   // the paper's name on tab 4
constexpr int kCartaPropria = 18278;   // ... for a size of the user's own

// The sample as last drawn, for the test page: its layout in twips, text and picture.
Campione gCampione;
QString gTestoCampione;
QImage gImmagineCampione;

double twipPerPixel(const QWidget* w) { return 1440.0 / qMax(1, w->logicalDpiX()); }

int inPixel(const QWidget* w, qint32 twip) { return int(std::lround(twip / twipPerPixel(w))); }

void mostraFileErrato(int messaggio, const QString& file) {
    Chiedi({.testo = messaggio, .icona = 2, .parametri = {file}});
}

void disegnaCampione(fmSetPrint& d) {
    d.Picture1->move(0, 0);
    QFont f(NomeCarattere);
    if (DimensioneCarattere > 0) f.setPointSizeF(DimensioneCarattere);
    f.setBold(CarattereGrassetto);
    f.setItalic(CarattereCorsivo);
    d.Label4->setFont(f);
    d.Label4->setText(SelezioneScelta[1]);
    gTestoCampione = SchedaIndividuo(SelezioneScelta[0], false, SelezioneScelta[1], QString(), 0, 0, false, false);
    d.Label4->setText(QString(gTestoCampione).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    d.Label4->adjustSize();
    const double k = twipPerPixel(d.Label4);
    const qint32 testoL = vb::CLng(d.Label4->width() * k);
    const qint32 testoA = vb::CLng(d.Label4->height() * k);
    const bool soloTesto = d.Option1[0]->isChecked() || ImmagineScheda.isEmpty();
    qint32 immL = 0, immA = 0;
    if (!soloTesto) {
        gImmagineCampione = QImage();
        if (!QFileInfo::exists(ImmagineScheda)) {
            mostraFileErrato(kFileMancante, ImmagineScheda);
        } else {
            QImageReader lettore(ImmagineScheda);
            gImmagineCampione = lettore.read();
            if (gImmagineCampione.isNull() || gImmagineCampione.height() <= 0) {
                gImmagineCampione = QImage();
                mostraFileErrato(kNonImmagine, ImmagineScheda);
            } else {
                immA = AltezzaImmagine;
                immL = vb::CLng(double(immA) * gImmagineCampione.width() / gImmagineCampione.height());
            }
        }
    }
    int posizione = -1;
    for (int i = 0; i < 4; ++i)
        if (d.Option2[size_t(i)]->isChecked()) {
            posizione = i;
            break;
        }
    gCampione = DisponiCampione(testoL, testoA, immL, immA, soloTesto, posizione, gCampione);
    if (soloTesto) gCampione.Immagine = {};
    const Campione& c = gCampione;
    d.Label4->move(inPixel(d.Label4, c.Testo.X), inPixel(d.Label4, c.Testo.Y));
    d.Image1->setGeometry(inPixel(d.Image1, c.Immagine.X), inPixel(d.Image1, c.Immagine.Y),
                          inPixel(d.Image1, c.Immagine.L), inPixel(d.Image1, c.Immagine.A));
    d.Image1->setPixmap(QPixmap::fromImage(gImmagineCampione));
    d.Image1->setVisible(c.Immagine.L > 0 && c.Immagine.A > 0);
    d.Picture1->resize(qMax(inPixel(d.Picture1, c.Larghezza), d.Riquadro1->width()),
                       qMax(inPixel(d.Picture1, c.Altezza), d.Riquadro1->height()));
    const qint32 massimoV = MassimoScorrimento(c.Altezza, kVistaCampioneA);
    const qint32 massimoO = MassimoScorrimento(c.Larghezza, kVistaCampioneL);
    d.Slider3->setVisible(massimoV >= 0);
    if (massimoV >= 0) d.Slider3->setMaximum(massimoV);
    d.Slider4->setVisible(massimoO >= 0);
    if (massimoO >= 0) d.Slider4->setMaximum(massimoO);
    d.Slider3->setValue(0);
    d.Slider4->setValue(0);
}

QFont dialogoCaratteriQt(const QFont& iniziale, QWidget* proprietario) {
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, iniziale, proprietario);
    // A cancelled dialog gives back the font it was opened with.
    return ok ? f : iniziale;
}

void scegliCaratteri(fmSetPrint& d) {
    QFont scelto;
    try {
        scelto = DialogoCaratteriCorrente()(CaratteriComuni()[2], &d);
    } catch (const std::exception&) {
        Chiedi({.testo = kCaratteriNonDisponibili, .icona = 2});
        return;
    }
    if (scelto.family().isEmpty()) return;
    QFont campione = d.Label4->font();
    if (!UsaUnicode) campione.setFamily(scelto.family());
    campione.setPointSizeF(scelto.pointSizeF());
    campione.setBold(scelto.bold());
    campione.setItalic(scelto.italic());
    d.Label4->setFont(campione);
    NomeCarattere = scelto.family();
    DimensioneCarattere = float(scelto.pointSizeF());
    CarattereGrassetto = scelto.bold();
    CarattereCorsivo = scelto.italic();
    ImpostaCaratteriStampa();
    d.MostraCaratteri();
}

void scegliStampante(fmSetPrint& d) {
    StampantePresente = DescriviStampante();
    int risposta = 0;
    for (;;) {
        if (!StampantePresente) {
            risposta = Chiedi({.testo = kNessunaStampanteScelta, .icona = 3, .pulsanti = {6, 7}});
            if (risposta == 7) break;
        }
        d.LeggiStampante();
        presenter().yield();
        StampantePresente = ImpostaStampante();
        if (StampantePresente) break;
    }
    if (StampantePresente) d.MostraPagina();
}

void stampaProva(fmSetPrint& d) {
    StampantePresente = DescriviStampante();
    if (!StampantePresente) return;
    ImpostaCaratteriStampa();
    QFont f = CaratteriComuni()[2];
    f.setPointSizeF(d.Label4->font().pointSizeF());
    std::unique_ptr<InterfacciaStampante> p = ApertoreStampante() ? ApertoreStampante()(0) : nullptr;
    if (!p) return;
    p->ImpostaCarattere(f);
    const Campione& c = gCampione;
    StampaPaginaProva(*p, gImmagineCampione, QRect(c.Immagine.X, c.Immagine.Y, c.Immagine.L, c.Immagine.A),
                      gTestoCampione, c.Testo.X, c.Testo.Y);
    const bool guasto = p->Guasto();
    const QString dispositivo = p->NomeDispositivo();
    p.reset();   // the job ends here: a PDF file is whole
    if (guasto) {
        ImpostaErrore(482, dispositivo);
        SegnalaErrore(QStringLiteral("mnuImpostazioniItemFn"), 0);
        return;
    }
    DiPdfScritti();
}

}  // namespace

DialogoCaratteriGrafico& DialogoCaratteriCorrente() {
    static DialogoCaratteriGrafico d = dialogoCaratteriQt;
    return d;
}

void fmSetPrint::LeggiStampante() {
    try {
        stirpo::LeggiStampante(this);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("LeggiStampante"), 0);
    }
}

void fmSetPrint::MostraPagina() {
    const RecordStampante& r = Stampante;
    const qint32 s = ScalaSchizzoPagina(r.LarghezzaFoglio, r.AltezzaFoglio);
    Label9[0]->setText(StampantePresente ? StampanteCorrente().outputFormat() == QPrinter::PdfFormat
                                               ? StampanteCorrente().outputFileName()
                                               : StampanteCorrente().printerName()
                                         : VocStr(kStampanteAssente));
    // The paper's own size and the margins round its printable area, in the unit in use:
    // the printer's page when it was read, else the record's sheet (A4 without a printer).
    const QPageLayout pagina = StampanteCorrente().pageLayout();
    const MisureFoglio m = MisureDelFoglio(r, StampantePresente ? &pagina : nullptr);
    const double valori[9] = {0,          m.Larghezza, m.Altezza, m.LarghezzaStampa(), m.AltezzaStampa(),
                              m.Sinistro, m.Destro,    m.Alto,    m.Basso};
    for (size_t i = 1; i <= 8; ++i) Label9[i]->setText(MillimetriInUnita(valori[i], TwipPerUnita));
    Label9[9]->setText(!m.Nome.isEmpty() ? m.Nome : m.Larghezza > 0 ? VocStr(kCartaPropria) : QString());
    // No sheet read: the sketch stays empty.
    Picture2[0]->setVisible(s > 0);
    if (s > 0) {
        const auto px = [this](double twip) { return int(std::lround(twip / twipPerPixel(this))); };
        Picture2[0]->setGeometry(Picture2[0]->x(), Picture2[0]->y(), px(r.LarghezzaFoglio / double(s)),
                                 px(r.AltezzaFoglio / double(s)));
        // The printable area where its margins put it on the sheet.
        const double twipMm = 1440.0 / 25.4;
        Picture2[1]->setGeometry(px(m.Sinistro * twipMm / s), px(m.Alto * twipMm / s),
                                 px(r.LarghezzaStampabile / double(s)), px(r.AltezzaStampabile / double(s)));
    }
    SchizzoScala = s;
    presenter().yield();
}

void fmSetPrint::mnuImpostazioniItemFn(int Item) {
    try {
        switch (Item) {
        case 1: disegnaCampione(*this); break;
        case 2: scegliCaratteri(*this); break;
        case 3: scegliStampante(*this); break;
        case 4: stampaProva(*this); break;
        case 5: SalvaImpostazioniGrafica(); break;
        case 6: close(); break;
        default: break;
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("mnuImpostazioniItemFn"), 0);
    }
}

// ---- The tab switch and the page boxes ---------------------------------------------

void fmSetPrint::TabStrip1_Click() {
    switch (TabStrip1->currentIndex()) {
    case 0: Pagine->setCurrentWidget(Frame100[0]); break;
    case 1: Pagine->setCurrentWidget(Frame100[1]); break;
    case 2: Pagine->setCurrentWidget(Frame100[2]); break;
    case 3:
        Pagine->setCurrentWidget(Frame100[3]);
        MostraCaratteri();
        MostraPagina();
        break;
    case 4:
        if (UscitaPowerPoint || UscitaSvg) {
            Pagine->setCurrentWidget(Frame100[5]);
            if (UscitaPowerPoint) VerificaPaginaPowerPoint(true);
            else VerificaPaginaSvg(true);
        } else {
            Pagine->setCurrentWidget(PaginaCarta);
        }
        break;
    case 5:
        Pagine->setCurrentWidget(Frame100[4]);
        mnuImpostazioniItemFn(1);
        break;
    default: break;
    }
    ultimaScheda_ = TabStrip1->currentIndex();
}

// ---- The page of PowerPoint and SVG charts -------------------------------------------

namespace {

// The largest PowerPoint page, also with its margins: 56 inches.
constexpr qint32 kLimitePpt = 80640;
constexpr int kMargineSinistroTroppo = 712;
constexpr int kMargineAltoTroppo = 713;
constexpr int kNonNumerico = 714;

// The page of one output, as the tab edits it.
struct PaginaUscita {
    qint32& W;
    qint32& H;
    qint32& ML;
    qint32& MT;
    qint32& UW;
    qint32& UH;
};

PaginaUscita paginaPpt() {
    return {*LarghezzaPaginaPpt, *AltezzaPaginaPpt, *MargineSinistroPpt, *MargineAltoPpt, LarghezzaUtilePpt, AltezzaUtilePpt};
}
PaginaUscita paginaSvg() {
    return {*LarghezzaPaginaSvg, *AltezzaPaginaSvg, *MargineSinistroSvg, *MargineAltoSvg, LarghezzaUtileSvg, AltezzaUtileSvg};
}

// A box's text as a number: the user's decimal sign, or a point.
bool numeroCasella(const QString& testo, double* valore) {
    bool ok = false;
    const QString t = testo.trimmed();
    *valore = vb::LocaleSistema().toDouble(t, &ok);
    if (!ok) *valore = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(*valore);
}

}  // namespace

void fmSetPrint::scriviCasellaPagina(int Index, double valore) {
    const QString testo = formatoLunghezza(valore, 2, true);
    // Writing the text it already holds is no change.
    if (Text1[size_t(Index)]->text() != testo) Text1[size_t(Index)]->setText(testo);
}

void fmSetPrint::VerificaPaginaPowerPoint(bool Riempi) { verificaPagina(true, Riempi); }
void fmSetPrint::VerificaPaginaSvg(bool Riempi) { verificaPagina(false, Riempi); }

void fmSetPrint::verificaPagina(bool ppt, bool Riempi) {
    ImpostaScalaAlbero(false);
    const PaginaUscita p = ppt ? paginaPpt() : paginaSvg();
    // A page without height has no scale: boxes and sketch stay as they are.
    if (p.H <= 0 || p.W < 0) return;
    double s = p.H / 2100.0;
    if (p.W / s > 2000) s = p.W / 1800.0;
    if (Riempi) {
        // Each write stores the value as read back from its box.
        scriviCasellaPagina(0, p.W / TwipPerUnita);
        scriviCasellaPagina(1, p.H / TwipPerUnita);
        scriviCasellaPagina(2, p.ML / TwipPerUnita);
        scriviCasellaPagina(3, p.MT / TwipPerUnita);
    }
    if (p.H <= 0 || p.W < 0) return;
    s = p.H / 2100.0;
    if (p.W / s > 2000) s = p.W / 1800.0;
    const qint32 cornice = 2 * IngombroCornice;
    SchizzoPagina = QRect(0, 0, qRound(p.W / s), qRound(p.H / s));
    SchizzoUtile = QRect(qRound((p.ML + cornice) / s), qRound((p.MT + cornice) / s), qRound(p.UW / s), qRound(p.UH / s));
    if (SchizzoUtile.width() < 0 || SchizzoUtile.height() < 0) return;
    const auto px = [](double twip) { return qRound(twip / TwipPerPixel); };
    Picture2[2]->setGeometry(6, 6, px(SchizzoPagina.width()), px(SchizzoPagina.height()));
    Picture2[3]->setGeometry(px(SchizzoUtile.x()), px(SchizzoUtile.y()), px(SchizzoUtile.width()),
                             px(SchizzoUtile.height()));
}

void fmSetPrint::Text1_Change(int Index) {
    if (Index < 0 || Index > 3) return;
    double valore = 0;
    if (!numeroCasella(Text1[size_t(Index)]->text(), &valore)) {
        if (!Text1[size_t(Index)]->text().isEmpty()) {
            Chiedi({.testo = kNonNumerico});
        }
        return;
    }
    if (!UscitaPowerPoint && !UscitaSvg) return;
    const PaginaUscita p = UscitaPowerPoint ? paginaPpt() : paginaSvg();
    qint32* const valori[4] = {&p.W, &p.H, &p.ML, &p.MT};
    if (UscitaPowerPoint) {
        // A single value beyond the limit is capped without a word; the rewrite runs this
        // handling again for the capped value.
        if (valore * TwipPerUnita > kLimitePpt) scriviCasellaPagina(Index, kLimitePpt / TwipPerUnita);
        if (!numeroCasella(Text1[size_t(Index)]->text(), &valore)) return;
        *valori[Index] = qint32(std::nearbyint(valore * TwipPerUnita));
        if (qint64(p.W) + 2 * qint64(p.ML) > kLimitePpt) {
            Chiedi({.testo = kMargineSinistroTroppo});
            p.ML = qint32(std::floor((kLimitePpt - p.W) / 2.0));
            scriviCasellaPagina(2, p.ML / TwipPerUnita);
        }
        if (qint64(p.H) + 2 * qint64(p.MT) > kLimitePpt) {
            Chiedi({.testo = kMargineAltoTroppo});
            p.MT = qint32(std::floor((kLimitePpt - p.H) / 2.0));
            scriviCasellaPagina(3, p.MT / TwipPerUnita);
        }
    } else {
        *valori[Index] = qint32(std::nearbyint(valore * TwipPerUnita));
    }
    ImpostaScalaAlbero(false);
    p.UW = p.W - 2 * (p.ML + 2 * IngombroCornice);
    if (p.UW <= 0) p.UW = 4 * IngombroCornice;
    p.UH = p.H - 2 * (p.MT + 2 * IngombroCornice);
    if (p.UH <= 0) p.UH = 4 * IngombroCornice;
    verificaPagina(UscitaPowerPoint, false);
}

void fmSetPrint::MostraCaratteri() {
    const QFont& f = CaratteriComuni()[2];
    Label7[0]->setText(f.family());
    Label7[1]->setText(DimensioneCaratteri(f.pointSizeF()));
    Check3[0]->setChecked(f.italic());
    Check3[1]->setChecked(f.bold());
}

// ---- Options, checks and sliders -------------------------------------------------------

void fmSetPrint::didascaliaProcedi() {
    if (!Option6[0]->isChecked() && !Option6[3]->isChecked()) {
        Command1->setText(QLatin1Char('&') + VocStr(126));
        return;
    }
    Command1->setText(UscitaPowerPoint ? QStringLiteral("&PowerPoint")
                      : UscitaSvg      ? QStringLiteral("&SVG")
                                       : QLatin1Char('&') + VocStr(167));
}

void fmSetPrint::abilitaPerTipo(int tipo) {
    // E and D of each control by kind 0 single tree, 1 report, 2 Henry, 3 multiple tree,
    // 4 compact report.
    const auto per = [tipo](const char* regola) { return regola[tipo] == 'E'; };
    Check4->setEnabled(per("DEDDD"));
    Check5Box->setEnabled(per("DDDED"));
    for (QRadioButton* o : Option3) o->setEnabled(per("EEDEE"));
    for (int i = 0; i < 2; ++i) Option4[size_t(i)]->setEnabled(per("EDDED"));
    for (QCheckBox* c : Check1) c->setEnabled(per("EDDED"));
    for (int i = 1; i < 5; ++i) Option7[size_t(i)]->setEnabled(per("DDDED"));
    ListView1->setEnabled(per("DDDED"));
    for (int i = 0; i < 3; ++i) Command6[size_t(i)]->setEnabled(per("DDDED"));
    for (int i = 0; i < 2; ++i) Option8[size_t(i)]->setEnabled(per("EDDED"));
    for (QRadioButton* o : Option9Box) o->setEnabled(per("DEDDD"));
    Check9Box->setEnabled(per("DEDDD"));
    for (int i = 0; i < 4; ++i) Option5[size_t(i)]->setEnabled(per("EDDED"));
    for (QRadioButton* o : Option2) o->setEnabled(per("EDDED"));
    Slider1->setEnabled(per("EDDED"));
}

void fmSetPrint::Option6_Click(int Index) {
    TipoGrafico = quint8(Index);
    if (Index < 0 || Index > 4) return;
    abilitaPerTipo(Index);
    mostraLineaHenry(Index == 2);
    didascaliaProcedi();
    abilitaAdatta();
}

void fmSetPrint::mostraLineaHenry(bool henry) {
    // The Henry report always numbers descendants: its line shows "Discendente", greyed,
    // and says why; the line setting itself is kept for the other kinds.
    const QSignalBlocker fermo0(Option3[0]);
    const QSignalBlocker fermo1(Option3[1]);
    const int linea = henry ? 1 : LineaAlbero < 2 ? LineaAlbero : -1;
    if (linea >= 0) Option3[size_t(linea)]->setChecked(true);
    const QString motivo = henry ? VocStr(kMotivoLineaHenry) : QString();
    Frame5->setToolTip(motivo);
    for (QRadioButton* o : Option3) o->setToolTip(motivo);
}

void fmSetPrint::Option5_Click(int Index) {
    if (Index < 0 || Index > 4) return;
    CentraOrizzontale = Index == 2 || Index == 3;
    CentraVerticale = Index == 1 || Index == 3;
    AdattaPagina = Index == 4 ? 1 : 0;
    const bool centroAlto = Index >= 2;
    const bool centroSinistra = Index == 1 || Index == 3 || Index == 4;
    const QRect foglio = Shape1->geometry();
    for (QLabel* s : Shape2) {
        const int alto = centroAlto ? (foglio.height() - s->height()) / 2 + foglio.top() : foglio.top();
        const int sinistra = centroSinistra ? (foglio.width() - s->width()) / 2 + foglio.left() : foglio.left();
        s->move(sinistra, alto);
    }
}

void fmSetPrint::Option8_Click(int Index) {
    if (Index < 0 || Index > 2) return;
    UscitaCarta = Index == 0;
    UscitaPowerPoint = Index == 1;
    UscitaSvg = Index == 2;
    didascaliaProcedi();
    didascaliaPagina();
    mostraOpzioniUscita();
    // The tab shown follows the output: paper shows what the tab is for.
    if (TabStrip1->currentIndex() == 4) TabStrip1_Click();
    abilitaAdatta();
}

void fmSetPrint::abilitaAdatta() {
    const bool unoOMolti = Option6[0]->isChecked() || Option6[3]->isChecked();
    const bool carta = !UscitaPowerPoint && !UscitaSvg;
    Check5Box->setEnabled(unoOMolti && carta);
    // Disabled, the box says why; PowerPoint and SVG fit their page in the placement
    // options.
    Check5Box->setToolTip(!unoOMolti ? VocStr(18204) : !carta ? VocStr(18205) : VocStr(18206));
}

void fmSetPrint::Option1_Click(int Index) {
    if (Index >= 0 && Index <= 2) {
        const bool testo = Index != 1;
        const bool immagine = Index != 0;
        for (QCheckBox* c : Check1) c->setEnabled(testo);
        for (QRadioButton* o : Option2) o->setEnabled(immagine);
        Frame3->setEnabled(immagine);
    }
    ContenutoCasella = quint8(Index);
}

void fmSetPrint::Option3_Click(int Index) { LineaAlbero = quint8(Index); }

void fmSetPrint::Option4_Click(int Index) {
    if (Index >= 0 && Index <= 2)
        for (int i = 0; i < 3; ++i) Shape2[size_t(i)]->setVisible(i == Index);
    PosizioneGenerazioni = quint8(Index);
}

void fmSetPrint::Option7_Click(int) {
    for (int i = 1; i < 5; ++i) {
        if (Option7[size_t(i)]->isChecked()) {
            GenerazioniPerPagina = quint8(i + 1);
            break;
        }
    }
    listaComposta_ = false;
}

void fmSetPrint::Check1_Click(int Index) {
    quint8* const dettagli[10] = {&*MostraTitolo,         &*MostraProfessione,    &*MostraConiuge,    &*MostraLuogoNascita,
                                  &*MostraDataNascita,    &*MostraLuogoMatrimonio, &*MostraDataMatrimonio,
                                  &*MostraLuogoMorte,     &*MostraDataMorte,      &*MostraCausaMorte};
    if (Index >= 0 && Index < 10) *dettagli[Index] = Check1[size_t(Index)]->isChecked() ? 1 : 0;
}

void fmSetPrint::Check4_Click() { ConFamiglie = Check4->isChecked() ? 1 : 0; }
void fmSetPrint::Check5_Click() { AdattaAllaPagina = Check5Box->isChecked() ? 1 : 0; }
void fmSetPrint::Check7_Click() { ConCodice = Check7->isChecked() ? 1 : 0; }

void fmSetPrint::Check8_Click(int Index) {
    const bool spunta = Check8[size_t(Index)]->isChecked();
    bool* const ppt[3] = {&*CornicePaginaPpt, &*CorniceCasellePpt, &*UsaColoreFondoPpt};
    bool* const svg[3] = {&*CornicePaginaSvg, &*CorniceCaselleSvg, &*UsaColoreFondoSvg};
    if (Index < 0 || Index > 2) return;
    *(UscitaPowerPoint ? ppt : svg)[Index] = spunta;
    Text1_Change(0);
}

void fmSetPrint::Slider1_Scroll() {
    AltezzaImmagine = qint16(Slider1->value());
    Label3->setText(formatoLunghezza(AltezzaImmagine / TwipPerUnita, 2, true));
}

void fmSetPrint::Slider2_Scroll() {
    Label2->setText(QString::number(Slider2->value()));
    NumeroGenerazioni = qint16(Slider2->value());
    listaComposta_ = false;
}

void fmSetPrint::Slider3_Scroll() { Picture1->move(Picture1->x(), -Slider3->value() * Picture1->logicalDpiY() / 1440); }

void fmSetPrint::Slider4_Scroll() { Picture1->move(-Slider4->value() * Picture1->logicalDpiX() / 1440, Picture1->y()); }

// ---- Captions ---------------------------------------------------------------------------

void fmSetPrint::Ritraduci() {
    // The size to come back to: the one the dialog had before a language made it grow.
    const QSize propria = misuraPropria_.value_or(size());
    TraduciSetPrint();
    if (!isVisible() || !screen()) return;
    // The tabs and frames of the other language may be wider: the dialog takes its new
    // size now, and comes back inside the screen where it sticks out. Narrower again,
    // it goes back to its own size.
    if (layout()) layout()->activate();
    const QSize misura = propria.expandedTo(minimumSize());
    {
        const QScopedValueRollback<bool> daQui(ridimensionoIo_, true);
        resize(misura);
    }
    misuraPropria_ = misura == propria ? std::nullopt : std::optional<QSize>(propria);
    const QRect schermo = screen()->availableGeometry();
    const QRect f = frameGeometry();
    const QPoint posto(qBound(schermo.left(), f.left(), qMax(schermo.left(), schermo.right() + 1 - f.width())),
                       qBound(schermo.top(), f.top(), qMax(schermo.top(), schermo.bottom() + 1 - f.height())));
    if (posto != f.topLeft()) move(posto);
}

void fmSetPrint::TraduciSetPrint() {
    testiCaricati_ = true;
    setWindowTitle(VocStr(314));
    const QString unita = NomeUnita(TwipPerUnita);
    const QString luogo = NomeTag(QStringLiteral("PLAC"));
    const QString data = NomeTag(QStringLiteral("DATE"));
    const auto e = [](int n) { return QLatin1Char('&') + VocStr(n); };
    didascaliaProcedi();
    Command4->setText(e(306));
    Command2->setText(e(328));
    Command5->setText(e(194));
    TabStrip1->setTabText(0, e(372));
    TabStrip1->setTabText(1, VocStr(42));
    TabStrip1->setTabText(2, VocStr(549));
    TabStrip1->setTabText(3, VocStr(578));
    TabStrip1->setTabText(5, e(540));
    Check6->setToolTip(VocStr(579));
    ImpostaDidascalie({{Frame8, 18262}, {Frame10, 580}, {Frame5, 581}, {Frame4, 582}, {Frame6, 583}});
    const int tipi[5] = {584, 126, 747, 585, 18265};
    for (size_t i = 0; i < 5; ++i) Option6[i]->setText(VocStr(tipi[i]));
    ImpostaDidascalie({{Check4, 586}, {Check7, 587}, {Check5Box, 588}, {Option3[0], 120}, {Option3[1], 121},
                       {Option4[0], 589}, {Option4[1], 590}, {Option4[2], 756}, {Frame1, 591}, {Frame3, 18264},
                       {Frame7, 593}, {Frame2, 594}, {Option1[0], 534}, {Option1[1], 592}, {Option1[2], 466}});
    for (size_t i = 0; i < 4; ++i) Option2[i]->setText(VocStr(595 + int(i)));
    Label5->setText(VocStr(599) + unita);
    for (size_t i = 0; i < 4; ++i) Option5[i]->setText(VocStr(600 + int(i)));
    Option5[4]->setText(VocStr(757));
    Check1[0]->setText(NomeTag(QStringLiteral("TITL")));
    Check1[1]->setText(NomeTag(QStringLiteral("OCCU")));
    Check1[2]->setText(VocStr(241));
    for (size_t i : {size_t(3), size_t(5), size_t(7)}) Check1[i]->setText(luogo);
    for (size_t i : {size_t(4), size_t(6), size_t(8)}) Check1[i]->setText(data);
    Check1[9]->setText(NomeTag(QStringLiteral("CAUS")));
    Label1[0]->setText(NomeTag(QStringLiteral("BIRT")));
    Label1[1]->setText(NomeTag(QStringLiteral("MARR")));
    Label1[2]->setText(NomeTag(QStringLiteral("DEAT")));
    ListView1->headerItem()->setText(ColonnaNome, VocStr(604));
    ListView1->headerItem()->setText(ColonnaId, VocStr(385));
    Command6[0]->setText(e(18266));
    Command6[1]->setText(e(570));
    Command6[2]->setText(e(126));
    Command3[1]->setText(e(605));
    Command3[0]->setText(e(606));
    for (int i = 1; i <= 8; ++i) Label8[i]->setText(VocStr(606 + i));
    Label8[9]->setText(VocStr(kFormatoCarta));
    ImpostaDidascalie({{Check3[0], 615}, {Check3[1], 616}, {Option8[0], 705}, {Option8[1], 706}, {Frame12, 707}});
    Label8[15]->setText(VocStr(607) + unita);
    Label8[14]->setText(VocStr(608) + unita);
    Label8[13]->setText(VocStr(611) + unita);
    Label8[12]->setText(VocStr(613) + unita);
    ImpostaDidascalie({{Check8[0], 709}, {Check8[1], 709}, {Check8[2], 710}, {Frame13[1], 18267}, {Frame13[0], 711},
                       {Frame14, 18263}});
    Option9Box[0]->setText(NomeTag(QStringLiteral("GIVN")));
    Option9Box[1]->setText(NomeTag(QStringLiteral("SURN")));
    Check9Box->setText(VocStr(558));
    FrameCaratteri->setTitle(VocStr(10810));
    FrameStampante->setTitle(VocStr(10811));
    LabelCarta->setText(VocStr(kTestoPaginaCarta).replace(QStringLiteral("^1^"), VocStr(578)));
}

// ---- What the chart command and the work tree use --------------------------------------

void fmSetPrint::Abilita(bool attiva) { setEnabled(attiva); }

void fmSetPrint::Rialza() {
    raise();
    activateWindow();
}

void fmSetPrint::TogliSpuntaPersona() {
    if (QTreeWidgetItem* v = ListView1->currentItem()) v->setCheckState(ColonnaNome, Qt::Unchecked);
}

bool fmSetPrint::Check9() const { return Check9Box->isChecked(); }
bool fmSetPrint::Option9(int indice) const {
    return indice >= 0 && indice < 2 && Option9Box[size_t(indice)]->isChecked();
}
bool fmSetPrint::Check5() const { return Check5Box->isChecked(); }
int fmSetPrint::Persone() const { return ListView1->topLevelItemCount(); }

QString fmSetPrint::NomePersona(int riga) const { return TestoCella(ListView1, riga, ColonnaNome); }
QString fmSetPrint::IdPersona(int riga) const { return TestoCella(ListView1, riga, ColonnaId); }

bool fmSetPrint::PersonaSpuntata(int riga) const {
    const QTreeWidgetItem* v = ListView1->topLevelItem(riga);
    return v && v->checkState(ColonnaNome) == Qt::Checked;
}

void fmSetPrint::SelezionaPersona(int riga) {
    if (QTreeWidgetItem* v = ListView1->topLevelItem(riga)) {
        ListView1->setCurrentItem(v);
        ListView1->scrollToItem(v);
    }
}

void fmSetPrint::AggiungiPersona(const QString& nome, const QString& id) {
    auto* v = new QTreeWidgetItem(ListView1);
    v->setText(ColonnaNome, nome);
    v->setText(ColonnaId, id);
    v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
    v->setCheckState(ColonnaNome, Qt::Unchecked);
}

void fmSetPrint::RinominaPersona(int riga, const QString& nome) {
    if (QTreeWidgetItem* v = ListView1->topLevelItem(riga)) v->setText(ColonnaNome, nome);
}

void fmSetPrint::RimuoviPersona(int riga) { delete ListView1->takeTopLevelItem(riga); }

void fmSetPrint::TogliSpunta(int riga) {
    if (QTreeWidgetItem* v = ListView1->topLevelItem(riga)) v->setCheckState(ColonnaNome, Qt::Unchecked);
}

// ---- Code 60 ------------------------------------------------------------------------------

void fmSetPrint::MostraOppureRialza() {
    if (fmSetPrint* d = Caricato()) {
        d->setWindowState(d->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
        if (GraficoSuSelezionato) {
            d->Check6->setChecked(true);
            d->ImpostaRadice(0, SelezioneScelta[1]);
            d->ImpostaRadice(1, SelezioneScelta[0]);
            d->ImpostaRadice(2, ArchivioCorrente);
            GraficoSuSelezionato = false;
        }
        d->show();
        d->raise();
        d->activateWindow();
        return;
    }
    QWidget* principale = dynamic_cast<QWidget*>(FinestraDomo);
    auto* d = new fmSetPrint(principale);
    // The captions are set at the first activation; they are set here already, so that
    // the dialog is measured with its texts and placed whole on the screen.
    d->Form_Activate();
    d->adjustSize();
    // Beside the main window where the screen has room, else over its right edge.
    if (principale) {
        const QRect schermo = principale->screen() ? principale->screen()->availableGeometry() : QRect();
        QPoint posto = principale->frameGeometry().topRight() - QPoint(d->width(), -40);
        if (schermo.isValid()) {
            posto.setX(qBound(schermo.left(), posto.x(), schermo.right() - d->width()));
            posto.setY(qBound(schermo.top(), posto.y(), qMax(schermo.top(), schermo.bottom() - d->height())));
        }
        d->move(posto);
    }
    d->show();
    d->raise();
    d->activateWindow();
}

void CollegaImpostaStampa() {
    Servizi().ImpostaStampa = [] { fmSetPrint::MostraOppureRialza(); };
    CollegaStampanteQt();
    // The main window and the set-up dialog stay where they are while an SVG or PowerPoint
    // file is written: the file is written directly, no program is driven that they must
    // make room for, and the job has them disabled already. A window hidden and shown again
    // is placed anew by the window system and fitted to the screen as a new window is (the
    // main window jumped to the screen's corner and shrank while the file was saved), so
    // the step leaves them as they are.
    Servizi().MostraFinestreGrafico = [](bool) {};
}

void fmSetPrint::mostraColore(const QColor& colore) { ColoraSfondo(Label1[3], colore); }

}  // namespace stirpo
