#include "ui/editors/person/fmIndi.h"

#include "charts/SchedaIndividuo.h"
#include "dates/Condivise.h"
#include "editors/person/Condivise.h"
#include "editors/person/LetturePersona.h"
#include "editors/records/RigheRecord.h"
#include "editors/shared/CatalogoRecord.h"
#include "editors/shared/VociTag.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/person/widgets/PannelloAssociati.h"
#include "ui/editors/shared/widgets/PaginaTag.h"
#include "ui/editors/shared/widgets/PagineEditore.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/SalvataggioEditor.h"
#include "windows/Selezione.h"

#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace stirpo {

namespace {

constexpr int kTestoPersonaVuota = 12830;  // a person needs a name or a sex

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const char* const kTagCatalogo[7] = {"REFN", "TYPE", "RIN", "AFN", "RFN", "TYPE", "RELA"};

}  // namespace

// ---- ListaParenti ---------------------------------------------------------------------

int ListaParenti::AggiungiRiga(const QString& testo, int, const QString& tag) {
    auto* r = new QTreeWidgetItem(this);
    r->setText(0, testo);
    r->setData(0, RuoloTag, tag);
    return topLevelItemCount() - 1;
}

// ---- fmIndi ---------------------------------------------------------------------------

Apertura fmIndi::AperturaNome() const {
    // A person with a name has it edited as a field of the person; one without gets it as
    // the editor shows the person (a new one, or the record).
    return {.modo = Label7[0]->text().isEmpty() ? AperturaData().modo : ModoFinestra::Campo,
            .id = Label5(),
            .tag = AperturaData().tag,
            .chiave = AperturaData().chiave,
            .chiamante = TipoRecord::Indi};
}

ContestoNome fmIndi::ContestoDelNome(MotivoNome motivo) const {
    ContestoNome c = ContestoNomeDaFinestre(AperturaNome());
    c.motivo = motivo;
    // The name is this editor's person's own.
    c.nomeDellEditore = true;
    c.personaScelta = Label5();
    c.nodoCorrente = -2;
    c.tagScelto = QStringLiteral("MNU");
    switch (motivo) {
    case MotivoNome::NomePersona: {
        c.righeConiugi = Lista2[1]->NumeroVoci();
        c.daElencoIndividui = FormAttiva == Elenco(TipoRecord::Indi);
        // Made with the Nuovo of the individuals list opened for a spouse: the pick that
        // list holds; a list a family editor opened serves that editor.
        const bool daElenco = FinestraSotto() == Elenco(TipoRecord::Indi) && ElencoIndividui;
        const std::optional<LegameInAttesa> scelta = daElenco ? ElencoIndividui->SceltaAperta() : std::nullopt;
        c.coniugeInAttesa = scelta && scelta->codice == 14;
        c.elencoSuFamiglia = daElenco && ElencoIndividui->Chiamante() == TipoRecord::Fam;
        break;
    }
    case MotivoNome::NuovoParente: {
        c.parente.lista = IndiceParente;
        c.parente.sesso = SessoMostrato();
        c.parente.nome = Label7[0]->text();
        const ListaParenti* genitori = Lista2[0];
        const int v = genitori->VoceSelezionata();
        if (genitori->NumeroVoci() > 0 && v >= 0) {
            if (genitori->Testo(v).isEmpty()) c.parente.genitoreMancante = QStringLiteral("M");
            else if (genitori->Colonna(v, kGenMadre).isEmpty()) c.parente.genitoreMancante = QStringLiteral("F");
        }
        break;
    }
    case MotivoNome::NuovaPersona: {
        // The window that asked for the new person: the editor below this one.
        const auto io = std::find(FormEditor.begin(), FormEditor.end(), static_cast<const FinestraEditor*>(this));
        if (io != FormEditor.end() && io != FormEditor.begin()) {
            const FinestraEditor* sotto = *std::prev(io);
            c.sotto = {.editore = sotto->Genere(), .lista = sotto->ParenteInCorso(), .sesso = sotto->SessoMostrato()};
        }
        break;
    }
    case MotivoNome::Selezione:
        break;
    }
    return c;
}

