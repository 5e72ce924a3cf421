#include "ui/views/fmAlbero.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/ImmaginiProgramma.h"
#include "windows/Finestre.h"

#include "charts/AlberoLavoro.h"
#include "charts/RialzaImpostaStampa.h"
#include "platform/jet/ScrittureConfermate.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/InizioComando.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/Metriche.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "views/AlberoIndividuoRiempi.h"
#include "views/AlberoTagRiempi.h"
#include "windows/Attivazione.h"
#include "windows/ImmaginiSelezione.h"
#include "windows/RadiceVista.h"
#include "windows/Selezione.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <cmath>
#include <utility>

namespace stirpo {

namespace {

constexpr int RuoloChiave = Qt::UserRole;
constexpr int RuoloTag = Qt::UserRole + 1;

std::vector<QPointer<fmAlbero>> gFinestre;
AgganciAlbero gAgganci;

bool uguali(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

bool unoDi(const QString& tag, std::initializer_list<const char*> tags) {
    for (const char* t : tags)
        if (uguali(tag, t)) return true;
    return false;
}

bool tagPersona(const QString& tag) { return unoDi(tag, {"INDI", "HUSB", "WIFE", "CHIL", "ASSO", "ALIA"}); }

bool vistaInformazioni(int vista) { return vista >= 41 && vista <= 43; }

void voce(const char* matrice, int indice, bool attiva) {
    if (FinestraDomo) FinestraDomo->AbilitaVoce(QString::fromLatin1(matrice), indice, attiva);
}

void pannello3(const QString& testo) {
    if (FinestraDomo) FinestraDomo->ScriviPannello(3, testo);
}

void menu(FinestraPrincipale::Menu m, bool attivo) {
    if (FinestraDomo) FinestraDomo->AbilitaMenu(m, attivo);
}

void aggiornaBarraStato() {
    if (MenuPrincipale) MenuPrincipale->AggiornaBarraStato();
}

double twipPerPixel(const QWidget* w, bool verticale) {
    const int dpi = verticale ? w->logicalDpiY() : w->logicalDpiX();
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

// The node of the window's archive in the side panel's archive tree is selected, without
// the tree taking it as a click of its own.
void selezionaArchivioNelPannello() {
    FinestraPrincipale* d = FinestraDomo;
    if (!d || !d->AlberoArchiviMostrato() || ArchivioCorrente.isEmpty()) return;
    if (!BuonFile(ArchivioCorrente, false, true, true)) return;
    d->SelezionaNodoArchivio(ArchivioCorrente, true);
}

// While the tree's popup is open, a right press on the tree outside the popup: the popup
// takes every press and closes on it, and some window systems hand the press on to what
// is under the pointer while others drop it with its release. Dropped, the user's right
// click on a row would only close the popup, every other click opening one. Where the
// press was dropped, the tree is given it again once the popup is closed.
class PressioneFuoriMenu : public QObject {
public:
    explicit PressioneFuoriMenu(QWidget* superficie) : superficie_(superficie) { qApp->installEventFilter(this); }
    ~PressioneFuoriMenu() override { qApp->removeEventFilter(this); }
    // Where on the tree the press came that closed the popup and that nothing else got.
    std::optional<QPoint> Punto() const { return punto_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress || !o->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(o);
        const auto* m = static_cast<QMouseEvent*>(e);
        if (w == superficie_) {
            // Handed on by the window system: the tree has it and its release will follow.
            punto_.reset();
        } else if (w->windowType() == Qt::Popup && m->button() == Qt::RightButton && !QApplication::activeModalWidget() &&
                   !w->rect().contains(m->position().toPoint())) {
            const QPoint globale = m->globalPosition().toPoint();
            if (QApplication::widgetAt(globale) == superficie_) {
                w->setAttribute(Qt::WA_NoMouseReplay);
                punto_ = superficie_->mapFromGlobal(globale);
            }
        }
        return false;
    }

private:
    QWidget* superficie_;
    std::optional<QPoint> punto_;
};

void mostraMenuSuNodo() {
    if (!ArrangiaMenuAlbero()) return;
    quint8 soloAzione = 0;
    MostraMenuContesto(soloAzione);
}

}  // namespace

AgganciAlbero& AgganciFinestraAlbero() { return gAgganci; }

void AzzeraAgganciAlbero() {
    gAgganci.CampoInContesto = [] { return stirpo::CampoInContesto(); };
    gAgganci.MostraImmaginiSelezione = [] { stirpo::MostraImmaginiSelezione(); };
    gAgganci.MostraInfo = [] {
        if (FinestraDomo) FinestraDomo->MostraInfo();
    };
    gAgganci.ScaricaInfo = [] {
        if (FinestraInfo) FinestraInfo->Scarica();
    };
    gAgganci.MenuSuNodo = mostraMenuSuNodo;
    gAgganci.MostraGuida = [](const QString& pagina) { stirpo::MostraGuida(pagina); };
}

namespace {
const bool gAgganciPronti = (AzzeraAgganciAlbero(), true);
}

// ---- Pure rules ----------------------------------------------------------------------

int VistaDaAprire(quint8 fonte, const QString& id) {
    switch (fonte) {
    case 2:
    case 3: return fonte;
    case 4:
        if (id.startsWith(QLatin1Char('I'), Qt::CaseInsensitive)) return 41;
        if (id.startsWith(QLatin1Char('F'), Qt::CaseInsensitive)) return 42;
        return 43;
    default: return 0;
    }
}

PostoAlbero PostoDelAlbero(int larghezza, int altezza, int didascalia) {
    return {60, 80, larghezza - 250, altezza - didascalia - 270};
}

const std::vector<QPointer<fmAlbero>>& FormAlbero() { return gFinestre; }

// ---- The window ------------------------------------------------------------------------

fmAlbero::fmAlbero(int vista, const QString& radice, QWidget* parent) : FinestraVista(2, parent) {
    // A closed window stays, hidden, for the next opening on its row.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(NomeFinestra(Vista::Albero));
    contenitore_ = new QWidget(this);
    setWidget(contenitore_);
    TreeView1 = Nuovo<QTreeWidget>(contenitore_, QStringLiteral("TreeView1"));
    TreeView1->setHeaderHidden(true);
    TreeView1->setUniformRowHeights(true);
    // The column is as wide as its longest line and the tree scrolls sideways: a deep line
    // (a repeated ancestor naming where it stands first) keeps its end. The width is
    // measured once after a run of changes, not at each node a filler adds.
    TreeView1->header()->setStretchLastSection(false);
    misuraColonna_ = new QTimer(this);
    misuraColonna_->setSingleShot(true);
    misuraColonna_->setInterval(0);
    connect(misuraColonna_, &QTimer::timeout, this, [this] {
        TreeView1->resizeColumnToContents(0);
        if (std::exchange(inizioInAttesa_, false)) {
            if (QTreeWidgetItem* n = selezionato()) TreeView1->scrollToItem(n);
            else TreeView1->scrollToTop();
            TreeView1->horizontalScrollBar()->setValue(0);
        }
    });
    connect(TreeView1, &QTreeWidget::itemExpanded, this, [this] { rimisuraColonna(); });
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, [this] { rimisuraColonna(); });
    TreeView1->setContextMenuPolicy(Qt::NoContextMenu);
    FiltraEventi(TreeView1, this);
    connect(TreeView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* nuovo) {
        if (selezioneDaCodice_ || !nuovo) return;
        cambiata_ = true;
        TreeView1_NodeClick();
    });
    connect(TreeView1, &QTreeWidget::itemClicked, this, [this] {
        // A click on the node already selected is a node click too.
        if (!cambiata_) TreeView1_NodeClick();
        cambiata_ = false;
    });
    // Room for a tree at first: the arrangement of the windows sizes it afterwards.
    resize(520, 400);
    registra(vista, radice);
    Form_Load();
}

fmAlbero::~fmAlbero() {
    // The tree goes after this part of the window: it must call nothing back.
    TreeView1->disconnect(this);
    TreeView1->removeEventFilter(this);
    TreeView1->viewport()->removeEventFilter(this);
}

void fmAlbero::registra(int vista, const QString& radice) {
    Registra(FinestreAlbero, static_cast<AlberoTag*>(this), CampiAlbero{vista, radice});
}

void fmAlbero::Riapri(int vista, const QString& radice) {
    // Opened anew, the tree starts at its top.
    posto_.reset();
    Riprendi();
    registra(vista, radice);
    Form_Load();
}

QString fmAlbero::Tag() const { return Riga() >= 0 ? QString::number(Riga()) : QString(); }

const CampiAlbero* fmAlbero::campi() const {
    const auto* r = FinestreAlbero.Voce(Riga());
    return r ? &r->campi : nullptr;
}

bool fmAlbero::InUso() const { return Riga() >= 0 && FinestreAlbero.Finestra(Riga()) == this; }

int fmAlbero::Vista() const {
    const CampiAlbero* c = campi();
    return c ? c->vista : 0;
}

// ---- Nodes -------------------------------------------------------------------------------

QTreeWidgetItem* fmAlbero::Nodo(const QString& chiave) const { return nodi_.value(chiave.toUpper()); }

QTreeWidgetItem* fmAlbero::PrimoNodo() const { return TreeView1->topLevelItemCount() ? TreeView1->topLevelItem(0) : nullptr; }

QTreeWidgetItem* fmAlbero::selezionato() const { return TreeView1->currentItem(); }

void fmAlbero::rimisuraColonna() {
    if (!misuraColonna_->isActive()) misuraColonna_->start();
}

bool fmAlbero::EsisteNodo(const QString& chiave) const { return nodi_.contains(chiave.toUpper()); }

void fmAlbero::AggiungiNodo(const QString& genitore, const QString& chiave, const QString& testo, const QString& tag,
                            int immagine) {
    QTreeWidgetItem* padre = genitore.isEmpty() ? nullptr : Nodo(genitore);
    if (!genitore.isEmpty() && !padre) return;
    if (EsisteNodo(chiave)) return;
    auto* nodo = padre ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(TreeView1);
    nodo->setText(0, testo);
    nodo->setIcon(0, ImmagineTag(immagine));
    nodo->setData(0, RuoloChiave, chiave);
    nodo->setData(0, RuoloTag, tag);
    nodi_.insert(chiave.toUpper(), nodo);
    rimisuraColonna();
    // Every node shows as soon as it is added: the finished tree is fully expanded.
    if (padre && !padre->isExpanded()) padre->setExpanded(true);
    ultimo_ = nodo;
}

void fmAlbero::RiscriviDate() {
    if (!InUso() || inRiempimento_) return;
    const auto* r = FinestreAlbero.Voce(Riga());
    if (!r || ArchivioCorrente.isEmpty() || !StessoFile(r->archivio, ArchivioCorrente)) {
        dateInAttesa_ = true;
        return;
    }
    dateInAttesa_ = false;
    QStringList chiavi;
    for (auto it = nodi_.cbegin(); it != nodi_.cend(); ++it)
        if (it.value()->data(0, RuoloTag).toString().compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0)
            chiavi << it.value()->data(0, RuoloChiave).toString();
    if (chiavi.isEmpty()) return;
    try {
        if (!ApriData()) return;
        const QHash<QString, QString> testi = TestiNodiData(chiavi);
        for (auto it = testi.cbegin(); it != testi.cend(); ++it)
            if (QTreeWidgetItem* n = nodi_.value(it.key())) n->setText(0, it.value());
        rimisuraColonna();
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RiscriviDate"), 0);
    }
}

// ---- Renewal after a change ------------------------------------------------------------

bool fmAlbero::archivioCorrente() const {
    const auto* r = FinestreAlbero.Voce(Riga());
    return r && !ArchivioCorrente.isEmpty() && StessoFile(r->archivio, ArchivioCorrente);
}

std::optional<quint64> fmAlbero::scrittureArchivio() const {
    const auto* r = FinestreAlbero.Voce(Riga());
    if (!r || !DbArchivio || !DbArchivio->isOpen() || !StessoFile(DbArchivio->Name(), r->archivio)) return std::nullopt;
    return jet::ScrittureConfermate(*DbArchivio);
}

bool fmAlbero::personaNelGrafico(const QString& id) const {
    for (auto it = nodi_.cbegin(); it != nodi_.cend(); ++it)
        if (it.value()->data(0, RuoloTag).toString().compare(id, Qt::CaseInsensitive) == 0) return true;
    return false;
}

void fmAlbero::Cambiamenti::RecordCambiato(int tipo, const QString& id, CambioRecord cambio) {
    // A new record is in no tree yet; a change of another archive is not this tree's.
    if (!f_->InUso() || cambio == CambioRecord::Creato || !f_->archivioCorrente()) return;
    const int vista = f_->Vista();
    bool tocca = false;
    if (vista == 2 || vista == 3) {
        // A chart shows persons: one of them renamed, changed or gone, a relative of one of
        // them linked or unlinked (no ID: some person's), a family gone.
        if (tipo == TipoRecord::Indi) tocca = id.isEmpty() || f_->personaNelGrafico(id);
        else if (tipo == TipoRecord::Fam) tocca = cambio == CambioRecord::Eliminato;
    } else if (vista == 41 || vista == 42) {
        // A person's or a family's tree names persons and families by name.
        tocca = tipo == TipoRecord::Indi || tipo == TipoRecord::Fam;
    } else {
        const auto* r = FinestreAlbero.Voce(f_->Riga());
        tocca = r && id.compare(r->campi.id, Qt::CaseInsensitive) == 0;
    }
    if (tocca) f_->chiediRinnovo();
}

void fmAlbero::Cambiamenti::FamigliaCambiata(int, const QString&) {
    // A family's spouses or children changed: the lines of a chart, the families of a
    // person's tree, the members of a family's tree.
    if (f_->InUso() && f_->Vista() != 43 && f_->archivioCorrente()) f_->chiediRinnovo();
}

void fmAlbero::Cambiamenti::ArchivioRicaricato(const QString& archivio, bool cambiato) {
    const auto* r = FinestreAlbero.Voce(f_->Riga());
    if (cambiato && f_->InUso() && r && StessoFile(r->archivio, archivio)) f_->chiediRinnovo();
}

void fmAlbero::ImpostaRiempimento(bool si) {
    inRiempimento_ = si;
    // A filling done: the tree opens at its root, however far its last node went; filled
    // again on the same root, it stays on the row and at the place the user had it.
    if (!si) MostraInizio();
    if (!si && posto_) {
        const Posto p = *std::exchange(posto_, std::nullopt);
        if (!p.radice.isEmpty() && p.radice == radiceMostrata()) {
            if (QTreeWidgetItem* n = p.chiave.isEmpty() ? nullptr : Nodo(p.chiave)) selezionaDaCodice(n);
            tornaA(p.dove);
        }
    }
    if (!si)
        if (const auto scritture = scrittureArchivio()) scrittureViste_ = *scritture;
    // A change that came while the tree filled shows once the filling is done.
    if (!si && rinnovoInAttesa_) chiediRinnovo();
}

void fmAlbero::chiediRinnovo() {
    if (!InUso() || rinnovoInCoda_) return;
    rinnovoInCoda_ = true;
    const quint64 generazione = generazione_;
    QTimer::singleShot(0, this, [this, generazione] {
        rinnovoInCoda_ = false;
        // Filled again meanwhile (the command that made the change refreshes the tree it
        // was given from): that filling shows the change already.
        if (generazione != generazione_ && !inRiempimento_ && !rinnovoInAttesa_) return;
        Rinnova();
    });
}

void fmAlbero::Rinnova() {
    if (!InUso()) return;
    // A tree being filled renews once its filling ends; a long job is let finish first;
    // a tree of another archive renews at its next activation, when its archive is open.
    if (inRiempimento_ || !archivioCorrente() || LavoroInCorso.inCorso) {
        rinnovoInAttesa_ = true;
        if (LavoroInCorso.inCorso) QTimer::singleShot(250, this, [this] { chiediRinnovo(); });
        return;
    }
    rinnovoInAttesa_ = false;
    const auto* r = FinestreAlbero.Voce(Riga());
    const int vista = r->campi.vista;
    const QString id = r->campi.id;
    const int riga = Riga();
    const QString chiave = ChiaveSelezionata();
    const Scorrimento dove = scorrimento();
    // Whatever the user is doing meanwhile, the renewal is not a step of it.
    FuoriDalComando([&] {
        Svuota();
        try {
            if (vista == 2 || vista == 3) CostruisciAlbero(AlberoInFinestra, {id, vista == 3, 0, false, riga});
            else if (vista == 41) AlberoIndividuoRinnova(riga, id);
            else if (vista == 42) AlberoFamigliaRinnova(riga, id);
            else if (vista == 43) AlberoSRNRinnova(riga, id);
        } catch (const std::exception& e) {
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("Rinnova"), 0);
        }
    });
    // A family's tree whose family is gone closes itself.
    if (!InUso() || Riga() != riga) return;
    aggiornaDidascalia();
    if (QTreeWidgetItem* n = chiave.isEmpty() ? nullptr : Nodo(chiave)) selezionaDaCodice(n);
    // The tree stays where the user had it, not at the top a new filling opens at.
    tornaA(dove);
}

