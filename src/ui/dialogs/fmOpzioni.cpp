#include "ui/dialogs/fmOpzioni.h"
#include "store/Finestre.h"
#include "windows/Apertura.h"

#include "charts/ImpostazioniGrafica.h"
#include "dialogs/Opzioni.h"
#include "files/DimensioneTesto.h"
#include "gedcom/CodiciPagina.h"
#include "gedcom/Condivise.h"
#include "lists/RiempimentoElenchi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Avvio.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RiempiLingue.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace stirpo {

namespace {

const QString kLista = NomeFinestra(Vista::Opzioni);

// The caption of the text length, the one of new archives, and the notice that the open
// archive keeps its own.
constexpr int kLunghezzaNuoviArchivi = 10479;
constexpr int kArchivioTieneLunghezza = 10480;
constexpr int kArchivioTieneDatiLunghi = 10481;  // 10480 with the reason: longer items
// The code page of ANSI GEDCOM files, and its first choice: the one of the system's language.
constexpr int kTestoCodicePagina = 22230;
constexpr int kTestoPaginaDelSistema = 22231;

// The unit of each of Option6(2) to Option6(5), with its entry of the main window's menu.
constexpr float kUnita[4] = {567.0f, 56.7f, 1440.0f, 14.4f};

QLineEdit* casella(const QString& nome, QWidget* padre) {
    auto* t = Nuovo<QLineEdit>(padre, nome);
    // Paths are longer than the text limit of record fields.
    t->setProperty("Tag", QStringLiteral("NoLimit"));
    return t;
}

// A path box with its "..." chooser in one row.
QHBoxLayout* rigaPercorso(QLineEdit* casella, QPushButton* scegli) {
    auto* r = new QHBoxLayout;
    r->addWidget(casella, 1);
    scegli->setFixedWidth(scegli->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    r->addWidget(scegli);
    return r;
}

bool stessoPercorso(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

}  // namespace

QString fmOpzioni::ProgrammaProprio() { return QCoreApplication::applicationFilePath(); }

fmOpzioni::fmOpzioni(QWidget* parent) : QDialog(parent) {
    setObjectName(NomeFinestra(Vista::Opzioni));
    setModal(true);
    // Saved or not, the dialog ends cancelled: the options stand in the settings.
    EsitoInCorso().annullato = 1;
    auto* l = new QVBoxLayout(this);
    TabStrip1 = Nuovo<QTabBar>(this, QStringLiteral("TabStrip1"));
    for (int i = 0; i < 6; ++i) TabStrip1->addTab(QString());
    l->addWidget(TabStrip1);
    Pagine = Nuovo<QStackedWidget>(this, QStringLiteral("Pagine"));
    Frame10 = {creaPagina1(), creaPagina2(), creaPagina3(), creaPagina4(), creaPagina5(), creaPagina6()};
    for (int i = 0; i < 6; ++i) {
        Frame10[size_t(i)]->setObjectName(QStringLiteral("Frame10_%1").arg(i));
        Pagine->addWidget(Frame10[size_t(i)]);
    }
    l->addWidget(Pagine, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch();
    Command1 = NuovoPulsante(this, QStringLiteral("Command1"), QStringLiteral("&Salva"));
    Command2 = NuovoPulsante(this, QStringLiteral("Command2"), QStringLiteral("&Applica"));
    Command9 = NuovoPulsante(this, QStringLiteral("Command9"), QStringLiteral("&Chiudi"));
    for (QPushButton* b : {Command1, Command2, Command9}) comandi->addWidget(b);
    l->addLayout(comandi);
    // The language list is filled through the language table.
    RegistraListaLingue(kLista, [this](int, const QString& nome, bool corrente) {
        auto* voce = new QListWidgetItem(nome, List1);
        voce->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        voce->setCheckState(corrente ? Qt::Checked : Qt::Unchecked);
    });
    collega();
    Form_Load();
    resize(720, 500);
}

fmOpzioni::~fmOpzioni() { RegistraListaLingue(kLista, {}); }

QWidget* fmOpzioni::creaPagina1() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Frame13[2] = Nuovo<QGroupBox>(p, QStringLiteral("Frame13_2"));
    auto* gruppoEventi = new QButtonGroup(p);
    NuoviInGruppo(Option6, Frame13[2], QStringLiteral("Option6"), gruppoEventi, 0, 2);
    auto* le = new QVBoxLayout(Frame13[2]);
    le->addWidget(Option6[0]);
    le->addWidget(Option6[1]);
    Frame9 = Nuovo<QGroupBox>(p, QStringLiteral("Frame9"));
    auto* gruppoUnita = new QButtonGroup(p);
    for (size_t i = 2; i < 6; ++i) {
        Option6[i] = Nuovo<QRadioButton>(Frame9, QStringLiteral("Option6_%1").arg(i));
        gruppoUnita->addButton(Option6[i], int(i));
    }
    auto* lu = new QGridLayout(Frame9);
    for (int i = 0; i < 4; ++i) lu->addWidget(Option6[size_t(i + 2)], i / 2, i % 2);
    Frame13[0] = Nuovo<QGroupBox>(p, QStringLiteral("Frame13_0"));
    List1 = Nuovo<QListWidget>(Frame13[0], QStringLiteral("List1"));
    (new QVBoxLayout(Frame13[0]))->addWidget(List1);
    Frame13[1] = Nuovo<QGroupBox>(p, QStringLiteral("Frame13_1"));
    Frame13[1]->setTitle(QStringLiteral("Unicode"));
    auto* gruppoUnicode = new QButtonGroup(p);
    NuoviInGruppo(Option7, Frame13[1], QStringLiteral("Option7"), gruppoUnicode);
    auto* lc = new QVBoxLayout(Frame13[1]);
    lc->addWidget(Option7[0]);
    lc->addWidget(Option7[1]);
    for (size_t i = 0; i < 2; ++i) {
        Check2[i] = Nuovo<QCheckBox>(p, QStringLiteral("Check2_%1").arg(i));
    }
    Frame11 = Nuovo<QGroupBox>(p, QStringLiteral("Frame11"));
    Slider2 = new QSlider(Qt::Horizontal, Frame11);
    Slider2->setObjectName(QStringLiteral("Slider2"));
    Slider2->setRange(30, 255);
    Label4 = Nuovo<QLabel>(Frame11, QStringLiteral("Label4"));
    Label4->setMinimumWidth(Label4->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    auto* ls = new QHBoxLayout(Frame11);
    ls->addWidget(Slider2, 1);
    ls->addWidget(Label4);
    g->addWidget(Frame13[2], 0, 0);
    g->addWidget(Frame9, 1, 0);
    g->addWidget(Frame13[1], 2, 0);
    g->addWidget(Frame13[0], 0, 1, 3, 1);
    g->addWidget(Check2[0], 3, 0);
    g->addWidget(Check2[1], 3, 1);
    g->addWidget(Frame11, 4, 0, 1, 2);
    Frame14 = Nuovo<QGroupBox>(p, QStringLiteral("Frame14"));
    Combo1 = Nuovo<QComboBox>(Frame14, QStringLiteral("Combo1"));
    Combo1->addItem(QString(), 0);
    for (const int numero : CodiciPaginaAnsi())
        if (const CodicePagina* pagina = CodicePagina::DelNumero(numero)) Combo1->addItem(pagina->nome(), numero);
    (new QHBoxLayout(Frame14))->addWidget(Combo1, 1);
    g->addWidget(Frame14, 5, 0, 1, 2);
    g->setRowStretch(6, 1);
    return p;
}

QWidget* fmOpzioni::creaPagina2() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    Frame6 = Nuovo<QGroupBox>(p, QStringLiteral("Frame6"));
    auto* gruppoTesto = new QButtonGroup(p);
    auto* lt = new QGridLayout(Frame6);
    for (size_t i = 0; i < 2; ++i) {
        Text1[i] = casella(QStringLiteral("Text1_%1").arg(i), Frame6);
        Command3[i] = NuovoPulsante(Frame6, QStringLiteral("Command3_%1").arg(i), QStringLiteral("..."));
        Option3[i] = Nuovo<QRadioButton>(Frame6, QStringLiteral("Option3_%1").arg(i));
        gruppoTesto->addButton(Option3[i], int(i));
        lt->addLayout(rigaPercorso(Text1[i], Command3[i]), int(i) * 2, 0);
        lt->addWidget(Option3[i], int(i) * 2 + 1, 0);
    }
    l->addWidget(Frame6);
    for (size_t f = 0; f < 2; ++f) {
        Frame3[f] = Nuovo<QGroupBox>(p, QLatin1String(f == 0 ? "Frame3_0" : "Frame3_1"));
        auto* lf = new QVBoxLayout(Frame3[f]);
        for (size_t j = 0; j < 2; ++j) {
            const size_t i = f * 2 + j;
            Text2[i] = casella(QStringLiteral("Text2_%1").arg(i), Frame3[f]);
            Command3[i + 2] = NuovoPulsante(Frame3[f], QStringLiteral("Command3_%1").arg(i + 2), QStringLiteral("..."));
            lf->addLayout(rigaPercorso(Text2[i], Command3[i + 2]));
        }
        l->addWidget(Frame3[f]);
    }
    l->addStretch();
    return p;
}

QWidget* fmOpzioni::creaPagina3() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    auto coppia = [p](QGroupBox*& riq, const char* nome, std::array<QRadioButton*, 2>& opzioni, const char* nomeOpzioni) {
        riq = Nuovo<QGroupBox>(p, QLatin1String(nome));
        auto* gruppo = new QButtonGroup(p);
        NuoviInGruppo(opzioni, riq, QLatin1String(nomeOpzioni), gruppo);
        auto* l = new QVBoxLayout(riq);
        l->addWidget(opzioni[0]);
        l->addWidget(opzioni[1]);
    };
    coppia(Frame1, "Frame1", Option1, "Option1");
    coppia(Frame2, "Frame2", Option2, "Option2");
    coppia(Frame5, "Frame5", Option4, "Option4");
    Frame7 = Nuovo<QGroupBox>(p, QStringLiteral("Frame7"));
    Label1 = Nuovo<QLabel>(Frame7, QStringLiteral("Label1"));
    Label1->setFrameShape(QFrame::Box);
    Label1->setMinimumSize(60, 24);
    Label1->setAutoFillBackground(true);
    Command6 = NuovoPulsante(Frame7, QStringLiteral("Command6"), QStringLiteral("..."));
    auto* lc = new QHBoxLayout(Frame7);
    lc->addWidget(Label1);
    lc->addWidget(Command6);
    lc->addStretch();
    Frame8 = Nuovo<QGroupBox>(p, QStringLiteral("Frame8"));
    Text4 = casella(QStringLiteral("Text4"), Frame8);
    Command4 = NuovoPulsante(Frame8, QStringLiteral("Command4"), QStringLiteral("..."));
    (new QVBoxLayout(Frame8))->addLayout(rigaPercorso(Text4, Command4));
    g->addWidget(Frame1, 0, 0);
    g->addWidget(Frame5, 0, 1);
    g->addWidget(Frame2, 1, 0);
    g->addWidget(Frame7, 2, 0, 1, 2);
    g->addWidget(Frame8, 3, 0, 1, 2);
    g->setRowStretch(4, 1);
    return p;
}

QWidget* fmOpzioni::creaPagina4() {
    auto* p = new QWidget;
    auto* g = new QGridLayout(p);
    Check1 = Nuovo<QCheckBox>(p, QStringLiteral("Check1"));
    Command7 = NuovoPulsante(p, QStringLiteral("Command7"), QString());
    for (size_t i = 0; i < 2; ++i) {
        Label3[i] = Nuovo<QLabel>(p, QStringLiteral("Label3_%1").arg(i));
        Label2[i] = Nuovo<QLabel>(p, QStringLiteral("Label2_%1").arg(i));
        Label2[i]->setMinimumWidth(Label2[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    }
    Slider1 = new QSlider(Qt::Horizontal, p);
    Slider1->setObjectName(QStringLiteral("Slider1"));
    // The history size is kept in a byte and start-up takes 1 to 255.
    Slider1->setRange(1, 255);
    Label3[0]->setBuddy(Slider1);
    ProgressBar1 = Nuovo<QProgressBar>(p, QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    g->addWidget(Check1, 0, 0, 1, 3);
    g->addWidget(Label3[0], 1, 0);
    g->addWidget(Slider1, 1, 1);
    g->addWidget(Label2[0], 1, 2);
    g->addWidget(Label3[1], 2, 0);
    g->addWidget(ProgressBar1, 2, 1);
    g->addWidget(Label2[1], 2, 2);
    g->addWidget(Command7, 3, 0);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);
    return p;
}

QWidget* fmOpzioni::creaPagina5() {
    auto* p = new QWidget;
    auto* l = new QVBoxLayout(p);
    Frame12 = Nuovo<QGroupBox>(p, QStringLiteral("Frame12"));
    auto* gruppo = new QButtonGroup(p);
    auto* lf = new QGridLayout(Frame12);
    int righe[2] = {0, 0};
    for (const auto& s : ScelteFinestraIniziale()) {
        auto* o = Nuovo<QRadioButton>(Frame12, QStringLiteral("Option8_%1").arg(s.valore));
        gruppo->addButton(o, s.valore);
        Option8.insert(s.valore, o);
        // Records on the left, lists on the right.
        const int colonna = s.valore >= 20 && s.valore <= 30 ? 1 : 0;
        lf->addWidget(o, righe[colonna]++, colonna);
    }
    l->addWidget(Frame12);
    Frame4 = Nuovo<QGroupBox>(p, QStringLiteral("Frame4"));
    Text3 = casella(QStringLiteral("Text3"), Frame4);
    Command5 = NuovoPulsante(Frame4, QStringLiteral("Command5"), QStringLiteral("..."));
    Command8 = NuovoPulsante(Frame4, QStringLiteral("Command8"), QString());
    auto* la = new QHBoxLayout(Frame4);
    la->addLayout(rigaPercorso(Text3, Command5), 1);
    la->addWidget(Command8);
    l->addWidget(Frame4);
    Check3 = Nuovo<QCheckBox>(p, QStringLiteral("Check3"));
    l->addWidget(Check3);
    l->addStretch();
    return p;
}

QWidget* fmOpzioni::creaPagina6() {
    auto* p = new QWidget;
    auto* esterno = new QVBoxLayout(p);
    auto* riq = Nuovo<QGroupBox>(p, QStringLiteral("Frame10_5_titolo"));
    auto* g = new QGridLayout(riq);
    auto* gruppo = new QButtonGroup(p);
    NuoviInGruppo(Option5, riq, QStringLiteral("Option5"), gruppo);
    for (size_t i = 0; i < 3; ++i) {
        Text5[i] = casella(QStringLiteral("Text5_%1").arg(i), riq);
        Text5[i]->setReadOnly(i < 2);
    }
    static const char* nuvole[5] = {"...", "Dropbox", "Google Drive", "OneDrive", "SkyDrive"};
    for (size_t i = 0; i < 5; ++i)
        Command10[i] = NuovoPulsante(riq, QStringLiteral("Command10_%1").arg(i), QLatin1String(nuvole[i]));
    g->addWidget(Option5[0], 0, 0, 1, 2);
    g->addWidget(Option5[1], 1, 0, 1, 2);
    g->addWidget(Text5[0], 2, 0, 1, 2);
    g->addWidget(Option5[2], 3, 0, 1, 2);
    g->addWidget(Text5[1], 4, 0, 1, 2);
    g->addWidget(Option5[3], 5, 0, 1, 2);
    g->addLayout(rigaPercorso(Text5[2], Command10[0]), 6, 0, 1, 2);
    auto* nuvoleRiga = new QHBoxLayout;
    for (size_t i = 1; i < 5; ++i) nuvoleRiga->addWidget(Command10[i]);
    nuvoleRiga->addStretch();
    g->addLayout(nuvoleRiga, 7, 0, 1, 2);
    Check4 = Nuovo<QCheckBox>(riq, QStringLiteral("Check4_0"));
    g->addWidget(Check4, 8, 0, 1, 2);
    esterno->addWidget(riq);
    esterno->addStretch();
    return p;
}

void fmOpzioni::collega() {
    // The form's own selections.
    Option6[1]->setChecked(true);
    Option1[0]->setChecked(true);
    Option2[0]->setChecked(true);
    Option4[0]->setChecked(true);
    Option5[0]->setChecked(true);
    connect(TabStrip1, &QTabBar::currentChanged, this, [this] { TabStrip1_Click(); });
    CollegaClic(this, {{Command1, &fmOpzioni::Command1_Click}, {Command2, &fmOpzioni::Command2_Click},
                       {Command9, &fmOpzioni::Command9_Click}});
    for (int i = 0; i < 6; ++i)
        connect(Command3[size_t(i)], &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    CollegaClic(this, {{Command4, &fmOpzioni::Command4_Click}, {Command5, &fmOpzioni::Command5_Click},
                       {Command6, &fmOpzioni::Command6_Click}, {Command7, &fmOpzioni::Command7_Click},
                       {Command8, &fmOpzioni::Command8_Click}});
    for (int i = 0; i < 5; ++i)
        connect(Command10[size_t(i)], &QPushButton::clicked, this, [this, i] { Command10_Click(i); });
    connect(Check3, &QCheckBox::toggled, this, [this](bool si) {
        if (si) Check3_Click();
    });
    for (int i = 0; i < 4; ++i)
        connect(Option5[size_t(i)], &QRadioButton::toggled, this, [this, i](bool si) {
            if (!si) return;
            modoCopiaCambiato_ = true;
            Option5_Click(i);
        });
    for (int i = 0; i < 6; ++i)
        connect(Option6[size_t(i)], &QRadioButton::toggled, this, [this, i](bool si) {
            if (si) Option6_Click(i);
        });
    connect(List1, &QListWidget::itemChanged, this, [this](QListWidgetItem* voce) {
        if (voce->checkState() == Qt::Checked) List1_ItemCheck(List1->row(voce));
    });
    connect(Slider1, &QSlider::valueChanged, this, [this] { Slider1_Change(); });
    connect(Slider2, &QSlider::valueChanged, this, [this] { Slider2_Change(); });
}

int fmOpzioni::vociCronologia() const {
    return int(registry::GetAllSettings(AppImpostazioni, SezioneCrono).size());
}

void fmOpzioni::Form_Load() {
    // What the user sees is the settings as they are: no handler runs while the
    // controls take them, then the handlers the Load raises run once, in order.
    std::vector<std::unique_ptr<QSignalBlocker>> fermi;
    for (QObject* o : findChildren<QObject*>()) fermi.push_back(std::make_unique<QSignalBlocker>(o));
    // 1. The personal and public folders.
    Text5[0]->setText(CartellaPersonale());
    Text5[1]->setText(CartellaPubblica());
    // 2. Fonts and the languages.
    ImpostaCaratteriForm(this);
    List1->clear();
    RiempiLingue(kLista);
    // 3. Trees and the text program for reports.
    (OrdineListe == QLatin1String("DESC") ? Option1[0] : Option1[1])->setChecked(true);
    (SoloFigliNaturali != 0 ? Option2[1] : Option2[0])->setChecked(true);
    if (!ElaboratoreTestiScelto->isEmpty() && ElaboratoreTestiScelto == ElaboratoreTesti1) Option3[0]->setChecked(true);
    else if (!ElaboratoreTestiScelto->isEmpty() && ElaboratoreTestiScelto == ElaboratoreTesti2) Option3[1]->setChecked(true);
    (SoloGenitoriNaturali != 0 ? Option4[1] : Option4[0])->setChecked(true);
    // 4. Linked events and the unit.
    const bool permetti = EventiCollegati == 1;
    if (permetti) Option6[0]->setChecked(true);
    int unita = -1;
    for (int i = 0; i < 4; ++i)
        if (TwipPerUnita == kUnita[i]) unita = i + 2;
    if (unita >= 0) Option6[size_t(unita)]->setChecked(true);
    // 5. Programs, start archive, wallpaper.
    mostraProgrammi();
    // 6. The history.
    mostraCronologia();
    // 7. Colour and caption.
    QPalette tavolozza = Label1->palette();
    tavolozza.setColor(QPalette::Window, ColoreDaLong(ColoreSfondo));
    Label1->setPalette(tavolozza);
    setWindowTitle(VocStr(127));
    // 8. Associations already ours stay as they are.
    mostraAssociazioniFile();
    // 9. Shared files; a mode without its option shows as mode 0 and stays as stored.
    const int modo = OpzioneCopiaOggetti >= 0 && OpzioneCopiaOggetti <= 3 ? OpzioneCopiaOggetti : 0;
    Option5[size_t(modo)]->setChecked(true);
    Text5[2]->setText(CartellaOggetti);
    Check4->setChecked(EliminaOriginali);
    // 10. Text length (the one new archives get; the open archive's own is in the status
    // bar), Unicode, start window, the day's events.
    Slider2->setValue(LunghezzaMassimaTesto);
    Label4->setText(QString::number(Slider2->value()));
    dimensioneCaricata_ = Slider2->value();
    Option7[0]->setChecked(UsaUnicode);
    Option7[1]->setChecked(!UsaUnicode);
    // The code page of ANSI files: one the list lacks shows as the system's.
    Combo1->setCurrentIndex(qMax(0, Combo1->findData(int(CodicePaginaAnsi))));
    if (QRadioButton* o = Option8.value(FinestraIniziale)) o->setChecked(true);
    Check3->setChecked(OggiAllaPartenza);
    // 11. Captions.
    TraduciOpzioni();
    fermi.clear();
    // The handlers of steps 4, 9 and 10, as if the user had clicked.
    if (permetti) Option6_Click(0);
    if (unita >= 0) Option6_Click(unita);
    Option5_Click(modo);
    if (Check3->isChecked()) Check3_Click();
}

void fmOpzioni::mostraProgrammi() {
    Text1[0]->setText(ElaboratoreTesti1);
    Text1[1]->setText(ElaboratoreTesti2);
    Text2[0]->setText(ElaboratoreGrafico);
    Text2[1]->setText(ElaboratoreGrafico2);
    Text2[2]->setText(ElaboratoreMultimediale);
    Text2[3]->setText(ElaboratoreMultimediale2);
    Text3->setText(ArchivioPredefinito);
    Text4->setText(FileSfondo);
}

void fmOpzioni::mostraCronologia() {
    Slider1->setValue(NumeroVociCronologia);
    Label2[0]->setText(QString::number(NumeroVociCronologia));
    ProgressBar1->setRange(0, qMax(1, int(NumeroVociCronologia)));
    const int voci = vociCronologia();
    ProgressBar1->setValue(voci == 0 ? ProgressBar1->minimum() : qMin(voci, ProgressBar1->maximum()));
    Check1->setChecked(BloccaCronologia != 0);
    Label2[1]->setText(QString::number(ProgressBar1->value()));
}

void fmOpzioni::mostraAssociazioniFile() {
    const QString proprio = ProgrammaProprio();
    const QString estensioni[2] = {QStringLiteral(".ged"), QStringLiteral(".rdb")};
    for (size_t i = 0; i < 2; ++i) {
        const bool nostra = stessoPercorso(ProgrammaAssociato(estensioni[i]), proprio);
        Check2[i]->setChecked(nostra);
        Check2[i]->setEnabled(!nostra);
    }
}

void fmOpzioni::TraduciOpzioni() {
    const auto testo = [](QAbstractButton* b, int n) { b->setText(VocStr(n)); };
    testo(Option1[0], 514);
    testo(Option1[1], 515);
    testo(Option4[0], 516);
    testo(Option4[1], 517);
    testo(Option2[0], 518);
    testo(Option2[1], 519);
    ImpostaDidascalie({{Frame1, 521}, {Frame5, 522}, {Frame2, 523}, {Frame4, 524}});
    testo(Option3[0], 525);
    testo(Option3[1], 525);
    Frame9->setTitle(VocStr(489));
    testo(Option7[0], 6);
    testo(Option7[1], 7);
    testo(Check4, 805);
    ImpostaDidascalie({{Frame6, 526}, {Frame3[0], 527}, {Frame3[1], 528}, {Label3[0], 529}, {Label3[1], 530}});
    testo(Command7, 531);
    testo(Check1, 532);
    ImpostaDidascalie({{Frame8, 535}, {Frame7, 536}, {Frame13[0], 488}, {Frame13[2], 629}});
    testo(Check3, 562);
    Frame12->setTitle(VocStr(717));
    static constexpr int kOpzioni6[6] = {6, 7, 182, 183, 184, 185};
    for (size_t i = 0; i < 6; ++i) testo(Option6[i], kOpzioni6[i]);
    static constexpr int kSchede[6] = {537, 44, 538, 450, 716, 539};
    for (int i = 0; i < 6; ++i) TabStrip1->setTabText(i, VocStr(kSchede[i]));
    testo(Command1, 328);
    testo(Command9, 329);
    Command2->setText(QStringLiteral("&") + VocStr(540));
    testo(Check2[0], 664);
    testo(Check2[1], 665);
    Frame11->setTitle(VocStr(kLunghezzaNuoviArchivi));
    Frame14->setTitle(VocStr(kTestoCodicePagina));
    Combo1->setItemText(0, VocStr(kTestoPaginaDelSistema).replace(QLatin1String("^1^"),
                                                                   CodicePagina::DelNumero(CodicePaginaDelSistema())->nome()));
    testo(Command8, 302);
    static constexpr int kModi[4] = {801, 803, 802, 804};
    for (size_t i = 0; i < 4; ++i) testo(Option5[i], kModi[i]);
    if (auto* riq = findChild<QGroupBox*>(QStringLiteral("Frame10_5_titolo"))) riq->setTitle(VocStr(807));
    for (const auto& s : ScelteFinestraIniziale())
        if (QRadioButton* o = Option8.value(s.valore)) o->setText(DidascaliaFinestraIniziale(s));
}

void fmOpzioni::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!primaVolta_) return;
    primaVolta_ = false;
    // The page a caller asked for.
    if (PaginaOpzioni == 5) PaginaOpzioni = 6;
    if (PaginaOpzioni != 0) {
        const QSignalBlocker fermo(TabStrip1);
        TabStrip1->setCurrentIndex(PaginaOpzioni - 1);
    }
    TabStrip1_Click();
}

void fmOpzioni::TabStrip1_Click() {
    if (PaginaOpzioni >= 1 && PaginaOpzioni <= 6) {
        Pagine->setCurrentIndex(PaginaOpzioni - 1);
        PaginaOpzioni = 0;
        return;
    }
    PaginaOpzioni = 0;
    Pagine->setCurrentIndex(qMax(0, TabStrip1->currentIndex()));
}

void fmOpzioni::applicaAssociazioni() {
    const QString programma = ProgrammaProprio();
    struct Associazione {
        QCheckBox* casella;
        const char* estensione;
        const char* classe;
        const char* descrizione;
    };
    const Associazione voci[2] = {{Check2[0], ".ged", "RadicarioGedcom", "Radicario GEDCOM file"},
                                  {Check2[1], ".rdb", "Radicario", "Radicario file"}};
    for (const auto& v : voci) {
        // A box already ours (disabled) needs nothing written again.
        if (!v.casella->isChecked() || !v.casella->isEnabled()) continue;
        if (!AssociaEstensione(QLatin1String(v.estensione), QLatin1String(v.classe), programma,
                               QLatin1String(v.descrizione)))
            Avviso(10470, 2, QLatin1String(v.estensione));
    }
}

void fmOpzioni::applicaUnicode() {
    const bool prima = UsaUnicode;
    if (Option7[0]->isChecked()) {
        UsaUnicode = CaratteriUnicodeDisponibili();
        if (!UsaUnicode) {
            Chiedi({.testo = 669, .icona = 2});
        }
    } else {
        UsaUnicode = false;
    }
    if (UsaUnicode == prima) return;
    ImpostaCaratteri(CarattereGrafico());
    ImpostaCaratteriForm(this);
    if (QWidget* w = FinestraDomo ? FinestraDomo->Finestra() : nullptr) ImpostaCaratteriForm(w);
}

void fmOpzioni::applicaCartellaOggetti() {
    int modo = -1;
    for (int i = 0; i < 4; ++i)
        if (Option5[size_t(i)]->isChecked()) modo = i;
    // A stored mode that has no option stays until the user picks one.
    if (modo < 0 || (!modoCopiaCambiato_ && (OpzioneCopiaOggetti < 0 || OpzioneCopiaOggetti > 3))) return;
    OpzioneCopiaOggetti = qint16(modo);
    CartellaOggetti = modo == 0 ? QString() : SenzaSeparatoreFinale(Text5[size_t(modo - 1)]->text().trimmed());
    if (modo != 0 && !CartellaOggetti->isEmpty()) CreaCartelleDati(CartellaOggetti);
}

void fmOpzioni::ApplicaOpzioni() {
    FinestraPrincipale* principale = FinestraDomo;
    // 1. Trees.
    OrdineListe = Option1[0]->isChecked() ? QStringLiteral("DESC") : QStringLiteral("ASC");
    SoloGenitoriNaturali = Option4[0]->isChecked() ? 0 : 1;
    SoloFigliNaturali = Option2[0]->isChecked() ? 0 : 1;
    // 2. Start archive and the text length of new archives.
    ArchivioPredefinito = Text3->text();
    LunghezzaMassimaTesto = quint8(Slider2->value());
    // 3. Programs.
    ElaboratoreTesti1 = Text1[0]->text();
    ElaboratoreTesti2 = Text1[1]->text();
    ElaboratoreTestiScelto = Option3[0]->isChecked() ? *ElaboratoreTesti1 : *ElaboratoreTesti2;
    ElaboratoreGrafico = Text2[0]->text();
    ElaboratoreGrafico2 = Text2[1]->text();
    ElaboratoreMultimediale = Text2[2]->text();
    ElaboratoreMultimediale2 = Text2[3]->text();
    // 4. History.
    NumeroVociCronologia = quint8(Slider1->value());
    BloccaCronologia = Check1->isChecked() ? 1 : 0;
    // 5. Wallpaper: a box that names no file changes nothing.
    if (BuonFile(Text4->text(), false, true, false)) {
        FileSfondo = Text4->text();
        if (principale) principale->RicaricaSfondo();
        // The chart set-up's person list takes it at its next activation.
    }
    // 6. Colour: a colour the user did not change keeps its stored form (a system colour).
    const QColor colore = Label1->palette().color(QPalette::Window);
    if (colore != ColoreDaLong(ColoreSfondo)) ApplicaColoreScelto(Vista::Domo, colore);
    // 7. Linked events.
    EventiCollegati = Option6[0]->isChecked() ? 1 : 0;
    // 8. Captions.
    TraduciOpzioni();
    // 9. Unit.
    for (int i = 0; i < 4; ++i) {
        if (!Option6[size_t(i + 2)]->isChecked()) continue;
        TwipPerUnita = kUnita[i];
        if (principale) principale->Lingua(12 + i);
    }
    // 10. Associations.
    applicaAssociazioni();
    // 11. Unicode.
    applicaUnicode();
    // 12. Start window; a stored value without an option stays until one is picked.
    for (const auto& s : ScelteFinestraIniziale())
        if (Option8.value(s.valore)->isChecked()) {
            FinestraIniziale = quint8(s.valore);
            break;
        }
    // 13. Start-up and files.
    OggiAllaPartenza = Check3->isChecked();
    EliminaOriginali = Check4->isChecked();
    // 14. Shared files.
    applicaCartellaOggetti();
    // 15. The code page of ANSI GEDCOM files.
    CodicePaginaAnsi = Combo1->currentData().toInt();
}

void fmOpzioni::Command1_Click() {
    ApplicaOpzioni();
    const QString& G = SezioneGenerale;
    const auto salva = [&G](const char* chiave) { SalvaImpostazione(G, QLatin1String(chiave)); };
    const auto scrivi = [&G](const char* chiave, const QString& valore) {
        registry::SaveSetting(AppImpostazioni, G, QLatin1String(chiave), valore);
    };
    if (!OrdineListe->isEmpty()) salva("pum");
    for (const char* k : {"fin", "gen", "arc", "lin", "uni"}) salva(k);
    if (Option3[0]->isChecked() && !Text1[0]->text().isEmpty()) scrivi("edi", ElaboratoreTesti1);
    else if (!Option3[0]->isChecked() && !Text1[1]->text().isEmpty()) scrivi("edi", ElaboratoreTesti2);
    for (const char* k : {"edi1", "edi2", "edg", "edg2", "edm", "edm2"}) salva(k);
    if (!FileSfondo->isEmpty() && BuonFile(FileSfondo, false, false, false)) salva("sfn");
    else FileSfondo->clear();
    // The length is the one of new archives whatever the open archive does. The open
    // archive's text fields follow it when the user changed it here and agrees (an
    // unchanged length asks nothing); when they do not, the user is told that the
    // archive keeps its own.
    for (const char* k : {"sfc", "nuc", "blc", "mlct"}) salva(k);
    adattaArchivioAperto();
    for (const char* k : {"usun", "fia", "sia", "evco", "opin", "opat", "elor", "gcp"}) salva(k);
    ImpostaAzioneSuScelta(false);
    accept();
}

void fmOpzioni::adattaArchivioAperto() {
    const int lunghezza = Slider2->value();
    if (ArchivioCorrente.isEmpty() || lunghezza == dimensioneCaricata_) return;
    const QString archivio = ArchivioCorrente;
    // An archive holding items longer than the new length cannot take it: no change is
    // offered, and the one notice says that the archive keeps its own length, and why.
    const int piuLungo = DatoPiuLungoArchivio(archivio);
    if (piuLungo > lunghezza) {
        const int propria = DimensioneTestoArchivio(archivio);
        if (propria <= 0 || propria == lunghezza) return;
        Chiedi({.testo = kArchivioTieneDatiLunghi, .icona = 1,
                .parametri = {QString::number(lunghezza), archivio, QString::number(propria), QString::number(piuLungo)}});
        return;
    }
    if (CambiaDimensioneTesto(archivio, quint8(lunghezza))) return;
    const int propria = DimensioneTestoArchivio(archivio);
    if (propria <= 0 || propria == lunghezza) return;
    Chiedi({.testo = kArchivioTieneLunghezza, .icona = 1,
            .parametri = {QString::number(lunghezza), archivio, QString::number(propria)}});
}

void fmOpzioni::Command2_Click() { ApplicaOpzioni(); }

void fmOpzioni::Command9_Click() { reject(); }

void fmOpzioni::done(int r) {
    Consegna();
    QDialog::done(r);
}

void fmOpzioni::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(QStringLiteral("fmOpzioni.htm"));
    QDialog::keyReleaseEvent(e);
}

void fmOpzioni::List1_ItemCheck(int Item) {
    {
        // One language at a time.
        const QSignalBlocker fermo(List1);
        for (int i = 0; i < List1->count(); ++i)
            if (i != Item) List1->item(i)->setCheckState(Qt::Unchecked);
    }
    const int voce = Item + 1;
    if (FinestraDomo && FinestraDomo->Lingua(voce)) {
    } else if (voce == 1 || voce == 2) CodiceLingua = QString::number(voce);
    TraduciOpzioni();
}

void fmOpzioni::Check3_Click() {
    // The archive kept in the settings, as it is written: a path is never lower-cased
    // before it is opened.
    if (BuonFile(ArchivioPredefinito, false, true, false) && EsisteNodoArchivio(ArchivioPredefinito)) return;
    Chiedi({.testo = 294, .icona = 2});
    const QSignalBlocker fermo(Check3);
    Check3->setChecked(false);
}

void fmOpzioni::Command8_Click() { Text3->clear(); }

void fmOpzioni::Command5_Click() {
    FileRequest r;
    r.title = VocStr(294);
    r.defaultExtension = QStringLiteral(".rdb");
    r.filter = QStringLiteral("Files Radicario|*.rdb");
    r.folder = CartellaProgramma();
    QString file;
    if (!presenter().chooseFile(r, &file) || file.isEmpty() || !QFileInfo(file).isFile()) return;
    Text3->setText(file);
    if (EsisteNodoArchivio(file)) return;
    const QString cartella = SenzaSeparatoreFinale(QFileInfo(file).absolutePath());
    if (Chiedi({.testo = 749, .icona = 3, .pulsanti = {6, 7}, .parametri = {cartella}}) != 6) return;
    if (AggiungiCartellaArchivi(cartella) == EsitoCartella::Piena) {
        Avviso(10471, 2, cartella);
        return;
    }
    ArchivioPredefinito = file;
    if (const auto& riempi = Servizi().AlberoGeneraleRiempi) riempi();
}

void fmOpzioni::Command3_Click(int Index) {
    if (Index < 0 || Index > 5) return;
    const QString scelto = ScegliProgramma(Index);
    if (scelto.isEmpty()) return;
    (Index < 2 ? Text1[size_t(Index)] : Text2[size_t(Index - 2)])->setText(scelto);
}

void fmOpzioni::Command4_Click() {
    try {
        const QString attuale = Text4->text();
        FileRequest r;
        r.title = VocStr(293);
        r.fileName = NomeFileDaPercorso(attuale);
        r.folder = SenzaSeparatoreFinale(TogliBarraFinale(attuale));
        r.filter = QStringLiteral("Files grafici (*.bmp;*.jpg;*.gif)|*.bmp;*.jpg;*.gif");
        QString scelto;
        // Cancelling changes nothing.
        if (!presenter().chooseFile(r, &scelto) || scelto.isEmpty()) return;
        if (!BuonFile(scelto, false, false, false)) return;
        Text4->setText(scelto);
        if (!SfondoAccettabile(Text4->text())) Text4->clear();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("TappezzeriaError"), 0);
    }
}

