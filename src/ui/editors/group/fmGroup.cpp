#include "ui/editors/group/fmGroup.h"
#include "store/Finestre.h"

#include "dates/Condivise.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Gruppi.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/Pila.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace stirpo {

namespace {

constexpr int kRuoloIcona = ListaAlbero::RuoloIcona;

MembroCornice membroGruppo() {
    // The group has no closing rule of its own: its close box cancels nothing.
    return {.tipo = 8, .nome = NomeFinestra(Editor(TipoRecord::Group)), .tagRecord = QStringLiteral("_GROUP"),
            .lettera = QLatin1Char('G'), .parti = 7, .flagData = fmGroup::kDataCambio, .flagOra = fmGroup::kOraCambio,
            .regolaChiusura = false, .pagina = QStringLiteral("Gruppo.htm")};
}

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool tra(const QString& t, std::initializer_list<const char*> tags) {
    for (const char* x : tags)
        if (uguale(t, x)) return true;
    return false;
}

// The tag pictures drawn once: a list of many members asks for the same few.
QIcon immagine(int numero) {
    static QHash<int, QIcon> cache;
    auto it = cache.find(numero);
    if (it == cache.end()) it = cache.insert(numero, ImmagineTag(numero));
    return *it;
}

// The setting's picture behind a list, when it names a file there is.
void sfondo(QTreeWidget* lista) {
    if (FileSfondo->isEmpty() || !QFileInfo(FileSfondo).isFile()) return;
    QString percorso = FileSfondo;
    percorso.replace(QLatin1Char('\\'), QLatin1Char('/'));
    lista->setStyleSheet(QStringLiteral("QTreeWidget { background-image: url(\"%1\"); }").arg(percorso));
}

}  // namespace

// ---- ListaGruppo ------------------------------------------------------------------------------

ListaGruppo::ListaGruppo(bool spunte, QWidget* parent) : ListaParenti(parent, spunte) {
    setAllColumnsShowFocus(true);
}

QTreeWidgetItem* ListaGruppo::NuovaRiga(const QString& testo, int icona, const QString& tag,
                                        const QString& colonna2) const {
    auto* r = new QTreeWidgetItem;
    r->setText(0, testo);
    if (!colonna2.isNull()) r->setText(1, colonna2);
    r->setData(0, ListaAlbero::RuoloTag, tag);
    r->setData(0, kRuoloIcona, icona);
    r->setIcon(0, immagine(icona));
    if (ConSpunte()) {
        r->setFlags(r->flags() | Qt::ItemIsUserCheckable);
        r->setCheckState(0, Qt::Unchecked);
    }
    return r;
}

int ListaGruppo::AggiungiRiga(const QString& testo, int icona, const QString& tag) {
    QTreeWidgetItem* r = NuovaRiga(testo, icona, tag, QString());
    addTopLevelItem(r);
    return indexOfTopLevelItem(r);
}

void ListaGruppo::SpuntaRiga(int voce, bool spunta) {
    QTreeWidgetItem* r = topLevelItem(voce);
    if (r && ConSpunte()) r->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
}

void ListaGruppo::SelezionaRiga(int voce) {
    ListaParenti::SelezionaRiga(voce);
    if (QTreeWidgetItem* r = topLevelItem(voce)) r->setSelected(true);
}

// ---- fmGroup: the window ---------------------------------------------------------------------

fmGroup::fmGroup(QWidget* parent) : EditorCornice(membroGruppo(), parent) {
    resize(760, 580);
    CostruisciSchede();
    TabStrip1_Click(1);
    TabStrip2_Click(1);
}

fmGroup::~fmGroup() = default;

