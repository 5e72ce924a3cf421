#include "ui/editors/event/fmEvento.h"
#include "store/Finestre.h"
#include "windows/Apertura.h"
#include "windows/Finestre.h"

#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/MemoriaData.h"
#include "dialogs/RegoleTag.h"
#include "editors/event/RigheEvento.h"
#include "editors/shared/VociTag.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Elimina.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "store/Transazioni.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/DescrizioniVoci.h"
#include "windows/IconeTag.h"
#include "windows/RigheSelettore.h"
#include "windows/SalvataggioEditor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace stirpo {

namespace {


constexpr int kRuoloTag = ListaAlbero::RuoloTag;
constexpr int kRuoloSpunta = Qt::UserRole + 3;   // the tick as last known, to tell a tick from other changes

// Widths of the type box: narrowed beside the name of a tag it names.
constexpr int kTipoStretto = 1700;
constexpr int kTipoLargo = 5535;
constexpr int kTipoAltezza = 285;

// Small icons of the link kinds, and of a SOUR entry's validation.
constexpr int kIconaFonte = 9;
constexpr int kIconaNota = 10;
constexpr int kIconaOggetto = 11;
constexpr int kIconaValidaSi = 16;
constexpr int kIconaValidaNo = 30;

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool uguale(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool vuoto(const QString& t) { return t.trimmed().isEmpty(); }
QString testoDa(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

int px(double twip) { return int(twip / TwipPerPixelSchermo() + 0.5); }

int iconaCollegamento(const QString& tag) {
    static const std::pair<const char*, int> icone[] = {
        {"SOUR", kIconaFonte}, {"NOTE", kIconaNota}, {"OBJE", kIconaOggetto}, {"SUBM", 4},
        {"_HIST", 12},         {"INDI", 6},          {"FAM", 7},              {"_GROUP", 31}};
    for (const auto& [t, i] : icone)
        if (uguale(tag, t)) return i;
    return 0;
}

// The tags a catalogue row of a historical event offers besides sources, notes, objects.
bool soloStorico(const QString& tag) {
    for (const char* t : {"INDI", "FAM", "_GROUP", "_HIST", "SUBM"})
        if (uguale(tag, t)) return true;
    return false;
}

// A key as the lists and the callers hand it: a number, or nothing for anything else.
std::optional<qint64> chiaveNumerica(const QString& testo) {
    bool ok = false;
    const qint64 k = testo.trimmed().toLongLong(&ok);
    if (!ok || k <= 0) return std::nullopt;
    return k;
}

// The day of a stored first date; none for Null, Empty or a text that is no number.
std::optional<double> giornoDi(const Variante& v) {
    if (!v.haValore()) return std::nullopt;
    bool ok = false;
    const double d = v.valore().toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

// The run time's "Object variable not set": a list or selection the load needs is missing.
[[noreturn]] void mancante(const QString& cosa) {
    throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("Object variable not set (%1).").arg(cosa));
}

// A key that is no number: the run time's "Type mismatch", told in words.
[[noreturn]] void chiaveErrata(const QString& chiave) {
    constexpr int kTipoNonCorrispondente = 13;
    throw jet::JetError(kTipoNonCorrispondente, VocStr(10320).replace(QLatin1String("^1^"), chiave));
}

// The selected row of a caller's list, or the error of a list without one.
int selezionata(ListaVoci* lista, const QString& cosa) {
    if (!lista) mancante(cosa);
    const int v = lista->VoceSelezionata();
    if (v < 0 || v >= lista->NumeroVoci()) mancante(cosa);
    return v;
}

}  // namespace

// ---- ListaEvento ------------------------------------------------------------------------

ListaEvento::ListaEvento(QWidget* parent) : ListaAlbero(parent, true) {
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* v, int colonna) {
        if (colonna != 0) return;
        const bool spuntata = v->checkState(0) == Qt::Checked;
        if (spuntata == v->data(0, kRuoloSpunta).toBool()) return;
        v->setData(0, kRuoloSpunta, spuntata);
        emit spuntaCambiata(v);
    });
    setAllColumnsShowFocus(true);
}

void ListaEvento::Ordinamento(bool attivo) {
    if (sospeso_) {
        ordinaDopo_ = attivo;
        return;
    }
    setSortingEnabled(attivo);
}

void ListaEvento::SospendiOrdinamento(bool sospeso) {
    if (sospeso == sospeso_) return;
    if (sospeso) ordinaDopo_ = isSortingEnabled();
    sospeso_ = sospeso;
    if (!sospeso) setSortingEnabled(ordinaDopo_);
}

int ListaEvento::AggiungiRiga(const QString& testo, int icona, const QString& tag) {
    auto* v = new QTreeWidgetItem;
    v->setText(0, testo);
    v->setFlags(v->flags() | Qt::ItemIsUserCheckable);
    v->setCheckState(0, Qt::Unchecked);
    v->setData(0, kRuoloSpunta, false);
    v->setData(0, kRuoloTag, tag);
    addTopLevelItem(v);
    const int i = indexOfTopLevelItem(v);
    ImpostaIcona(i, icona);
    return i;
}

void ListaEvento::SpuntaRiga(int voce, bool spuntata) {
    if (QTreeWidgetItem* v = topLevelItem(voce)) {
        v->setData(0, kRuoloSpunta, spuntata);
        v->setCheckState(0, spuntata ? Qt::Checked : Qt::Unchecked);
    }
}

int ListaEvento::VoceDaTag(const QString& tag) const {
    for (int i = 0; i < topLevelItemCount(); ++i)
        if (Tag(i) == tag) return i;
    return -1;
}

// ---- The window ---------------------------------------------------------------------------

// What a save wrote, applied to the window once its transaction stood.
struct fmEvento::Lavoro {
    std::array<std::array<qint32, kCampi>, 2> cambi{};
    qint32 marito = 0;
    qint32 moglie = 0;
    bool eventoEliminato = false;
    struct Voce {
        QTreeWidgetItem* voce;
        QString tag;
        std::optional<QString> chiave;
    };
    std::vector<Voce> voci;                  // link rows written or re-validated
    std::vector<std::function<void()>> dopo;  // list windows and callers, after the commit
};

fmEvento::MostraPopBut& fmEvento::PopBut() {
    static MostraPopBut mostra = [](fmEvento& editor, QPoint punto) {
        return MostraMenuPopBut(punto, editor.StatoPopup);
    };
    return mostra;
}

fmEvento::fmEvento(QWidget* parent) : EditorRecord(TipoRecord::Even, NomeFinestra(Editor(TipoRecord::Even)), parent) {
    CostruisciControlli();
    Disponi();
}

fmEvento::~fmEvento() = default;

void fmEvento::CostruisciControlli() {
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Command2_%1").arg(i));
        b->setAutoDefault(false);
        Command2[size_t(i)] = b;
    }
    Command2[0]->setText(QStringLiteral("&Salva"));
    Command2[1]->setText(QStringLiteral("&Chiudi"));
    Command2[2]->setText(QStringLiteral("C&atalogo"));
    Command2[2]->setEnabled(false);

    TabStrip1 = new QTabBar(this);
    TabStrip1->setObjectName(QStringLiteral("TabStrip1"));
    TabStrip1->addTab(QStringLiteral("Principale"));
    TabStrip1->addTab(QStringLiteral("Collegamenti"));
    Pagine = new QStackedWidget(this);
    for (int i = 0; i < 2; ++i) {
        Frame1[size_t(i)] = new QWidget;
        Frame1[size_t(i)]->setObjectName(QStringLiteral("Frame1_%1").arg(i));
        Pagine->addWidget(Frame1[size_t(i)]);
    }
    CostruisciDati();
    ControlloLabel5 = new QLabel(this);
    ControlloLabel5->setObjectName(QStringLiteral("Label5"));
    ControlloLabel5->setTextInteractionFlags(Qt::TextSelectableByMouse);
    RegistraControllo(ControlloLabel5);
    CostruisciCollegamenti();
    CollegaEvento();
}

// The data page: the captions and boxes, the date, the assertion and the change date.
void fmEvento::CostruisciDati() {
    static const char* didascalie[] = {"Tipo (precisazione)", "Luogo", "Indirizzo", "Causa", "Ora",
                                       "Ufficio", "Età", "Età", "Valore"};
    for (int i = 0; i < 12; ++i) {
        QLabel* l = i == 9 ? new EtichettaSegnalata(Frame1[0]) : new QLabel(Frame1[0]);
        l->setObjectName(QStringLiteral("Label1_%1").arg(i));
        if (i < 9) l->setText(QString::fromUtf8(didascalie[i]));
        Label1[size_t(i)] = l;
    }
    Label1[10]->setText(QStringLiteral("Contesto"));
    Label1[11]->setText(QStringLiteral("alle"));
    for (int i = 0; i < 9; ++i) {
        auto* t = new QLineEdit(Frame1[0]);
        t->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Label1[size_t(i)]->setBuddy(t);
        t->installEventFilter(this);
        RegistraControllo(t);
        Text1[size_t(i)] = t;
    }
    Label2 = new QLabel(Frame1[0]);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label3 = new QLineEdit(Frame1[0]);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setReadOnly(true);
    Label3->setFocusPolicy(Qt::NoFocus);
    // The stored font name stays the setting; Qt's fallback draws any script it lacks.
    QFont unicode(QStringLiteral("Arial Unicode MS"));
    unicode.setPointSizeF(font().pointSizeF());
    Label3->setFont(unicode);
    RegistraControllo(Label3);
    Command5 = new QPushButton(QStringLiteral("&Data"), Frame1[0]);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command5->setAutoDefault(false);
    Command5->installEventFilter(this);

    Frame2[0] = new QGroupBox(QStringLiteral("Affermazione dell'evento"), Frame1[0]);
    Frame2[0]->setObjectName(QStringLiteral("Frame2_0"));
    static const char* opzioni[] = {"Non accaduto", "Accaduto", "Nessuna "};
    auto* righeOpzioni = new QHBoxLayout(Frame2[0]);
    for (int i = 0; i < 3; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(opzioni[i]), Frame2[0]);
        o->setObjectName(QStringLiteral("Option2_%1").arg(i));
        o->installEventFilter(this);
        righeOpzioni->addWidget(o);
        Option2[size_t(i)] = o;
    }
    Frame2[1] = new QGroupBox(Frame1[0]);
    Frame2[1]->setObjectName(QStringLiteral("Frame2_1"));
    Check1 = new QCheckBox(QStringLiteral("&Ultima variazione"), Frame2[1]);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->installEventFilter(this);
    Label6 = new EtichettaSegnalata(Frame2[1]);
    Label6->setObjectName(QStringLiteral("Label6"));
    RegistraControllo(Label1[9]);
    RegistraControllo(Label6);
}