void CollegaEditorePersona() {
    Servizi().DialogoNomePersona = [](const Apertura& apertura, const ContestoNome& contesto) {
        return ApriFinestraRecord(TipoRecord::Nome, apertura,
                                  [&contesto](const Apertura& a) { return ApriNomeNelContesto(a, contesto); });
    };
    Servizi().MenuRelazioniPersona = [](FinestraEditor& editor, QPoint punto) { return MostraMenuPopBut(punto, editor); };
    Servizi().SceltaParente = [](const LegameInAttesa& legame) {
        return ApriElencoSelezione(TipoRecord::Indi, {.tag = QStringLiteral("INDI"), .chiamante = TipoRecord::Indi, .scelta = legame});
    };
}

fmIndi::fmIndi(QWidget* parent) : EditorRecord(TipoRecord::Indi, NomeFinestra(Editor(TipoRecord::Indi)), parent) {
    resize(720, 560);
    CambioAggiunto = true;
    ControlloLabel5 = new QLabel(this);
    NominaControllo(ControlloLabel5, QStringLiteral("Label5"));
    NuoviDellaMatrice<QLabel>(Label2, this, QStringLiteral("Label2"), {0, 1, 2, 3, 6, 7, 8, 9, 10});
    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    for (int i = 0; i < 3; ++i) TabStrip1->addTab(QString());
    for (int i = 0; i < 4; ++i) {
        Frame2[i] = i == 0 ? new QWidget(this) : new QGroupBox(this);
        Frame2[i]->setObjectName(QStringLiteral("Frame2_%1").arg(i));
    }
    CostruisciPersona();
    CostruisciTag();
    CostruisciCatalogo();
    Timer1 = new QTimer(this);
    Timer1->setInterval(250);
    DisponiPagineEditore(this, Label2[1], ControlloLabel5, TabStrip1, Frame2, Command2,
                         [this](int i) { Command2_Click(i); });
    for (int i = 1; i < 4; ++i) Frame2[i]->hide();
    CollegaIndi();
}

// Page 1: the person and the relatives.
void fmIndi::CostruisciPersona() {
    Text1 = new QTextEdit(Frame2[0]);
    Text1->setReadOnly(true);
    Text1->setObjectName(QStringLiteral("Text1"));
    Command5 = new QPushButton(Frame2[0]);
    Command5->setObjectName(QStringLiteral("Command5"));
    for (int i = 0; i < 2; ++i) {
        Label7[i] = new QLineEdit(Frame2[0]);
        Label7[i]->setReadOnly(true);
        NominaControllo(Label7[i], QStringLiteral("Label7_%1").arg(i));
        Label7[i]->installEventFilter(this);
    }
    Frame1 = new QGroupBox(Frame2[0]);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* resn = new QHBoxLayout(Frame1);
    for (int i = 0; i < 3; ++i) {
        Option1[i] = new QRadioButton(Frame1);
        Option1[i]->setObjectName(QStringLiteral("Option1_%1").arg(i));
        Option1[i]->setEnabled(false);
        resn->addWidget(Option1[i]);
    }
    Option1[0]->setChecked(true);

    auto* pagina1 = new QGridLayout(Frame2[0]);
    pagina1->addWidget(Command5, 0, 0);
    pagina1->addWidget(Label7[0], 0, 1);
    pagina1->addWidget(Label7[1], 0, 2);
    for (int i = 0; i < 3; ++i) {
        Command4[i] = new QPushButton(Frame2[0]);
        Command4[i]->setObjectName(QStringLiteral("Command4_%1").arg(i));
        Command4[i]->setEnabled(false);
        Lista2[i] = new ListaParenti(Frame2[0]);
        Lista2[i]->setObjectName(QStringLiteral("ListView2_%1").arg(i));
        Lista2[i]->setColumnCount(i == 1 ? 3 : 4);
        // The names share the width; the IDs and the link type keep what an ID needs.
        QHeaderView* testata = Lista2[i]->header();
        testata->setStretchLastSection(false);
        const int stretta = fontMetrics().horizontalAdvance(QStringLiteral("F0000000")) + 12;
        for (int c = 0; c < Lista2[i]->columnCount(); ++c) {
            if (c == 0 || (i == 0 && c == 1)) {
                testata->setSectionResizeMode(c, QHeaderView::Stretch);
            } else {
                testata->setSectionResizeMode(c, QHeaderView::Interactive);
                testata->resizeSection(c, stretta);
            }
        }
        pagina1->addWidget(Command4[i], 1 + 2 * i, 0);
        pagina1->addWidget(Lista2[i], 2 + 2 * i, 0, 1, 3);
    }
    pagina1->addWidget(Frame1, 7, 0, 1, 3);
    pagina1->addWidget(Text1, 0, 3, 8, 1);
}