fmAlbero::Scorrimento fmAlbero::scorrimento() const {
    // A place still to be restored is where the tree stands: the bars of a tree filled
    // again are at its top until it is.
    if (scorrimentoInAttesa_) return *scorrimentoInAttesa_;
    return {TreeView1->verticalScrollBar()->value(), TreeView1->horizontalScrollBar()->value()};
}

void fmAlbero::tornaA(Scorrimento dove) {
    inizioInAttesa_ = false;
    const bool inCoda = scorrimentoInAttesa_.has_value();
    scorrimentoInAttesa_ = dove;
    if (inCoda) return;
    // Once the tree has laid out its rows, which its bars' ranges wait for.
    QTimer::singleShot(0, this, [this] {
        const auto d = std::exchange(scorrimentoInAttesa_, std::nullopt);
        if (!d) return;
        if (misuraColonna_->isActive()) {
            misuraColonna_->stop();
            TreeView1->resizeColumnToContents(0);
        }
        TreeView1->doItemsLayout();
        TreeView1->verticalScrollBar()->setValue(d->alto);
        TreeView1->horizontalScrollBar()->setValue(d->sinistra);
        // The highlighted row stays in view, however the tree changed around it.
        if (QTreeWidgetItem* n = selezionato()) TreeView1->scrollToItem(n);
    });
}