// The links page: the link list and the catalogue, the toolbar, the summary.
void fmEvento::CostruisciCollegamenti() {
    for (int i = 0; i < 2; ++i) {
        auto* l = new ListaEvento(Frame1[1]);
        l->setObjectName(QStringLiteral("ListView1_%1").arg(i));
        l->setProperty("Tag", QString::number(i));
        l->setColumnCount(i == 0 ? 5 : 3);
        l->installEventFilter(this);
        l->viewport()->installEventFilter(this);
        const QPixmap sfondo = FileSfondo->isEmpty() ? QPixmap() : QPixmap(FileSfondo);
        if (!sfondo.isNull()) {
            QPalette p = l->palette();
            p.setBrush(QPalette::Base, QBrush(sfondo));
            l->setPalette(p);
        }
        PreparaOrdinamento(l);
        Liste[size_t(i)] = l;
    }
    Toolbar1 = new QToolBar(Frame1[1]);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    static const char* chiavi[] = {"EMBED", "LINK", "ARCHIVE", "OPEN", "DELETE", "UNDELETE", "VALIDATE"};
    static const int immagini[] = {44, 43, 2, 31, 27, 46, 15};
    for (int i = 1; i <= 7; ++i) {
        QAction* a = Toolbar1->addAction(ImmagineBarra(immagini[i - 1]), QString::fromLatin1(chiavi[i - 1]));
        a->setObjectName(QString::fromLatin1(chiavi[i - 1]));
        Pulsanti[size_t(i)] = a;
        ImpostaImmagine(i, immagini[i - 1]);
    }
    Text4 = new QTextEdit(Frame1[1]);
    Text4->setObjectName(QStringLiteral("Text4_0"));
    Text4->setReadOnly(true);
    for (int i = 0; i < 2; ++i) {
        Label13[size_t(i)] = new QLabel(Frame1[1]);
        Label13[size_t(i)]->setObjectName(QStringLiteral("Label13_%1").arg(i));
    }
}