// Page 2: the tag list. The shared tag page holds the tag list, its catalogue and its
// toolbar.
void fmIndi::CostruisciTag() {
    Lista1Tag = new ListaParenti(Frame2[1]);
    Lista1Tag->setObjectName(QStringLiteral("ListView1_0"));
    Lista1Tag->setColumnCount(5);
    auto* pagina2 = new QVBoxLayout(Frame2[1]);
    pagina2->addWidget(Lista1Tag);
    Lista1Tag->hide();
    PaginaTagIndi = new PaginaTag(true, Frame2[1]);
    pagina2->addWidget(PaginaTagIndi);
}

// Page 3: the association panel and the catalogue data.
void fmIndi::CostruisciCatalogo() {
    auto* pagina3a = new QGridLayout(Frame2[2]);
    for (int k = 0; k < 3; ++k) {
        Liste1[k] = new ListaCollegamenti(Frame2[2]);
        Liste1[k]->setObjectName(QStringLiteral("List1_%1").arg(7 + k));
        pagina3a->addWidget(Liste1[k], 1, k);
    }
    for (int i = 0; i < 7; ++i) {
        Text3[i] = new QLineEdit(i < 5 ? Frame2[3] : Frame2[2]);
        NominaControllo(Text3[i], QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setProperty("Tag", QString::fromLatin1(kTagCatalogo[i]));
    }
    pagina3a->addWidget(Label2[6], 2, 0);
    pagina3a->addWidget(Text3[5], 2, 1, 1, 2);
    pagina3a->addWidget(Label2[8], 3, 0);
    pagina3a->addWidget(Text3[6], 3, 1, 1, 2);
    // The association panel: its buttons above the lists.
    Associati = new PannelloAssociati(*this);
    for (int k = 0; k < 3; ++k) pagina3a->addWidget(Associati->Command1[size_t(k)], 0, k);

    auto* pagina3b = new QGridLayout(Frame2[3]);
    const int etichette[5] = {2, 3, 7, 9, 10};
    for (int i = 0; i < 5; ++i) {
        pagina3b->addWidget(Label2[etichette[i]], i, 0);
        pagina3b->addWidget(Text3[i], i, 1, 1, 3);
    }
    CreaControlliCambio(Frame2[3], Check1, Label1, Label6);
    pagina3b->addWidget(Check1, 5, 0);
    pagina3b->addWidget(Label1, 5, 1);
    pagina3b->addWidget(Label2[0], 5, 2);
    pagina3b->addWidget(Label6, 5, 3);
}

void fmIndi::CollegaIndi() {
    connect(Command5, &QPushButton::clicked, this, [this] {
        SegnaControlloAttivo(Command5);
        Command5_Click();
    });
    for (int i = 0; i < 2; ++i) connect(Label7[i], &QLineEdit::textChanged, this, [this] { Label7_Change(); });
    for (int i = 0; i < 3; ++i) connect(Option1[i], &QRadioButton::clicked, this, [this, i] { Option1_Click(i); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    PaginaTagIndi->CollegaEditore(
        *this, SalvataggioParziale, [this] { return Command2_Click(0) != EsitoPasso::Rifiutato; },
        [this] { ArchivioScritto = true; });
    for (int i = 0; i < 7; ++i) connect(Text3[i], &QLineEdit::textChanged, this, [this, i] { Text3_Change(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(Label1, &EtichettaSegnalata::testoImpostato, this, [this] { CambiIndi[0][kData] = 1; });
    connect(Label6, &EtichettaSegnalata::testoImpostato, this, [this] { CambiIndi[0][kOra] = 1; });
    CollegaSchede(TabStrip1, {.ignora = [this](int scheda) { return scheda == schedaPrima_; },
                              .chiedi = [this](int scheda) { return TabStrip1_BeforeClick(scheda); },
                              .indietro = [this] { return schedaPrima_; },
                              .passa = [this](int scheda) {
                                  schedaPrima_ = scheda;
                                  TabStrip1_Click(scheda);
                              }});
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* ora) { SeguiFuocoIndi(ora); });
    CollegaRelazioni();
}

fmIndi::~fmIndi() = default;

// ---- Load ----------------------------------------------------------------------------

void fmIndi::CaricaRecord() {
    caricando_ = true;
    // The window's font is set by now: the catalogue boxes hold a reference whole.
    AllargaCaselle(std::span(Text3).first(5));
    Text1->setPlainText(VocStr(34));
    const Apertura& a = AperturaData();
    if (!a.Nuovo()) {
        ControlloLabel5->setText(a.id);
        LeggiPersona();
    } else {
        ControlloLabel5->setText(QStringLiteral("I%1").arg(LeggiContatore(9)));
        NuovaPersona = true;
    }
    // A new person's provisional ID is recorded too.
    if (!Label5().isEmpty()) RegistraCronologia(Label5(), QString());
    setWindowTitle(NomeTag(QStringLiteral("INDI")) + QLatin1Char(' ') + Label5());
    ImpostaDidascalieIndi();
    Associati->ImpostaDidascalie();
    caricando_ = false;
}

void fmIndi::LeggiPersona() {
    LeggiIndividuo();
    RiempiConiugiIndi();
    RiempiGenitoriIndi();
    RiempiFigliIndi();
    LeggiRestrizioneIndi();
}

void fmIndi::LeggiIndividuo() {
    const std::optional<PersonaLetta> p = LeggiRigaIndividuo(Label5());
    if (!p) return;
    Label7[0]->setText(p->nome);
    Label7[1]->setText(p->sesso);
}

void fmIndi::RiempiConiugiIndi() {
    ListaParenti* l = Lista2[1];
    l->clear();
    for (const ConiugePersona& c : LeggiConiugiPersona(Label5())) {
        const int riga = l->AggiungiRiga(c.nome, 0, QString());
        l->ImpostaColonna(riga, kConId, c.id);
        l->ImpostaColonna(riga, kConFamiglia, c.famiglia);
    }
}

void fmIndi::RiempiGenitoriIndi() {
    ListaParenti* l = Lista2[0];
    l->clear();
    for (const GenitoriPersona& g : LeggiGenitoriPersona(Label5())) {
        const int riga = l->AggiungiRiga(g.padre, 0, QString());
        if (!g.madre.isEmpty()) l->ImpostaColonna(riga, kGenMadre, g.madre);
        l->ImpostaColonna(riga, kGenFamiglia, g.famiglia);
        l->ImpostaColonna(riga, kGenTipo, g.tipo);
    }
}

void fmIndi::RiempiFigliIndi() {
    ListaParenti* l = Lista2[2];
    l->clear();
    for (const FiglioPersona& f : LeggiFigliPersona(Label5())) {
        const int riga = l->AggiungiRiga(f.nome, 0, QString());
        l->ImpostaColonna(riga, kFigId, f.id);
        l->ImpostaColonna(riga, kFigFamiglia, f.famiglia);
        l->ImpostaColonna(riga, kFigTipo, f.tipo);
    }
}

void fmIndi::LeggiRestrizioneIndi() {
    const std::optional<RestrizionePersona> r = LeggiRestrizione(Label5());
    if (!r) return;
    const QString& t = r->testo;
    const int scelta = t.compare(QLatin1String("Locked"), Qt::CaseInsensitive) == 0    ? 1
                       : t.compare(QLatin1String("Privacy"), Qt::CaseInsensitive) == 0 ? 2
                                                                                       : 0;
    Option1[scelta]->setChecked(true);
    if (scelta != 0) Timer1->start();
    CambiIndi[1][kResn] = qint32(r->chiave);
    CambiIndi[0][kResn] = 0;
}

// The catalogue boxes and the change date beside the tag list, as the tag loader read
// them: a second row of a tag locks its box, which shows the later row.
void fmIndi::RiempiCatalogoIndi(const TagRecordLetti& l) {
    caricando_ = true;
    // REFN, TYPE, RIN, AFN and RFN; boxes 5 and 6 belong to the associations pane.
    MostraTagLetti(l, std::span(Text3).first(5), Label1, Label6, CambiIndi[1],
                   {.refn = kRefn, .data = kData, .ora = kOra});
    caricando_ = false;
    // The filling is no edit; a restriction chosen before it still counts.
    const qint32 resn = CambiIndi[0][kResn];
    AzzeraCambiIndi();
    CambiIndi[0][kResn] = resn;
}

void fmIndi::ImpostaDidascalieIndi() {
    Frame1->setTitle(NomeTag(QStringLiteral("RESN")));
    Label2[0]->setText(VocStr(325));
    Label2[1]->setText(VocStr(327));
    const char* const etichette[][2] = {{"2", "REFN"}, {"3", "TYPE"}, {"7", "RIN"}, {"9", "AFN"},
                                        {"10", "RFN"}, {"6", "TYPE"}, {"8", "RELA"}};
    for (const auto& e : etichette) Label2[QString::fromLatin1(e[0]).toInt()]->setText(NomeTag(QString::fromLatin1(e[1])));
    Command2[0]->setText(VocStr(328));
    Command2[1]->setText(VocStr(329));
    Command2[2]->setText(VocStr(326));
    Command5->setText(QLatin1Char('&') + NomeTag(QStringLiteral("NAME")));
    Command4[0]->setText(QLatin1Char('&') + VocStr(351));
    Command4[1]->setText(QLatin1Char('&') + VocStr(135));
    Command4[2]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHIL")));
    Option1[0]->setText(VocStr(354));
    Option1[1]->setText(VocStr(352));
    Option1[2]->setText(VocStr(353));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    static_cast<QGroupBox*>(Frame2[2])->setTitle(NomeTag(QStringLiteral("ASSO")));
    static_cast<QGroupBox*>(Frame2[3])->setTitle(VocStr(346));
    for (int i = 0; i < 3; ++i) TabStrip1->setTabText(i, VocStr(358 + i));
    Lista2[0]->setHeaderLabels({VocStr(386), VocStr(387), VocStr(385), NomeTag(QStringLiteral("TYPE"))});
    Lista2[1]->setHeaderLabels({VocStr(135), VocStr(385), VocStr(385)});
    Lista2[2]->setHeaderLabels({NomeTag(QStringLiteral("NAME")), VocStr(385), VocStr(385), NomeTag(QStringLiteral("TYPE"))});
    Lista1Tag->setHeaderLabels({VocStr(330), VocStr(350), VocStr(248), VocStr(624), VocStr(356)});
    if (PaginaTagIndi) PaginaTagIndi->Traduci();
}

// ---- Events ---------------------------------------------------------------------------

bool fmIndi::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && NuovaPersona) {
        NuovaPersona = false;
        // A window just opened for a new person stands on its tabs and asks for the name at
        // once, presetting what the window that asked for the person implies.
        SegnaControlloAttivo(TabStrip1);
        Command5_Click(MotivoNome::NuovaPersona);
    }
    return EditorRecord::event(e);
}

bool fmIndi::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::MouseButtonDblClick && (o == Label7[0] || o == Label7[1])) Label7_DblClick();
    if (FiltroParenti(o, e)) return true;
    return EditorRecord::eventFilter(o, e);
}

