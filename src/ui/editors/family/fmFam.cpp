#include "ui/editors/family/fmFam.h"
#include "store/Finestre.h"

#include "charts/SchedaIndividuo.h"
#include "dates/Condivise.h"
#include "editors/person/Condivise.h"
#include "editors/records/RigheRecord.h"
#include "shell/ComandiMenu.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/InfoRapida.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Famiglie.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/shared/widgets/PaginaTag.h"
#include "ui/editors/shared/widgets/PagineEditore.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Selezione.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace stirpo {

namespace {

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// Window geometry is given in twips, at 15 to the pixel.
constexpr int px(int twip) { return twip / 15; }

constexpr int kLargo = 3495;         // an expanded section
constexpr int kStretto = 1095;       // a folded one
constexpr int kCasellaLarga = 3255;  // the boxes of the expanded section: names
constexpr int kCasellaStretta = 855; // the others: IDs
constexpr int kAltezzaSezione = 3735;
constexpr int kSinistra = 120;
constexpr int kSopra = 240;
constexpr int kSottoOpzioni = 3960;
constexpr int kSoglia = 3000;        // wider than this shows names

// The boxes of each section: [first, last]; section 0 is the children list.
constexpr int kPrimaCasella[4] = {-1, 0, 2, 6};
constexpr int kUltimaCasella[4] = {-1, 1, 5, 13};
// The titles of the sections: children, family (the couple), parents, grandparents.
constexpr int kTitoloSezione[4] = {364, 362, 351, 363};

int sezioneDi(int casella) { return casella <= 1 ? 1 : casella <= 5 ? 2 : 3; }

const char* const kTagCatalogo[3] = {"REFN", "TYPE", "RIN"};

// The relation menu for the editor at the point, through the services: the item chosen.
quint8 mostraMenuRelazioni(fmFam& editor, QPoint punto) {
    if (const auto& menu = Servizi().MenuRelazioniFamiglia) return menu(editor, punto);
    return MostraMenuPopBut(punto, editor);
}

}  // namespace

// ---- Hooks ----------------------------------------------------------------------------

void CollegaEditoreFamiglia() {
    Servizi().MenuRelazioniFamiglia = [](FinestraEditor& editor, QPoint punto) { return MostraMenuPopBut(punto, editor); };
    Servizi().SceltaMembro = [](const LegameInAttesa& legame) {
        return ApriElencoSelezione(TipoRecord::Indi, {.tag = QStringLiteral("INDI"), .chiamante = TipoRecord::Fam, .scelta = legame});
    };
}

// ---- Construction ---------------------------------------------------------------------

fmFam::fmFam(QWidget* parent) : EditorRecord(TipoRecord::Fam, NomeFinestra(Editor(TipoRecord::Fam)), parent) {
    resize(880, 520);
    CambioAggiunto = true;
    ControlloLabel5 = new QLabel(this);
    NominaControllo(ControlloLabel5, QStringLiteral("Label5"));
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {0, 1, 2, 3, 7});
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 3; ++i) TabStrip1->addTab(QString());
    for (int i = 0; i < 4; ++i) {
        Frame2[i] = i == 3 ? new QGroupBox(this) : new QWidget(this);
        Frame2[i]->setObjectName(QStringLiteral("Frame2_%1").arg(i));
    }
    Frame2[2]->hide();
    CostruisciMembri();
    CostruisciTag();
    CostruisciCatalogo();
    DisponiPagineEditore(this, Label2[1], ControlloLabel5, TabStrip1, Frame2, Command2,
                         [this](int i) { Command2_Click(i); });
    Frame2[1]->hide();
    Frame2[3]->hide();
    CollegaFam();
    OrdineTabulazione();
    DisponiSezioni();
}

