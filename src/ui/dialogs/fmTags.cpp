#include "ui/dialogs/fmTags.h"

#include "dates/Condivise.h"
#include "dialogs/Dizionario.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "ui/dialogs/widgets/SceltaDizionario.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/Metriche.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/IconeTag.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QToolBar>
#include <QTreeWidget>
#include <cmath>

namespace stirpo {

namespace {

const QString kPaginaGuida = QStringLiteral("fmTags.htm");
constexpr int kSeleziona = 3;
constexpr int kEvento = 5;
constexpr int kTestoSuggerimento = 34;
constexpr int kProprieta = Qt::UserRole + 1;   // a button's picture number

int twip(double pixel, float tpp) { return int(std::lround(pixel * tpp)); }
int pixel(int twip, float tpp) { return int(std::lround(twip / tpp)); }

// Opens the event or object editor that the choice of tag asked for, on the selection in the
// mode of the choice made in a dictionary opened as apertura says, under the row chiave
// the choice goes under; the record the editor showed when it closed.
QString apriEditoreChiesto(int tipo, const QString& tag, const Apertura& apertura, const Variante& chiave) {
    const EsitoFinestra esito = ApriFinestraRecord(
        TipoRecord::Tipo(tipo), {.modo = ModoScelta(tag, apertura.modo), .id = apertura.id, .tag = apertura.tag, .chiave = chiave});
    // The dictionary, if still loaded, hands the next tag back.
    if (FinestraTags) ImpostaTipoSelettore(11);
    return esito.id;
}

bool uguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The dictionary's rows sort by their text without regard to case.
class RigaTag : public QTreeWidgetItem {
public:
    RigaTag() : QTreeWidgetItem(UserType) {}
    bool operator<(const QTreeWidgetItem& altra) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(c).compare(altra.text(c), Qt::CaseInsensitive) < 0;
    }
};

}  // namespace

fmTags::fmTags(const Apertura& apertura, QWidget* parent)
    : QDialog(parent), apertura_(apertura), chiaveScelta_(apertura.chiave), recordScelto_(apertura.id) {
    setObjectName(NomeFinestra(Editor(TipoRecord::Tags)));
    creaControlli();
    registrazione_.Occupa(this);
    Form_Load();
}

fmTags::~fmTags() {
    if (!scaricata_) Form_Unload();
}

void fmTags::creaControlli() {
    const float tpp = TwipPerPixelSchermo();
    resize(pixel(7800, tpp), pixel(6600, tpp));
    Toolbar1 = Nuovo<QToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->installEventFilter(this);
    Toolbar1->setMouseTracking(true);
    Buttons = {nullptr};
    aggiungiPulsante(QStringLiteral("NUOVO"), 37, 90);
    aggiungiPulsante(QStringLiteral("APRI"), 31, 92);
    aggiungiPulsante(QStringLiteral("SELEZIONA"), 26, 192);
    aggiungiPulsante(QStringLiteral("ELIMINA"), 27, 125);
    aggiungiPulsante(QStringLiteral("EVENTO"), ImmagineEventoLibero, 480)->setCheckable(true);
    Toolbar1->addSeparator();
    Buttons << nullptr;
    aggiungiPulsante(QStringLiteral("OPZIONI"), 52, 127);
    // These keys have no action in the dictionary: shown, but off.
    for (int i : {1, 2, 4}) Buttons[i]->setEnabled(false);
    for (QAction* a : Buttons)
        if (a)
            if (QWidget* w = Toolbar1->widgetForAction(a)) {
                w->installEventFilter(this);
                w->setMouseTracking(true);
            }

    ListView1 = NuovaListaPiatta(this, QStringLiteral("ListView1"), 3);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FiltraEventi(ListView1, this);
    PreparaOrdinamento(ListView1);
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_ItemClick(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });

    lbTags = Nuovo<QLabel>(this, QStringLiteral("lbTags"));
    lbTags->setWordWrap(true);
    lbTags->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbTags->setTextFormat(Qt::PlainText);
}

// A button without a picture of its own shows its tooltip's text.
QAction* fmTags::aggiungiPulsante(const QString& chiave, int immagine, int testo) {
    const int indice = int(Buttons.size());
    QAction* a = Toolbar1->addAction(VocStr(testo));
    a->setToolTip(VocStr(testo));
    a->setObjectName(QStringLiteral("Buttons_%1").arg(indice));
    a->setData(chiave);
    connect(a, &QAction::triggered, this, [this, indice] { Toolbar1_ButtonClick(indice); });
    Buttons << a;
    impostaImmagine(indice, immagine);
    return a;
}

