// The side panel of the main window: its controls, the collapse toggle and the splitter
// beside it, the re-layout that follows a resize, the tab switch, the tooltips of the
// panel, the wallpaper behind the child windows and the View menu.

#include "platform/jet/JetErrors.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/PannelloLaterale.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace stirpo {

namespace {

// Design measures of the search page's inner frame and the toggle, twips.
constexpr int kLarghezzaFrame2 = 2100;
constexpr int kAltezzaCheck1 = 600;

// A failing step of these procedures is reported the first time only: they run on every
// resize, and one report says all there is to say.
void segnalaUnaVolta(bool& segnalato, const QString& procedura, const std::exception& e) {
    if (segnalato) return;
    segnalato = true;
    ImpostaErrore(e);
    SegnalaErrore(procedura, 0);
}

bool gSegnalatoSchede = false;
bool gSegnalatoSfondo = false;

}  // namespace

int mdiDomo::PixelDaTwip(int twip) const { return qRound(twip * logicalDpiX() / 1440.0); }
int mdiDomo::TwipDaPixel(int pixel) const { return qRound(pixel * 1440.0 / logicalDpiX()); }

void mdiDomo::CreaPannello() {
    auto* dock = Nuovo<QDockWidget>(this, QStringLiteral("Picture1Dock"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    // The panel and its splitter side by side; the dock follows their widths only.
    auto* lato = Nuovo<QWidget>(dock, QStringLiteral("PannelloLato"));
    auto* riga = new QHBoxLayout(lato);
    riga->setContentsMargins(0, 0, 0, 0);
    riga->setSpacing(0);
    Picture1_ = Nuovo<QWidget>(lato, QStringLiteral("Picture1"));
    riga->addWidget(Picture1_);
    Picture2 = Nuovo<QWidget>(lato, QStringLiteral("Picture2"));
    Picture2->setCursor(Qt::SplitHCursor);
    Picture2->setAutoFillBackground(true);
    riga->addWidget(Picture2);
    Check1 = Nuovo<QToolButton>(Picture2, QStringLiteral("Check1"));
    Check1->setCheckable(true);
    Check1->setChecked(true);
    Check1->setCursor(Qt::ArrowCursor);
    Check1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    Check1->setArrowType(Qt::LeftArrow);
    Check1->setFixedSize(PixelDaTwip(100), PixelDaTwip(kAltezzaCheck1));
    dock->setWidget(lato);
    addDockWidget(Qt::LeftDockWidgetArea, dock);

    CreaSchedePannello();
    TreeView1 = Nuovo<QTreeWidget>(Picture1_, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setUniformRowHeights(true);
    TreeView1->setContextMenuPolicy(Qt::NoContextMenu);
    FiltraEventi(TreeView1, this);
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] { TreeView1_NodeClick(); });

    CreaPaginaCerca();

    ListView2 = new ListaRighe(3, Picture1_);
    ListView2->setObjectName(QStringLiteral("ListView2"));
    ListView2->hide();

    Timer1 = Nuovo<QTimer>(this, QStringLiteral("Timer1"));
    Timer1->setInterval(500);
    Timer1->setSingleShot(true);

    ImpostaLarghezzaPicture1(larghezzaPicture1_);
    CollegaPannello();
}

// The panel's three tabs: archives, search, recent data.
void mdiDomo::CreaSchedePannello() {
    TabStrip1 = Nuovo<QTabBar>(Picture1_, QStringLiteral("TabStrip1"));
    TabStrip1->setExpanding(true);
    // Three captions share the panel's design width (2700 twips), never elided or
    // scrolled: each tab is as wide as its caption and a margin of 4 pixels each side
    // (the caption is drawn inside that margin, so a narrower one cut "Recent data"), and
    // the room left is shared among them.
    TabStrip1->setElideMode(Qt::ElideNone);
    TabStrip1->setUsesScrollButtons(false);
    TabStrip1->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 3px 4px; }"));
    // A click on a tab gives it the focus: that is how a switch by the user is told
    // from one made by code.
    TabStrip1->setFocusPolicy(Qt::StrongFocus);
    TabStrip1->addTab(QStringLiteral("Archivi"));
    TabStrip1->addTab(QStringLiteral("Cerca"));
    TabStrip1->addTab(QStringLiteral("Dati recenti"));
    LettereSchede();
}

