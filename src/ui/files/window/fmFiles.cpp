#include "ui/files/window/fmFiles.h"
#include "files/Condivise.h"
#include "store/Finestre.h"

#include "files/window/VisitaCartelle.h"
#include "platform/presenter/Presenter.h"
#include "platform/presenter/SenzaDomandaSostituzione.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/MisureTwip.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"

#include <optional>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kLarghezza = 11100;   // designed client area in twips
constexpr int kAltezza = 7485;

// A tab strip whose tabs stand one above the other with their captions written across,
// as the designed narrow, tall strips show them.
class SchedeVerticali : public QTabBar {
public:
    explicit SchedeVerticali(QWidget* parent) : QTabBar(parent) { setShape(QTabBar::RoundedWest); }

protected:
    QSize tabSizeHint(int indice) const override {
        QSize s = QTabBar::tabSizeHint(indice);
        s.transpose();
        return s;
    }
    void paintEvent(QPaintEvent*) override {
        QStylePainter p(this);
        QStyleOptionTab opzione;
        for (int i = 0; i < count(); ++i) {
            initStyleOption(&opzione, i);
            p.drawControl(QStyle::CE_TabBarTabShape, opzione);
            p.save();
            QSize s = opzione.rect.size();
            s.transpose();
            QRect r(QPoint(), s);
            r.moveCenter(opzione.rect.center());
            opzione.rect = r;
            const QPoint centro = tabRect(i).center();
            p.translate(centro);
            p.rotate(90);
            p.translate(-centro);
            p.drawControl(QStyle::CE_TabBarTabLabel, opzione);
            p.restore();
        }
    }
};

// A row whose "Bytes" column sorts by the size itself, also above ten digits.
class RigaElenco : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& altra) const override {
        const int colonna = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (colonna == ColonnaBytes)
            return data(ColonnaBytes, Qt::UserRole).toLongLong() < altra.data(ColonnaBytes, Qt::UserRole).toLongLong();
        return QTreeWidgetItem::operator<(altra);
    }
};

QString ConSeparatore(const QString& cartella) {
    return cartella.endsWith(QLatin1Char('/')) ? cartella : cartella + QLatin1Char('/');
}

// One item of a menu table: the Italian design caption, the translated caption (text
// t1, the join, text t2 when not 0, the tail) and the words handed to the dispatcher;
// a submenu item hands nothing.
struct VoceTabella {
    const char* disegno;
    int t1;
    const char* unione;
    int t2;
    const char* coda;
    const char* voce;
    const char* sottovoce;
};

struct TabellaMenu {
    const char* matrice;
    const char* tipo;
    std::vector<VoceTabella> voci;
};