void fmTags::impostaImmagine(int indice, int immagine) {
    QAction* a = Buttons.value(indice);
    if (!a) return;
    a->setProperty("immagine", immagine);
    const QIcon icona = ImmagineBarra(immagine);
    a->setIcon(icona);
}

int fmTags::ImmaginePulsante(int indice) const {
    QAction* a = Buttons.value(indice);
    return a ? a->property("immagine").toInt() : 0;
}

// ---- Loading ---------------------------------------------------------------------------

void fmTags::Form_Load() {
    ImpostaCaratteriForm(this);
    StatoElenchi[11] = 1;
    // While loaded it is the list window of its kind: the hand-back gives it the tag chosen.
    TipoRecordCorrente = 11;
    ImpostaTipoSelettore(TipoRecord::Tags);
    ChiusuraDaComando = 0;
    pila_.Entra(Editor(TipoRecord::Tags), true);
    setWindowTitle(DidascaliaDizionario(TagsDaMenu, apertura_.azione, NomeCorrente));
    const bool sfondo = !FileSfondo->isEmpty() && QFileInfo::exists(FileSfondo);
    ListView1->viewport()->setStyleSheet(sfondo ? QStringLiteral("background-image: url(\"%1\");").arg(FileSfondo)
                                                : QString());
    Buttons[kSeleziona]->setEnabled(SelezioneDizionarioAbilitata(TagsDaMenu, TipoFinestraAttiva, apertura_.azione));
    riempi();
    if (ListView1->topLevelItemCount() > 0) {
        ImponiEvento(false, false);
    } else {
        // Nothing to classify: the button stays as for a tag that is no event.
        PulsanteEvento(false, 40, false, VocStr(480));
    }
    IntestaSelettore(11);
    lbTags->setText(VocStr(kTestoSuggerimento));
}

void fmTags::riempi() {
    // The dictionary offers the tags that fit the row the window was opened on.
    const ContestoTag c{apertura_.tag, apertura_.chiave.toString(), apertura_.id, SelezioneRecord};
    QVector<VoceTag> righe;
    try {
        if (!DbArchivio) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("no archive is open"));
        righe = RigheDizionario(*DbArchivio, c, TagsDaMenu, apertura_.azione, CodiceLingua);
    } catch (const std::exception& e) {
        // The window opens all the same, with nothing to choose.
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("fmTags.Form_Load"), 10);
        righe.clear();
    }
    QList<QTreeWidgetItem*> voci;
    voci.reserve(righe.size());
    for (const VoceTag& v : righe) {
        auto* r = new RigaTag;
        r->setText(colonne::kTagNome, v.TagNome);
        r->setIcon(colonne::kTagNome, ImmagineTag(IconaTag(v.TagId)));
        r->setData(colonne::kTagNome, kProprieta, int(IconaTag(v.TagId)));
        r->setText(colonne::kTagId, v.TagId);
        r->setText(colonne::kTagTipo, v.TagDescr);
        // A type longer than its column reads whole under the pointer.
        r->setToolTip(colonne::kTagTipo, v.TagDescr);
        voci << r;
    }
    ListView1->addTopLevelItems(voci);
    // The name and the tag as wide as the longest in the language in use; the type takes
    // what is left.
    ListView1->resizeColumnToContents(colonne::kTagNome);
    ListView1->resizeColumnToContents(colonne::kTagId);
    if (!voci.isEmpty()) ListView1->setCurrentItem(voci.first());
}

// ---- DizionarioTag ---------------------------------------------------------------------

std::optional<QString> fmTags::TagSelezionato() const {
    const QTreeWidgetItem* r = ListView1->currentItem();
    if (!r) return std::nullopt;
    return r->text(colonne::kTagId);
}

void fmTags::PulsanteEvento(bool abilitato, int immagine, bool premuto, const QString& suggerimento) {
    QAction* a = Buttons[kEvento];
    a->setEnabled(abilitato);
    impostaImmagine(kEvento, immagine);
    {
        const QSignalBlocker b(a);
        a->setChecked(premuto);
    }
    a->setToolTip(suggerimento);
}

void fmTags::ImpostaIntestazione(int colonna, const QString& testo) {
    if (colonna >= 0 && colonna < ListView1->columnCount()) ListView1->headerItem()->setText(colonna, testo);
}

void fmTags::ImpostaSuggerimento(int pulsante, const QString& testo) {
    if (QAction* a = Buttons.value(pulsante)) a->setToolTip(testo);
}

// ---- Closing -----------------------------------------------------------------------------

void fmTags::Form_QueryUnload(int modo) {
    if (!sceltaDecisa_ && ChiusuraDizionarioAnnullata(modo, ChiusuraDaComando, StatoElenchi[4], recordScelto_))
        EsitoInCorso().annullato = 1;
}