void fmIndi::Command5_Click(MotivoNome motivo) {
    if (FinestraDomo) FinestraDomo->ScriviPannello(3, Label5());
    if (Riceve(ChiediConServizio(Servizi().DialogoNomePersona, EsitoFinestra{}, AperturaNome(), ContestoDelNome(motivo))).scritto) {
        Label7[0]->clear();
        Label7[1]->clear();
        LeggiIndividuo();
        PersonaModificata = true;
        // The dialog wrote the person's row: closed with Chiudi above another window, this
        // one still hands the person back, so that a family editor links a new relative.
        ArchivioScritto = true;
    }
}

void fmIndi::Label7_Change() {
    for (QPushButton* b : Command4) b->setEnabled(true);
    for (QRadioButton* o : Option1) o->setEnabled(true);
}

void fmIndi::Label7_DblClick() {
    if (Label7[0]->text().isEmpty()) return;
    CambiaSelezione({.riga = Label5(), .didascalia = Label7[0]->text()});
    if (FinestraDomo) FinestraDomo->ScriviPannello(3, Label5());
    Text1->setPlainText(SchedaIndividuo(Label5(), false, Label7[0]->text(), QString(), 0, 0, true, false));
    RegistraCronologia(Label5(), QString());
}

void fmIndi::Option1_Click(int Index) {
    CambiIndi[0][kResn] = (CambiIndi[1][kResn] != 0 || Index != 0) ? 1 : 0;
    if (Index != 0) {
        Timer1->start();
        return;
    }
    Timer1->stop();
    for (QWidget* w : {static_cast<QWidget*>(Option1[1]), static_cast<QWidget*>(Option1[2]), static_cast<QWidget*>(Frame1)})
        Rosso(w, false);
}

