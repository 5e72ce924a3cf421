#include "ui/windows/widgets/FinestraElenco.h"

#include "dates/NomiDate.h"
#include "lists/ElenchiRecord.h"
#include "lists/ModelloElenco.h"
#include "lists/RiempimentoElenchi.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/InfoAccanto.h"
#include "ui/windows/widgets/Metriche.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <vector>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <cmath>
#include <functional>
#include <utility>

namespace stirpo {

namespace {

int twip(double pixel, float tpp) { return int(std::lround(pixel * tpp)); }
int pixel(int twip, float tpp) { return int(std::lround(twip / tpp)); }

// The rows' view. Typing goes to the first row whose text is the one typed, else to the
// first that starts with it, searching on from the current row round to the top: "I171"
// finds I171 before I1710. It searches the current column, then the column the list is
// sorted by, then the ID column, so an ID typed finds its row whichever cell was clicked
// last. Keys typed within the keyboard interval add up; a new search, or one key pressed
// again and again, starts past the current row, so that the rows starting with a letter
// are walked through in turn. Before the first search the rows not read yet are read.
class VistaElenco : public QTreeView {
public:
    using QTreeView::QTreeView;

    // The columns searched after the current one, in order.
    std::function<QList<int>()> colonneRicerca;
    // Reads the rows the list has not read yet, if any.
    std::function<void()> completa;