const std::vector<TabellaMenu>& TabelleMenu() {
    static const std::vector<TabellaMenu> tabelle = {
        {"mnuOldItem", "Old", {{"&Recupera", 102, "", 0, "", "Recupera", ""}, {"&Elimina", 125, "", 0, "", "Elimina", ""}}},
        {"mnuCestinoItem", "Cestino",
         {{"&Recupera", 102, "", 0, "", "Recupera", ""}, {"&Elimina", 125, "", 0, "", "Elimina", ""}}},
        {"mnuTestiItem", "Testi", {{"&Apri", 124, "", 0, "", "Apri", ""}, {"&Elimina", 125, "", 0, "", "Elimina", ""}}},
        {"mnuGEDCOMItem", "GEDCOM",
         {{"&Apri", 124, "", 0, "", "Apri", ""},
          {"&Esporta in Rdb", 686, "", 0, " Rdb", "Esporta in Rdb", ""},
          {"&Controlla", 105, "", 0, "", "Controlla", ""}}},
        {"mnuRdbItem", "Rdb",
         {{"&Nuovo", 58, "", 0, "", "Nuovo", ""},
          {"Clo&na", 674, "", 0, "", "Clona", ""},
          {"&Elimina", 93, "", 0, "", "Elimina", ""},
          {"Compatta e &Ripara", 98, "", 0, "", "Compatta e Ripara", ""},
          {"&Controlla", 105, "", 0, "", "Controlla", ""},
          {"&aggiorna", 690, "", 0, "", "Aggiorna", ""},
          {"&Lunghezza testi", 444, "", 0, "", "Lunghezza Testi", ""},
          {"&BacK up/Recupera", 37, "/", 102, "", nullptr, nullptr},
          {"&Importa/Esporta", 103, "/", 104, "", nullptr, nullptr}}},
        {"mnuBRItem", "Rdb",
         {{"Back up Rdb", 37, "", 0, " Rdb", "Back up/Recupera", "Back up Rdb"},
          {"Recupera Rdb", 102, "", 0, " Rdb", "Back up/Recupera", "Recupera Rdb"},
          {"Back up Oggetti", 37, " ", 117, "", "Back up/Recupera", "Back up Oggetti"},
          {"Recupera Oggetti", 102, " ", 117, "", "Back up/Recupera", "Recupera Oggetti"}}},
        {"mnuIEItem", "Rdb",
         {{"Importa da Rdb", 685, "", 0, " Rdb", "Importa/Esporta", "Importa da Rdb"},
          {"Esporta da Rdb", 686, "", 0, " Rdb", "Importa/Esporta", "Esporta da Rdb"},
          {"Importa da GEDCOM", 685, "", 0, " GEDCOM", "Importa/Esporta", "Importa da GEDCOM"},
          {"Esporta verso GEDCOM", 686, "", 0, " GEDCOM", "Importa/Esporta", "Esporta verso GEDCOM"}}},
        {"mnuSVGItem", "SVG", {{"&Apri", 124, "", 0, "", "Apri", ""}, {"&Elimina", 125, "", 0, "", "Elimina", ""}}},
        {"mnuOggettiItem", "Oggetti",
         {{"&Apri", 124, "", 0, "", "Apri", ""},
          {"&Elimina", 125, "", 0, "", "Elimina", ""},
          {"&Importa nell'archivio oggetti", 776, "", 0, "", "Inserisci", ""}}},
    };
    return tabelle;
}

const TabellaMenu* TabellaDi(const QString& matrice) {
    for (const TabellaMenu& t : TabelleMenu())
        if (matrice == QLatin1String(t.matrice)) return &t;
    return nullptr;
}

QString Tradotta(const VoceTabella& v) {
    QString testo = VocStr(v.t1) + QLatin1String(v.unione);
    if (v.t2) testo += VocStr(v.t2);
    return testo + QLatin1String(v.coda);
}

// The kinds' top menus: design caption, translated caption (text 0 = the literal).
struct MenuKind {
    const char* matrice;
    const char* disegno;
    int testo;
    const char* tradotto;
};
constexpr std::array<MenuKind, 7> kMenuKind = {{
    {"mnuOldItem", "&Old", 0, "&Old"},
    {"mnuCestinoItem", "&Cestino", 758, nullptr},
    {"mnuTestiItem", "&Testi", 534, nullptr},
    {"mnuGEDCOMItem", "&GEDCOM", 0, "&GEDCOM"},
    {"mnuRdbItem", "R&db", 0, "&Rdb"},
    {"mnuSVGItem", "&SVG", 0, "&SVG"},
    {"mnuOggettiItem", "&Oggetti", 117, nullptr},
}};

// The folder-kind tabs: design caption and translated caption (text 0 = the literal).
constexpr std::array<std::pair<const char*, int>, 7> kSchede = {{
    {"Old", 0}, {"Cestino", 758}, {"Testi", 534}, {"GEDCOM", 0}, {"Rdb", 0}, {"SVG", 0}, {"Oggetti", 117}}};

constexpr std::array<const char*, 6> kColonne = {"File", "Cartella", "Bytes", "Creazione", "Ultima modifica",
                                                 "Ultimo accesso"};

// The five moves that bring files left in the program's folder into the data folders.
void Migrazioni() {
    try {
        SpostaInOld();
        SpostaInSvg();
        SpostaInGedcom();
        SpostaInTesti();
        SpostaInCestino();
    } catch (const std::exception&) {
        // A move that fails leaves its files where they are; the listing still runs.
    }
}