void fmIndi::Rosso(QWidget* w, bool rosso) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, rosso ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    w->setPalette(p);
}

bool fmIndi::Rosso(QWidget* w) const { return w->palette().color(QPalette::WindowText) == QColor(Qt::red); }

void fmIndi::Timer1_Timer() {
    for (int i : {1, 2}) {
        if (!Option1[i]->isChecked()) continue;
        const bool era = Rosso(Option1[i]);
        Rosso(Option1[i], !era);
        Rosso(Frame1, era);
        // The options not chosen keep their colour: a frame turned red would pass it on.
        Rosso(Option1[3 - i], false);
        Rosso(Option1[0], false);
        return;
    }
}

void fmIndi::Text3_Change(int Index) {
    if (!caricando_) CambiIndi[0][kRefn + Index] = 1;
}

void fmIndi::Text3_GotFocus(int Index) { FuocoCatalogo(QString::fromLatin1(kTagCatalogo[Index]), Index, Command2[2]); }

void fmIndi::SeguiFuocoIndi(QWidget* ora) {
    if (!ora || !isAncestorOf(ora)) return;
    for (int i = 0; i < 7; ++i)
        if (ora == Text3[i]) return Text3_GotFocus(i);
    const QString nome = ora->objectName();
    for (const char* p : {"Check1", "Option1_", "Command4_", "List1_", "ListView2_"})
        if (nome.startsWith(QLatin1String(p))) Command2[2]->setEnabled(false);
}