void fmAlbero::Ritraduci() {
    aggiornaDidascalia();
    // Every node's text comes from the language table or the tag dictionary of the language.
    chiediRinnovo();
}

void fmAlbero::aggiornaDidascalia() {
    const auto* r = FinestreAlbero.Voce(Riga());
    if (!r) return;
    const bool grafico = r->campi.vista == 2 || r->campi.vista == 3;
    // A chart's root node holds its person's name.
    setWindowTitle(DidascaliaAlbero(r->campi.vista, r->campi.id, grafico ? TestoPrimoNodo() : QString(), r->archivio));
}

void fmAlbero::MostraUltimoNodo() {
    if (ultimo_) TreeView1->scrollToItem(ultimo_);
}

void fmAlbero::MostraInizio() {
    if (QTreeWidgetItem* n = selezionato()) TreeView1->scrollToItem(n);
    else TreeView1->scrollToTop();
    TreeView1->horizontalScrollBar()->setValue(0);
    // Once more after the column takes the width of its longest line, which the tree may
    // still be laying out.
    inizioInAttesa_ = true;
    rimisuraColonna();
}

QString fmAlbero::radiceMostrata() const {
    const QTreeWidgetItem* p = PrimoNodo();
    return p ? p->data(0, RuoloChiave).toString() + QLatin1Char('|') + p->text(0) : QString();
}