// The archive's own name (file name without folder and extension) for its object folder.
QString NomeArchivioAperto() {
    QString percorso = ArchivioCorrente;
    try {
        if (DbArchivio) percorso = DbArchivio->Name();
    } catch (const std::exception&) {
    }
    return NomeSenzaEstensione(NomeFileDaPercorso(QDir::fromNativeSeparators(percorso)));
}

}  // namespace

MisureFiles DisposizioneFiles(int H, int W, int larghezzaDirList) {
    MisureFiles m;
    m.altezzaDirList = H - 1360 > 0 ? H - 1360 : 100;
    m.altezzaListView = m.altezzaDirList;
    m.larghezzaText1 = W - 300 > 0 ? W - 300 : 100;
    m.larghezzaListView = W - larghezzaDirList - 2000 > 0 ? W - larghezzaDirList - 2000 : 0;
    return m;
}

fmFiles::fmFiles(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fmFiles"));
    setModal(true);
    setWindowTitle(VocStr(654));
    CreaControlli();
    CreaMenu();
    resize(PxDaTwip(kLarghezza), PxDaTwip(kAltezza) + Barra->sizeHint().height());
}

fmFiles::~fmFiles() = default;

void fmFiles::CreaControlli() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    Barra = Nuovo<QMenuBar>(this, QStringLiteral("Barra"));
    layout->setMenuBar(Barra);
    auto* area = new QWidget(this);
    layout->addWidget(area, 1);

    Text1 = Nuovo<QLineEdit>(area, QStringLiteral("Text1"));
    Text1->setProperty("Tag", QStringLiteral("NoLimit"));
    Text1->setReadOnly(true);
    PosizionaTwip(Text1, 20, 40, 10485, 285);

    CreaSchede(area);
    CreaComandi(area);
    DirList = Nuovo<AlberoCartelle>(area, QStringLiteral("DirList"));
    PosizionaTwip(DirList, 1560, 480, 4092, 6648);
    CreaElenco(area);

    connect(TabStrip1, &QTabBar::tabBarClicked, this, [this](int indice) {
        // A click on the tab already chosen runs its click as well.
        if (indice == TabStrip1->currentIndex()) TabStrip1_Click();
    });
    connect(TabStrip1, &QTabBar::currentChanged, this, [this](int) { TabStrip1_Click(); });
    connect(TabStrip2, &QTabBar::currentChanged, this, [this](int) { TabStrip2_Click(); });
    connect(DirList, &AlberoCartelle::SceltaCartella, this, [this] { DirList_SceltaCartella(); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });

    setTabOrder(TabStrip1, TabStrip2);
    setTabOrder(TabStrip2, DirList);
    setTabOrder(DirList, ListView1);
    setTabOrder(ListView1, Command8[0]);
    setTabOrder(Command8[0], Command8[1]);
    setTabOrder(Command8[1], Command8[2]);
    setTabOrder(Command8[2], Text1);
}

// The two vertical strips: the kinds of files, and the folder alone or with its sub-folders.
void fmFiles::CreaSchede(QWidget* area) {
    TabStrip1 = Nuovo<SchedeVerticali>(area, QStringLiteral("TabStrip1"));
    for (const auto& [disegno, testo] : kSchede) TabStrip1->addTab(QString::fromLatin1(disegno));
    TabStrip2 = Nuovo<SchedeVerticali>(area, QStringLiteral("TabStrip2"));
    TabStrip2->addTab(QStringLiteral("Selezionata"));
    TabStrip2->addTab(QStringLiteral("Sotto cartelle"));
    // The strips keep their designed places, grown where a caption needs more room.
    auto posizionaStrip = [](QTabBar* t, int sinistra, int alto, int larghezza, int altezza) {
        PosizionaTwip(t, sinistra, alto, larghezza, altezza);
        t->resize(qMax(t->width(), t->sizeHint().width()), qMax(t->height(), t->sizeHint().height()));
    };
    posizionaStrip(TabStrip1, 120, 360, 1332, 2500);
    posizionaStrip(TabStrip2, 120, 3480, 1332, 700);
}