void fmOpzioni::Command6_Click() { ScegliColore(Vista::Opzioni); }

void fmOpzioni::Command7_Click() {
    if (Label2[1]->text() == QLatin1String("0")) return;
    registry::DeleteSetting(AppImpostazioni, SezioneCrono);
    ProgressBar1->setValue(ProgressBar1->minimum());
    Label2[1]->setText(QStringLiteral("0"));
}

void fmOpzioni::Command10_Click(int Index) {
    if (Index == 0) {
        const QString cartella = SenzaSeparatoreFinale(ScegliCartella(VocStr(10477), QString(), false, QString()));
        if (!cartella.isEmpty()) Text5[2]->setText(cartella);
        return;
    }
    const QString nome = NomeCartellaNuvola(Index);
    if (nome.isEmpty()) return;
    const QString cartella = CartellaUtente() + QLatin1Char('/') + nome;
    if (QFileInfo(cartella).isDir()) {
        Text5[2]->setText(cartella);
        return;
    }
    Chiedi({.testo = 777, .icona = 2, .parametri = {QLatin1Char(' ') + cartella}});
}

void fmOpzioni::Option5_Click(int Index) {
    Check4->setEnabled(Index != 0);
    for (QPushButton* b : Command10) b->setEnabled(Index == 3);
}

void fmOpzioni::Option6_Click(int Index) {
    if (Index != 0) return;
    Chiedi({.testo = 772, .icona = 2});
}

void fmOpzioni::Slider1_Change() {
    Label2[0]->setText(QString::number(Slider1->value()));
    const int voci = vociCronologia();
    if (voci == 0) {
        ProgressBar1->setValue(ProgressBar1->minimum());
        return;
    }
    ProgressBar1->setMaximum(Slider1->value());
    ProgressBar1->setValue(qMin(voci, ProgressBar1->maximum()));
}

void fmOpzioni::Slider2_Change() { Label4->setText(QString::number(Slider2->value())); }

void ApriOpzioni() {
    fmOpzioni dialogo(FinestraDomo ? FinestraDomo->Finestra() : nullptr);
    dialogo.exec();
    RiportaEsito(dialogo.Esito());
}

void CollegaOpzioni() {
    Servizi().MostraOpzioni = ApriOpzioni;
}

void fmOpzioni::mostraColore(const QColor& colore) { ColoraSfondo(Label1, colore); }

}  // namespace stirpo