ListaGruppo* fmGroup::CostruisciLista(int n, int Index, bool spunte) {
    auto* l = new ListaGruppo(spunte, this);
    l->setObjectName(QStringLiteral("ListView%1_%2").arg(n).arg(Index));
    const int colonne = Index == 0 ? 5 : 3;
    l->setColumnCount(colonne);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    PreparaOrdinamento(l);
    sfondo(l);
    FiltraEventi(l, this);
    connect(l, &QTreeWidget::itemClicked, this, [this, n, Index] { ListView_ItemClick(n, Index); });
    connect(l, &QTreeWidget::itemDoubleClicked, this, [this, n, Index] { ListView_DblClick(n, Index); });
    return l;
}

QToolBar* fmGroup::CostruisciBarra(const QStringList& chiavi, const QList<int>& immagini, int Lista,
                                   QMap<QString, QAction*>& pulsanti) {
    auto* barra = Nuovo<QToolBar>(this, QStringLiteral("Toolbar%1").arg(Lista));
    barra->setIconSize(QSize(20, 20));
    for (int i = 0; i < chiavi.size(); ++i) {
        QAction* a = barra->addAction(ImmagineBarra(immagini[i]), chiavi[i]);
        a->setObjectName(chiavi[i]);
        a->setProperty("Immagine", immagini[i]);
        const QString chiave = chiavi[i];
        connect(a, &QAction::triggered, this, [this, chiave, Lista] { AzioneDaPulsanteGruppo(chiave, Lista); });
        pulsanti.insert(chiave, a);
    }
    return barra;
}

QWidget* fmGroup::CostruisciMembri() {
    auto* pagina = Nuovo<QWidget>(this, QStringLiteral("Frame1_1"));
    ListView1_[0] = CostruisciLista(1, 0, true);
    ListView1_[1] = CostruisciLista(1, 1, false);
    Toolbar1 = CostruisciBarra({"LINK", "ARCHIVE", "OPEN", "DELETE", "UNDELETE"}, {43, 2, 31, 27, 46}, 1, Pulsanti1);
    Text4[0] = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text4_0"));

    // The member detail pane: place, role, date and the citations.
    Frame2[0] = Nuovo<QWidget>(this, QStringLiteral("Frame2_0"));
    Frame2[1] = Nuovo<QWidget>(this, QStringLiteral("Frame2_1"));
    auto* c = new QVBoxLayout(Frame2[0]);
    c->setContentsMargins(0, 0, 0, 0);
    c->addWidget(ListView1_[1], 2);
    c->addWidget(Text4[0], 1);

    CostruisciDettagli(Frame2[1]);

    TabStrip2 = Nuovo<QTabBar>(this, QStringLiteral("TabStrip2"));
    // Both sub-tabs in full, in either language: the pane widens rather than scroll them.
    TabStrip2->setUsesScrollButtons(false);
    TabStrip2->setElideMode(Qt::ElideNone);
    TabStrip2->addTab(QString());
    TabStrip2->addTab(QString());
    Pagine2 = new QStackedWidget(this);
    Pagine2->addWidget(Frame2[0]);
    Pagine2->addWidget(Frame2[1]);
    // Only the second tab (the details of a member) asks first.
    CollegaSchede(TabStrip2, {.ignora = [this](int) { return cambioScheda_; },
                              .chiedi = [this](int i) { return i != 1 || TabStrip2_BeforeClick(); },
                              .indietro = [] { return 0; },
                              .passa = [this](int i) { TabStrip2_Click(i + 1); }});

    Label3.insert(0, new QLabel(this));
    Label3[0]->setObjectName(QStringLiteral("Label3_0"));
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Toolbar1);
    sinistra->addWidget(ListView1_[0], 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Label3[0]);
    destra->addWidget(TabStrip2);
    destra->addWidget(Pagine2, 1);
    auto* h = new QHBoxLayout(pagina);
    h->addLayout(sinistra, 3);
    h->addLayout(destra, 2);
    return pagina;
}