// Page 1: the four member sections side by side, the person button and the summary.
void fmFam::CostruisciMembri() {
    auto* sezioni = new QWidget(Frame2[0]);
    sezioni->setFixedHeight(px(kSottoOpzioni + 300));   // the width follows the titles: DisponiSezioni
    for (int s = 0; s < 4; ++s) {
        Frame1[s] = new QGroupBox(sezioni);
        Frame1[s]->setObjectName(QStringLiteral("Frame1_%1").arg(s));
        Option1[s] = new QRadioButton(sezioni);
        Option1[s]->setObjectName(QStringLiteral("Option1_%1").arg(s));
        auto* v = new QVBoxLayout(Frame1[s]);
        v->setContentsMargins(px(120), px(120), px(60), px(60));
        v->setSpacing(1);
        if (s == 0) {
            List2 = new QListWidget(Frame1[0]);
            List2->setObjectName(QStringLiteral("List2"));
            List2->installEventFilter(this);
            List2->viewport()->installEventFilter(this);
            List2->setContextMenuPolicy(Qt::NoContextMenu);
            v->addWidget(List2);
            continue;
        }
        for (int i = kPrimaCasella[s]; i <= kUltimaCasella[s]; ++i) {
            Text1[i] = new QLineEdit(Frame1[s]);
            NominaControllo(Text1[i], QStringLiteral("Text1_%1").arg(i));
            Text1[i]->setReadOnly(true);
            // The box's own menu would hide the relation menu of a right click.
            Text1[i]->setContextMenuPolicy(Qt::NoContextMenu);
            Text1[i]->installEventFilter(this);
            v->addWidget(Text1[i]);
        }
        v->addStretch();
    }
    Option1[1]->setChecked(true);

    Command4 = new QPushButton(Frame2[0]);
    Command4->setObjectName(QStringLiteral("Command4"));
    Command4->setAutoDefault(false);
    Text2 = new QTextEdit(Frame2[0]);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setReadOnly(true);
    auto* pagina1 = new QGridLayout(Frame2[0]);
    // The window's own margins frame the page.
    pagina1->setContentsMargins(0, 0, 0, 0);
    pagina1->addWidget(sezioni, 0, 0, 2, 1, Qt::AlignTop);
    pagina1->addWidget(Command4, 0, 1);
    pagina1->addWidget(Text2, 1, 1);
    pagina1->setColumnStretch(1, 1);
}

// Page 2: the tag list and the tag catalogue.
void fmFam::CostruisciTag() {
    PaginaTagFam = new PaginaTag(false, Frame2[1]);
    auto* pagina2 = new QVBoxLayout(Frame2[1]);
    pagina2->addWidget(PaginaTagFam);
}