    void keyboardSearch(const QString& testo) override {
        if (completa) completa();
        QAbstractItemModel* m = model();
        if (!m || m->rowCount(rootIndex()) == 0 || m->columnCount(rootIndex()) == 0) return;
        const bool nuova = testo.isEmpty() || !tempo_.isValid() || tempo_.elapsed() > QApplication::keyboardInputInterval();
        tempo_.start();
        cercato_ = nuova ? testo : cercato_ + testo;
        if (cercato_.isEmpty()) return;
        const QModelIndex corrente = currentIndex();
        const bool stessoTasto = cercato_.size() > 1 && cercato_.count(cercato_.back()) == cercato_.size();
        int da = corrente.isValid() ? corrente.row() : 0;
        if (corrente.isValid() && (nuova || stessoTasto)) da = (da + 1) % m->rowCount(rootIndex());
        QList<int> colonne{corrente.isValid() ? corrente.column() : 0};
        if (colonneRicerca)
            for (int c : colonneRicerca())
                if (c >= 0 && c < m->columnCount(rootIndex()) && !colonne.contains(c)) colonne << c;
        for (int colonna : std::as_const(colonne)) {
            const QModelIndex inizio = m->index(da, colonna, rootIndex());
            QModelIndexList trovate;
            if (stessoTasto) {
                trovate = m->match(inizio, Qt::DisplayRole, cercato_.left(1), 1, Qt::MatchStartsWith | Qt::MatchWrap);
            } else {
                trovate = m->match(inizio, Qt::DisplayRole, cercato_, 1, Qt::MatchFixedString | Qt::MatchWrap);
                if (trovate.isEmpty())
                    trovate = m->match(inizio, Qt::DisplayRole, cercato_, 1, Qt::MatchStartsWith | Qt::MatchWrap);
            }
            if (!trovate.isEmpty()) {
                setCurrentIndex(trovate.first());
                return;
            }
        }
    }

private:
    QString cercato_;
    QElapsedTimer tempo_;
};

}  // namespace

FinestraElenco::FinestraElenco(int tipo, QWidget* parent) : QDialog(parent), registrazione_(tipo, this) {
    setObjectName(NomeFinestra(Elenco(tipo)));
    creaControlli();
}

FinestraElenco::~FinestraElenco() {
    pila_.Esci();
    // The registration then empties the kind's slot and sets StatoElenchi to 0.
}

void FinestraElenco::creaControlli() {
    Buttons = {nullptr};
    Toolbar1 = Nuovo<QToolBar>(this, QStringLiteral("Toolbar1"));
    modello_ = new ModelloElenco(ColonneElenco(Tipo()), this);
    auto* vista = Nuovo<VistaElenco>(this, QStringLiteral("ListView1"));
    vista->colonneRicerca = [this] {
        return QList<int>{modello_->OrdinamentoAttivo() ? modello_->ColonnaOrdine() : -1, ColonnaId(Tipo())};
    };
    vista->completa = [this] {
        if (RestoInAttesa()) CompletaRiempimento();
    };
    ListView1 = vista;
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setItemsExpandable(false);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setModel(modello_);
    ListView1->header()->setSectionsClickable(true);
    FiltraEventi(ListView1, this);
    Text1 = Nuovo<QTextEdit>(this, QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    // The header remembers the model's order, so a refill and the arrows agree with it.
    connect(modello_, &ModelloElenco::ordinato, this, [this](int colonna, Qt::SortOrder ordine) {
        ListView1->header()->setSortIndicator(colonna, ordine);
    });
    PreparaOrdinamento(ListView1);   // header clicks reach OrdinaColonna
    ListView1->header()->setSortIndicatorShown(false);
    connect(ListView1, &QTreeView::clicked, this, [this] {
        ListView1_ItemClick();
        // A click on the current row that was not highlighted highlights it without moving
        // the current row: the information shown goes with it too.
        if (infoSegue_) MostraInfoRapida();
    });
    connect(ListView1, &QTreeView::doubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!selezioneInterna_) ListView1_ItemClick();
        // The information shown goes with the row, however the row became current.
        if (infoSegue_) MostraInfoRapida();
    });
    // The highlighted row stays in view when it moves to its sorted place: a new record's
    // row, added and selected before its texts are written, or a row renamed.
    connect(modello_, &QAbstractItemModel::rowsMoved, this,
            [this](const QModelIndex&, int da, int, const QModelIndex&, int verso) {
                const QModelIndex corrente = ListView1->currentIndex();
                const int ora = verso > da ? verso - 1 : verso;
                if (corrente.isValid() && corrente.row() == ora && ListView1->selectionModel()->isSelected(corrente))
                    ListView1->scrollTo(corrente);
            });
    // The caption counts the rows: a row added or removed while the list is up (a record
    // created or deleted from it) counts at once.
    for (auto segnale : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(modello_, segnale, this, [this] { aggiornaDidascalia(); });
    connect(modello_, &QAbstractItemModel::modelReset, this, [this] { aggiornaDidascalia(); });
    // A refill resets the model, which would give every column its default width back.
    connect(modello_, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { colonne_ = ListView1->header()->saveState(); });
    connect(modello_, &QAbstractItemModel::modelReset, this, [this] {
        if (!colonne_.isEmpty()) ListView1->header()->restoreState(colonne_);
    });
}

void FinestraElenco::aggiornaDidascalia() {
    // Before its first activation, and while it is filled, the caption waits for the set-up.
    if (impostata_ && !riempimento_) setWindowTitle(Didascalia());
}

void FinestraElenco::Pulsanti(int modo) {
    ImpostaModo(modo);
    // Choosing: only what can be used stays on the toolbar.
    const int seleziona = IndicePulsante(QStringLiteral("SELEZIONA"));
    const bool scelta = PulsanteAbilitato(seleziona);
    for (QAction* a : Buttons)
        if (a) a->setVisible(!scelta || a->isEnabled());
}

namespace {

const QString kSezioneElenchi = QStringLiteral("Elenchi");

QString leggiMisura(const QString& sezione, const QString& chiave) {
    return registry::GetSetting(AppImpostazioni, sezione, chiave);
}

void scriviMisura(const QString& sezione, const QString& chiave, const QString& valore) {
    registry::SaveSetting(AppImpostazioni, sezione, chiave, valore);
}

}  // namespace

void FinestraElenco::SalvaMisure() const {
    if (!misureLette_) return;
    scriviMisura(kSezioneElenchi, objectName() + QStringLiteral("Misure"),
                      QStringLiteral("%1 %2").arg(width()).arg(height()));
    scriviMisura(kSezioneElenchi, objectName() + QStringLiteral("Colonne"),
                      QString::fromLatin1(ListView1->header()->saveState().toBase64()));
}

void FinestraElenco::RipristinaMisure() {
    if (misureLette_) return;
    misureLette_ = true;
    const QStringList misure = leggiMisura(kSezioneElenchi, objectName() + QStringLiteral("Misure"))
                                   .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (misure.size() == 2) {
        QSize dimensione(misure[0].toInt(), misure[1].toInt());
        // Never larger than the screen it opens on.
        if (const QScreen* s = screen()) dimensione = dimensione.boundedTo(s->availableGeometry().size());
        if (dimensione.width() > 100 && dimensione.height() > 100) resize(dimensione);
    }
    const QByteArray colonne =
        QByteArray::fromBase64(leggiMisura(kSezioneElenchi, objectName() + QStringLiteral("Colonne")).toLatin1());
    if (!colonne.isEmpty() && ListView1->header()->restoreState(colonne)) colonne_ = colonne;
}

QAction* FinestraElenco::AggiungiPulsante(const QString& chiave, int testo) {
    const int indice = int(Buttons.size());
    QAction* a = Toolbar1->addAction(VocStr(testo));
    a->setObjectName(QStringLiteral("Buttons_%1").arg(indice));
    a->setData(chiave);
    a->setToolTip(VocStr(testo));
    a->setProperty("testo", testo);
    connect(a, &QAction::triggered, this, [this, indice] { PremiPulsante(indice); });
    Buttons << a;
    return a;
}

void FinestraElenco::AggiungiSeparatore() {
    Toolbar1->addSeparator();
    Buttons << nullptr;
}

int FinestraElenco::IndicePulsante(const QString& chiave) const {
    for (int i = 1; i < Buttons.size(); ++i)
        if (Buttons[i] && Buttons[i]->data().toString() == chiave) return i;
    return -1;
}

// ---- Rows -----------------------------------------------------------------------------

int FinestraElenco::NumeroRighe() const { return modello_->NumeroRighe(); }

int FinestraElenco::RigaSelezionata() const {
    const QModelIndex i = ListView1->currentIndex();
    // A current row the user took the highlight from (a control click) is no longer his choice.
    if (!i.isValid() || !ListView1->selectionModel()->isRowSelected(i.row(), i.parent())) return -1;
    return modello_->RigaTabella(i.row());
}

QString FinestraElenco::IdEvidenziato() const {
    const int riga = NumeroRighe() > 0 ? RigaSelezionata() : -1;
    return riga >= 0 ? IdRiga(riga) : QString();
}

bool FinestraElenco::PrendiRigaEvidenziata(bool record) {
    const int riga = NumeroRighe() > 0 ? RigaSelezionata() : -1;
    if (riga < 0) return false;
    const QString id = IdRiga(riga);
    Scelta scelta{.riga = id, .didascalia = DidascaliaRiga(riga)};
    if (record || SelezioneSegueLista == 1) scelta.id = id;
    CambiaSelezione(scelta);
    presenter().statusPanel(3, id);
    // As a click on the row does: the linked record is the current one.
    IdCollegato = IdCorrente;
    return true;
}

bool FinestraElenco::ComandoDiRiga(const QString& chiave) {
    static const QStringList kDiRiga = {
        QStringLiteral("ASCENDENTE"), QStringLiteral("DISCENDENTE"), QStringLiteral("INFORMAZIONI"),
        QStringLiteral("NUCLEO"),     QStringLiteral("APRI"),        QStringLiteral("SELEZIONA"),
        QStringLiteral("ELIMINA"),    QStringLiteral("ANTEPRIMA")};
    return kDiRiga.contains(chiave);
}

int FinestraElenco::RigaDaChiave(const QString& chiave) const { return modello_->RigaDaChiave(chiave); }

QString FinestraElenco::Testo(int riga, int colonna) const { return modello_->Testo(riga, colonna); }

void FinestraElenco::ImpostaTesto(int riga, int colonna, const QString& testo) {
    modello_->ImpostaTesto(riga, colonna, testo);
}

int FinestraElenco::AggiungiRiga(const QString& chiave) { return modello_->AggiungiRiga(chiave); }

void FinestraElenco::RimuoviRiga(int riga) { modello_->RimuoviRiga(riga); }

void FinestraElenco::SelezionaRiga(int riga) {
    const int v = modello_->RigaVista(riga);
    if (v < 0) return;
    const QModelIndex i = modello_->index(v, 0);
    selezioneInterna_ = true;
    ListView1->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    selezioneInterna_ = false;
    ListView1->scrollTo(i);
}

bool FinestraElenco::PulsanteAbilitato(int pulsante) const {
    return pulsante > 0 && pulsante < Buttons.size() && Buttons[pulsante] && Buttons[pulsante]->isEnabled();
}

void FinestraElenco::Svuota() { modello_->Svuota(); }

void FinestraElenco::Ordinamento(bool attivo) { modello_->Ordinamento(attivo); }

int FinestraElenco::NumeroColonne() const { return modello_->columnCount(); }

QString FinestraElenco::Intestazione(int colonna) const { return modello_->Intestazione(colonna); }

void FinestraElenco::ImpostaIntestazione(int colonna, const QString& testo) {
    modello_->ImpostaIntestazione(colonna, testo);
}

int FinestraElenco::PosizioneColonna(int colonna) const { return ListView1->header()->visualIndex(colonna); }

// Buttons by position from 1, as the toolbar's own button collection counts them.
void FinestraElenco::ImpostaSuggerimento(int pulsante, const QString& testo) {
    if (pulsante > 0 && pulsante < Buttons.size() && Buttons[pulsante])
        Buttons[pulsante]->setToolTip(testo);
}

void FinestraElenco::ImpostaData(int riga, int colonna, std::optional<double> giorno) {
    modello_->ImpostaData(riga, colonna, giorno, TestoDataElenco(giorno));
}

void FinestraElenco::ImpostaTesto1(const QString& testo) {
    infoSegue_ = false;
    Text1->setPlainText(testo);
}

bool FinestraElenco::RiempiElenco() {
    infoSegue_ = false;
    restoDa_.clear();
    riempimento_ = true;
    const bool fatto = Riempi();
    riempimento_ = false;
    return fatto;
}

bool FinestraElenco::RiempiElencoApertura(bool& completo) {
    infoSegue_ = false;
    restoDa_.clear();
    riempimento_ = true;
    const bool fatto = RiempiInizio(kRighePrimaSchermata, completo);
    riempimento_ = false;
    if (fatto && !completo) restoDa_ = ArchivioCorrente;
    return fatto;
}

void FinestraElenco::CompletaRiempimento() {
    restoInCoda_ = false;
    const QString archivio = std::exchange(restoDa_, QString());
    // Another archive became current meanwhile: its opening reads its own rows.
    if (archivio.isEmpty() || !StessoFile(archivio, ArchivioCorrente)) return;
    const QString scelta = modello_->Chiave(RigaSelezionata());
    // The first screen stays in view while the whole list is read (the progress bar's
    // turns would otherwise draw the emptied list).
    ListView1->setUpdatesEnabled(false);
    const bool fatto = RiempiElenco();
    ListView1->setUpdatesEnabled(true);
    ImpostaArchivio(fatto ? ArchivioCorrente : QString());
    // The row the user is on stays chosen; the list's first row otherwise.
    int riga = scelta.isEmpty() ? -1 : modello_->RigaDaChiave(scelta);
    if (riga < 0) riga = modello_->RigaTabella(0);
    if (riga >= 0) SelezionaRiga(riga);
    if (impostata_) setWindowTitle(Didascalia());
}

// ---- States ---------------------------------------------------------------------------

QString FinestraElenco::ChiaveRigaCorrente() const {
    const int riga = RigaSelezionata();
    return riga >= 0 ? modello_->Chiave(riga) : QString();
}

void FinestraElenco::TornaAllaRiga(const QString& chiave) {
    const int riga = chiave.isEmpty() ? -1 : RigaDaChiave(chiave);
    if (riga >= 0) {
        SelezionaRiga(riga);
        return;
    }
    // No row to go back to: the next showing starts on its first row, as it would have.
    selezioneInterna_ = true;
    ListView1->selectionModel()->clear();
    selezioneInterna_ = false;
}

void FinestraElenco::Disattiva() {
    if (std::exchange(perScelta_, false)) {
        // A choice left without its row handed back: whoever waits links nothing.
        if (!consegnata_) EsitoInCorso() = {.annullato = 1};
        // The row the pick ended on, where the next pick starts. The hand-back may still
        // read it: the browsing row comes back when browsing shows the list again.
        rigaScelta_ = ChiaveRigaCorrente();
    }
    impostata_ = false;
    if (isVisible()) {
        SalvaMisure();
        posto_ = pos();
    }
    int modo = 1;
    Pulsanti(modo);
    if (isVisible()) infoAllaChiusura_ = infoSegue_;
    hide();
    if (Tipo() >= 0 && Tipo() < int(StatoElenchi.size())) StatoElenchi[size_t(Tipo())] = 2;
    // A family pick prepared for this list ends with its showing, chosen or not.
    if (Tipo() == 10) ChiudiSceltaFamiglia();
    pila_.Esci();
}

void FinestraElenco::SceltaConsegnata(const EsitoFinestra& esito) {
    consegnata_ = true;
    EsitoInCorso() = esito;
}

void ConsegnaScelta(ElencoRecord* elenco, const EsitoFinestra& esito) {
    if (auto* f = dynamic_cast<FinestraElenco*>(elenco)) f->SceltaConsegnata(esito);
}

void FinestraElenco::Scarica() {
    Disattiva();
    setEnabled(true);
}

void FinestraElenco::Ricarica::ArchivioRicaricato(const QString& archivio, bool cambiato) {
    if (cambiato && StessoFile(f_->stampo_, archivio)) f_->stampo_.clear();
}

void FinestraElenco::Ricarica::FormaDateCambiata() {
    // Only a list with a date column shows dates. A hidden one reads its rows again at
    // its next showing; one in view does so now, keeping the row the user was on.
    if (f_->modello_->ColonnaData() < 0 || f_->stampo_.isEmpty()) return;
    if (!f_->isVisible() || !StessoFile(f_->stampo_, ArchivioCorrente)) {
        f_->stampo_.clear();
        return;
    }
    const int prima = f_->RigaSelezionata();
    const QString chiave = prima >= 0 ? f_->modello_->Chiave(prima) : QString();
    f_->stampo_.clear();
    if (f_->RiempiElenco()) f_->stampo_ = ArchivioCorrente;
    if (const int riga = chiave.isEmpty() ? -1 : f_->RigaDaChiave(chiave); riga >= 0) f_->SelezionaRiga(riga);
}

void FinestraElenco::showEvent(QShowEvent* e) {
    // A showing starts with its pick done; the window system's own showings (a restore)
    // go on with the one under way.
    if (!e->spontaneous()) {
        EsitoInCorso() = {.annullato = 0};
        perScelta_ = SelezioneSegueLista != 1;
        consegnata_ = false;
        // Browsing and picking each keep their own row: a pick starts where the last pick
        // ended, and browsing goes on from the row it was on before a pick.
        if (perScelta_ != ultimaPerScelta_) {
            if (perScelta_) rigaNavigazione_ = ChiaveRigaCorrente();
            else TornaAllaRiga(rigaNavigazione_);
            ultimaPerScelta_ = perScelta_;
        }
        if (perScelta_ && !rigaScelta_.isEmpty() && RigaDaChiave(rigaScelta_) >= 0) SelezionaRiga(RigaDaChiave(rigaScelta_));
    }
    if (Tipo() >= 0 && Tipo() < int(StatoElenchi.size())) StatoElenchi[size_t(Tipo())] = 1;
    if (!pila_.Presente()) impostata_ = false;
    ImpostaCaratteriForm(this);
    RipristinaMisure();
    // Shown again (after the editor opened from it closed, or at the next choice), the list
    // stands where the user left it, not where a dialog would be placed anew.
    if (posto_) move(*posto_);
    QDialog::showEvent(e);
    // The first resize comes before the window counts as visible.
    Form_Resize();
}

void FinestraElenco::closeEvent(QCloseEvent* e) {
    // The close box hides the list like its own command: it is kept for the next choice.
    LasciaSelezione(0);
    Disattiva();
    AnnullaAllaChiusura();
    Consegna();
    setEnabled(true);
    e->ignore();
}

void FinestraElenco::AzzeraEsitoAzione() {
    EsitoInCorso() = {};
}

void FinestraElenco::ConcludiAzione(bool annullato) {
    if (!EsitoInCorso().annullato) EsitoInCorso().annullato = annullato ? 1 : 0;
}

void FinestraElenco::AnnullaAllaChiusura() {
    // A choice without its row ended cancelled as the list hid; a family editor that
    // opened the list sees any closing by the close box so.
    if (chiamante_ == TipoRecord::Fam) EsitoInCorso().annullato = 1;
}

void FinestraElenco::done(int r) {
    // Esc: the list hides as by its close box.
    Disattiva();
    Consegna();
    QDialog::done(r);
}

bool FinestraElenco::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Form_Activate();
    return QDialog::event(e);
}