QWidget* fmGroup::CostruisciEventi() {
    auto* pagina = Nuovo<QWidget>(this, QStringLiteral("Frame1_2"));
    ListView2_[0] = CostruisciLista(2, 0, true);
    ListView2_[1] = CostruisciLista(2, 1, false);
    Toolbar2 = CostruisciBarra({"EMBED", "LINK", "ARCHIVE", "OPEN", "DELETE", "UNDELETE"}, {44, 43, 2, 31, 27, 46}, 2,
                               Pulsanti2);
    Text4[1] = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text4_1"));
    for (int i : {2, 3}) {
        Label3.insert(i, new QLabel(this));
        Label3[i]->setObjectName(QStringLiteral("Label3_%1").arg(i));
    }
    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(Toolbar2);
    sinistra->addWidget(ListView2_[0], 1);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Label3[3]);
    destra->addWidget(ListView2_[1], 2);
    destra->addWidget(Label3[2]);
    destra->addWidget(Text4[1], 1);
    auto* h = new QHBoxLayout(pagina);
    h->addLayout(sinistra, 3);
    h->addLayout(destra, 2);
    return pagina;
}

void fmGroup::CostruisciSchede() {
    // Tab 1: the record's own fields and the change date, on the frame's Frame1.
    Frame1->setObjectName(QStringLiteral("Frame1_0"));
    Frame1->setFlat(true);
    auto* nome = Nuovo<QLineEdit>(Frame1, QStringLiteral("Text1_0"));
    nome->setProperty("Tag", QStringLiteral("NAME"));
    Text1.insert(kNome, nome);
    RegistraControllo(nome);
    connect(nome, &QLineEdit::textChanged, this, [this] { Text1_Change(kNome); });
    AggiungiCampo(kTipo, QStringLiteral("TYPE"));
    AggiungiCampo(kRin, QStringLiteral("RIN"));
    Label10.insert(0, new QLabel(Frame1));
    Label10[0]->setBuddy(nome);
    Label10.insert(1, Label2[kTipo]);
    Label10.insert(2, Label2[kRin]);
    Label10.insert(3, new QLabel(Frame1));
    for (auto it = Label10.begin(); it != Label10.end(); ++it) it.value()->setObjectName(QStringLiteral("Label10_%1").arg(it.key()));
    auto* g = new QGridLayout(Frame1);
    for (int i : {kNome, kTipo, kRin}) {
        g->addWidget(Label10[i], i, 0);
        g->addWidget(Text1[i], i, 1, 1, 4);
    }
    g->addWidget(Check1, 3, 0);
    g->addWidget(Label1, 3, 1);
    g->addWidget(Label10[3], 3, 2);
    g->addWidget(Label6, 3, 3);
    g->setColumnStretch(4, 1);
    g->setRowStretch(4, 1);
    Frame1Schede[0] = Frame1;
    Frame1Schede[1] = CostruisciMembri();
    Frame1Schede[2] = CostruisciEventi();
    for (QPlainTextEdit* t : Text4) {
        t->setReadOnly(true);
        t->setProperty("Tag", QStringLiteral("NoLimit"));
    }

    TabStrip1 = Nuovo<QTabBar>(this, QStringLiteral("TabStrip1"));
    for (int i = 0; i < 3; ++i) TabStrip1->addTab(QString());
    Pagine = new QStackedWidget(this);
    for (QWidget* f : Frame1Schede) Pagine->addWidget(f);
    CollegaSchede(TabStrip1, {.ignora = [this](int nuova) { return cambioScheda_ || nuova == schedaMostrata_; },
                              .chiedi = [this](int) { return TabStrip1_BeforeClick(); },
                              .indietro = [this] { return schedaMostrata_; },
                              .passa = [this](int nuova) { TabStrip1_Click(nuova + 1); }});

    Label2_1 = Nuovo<QLabel>(this, QStringLiteral("Label2_1"));
    Command2[3]->hide();
    DisponiColonna(Label2_1, {{.controllo = TabStrip1}, {.controllo = Pagine, .allungamento = 1}});
    setTabOrder(TabStrip1, Text1[kNome]);
    setTabOrder(Text1[kNome], Text1[kTipo]);
    setTabOrder(Text1[kTipo], Text1[kRin]);
    setTabOrder(Text1[kRin], Check1);
}