void fmTags::Form_Unload() {
    if (scaricata_) return;
    scaricata_ = true;
    aperto_.Rilascia();
    StatoElenchi[11] = 0;
    TagsDaMenu = false;
    pila_.Esci();
    registrazione_.Rilascia();
}

void fmTags::chiudi(int modo) {
    if (scaricata_) return;
    Form_QueryUnload(modo);
    Consegna();
    Form_Unload();
    QDialog::done(modo == 0 ? Rejected : Accepted);
}

void fmTags::Scarica() { chiudi(1); }

// The close box and Escape.
void fmTags::reject() { chiudi(0); }

// ---- Layout and keys ------------------------------------------------------------------

void fmTags::Form_Resize() {
    if (ridimensiona_) return;
    const float tpp = TwipPerPixelSchermo();
    const MisureDizionario m = CalcolaMisureDizionario(twip(width(), tpp), twip(height(), tpp),
                                                       twip(Toolbar1->sizeHint().height(), tpp), int(MetricaSistema(4)));
    Toolbar1->setGeometry(0, 0, width(), Toolbar1->sizeHint().height());
    const int alta = pixel(m.altezzaFinestra, tpp);
    if (alta != height()) {
        ridimensiona_ = true;
        resize(width(), alta);
        ridimensiona_ = false;
    }
    const int altezzaLista = m.cambiaAltezzaLista ? std::max(0, pixel(m.listaAltezza, tpp)) : ListView1->height();
    ListView1->setGeometry(pixel(m.listaSinistra, tpp), pixel(m.listaAlto, tpp), std::max(0, pixel(m.listaLarghezza, tpp)),
                           altezzaLista);
    lbTags->setGeometry(pixel(m.notaSinistra, tpp), pixel(m.notaAlto, tpp), std::max(0, pixel(m.notaLarghezza, tpp)),
                        pixel(m.notaAltezza, tpp));
}

void fmTags::Form_KeyUp(int tasto) {
    if (tasto == Qt::Key_F1) MostraGuida(kPaginaGuida);
}

void fmTags::keyReleaseEvent(QKeyEvent* e) {
    Form_KeyUp(e->key());
    QDialog::keyReleaseEvent(e);
}

void fmTags::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Form_Resize();
}

void fmTags::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    Form_Resize();
}

bool fmTags::eventFilter(QObject* o, QEvent* e) {
    SeguiClicRighe(o, e, ListView1, [this](Qt::MouseButton b) { ListView1_MouseDown(b); },
                   [this](Qt::MouseButton b) { ListView1_MouseUp(b); });
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (o == ListView1 && (tasto == Qt::Key_F7 || tasto == Qt::Key_F8)) {
            ListView1_KeyDown(tasto);
            return true;
        }
        break;
    }
    case QEvent::MouseMove:
        if (o == Toolbar1) {
            Toolbar1_MouseMove(static_cast<QMouseEvent*>(e)->position().toPoint());
        } else if (auto* w = qobject_cast<QWidget*>(o); w && w->parentWidget() == Toolbar1) {
            Toolbar1_MouseMove(w->mapTo(Toolbar1, static_cast<QMouseEvent*>(e)->position().toPoint()));
        }
        break;
    default:
        break;
    }
    return QDialog::eventFilter(o, e);
}

// ---- The list ------------------------------------------------------------------------------

void fmTags::ListView1_ColumnClick(int colonna) { OrdinaColonna(ListView1, colonna); }

void fmTags::ListView1_ItemClick() {
    if (!PulsanteDestro) ImponiEvento(false, false);
    PulsanteDestro = false;
}

void fmTags::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() > 0 && Buttons[kSeleziona]->isEnabled()) Toolbar1_ButtonClick(kSeleziona);
}

void fmTags::mostraNota() {
    const std::optional<QString> tag = TagSelezionato();
    if (!tag) return;
    try {
        lbTags->setText(NotaTag(*tag));
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("fmTags.NotaTag"), 0);
    }
}

void fmTags::ListView1_KeyDown(int tasto) {
    if (tasto == Qt::Key_F7) mostraNota();
    else if (tasto == Qt::Key_F8) ListView1_MouseUp(Qt::RightButton);
}

void fmTags::ListView1_MouseDown(Qt::MouseButton pulsante) {
    if (pulsante == Qt::RightButton) PulsanteDestro = true;
    else AvviaAttesaInfo();
}

void fmTags::ListView1_MouseUp(Qt::MouseButton pulsante) {
    if (pulsante != Qt::RightButton) {
        if (!InfoRapidaPronta) return;
        mostraNota();
        InfoRapidaPronta = false;
        return;
    }
    if (!TagSelezionato()) return;
    ImponiEvento(false, false);
    if (TagsDaMenu) return;
    menuSeleziona();
}