void fmEvento::CollegaEvento() {
    for (int i = 0; i < 3; ++i) connect(Command2[size_t(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    CollegaSchede(TabStrip1, {.ignora = [this](int scheda) { return inCambioScheda_ || scheda == schedaCorrente_; },
                              .chiedi = [this](int) { return TabStrip1_BeforeClick(); },
                              .indietro = [this] { return schedaCorrente_; },
                              .passa = [this](int scheda) {
                                  schedaCorrente_ = scheda;
                                  TabStrip1_Click();
                              }});
    for (int i = 0; i < 9; ++i) connect(Text1[size_t(i)], &QLineEdit::textChanged, this, [this, i] { Text1_Change(i); });
    connect(Label3, &QLineEdit::textChanged, this, [this] { Label3_Change(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    for (int i = 0; i < 3; ++i) connect(Option2[size_t(i)], &QRadioButton::clicked, this, [this, i] { Option2_Click(i); });
    connect(Check1, &QCheckBox::clicked, this, [this] { Check1_Click(); });
    connect(static_cast<EtichettaSegnalata*>(Label1[9]), &EtichettaSegnalata::testoImpostato, this,
            [this] { CambiEvento[0][kDataCambio] = 1; });
    connect(Label6, &EtichettaSegnalata::testoImpostato, this, [this] { CambiEvento[0][kOraCambio] = 1; });
    for (int i = 0; i < 2; ++i) {
        ListaEvento* l = Liste[size_t(i)];
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, i] { ListView1_DblClick(i); });
        connect(l, &QTreeWidget::itemClicked, this, [this, i] { ListView1_ItemClick(i); });
        // A row reached with the keyboard sets the buttons as a click does.
        connect(l, &QTreeWidget::currentItemChanged, this, [this] {
            if (Pulsanti[kValida]) AbilitaPulsantiEvento();
        });
        connect(l, &ListaEvento::spuntaCambiata, this, [this, i](QTreeWidgetItem* v) { ListView1_ItemCheck(i, v); });
    }
    for (int i = 1; i <= 7; ++i)
        connect(Pulsanti[size_t(i)], &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
}

void fmEvento::Disponi() {
    DisponiPaginaDati();

    // The links page: the list over the catalogue, its toolbar and the meaning box.
    auto* c = new QVBoxLayout(Frame1[1]);
    c->addWidget(Liste[0], 3);
    c->addWidget(Toolbar1);
    c->addWidget(Label13[0]);
    c->addWidget(Liste[1], 2);
    c->addWidget(Label13[1]);
    c->addWidget(Text4, 1);

    auto* v = new QVBoxLayout(this);
    auto* testa = new QHBoxLayout;
    testa->addWidget(Label1[10]);
    testa->addWidget(ControlloLabel5, 1);
    v->addLayout(testa);
    v->addWidget(TabStrip1);
    v->addWidget(Pagine, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addStretch(1);
    for (QPushButton* b : Command2) comandi->addWidget(b);
    v->addLayout(comandi);
    // Tall enough for the catalogue's eight kinds of a historical event without scrolling.
    resize(px(8000), px(9300));

    // Tab order: the fields top to bottom, then the commands.
    QWidget* ordine[] = {Text1[0], Text1[1], Text1[2], Text1[3], Text1[5], Command5, Text1[4], Text1[6],
                         Text1[7], Text1[8], Option2[0], Option2[1], Option2[2], Check1,
                         Command2[0], Command2[1], Command2[2]};
    for (size_t i = 1; i < std::size(ordine); ++i) setTabOrder(ordine[i - 1], ordine[i]);
}

void fmEvento::DisponiPaginaDati() {
    // The data page: captions beside their boxes, the date and the assertion below.
    auto* g = new QGridLayout(Frame1[0]);
    int r = 0;
    auto campo = [&](int i) {
        g->addWidget(Label1[size_t(i)], r, 0);
        g->addWidget(Text1[size_t(i)], r, 1, 1, 3);
        ++r;
    };
    g->addWidget(Label1[0], r, 0);
    auto* tipo = new QHBoxLayout;
    // The box takes the row until a tag's name beside it narrows it.
    tipo->addWidget(Text1[0], 1);
    tipo->addWidget(Label2);
    g->addLayout(tipo, r, 1, 1, 3);
    ++r;
    for (int i : {1, 2, 3, 5}) campo(i);
    g->addWidget(Command5, r, 0);
    g->addWidget(Label3, r, 1, 1, 3);
    ++r;
    campo(4);
    campo(6);
    campo(7);
    campo(8);
    g->addWidget(Frame2[0], r++, 0, 1, 4);
    auto* cambio = new QHBoxLayout(Frame2[1]);
    cambio->addWidget(Check1);
    cambio->addWidget(Label1[9]);
    cambio->addWidget(Label1[11]);
    cambio->addWidget(Label6);
    cambio->addStretch(1);
    g->addWidget(Frame2[1], r++, 0, 1, 4);
    g->setColumnStretch(1, 1);
    g->setRowStretch(r, 1);
    Text1[0]->setMinimumWidth(px(kTipoStretto));
}

FinestraEditor* fmEvento::Chiamante() const {
    if (!SopraAltraFinestra() || FormEditor.size() < 2) return nullptr;
    return FormEditor[FormEditor.size() - 2];
}

EtichettaSegnalata* fmEvento::DataCambio() const { return static_cast<EtichettaSegnalata*>(Label1[9]); }

ListaVoci* fmEvento::ListView1(int i) { return i == 0 || i == 1 ? Liste[size_t(i)] : nullptr; }

void fmEvento::ImpostaTestoData(int, const QString& testo) { Label3->setText(testo); }

// ---- Procedures ----------------------------------------------------------------------------

void fmEvento::MemoriaDateEvento(bool Salva) {
    MemoriaData(DataEvento[0], DataEvento[1], DataEvento[2], DataEvento[3], Salva);
}

void fmEvento::AzzeraCambiEvento() { CambiEvento[0].fill(0); }

void fmEvento::TraduciEvento() {
    static const char* tags[] = {"TYPE", "PLAC", "ADDR", "CAUS", "TIME", "AGNC"};
    for (int i = 0; i < 6; ++i) Label1[size_t(i)]->setText(NomeTag(QString::fromLatin1(tags[i])));
    ImpostaDidascalie({{Label1[8], 330}, {Label1[10], 327}, {Label1[11], 325}, {Command2[0], 328}, {Command2[1], 329},
                       {Command2[2], 326}});
    Command5->setText(QLatin1Char('&') + NomeTag(QStringLiteral("DATE")));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    ImpostaDidascalie({{Frame2[0], 368}, {Option2[0], 370}, {Option2[1], 369}, {Option2[2], 354}});
    const int colonne0[] = {330, 350, 248, 624, 356};
    QStringList h0;
    for (int n : colonne0) h0 << VocStr(n);
    Liste[0]->setHeaderLabels(h0);
    Liste[1]->setHeaderLabels({VocStr(330), VocStr(350), VocStr(346)});
    const int suggerimenti[] = {361, 734, 91, 92, 93, 94, 630};
    for (int i = 1; i <= 7; ++i) Pulsanti[size_t(i)]->setToolTip(VocStr(suggerimenti[i - 1]));
    Label13[0]->setText(VocStr(357));
    Label13[1]->setText(VocStr(356));
    Text4->setPlainText(VocStr(34));
    TabStrip1->setTabText(0, VocStr(372));
    TabStrip1->setTabText(1, VocStr(132));
}

void fmEvento::RiempiTagCollegabili(bool storico) {
    const QString n = CodiceLingua;
    // The kinds stand in the order of the tag table; a click on a header sorts them.
    Liste[1]->Ordinamento(false);
    for (const VoceTag& voce : LeggiDizionarioTag(ArchivioAperto(), n)) {
        const QString& tag = voce.TagId;
        const bool sempre = uguale(tag, "SOUR") || uguale(tag, "NOTE") || uguale(tag, "OBJE");
        if (!sempre && !(storico && soloStorico(tag))) continue;
        const int v = Liste[1]->AggiungiRiga(voce.TagNome, iconaCollegamento(tag), QString());
        Liste[1]->ImpostaColonna(v, 1, tag);
        Liste[1]->ImpostaColonna(v, 2, voce.TagDescr);
        // A kind of the catalogue is chosen, never marked for deletion: no check box.
        if (QTreeWidgetItem* r = Liste[1]->topLevelItem(v)) {
            r->setFlags(r->flags() & ~Qt::ItemIsUserCheckable);
            r->setData(0, Qt::CheckStateRole, QVariant());
        }
        ElementoLista = v;
    }
    // The kinds' names are read whole, in either language.
    Liste[1]->resizeColumnToContents(0);
    if (Liste[1]->NumeroVoci() > 0 && Liste[1]->VoceSelezionata() < 0) Liste[1]->SelezionaRiga(0);
    AbilitaPulsantiEvento();
}

int fmEvento::Immagine(int pulsante) const { return Pulsanti[size_t(pulsante)]->data().toInt(); }

void fmEvento::ImpostaImmagine(int pulsante, int immagine) {
    Pulsanti[size_t(pulsante)]->setData(immagine);
    Pulsanti[size_t(pulsante)]->setIcon(ImmagineBarra(immagine));
}

void fmEvento::AbilitaPulsantiEvento() {
    // 1, 2. The popup's entries and the toolbar with an empty list.
    VociPopBut v;
    v.nuovo = v.daArchivio = true;
    v.apri = v.elimina = v.annulla = false;
    v.stampaVisibile = v.validaVisibile = false;
    v.eliminaVisibile = v.annullaVisibile = true;
    v.inserisci = true;
    v.collega = false;
    for (int i : {kApri, kElimina, kAnnulla, kValida}) Pulsanti[size_t(i)]->setEnabled(false);

    // 3. A selected row of the links list (the list keeps one while it has rows).
    ListaEvento* l = Liste[0];
    if (l->NumeroVoci() > 0) {
        if (l->VoceSelezionata() < 0) l->SelezionaRiga(0);
        const int s = l->VoceSelezionata();
        const bool spuntata = l->RigaSpuntata(s);
        v.apri = true;
        v.elimina = !spuntata;
        v.annulla = spuntata;
        Pulsanti[kApri]->setEnabled(true);
        Pulsanti[kArchivio]->setEnabled(true);
        Pulsanti[kElimina]->setEnabled(v.elimina);
        Pulsanti[kAnnulla]->setEnabled(v.annulla);
        if (uguale(l->Colonna(s, 1), "SOUR")) {
            v.validaVisibile = true;
            Pulsanti[kValida]->setEnabled(true);
        }
    }

    // 4. ARCHIVE's picture follows the kind chosen in the catalogue.
    const int c = Liste[1]->VoceSelezionata();
    const QString tag = c >= 0 ? Liste[1]->Colonna(c, 1) : QString();
    static const std::pair<int, int> archivio[] = {{6, 3}, {7, 11}, {31, 47}, {12, 2},
                                                    {4, 34}, {9, 10}, {10, 4}, {11, 6}};
    const int icona = c >= 0 ? Liste[1]->Icona(c) : 0;
    for (const auto& [i, immagine] : archivio)
        if (i == icona) ImpostaImmagine(kArchivio, immagine);

    // 5. Only sources, notes and objects are embedded.
    const bool inLinea = uguale(tag, "SOUR") || uguale(tag, "OBJE") || uguale(tag, "NOTE");
    v.inserisci = inLinea;
    Pulsanti[kIncorpora]->setEnabled(inLinea);
    StatoPopup = v;
}

QString fmEvento::ChiaveLibera() const {
    // "!" and the number of rows, or the next number no row's key holds.
    ListaEvento* l = Liste[0];
    for (int n = l->NumeroVoci();; ++n) {
        const QString chiave = QStringLiteral("!") + QString::number(n);
        bool usata = false;
        for (int i = 0; i < l->NumeroVoci() && !usata; ++i) usata = l->Chiave(i) == chiave;
        if (!usata) return chiave;
    }
}

int fmEvento::NuovaVoce(const QString& testo, int icona, const QString& tag, const QString& chiaveRiga) {
    ListaEvento* l = Liste[0];
    const int v = l->AggiungiRiga(testo, icona, chiaveRiga);
    l->ImpostaColonna(v, 1, tag);
    QTreeWidgetItem* voce = l->topLevelItem(v);
    l->SelezionaRiga(l->Indice(voce));
    ElementoLista = l->Indice(voce);
    return ElementoLista;
}

void fmEvento::AggiornaCitazioni(QTreeWidgetItem* voce, const QString& id) {
    ListaEvento* l = Liste[0];
    int v = l->Indice(voce);
    if (v < 0) return;
    ValiditaFonte(id, qint32(l->Tag(v).toLongLong()), *l, v);
    // The check sorts the list again: the row is found by its item.
    v = l->Indice(voce);
    if (l->currentItem() == voce) ElementoLista = v;
}

void fmEvento::EseguiAzioneEvento(quint8 azione) {
    InContesto = false;
    TagCollegamento.clear();
    ListaEvento* l = Liste[0];
    // An error leaves the list as it was: the rows it added go again.
    std::vector<QTreeWidgetItem*> prima;
    for (int i = 0; i < l->NumeroVoci(); ++i) prima.push_back(l->topLevelItem(i));
    try {
        switch (azione) {
        case 12:
        case 13:
        case 14:
            AzioneValida(azione);
            break;
        case 11:
            AzioneCollega();
            break;
        case 10:
            AzioneIncorpora();
            break;
        case 2:
            AzioneDaArchivio();
            break;
        case 3:
            AzioneApri();
            break;
        case 4:
            AzioneElimina();
            break;
        case 5: {
            const int s = l->VoceSelezionata();
            if (s >= 0) {
                RiempimentoListe = true;
                l->SpuntaRiga(s, false);
                RiempimentoListe = false;
            }
            AbilitaPulsantiEvento();
            break;
        }
        default:
            break;
        }
    } catch (const std::exception& e) {
        RiempimentoListe = false;
        for (int i = l->NumeroVoci() - 1; i >= 0; --i) {
            QTreeWidgetItem* voce = l->topLevelItem(i);
            if (std::find(prima.begin(), prima.end(), voce) == prima.end()) delete l->takeTopLevelItem(i);
        }
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("EseguiAzioneEvento"), 0);
        AbilitaPulsantiEvento();
    }
}

void fmEvento::AzioneValida(int codice) {
    ListaEvento* l = Liste[0];
    const int s = l->VoceSelezionata();
    if (s < 0 || !uguale(l->Colonna(s, 1), "SOUR")) return;
    // The state lives in the icon until Salva compares it with the stored one.
    l->ImpostaIcona(s, codice == 12 ? kIconaValidaSi : codice == 13 ? kIconaValidaNo : kIconaFonte);
    l->viewport()->update();
}

void fmEvento::AzioneCollega() {
    ListaEvento* catalogo = Liste[1];
    const int c = catalogo->VoceSelezionata();
    if (c < 0) return;
    const int icona = catalogo->Icona(c);
    const QString tag = catalogo->Colonna(c, 1);
    int tipo = 0;
    if (icona == 12) {
        ModoEvento = 5;
        TagCollegamento = tag;
        tipo = 4;
    } else {
        tipo = TipoDaIcona(icona, tag);
    }
    const QString proprio = Label5();
    const EsitoFinestra esito = ApriDaQui(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Nuovo, .id = proprio, .tag = AperturaData().tag, .azione = 11, .chiamante = TipoRecord::Even});
    if (esito.Annullato()) return;
    // Only a record the nested editor really wrote becomes a row: one closed by its
    // close box above this editor leaves the flag at 0 without writing anything.
    const QString nuovo = esito.id;
    if (nuovo.isEmpty() || uguale(nuovo, proprio) || !RecordEsistente(nuovo)) return;
    const int v = NuovaVoce(nuovo, icona, tag, QStringLiteral("0"));
    // A new source gets a key too, so that a validation given to it is stored.
    if (uguale(tag, "SOUR")) Liste[0]->ImpostaChiave(v, ChiaveLibera());
    AggiornaCitazioni(Liste[0]->topLevelItem(v), proprio);
    AbilitaPulsantiEvento();
}

void fmEvento::AzioneIncorpora() {
    ListaEvento* catalogo = Liste[1];
    const int c = catalogo->VoceSelezionata();
    if (c < 0) return;
    const QString tag = catalogo->Colonna(c, 1);
    const int icona = catalogo->Icona(c);
    const QString id = Label5();
    // 1, 2. The editor is saved first: asked.
    InContesto = true;
    if (!ConfermaAzioneLegame(id)) return;
    // 3, 4. Save and stay, every change written as the question said: ChiaveCollegamento
    // names where the new row goes.
    SalvaPerAzione = true;
    const bool salvato = SalvaDopoConferma([this] { return SalvaEvento(); });
    SalvaPerAzione = false;
    if (!salvato) {
        PassoConcluso(0);
        return;
    }
    // 5, 6. The long-text editor, or the object editor, writes the inline row.
    TagCollegamento = tag;
    int tipo = 3;
    if (icona != kIconaOggetto) {
        InContesto = true;
        tipo = 12;
    }
    // 7. Only the key the nested editor hands back counts.
    const EsitoFinestra esito =
        ApriDaQui(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::NuovaRiga, .id = id, .tag = tag, .azione = 10, .chiamante = TipoRecord::Even});
    if (esito.Annullato()) return;
    qint64 chiave = 0;
    if (!ChiaveDaVariante(esito.chiave, &chiave) || chiave <= 0 || !ChiaveEsistente(id, chiave)) return;
    // 8, 9. The row, numbered after every row of its kind.
    QString testo;
    int iconaRiga = 0;
    if (uguale(tag, "SOUR")) {
        testo = QStringLiteral("(S%1)").arg(++ContaSorgenti);
        iconaRiga = kIconaFonte;
    } else if (uguale(tag, "NOTE")) {
        testo = QStringLiteral("(N%1)").arg(++ContaNote);
        iconaRiga = kIconaNota;
    } else {
        testo = QStringLiteral("(O%1)").arg(++ContaOggetti);
        iconaRiga = kIconaOggetto;
    }
    const QString chiaveRiga = QString::number(chiave);
    const int v = NuovaVoce(testo, iconaRiga, tag, chiaveRiga);
    if (uguale(tag, "SOUR")) Liste[0]->ImpostaChiave(v, QStringLiteral("!") + chiaveRiga);
    // 10, 11.
    AggiornaCitazioni(Liste[0]->topLevelItem(v), id);
    AbilitaPulsantiEvento();
}

void fmEvento::AzioneDaArchivio() {
    ListaEvento* catalogo = Liste[1];
    ListaEvento* l = Liste[0];
    const int c = catalogo->VoceSelezionata();
    if (c >= 0) {
        const int icona = catalogo->Icona(c);
        const QString tag = catalogo->Colonna(c, 1);
        int tipo = 0;
        if (icona == 12) {
            ModoEvento = 5;
            tipo = 4;
        } else {
            tipo = TipoDaIcona(icona, tag);
        }
        const EsitoFinestra esito = Riceve(NuovoCollegatoDaEditor(*this, quint8(tipo), 2, 0, 2));
        // The record the list handed back becomes a new row, tagged by its kind; a
        // cancelled choice adds none.
        const QString scelto = esito.Annullato() ? QString() : esito.scelto;
        if (!scelto.isEmpty()) {
            const QString tagScelto = TagDaPrefisso(scelto).toString();
            const int r = l->AggiungiRiga(scelto, IconaTag(tagScelto), QStringLiteral("0"));
            QTreeWidgetItem* nuova = r >= 0 ? l->topLevelItem(r) : nullptr;
            if (nuova) CompletaRigaTag(*l, r, tagScelto);
            if (nuova && uguale(tag, "SOUR")) l->ImpostaChiave(l->Indice(nuova), ChiaveLibera());
        }
    }
    AbilitaPulsantiEvento();
}

void fmEvento::AzioneApri() {
    ListaEvento* l = Liste[0];
    const int s = l->VoceSelezionata();
    if (s < 0) return;
    QTreeWidgetItem* voce = l->topLevelItem(s);
    const QString id = Label5();
    const int icona = l->Icona(s);
    const QString testo = l->Testo(s);
    const QString tag = l->Colonna(s, 1);
    const QString chiave = l->Tag(s);
    const bool inLinea = testo.startsWith(QLatin1Char('('));
    // A row whose record or inline row is gone opens nothing.
    if (inLinea ? !ChiaveEsistente(id, chiave.toLongLong()) : !RecordEsistente(testo)) return;
    RigaDaAprire apri;
    if (icona == 12) {
        ModoEvento = 5;
        apri = {.tipo = TipoRecord::Even, .modo = ModoFinestra::Record, .id = testo};
    } else if (icona == 4) {
        apri = {.tipo = TipoRecord::Subm, .modo = ModoFinestra::Record, .id = testo};
    } else {
        apri = ContestoRigaCollegata(testo, chiave.toLongLong(), tag, id);
    }
    ApriDaQui(apri.tipo, {.modo = apri.modo, .id = apri.id, .tag = tag, .chiave = apri.chiave, .azione = 3, .chiamante = TipoRecord::Even});
    // Saved or not, the citations under the row are counted again.
    AggiornaCitazioni(voce, id);
}

void fmEvento::AzioneElimina() {
    ListaEvento* l = Liste[0];
    const int s = l->VoceSelezionata();
    if (s >= 0) {
        const QString chiave = l->Tag(s);
        if (chiave == QLatin1String("0") || chiave.isEmpty()) {
            // Never written: the row goes at once.
            delete l->takeTopLevelItem(s);
            if (l->NumeroVoci() > 0) l->SelezionaRiga(l->NumeroVoci() - 1);
        } else {
            RiempimentoListe = true;
            l->SpuntaRiga(s, true);
            RiempimentoListe = false;
        }
    }
    AbilitaPulsantiEvento();
}

// ---- Load ----------------------------------------------------------------------------------

void fmEvento::CaricaRecord() {
    // 1. Set-up.
    DataTesto = Variante(QString());
    DataData1 = Variante(QString());
    DataData2 = Variante(QString());
    DataScritta = Variante();
    ChiusuraDaComando = 0;
    for (auto& riga : CambiEvento) riga.fill(0);
    modoApertura_ = AperturaData().modo;

    // 2. The tag-tree check: a record selected in the tag tree is whole when it is a
    // historical event's.
    intero_ = AperturaData().Intero();
    if (SolaInPila() && FormAttiva == Vista::Albero && SelezioneRecord && AlberiAperti == 1 &&
        FinestreAlbero.InUso(IndiceAlbero)) {
        AlberoTag* albero = AlberoAttivo();
        intero_ = albero && albero->TestoSelezionato().startsWith(QLatin1Char('E'), Qt::CaseInsensitive);
    }

    // 3. The caller's lists.
    ListaVoci* elenco = nullptr;
    ListaVoci* catalogo = nullptr;
    FinestraEditor* chiamante = Chiamante();
    const bool listeChiamante = ListeDelChiamante(chiamante, elenco, catalogo);
    // A linked historical event opened from another event editor keeps the 5 its OPEN
    // action set: a second look at TagCorrente would take it for another tag.
    const bool daEvento = chiamante && chiamante->Genere() == Editor(TipoRecord::Even) && ModoEvento == 5;

    // 4. The classification. The caller's row it judges must be there: a missing one
    // stops the load here, reported once.
    const quint8 azione = AperturaData().azione;
    if (listeChiamante && azione == 10) selezionata(catalogo, QStringLiteral("ListView1(1)"));
    if (listeChiamante && azione == 3) selezionata(elenco, QStringLiteral("ListView1(0)"));
    if (!daEvento) ImponiEvento(true, listeChiamante, azione);
    modoEvento_ = ModoEvento;

    // 5 and 6. The mode, the ID and the rows.
    ScegliModo(elenco, catalogo, listeChiamante);
    modoEvento_ = ModoEvento;

    // 9, 10. What the filling flagged is no change of the user's.
    if (ModoEditorEvento % 10 == 1) TestoModificato = 0;
    AzzeraCambiEvento();

    // 11, 12. Panes and ages.
    MostraRiquadri();

    // 13. Caption and history.
    MostraTitoloEvento();

    // 14. Captions and the catalogue of linkable kinds.
    TraduciEvento();
    RiempiTagCollegabili(uguale(TagEvento, "_HIST"));
    TabStrip1->setCurrentIndex(0);
    Pagine->setCurrentIndex(0);
}

bool fmEvento::ListeDelChiamante(FinestraEditor* chiamante, ListaVoci*& elenco, ListaVoci*& catalogo) const {
    if (!chiamante) return false;
    const GenereFinestra finestra = chiamante->Genere();
    if (finestra == Editor(TipoRecord::Group)) {
        const bool membri = chiamante->SchedaSelezionata() == 2;
        elenco = membri ? chiamante->ListView1(0) : chiamante->ListView2(0);
        catalogo = membri ? chiamante->ListView1(1) : chiamante->ListView2(1);
        return true;
    }
    if (finestra == Editor(TipoRecord::Indi) || finestra == Editor(TipoRecord::Fam)) {
        elenco = chiamante->ListView1(0);
        catalogo = chiamante->ListView1(1);
        return true;
    }
    return false;
}

void fmEvento::MostraTitoloEvento() {
    const QString id = Label5();
    if (ModoEditorEvento == 10 || ModoEditorEvento == 11) {
        setWindowTitle(NomeTag(QStringLiteral("_HIST")) + QLatin1Char(' ') + id);
        if (!id.isEmpty()) RegistraCronologia(id, QString());
    } else {
        setWindowTitle((TagEvento.isEmpty() ? QString() : NomeTag(TagEvento)) + QLatin1Char(' ') + VocStr(131) +
                       QLatin1Char(' ') + id);
        if (!id.isEmpty()) RegistraCronologia(id, TagEvento);
    }
}

namespace {
// The historical-event list hides itself (and leaves the window stack, which gives the
// tree its name back in FormAttiva) before it opens its selected record: its row names it.
bool apertoDaElencoEventi() {
    ElencoRecord* eventi = FormSelHORS[4];
    return TipoRecordCorrente == 4 && StatoElenchi[4] == 2 && eventi && eventi->RigaSelezionata() >= 0;
}
}  // namespace

void fmEvento::ScegliModo(ListaVoci* elenco, ListaVoci* catalogo, bool listeChiamante) {
    FinestraEditor* chiamante = Chiamante();
    ScegliModoEditor(elenco, catalogo, listeChiamante);
    modoEvento_ = ModoEvento;
    CaricaIdEvento(chiamante, elenco);
}

void fmEvento::ScegliModoEditor(ListaVoci* elenco, ListaVoci* catalogo, bool listeChiamante) {
    if ((FormAttiva != Editor(TipoRecord::Fam) && intero_) || StatoElenchi[4] == 1 || ModoEvento == 5) {
        TagEvento = QStringLiteral("_HIST");
        if (modoApertura_ == ModoFinestra::Nuovo) {
            ModoEditorEvento = 10;
            Text1[0]->setText(TagCollegamento);
        } else {
            ModoEditorEvento = 11;
        }
        if (!TagCollegamento.isEmpty() && listeChiamante) LarghezzaTipo(true);
    } else if (StatoElenchi[11] == 1) {
        ModoEditorEvento = ModoEvento == 2 ? 30 : 20;
        const std::optional<QString> tag = FinestraTags ? FinestraTags->TagSelezionato() : std::nullopt;
        if (!tag) mancante(QStringLiteral("fmTags.ListView1"));
        TagEvento = *tag;
    } else if (ModoEvento < 3) {
        ImponiEvento(true, false, AperturaData().azione);
        ModoEditorEvento = ModoEvento == 2 ? 31 : 21;
        TagEvento = AperturaData().tag;
    } else if (ModoEvento == 3 || ModoEvento == 4) {
        const bool nuovo = modoApertura_ == ModoFinestra::Nuovo;
        ListaVoci* lista = nuovo ? catalogo : elenco;
        const int v = selezionata(lista, nuovo ? QStringLiteral("ListView1(1)") : QStringLiteral("ListView1(0)"));
        ModoEditorEvento = quint8((ModoEvento == 3 ? 40 : 50) + (nuovo ? 0 : 1));
        TagEvento = lista->Colonna(v, 1);
    } else {
        ModoEditorEvento = 0;
        TagEvento.clear();
    }
}

QString fmEvento::IdStoricoAperto(FinestraEditor* chiamante, ListaVoci* elenco) const {
    const GenereFinestra attiva = GenereFinestraAttiva();
    if (chiamante && chiamante->Genere() == Editor(TipoRecord::Even)) {
        // OPEN of a linked historical event: the caller's selected links entry names it.
        ListaVoci* collegamenti = chiamante->ListView1(0);
        const int v = selezionata(collegamenti, QStringLiteral("fmEvento.ListView1(0)"));
        return collegamenti->Testo(v);
    }
    if (attiva == Editor(TipoRecord::Fam) || attiva == Editor(TipoRecord::Indi) || attiva == Editor(TipoRecord::Group)) {
        const int v = selezionata(elenco, QStringLiteral("ListView1(0)"));
        return elenco->Testo(v);
    }
    if (FormAttiva == Vista::Albero && attiva != Vista::SelHORS && SolaInPila() &&
        !apertoDaElencoEventi()) {
        QString id;
        if (SelezioneRecord) id = AperturaData().id;
        if (!InContesto) id = IdCollegato;
        return id;
    }
    if (attiva != Vista::Info && attiva != Vista::Albero && TipoRecordCorrente == 4) {
        ElencoRecord* eventi = FormSelHORS[4];
        if (!eventi || eventi->RigaSelezionata() < 0) mancante(QStringLiteral("FormSelHORS(4).ListView1"));
        return eventi->Testo(eventi->RigaSelezionata(), colonne::kEventoId);
    }
    return AperturaData().id;
}

void fmEvento::CaricaIdEvento(FinestraEditor* chiamante, ListaVoci* elenco) {
    switch (ModoEditorEvento) {
    case 10:
        ControlloLabel5->setText(QStringLiteral("E") + QString::number(LeggiContatore(4)));
        break;
    case 11: {
        const QString id = IdStoricoAperto(chiamante, elenco);
        ControlloLabel5->setText(id);
        LeggiRighe(id, 0, false);
        break;
    }
    case 20:
    case 30:
    case 40:
    case 50:
        ControlloLabel5->setText(AperturaData().id);
        break;
    case 41:
    case 51: {
        ControlloLabel5->setText(AperturaData().id);
        const int v = selezionata(elenco, QStringLiteral("ListView1(0)"));
        const std::optional<qint64> k = chiaveNumerica(elenco->Tag(v));
        if (!k) chiaveErrata(elenco->Tag(v));
        LeggiRighe(AperturaData().id, *k, true);
        break;
    }
    case 21:
    case 31: {
        ControlloLabel5->setText(AperturaData().id);
        qint64 k = 0;
        if (!ChiaveDaVariante(AperturaData().chiave, &k) || k <= 0) chiaveErrata(AperturaData().chiave.toString());
        LeggiRighe(AperturaData().id, k, true);
        break;
    }
    default:
        break;
    }
}

void fmEvento::LeggiRighe(const QString& id, qint64 chiave, bool sottoalbero) {
    const std::vector<RigaRecord> righe = sottoalbero ? LeggiSottoalbero(id, chiave) : LeggiRigheRecord(id);
    if (righe.empty()) return;

    const QString anchor = sottoalbero ? QString::number(chiave) : id;
    if (sottoalbero) MostraRigaEvento(righe, chiave);

    const bool famiglia = id.startsWith(QLatin1Char('F'), Qt::CaseInsensitive);
    auto sotto = [](const RigaRecord& r, qint64 k) { return k != 0 && r.prop == QString::number(k); };
    Liste[0]->Ordinamento(false);
    Liste[0]->SospendiOrdinamento(true);
    for (const RigaRecord& r : righe) {
        const bool diretta = uguale(r.prop, anchor);
        const QString t = r.tipo;
        if (diretta && uguale(t, "TYPE")) CampoCaricato(kTipo, testoDa(r.testo), r.chiave);
        else if (diretta && uguale(t, "PLAC")) CampoCaricato(kLuogo, testoDa(r.testo), r.chiave);
        else if (diretta && uguale(t, "ADDR")) CampoCaricato(kIndirizzo, testoDa(r.testo), r.chiave);
        else if (diretta && uguale(t, "CAUS")) CampoCaricato(kCausa, testoDa(r.testo), r.chiave);
        else if (diretta && uguale(t, "AGNC")) CampoCaricato(kUfficio, testoDa(r.testo), r.chiave);
        else if (diretta && uguale(t, "DATE")) {
            CaricaDataEvento(r);
        } else if (uguale(t, "DATE") && sotto(r, ChiaveChan)) {
            DataCambio()->setText(ComponiDate(Variante::DaDb(r.testo), Variante::DaDb(r.data1), Variante::DaDb(r.data2), Variante::DaDb(r.nota)));
            CambiEvento[1][kDataCambio] = qint32(r.chiave);
        } else if (uguale(t, "TIME") && sotto(r, CambiEvento[1][kData])) {
            CampoCaricato(kOra, testoDa(r.testo), r.chiave);
        } else if (uguale(t, "TIME") && sotto(r, CambiEvento[1][kDataCambio])) {
            Label6->setText(testoDa(r.testo));
            CambiEvento[1][kOraCambio] = qint32(r.chiave);
        } else if (uguale(t, "AGE") && ((diretta && !famiglia) || (famiglia && sotto(r, ChiaveMarito)))) {
            CampoCaricato(kEtaMarito, testoDa(r.testo), r.chiave);
        } else if (uguale(t, "AGE") && sotto(r, ChiaveMoglie)) {
            CampoCaricato(kEtaMoglie, testoDa(r.testo), r.chiave);
        } else if (uguale(t, "_VALI") && sotto(r, chiaveSourUltima_)) {
            CaricaValidazione(r);
        } else if (diretta && uguale(t, "WIFE")) {
            ChiaveMoglie = qint32(r.chiave);
        } else if (diretta && uguale(t, "HUSB")) {
            ChiaveMarito = qint32(r.chiave);
        } else if (diretta && uguale(t, "CHAN")) {
            ChiaveChan = qint32(r.chiave);
        } else if (diretta && iconaCollegamento(t) != 0) {
            VoceCollegamento(r.chiave, t, r.testo, r.nota, id);
        }
    }
    Liste[0]->SospendiOrdinamento(false);
    Liste[0]->Ordinamento(true);
}

void fmEvento::MostraRigaEvento(const std::vector<RigaRecord>& righe, qint64 chiave) {
    // The event row: the row of the key itself (the first one, for a top-level event).
    const RigaRecord* evento = &righe.front();
    for (const RigaRecord& r : righe)
        if (r.chiave == chiave) evento = &r;
    TestoComposto = testoDa(evento->testo);
    if (ModoEvento == 1 || ModoEvento == 3) {
        const QString t = TestoComposto;
        if (t.isEmpty()) Option2[2]->setChecked(true);
        else if (uguale(t, "Y")) Option2[1]->setChecked(true);
        else if (uguale(t, "N")) Option2[0]->setChecked(true);
    } else {
        Text1[kValore]->setText(TestoComposto);
    }
    CambiEvento[1][kValore] = qint32(evento->chiave);
}

void fmEvento::CaricaDataEvento(const RigaRecord& r) {
    if (CambiEvento[1][kData] != 0) Command5->setEnabled(false);
    DataTesto = Variante::DaDb(r.testo);
    DataData1 = Variante::DaDb(r.data1);
    DataData2 = Variante::DaDb(r.data2);
    DataScritta = Variante::DaDb(r.nota);
    MemoriaDateEvento(true);
    Label3->setText(ComponiDate(DataTesto, DataData1, DataData2, DataScritta));
    CambiEvento[1][kData] = qint32(r.chiave);
}

// A source link's validation under it: its icon and the state stored in its key.
void fmEvento::CaricaValidazione(const RigaRecord& r) {
    const int v = Liste[0]->VoceDaTag(QString::number(chiaveSourUltima_));
    const QString valore = testoDa(r.testo);
    if (v >= 0 && (uguale(valore, "N") || uguale(valore, "Y"))) {
        const bool si = uguale(valore, "Y");
        Liste[0]->ImpostaIcona(v, si ? kIconaValidaSi : kIconaValidaNo);
        Liste[0]->ImpostaChiave(v, (si ? QStringLiteral("Y") : QStringLiteral("N")) + QString::number(r.chiave));
    }
}

void fmEvento::CampoCaricato(int i, const QString& valore, qint64 chiave) {
    // A second row of the field at the same place: the later one shows, locked.
    if (CambiEvento[1][size_t(i)] != 0) Text1[size_t(i)]->setEnabled(false);
    Text1[size_t(i)]->setText(valore);
    CambiEvento[1][size_t(i)] = qint32(chiave);
}

void fmEvento::VoceCollegamento(qint64 chiave, const QString& tag, const QVariant& testo, const QVariant& nota,
                                const QString& id) {
    const bool inLinea = testo.isNull() || testo.toString().isEmpty();
    // A row holding both a pointer and a text is neither kind: it is left alone.
    if (!inLinea && !nota.isNull()) return;
    if (uguale(tag, "SOUR")) chiaveSourUltima_ = chiave;
    QString etichetta = ProssimaInLinea(tag, ContaSorgenti, ContaNote, ContaOggetti).testo;
    // A record link without its ID has no label of its own: its kind's name stands.
    if (etichetta.isEmpty()) etichetta = NomeTag(tag);
    const int v = Liste[0]->AggiungiRiga(inLinea ? etichetta : testo.toString(), iconaCollegamento(tag),
                                         QString::number(chiave));
    Liste[0]->ImpostaColonna(v, 1, tag);
    if (uguale(tag, "SOUR")) Liste[0]->ImpostaChiave(v, QStringLiteral("!") + QString::number(chiave));
    ElementoLista = v;
    QTreeWidgetItem* voce = Liste[0]->topLevelItem(v);
    ValiditaFonte(id, qint32(chiave), *Liste[0], v);
    // The check sorts the list again; the rows that follow find this one by its item.
    Liste[0]->Ordinamento(false);
    ElementoLista = Liste[0]->Indice(voce);
}

void fmEvento::MostraRiquadri() {
    const QString id = Label5();
    const QChar lettera = id.isEmpty() ? QChar() : id.at(0).toUpper();
    const bool conosciuta = lettera == QLatin1Char('I') || lettera == QLatin1Char('G') ||
                            lettera == QLatin1Char('E') || lettera == QLatin1Char('F');
    // Which panes an event, an attribute and a historical event show.
    struct Riquadri {
        bool affermazione, cambio, valore, nome;
    };
    std::optional<Riquadri> r;
    if (!conosciuta) r = Riquadri{false, !Frame2[1]->isHidden(), false, !Label2->isHidden()};
    else if (ModoEvento == 1 || ModoEvento == 3) r = Riquadri{true, false, false, false};
    else if (ModoEvento == 2 || ModoEvento == 4) r = Riquadri{false, false, true, true};
    else if (ModoEvento == 5) r = Riquadri{false, true, false, true};
    if (r) {
        Frame2[0]->setVisible(r->affermazione);
        Frame2[1]->setVisible(r->cambio);
        Text1[kValore]->setVisible(r->valore);
        Label1[kValore]->setVisible(r->valore);
        Label2->setVisible(r->nome);
    }
    const bool individuo = lettera == QLatin1Char('I');
    const bool famiglia = lettera == QLatin1Char('F');
    Label1[6]->setVisible(individuo || famiglia);
    Text1[6]->setVisible(individuo || famiglia);
    Label1[7]->setVisible(famiglia);
    Text1[7]->setVisible(famiglia);
    const QString eta = NomeTag(QStringLiteral("AGE"));
    if (individuo) Label1[6]->setText(eta);
    if (famiglia) {
        Label1[6]->setText(eta + QLatin1Char(' ') + NomeTag(QStringLiteral("HUSB")));
        Label1[7]->setText(eta + QLatin1Char(' ') + NomeTag(QStringLiteral("WIFE")));
    }
}

void fmEvento::LarghezzaTipo(bool stretta) {
    // Narrowed beside a tag's name; otherwise the full width of its row (5535 twips at
    // the form's own size).
    if (stretta) {
        Text1[0]->setFixedWidth(px(kTipoStretto));
    } else {
        Text1[0]->setMinimumWidth(qMin(px(kTipoStretto), px(kTipoLargo)));
        Text1[0]->setMaximumWidth(QWIDGETSIZE_MAX);
    }
    Text1[0]->setFixedHeight(qMax(px(kTipoAltezza), Text1[0]->sizeHint().height()));
}

// ---- Fields ----------------------------------------------------------------------------------

void fmEvento::Text1_Change(int Index) {
    CambiEvento[0][size_t(Index)] = 1;
    PrefissoCatalogo = Text1[size_t(Index)]->text().left(3);
    // The classification the load made: a window opened from this one may change ModoEvento.
    if (Index != kTipo || modoEvento_ != 5) return;
    // A type that names a historical-event, event or attribute tag shows that tag's name.
    const QString testo = Text1[0]->text();
    const std::optional<QString> nome = NomeTagDelTipo(testo);
    const int icona = nome ? IconaTag(testo) : 0;
    if (icona == 12 || icona == 22 || icona == 23) {
        LarghezzaTipo(true);
        Label2->setText(*nome);
    } else {
        LarghezzaTipo(false);
    }
}

void fmEvento::Text1_GotFocus(int Index) {
    static const char* tags[] = {"TYPE", "PLAC", "ADDR", "CAUS", "TIME", "AGNC", "AGE", "AGE"};
    const QString tag = Index < kValore                             ? QString::fromLatin1(tags[Index])
                        : StatoElenchi[11] == 1 && FinestraTags ? FinestraTags->TagSelezionato().value_or(AperturaData().tag)
                                                                : AperturaData().tag;
    PrefissoCatalogo = Text1[size_t(Index)]->text().left(3);
    FuocoCatalogo(tag, Index, Command2[2]);
}

void fmEvento::Option2_Click(int) { CambiEvento[0][kValore] = 1; }

void fmEvento::FuocoSenzaCatalogo() {
    Command2[2]->setEnabled(false);
    ImpostaIndiceCatalogo(-1);
}

void fmEvento::Label3_Change() { CambiEvento[0][kData] = 1; }

void fmEvento::Check1_Click() { SpuntaCambio(Check1->isChecked(), DataCambio(), Label6); }

void fmEvento::Command5_Click() {
    // The date dialog dates the record the editor shows, whatever record a window opened
    // from it left as the current one.
    ApriDataDelRecord(CambiEvento[1][kTipo]);
}

// ---- Lists, tabs, toolbar ------------------------------------------------------------------------

void fmEvento::ListView1_DblClick(int Index) {
    ApriVoceLista(this, Index, *Liste[0], [this](quint8 azione) { EseguiAzioneEvento(azione); });
}

void fmEvento::ListView1_ItemClick(int Index) {
    AbilitaPulsantiEvento();
    ListaEvento* l = Liste[size_t(Index)];
    const int v = l->VoceSelezionata();
    if (v < 0) return;
    if (Index == 1) Text4->setPlainText(NotaTag(l->Colonna(v, 1)));
    else l->ImpostaColonna(v, 4, DescriviVoce(*l, Label5()));
}

void fmEvento::ListView1_KeyDown(int Index, int tasto) {
    if (tasto == Qt::Key_F7) {
        if (Index == 0) {
            ListView1_DblClick(0);
        } else {
            const int v = Liste[1]->VoceSelezionata();
            if (v >= 0) Text4->setPlainText(NotaTag(Liste[1]->Colonna(v, 1)));
        }
    } else if (tasto == Qt::Key_F8) {
        // A release of the right button at (100, 100).
        ListView1_MouseUp(Index, Qt::RightButton, Liste[size_t(Index)]->viewport()->mapToGlobal(QPoint(px(100), px(100))));
    }
}

void fmEvento::ListView1_MouseUp(int, Qt::MouseButton pulsante, QPoint punto) {
    if (pulsante == Qt::LeftButton) return;
    const quint8 azione = PopBut()(*this, punto);
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        return;
    }
    EseguiAzioneEvento(azione);
    InContesto = false;
}

void fmEvento::ListView1_ItemCheck(int Index, QTreeWidgetItem* voce) {
    if (RiempimentoListe || Liste[size_t(Index)]->NumeroVoci() == 0) return;
    // Deletion marks come only from the DELETE and UNDELETE actions.
    ListaEvento* l = Liste[size_t(Index)];
    l->SpuntaRiga(l->Indice(voce), voce->checkState(0) != Qt::Checked);
}

void fmEvento::Toolbar1_ButtonClick(int pulsante) {
    static const int codici[] = {0, 10, 11, 2, 3, 4, 5};
    if (pulsante < 1 || pulsante > 7) return;
    quint8 azione = 0;
    if (pulsante < kValida) {
        azione = quint8(codici[pulsante]);
    } else {
        // The picture tells the state the click gives, and moves on to the next one:
        // one cycle for the window, not one per row.
        static const std::array<std::array<int, 3>, 3> ciclo = {{{15, 14, 45}, {45, 12, 48}, {48, 13, 15}}};
        const int immagine = Immagine(kValida);
        for (const auto& [prima, codice, dopo] : ciclo) {
            if (prima != immagine) continue;
            azione = quint8(codice);
            ImpostaImmagine(kValida, dopo);
            break;
        }
    }
    EseguiAzioneEvento(azione);
}

bool fmEvento::TabStrip1_BeforeClick() {
    if (ModoEditorEvento != 10 && ModoEditorEvento != 11) return true;
    if (TipoStoricoMancante()) {
        PassoConcluso(1);
        return false;
    }
    if (modoApertura_ != ModoFinestra::Nuovo) return true;
    SalvaPerScheda = true;
    const bool salvato = SalvaEvento();
    SalvaPerScheda = false;
    // A save that failed keeps the record new: the links need it written.
    return salvato;
}

void fmEvento::TabStrip1_Click() {
    const int scheda = TabStrip1->currentIndex();
    Pagine->setCurrentIndex(scheda == 1 ? 1 : 0);
}

// ---- Window events ------------------------------------------------------------------------------

bool fmEvento::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) PosizionaFinestraRecord();
    return EditorRecord::event(e);
}