// ---- Lists the window core reads ------------------------------------------------------------

ListaGruppo* fmGroup::Lista(int L, int Index) const {
    const auto& coppia = L == 1 ? ListView1_ : ListView2_;
    return Index >= 0 && Index < 2 ? coppia[size_t(Index)] : nullptr;
}

QMap<QString, QAction*>& fmGroup::PulsantiDi(int L) { return L == 1 ? Pulsanti1 : Pulsanti2; }

ListaVoci* fmGroup::ListView1(int i) { return Lista(1, i); }
ListaVoci* fmGroup::ListView2(int i) { return Lista(2, i); }

int fmGroup::SchedaSelezionata() const { return TabStrip1->currentIndex() + 1; }

FinestraEditor::StatoLista fmGroup::StatoListView1() const {
    const ListaGruppo* l = ListView1_[0];
    const int v = l->VoceSelezionata();
    return {l->NumeroVoci(), v, v >= 0 && l->RigaSpuntata(v)};
}

// ---- Captions ------------------------------------------------------------------------------

void fmGroup::Traduci() {
    const int suggerimenti1[] = {734, 91, 92, 93, 94};
    const int suggerimenti2[] = {361, 734, 91, 92, 93, 94};
    int i = 0;
    for (QAction* a : Toolbar1->actions()) a->setToolTip(VocStr(suggerimenti1[i++]));
    i = 0;
    for (QAction* a : Toolbar2->actions()) a->setToolTip(VocStr(suggerimenti2[i++]));
    for (QToolBar* b : {Toolbar1, Toolbar2})
        for (QAction* a : b->actions()) a->setText(a->toolTip());
    Label10[0]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("NAME")));
    Label10[1]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("TYPE")));
    Label10[2]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("RIN")));
    Label10[3]->setText(VocStr(325));
    Label3[0]->setText(VocStr(356));
    Label3[2]->setText(Label3[0]->text());
    Label3[3]->setText(VocStr(357));
    Check1->setText(QLatin1Char('&') + NomeTag(QStringLiteral("CHAN")));
    const int schede[] = {346, 744, 359};
    for (int s = 0; s < 3; ++s) TabStrip1->setTabText(s, QLatin1Char('&') + VocStr(schede[s]));
    TabStrip2->setTabText(0, VocStr(357));
    TabStrip2->setTabText(1, VocStr(752));
    Label7[0]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("PLAC")));
    Label7[1]->setText(QLatin1Char('&') + NomeTag(QStringLiteral("ROLE")));
    Command5->setText(QLatin1Char('&') + NomeTag(QStringLiteral("DATE")));
    const char* const citazioni[] = {"SOUR", "OBJE", "NOTE"};
    for (int c = 0; c < 3; ++c) Command1[c]->setText(QLatin1Char('&') + NomeTag(QString::fromLatin1(citazioni[c])));
    const QStringList membri = {VocStr(330), VocStr(350), QString(), QString(), VocStr(356)};
    const QStringList eventi = {VocStr(330), VocStr(350), VocStr(248), VocStr(624), VocStr(356)};
    const QStringList catalogo = {VocStr(330), VocStr(350), VocStr(346)};
    ListView1_[0]->setHeaderLabels(membri);
    ListView2_[0]->setHeaderLabels(eventi);
    ListView1_[1]->setHeaderLabels(catalogo);
    ListView2_[1]->setHeaderLabels(catalogo);
    // The first column's header keeps its sort picture.
    for (QTreeWidget* l : {ListView1_[0], ListView1_[1], ListView2_[0], ListView2_[1]})
        l->headerItem()->setIcon(0, IconaIntestazione(2));
}

// ---- Load ---------------------------------------------------------------------------------