// Page 3: the cataloguing data.
void fmFam::CostruisciCatalogo() {
    auto* pagina3 = new QGridLayout(Frame2[3]);
    const int etichette[3] = {2, 3, 7};
    for (int i = 0; i < 3; ++i) {
        Text3[i] = new QLineEdit(Frame2[3]);
        NominaControllo(Text3[i], QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setProperty("Tag", QString::fromLatin1(kTagCatalogo[i]));
        Label2[etichette[i]]->setBuddy(Text3[i]);
        pagina3->addWidget(Label2[etichette[i]], i, 0);
        pagina3->addWidget(Text3[i], i, 1, 1, 3);
    }
    CreaControlliCambio(Frame2[3], Check1, Label1, Label6);
    pagina3->addWidget(Check1, 3, 0);
    // Day, "at" and time read as one phrase, not spread over the boxes' width.
    auto* cambio = new QHBoxLayout;
    cambio->addWidget(Label1);
    cambio->addWidget(Label2[0]);
    cambio->addWidget(Label6);
    cambio->addStretch(1);
    pagina3->addLayout(cambio, 3, 1, 1, 3);
    pagina3->setRowStretch(4, 1);
}

void fmFam::CollegaFam() {
    for (int s = 0; s < 4; ++s) connect(Option1[s], &QRadioButton::clicked, this, [this, s] { Option1_Click(s); });
    connect(List2, &QListWidget::itemDoubleClicked, this, [this] { List2_DblClick(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    PaginaTagFam->CollegaEditore(
        *this, SalvataggioParziale, [this] { return Command2_Click(0) != EsitoPasso::Rifiutato; },
        [this] { MembriModificati = true; });
    for (int i = 0; i < 3; ++i) connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Label1, &EtichettaSegnalata::testoImpostato, this, [this] { CambiFam[0][kData] = 1; });
    connect(Label6, &EtichettaSegnalata::testoImpostato, this, [this] { CambiFam[0][kOra] = 1; });
    CollegaSchede(TabStrip1, {.ignora = [this](int scheda) { return scheda == schedaPrima_; },
                              .chiedi = [this](int) { return TabStrip1_BeforeClick(); },
                              .indietro = [this] { return schedaPrima_; },
                              .passa = [this](int scheda) {
                                  schedaPrima_ = scheda;
                                  TabStrip1_Click(scheda);
                              }});
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) { SeguiFuocoFam(ora); });
}

void fmFam::OrdineTabulazione() {
    QWidget* prima = Option1[0];
    auto segue = [&prima](QWidget* w) {
        QWidget::setTabOrder(prima, w);
        prima = w;
    };
    for (int s : {1, 2, 3}) {
        for (int i = kPrimaCasella[s]; i <= kUltimaCasella[s]; ++i) segue(Text1[i]);
    }
    segue(List2);
    for (QRadioButton* o : Option1) segue(o);
    segue(Command4);
    for (QPushButton* b : Command2) segue(b);
}

fmFam::~fmFam() = default;

// ---- Load ----------------------------------------------------------------------------

void fmFam::CaricaRecord() {
    caricando_ = true;
    // The window's font is set by now: the catalogue boxes hold a reference whole.
    AllargaCaselle(Text3);
    Text2->setPlainText(VocStr(34));
    ImpostaDidascalieFam();
    nuova_ = AperturaData().Nuovo();
    EsitoPasso esito = EsitoPasso::Fatto;
    if (nuova_) esito = CaricaNuova();
    else CaricaEsistente();
    caricando_ = false;
    if (!Label5().isEmpty()) Text1_GotFocus(riquadro_, esito == EsitoPasso::Annullato);
}

void fmFam::CaricaEsistente() {
    const QString id = AperturaData().id;
    ControlloLabel5->setText(id);
    if (!id.isEmpty()) RegistraCronologia(id, QString());
    setWindowTitle(NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + id);
    // A family of children only opens with empty boxes and its children listed.
    RiempiMembriFam();
}

EsitoPasso fmFam::CaricaNuova() {
    // The person the new family starts from: the record its caller works on, when the
    // value says the family is made for her.
    const QString persona = AperturaData().id;
    if (AperturaData().intero) {
        personaIntera_ = {persona, NomeIndividuo(persona), SessoIndividuo(persona)};
        if (uguale(personaIntera_.sesso, "F")) {
            riquadro_ = 1;
        } else if (uguale(personaIntera_.sesso, "M")) {
            riquadro_ = 0;
        } else {
            Chiedi({.testo = 13});
            // The window stays, empty, until the user closes it; it ends cancelled.
            EsitoInCorso().annullato = 1;
            return EsitoPasso::Annullato;
        }
    }
    const QString id = QStringLiteral("F%1").arg(LeggiContatore(10));
    setWindowTitle(NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + id);
    ControlloLabel5->setText(id);
    // A child of the person's children list gets the new family as its parents': the
    // child is the person the link starts from.
    const std::optional<QString> figlio = FiglioDaCollegare();
    if (!figlio) return EsitoPasso::Fatto;
    MembroInSospeso = true;
    return EseguiSceltaFam(2, figlio);
}

std::optional<QString> fmFam::FiglioDaCollegare() const {
    if (!AperturaData().DaFinestra(TipoRecord::Indi)) return std::nullopt;
    if (FormEditor.size() < 2) return std::nullopt;
    FinestraEditor* sotto = FormEditor[FormEditor.size() - 2];
    if (!sotto || sotto->IndiceControlloAttivo() != 2) return std::nullopt;
    ListaVoci* figli = sotto->ListView2(2);
    const int v = figli ? figli->VoceSelezionata() : -1;
    return v >= 0 ? figli->Colonna(v, 1) : QString();
}

bool fmFam::RiempiMembriFam() {
    const int primo = VettoreFigli.size();
    const bool usabile = LeggiMembriFamiglia(Label5(), MembroNuovo, nuova_, VettoreMembri, VettoreFigli);
    const bool largo = sezione_ == 0;
    for (int i = primo; i < VettoreFigli.size(); ++i) List2->addItem(largo ? VettoreFigli[i].nome : VettoreFigli[i].id);
    if (List2->count() > 0) List2->setCurrentRow(0);
    if (!usabile && !MembroInSospeso && !GenitoriInSospeso) return false;
    for (int i = 0; i < 14; ++i) {
        const bool nomi = sezioneDi(i) == sezione_;
        Text1[i]->setText(nomi ? VettoreMembri[i].nome : VettoreMembri[i].id);
    }
    MembroInSospeso = false;
    GenitoriInSospeso = false;
    return true;
}

QString fmFam::TrovaVetG1(int Index) const {
    return Index >= 0 && Index < 14 ? VettoreMembri[size_t(Index)].nome : QString();
}

void fmFam::MostraNomeIdFam(int Index) {
    const stirpo::MembroFamiglia& m = VettoreMembri[size_t(Index)];
    Text1[Index]->setText(Text1[Index]->text() == m.id ? m.nome : m.id);
}

void fmFam::AzzeraCambiFam() { CambiFam[0].fill(0); }

// ---- Sections -------------------------------------------------------------------------

void fmFam::DisponiSezioni() {
    int piegata[4];
    for (int s = 0; s < 4; ++s) {
        // A folded section grows to its title when the language's word is longer
        // ("Grandparents").
        const int titolo = (QFontMetrics(Frame1[s]->font()).horizontalAdvance(VocStr(kTitoloSezione[s])) + 20) * 15;
        piegata[s] = std::max(kStretto, titolo);
    }
    // The sections' area is as wide as the widest arrangement, the one that folds the
    // narrowest section: expanding another never widens the window, and no room is kept
    // that the sections never take, so the window fits a screen of 800 pixels.
    const int tuttePiegate = piegata[0] + piegata[1] + piegata[2] + piegata[3];
    const int piuLarga = kLargo + tuttePiegate - *std::min_element(piegata, piegata + 4);
    Frame1[0]->parentWidget()->setFixedWidth(px(kSinistra + piuLarga + 3 * 100 + kSinistra));
    int sinistra = kSinistra;
    for (int s = 0; s < 4; ++s) {
        const int largo = s == sezione_ ? kLargo : piegata[s];
        Frame1[s]->setGeometry(px(sinistra), px(kSopra), px(largo), px(kAltezzaSezione));
        Option1[s]->setGeometry(px(sinistra), px(kSottoOpzioni), px(largo), px(300));
        sinistra += largo + 100;
    }
    for (int i = 0; i < 14; ++i) Text1[i]->setFixedWidth(px(sezioneDi(i) == sezione_ ? kCasellaLarga : kCasellaStretta));
    List2->setFixedWidth(px(sezione_ == 0 ? kCasellaLarga : kCasellaStretta));
    DisponiTitoli();
}

void fmFam::DisponiTitoli() {
    // A folded section is narrow: a title longer than it ("Grandparents") is shortened
    // with an ellipsis, the whole of it in the tooltip.
    for (int s = 0; s < 4; ++s) {
        const QString titolo = VocStr(kTitoloSezione[s]);
        const int spazio = Frame1[s]->width() - 16;
        const QFontMetrics fm(Frame1[s]->font());
        const bool entra = fm.horizontalAdvance(titolo) <= spazio;
        Frame1[s]->setTitle(entra ? titolo : fm.elidedText(titolo, Qt::ElideRight, spazio));
        Frame1[s]->setToolTip(entra ? QString() : titolo);
    }
}

void fmFam::Option1_Click(int Index) {
    if (Index < 0 || Index > 3) return;
    const int prima = sezione_;
    sezione_ = Index;
    for (int s = 0; s < 4; ++s) {
        Option1[s]->setText(s == Index ? QString() : VocStr(349));
        if (s == Index && !Option1[s]->isChecked()) Option1[s]->setChecked(true);
    }
    DisponiSezioni();
    if (prima == Index) return;
    for (int s : {prima, Index}) {
        if (s == 0) {
            MostraFigli();
            continue;
        }
        for (int i = kPrimaCasella[s]; i <= kUltimaCasella[s]; ++i) MostraNomeIdFam(i);
    }
}

void fmFam::MostraFigli() {
    if (List2->count() == 0) return;
    const int riga = List2->currentRow();
    List2->clear();
    for (const FiglioFamiglia& f : VettoreFigli) List2->addItem(sezione_ == 0 ? f.nome : f.id);
    if (riga >= 0 && riga < List2->count()) List2->setCurrentRow(riga);
}

// ---- Captions -------------------------------------------------------------------------

void fmFam::ImpostaDidascalieFam() {
    Label2[0]->setText(VocStr(325));
    Label2[1]->setText(VocStr(327));
    Label2[2]->setText(NomeTag(QStringLiteral("REFN")));
    Label2[3]->setText(NomeTag(QStringLiteral("TYPE")));
    Label2[7]->setText(NomeTag(QStringLiteral("RIN")));
    Command2[0]->setText(VocStr(328));
    Command2[1]->setText(VocStr(329));
    Command2[2]->setText(VocStr(326));
    for (int s : {0, 2, 3}) Option1[s]->setText(VocStr(349));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    PaginaTagFam->Traduci();
    DisponiSezioni();
    static_cast<QGroupBox*>(Frame2[3])->setTitle(VocStr(346));
    const int schede[3] = {358, 359, 346};
    for (int i = 0; i < 3; ++i) TabStrip1->setTabText(i, QLatin1Char('&') + VocStr(schede[i]));
    Command4->setText(VocStr(331 + riquadro_));
    // The button takes the caption of each box in turn: wide enough for the longest.
    int largo = 0;
    const QFontMetrics fm(Command4->font());
    for (int t = 331; t <= 345; ++t) largo = qMax(largo, fm.horizontalAdvance(VocStr(t).remove(QLatin1Char('&'))));
    Command4->setMinimumWidth(largo + 24);
}

// ---- Pages ----------------------------------------------------------------------------

bool fmFam::TabStrip1_BeforeClick() {
    const int pieni = (Text1[0]->text().isEmpty() ? 0 : 1) + (Text1[1]->text().isEmpty() ? 0 : 1) + (List2->count() > 0 ? 1 : 0);
    if (pieni >= 2) return true;
    Chiedi({.testo = 220});
    return false;
}

void fmFam::TabStrip1_Click(int scheda) {
    Command2[2]->setEnabled(false);
    // The page leaving is hidden before the page coming is shown: for a moment both in the
    // layout would widen the window to the sum of their widths.
    QWidget* pagine[3] = {Frame2[0], Frame2[1], Frame2[3]};
    for (int i = 0; i < 3; ++i)
        if (i != scheda) pagine[i]->hide();
    pagine[scheda]->show();
    if (scheda == 0) return;
    QCoreApplication::processEvents();
    if (TagCaricatiFam) return;
    RiempiTagFam();
}

void fmFam::RiempiTagFam() {
    caricando_ = true;
    const TagRecordLetti l = PaginaTagFam->RiempiTag();
    MostraTagLetti(l, Text3, Label1, Label6, CambiFam[1], {.refn = kRefn, .data = kData, .ora = kOra});
    caricando_ = false;
    if (l.righe) AzzeraCambiFam();
    TagCaricatiFam = true;
}

int fmFam::SchedaSelezionata() const { return TabStrip1->currentIndex() + 1; }

QString fmFam::PaginaGuida() const {
    return TabStrip1->currentIndex() == 1 ? QStringLiteral("PaginaTag.htm") : QStringLiteral("fmFam.htm");
}

void fmFam::Text3_Change(int Index) {
    if (!caricando_) CambiFam[0][kRefn + Index] = 1;
}

void fmFam::Text3_GotFocus(int Index) { FuocoCatalogo(QString::fromLatin1(kTagCatalogo[Index]), Index, Command2[2]); }

void fmFam::Check1_GotFocus() { Command2[2]->setEnabled(false); }

void fmFam::Check1_Click() { SpuntaCambio(Check1->isChecked(), Label1, Label6); }

// ---- Focus, clicks and keys -----------------------------------------------------------

void fmFam::SeguiFuocoFam(QWidget* ora) {
    if (!ora || !isAncestorOf(ora)) return;
    for (int i = 0; i < 3; ++i)
        if (ora == Text3[i]) return Text3_GotFocus(i);
    if (ora == Check1) return Check1_GotFocus();
    for (int i = 0; i < 14; ++i)
        if (ora == Text1[i]) return EvidenziaRiquadro(i);
    if (ora == List2) return List2_GotFocus();
}

bool fmFam::RiquadroPieno(int i) const { return !Text1[i]->text().isEmpty(); }

int fmFam::rigaFiglio() const {
    // The current row the list highlights: focus alone may make a row current unselected.
    const int r = List2->currentRow();
    return r >= 0 && r < VettoreFigli.size() && List2->item(r)->isSelected() ? r : -1;
}

QString fmFam::FiglioSelezionato() const {
    const int r = rigaFiglio();
    return r >= 0 ? VettoreFigli[r].id : QString();
}

void fmFam::Text1_GotFocus(int Index, bool chiudi) {
    Command4->setEnabled(true);
    if (chiudi) {
        Chiudi();
        return;
    }
    EvidenziaRiquadro(Index);
}

void fmFam::EvidenziaRiquadro(int Index) {
    Command4->setEnabled(true);
    if (Index < 14 && RiquadroPieno(Index)) {
        CambiaSelezione({.riga = VettoreMembri[Index].id, .didascalia = VettoreMembri[Index].nome});
        IdCollegato = SelezioneScelta[0];
        if (FinestraDomo) FinestraDomo->ScriviPannello(2, SelezioneScelta[0]);
    }
    const QPalette app = QApplication::palette();
    for (int i = 0; i < 14; ++i) {
        QPalette p = Text1[i]->palette();
        p.setColor(QPalette::Base, app.color(i == Index ? QPalette::Base : QPalette::Button));
        Text1[i]->setPalette(p);
    }
    QPalette p = List2->palette();
    p.setColor(QPalette::Base, app.color(Index == 14 ? QPalette::Base : QPalette::Button));
    List2->setPalette(p);
    riquadro_ = Index;
    Command4->setText(VocStr(331 + Index));
}

void fmFam::List2_GotFocus() {
    const QString id = FiglioSelezionato();
    if (!id.isEmpty()) {
        CambiaSelezione({.riga = id, .didascalia = VettoreFigli[rigaFiglio()].nome});
        IdCollegato = id;
        if (FinestraDomo) FinestraDomo->ScriviPannello(2, id);
    }
    EvidenziaRiquadro(14);
}

void fmFam::MostraScheda(const QString& id, const QString& nome) {
    CambiaSelezione({.riga = id, .didascalia = nome});
    if (FinestraDomo) FinestraDomo->ScriviPannello(2, id);
    Text2->setPlainText(SchedaIndividuo(id, false, nome, QString(), 0, 0, true, false));
    RegistraCronologia(id, QString());
    InfoRapidaPronta = false;
}

void fmFam::Text1_MouseDown(int Index, Qt::MouseButton bottone) {
    if (bottone == Qt::LeftButton) {
        if (RiquadroPieno(Index)) MostraScheda(VettoreMembri[Index].id, VettoreMembri[Index].nome);
        return;
    }
    if (bottone != Qt::RightButton) return;
    RiquadroMenu = Index;
    // A window whose load ended cancelled (a new family for a person without a sex)
    // closes here instead.
    if (Index != riquadro_) Text1_GotFocus(Index, Esito().Annullato());
    if (chiudi_) return;
    Text1[Index]->setFocus();
    MenuFamigliaAperto = true;
    Command4_Click();
}

void fmFam::List2_MouseDown() {
    if (riquadro_ != 14) List2_GotFocus();
    if (List2->count() > 0 && FinestraDomo) FinestraDomo->AvviaAttesaInfo();
}

void fmFam::List2_MouseUp(Qt::MouseButton bottone) {
    if (bottone == Qt::RightButton) {
        MenuFamigliaAperto = true;
        Command4_Click();
        return;
    }
    if (bottone != Qt::LeftButton || List2->count() == 0) return;
    const int r = rigaFiglio();
    if (r >= 0) MostraScheda(VettoreFigli[r].id, VettoreFigli[r].nome);
}

void fmFam::Text1_KeyDown(int Index, int tasto) {
    if (tasto == Qt::Key_F8) Text1_MouseDown(Index, Qt::RightButton);
    else if (tasto == Qt::Key_F7) Text1_DblClick(Index);
}

void fmFam::List2_KeyDown(int tasto) {
    if (tasto == Qt::Key_F8) List2_MouseUp(Qt::RightButton);
    else if (tasto == Qt::Key_F7) List2_DblClick();
}

void fmFam::Text1_DblClick(int Index) {
    if (riquadro_ != Index) EvidenziaRiquadro(Index);
    EseguiSceltaFam(RiquadroPieno(Index) ? 3 : 11);
    azione_ = 0;
}

void fmFam::List2_DblClick() {
    if (List2->count() == 0) return;
    if (riquadro_ != 14) EvidenziaRiquadro(14);
    EseguiSceltaFam(3);
    azione_ = 0;
    Form_Activate();
}

void fmFam::Command4_Click() {
    quint8 scelta = 0;
    if (MenuFamigliaAperto) {
        scelta = mostraMenuRelazioni(*this, QCursor::pos());
        MenuFamigliaAperto = false;
    } else {
        scelta = mostraMenuRelazioni(*this, Command4->mapToGlobal(QPoint(0, Command4->height())));
    }
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        Form_Activate();
        return;
    }
    azione_ = scelta;
    EseguiSceltaFam(scelta);
    azione_ = 0;
    Form_Activate();
}