// The buttons New folder, Stop and Close, one under the other.
void fmFiles::CreaComandi(QWidget* area) {
    Frame1 = Nuovo<QFrame>(area, QStringLiteral("Frame1"));
    PosizionaTwip(Frame1, 120, 5280, 1335, 1188);
    const char* testi[3] = {"Nuova cartella", "Interrompi", "Chiudi"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(testi[i]), Frame1);
        b->setObjectName(QStringLiteral("Command8_%1").arg(i));
        b->setAutoDefault(false);
        PosizionaTwip(b, 0, 360 * i, 1300, 300);
        connect(b, &QPushButton::clicked, this, [this, i] { Command8_Click(i); });
        Command8[size_t(i)] = b;
    }
    Command8[1]->setEnabled(false);
}

// The list of the files found, one column per detail.
void fmFiles::CreaElenco(QWidget* area) {
    ListView1 = Nuovo<QTreeWidget>(area, QStringLiteral("ListView1"));
    ListView1->setColumnCount(int(kColonne.size()));
    QStringList intestazioni;
    for (const char* c : kColonne) intestazioni << QString::fromLatin1(c);
    ListView1->setHeaderLabels(intestazioni);
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->viewport()->installEventFilter(this);
    ListView1->installEventFilter(this);
    PosizionaTwip(ListView1, 5760, 435, 4845, 6825);
}

void fmFiles::CreaMenu() {
    auto creaVoci = [this](QMenu* menu, const TabellaMenu& t) {
        MenuVoci m{QString::fromLatin1(t.matrice), menu, {nullptr}};
        for (size_t i = 0; i < t.voci.size(); ++i) {
            QAction* a = menu->addAction(QString::fromUtf8(t.voci[i].disegno));
            a->setObjectName(QStringLiteral("%1_%2").arg(m.matrice).arg(i + 1));
            const int indice = int(i + 1);
            const QString matrice = m.matrice;
            if (t.voci[i].voce) connect(a, &QAction::triggered, this, [this, matrice, indice] { VoceMenu_Click(matrice, indice); });
            m.voci.push_back(a);
        }
        menu_.push_back(std::move(m));
    };
    std::array<QMenu**, 7> kinds = {&mnuOld, &mnuCestino, &mnuTesti, &mnuGEDCOM, &mnuRdb, &mnuSVG, &mnuOggetti};
    for (size_t k = 0; k < kinds.size(); ++k) {
        QMenu* menu = Barra->addMenu(QString::fromLatin1(kMenuKind[k].disegno));
        menu->setObjectName(QString::fromLatin1(kMenuKind[k].matrice).chopped(4));
        *kinds[k] = menu;
        creaVoci(menu, *TabellaDi(QString::fromLatin1(kMenuKind[k].matrice)));
    }
    mnuBR = Nuovo<QMenu>(mnuRdb, QStringLiteral("mnuBR"));
    mnuIE = Nuovo<QMenu>(mnuRdb, QStringLiteral("mnuIE"));
    creaVoci(mnuBR, *TabellaDi(QStringLiteral("mnuBRItem")));
    creaVoci(mnuIE, *TabellaDi(QStringLiteral("mnuIEItem")));
    Voce(QStringLiteral("mnuRdbItem"), 8)->setMenu(mnuBR);
    Voce(QStringLiteral("mnuRdbItem"), 9)->setMenu(mnuIE);

    mnuAiuto = Barra->addMenu(QStringLiteral("&Aiuto"));
    mnuAiuto->setObjectName(QStringLiteral("mnuAiuto"));
    MenuVoci aiuto{QStringLiteral("mnuAiutoItem"), mnuAiuto, {nullptr}};
    for (int i = 1; i <= 6; ++i) {
        QAction* a = i == 3 ? mnuAiuto->addSeparator() : mnuAiuto->addAction(VocStr(185 + i - (i > 3 ? 1 : 0)));
        a->setObjectName(QStringLiteral("mnuAiutoItem_%1").arg(i));
        if (i != 3) connect(a, &QAction::triggered, this, [this, i] { mnuAiutoItem_Click(i); });
        aiuto.voci.push_back(a);
    }
    menu_.push_back(std::move(aiuto));
    for (QMenu* m : {mnuOld, mnuCestino, mnuTesti, mnuGEDCOM, mnuRdb, mnuSVG, mnuOggetti}) m->menuAction()->setVisible(false);
}