void fmAlbero::Svuota() {
    posto_.reset();
    if (PrimoNodo()) posto_ = Posto{radiceMostrata(), ChiaveSelezionata(), scorrimento()};
    scorrimentoInAttesa_.reset();
    {
        const QScopedValueRollback<bool> daCodice(selezioneDaCodice_, true);
        TreeView1->clear();
    }
    nodi_.clear();
    ultimo_ = nullptr;
    // A filling that was running stops at its next turn; the next one may start.
    ++generazione_;
    inRiempimento_ = false;
}

void fmAlbero::selezionaDaCodice(QTreeWidgetItem* nodo) {
    const QScopedValueRollback<bool> daCodice(selezioneDaCodice_, true);
    TreeView1->setCurrentItem(nodo);
}

void fmAlbero::SelezionaRadice() {
    if (QTreeWidgetItem* primo = PrimoNodo()) selezionaDaCodice(primo);
}

void fmAlbero::MostraAlbero(bool mostra) { TreeView1->setVisible(mostra); }

QString fmAlbero::ChiaveSelezionata() const {
    const QTreeWidgetItem* n = selezionato();
    return n ? n->data(0, RuoloChiave).toString() : QString();
}

QString fmAlbero::TagSelezionato() const {
    const QTreeWidgetItem* n = selezionato();
    return n ? n->data(0, RuoloTag).toString() : QString();
}