void fmIndi::Check1_Click() { SpuntaCambio(Check1->isChecked(), Label1, Label6); }

bool fmIndi::TabStrip1_BeforeClick(int) {
    if (!Label7[0]->text().isEmpty()) return true;
    Chiedi({.testo = 224});
    return false;
}

void fmIndi::TabStrip1_Click(int scheda) {
    Command2[2]->setEnabled(false);
    // The pages leaving are hidden before the page coming is shown: for a moment both in
    // the layout would widen the window to the sum of their widths.
    const bool visibile[4] = {scheda == 0, scheda == 1, scheda == 2, scheda == 2};
    for (int i = 0; i < 4; ++i)
        if (!visibile[i]) Frame2[i]->hide();
    for (int i = 0; i < 4; ++i)
        if (visibile[i]) Frame2[i]->show();
    if (scheda == 0) return;
    QCoreApplication::processEvents();
    if (!TagRiempiti) {
        RiempiCatalogoIndi(PaginaTagIndi->RiempiTag());
        TagRiempiti = true;
    }
    if (scheda == 2 && !AssociatiRiempiti) {
        try {
            Associati->RiempiAssociati(0);
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("RiempiAssociati"), 0);
        }
    }
}

int fmIndi::SchedaSelezionata() const { return TabStrip1->currentIndex() + 1; }