const fmFiles::MenuVoci* fmFiles::Matrice(const QString& matrice) const {
    for (const MenuVoci& m : menu_)
        if (m.matrice == matrice) return &m;
    return nullptr;
}

QAction* fmFiles::Voce(const QString& matrice, int indice) const {
    const MenuVoci* m = Matrice(matrice);
    if (!m || indice < 1 || indice >= int(m->voci.size())) return nullptr;
    return m->voci[size_t(indice)];
}

QMenu* fmFiles::MenuTipo(int scheda) const {
    const std::array<QMenu*, 7> kinds = {mnuOld, mnuCestino, mnuTesti, mnuGEDCOM, mnuRdb, mnuSVG, mnuOggetti};
    return scheda >= 1 && scheda <= 7 ? kinds[size_t(scheda - 1)] : nullptr;
}

// ---- Opening, layout and closing ------------------------------------------------------

void fmFiles::Form_Load() {
    if (caricata_) return;
    caricata_ = true;
    ImpostaCaratteriForm(this);
    PreparaOrdinamento(ListView1);
    if (!FileSfondo->isEmpty() && QFileInfo::exists(FileSfondo))
        ListView1->viewport()->setStyleSheet(QStringLiteral("background-image: url(\"%1\");").arg(FileSfondo));
    TraduciFiles();
    {
        const QSignalBlocker blocco(TabStrip1);
        TabStrip1->setCurrentIndex(4);
    }
    TabStrip1_Click();
    presenter().yield();
    ListView1_Click();
    AggiornaElenco();
}

void fmFiles::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Resize();
    if (!caricata_) QMetaObject::invokeMethod(this, [this] { Form_Load(); }, Qt::QueuedConnection);
}

void fmFiles::Form_Resize() {
    if (isMinimized()) return;
    const int H = TwipDaPx(frameGeometry().height());
    const int W = TwipDaPx(frameGeometry().width());
    misure_ = DisposizioneFiles(H, W, TwipDaPx(DirList->width()));
    DirList->resize(DirList->width(), PxDaTwip(misure_.altezzaDirList));
    ListView1->resize(PxDaTwip(misure_.larghezzaListView), PxDaTwip(misure_.altezzaListView));
    Text1->resize(PxDaTwip(misure_.larghezzaText1), Text1->height());
}

void fmFiles::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

bool fmFiles::Occupata() const { return !Command8[2]->isEnabled(); }

void fmFiles::Form_Unload() {
    Interruzione = 0;
}

void fmFiles::closeEvent(QCloseEvent* e) {
    if (Occupata()) {
        e->ignore();
        return;
    }
    Form_Unload();
    QDialog::closeEvent(e);
}

void fmFiles::reject() {
    if (Occupata()) return;
    Form_Unload();
    QDialog::reject();
}

void fmFiles::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("RiceFile.htm"));
    QDialog::keyReleaseEvent(e);
}

bool fmFiles::eventFilter(QObject* o, QEvent* e) {
    if (o == ListView1->viewport() && e->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) ListView1_MouseDown(Qt::RightButton, m->globalPosition().toPoint());
    } else if (o == ListView1 && e->type() == QEvent::ContextMenu) {
        // The keyboard's menu key pops the kind's menu up at the list's current row.
        const QRect r = ListView1->visualItemRect(ListView1->currentItem());
        ListView1_MouseDown(Qt::RightButton, ListView1->viewport()->mapToGlobal(r.isValid() ? r.center() : QPoint()));
        return true;
    }
    return QDialog::eventFilter(o, e);
}

// ---- Tabs, tree and buttons ---------------------------------------------------------------