QString fmAlbero::TestoSelezionato() const {
    const QTreeWidgetItem* n = selezionato();
    return n ? n->text(0) : QString();
}

QString fmAlbero::TestoRadice() const {
    const QTreeWidgetItem* n = selezionato();
    if (!n) return {};
    while (n->parent()) n = n->parent();
    return n->text(0);
}

QString fmAlbero::TestoPrimoNodo() const {
    const QTreeWidgetItem* p = PrimoNodo();
    return p ? p->text(0) : QString();
}

QString fmAlbero::TagPrimoNodo() const {
    const QTreeWidgetItem* p = PrimoNodo();
    return p ? p->data(0, RuoloTag).toString() : QString();
}

bool fmAlbero::SelezionatoPrimo() const { return selezionato() && selezionato() == PrimoNodo(); }

bool fmAlbero::SelezionatoAllaRadice() const { return selezionato() && !selezionato()->parent(); }

bool fmAlbero::HaGenitore() const { return selezionato() && selezionato()->parent(); }

QString fmAlbero::ChiaveGenitore() const {
    return HaGenitore() ? selezionato()->parent()->data(0, RuoloChiave).toString() : QString();
}

QString fmAlbero::TagGenitore() const {
    return HaGenitore() ? selezionato()->parent()->data(0, RuoloTag).toString() : QString();
}

bool fmAlbero::GenitoreAllaRadice() const { return HaGenitore() && !selezionato()->parent()->parent(); }

bool fmAlbero::GenitorePrimo() const { return HaGenitore() && selezionato()->parent() == PrimoNodo(); }

bool fmAlbero::FratelliEstremiUguali() const {
    const QTreeWidgetItem* n = selezionato();
    if (!n) return false;
    const QTreeWidgetItem* p = n->parent();
    const int quanti = p ? p->childCount() : TreeView1->topLevelItemCount();
    const QTreeWidgetItem* primo = p ? p->child(0) : TreeView1->topLevelItem(0);
    const QTreeWidgetItem* ultimo = p ? p->child(quanti - 1) : TreeView1->topLevelItem(quanti - 1);
    return primo->text(0).compare(ultimo->text(0), Qt::CaseInsensitive) == 0;
}

// ---- Layout ------------------------------------------------------------------------------