void fmGroup::CaricaRecord() {
    Text4[0]->setPlainText(VocStr(34));
    Text4[1]->setPlainText(VocStr(34));
    CambiDettagliGruppo = {};
    ContatoreFonti = ContatoreNote = ContatoreOggetti = 0;
    membriCaricati_.clear();
    ListView1_[0]->setUpdatesEnabled(false);
    ListView1_[0]->setSortingEnabled(false);
    ListView2_[0]->setSortingEnabled(false);
    EditorCornice::CaricaRecord();
    // One insertion for every member read: a group of thousands fills at once.
    QList<QTreeWidgetItem*> righe(membriCaricati_.begin(), membriCaricati_.end());
    ListView1_[0]->addTopLevelItems(righe);
    membriCaricati_.clear();
    ListView1_[0]->setSortingEnabled(true);
    ListView2_[0]->setSortingEnabled(true);
    // The sorted column shows its header picture only, as every other list does.
    ListView1_[0]->header()->setSortIndicatorShown(false);
    ListView2_[0]->header()->setSortIndicatorShown(false);
    RiordinaElenco(ListView1_[0]);
    RiordinaElenco(ListView2_[0]);
    ListView1_[0]->setUpdatesEnabled(true);
    AzzeraCambi();
    CambiDettagliGruppo[0] = {};
    RiempiCatalogoGruppo();
}

bool fmGroup::DistribuisciRiga(const RigaRecord& r) {
    const QString& id = IdCaricato();
    if (uguale(r.tipo, "_GPART")) {
        // A member is listed whatever its parent; its kind comes from its ID.
        const QString membro = r.testo.isNull() ? QString() : r.testo.toString();
        const QString tag = TagDaPrefisso(membro).toString();
        membriCaricati_.push_back(
            ListView1_[0]->NuovaRiga(membro, IconaTag(tag), QString::number(r.chiave), tag));
        return true;
    }
    if (r.prop.compare(id, Qt::CaseInsensitive) != 0) return false;
    if (uguale(r.tipo, "NAME")) {
        Text1[kNome]->setText(r.testo.isNull() ? QString() : r.testo.toString());
        ImpostaChiaveCaricata(kNome, r.chiave);
        return true;
    }
    if (tra(r.tipo, {"EVEN", "_HIST", "_GROUP", "SOUR", "NOTE", "OBJE", "SUBM"})) {
        RigaEvento(r);
        return true;
    }
    return false;
}

void fmGroup::RigaEvento(const RigaRecord& r) {
    const QString tag = r.tipo.toUpper();
    const QString valore = r.testo.isNull() ? QString() : r.testo.toString();
    QString testo;
    int icona = 0;
    if (tag == QLatin1String("EVEN")) {
        testo = NomeTag(QStringLiteral("EVEN"));
        icona = 22;
    } else if (tag == QLatin1String("_HIST") || tag == QLatin1String("_GROUP") || tag == QLatin1String("SUBM")) {
        testo = valore;
        icona = tag == QLatin1String("_HIST") ? 12 : tag == QLatin1String("_GROUP") ? 31 : 4;
    } else {
        // Linked and inline rows of a kind share one numbering.
        qint32& contatore = tag == QLatin1String("SOUR") ? ContatoreFonti : tag == QLatin1String("NOTE") ? ContatoreNote : ContatoreOggetti;
        ++contatore;
        icona = tag == QLatin1String("SOUR") ? 9 : tag == QLatin1String("NOTE") ? 10 : 11;
        if (r.testo.isNull()) testo = QStringLiteral("(%1%2)").arg(tag.left(1)).arg(contatore);
        else if (r.nota.isNull()) testo = valore;
        else return;  // both a pointer and a text: neither kind
    }
    ListaGruppo* l = ListView2_[0];
    QTreeWidgetItem* riga = l->NuovaRiga(testo, icona, QString::number(r.chiave), tag);
    l->addTopLevelItem(riga);
    if (tag != QLatin1String("_GROUP"))
        ValiditaFonte(IdCaricato(), qint32(r.chiave), *l, l->indexOfTopLevelItem(riga));
}