void FinestraElenco::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    if (isVisible()) Form_Resize();
}

void FinestraElenco::keyReleaseEvent(QKeyEvent* e) {
    Form_KeyUp(e->key());
    QDialog::keyReleaseEvent(e);
}

bool FinestraElenco::eventFilter(QObject* o, QEvent* e) {
    SeguiClicRighe(o, e, ListView1, [this](Qt::MouseButton b) { ListView1_MouseDown(b); },
                   [this](Qt::MouseButton b) { ListView1_MouseUp(b); });
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (o == ListView1 && (tasto == Qt::Key_F6 || tasto == Qt::Key_F7 || tasto == Qt::Key_F8)) {
            ListView1_KeyDown(tasto);
            return true;
        }
        // Enter on a row does what a double click does: choose it, or open it.
        if (o == ListView1 && (tasto == Qt::Key_Return || tasto == Qt::Key_Enter)) {
            if (ListView1->currentIndex().isValid()) ListView1_DblClick();
            return true;
        }
        break;
    }
    case QEvent::Paint:
        // The first screen is drawn: the rest of the rows follows at the next turn.
        if (o == ListView1->viewport() && !restoDa_.isEmpty() && !restoInCoda_) {
            restoInCoda_ = true;
            // A moment later: the window system has the drawn screen before the reading starts.
            QTimer::singleShot(100, this, [this] { CompletaRiempimento(); });
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// ---- The frame's events ---------------------------------------------------------------

void FinestraElenco::rigaAttiva() {
    if (NumeroRighe() == 0) {
        ListaVuota = 1;
        return;
    }
    if (!ListView1->currentIndex().isValid() && modello_->rowCount() > 0)
        SelezionaRiga(modello_->RigaTabella(0));
    ListView1_ItemClick();
    ListaVuota = 0;
}

void ElencoInVista(int tipo) {
    TipoRecordCorrente = quint8(tipo);
    if (tipo >= 0 && tipo < int(StatoElenchi.size())) StatoElenchi[size_t(tipo)] = 1;
}

void FinestraElenco::Form_Activate() {
    // The window system may report an activation after the list was hidden.
    if (!isVisible()) return;
    if (!impostata_) {
        impostata_ = true;
        TipoFinestraAttiva = 0;
        ElencoInVista(Tipo());
        ListView1->setFocus();
        rigaAttiva();
        if (!pila_.Presente()) pila_.Entra(Elenco(Tipo()), true);
        const bool sfondo = !FileSfondo->isEmpty() && QFileInfo::exists(FileSfondo);
        ListView1->viewport()->setStyleSheet(
            sfondo ? QStringLiteral("background-image: url(\"%1\");").arg(FileSfondo) : QString());
        setWindowTitle(Didascalia());
        // The buttons speak the language of now, which may have changed while the list was hidden.
        for (QAction* a : std::as_const(Buttons))
            if (a) a->setText(VocStr(a->property("testo").toInt()));
        IntestaSelettore(Tipo());
        // Shown again, an information box that described the current row when the list was
        // hidden goes on following it (the headings, written at each showing, put its hint there),
        // and describes the row the list highlights now.
        if (std::exchange(infoAllaChiusura_, false)) {
            infoSegue_ = true;
            if (RigaSelezionata() >= 0) MostraInfoRapida();
        }
    } else if (RiattivaRiga()) {
        rigaAttiva();
    }
    // On every activation the quick information, while loaded, stands beside the list.
    AffiancaInfo(this);
}

void FinestraElenco::Form_Resize() {
    const float tpp = TwipPerPixelSchermo();
    const MisureElenco m = Misure(twip(width(), tpp), twip(height(), tpp),
                                               twip(Toolbar1->sizeHint().height(), tpp), int(MetricaSistema(4)));
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
    ListView1->setGeometry(pixel(m.listaSinistra, tpp), pixel(m.listaAlto, tpp), std::max(0, pixel(m.listaLarghezza, tpp)),
                           std::max(0, pixel(m.listaAltezza, tpp)));
    const int altezzaInfo = std::max(0, height() - pixel(m.infoAlto, tpp) - 4);
    Text1->setGeometry(pixel(m.infoSinistra, tpp), pixel(m.infoAlto, tpp), std::max(0, pixel(m.infoLarghezza, tpp)),
                       altezzaInfo);
    const int alta = pixel(m.altezzaFinestra, tpp);
    if (alta != height()) resize(width(), alta);
}

void FinestraElenco::Form_KeyUp(int tasto) {
    if (tasto == Qt::Key_F1) MostraGuida(PaginaGuida());
}

void FinestraElenco::ListView1_ColumnClick(int colonna) { OrdinaColonna(ListView1, colonna); }

void FinestraElenco::ListView1_ItemClick() {
    const int riga = NumeroRighe() > 0 ? RigaSelezionata() : -1;
    if (riga < 0) return;
    const QString id = IdRiga(riga);
    Scelta scelta{.riga = id, .didascalia = DidascaliaRiga(riga)};
    if (SelezioneSegueLista == 1) scelta.id = id;
    CambiaSelezione(scelta);
    presenter().statusPanel(3, id);
    IdCollegato = IdCorrente;
}

void FinestraElenco::ListView1_DblClick() {
    if (NumeroRighe() == 0) return;
    const int seleziona = IndicePulsante(QStringLiteral("SELEZIONA"));
    PremiPulsante(PulsanteAbilitato(seleziona) ? seleziona : IndicePulsante(QStringLiteral("APRI")));
}

void FinestraElenco::ListView1_KeyDown(int tasto) {
    if (tasto == Qt::Key_F6) {
        if (NumeroRighe() > 0) {
            EsitoInCorso() = {};
            CambiaMarcatura();
        }
    } else if (tasto == Qt::Key_F7) {
        InfoRapidaPronta = true;
        if (NumeroRighe() > 0) ListView1_MouseUp(Qt::LeftButton);
    } else if (tasto == Qt::Key_F8) {
        ListView1_MouseUp(Qt::RightButton);
    }
}

void FinestraElenco::ListView1_MouseDown(Qt::MouseButton pulsante) {
    if (pulsante == Qt::LeftButton) AvviaAttesaInfo();
}

void FinestraElenco::ListView1_MouseUp(Qt::MouseButton pulsante) {
    ImpostaAzioneSuScelta(true);
    auto azione = IniziaAzione();
    if (pulsante == Qt::RightButton) {
        // The popup runs above the list: an item chosen in it does not put the main
        // window into its busy state, which nothing would lift once the popup is gone.
        const bool scelta = PulsanteAbilitato(IndicePulsante(QStringLiteral("SELEZIONA")));
        // The popup's items act on the highlighted row; browsing, with rows and none
        // highlighted, there is nothing for them to act on. Browsing, the row is the
        // current record.
        const bool riga = PrendiRigaEvidenziata(!scelta);
        if (!scelta && !riga && NumeroRighe() > 0) return;
        // The popup's items act from the list, whichever window opened it (a nucleus
        // would have "Apri" wait for the nucleus's own follow-up).
        FormAttiva = Elenco(Tipo());
        FuoriMenuContesto = 0;
        SoloSottomenu = 1;
        CambiaSelezione({.tag = TagElenco(), .fonte = 0});
        if (scelta) {
            // A choice: the main window's popup offers "Seleziona" (on a highlighted row)
            // and "Nuovo".
            ContestoMenu = 13;
            if (MenuPrincipale) {
                MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 1, riga);
                MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 2, true);
            }
        } else {
            ArrangiaMenuAlbero();
        }
        ListaVuota = NumeroRighe() == 0 ? 1 : 0;
        const EsitoMenu voce = MenuContestoDellaLista();
        azione.Concludi(voce.annullato);
        if (SoloSottomenu == 1) {
            SoloSottomenu = 0;
        } else if ((VoceAzioneSuScelta == 7 || VoceAzioneSuScelta == 9) && AzioneSuScelta) {
            ImpostaAzioneSuScelta(false);
            azione.Concludi(ApriFinestraPreparata(TipoRecord::Tipo(TipoSelettore), *voce.azione).Annullato());
        }
        FuoriMenuContesto = 1;
        return;
    }
    if (!InfoRapidaPronta) return;
    const QString id = IdEvidenziato();
    if (id.isEmpty()) return;
    MostraInfoRapida();
    // From now on the box follows the current row.
    infoSegue_ = true;
    RegistraCronologia(id, QString());
    InfoRapidaPronta = false;
}