bool fmEvento::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        for (int i = 0; i < 9; ++i)
            if (o == Text1[size_t(i)]) Text1_GotFocus(i);
        for (QRadioButton* b : Option2)
            if (o == b) FuocoSenzaCatalogo();
        if (o == Command5 || o == Check1) FuocoSenzaCatalogo();
        for (ListaEvento* l : Liste)
            if (l && o == l) Command2[2]->setEnabled(false);
    }
    for (int i = 0; i < 2; ++i) {
        ListaEvento* l = Liste[size_t(i)];
        if (!l) continue;   // still being built
        if (o == l && e->type() == QEvent::KeyPress) {
            const int tasto = static_cast<QKeyEvent*>(e)->key();
            if (tasto == Qt::Key_F7 || tasto == Qt::Key_F8) {
                ListView1_KeyDown(i, tasto);
                return true;
            }
        }
        if (o == l->viewport() && e->type() == QEvent::MouseButtonRelease) {
            const auto pulsante = static_cast<QMouseEvent*>(e)->button();
            if (pulsante != Qt::LeftButton)
                ListView1_MouseUp(i, pulsante, static_cast<QMouseEvent*>(e)->globalPosition().toPoint());
        }
    }
    return EditorRecord::eventFilter(o, e);
}

void fmEvento::closeEvent(QCloseEvent* e) {
    if (SolaInPila() && ChiusuraDaComando == 0) EsitoInCorso().annullato = 1;
    EditorRecord::closeEvent(e);
    if (e->isAccepted()) SvuotaStato();
}