quint8 fmFam::AzioneInCorso() const { return azione_.value_or(AperturaData().azione); }

bool fmFam::eventFilter(QObject* o, QEvent* e) {
    const bool lista = o == List2 || o == List2->viewport();
    int box = -1;
    for (int i = 0; i < 14 && box < 0; ++i)
        if (o == Text1[i]) box = i;
    if (box >= 0 || lista) {
        switch (e->type()) {
        case QEvent::MouseButtonPress: {
            const auto b = static_cast<QMouseEvent*>(e)->button();
            if (lista) {
                // A press on the list's empty space takes the highlight away, as in the list
                // windows: no child is chosen, so the commands on a child have none.
                if (o == List2->viewport() && !List2->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint())) {
                    List2->clearSelection();
                    List2->setCurrentRow(-1);
                }
                List2_MouseDown();
            } else {
                Text1_MouseDown(box, b);
                if (b == Qt::RightButton) return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            if (lista) List2_MouseUp(static_cast<QMouseEvent*>(e)->button());
            break;
        case QEvent::MouseButtonDblClick:
            if (!lista) {
                Text1_DblClick(box);
                return true;
            }
            break;
        case QEvent::KeyPress: {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F7 || k == Qt::Key_F8) {
                if (lista) List2_KeyDown(k);
                else Text1_KeyDown(box, k);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return EditorRecord::eventFilter(o, e);
}

// ---- Activation and closing -----------------------------------------------------------

bool fmFam::event(QEvent* e) {
    const bool r = EditorRecord::event(e);
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return r;
}

void fmFam::Form_Activate() {
    if (GenereFinestraAttiva() != Editor(TipoRecord::Fam) && QApplication::activeWindow() != this) return;
    if (Frame2[0]->isVisible()) {
        if (riquadro_ == 14) List2->setFocus();
        else Text1[riquadro_]->setFocus();
    }
    PosizionaFinestraRecord();
}

void fmFam::Chiudi() {
    chiudi_ = true;
    if (isVisible()) done(QDialog::Rejected);
}

void fmFam::showEvent(QShowEvent* e) {
    EditorRecord::showEvent(e);
    // A load that found nothing to show asked to close before the window could.
    if (chiudi_) QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

void fmFam::done(int r) {
    if (!scaricata_) {
        scaricata_ = true;
        const bool sotto = SopraAltraFinestra();
        if (((!sotto && ChiusuraDaComando == 0) || ChiusuraDaComando == 1) && !MembriModificati)
            EsitoInCorso().annullato = 1;
        MembroNuovo = {};
        VettoreFigli.clear();
        VettoreMembri = {};
        ImpostaAzioneSuScelta(false);
        MembroInSospeso = GenitoriInSospeso = SalvataggioParziale = TagCaricatiFam = false;
        riquadro_ = 0;
    }
    chiudi_ = true;
    EditorRecord::done(r);
}

// ---- FinestraEditor -------------------------------------------------------------------

ListaVoci* fmFam::ListView1(int i) { return PaginaTagFam->ListView1(i); }

FinestraEditor::StatoLista fmFam::StatoList2() const { return {List2->count(), rigaFiglio(), false}; }

EsitoFinestra ApriFinestraFamiglia(const Apertura& apertura) {
    return ApriModale<fmFam>(apertura);
}

void fmFam::MostraFamigliaScelta(const QString& id) {
    const int b = RiquadroFamiglia();
    if ((b == 1 && Text1[0]->text().isEmpty()) || (b == 0 && Text1[1]->text().isEmpty())) {
        ControlloLabel5->setText(id);
        setWindowTitle(NomeTag(QStringLiteral("FAM")) + QLatin1Char(' ') + id);
    }
}

}  // namespace stirpo