void fmFiles::TabStrip1_Click() {
    if (!caricata_) return;
    BloccaControlli();
    Interruzione = 0;
    Migrazioni();
    const QString precedente = ConSeparatore(CartellaCorrente);
    const int scheda = TabStrip1->currentIndex() + 1;
    const QString dati = CartellaDati + QLatin1Char('/');
    switch (scheda) {
    case 1: ModelloCorrente = QStringLiteral("*.Old"); CartellaCorrente = dati + QStringLiteral("Old/"); break;
    case 2: ModelloCorrente = QStringLiteral("*.Rdb"); CartellaCorrente = dati + QStringLiteral("Cestino/"); break;
    case 3: ModelloCorrente = QStringLiteral("*.*"); CartellaCorrente = dati + QStringLiteral("Testi/"); break;
    case 4: ModelloCorrente = QStringLiteral("*.Ged"); CartellaCorrente = dati + QStringLiteral("GEDCOM/"); break;
    case 5: ModelloCorrente = QStringLiteral("*.Rdb"); CartellaCorrente = CartellaRdb() + QLatin1Char('/'); break;
    case 6: ModelloCorrente = QStringLiteral("*.svg"); CartellaCorrente = dati + QStringLiteral("SVG/"); break;
    case 7:
        ModelloCorrente = QStringLiteral("*.*");
        CartellaCorrente = CartellaOggetti->isEmpty()
                               ? dati + QStringLiteral("Oggetti/")
                               : ConSeparatore(QDir::fromNativeSeparators(CartellaOggetti)) + QStringLiteral("Radicario/") +
                                     NomeArchivioAperto() + QStringLiteral("/Oggetti/");
        break;
    default: break;
    }
    if (ConSeparatore(CartellaCorrente).compare(precedente, Qt::CaseInsensitive) != 0) {
        DirList->SelezionaCartella(CartellaCorrente);
    } else {
        CercaFiles();
        Interruzione = 0;
    }
    ListView1_Click();
    SbloccaControlli();
}

void fmFiles::TabStrip2_Click() {
    if (!caricata_) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    BloccaControlli();
    CercaFiles();
    Interruzione = 0;
    SbloccaControlli();
    QApplication::restoreOverrideCursor();
}

void fmFiles::DirList_SceltaCartella() {
    Command8[0]->setEnabled(true);
    TabStrip2->setEnabled(true);
    const QString testo = DirList->CartellaSelezionata();
    const QString desktop = DirList->PercorsoSpeciale(16);
    const QString documenti = DirList->PercorsoSpeciale(5);
    if (!desktop.isEmpty() && testo.compare(NomeFileDaPercorso(desktop), Qt::CaseInsensitive) == 0) {
        ElencaCartella(desktop);
    } else if (testo.compare(DirList->PercorsoSpeciale(17), Qt::CaseInsensitive) == 0) {
        // The computer is no folder: the list keeps its rows.
        CartellaCorrente = testo;
        Text1->setText(testo);
        Command8[0]->setEnabled(false);
        TabStrip2->setEnabled(false);
    } else if (!documenti.isEmpty() && testo.compare(NomeFileDaPercorso(documenti), Qt::CaseInsensitive) == 0) {
        ElencaCartella(documenti);
    } else {
        ElencaCartella(testo);
    }
}

void fmFiles::ElencaCartella(const QString& cartella) {
    CartellaCorrente = ConSeparatore(cartella);
    Text1->setText(CartellaCorrente);
    CercaFiles();
    Interruzione = 0;
}

void fmFiles::Command8_Click(int Index) {
    Interruzione = 0;
    try {
        Migrazioni();
        switch (Index) {
        case 0:
            for (;;) {
                QString nome;
                if (!presenter().input(InputRequest{VocStr(663), QString(), QString()}, &nome) || nome.trimmed().isEmpty()) {
                    AggiornaElenco();
                    return;
                }
                // A separator or a step up would put the folder somewhere else.
                bool valido = NomeFileValido(nome) && nome != QLatin1String(".") && nome != QLatin1String("..");
                const QString nuova = ConSeparatore(DirList->CartellaSelezionata()) + nome;
                if (valido && !QFileInfo::exists(nuova)) {
                    if (!QDir().mkdir(nuova)) return;
                    DirList->Aggiorna();
                    AggiornaElenco();
                    return;
                }
                Chiedi({.testo = 88});
            }
        case 1:
            Interruzione = 1;
            AggiornaElenco();
            break;
        case 2:
            close();
            break;
        default:
            break;
        }
    } catch (const std::exception&) {
        // The buttons end silently on a failure, the window as it stands.
    }
}

// ---- Menus ---------------------------------------------------------------------------------