namespace {

// The views open in the main window, and the one active of each kind: a popup item that
// opens or brings up a view changes it.
std::vector<const void*> VisteAperte() {
    std::vector<const void*> viste;
    const auto aggiungi = [&viste](const auto& tabella) {
        viste.push_back(tabella.Attiva());
        for (int r = 0; r < tabella.Righe(); ++r)
            if (tabella.InUso(r)) viste.push_back(tabella.Finestra(r));
    };
    aggiungi(FinestrePrincipali);
    aggiungi(FinestreAlbero);
    aggiungi(FinestreRelazione);
    aggiungi(Anteprime);
    return viste;
}

}  // namespace

EsitoMenu FinestraElenco::MenuContestoDellaLista() {
    const std::vector<const void*> prima = VisteAperte();
    const QPointer<FinestraElenco> io(this);
    quint8 soloAzione = 0;
    EsitoMenu voce = MostraMenuContesto(soloAzione);
    // A list waiting for a pick stays: its caller is still to be answered.
    const bool scelta = io && PulsanteAbilitato(IndicePulsante(QStringLiteral("SELEZIONA")));
    if (io && !scelta && isVisible() && VisteAperte() != prima) Disattiva();
    return voce;
}

void FinestraElenco::PremiPulsante(int indice) {
    if (indice <= 0 || indice >= Buttons.size() || !Buttons[indice]) return;
    const QString chiave = Buttons[indice]->data().toString();
    // A command on a row acts on the highlighted one, made the selection here for the menu
    // items it runs; with none highlighted it does nothing. A pick hands the row back
    // without making it the current record unless browsing follows the list.
    if (ComandoDiRiga(chiave) && !PrendiRigaEvidenziata(chiave != QLatin1String("SELEZIONA"))) return;
    QPointer<FinestraElenco> io(this);
    const bool disabilita = DisabilitaInAzione();
    if (disabilita) setEnabled(false);
    {
        auto azione = IniziaAzione();
        azione.Concludi(Toolbar1_ButtonClick(chiave));
    }
    if (io && disabilita) setEnabled(true);
}