// ---- Focus, tabs -------------------------------------------------------------------------------

void fmGroup::Text1_GotFocus(int Index) {
    static const char* const tags[] = {"NAME", "TYPE", "RIN", "PLAC", "ROLE"};
    if (Index < 0 || Index > 4) return;
    PrefissoCatalogo = Text1[Index]->text().left(3);
    FuocoCatalogo(QString::fromLatin1(tags[Index]), Index, Command2[2]);
}

bool fmGroup::TabStrip1_BeforeClick() {
    if (NomeVuoto()) {
        Chiedi({.testo = 743});
        return false;
    }
    if (NuovoRecord) {
        SalvaDaScheda = true;
        const bool fatto = SalvaParziale();
        SalvaDaScheda = false;
        // A save refused or failed keeps the tab, so that the reason can be mended.
        if (!fatto) return false;
    }
    return true;
}

void fmGroup::TabStrip1_Click(int scheda) {
    if (scheda < 1 || scheda > 3) return;
    Command2[2]->setEnabled(false);
    schedaMostrata_ = scheda - 1;
    MostraScheda(TabStrip1, scheda - 1, cambioScheda_);
    Pagine->setCurrentIndex(scheda - 1);
}

void fmGroup::TabStrip2_Click(int scheda) {
    if (scheda < 1 || scheda > 2) return;
    MostraScheda(TabStrip2, scheda - 1, cambioScheda_);
    Pagine2->setCurrentIndex(scheda - 1);
    AbilitaPulsantiGruppo(1);
    // In view, the pane shows the selected member.
    if (scheda == 2 && ListView1_[0]->NumeroVoci() > 0) ListView_ItemClick(1, 0);
}

// ---- Checks and saving ---------------------------------------------------------------------------

bool fmGroup::Controlli() {
    if (!NomeVuoto()) return true;
    Chiedi({.testo = 32, .icona = 2, .parametri = {windowTitle(), DidascaliaNelTesto(Label10[0]->text())}});
    return false;
}

void fmGroup::ScriviNome(Variante& genitore) {
    const QString id = IdInSalvataggio();
    const QString nome = Text1[kNome]->text();
    const QString elenco = nome.trimmed();
    genitore = Variante(id);
    if (NuovoRecord && Chiave(kNome) == 0) {
        AvanzaContatore(8);
        ScriviRigaNominante(id, QStringLiteral("NAME"), PassoPrincipale, nome);
        RegistraModifica();
        ImpostaChiaveInScrittura(kNome, PassoPrincipale);
        DopoIlCommit([this, id, elenco] {
            AggiungiRigaSelettore(8, elenco, id);
            AggiornaPulsantiSelettore(8);
            NuovoRecord = false;
        });
        return;
    }
    if (FlagInScrittura(kNome) != 0) {
        Variante g(id);
        const qint32 nuova =
            ChiaveScritta(RegistraScrittura(SalvaTag(id, g, true, nome, QStringLiteral("NAME"), qint32(ChiaveInScrittura(kNome)))));
        if (ChiaveInScrittura(kNome) == 0) ImpostaChiaveInScrittura(kNome, nuova);
    }
}

void fmGroup::ScriviAltreParti(Variante& genitore) {
    const QString id = IdInSalvataggio();
    EditorCornice::ScriviAltreParti(genitore);
    // Type and number and the change date count as no change for the windows below.
    for (int i : {kTipo, kRin, kDataCambio, kOraCambio}) ImpostaFlagInScrittura(i, 0);
    ScriviMembri(id);
    ScriviEventi(id);
    const QString nome = Text1[kNome]->text().trimmed();
    DopoIlCommit([id, nome] { AggiornaRigaSelettore(8, id, nome, 2); });
    ScriviDettagliMembri(id);
}