void fmAlbero::Disponi() { AlberoDisponi(Riga()); }

bool fmAlbero::DaiFuoco() {
    if (!isVisible() || !TreeView1->isEnabled()) return false;
    TreeView1->setFocus();
    return true;
}

void AlberoDisponi(int riga) {
    if (!(FinestraInCostruzione == 0 || (FinestraInCostruzione == 2 && riga == IndiceAlbero))) return;
    if (riga < 0 || riga >= int(gFinestre.size())) return;
    fmAlbero* f = gFinestre[size_t(riga)];
    if (!f || f->isMinimized()) return;
    if (FinestraDomo && FinestraDomo->Ridotta()) return;
    const double tx = twipPerPixel(f, false), ty = twipPerPixel(f, true);
    const PostoAlbero p =
        PostoDelAlbero(int(std::lround(f->width() * tx)), int(std::lround(f->height() * ty)), int(MetricaSistema(2)));
    // A window too small for the tree keeps the tree at no size rather than failing.
    f->TreeView1->setGeometry(int(std::lround(p.left / tx)), int(std::lround(p.top / ty)),
                              std::max(0, int(std::lround(p.width / tx))), std::max(0, int(std::lround(p.height / ty))));
}

// ---- Events ------------------------------------------------------------------------------

void fmAlbero::Form_Load() { ImmaginiInAttesa = FonteSelezione < 4; }

void fmAlbero::Form_Resize() {
    if (DisposizioneInCorso) return;
    AlberoDisponi(Riga() >= 0 ? Riga() : IndiceAlbero);
}

void fmAlbero::Form_KeyUp(int tasto) {
    if (tasto == Qt::Key_F1 && gAgganci.MostraGuida) gAgganci.MostraGuida(QStringLiteral("fmAlbero.htm"));
}

void fmAlbero::Form_Unload() {
    // The row is freed and the next window activated by the base; what stays is emptied.
    ChiusuraInAttesa = false;
    Svuota();
}

void fmAlbero::Form_Activate() {
    if (FinestraDomo && !FinestraDomo->Abilitata()) {
        RinviaAttivazione();
        return;
    }
    TipoFinestraAttiva = 2;
    if (Riga() >= 0) IndiceAlbero = Riga();
    using M = FinestraPrincipale::Menu;
    DisabilitaPulsantiRecord();
    for (int i : {65, 66, 67}) voce("mnuAlberoItemQuater", i, false);
    for (M m : {M::Albero, M::Finestra, M::Fuoco}) menu(m, true);
    if (FinestraDomo) FinestraDomo->AbilitaPulsante(18, true);
    const int vista = Vista();
    if (!vistaInformazioni(vista)) {
        voce("mnuAlberoItemQuater", 62, false);
        if (Riga() >= 0) CambiaSelezione({.fonte = quint8(vista)});
    } else {
        if (NumeroNodi() > 0) NodoAlberoGenerale = TestoPrimoNodo();
        CambiaSelezione({.fonte = 4});
    }
    const bool cartella = BuonFile(QString(), true, false, false);
    menu(M::Albero, cartella);
    FormAttiva = Vista::Albero;
    const auto* r = FinestreAlbero.Voce(Riga());
    if (cartella) {
        const QString archivio = r ? r->archivio : QString();
        if (!BuonFile(archivio, false, true, false)) {
            ChiusuraInAttesa = true;
            return;
        }
        ArchivioCorrente = archivio;
        // Rows written to its archive while it stood behind (an event saved from another
        // window tells no tree): it shows them as it comes in front again.
        const auto scritture = scrittureArchivio();
        if (rinnovoInAttesa_ || (scritture && *scritture != scrittureViste_)) chiediRinnovo();
        else if (dateInAttesa_) RiscriviDate();
    } else {
        ArchivioCorrente.clear();
        menu(M::Albero, true);
    }
    selezionaArchivioNelPannello();
    ImpostaSelezioneSegueLista(0);
    TreeView1_NodeClick();
    aggiornaBarraStato();
    if (ImmaginiInAttesa) {
        gAgganci.MostraImmaginiSelezione();
        ImmaginiInAttesa = false;
    }
}

void fmAlbero::TreeView1_GotFocus() {
    Form_Activate();
    if (ChiusuraInAttesa) close();
}