void fmEvento::done(int r) {
    // QueryUnload: a close box (not Salva) of the only window on the stack cancels.
    if (SolaInPila() && ChiusuraDaComando == 0) EsitoInCorso().annullato = 1;
    // Over another window, the close box tells the window below to refresh only when a
    // window opened from this one said so: the event it may be waiting for was not saved.
    if (SopraAltraFinestra() && ChiusuraDaComando == 0 && !EsitoInCorso().aggiorna && !Lasciato().aggiorna)
        EsitoInCorso().aggiorna = false;
    EditorRecord::done(r);
    SvuotaStato();
}

void fmEvento::SvuotaStato() {
    ModoEditorEvento = 0;
    TagEvento.clear();
    for (auto& riga : CambiEvento) riga.fill(0);
    ChiaveMarito = ChiaveMoglie = ChiaveChan = 0;
    ContaSorgenti = ContaNote = ContaOggetti = 0;
    SalvaPerScheda = SalvaPerAzione = false;
}

// ---- Salva --------------------------------------------------------------------------------------

void fmEvento::Command2_Click(int Index) {
    // The values catalogue works on the record the editor shows; a new historical event
    // not saved yet leaves it the record the editor was opened from.
    if (Index == 2 && ModoEditorEvento != 10) {
        Riceve(ApriCatalogoDellEditore(*this, {.id = Label5(), .tag = AperturaData().tag, .chiamante = TipoRecord::Even, .campo = IndiceCatalogo()}));
        return;
    }
    ComandoEditore(Index, [this] { SalvaEvento(); });
}