// The main window's Seleziona popup over the dictionary, and what follows the item chosen.
void fmTags::menuSeleziona() {
    QPointer<fmTags> io(this);
    if (MenuPrincipale) {
        MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 1, true);
        MenuPrincipale->AbilitaVoce(QStringLiteral("mnuSelezionaItem"), 2, false);
    }
    TagScelto = TagSelezionato().value_or(QString());
    SoloSottomenu = 1;
    editoreChiesto_ = 0;
    const std::optional<EsitoMenu> voce =
        MenuPrincipale ? MenuPrincipale->MostraPopup(QStringLiteral("mnuSeleziona"), objectName()) : std::nullopt;
    if (!io || SoloSottomenu == 1) return;
    const bool annullato = voce && voce->annullato;
    if (FormAttiva == Editor(TipoRecord::Sour)) {
        ChiusuraDaComando = 1;
        TagScelto = TagSelezionato().value_or(QString());
        ImpostaAzioneSuScelta(false);
        editoreChiesto_ = 0;
        mnuSelezionaFn(Variante(1));
    } else if (editoreChiesto_ == TipoRecord::Even || (ModoEvento != 0 && !annullato)) {
        apriEditore(TipoRecord::Even);
    } else if (editoreChiesto_ == TipoRecord::Obje) {
        apriEditore(TipoRecord::Obje);
        if (io) Scarica();
        return;
    }
    if (io && apertura_.DaFinestra(TipoRecord::Sour)) Scarica();
}

// ---- The toolbar ---------------------------------------------------------------------------

void fmTags::Toolbar1_ButtonClick(int indice) {
    QAction* a = Buttons.value(indice);
    if (!a) return;
    const QString chiave = a->data().toString();
    const bool scelta = chiave == QLatin1String("SELEZIONA");
    // Nothing is chosen while no row is: the list may have rows and no selection.
    if (scelta && !TagSelezionato()) return;
    if (scelta) seleziona();
    else if (chiave == QLatin1String("EVENTO")) evento();
    else if (chiave == QLatin1String("OPZIONI")) MostraConServizio(Servizi().MostraOpzioni);
}

void fmTags::seleziona() {
    QPointer<fmTags> io(this);
    ChiusuraDaComando = 1;
    TagScelto = *TagSelezionato();
    ImpostaAzioneSuScelta(false);
    editoreChiesto_ = 0;
    mnuSelezionaFn(Variante(1));
    if (!io) return;
    if (editoreChiesto_ == TipoRecord::Even) {
        apriEditore(TipoRecord::Even);
    } else if (editoreChiesto_ == TipoRecord::Obje) {
        apriEditore(TipoRecord::Obje);
        if (io) Scarica();
        return;
    }
    // The source editor that opened the dictionary has its tag: the dictionary closes.
    if (io && apertura_.DaFinestra(TipoRecord::Sour)) Scarica();
}

void fmTags::apriEditore(int tipo) {
    const QString id = apriEditoreChiesto(tipo, TagScelto, apertura_, chiaveScelta_);
    // The request does not outlive the opening.
    editoreChiesto_ = 0;
    if (!id.isEmpty()) recordScelto_ = id;
}

void fmTags::evento() {
    QAction* a = Buttons[kEvento];
    if (a->isChecked()) {
        impostaImmagine(kEvento, ImmagineEventoPremuto);
        ModoEvento = 2;
    } else {
        impostaImmagine(kEvento, ImmagineEventoLibero);
        ModoEvento = 0;
    }
}

void fmTags::Toolbar1_MouseMove(const QPoint& punto) {
    QAction* a = Buttons[kEvento];
    if (!a->isEnabled()) {
        a->setToolTip(VocStr(490));
        return;
    }
    const QRect r = Toolbar1->actionGeometry(a);
    const bool dentro = punto.x() > r.left() && punto.x() < r.right() && punto.y() > r.top() && punto.y() < r.bottom();
    if (!dentro) return;
    const int immagine = ImmaginePulsante(kEvento);
    if (immagine == ImmagineEventoLibero) a->setToolTip(VocStr(481));
    else if (immagine == ImmagineEventoPremuto) a->setToolTip(VocStr(480));
}

EsitoFinestra ApriDizionario(const Apertura& apertura) {
    fmTags dizionario(apertura, QApplication::activeWindow());
    dizionario.AllaChiusura = RiportaEsito;
    if (!dizionario.Scaricata()) dizionario.exec();
    // What the closing decided is in the shared flags already; the value also carries the
    // tag handed back to an editor.
    return {.scelto = dizionario.Esito().scelto};
}

}  // namespace stirpo