void fmAlbero::TreeView1_NodeClick() {
    try {
        ImpostaSelezioneSegueLista(0);
        FormAttiva = Vista::Albero;
        TipoFinestraAttiva = 2;
        ImpostaAzioneSuScelta(true);
        const int vista = Vista();
        if (!vistaInformazioni(vista)) {
            if (Riga() >= 0) CambiaSelezione({.fonte = quint8(vista)});
        } else {
            if (FinestraDomo) FinestraDomo->AbilitaPulsante(18, true);
            CambiaSelezione({.fonte = 4});
            menu(FinestraPrincipale::Menu::StampaItem1, false);
        }
        if (NumeroNodi() > 0) NodoAlberoGenerale = TestoPrimoNodo();
        // Without a selected node (an empty tree, one still filling) there is nothing to read.
        if (Riga() < 0 || !selezionato()) return;
        if (FonteSelezione == 2 || FonteSelezione == 3) {
            const QString scelto = TagSelezionato();
            CambiaSelezione({.riga = scelto, .didascalia = TestoSelezionato()});
            pannello3(scelto);
            voce("mnuAlberoItemQuater", 62, false);
        } else if (SelezionatoPrimo()) {
            voce("mnuAlberoItem", 57, true);
            voce("mnuAlberoItemQuater", 62, false);
        } else {
            voce("mnuAlberoItem", 57, false);
            pannello3(QString());
        }
        if (FonteSelezione < 4) {
            pannello3(SelezioneScelta[0]);
            return;
        }
        LeggiSelezione();
        const bool campo = gAgganci.CampoInContesto();
        if (!campo && tagPersona(TagCorrente)) {
            CambiaSelezione({.riga = IdCollegato, .didascalia = NomeIndividuo(IdCollegato)});
            pannello3(IdCollegato);
        }
    } catch (const std::exception&) {
        // A node that cannot be read ends the click: the steps after it do not run.
    }
}

void fmAlbero::tastoInfo() {
    if (vistaInformazioni(Vista())) {
        if (gAgganci.CampoInContesto()) return;
        if (tagPersona(TagCorrente)) {
            gAgganci.MostraImmaginiSelezione();
            if (!InfoCaricato) gAgganci.MostraInfo();
        } else if (unoDi(TagCorrente, {"FAM", "NOTE"})) {
            CambiaSelezione({.riga = IdCorrente});
            gAgganci.MostraImmaginiSelezione();
        }
    } else if (FonteSelezione < 4) {
        gAgganci.MostraImmaginiSelezione();
        if (!InfoCaricato) gAgganci.MostraInfo();
    }
}

void fmAlbero::TreeView1_KeyDown(int tasto) {
    AvviaAttesaInfo();
    try {
        if (tasto == Qt::Key_F7) {
            tastoInfo();
        } else if (tasto == Qt::Key_F8) {
            ImpostaAzioneSuScelta(true);
            TreeView1_MouseUp(Qt::RightButton);
            TreeView1_NodeClick();
        }
    } catch (const std::exception&) {
        // A failing step is skipped.
    }
}

void fmAlbero::TreeView1_MouseUp(Qt::MouseButton pulsante) {
    if (NumeroNodi() == 0) return;
    try {
        if (Riga() != IndiceAlbero) Form_Activate();
        if (InfoCaricato) gAgganci.ScaricaInfo();
        FormAttiva = Vista::Albero;
        ImpostaSelezioneSegueLista(0);
        if (pulsante != Qt::RightButton) {
            tastoInfo();
        } else {
            const auto* r = FinestreAlbero.Voce(Riga());
            if (FonteSelezione != 5 && !BuonFile(r ? r->archivio : QString(), false, true, false)) {
                Chiedi({.testo = 10, .icona = 2});
                return;
            }
            FuoriMenuContesto = 0;
            ImpostaAttesa(true);
            std::optional<QPoint> ancora;
            {
                const PressioneFuoriMenu fuori(TreeView1->viewport());
                gAgganci.MenuSuNodo();
                ancora = fuori.Punto();
            }
            ImpostaAttesa(false);
            FuoriMenuContesto = 1;
            // A right click on the tree that closed the popup opens it again where it came.
            if (ancora) {
                RialzaImpostaStampa();
                clicDestro(*ancora);
                return;
            }
        }
        RialzaImpostaStampa();
    } catch (const std::exception&) {
        // An error ends the handler quietly.
    }
}