bool fmEvento::ModificheDaSalvare() const {
    // A record picked for the links list and not written yet is a change too.
    return std::any_of(CambiEvento[0].begin(), CambiEvento[0].end(), [](qint32 f) { return f != 0; }) ||
           SceltaInAttesa(Liste[0]);
}

QString fmEvento::IdRecord() const {
    // A new historical event has nothing in the archive to check before its first save.
    return ModoEditorEvento == 10 ? QString() : Label5();
}

bool fmEvento::TipoStoricoMancante() {
    if ((ModoEditorEvento != 10 && ModoEditorEvento != 11) || !vuoto(Text1[kTipo]->text())) return false;
    Chiedi({.testo = 32, .icona = 2, .parametri = {windowTitle(), NomeTag(QStringLiteral("TYPE"))}});
    return true;
}

bool fmEvento::SalvaEvento() {
    // 1. The type of a historical event; an editor without a mode has nothing to save.
    if (TipoStoricoMancante() || ModoEditorEvento == 0) {
        PassoConcluso(1);
        return false;
    }
    // 2, 3.
    setEnabled(false);
    const EsitoComandoSalva esito = SalvaDaComando(SalvaPerScheda || (InContesto && SalvaPerAzione), [this] {
        setEnabled(true);
        lavoro_.reset();
    });
    if (esito == EsitoComandoSalva::Intero) ChiudiDopoSalvataggio();
    return esito != EsitoComandoSalva::NonScritto;
}