void mdiDomo::CreaPaginaCerca() {
    Frame1 = Nuovo<QWidget>(Picture1_, QStringLiteral("Frame1"));
    Frame1->hide();
    Combo1 = Nuovo<QComboBox>(Frame1, QStringLiteral("Combo1"));
    Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    Frame2 = Nuovo<QWidget>(Frame1, QStringLiteral("Frame2"));
    auto* f = new QVBoxLayout(Frame2);
    f->setContentsMargins(0, 0, 0, 0);
    f->setSpacing(2);
    List1 = Nuovo<QListWidget>(Frame2, QStringLiteral("List1"));
    List1->setFixedHeight(PixelDaTwip(1300));
    f->addWidget(List1);
    auto* testo = Nuovo<QLineEdit>(Frame2, QStringLiteral("Text1_0"));
    Text1 << testo;
    f->addWidget(testo);
    auto* opzioni = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        auto* c = new QCheckBox(i == 0 ? QStringLiteral("&E") : QStringLiteral("&Non"), Frame2);
        c->setObjectName(QStringLiteral("Check2_%1").arg(i));
        Check2 << c;
        opzioni->addWidget(c);
    }
    f->addLayout(opzioni);
    auto* comandi = new QGridLayout;
    const char* design[4] = {"&Cerca", "&Uccidi", "&Elenco", "E&scludi"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(design[i]), Frame2);
        b->setObjectName(QStringLiteral("Command2_%1").arg(i));
        b->setAutoDefault(false);
        Command2 << b;
        comandi->addWidget(b, i / 2, i % 2);
    }
    f->addLayout(comandi);
    Label1 = Nuovo<QLabel>(Frame1, QStringLiteral("Label1"));
    ListView1 = new ListaRighe(2, Frame1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    Check2[0]->setEnabled(false);
    Command2[1]->setEnabled(false);
}