void fmAlbero::clicDestro(QPoint punto) {
    QWidget* superficie = TreeView1->viewport();
    const QPoint globale = superficie->mapToGlobal(punto);
    QMouseEvent premuto(QEvent::MouseButtonPress, punto, globale, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(superficie, &premuto);
    QMouseEvent rilasciato(QEvent::MouseButtonRelease, punto, globale, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(superficie, &rilasciato);
}

bool fmAlbero::event(QEvent* e) {
    const bool fatto = FinestraVista::event(e);
    if (AttivazionePropria(e) && Riga() >= 0) Form_Activate();
    return fatto;
}

bool fmAlbero::eventFilter(QObject* o, QEvent* e) {
    // The base watches the window's widgets too, from before the tree exists.
    if (!TreeView1) return FinestraVista::eventFilter(o, e);
    if (o == TreeView1) {
        if (TastoGuida(e)) return true;
        switch (e->type()) {
        case QEvent::FocusIn: TreeView1_GotFocus(); break;
        case QEvent::KeyPress: {
            const int tasto = static_cast<QKeyEvent*>(e)->key();
            TreeView1_KeyDown(tasto);
            if (tasto == Qt::Key_F7 || tasto == Qt::Key_F8) return true;
            break;
        }
        default: break;
        }
    } else if (o == TreeView1->viewport()) {
        if (e->type() == QEvent::MouseButtonPress) {
            cambiata_ = false;
            // A press on the tree's empty space takes the highlight away: no node is the
            // user's choice, so the commands on a node have none to act on (the popup's
            // items are greyed) until a node is clicked again.
            const auto* m = static_cast<QMouseEvent*>(e);
            if (!TreeView1->itemAt(m->position().toPoint()) && TreeView1->currentItem()) {
                const QScopedValueRollback<bool> daCodice(selezioneDaCodice_, true);
                TreeView1->clearSelection();
                TreeView1->setCurrentItem(nullptr);
            }
        }
        else if (e->type() == QEvent::MouseButtonRelease) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // The popup acts on the row under the pointer. A click that activates the window
            // may have its release handed over while the press is still focusing the tree,
            // before the press has selected the row: the release selects it then.
            if (m->button() == Qt::RightButton)
                if (QTreeWidgetItem* sotto = TreeView1->itemAt(m->position().toPoint()); sotto && sotto != selezionato())
                    TreeView1->setCurrentItem(sotto);
            TreeView1_MouseUp(m->button());
        }
    }
    return FinestraVista::eventFilter(o, e);
}

void fmAlbero::resizeEvent(QResizeEvent* e) {
    FinestraVista::resizeEvent(e);
    Form_Resize();
}

void fmAlbero::closeEvent(QCloseEvent* e) {
    FinestraVista::closeEvent(e);
    if (e->isAccepted()) Form_Unload();
}

// ---- Opening -----------------------------------------------------------------------------

QString DidascaliaAlbero(int vista, const QString& radice, const QString& nome, const QString& archivio) {
    const bool grafico = vista == 2 || vista == 3;
    const int testo = vista == 2 ? 120 : vista == 3 ? 121 : 122;
    return (grafico ? nome : radice) + QStringLiteral(" - ") + VocStr(testo) + QStringLiteral(" - ") + archivio;
}

// By value: callers hand the current record and its name, which the opening's events may change.
void ApriFinestraAlbero(const QString radice, const QString nome) {
    // The first free row is the one the window will take: its object comes back.
    int riga = 0;
    while (riga < FinestreAlbero.Righe() && FinestreAlbero.InUso(riga)) ++riga;
    if (!ArchivioCorrente.isEmpty()) {
        for (int tipo : {9, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8})
            if (StatoElenchi[size_t(tipo)] == 1)
                if (ElencoRecord* e = ElencoCaricato(tipo)) e->Disattiva();
    }
    TipoFinestraAttiva = 2;
    const int vista = VistaDaAprire(FonteSelezione, radice);
    if (int(gFinestre.size()) <= riga) gFinestre.resize(size_t(riga) + 1);
    fmAlbero* f = gFinestre[size_t(riga)];
    if (f && !f->InUso()) f->Riapri(vista, radice);
    else f = new fmAlbero(vista, radice);
    if (int(gFinestre.size()) <= f->Riga()) gFinestre.resize(size_t(f->Riga()) + 1);
    gFinestre[size_t(f->Riga())] = f;
    IndiceLavoro = IndiceAlbero = f->Riga();
    if (vista != 0) {
        f->setWindowIcon(ImmagineGedIL(vista == 2 ? 21 : vista == 3 ? 22 : 23));
        f->setWindowTitle(DidascaliaAlbero(vista, radice, nome, ArchivioCorrente));
    }
    f->Apri(FinestraDomo ? FinestraDomo->AreaFinestre() : nullptr);
    // The opened tree makes its root the current record, with its name, whatever the
    // events the opening let run made current.
    RendiCorrente({radice, nome});
    IndiceLavoro = IndiceAlbero = f->Riga();
    aggiornaBarraStato();
}

void RegistraFinestraAlbero() {
    ServiziProgramma& p = Servizi();
    p.ApriFinestraAlbero = ApriFinestraAlbero;
    p.AlberoSRNRiempi = AlberoSRNRiempi;
    p.AlberoLavoro = [](const QString& radice, quint8 modo, bool discendenti) {
        AlberoLavoro(radice, modo, discendenti, 0, false);
    };
    p.AlberoIndividuoRiempi = AlberoIndividuoRiempi;
    p.AlberoFamigliaRiempi = AlberoFamigliaRiempi;
}

}  // namespace stirpo