QString fmEvento::ScriviRecord() {
    lavoro_ = std::make_unique<Lavoro>();
    Lavoro& l = *lavoro_;
    l.cambi = CambiEvento;
    l.marito = ChiaveMarito;
    l.moglie = ChiaveMoglie;
    const QString id = Label5();

    // 4. The value of the event row.
    const QString valore = ValoreEvento();
    TestoComposto = valore;

    // 5. The head.
    const QString tipo = Text1[kTipo]->text();
    switch (ModoEditorEvento) {
    case 10:
    case 11:
        ScriviTestaStorica(l, tipo);
        break;
    case 20: case 21: case 30: case 31: case 40: case 41: case 50: case 51:
        if (!ScriviRigaEvento(l, valore, tipo)) return id;
        break;
    default:
        break;
    }

    // 6. Save and stay: only the head, unless every change is to be written.
    if (!ScriveTutto()) return id;

    // 7 to 13.
    ScriviCampi(l);
    ScriviCollegamenti(l);
    return id;
}

QString fmEvento::ValoreEvento() const {
    switch (modoEvento_) {
    case 1:
    case 3:
        return Option2[0]->isChecked() ? QStringLiteral("N")
               : Option2[1]->isChecked() ? QStringLiteral("Y")
                                         : MarcatoreSenzaValore;
    case 5:
        return QString();
    default:
        // An attribute, and any other tag: the value box as typed.
        return Text1[kValore]->text().isEmpty() ? MarcatoreSenzaValore : Text1[kValore]->text();
    }
}

void fmEvento::ScriviTestaStorica(Lavoro& l, const QString& tipo) {
    const QString id = Label5();
    if (ModoEditorEvento == 10) {
        AvanzaContatore(4);
        ScriviRigaNominante(id, QStringLiteral("TYPE"), PassoPrincipale, tipo.trimmed());
        l.cambi[1][kTipo] = 10000000;
        const std::optional<double> giorno = giornoDi(DataEvento[1]);
        const QString titolo = tipo.trimmed();
        l.dopo.push_back([titolo, id, giorno] { AggiungiRigaSelettore(4, titolo, id, giorno); });
    } else if (l.cambi[0][kTipo] != 0) {
        Variante genitore(id);
        FermaSeAnnullato(SalvaTag(id, genitore, true, tipo, QStringLiteral("TYPE"), l.cambi[1][kTipo]));
        const QString titolo = tipo.trimmed();
        l.dopo.push_back([id, titolo] { AggiornaRigaSelettore(4, id, titolo, ColonnaStato(4)); });
    }
}

bool fmEvento::ScriviRigaEvento(Lavoro& l, QString valore, const QString& tipo) {
    const QString id = Label5();
    const bool esistente = ModoEditorEvento % 10 == 1;
    if (esistente) {
        Variante genitore = AperturaData().chiave;
        if (l.cambi[0][kValore] != 0) {
            const bool elimina = vuoto(valore);
            FermaSeAnnullato(SalvaTag(id, genitore, true, valore, TagEvento, l.cambi[1][kValore]));
            if (elimina) {
                // The event went with its sub-tree: nothing more is written under it.
                l.eventoEliminato = true;
                l.cambi[1][kValore] = 0;
                return false;
            }
        }
    } else {
        // A new row of blanks is a row without value.
        if (vuoto(valore)) valore = MarcatoreSenzaValore;
        Variante genitore = ModoEditorEvento < 40 ? AperturaData().chiave : Variante(MarcatoreFamIndi);
        const qint32 nuova = ChiaveScritta(SalvaTag(id, genitore, true, valore, TagEvento, 0));
        l.cambi[1][kValore] = nuova;
        // The new row is a change of the record even with nothing typed: the editor that
        // opened this one lists it at once.
        l.cambi[0][kValore] = 1;
        if (ModoEditorEvento >= 40) {
            const Variante chiave(nuova);
            l.dopo.push_back([chiave] { ChiaveRitorno = chiave; });
        }
    }
    Variante genitore{qlonglong(l.cambi[1][kValore])};
    const qint32 nuovoTipo =
        ChiaveScritta(SalvaCampo(id, genitore, l.cambi[0][kTipo] != 0, tipo, QStringLiteral("TYPE"), l.cambi[1][kTipo]));
    if (l.cambi[0][kTipo] != 0) {
        if (vuoto(tipo)) l.cambi[1][kTipo] = 0;
        else if (l.cambi[1][kTipo] == 0) l.cambi[1][kTipo] = nuovoTipo;
    }
    return true;
}

void fmEvento::ScriviCampi(Lavoro& l) {
    const QString id = Label5();
    const bool storico = ModoEditorEvento == 10 || ModoEditorEvento == 11;
    const qint64 padre = storico ? 0 : l.cambi[1][kValore];
    auto genitore = [&]() { return padre == 0 ? Variante(id) : Variante(qlonglong(padre)); };
    // A field's row: nothing unless flagged, nothing for a blank box without a row, and
    // a blanked box loses its row.
    auto campo = [&](int i, const QString& tag, Variante g) {
        if (l.cambi[0][size_t(i)] == 0) return;
        const QString testo = Text1[size_t(i)]->text();
        const qint32 chiave = l.cambi[1][size_t(i)];
        if (vuoto(testo)) {
            if (chiave != 0) EliminaRigaScritta(id, chiave);
            l.cambi[1][size_t(i)] = 0;
            return;
        }
        const qint32 nuova = ChiaveScritta(SalvaTag(id, g, true, testo, tag, chiave));
        if (chiave == 0) l.cambi[1][size_t(i)] = nuova;
    };

    // 7. PLAC, ADDR, CAUS, AGNC.
    campo(kLuogo, QStringLiteral("PLAC"), genitore());
    campo(kIndirizzo, QStringLiteral("ADDR"), genitore());
    campo(kCausa, QStringLiteral("CAUS"), genitore());
    campo(kUfficio, QStringLiteral("AGNC"), genitore());

    // 8. Ages by the record's kind.
    if (id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) {
        campo(kEtaMarito, QStringLiteral("AGE"), genitore());
    } else if (id.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) {
        ScriviEta(l, QStringLiteral("HUSB"), kEtaMarito, l.marito);
        ScriviEta(l, QStringLiteral("WIFE"), kEtaMoglie, l.moglie);
    }

    // 9. DATE, from the editor's own date.
    if (l.cambi[0][kData] != 0) ScriviDataEvento(l, storico, genitore());

    // 11. TIME, only with a date.
    if (!vuoto(Label3->text()) && l.cambi[1][kData] != 0)
        campo(kOra, QStringLiteral("TIME"), Variante(qlonglong(l.cambi[1][kData])));

    // 13. The change stamp: a CHAN row of its own with DATE and TIME.
    if (!vuoto(Label1[9]->text()) && l.cambi[0][kDataCambio] != 0) ScriviDataCambio(genitore());
}