void fmFiles::ListView1_Click() {
    for (int k = 1; k <= 7; ++k) MenuTipo(k)->menuAction()->setVisible(false);
    if (QMenu* m = MenuTipo(TabStrip1->currentIndex() + 1)) m->menuAction()->setVisible(true);
}

void fmFiles::ListView1_MouseDown(Qt::MouseButton pulsante, const QPoint& posizione) {
    if (pulsante != Qt::RightButton) return;
    for (int k = 1; k <= 7; ++k) {
        QMenu* m = MenuTipo(k);
        if (m->menuAction()->isVisible() && m->menuAction()->isEnabled()) m->popup(posizione);
    }
}

void fmFiles::VoceMenu_Click(const QString& matrice, int Index) {
    const TabellaMenu* t = TabellaDi(matrice);
    if (!t) return;
    // The two-item menus take every index but 1 as their second item.
    if (t->voci.size() == 2 && Index != 1) Index = 2;
    if (Index < 1 || Index > int(t->voci.size())) return;
    const VoceTabella& v = t->voci[size_t(Index - 1)];
    if (!v.voce) return;
    OutMenu1_MenuItemClick(QString::fromLatin1(t->tipo), QString::fromLatin1(v.voce), QString::fromLatin1(v.sottovoce));
}

void fmFiles::mnuAiutoItem_Click(int Index) {
    if (FinestraDomo && FinestraDomo->Aiuto(Index)) return;
    if (Index == 1) MostraGuida(QStringLiteral("index.htm"));
}

// OutMenu1_MenuItemClick, the commands on the selected rows, is in fmFilesComandi.cpp.

// ---- Captions and the busy state ----------------------------------------------------------

void fmFiles::TraduciFiles() {
    if (CodiceLingua == QLatin1String("1")) return;
    setWindowTitle(VocStr(654));
    for (size_t k = 0; k < kMenuKind.size(); ++k)
        MenuTipo(int(k) + 1)->setTitle(kMenuKind[k].testo ? QStringLiteral("&") + VocStr(kMenuKind[k].testo)
                                                         : QString::fromLatin1(kMenuKind[k].tradotto));
    mnuAiuto->setTitle(QStringLiteral("&") + VocStr(49));
    for (const TabellaMenu& t : TabelleMenu())
        for (size_t i = 0; i < t.voci.size(); ++i) Voce(QString::fromLatin1(t.matrice), int(i) + 1)->setText(Tradotta(t.voci[i]));
    const int aiuto[] = {1, 2, 4, 5, 6};
    const int testiAiuto[] = {186, 187, 188, 189, 190};
    for (int i = 0; i < 5; ++i) Voce(QStringLiteral("mnuAiutoItem"), aiuto[i])->setText(VocStr(testiAiuto[i]));
    for (size_t i = 0; i < kSchede.size(); ++i)
        TabStrip1->setTabText(int(i), kSchede[i].second ? VocStr(kSchede[i].second) : QString::fromLatin1(kSchede[i].first));
    TabStrip2->setTabText(0, VocStr(660));
    TabStrip2->setTabText(1, VocStr(661));
    QTreeWidgetItem* h = ListView1->headerItem();
    // 539 is the options dialog's "File comuni" tab: the folder column has its own text.
    h->setText(ColonnaCartella, VocStr(10411));
    h->setText(ColonnaBytes, QStringLiteral("Bytes"));
    h->setText(ColonnaCreazione, VocStr(687));
    h->setText(ColonnaModifica, VocStr(688));
    h->setText(ColonnaAccesso, VocStr(689));
    Command8[0]->setText(VocStr(106));
    Command8[1]->setText(VocStr(552));
    Command8[2]->setText(VocStr(194));
}

void fmFiles::BloccaControlli() {
    for (QWidget* w : std::initializer_list<QWidget*>{TabStrip1, TabStrip2, DirList, ListView1, Command8[0], Command8[2]})
        w->setEnabled(false);
    Command8[1]->setEnabled(true);
    for (int k = 1; k <= 7; ++k) MenuTipo(k)->menuAction()->setEnabled(false);
    if (!QApplication::overrideCursor()) setCursor(Qt::WaitCursor);
}