void fmIndi::AzzeraCambiIndi() { CambiIndi[0].fill(0); }

void fmIndi::InformaCambioAsso(int Index) {
    if (Index >= 0 && Index < kColonne) CambiIndi[0][Index] = 1;
}

// ---- Saving ---------------------------------------------------------------------------

QString fmIndi::IdRecord() const { return Label5(); }

bool fmIndi::ModificheDaSalvare() const {
    if (std::any_of(CambiIndi[0].begin(), CambiIndi[0].end(), [](qint32 f) { return f != 0; })) return true;
    if (std::any_of(Liste1.begin(), Liste1.end(), [](const QListWidget* l) { return ListaConSelezione(l); }))
        return true;
    const ListaTag* voci = PaginaTagIndi ? PaginaTagIndi->Lista0 : nullptr;
    for (int i = 0; voci && i < voci->NumeroVoci(); ++i)
        if (!voci->Eliminata(i) && (voci->Tag(i) == QLatin1String("0") || voci->RigaSpuntata(i))) return true;
    return false;
}

std::optional<QDateTime> fmIndi::TimbroSalvataggio() {
    return MomentoDaTimbrare(CambiIndi[0][kData] != 0, Label1);
}

QString fmIndi::ScriviRecord() {
    const QString id = Label5();
    // The tag list's new, marked and ticked rows, then the ticked rows of any kind.
    vociScritte_ = std::make_unique<VociTagScritte>();
    PaginaTagIndi->ScriviVociTag(id, true, *vociScritte_);
    Associati->Scrivi();
    chiaviScritte_ = CambiIndi[1];
    auto& chiavi = chiaviScritte_;
    const auto& cambi = CambiIndi[0];
    const Variante sopra(id);
    const QString resn = Option1[1]->isChecked() ? QStringLiteral("Locked")
                         : Option1[2]->isChecked() ? QStringLiteral("Privacy")
                                                   : QString();
    ScriviVoceCatalogo(id, cambi[kResn], chiavi[kResn], resn, QStringLiteral("RESN"), sopra);
    ScriviRiferimenti(id, cambi, chiavi, {kRefn, kType, kRin}, {Text3[0]->text(), Text3[1]->text(), Text3[2]->text()});
    ScriviVoceCatalogo(id, cambi[kAfn], chiavi[kAfn], Text3[3]->text(), QStringLiteral("AFN"), sopra);
    ScriviVoceCatalogo(id, cambi[kRfn], chiavi[kRfn], Text3[4]->text(), QStringLiteral("RFN"), sopra);
    return id;
}

EsitoPasso fmIndi::Command2_Click(int Index) {
    if (Index == 0 || Index == 2) {
        if (FormEditor.size() > 1) {
            const FinestraEditor* sotto = FormEditor[FormEditor.size() - 2];
            if (sotto->SessoObbligato() && Label7[1]->text().trimmed().isEmpty()) {
                Chiedi({.testo = 13});
                return EsitoPasso::Fermato;
            }
        }
    }
    if (Index == 1) {
        if (!ConfermaChiusura()) return EsitoPasso::Fermato;
        ChiudiFlag();
        reject();
        return EsitoPasso::Fatto;
    }
    if (Index == 2) {
        // The value chosen goes into this person's box.
        Riceve(ApriCatalogoDellEditore(*this, {.id = Label5(), .tag = AperturaData().tag, .chiamante = TipoRecord::Indi, .campo = IndiceCatalogo()}));
        return EsitoPasso::Fatto;
    }
    // A TYPE needs its REFN.
    const bool tipoSolo = !Text3[1]->text().trimmed().isEmpty() && Text3[0]->text().trimmed().isEmpty();
    if (tipoSolo) Chiedi({.testo = 32, .icona = 2, .parametri = {DidascaliaNelTesto(Label2[3]->text()), DidascaliaNelTesto(Label2[2]->text())}});
    if (tipoSolo || PersonaVuota() || !SalvaPersona()) return EsitoPasso::Rifiutato;
    return EsitoPasso::Fatto;
}