void fmEvento::ScriviDataEvento(Lavoro& l, bool storico, Variante g) {
    const QString id = Label5();
    const qint32 chiave = l.cambi[1][kData];
    const bool senzaData = DataEvento[0].isNull() || DataEvento[0].isEmpty() || DataEvento[0].toString().isEmpty();
    if (!(senzaData && chiave == 0)) {
        const qint32 nuova = ChiaveScritta(SalvaData(id, g, 1, DataEvento[0], DataEvento[1], DataEvento[2], chiave, DataEvento[3]));
        if (senzaData) l.cambi[1][kData] = 0;
        else if (chiave == 0) l.cambi[1][kData] = nuova;
    }
    // 10. The date in the list of historical events, found by the record's ID.
    if (storico && StatoElenchi[11] == 0) {
        const std::optional<double> giorno = giornoDi(DataEvento[1]);
        l.dopo.push_back([id, giorno] {
            if (StatoElenchi[4] == 0) return;
            ElencoRecord* e = ElencoDellArchivio(4);
            if (!e) return;
            const int riga = e->RigaDaChiave(id);
            if (riga >= 0) e->ImpostaData(riga, colonne::kEventoData, giorno);
        });
    }
}

void fmEvento::ScriviDataCambio(Variante g) {
    const QString id = Label5();
    const QDateTime quando = MomentoCambio().value_or(Orologio());
    Variante chan(ChiaveScritta(SalvaTag(id, g, true, MarcatoreSenzaValore, QStringLiteral("CHAN"), 0)));
    const double giorno = double(QDate(1899, 12, 30).daysTo(quando.date()));
    Variante data(
        ChiaveScritta(SalvaData(id, chan, 1, Variante(QStringLiteral("!!/$$")), Variante(giorno), Variante(QString()), 0)));
    FermaSeAnnullato(SalvaTag(id, data, true, Label6->text(), QStringLiteral("TIME"), 0));
}

void fmEvento::EliminaRigaScritta(const QString& id, qint64 chiave) {
    // A row another window already deleted is passed over.
    if (!ChiaveEsistente(id, chiave)) return;
    if (RigaProtetta(id, chiave)) {
        // The save's transaction is rolled back and the save ends refused.
        Chiedi({.testo = 11, .icona = 2});
        throw Annullamento{};
    }
    EliminaSottoalbero(id, chiave);
}

void fmEvento::ScriviEta(Lavoro& l, const QString& tagConiuge, int campo, qint32& chiaveConiuge) {
    const QString id = Label5();
    const QString eta = Text1[size_t(campo)]->text();
    const qint32 flag = l.cambi[0][size_t(campo)];
    const qint64 padre = l.cambi[1][kValore];
    if (!vuoto(eta) && chiaveConiuge == 0) {
        if (flag == 0) return;
        Variante g = padre == 0 ? Variante(id) : Variante(qlonglong(padre));
        chiaveConiuge = ChiaveScritta(SalvaTag(id, g, true, MarcatoreSenzaValore, tagConiuge, 0));
        Variante sotto{qlonglong(chiaveConiuge)};
        l.cambi[1][size_t(campo)] = ChiaveScritta(SalvaTag(id, sotto, true, eta, QStringLiteral("AGE"), 0));
    } else if (!vuoto(eta)) {
        if (flag == 0) return;
        Variante sotto{qlonglong(chiaveConiuge)};
        const qint32 chiave = l.cambi[1][size_t(campo)];
        const qint32 nuova = ChiaveScritta(SalvaTag(id, sotto, true, eta, QStringLiteral("AGE"), chiave));
        if (chiave == 0) l.cambi[1][size_t(campo)] = nuova;
    } else if (chiaveConiuge != 0) {
        // No age: the spouse's row goes with everything under it.
        if (ChiaveEsistente(id, chiaveConiuge)) EliminaSottoalbero(id, chiaveConiuge);
        chiaveConiuge = 0;
        l.cambi[1][size_t(campo)] = 0;
    }
}

void fmEvento::ScriviCollegamenti(Lavoro& l) {
    const QString id = Label5();
    const qint64 padre = ModoEditorEvento == 10 || ModoEditorEvento == 11 ? 0 : l.cambi[1][kValore];
    ListaEvento* lista = Liste[0];
    for (int i = 0; i < lista->NumeroVoci(); ++i) {
        QTreeWidgetItem* voce = lista->topLevelItem(i);
        const QString tag = lista->Colonna(i, 1);
        QString chiaveVoce = lista->Tag(i);
        std::optional<qint64> chiave;
        if (chiaveVoce == QLatin1String("0") || chiaveVoce.isEmpty()) {
            // A link not written yet; a source's validation goes under it at once.
            Variante g = padre == 0 ? Variante(id) : Variante(qlonglong(padre));
            chiave = ChiaveScritta(SalvaTag(id, g, true, lista->Testo(i), tag, 0));
            chiaveVoce = QString::number(*chiave);
            l.voci.push_back({voce, chiaveVoce,
                              uguale(tag, "SOUR") ? std::optional<QString>(QStringLiteral("!") + chiaveVoce) : std::nullopt});
            l.cambi[0][kCollegamenti] = 1;
        } else {
            chiave = chiaveNumerica(chiaveVoce);
            if (lista->RigaSpuntata(i)) {
                if (chiave) EliminaRigaScritta(id, *chiave);
                l.cambi[0][kCollegamenti] = 1;
                // A window that stays open no longer shows the link it deleted.
                if (SalvataggioInParte()) l.dopo.push_back([lista, voce] { delete lista->takeTopLevelItem(lista->indexOfTopLevelItem(voce)); });
                continue;
            }
        }
        if (!uguale(tag, "SOUR") || !chiave) continue;
        // A source's validation: its icon against the state stored (the key's first letter).
        const QString stato = lista->Chiave(i);
        const QChar primo = stato.isEmpty() ? QChar() : stato.at(0).toUpper();
        const qint64 vali = stato.mid(1).toLongLong();
        const int icona = lista->Icona(i);
        Variante sour{qlonglong(*chiave)};
        auto nuovoStato = [&](const QString& s) { l.voci.push_back({voce, chiaveVoce, s}); };
        if (icona == kIconaFonte && (primo == QLatin1Char('Y') || primo == QLatin1Char('N'))) {
            if (ChiaveEsistente(id, vali)) EliminaSottoalbero(id, vali);
            nuovoStato(QStringLiteral("!") + chiaveVoce);
        } else if ((icona == kIconaValidaSi || icona == kIconaValidaNo) && primo == QLatin1Char('!')) {
            const QString v = icona == kIconaValidaSi ? QStringLiteral("Y") : QStringLiteral("N");
            nuovoStato(v + QString::number(ChiaveScritta(SalvaTag(id, sour, true, v, QStringLiteral("_VALI"), 0))));
        } else if ((icona == kIconaValidaSi && primo == QLatin1Char('N')) ||
                   (icona == kIconaValidaNo && primo == QLatin1Char('Y'))) {
            const QString v = icona == kIconaValidaSi ? QStringLiteral("Y") : QStringLiteral("N");
            FermaSeAnnullato(SalvaTag(id, sour, true, v, QStringLiteral("_VALI"), qint32(vali)));
            nuovoStato(v + QString::number(vali));
        }
    }
}

void fmEvento::DopoSalvataggio() {
    if (!lavoro_) return;
    Lavoro& l = *lavoro_;
    CambiEvento = l.cambi;
    ChiaveMarito = l.marito;
    ChiaveMoglie = l.moglie;
    for (const Lavoro::Voce& v : l.voci) {
        const int i = Liste[0]->Indice(v.voce);
        if (i < 0) continue;
        Liste[0]->ImpostaTag(i, v.tag);
        if (v.chiave) Liste[0]->ImpostaChiave(i, *v.chiave);
    }
    for (const auto& f : l.dopo) f();
    if (SalvataggioInParte()) {
        // 6. The record now exists: the next saves update it.
        if (ModoEditorEvento % 10 == 0) ++ModoEditorEvento;
        ChiaveCollegamento = ModoEditorEvento == 11 ? Variante(Label5())
                                                    : Variante(qlonglong(CambiEvento[1][kValore]));
        CambiEvento[0][kTipo] = 0;
        CambiEvento[0][kValore] = 0;
        // Written whole: nothing is left for Chiudi to ask about.
        if (ScriveTutto()) CambiEvento[0].fill(0);
    } else if (ModoEditorEvento == 10) {
        // A new historical event saved whole exists now: the outcome names it.
        ModoEditorEvento = 11;
    }
}

void fmEvento::ChiudiDopoSalvataggio() {
    // 14.
    AggiornaPulsantiSelettore(4);
    // 15. The caller refreshes only for a change of a field or link.
    EsitoFinestra& esito = EsitoInCorso();
    const QString id = Label5();
    const bool cambiato = std::any_of(CambiEvento[0].begin(), CambiEvento[0].end(), [](qint32 f) { return f != 0; });
    esito.aggiorna = false;
    if (!id.startsWith(QLatin1Char('E'), Qt::CaseInsensitive) || SopraAltraFinestra() ||
        (ArchivioCambiato() && SelezioneRecord)) {
        esito.modificato = cambiato ? 1 : 0;
        esito.aggiorna = cambiato;
    }
    // 16. Closing, the tag dictionary with it.
    if (GenereFinestraAttiva() == Editor(TipoRecord::Tags) && FinestraTags) FinestraTags->Scarica();
    accept();
    if (FinestraTags) FinestraTags->Scarica();
}

EsitoFinestra ApriFinestraEvento(const Apertura& apertura) {
    return ApriModale<fmEvento>(apertura);
}

}  // namespace stirpo