void fmFiles::SbloccaControlli() {
    for (QWidget* w : std::initializer_list<QWidget*>{TabStrip1, TabStrip2, DirList, ListView1, Command8[0], Command8[2]})
        w->setEnabled(true);
    Command8[1]->setEnabled(false);
    for (int k = 1; k <= 7; ++k) MenuTipo(k)->menuAction()->setEnabled(true);
    unsetCursor();
    setWindowTitle(VocStr(654));
}

void fmFiles::AggiornaElenco() {
    SbloccaControlli();
    ListView1->viewport()->update();
}

// ---- Listing ------------------------------------------------------------------------------

void fmFiles::CercaFiles() {
    BloccaControlli();
    Interruzione = 0;
    ListView1->clear();
    setWindowTitle(VocStr(654) + QStringLiteral(" - ") + VocStr(659));
    try {
        const FiltroCartelle filtro = FiltroDaScheda(TabStrip1->currentIndex() + 1);
        const bool soloCartella = TabStrip2->currentIndex() == 0;
        DirWalk(ModelloCorrente, CartellaCorrente, soloCartella, filtro.nome, filtro.escludi,
                [this](QVector<RigaFile>& righe) { AggiungiRighe(righe); });
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("CercaFiles"), 0);
    }
    SbloccaControlli();
    ListView1->viewport()->update();
}

void fmFiles::AggiungiRighe(QVector<RigaFile>& righe) {
    // One folder's rows at once, undrawn until they are all in. The list never sorts by
    // itself (turning the view's sorting off would also make its headers unclickable):
    // rows stand in the walk's order until a header click sorts them.
    ListView1->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> nuove;
    nuove.reserve(righe.size());
    for (const RigaFile& r : righe) {
        auto* riga = new RigaElenco(QStringList{r.nome, r.cartella, r.bytes, r.creazione, r.modifica, r.accesso});
        riga->setData(ColonnaBytes, Qt::UserRole, r.dimensione);
        riga->setTextAlignment(ColonnaBytes, Qt::AlignRight | Qt::AlignVCenter);
        nuove << riga;
    }
    ListView1->addTopLevelItems(nuove);
    ListView1->setUpdatesEnabled(true);
}

bool fmFiles::ChiediFileImpex() {
    FileRequest r;
    const QString gedcom = QStringLiteral("Files GEDCOM|*.ged");
    const QString archivi = QStringLiteral("Files Radicario|*.rdb");
    switch (CodiceOperazione) {
    case 50: r = {false, VocStr(281), {}, {}, gedcom, QStringLiteral("ged")}; break;
    case 151: r = {true, VocStr(282), {}, {}, gedcom, QStringLiteral("ged")}; break;
    case 153: r = {false, VocStr(464), {}, {}, archivi, QStringLiteral("rdb")}; break;
    case 154: r = {true, VocStr(666), {}, {}, archivi, QStringLiteral("rdb")}; break;
    default: r.save = true; break;
    }
    r.folder = CartellaRdb();
    FileImpex.clear();
    QString scelto;
    // The archive an export goes into gets the records added, it is not replaced.
    std::optional<SenzaDomandaSostituzione> aggiunta;
    if (CodiceOperazione == 154) aggiunta.emplace();
    if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return false;
    FileImpex = scelto;
    return true;
}

// ---- The file window as others read it ----------------------------------------------------

int fmFiles::NumeroRighe() const { return ListView1->topLevelItemCount(); }

QString fmFiles::CartellaRiga(int riga) const { return TestoCella(ListView1, riga, ColonnaCartella); }
QString fmFiles::NomeRiga(int riga) const { return TestoCella(ListView1, riga, ColonnaFile); }

bool fmFiles::RigaSelezionata(int riga) const {
    const QTreeWidgetItem* r = ListView1->topLevelItem(riga);
    return r && r->isSelected();
}

QString fmFiles::Didascalia() const { return windowTitle(); }

void fmFiles::ImpostaDidascalia(const QString& testo) { setWindowTitle(testo); }

void MostraFinestraFile(QWidget* parent) {
    fmFiles finestra(parent);
    finestra.exec();
}

}  // namespace stirpo