// The save behind Command2(0), once the checks passed: Salva, then what the window keeps of it.
bool fmIndi::SalvaPersona() {
    Command2[0]->setEnabled(false);
    for (int k = 0; k < 3; ++k) CambiIndi[0][kAssoNote + k] = ListaConSelezione(Liste1[k]) ? 1 : 0;
    // The partial save before an inline note or source of an association writes only
    // the association panel (ASSO, its links, TYPE and RELA).
    if (InContesto && SalvataggioParziale) {
        // The tag page's inline action: only the tag list's rows, and the window stays.
        // Tag rows that could not be written (reported, rolled back) stop the inline
        // action: its row would hang under a row the archive does not have.
        if (!PaginaTagIndi->SalvaSoloVoci(Label5())) {
            Command2[0]->setEnabled(true);
            return false;
        }
        const bool scritto = Associati->ScriviSoltanto();
        Command2[0]->setEnabled(true);
        return scritto;
    }
    if (!Salva()) {
        vociScritte_.reset();
        Associati->Scarta();
        Command2[0]->setEnabled(true);
        return false;
    }
    CambiIndi[1] = chiaviScritte_;
    if (vociScritte_) {
        PaginaTagIndi->ApplicaVociTag(*vociScritte_);
        if (vociScritte_->scritto) CambiIndi[0][kTag] = 1;
        if (vociScritte_->eliminato) ArchivioScritto = true;
        vociScritte_.reset();
    }
    Associati->DopoScrittura();
    if (SalvaSenzaChiudere) {
        // What was due is written now: the close that follows goes by ArchivioScritto.
        LasciatoInCorso().modificato = 0;
        ArchivioScritto = true;
        Command2[0]->setEnabled(true);
        AzzeraCambiIndi();
        DimenticaMomentoCambio();
        return true;
    }
    EsitoInCorso().aggiorna = CreatoInContesto;
    const bool scritto = ArchivioScritto || PersonaModificata;
    // A field flag that decided the change counts as the person changed.
    if (ConcludiSalvataggio(scritto, CambiIndi[0]) && !scritto) PersonaModificata = true;
    accept();
    return true;
}

bool fmIndi::PersonaVuota() {
    // A new person is written when it gets a name or a sex; without either there is
    // nothing to save yet, and the window stays for the user to give one.
    if (!Label7[0]->text().trimmed().isEmpty() || !Label7[1]->text().trimmed().isEmpty() || RecordEsistente(Label5()))
        return false;
    Chiedi({.testo = kTestoPersonaVuota});
    return true;
}

void fmIndi::ChiudiFlag() {
    const bool scritto = !SopraAltraFinestra() && FonteSelezione < 5 ? PersonaModificata : ArchivioScritto;
    EsitoInCorso() = {.annullato = 1, .modificato = quint8(scritto ? 1 : 0), .aggiorna = scritto};
}

void fmIndi::done(int r) {
    if (!scaricata_) {
        scaricata_ = true;
        Timer1->stop();
        const bool sotto = SopraAltraFinestra();
        const bool annullato = (!sotto && ChiusuraDaComando == 0 && !ArchivioScritto && !PersonaModificata) ||
                               Label7[0]->text().isEmpty();
        EsitoInCorso().annullato = annullato ? 1 : 0;
    }
    EditorRecord::done(r);
}

// ---- FinestraEditor -------------------------------------------------------------------

QString fmIndi::SessoMostrato() const { return Label7[1]->text(); }
ListaVoci* fmIndi::ListView1(int i) { return PaginaTagIndi->ListView1(i); }
ListaVoci* fmIndi::ListView2(int i) { return i >= 0 && i < 3 ? Lista2[i] : nullptr; }
QListWidget* fmIndi::List1(int i) { return i >= 7 && i <= 9 ? Liste1[i - 7] : nullptr; }

QString fmIndi::VoceList1(int i) const {
    const QListWidget* l = const_cast<fmIndi*>(this)->List1(i);
    const QListWidgetItem* r = l ? l->currentItem() : nullptr;
    return r ? r->text() : QString();
}

EsitoFinestra ApriFinestraIndividuo(const Apertura& apertura) {
    return ApriModale<fmIndi>(apertura);
}

}  // namespace stirpo