void mdiDomo::CollegaPannello() {
    // A click counts as the user's even where the window manager gives the main window
    // no keyboard focus; a click on the page already shown refreshes it.
    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int indice) {
        schedaCliccata_ = true;
        if (indice == TabStrip1->currentIndex()) TabStrip1_Click();
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    connect(Check1, &QToolButton::toggled, this, [this] { Check1_Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(List1, &QListWidget::currentRowChanged, this, [this] { List1_Click(); });
    connect(Combo1, &QComboBox::activated, this, [this] { Combo1_Click(); });
    connect(Text1[0], &QLineEdit::returnPressed, this, [this] { Command2_Click(0); });
    for (int i = 0; i < Command2.size(); ++i) connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    for (ListaRighe* lista : {ListView1, ListView2}) {
        FiltraEventi(lista, this);
        // A search that keeps its statement's order leaves the hits unsorted; a header
        // click sorts them again.
        connect(lista->header(), &QHeaderView::sectionClicked, lista, [lista] { lista->Modello()->Ordinamento(true); });
        PreparaOrdinamento(lista);   // a header click sorts by its column, with the arrow
        connect(lista, &QTreeView::doubleClicked, this, [this, lista] { ListView1_DblClick(lista); });
    }
    for (QWidget* w : std::initializer_list<QWidget*>{Picture1_, Picture2, Check1, TabStrip1, List1, Combo1, Check2[0], Check2[1],
                                                      Command2[0], Command2[1], Command2[2], Command2[3]})
        w->installEventFilter(this);
}

bool mdiDomo::FiltroPannello(QObject* o, QEvent* e) {
    const QEvent::Type t = e->type();
    if (o == Picture1_ && t == QEvent::Resize) {
        Picture1_Resize();
        return false;
    }
    if (o == Picture2 && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)) {
        auto* m = static_cast<QMouseEvent*>(e);
        const int x = TwipDaPixel(qRound(m->position().x()));
        if (m->button() == Qt::LeftButton) {
            if (t == QEvent::MouseButtonPress) Picture2_MouseDown(x);
            else Picture2_MouseUp(x);
        }
        return false;
    }
    for (ListaRighe* lista : {ListView1, ListView2}) {
        if (o == lista->viewport() && (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonRelease)) {
            auto* m = static_cast<QMouseEvent*>(e);
            if (const int riga = lista->RigaInPunto(m->position().toPoint()); riga >= 0 && m->button() == Qt::RightButton)
                lista->ImpostaRigaCorrente(riga);
            if (t == QEvent::MouseButtonPress) ListView1_MouseDown(lista, m->button());
            else ListView1_MouseUp(lista, m->button());
            return false;
        }
        if (o == lista && t == QEvent::FocusIn) {
            FormAttiva = lista == ListView1 ? GenereFinestra(Vista::Cerca) : GenereFinestra(Vista::Cronologia);
            DisabilitaPulsantiRecord();
            return false;
        }
        if (o == lista && t == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(e)->key();
            if (tasto == Qt::Key_F7) {
                ListView1_DblClick(lista);
                return true;
            }
            if (tasto == Qt::Key_F8) {
                ListView1_MouseUp(lista, Qt::RightButton);
                return true;
            }
        }
    }
    if (t == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
        if (o == Check1) MostraGuida(QStringLiteral("PannelliLaterali.htm"));
        else if (o == Picture1_ || o == Picture2) MostraGuida(QStringLiteral("mdiDomo.htm"));
        else if (o == TabStrip1) {
            const int scheda = TabStrip1->currentIndex() + 1;
            if (scheda == 1) MostraGuida(QStringLiteral("mdiDomo.htm"));
            else if (scheda == 2) MostraGuida(QStringLiteral("Cerca.htm"));
            else if (scheda == 3) MostraGuida(QStringLiteral("DatiRecenti.htm"));
        } else if (o == ListView2) MostraGuida(QStringLiteral("DatiRecenti.htm"));
        else if (o == ListView1 || o == List1 || o == Combo1 || std::find(Check2.begin(), Check2.end(), o) != Check2.end() ||
                 std::find(Command2.begin(), Command2.end(), o) != Command2.end())
            MostraGuida(QStringLiteral("Cerca.htm"));
        else return false;
        return true;
    }
    return false;
}

void mdiDomo::ImpostaLarghezzaPicture1(int twip) {
    larghezzaPicture1_ = twip;
    Picture1_->setFixedWidth(PixelDaTwip(twip));
    const StatoSeparatore s = SeparatorePannello(!Picture1_->isHidden());
    const int separatore = PixelDaTwip(s.larghezzaPicture2);
    Picture2->setFixedWidth(separatore);
    Check1->setFixedWidth(separatore - PixelDaTwip(s.check1Left));
    Check1->move(PixelDaTwip(s.check1Left), Check1->y());
    // The dock is exactly as wide as what it shows: its own separator moves nothing.
    Picture2->parentWidget()->setFixedWidth((Picture1_->isHidden() ? 0 : Picture1_->width()) + separatore);
}

void mdiDomo::Check1_Click() {
    QAction* pannelli = Voce(QStringLiteral("mnuVisualizzaItem"), 1);
    const bool mostrato = pannelli->isChecked();
    Picture1_->setVisible(!mostrato);
    pannelli->setChecked(!mostrato);
    const StatoSeparatore s = SeparatorePannello(!mostrato);
    Check1->setText(VocStr(s.testoCheck1));
    Check1->setToolTip(VocStr(s.testoCheck1));
    Check1->setArrowType(mostrato ? Qt::RightArrow : Qt::LeftArrow);
    // The button's own state follows the panel, also when the menu changed it.
    if (Check1->isChecked() == mostrato) {
        const QSignalBlocker blocco(Check1);
        Check1->setChecked(!mostrato);
    }
    ImpostaLarghezzaPicture1(larghezzaPicture1_);
    if (ModoDisposizione != 4) ArrangiaFinestre();
    AggiornaFinestreAperte();
    FinestraInCostruzione = 0;
}

void mdiDomo::Picture2_MouseDown(int xTwip) {
    TrascinaSeparatore = true;
    inizioTrascinamento_ = xTwip;
}

void mdiDomo::Picture2_MouseUp(int xTwip) {
    if (!TrascinaSeparatore) return;
    // A release always ends the drag: a refused one must not leave it armed for the
    // next release that had no press.
    TrascinaSeparatore = false;
    if (const auto larghezza = LarghezzaDopoTrascinamento(larghezzaPicture1_, xTwip - inizioTrascinamento_))
        ImpostaLarghezzaPicture1(*larghezza);
}

// The arrangement switches are the pressed states of the toolbar's buttons 22 to 24.
bool mdiDomo::PulsanteDisposizionePremuto(int pulsante) const { return PulsantePremuto(pulsante); }

void mdiDomo::Picture1_Resize() {
    if (DisposizioneInCorso != 0) return;
    ColonneListaPrincipale();
    // Before the captions the language table may not be reachable: the panel is laid
    // out, the context waits for the window's start-up. Nor does a resize made while a
    // window above is active (a list's progress bar taking the status bar's place) take
    // the context from that window: its popup and keys stay its own.
    if (!MenuTradotti || QApplication::activeModalWidget()) {
        DisponiSchede();
        return;
    }
    TabStrip1_Click();
    const struct {
        int pulsante;
        quint8 modo;
    } disposizioni[] = {{22, 0}, {23, 2}, {24, 1}};
    for (const auto& d : disposizioni) {
        if (!PulsanteDisposizionePremuto(d.pulsante)) continue;
        ModoDisposizione = d.modo;
        ArrangiaFinestre();
        AggiornaFinestreAperte();
        break;
    }
}

void mdiDomo::ColonneListaPrincipale() {
    const ColonnePannello c = stirpo::ColonneListaPrincipale(larghezzaPicture1_, kLarghezzaFrame2);
    if (c.larghezza != larghezzaPicture1_) ImpostaLarghezzaPicture1(c.larghezza);
    const int larghezza = PixelDaTwip(c.larghezza);
    TabStrip1->setGeometry(0, 0, larghezza, TabStrip1->sizeHint().height());
    Check1->move(Check1->x(), Check1->y());
    TreeView1->resize(larghezza, TreeView1->height());
    ListView2->resize(larghezza, ListView2->height());
    Frame1->setGeometry(0, Frame1->y(), larghezza, Frame1->height());
    // The search controls take the panel's width less a margin each side, never less
    // than their design width, so a widened panel shows the kinds' whole names.
    const int larghezzaFrame2 = std::max(kLarghezzaFrame2, c.larghezza - 200);
    const int sinistraFrame2 = larghezzaFrame2 > kLarghezzaFrame2 ? 100 : c.frame2Left;
    Frame2->setGeometry(PixelDaTwip(sinistraFrame2), Combo1->sizeHint().height() + 4, PixelDaTwip(larghezzaFrame2),
                        Frame2->sizeHint().height());
    Label1->setGeometry(0, Frame2->geometry().bottom() + 2, larghezza, Label1->sizeHint().height());
    ListView1->resize(larghezza, ListView1->height());
    Combo1->setGeometry(0, 0, PixelDaTwip(c.larghezza - 200), Combo1->sizeHint().height());
    ListView1->setColumnWidth(1, PixelDaTwip(c.colonna2ListView1));
}

void mdiDomo::DisponiSchede() {
    try {
        MisurePannello m;
        m.larghezza = larghezzaPicture1_;
        m.altezza = TwipDaPixel(Picture1_->height());
        int fondo = 0;
        for (int i = 0; i < TabStrip1->count(); ++i) fondo = std::max(fondo, TabStrip1->y() + TabStrip1->tabRect(i).bottom() + 1);
        m.fondoSchede = TwipDaPixel(fondo);
        m.altezzaCheck1 = TwipDaPixel(Check1->height());
        m.larghezzaFrame1 = TwipDaPixel(Frame1->width());
        m.larghezzaFrame2 = kLarghezzaFrame2;
        m.inCostruzione = FinestraInCostruzione != 0;
        const DisposizionePannello d = stirpo::DisponiSchede(m);
        const int inizio = PixelDaTwip(d.inizioPagine);
        TreeView1->move(0, inizio);
        Frame1->move(Frame1->x(), inizio);
        if (d.altezzaAlbero) TreeView1->resize(TreeView1->width(), PixelDaTwip(*d.altezzaAlbero));
        Check1->move(Check1->x(), PixelDaTwip(d.check1Top));
        if (d.frame1Left) Frame1->move(PixelDaTwip(*d.frame1Left), Frame1->y());
        if (d.frame1Altezza) Frame1->resize(Frame1->width(), PixelDaTwip(*d.frame1Altezza));
        if (d.listView1Altezza) {
            // The hits start below the found-count line even where this platform's
            // controls stand taller than the design's.
            const int cima = std::max(Frame1->height() - PixelDaTwip(*d.listView1Altezza), Label1->geometry().bottom() + 2);
            ListView1->setGeometry(0, cima, ListView1->width(), std::max(0, Frame1->height() - cima));
        }
        if (d.listView2Altezza) ListView2->resize(ListView2->width(), PixelDaTwip(*d.listView2Altezza));
        if (d.listView2Top) ListView2->move(0, PixelDaTwip(*d.listView2Top));
    } catch (const std::exception&) {
        // Laid out again at the next resize.
    }
}

void mdiDomo::TabStrip1_Click() {
    const bool cliccata = std::exchange(schedaCliccata_, false);
    try {
        const int i = TabStrip1->currentIndex() + 1;
        // The page of the tab shows even while windows are arranged; the context
        // follows only afterwards.
        TreeView1->setVisible(i == 1);
        Frame1->setVisible(i == 2);
        ListView2->setVisible(i == 3);
        if (DisposizioneInCorso == 0) {
            for (int v = 3; v <= 5; ++v) Voce(QStringLiteral("mnuVisualizzaItem"), v)->setChecked(false);
            stirpo::SchedaPrincipale = quint8(i - 1);
            Voce(QStringLiteral("mnuVisualizzaItem"), i + 2)->setChecked(true);
            AttivaPannelloCerca(stirpo::SchedaPrincipale);
            DisponiSchede();
            AggiornaBarraStato();
        }
        if (i == 3) {
            // The date of the visit, newest first.
            OrdinaColonna(ListView2, 2, Qt::DescendingOrder);
            if (QApplication::focusWidget() == TabStrip1 || cliccata) {
                CronologiaRiempi();
                TipoFinestraAttiva = 7;
            }
        }
    } catch (const std::exception& e) {
        segnalaUnaVolta(gSegnalatoSchede, QStringLiteral("TabStrip1_Click"), e);
    }
}

void mdiDomo::AttivaPannelloCerca(int scheda) {
    switch (scheda) {
    case 0:
        TipoFinestraAttiva = 6;
        // The archive tree is the source of the selection again: the archive commands
        // follow its selected node, not a hit clicked in the search list.
        CambiaSelezione({.fonte = 5});
        TreeView1->show();
        Frame1->hide();
        ListView2->hide();
        break;
    case 1:
        TipoFinestraAttiva = 4;
        TreeView1->hide();
        ListView2->hide();
        Frame1->show();
        AbilitaPulsante(18, false);
        AbilitaPulsante(19, false);
        Voce(QStringLiteral("mnuStampaItem"), 1)->setEnabled(false);
        Voce(QStringLiteral("mnuAlberoItem"), 57)->setEnabled(false);
        ScriviPannello(3, QString());
        Menu(QStringLiteral("mnuAlbero"))->setEnabled(false);
        ImpostaSelezioneSegueLista(0);
        FormAttiva = Vista::Cerca;
        if (ListView1->NumeroRighe() == 0) ArchivioRicerca = ArchivioCorrente;
        AggiornaBarraStato();
        if (!ArchivioCorrente.isEmpty() && Combo1->currentText().isEmpty()) {
            const int i = Combo1->findText(ArchivioCorrente, Qt::MatchFixedString);
            if (i >= 0) Combo1->setCurrentIndex(i);
            else Combo1->setEditText(ArchivioCorrente);
        }
        break;
    case 2:
        TipoFinestraAttiva = 7;
        TreeView1->hide();
        Frame1->hide();
        ListView2->show();
        if (ListView1->NumeroRighe() == 0) ArchivioRicerca = ArchivioCorrente;
        break;
    default:
        break;
    }
}

void mdiDomo::VisualizzaFn(int item) {
    switch (item) {
    case 1:
        // The entry's tick has already turned with the choice; the toggle decides from
        // the tick as the panel stands.
        Voce(QStringLiteral("mnuVisualizzaItem"), 1)->setChecked(!Picture1_->isHidden());
        Check1->setChecked(!Check1->isChecked());
        break;
    case 3:
    case 4:
    case 5: {
        if (!Check1->isChecked()) Check1->setChecked(true);
        // Chosen from the menu, the tab counts as switched by the user: the recent data
        // are read again rather than shown as they were last filled.
        TabStrip1->setFocus();
        if (TabStrip1->currentIndex() == item - 3) TabStrip1_Click();
        else TabStrip1->setCurrentIndex(item - 3);
        break;
    }
    case 7:
    case 8: {
        QWidget* barra = item == 7 ? static_cast<QWidget*>(findChild<QToolBar*>(QStringLiteral("GedT"))) : statusBar();
        const bool visibile = barra ? barra->isVisible() : Voce(QStringLiteral("mnuVisualizzaItem"), item)->isChecked();
        if (barra) barra->setVisible(!visibile);
        Voce(QStringLiteral("mnuVisualizzaItem"), item)->setChecked(!visibile);
        break;
    }
    default:
        break;
    }
}

void mdiDomo::CaricaSfondo() {
    picTile_ = QPixmap();
    if (FileSfondo->isEmpty()) return;
    QImageReader lettore(FileSfondo);
    const QImage immagine = lettore.read();
    if (immagine.isNull()) {
        // A wallpaper that cannot be read leaves the background as it is.
        const jet::JetError errore(481, QStringLiteral("%1: %2").arg(FileSfondo, lettore.errorString()));
        segnalaUnaVolta(gSegnalatoSfondo, QStringLiteral("picHidden_Resize"), errore);
        return;
    }
    picTile_ = QPixmap::fromImage(immagine);
}

void mdiDomo::picHidden_Resize() {
    // The area paints the picture in tiles from its top left corner, a tile larger than
    // the area once.
    if (picTile_.isNull()) return;
    mdiArea_->setBackground(QBrush(picTile_));
}

void mdiDomo::TraduciTips() {
    TraduciBarra();
    Check1->setText(VocStr(Check1->isChecked() ? 452 : 451));
    Check1->setToolTip(Check1->text());
    static constexpr int kPannelli[7] = {484, 485, 486, 668, 488, 47, 489};
    for (int p = 0; p < 7; ++p) SB1(p + 1)->setToolTip(VocStr(kPannelli[p]));
    SB1(8)->setToolTip(SB1(5)->toolTip() + QLatin1Char(' ') + SB1(6)->toolTip());
    ListView1->ImpostaIntestazione(0, VocStr(327));
    ListView1->ImpostaIntestazione(1, VocStr(330));
    ListView2->ImpostaIntestazione(0, VocStr(327));
    ListView2->ImpostaIntestazione(1, VocStr(330));
    ListView2->ImpostaIntestazione(2, VocStr(492));
}

}  // namespace stirpo