void fmGroup::ScriviRighe(ListaGruppo* l, const QString& id, int parte,
                          const std::function<void(QTreeWidgetItem*)>& nuova) {
    for (int i = 0; i < l->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = l->topLevelItem(i);
        const QString tag = r->data(0, Qt::UserRole).toString();
        const bool spuntata = r->checkState(0) == Qt::Checked;
        if (tag == QLatin1String("0")) {
            // A new row ticked before it was ever written is simply not written.
            if (!spuntata) nuova(r);
        } else if (spuntata) {
            const qint64 chiave = tag.toLongLong();
            if (ChiaveEsistente(id, chiave)) EliminaRiga(id, chiave);
            ImpostaFlagInScrittura(parte, 1);
            DopoIlCommit([this, r] { TogliRiga(r); });
        }
    }
}

void fmGroup::ScriviMembri(const QString& id) {
    chiaviNuove_.clear();
    const auto nuovo = [this, &id](QTreeWidgetItem* r) {
        ErroreAttivo = {};
        const EsitoScrittura m = RegistraScrittura(InserisciInGruppo(id, r->text(0), false));
        const qint32 k = m.chiave;
        if (k == 0) {
            // Refused (message 77): this member stays out, the rest is written. Any
            // other failure was reported and takes the whole save back (refused).
            if (Rifiutata(m)) return;
            throw Annullamento{};
        }
        ImpostaFlagInScrittura(kMembri, 1);
        chiaviNuove_.insert(r, k);
        DopoIlCommit([this, r, k] {
            r->setData(0, Qt::UserRole, QString::number(k));
            // The pane of a member written now goes on under the member's key.
            if (r == membroDettagli_) ChiaveDettagli = k;
        });
    };
    ScriviRighe(ListView1_[0], id, kMembri, nuovo);
}

void fmGroup::ScriviEventi(const QString& id) {
    const auto nuovo = [this, &id](QTreeWidgetItem* r) {
        Variante g(id);
        const QString k = QString::number(ChiaveScritta(RegistraScrittura(SalvaTag(id, g, true, r->text(0), r->text(1), 0))));
        ImpostaFlagInScrittura(kEventi, 1);
        DopoIlCommit([r, k] { r->setData(0, Qt::UserRole, k); });
    };
    ScriviRighe(ListView2_[0], id, kEventi, nuovo);
}

void fmGroup::DopoSalvataggio() {
    EditorCornice::DopoSalvataggio();
    if (!SalvataggioInParte() || !ScriveTutto()) return;
    // Written whole with the window kept open: the details waiting for their members are in
    // the archive now, and the pane shows its member's rows as written, keys and all.
    inAttesa_.clear();
    if (membroDettagli_ && ChiaveDettagli != 0) RiempiDettagliGruppo(ChiaveDettagli);
}

// ---- Buttons and closing ----------------------------------------------------------------------

bool fmGroup::ModificheDaSalvare() const {
    if (EditorCornice::ModificheDaSalvare() || SceltaInAttesa(ListView1_[0]) || SceltaInAttesa(ListView2_[0])) return true;
    return std::any_of(List1_.begin(), List1_.end(), [](const QListWidget* l) { return SceltaInAttesa(l); });
}

void fmGroup::Command2_Click(int Index) {
    if (Index != 1) return EditorCornice::Command2_Click(Index);
    if (!ConfermaChiusura()) return;
    // Closing changes neither the cancelled flag nor the caller's refresh.
    TestoModificato = 0;
    ChiusuraDaComando = 1;
    reject();
}

void fmGroup::done(int r) {
    ImpostaAzioneSuScelta(false);
    SalvaDaScheda = false;
    ContatoreFonti = ContatoreNote = ContatoreOggetti = 0;
    EditorCornice::done(r);
    // How this window closed says nothing of the window below, whose own close box is
    // judged by this flag.
    ChiusuraDaComando = 0;
}

EsitoFinestra ApriFinestraGruppo(const Apertura& apertura) {
    return ApriModale<fmGroup>(apertura);
}

}  // namespace stirpo