// ---- What a list may tell differently --------------------------------------------------

MisureElenco FinestraElenco::Misure(int larghezza, int altezza, int altezzaToolbar, int didascaliaPiccola) const {
    return CalcolaMisureElenco(larghezza, altezza, altezzaToolbar, didascaliaPiccola);
}

QString FinestraElenco::IdRiga(int riga) const { return Testo(riga, kColonnaId); }

QString FinestraElenco::DidascaliaRiga(int riga) const {
    return Testo(riga, kColonnaNome) + QLatin1Char('/') + Testo(riga, kColonnaCognome);
}

QString FinestraElenco::TagElenco() const { return TagDaTipoRecord(Tipo()); }

QString FinestraElenco::Didascalia() const {
    constexpr int kTestoIndividui = 245;
    return QStringLiteral("%1 %2 %3").arg(NumeroRighe()).arg(VocStr(kTestoIndividui), ArchivioCorrente);
}

QString FinestraElenco::PaginaGuida() const { return QStringLiteral("Elenchi.htm"); }

EsitoFinestra FinestraElenco::ApriEditorDaElenco(TipoRecord::Tipo tipo, const Apertura& apertura) {
    const QPointer<FinestraElenco> io(this);
    EsitoFinestra esito = ApriFinestraRecord(tipo, apertura);
    if (io) io->RiapriDopoEditor();
    return esito;
}

}  // namespace stirpo
