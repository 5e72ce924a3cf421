#include "ui/dialogs/fmTesto.h"

#include "dates/Condivise.h"
#include "editors/records/RigheRecord.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/ArchivioAccanto.h"
#include "store/CartelleDati.h"
#include "store/Chiavi.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/Transazioni.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/DomandaChiusura.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/FinestreRelazione.h"
#include "windows/TestoRelazione.h"

#include <QApplication>

#include <utility>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace stirpo {

namespace {

const QString kPaginaGuida = QStringLiteral("fmTesto.htm");
constexpr int kArchivioIlleggibile = 10691;
constexpr int kRuoloVuoto = Qt::UserRole;         // the row of the empty value
constexpr int kTwipDidascalia = 330;              // the caption bar the heights include
constexpr int kLarghezzaFinestra = 7935;
constexpr int kMassimaLunghezza = 32767;

bool nomeUguale(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

// The counts sort as numbers, the values as texts.
class RigaValore : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& altra) const override {
        const int c = treeWidget() ? treeWidget()->sortColumn() : 0;
        if (c == 1) return text(1).toLongLong() < altra.text(1).toLongLong();
        return text(c).compare(altra.text(c), Qt::CaseInsensitive) < 0;
    }
};

void sfondo(QTreeWidget* lista) {
    const QPixmap p = FileSfondo->isEmpty() || !QFileInfo(FileSfondo).isFile() ? QPixmap() : QPixmap(FileSfondo);
    if (p.isNull()) return;
    QPalette pal = lista->palette();
    pal.setBrush(QPalette::Base, QBrush(p));
    lista->setPalette(pal);
}

void nonLeggibile(const QString& archivio, const std::exception& e) {
    ImpostaErrore(e);
    Chiedi({.testo = kArchivioIlleggibile, .icona = 2, .parametri = {archivio, ErroreAttivo.descrizione}});
}

}  // namespace

fmTesto::fmTesto(QWidget* parent) : QDialog(parent) {
    setObjectName(NomeFinestra(Editor(TipoRecord::Catalogo)));
    costruisci();
}

int fmTesto::px(int twip) const { return int(std::lround(twip * scala_ / std::max(1.0f, TwipPerPixel))); }

void fmTesto::metti(QWidget* w, int x, int y, int l, int a) { w->setGeometry(px(x), px(y), px(l), px(a)); }

void fmTesto::costruisci() {
    Text1 = Nuovo<QLineEdit>(this, QStringLiteral("Text1"));
    Frame2 = Nuovo<QFrame>(this, QStringLiteral("Frame2"));
    Command1 = NuovoPulsante(Frame2, QStringLiteral("Command1"));
    Command3 = NuovoPulsante(Frame2, QStringLiteral("Command3"));
    Command2 = NuovoPulsante(Frame2, QStringLiteral("Command2"));
    for (int i = 0; i < 2; ++i) {
        auto* c = Nuovo<QCheckBox>(Frame2, QStringLiteral("Check1_%1").arg(i));
        connect(c, &QCheckBox::clicked, this, [this, i] { Check1_Click(i); });
        Check1.push_back(c);
    }
    for (int i = 0; i < 2; ++i) {
        auto* f = Nuovo<QGroupBox>(this, QStringLiteral("Frame1_%1").arg(i));
        Frame1.push_back(f);
    }
    Combo1 = Nuovo<QComboBox>(Frame1[0], QStringLiteral("Combo1"));
    Combo1->installEventFilter(this);
    ListView1 = NuovaListaPiatta(Frame1[0], QStringLiteral("ListView1"), 2);
    ListView2 = Nuovo<QTreeWidget>(Frame1[0], QStringLiteral("ListView2"));
    ListView2->setColumnCount(1);
    ListView2->setRootIsDecorated(false);
    ListView2->setUniformRowHeights(true);
    Command4 = NuovoPulsante(Frame1[0], QStringLiteral("Command4"));
    Command5 = NuovoPulsante(Frame1[0], QStringLiteral("Command5"));
    Label2 = Nuovo<QLabel>(Frame1[1], QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    connect(Text1, &QLineEdit::textEdited, this, [this] {
        digitato_ = true;
        TestoModificato = 1;
    });
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        TestoModificato = 1;
        TestoComposto = Text1->text();
    });
    connect(Text1, &QLineEdit::returnPressed, this, [this] { Command1_Click(); });
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, [this] { Combo1_Click(); });
    CollegaClic(this, {{Command1, &fmTesto::Command1_Click}, {Command2, &fmTesto::Command2_Click},
                       {Command3, &fmTesto::Command3_Click}, {Command4, &fmTesto::Command4_Click},
                       {Command5, &fmTesto::Command5_Click}});
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    PreparaOrdinamento(ListView1);

    setTabOrder(Text1, Command1);
    setTabOrder(Command1, Command3);
    setTabOrder(Command3, Check1[0]);
    setTabOrder(Check1[0], Check1[1]);
    setTabOrder(Check1[1], Command2);
    setTabOrder(Command2, Combo1);
    setTabOrder(Combo1, ListView1);
    setTabOrder(ListView1, Command4);
    setTabOrder(Command4, ListView2);
    setTabOrder(ListView2, Command5);
}

namespace {

// The dialog over the window it serves (the editor whose field it fills), else on the
// screen; always inside the screen's free area.
void CentraSopraFinestra(QWidget* w) {
    const QWidget* sopra = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    if (sopra && !sopra->isVisible()) sopra = nullptr;
    const QScreen* s = sopra && sopra->screen() ? sopra->screen() : w->screen();
    if (!s) return;
    const QRect schermo = s->availableGeometry();
    QRect dove(QPoint(), w->frameGeometry().size());
    dove.moveCenter(sopra ? sopra->frameGeometry().center() : schermo.center());
    dove.moveLeft(qBound(schermo.left(), dove.left(), qMax(schermo.left(), schermo.right() - dove.width())));
    dove.moveTop(qBound(schermo.top(), dove.top(), qMax(schermo.top(), schermo.bottom() - dove.height())));
    w->move(dove.topLeft());
}

}  // namespace

// The twips of the layout grow with the font, so that the buttons hold their captions.
void fmTesto::pannelli(int altezza, int cimaFrame2, int cimaCatalogo, int cimaSignificato) {
    altezza_ = altezza;
    cimaFrame2_ = cimaFrame2;
    cimaCatalogo_ = cimaCatalogo;
    cimaSignificato_ = cimaSignificato;
    const int alto = std::max(QPushButton().sizeHint().height(), Text1->sizeHint().height()) + 2;
    scala_ = std::max(1.0, alto / (255.0 / std::max(1.0f, TwipPerPixel)) / 1.3);
    metti(Text1, 120, 120, 7575, 300);
    metti(Frame2, 120, cimaFrame2, 7575, 400);
    const int lefts[] = {0, 1440, 2880, 4320, 5760};
    QWidget* strip[] = {Command1, Command3, Check1[0], Check1[1], Command2};
    for (int i = 0; i < 5; ++i) metti(strip[i], lefts[i], 60, 1215, 300);
    metti(Frame1[0], 120, cimaCatalogo, 7575, 2535);
    metti(Combo1, 120, 270, 7335, 300);
    metti(ListView1, 120, 660, 4380, 1755);
    metti(ListView2, 4620, 660, 2835, 1320);
    metti(Command4, 4620, 2085, 1350, 330);
    metti(Command5, 6105, 2085, 1350, 330);
    metti(Frame1[1], 120, cimaSignificato, 7575, 1575);
    metti(Label2, 120, 270, 7335, 1215);
    Frame1[0]->setVisible(Check1[0]->isChecked());
    Frame1[1]->setVisible(Check1[1]->isChecked());
    setFixedSize(px(kLarghezzaFinestra), px(altezza - kTwipDidascalia));
    CentraSopraFinestra(this);
}

void fmTesto::Form_Load() {
    ImpostaCaratteriForm(this);
    CatalogoPerEditor = false;
    Check1[0]->setChecked(false);
    Check1[1]->setChecked(false);
    pannelli(1600, 500, 480, 3120);
    ChiusuraDaComando = 0;
    ListView1->headerItem()->setIcon(0, IconaIntestazione(2));
    sfondo(ListView1);
    sfondo(ListView2);
    // Opened by an editor (or the dictionary) for its own field.
    CatalogoPerEditor = apertura_.chiamante >= 0 && apertura_.chiamante <= TipoRecord::Tags;
    if (CatalogoPerEditor) TagDelCatalogo = TagCatalogo;
    else if (StatoElenchi[11] == 1 && FinestraTags) TagDelCatalogo = FinestraTags->TagSelezionato().value_or(QString());
    else TagDelCatalogo = apertura_.tag;
    const bool eFile = nomeUguale(TagDelCatalogo, "FILE");
    if (eFile) Text1->setMaxLength(kMassimaLunghezza);
    TestoRiempi(eFile);
    TestoModificato = 0;
    testoCaricato_ = Text1->text();
    try {
        Label2->setText(NotaTag(TagDelCatalogo));
        setWindowTitle(NomeTag(TagDelCatalogo));
    } catch (const std::exception&) {
        Label2->setText(VocStr(511));
        setWindowTitle(TagDelCatalogo);
    }
    if (!DidascaliaCatalogo.isEmpty()) {
        setWindowTitle(DidascaliaCatalogo);
        DidascaliaCatalogo.clear();
    }
    // Opened by the editor's Catalogo button, which names the box the value goes into and
    // no item: the catalogue panel shows at once.
    if (CatalogoPerEditor && !FormEditor.empty() && apertura_.campo >= 0 && apertura_.azione == 0) {
        Check1[0]->setChecked(true);
        Check1_Click(0);
    }
    RegistraCronologia(apertura_.id, TagDelCatalogo);
    ImpostaDidascalieTesto();
    Text1->setFocus();
}

void fmTesto::TestoRiempi(bool eFile) {
    // A value that cannot be read makes the window's outcome a cancel.
    if (ArchivioCorrente.isEmpty()) {
        EsitoInCorso().annullato = 1;
        return;
    }
    // The editor's field the value goes into shows what it holds, which the editor gave
    // (a new row of the tag dictionary has none yet); its row in the list is then the
    // selected one.
    if (apertura_.testo) Text1->setText(*apertura_.testo);
    if (CatalogoPerEditor || FinestraTags) return;
    try {
        qint64 chiave = 0;
        ChiaveDaVariante(apertura_.chiave, &chiave);
        if (const std::optional<RigaRecord> riga = LeggiRigaRecord(apertura_.id, chiave)) {
            const QVariant& v = eFile ? riga->nota : riga->testo;
            Text1->setText(v.isNull() ? QString() : v.toString());
        }
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("TestoRiempi"), 0);
        EsitoInCorso().annullato = 1;
    }
}

void fmTesto::ImpostaDidascalieTesto() {
    Command1->setText(VocStr(328));
    Command2->setText(VocStr(329));
    Command3->setText(QStringLiteral("&") + VocStr(126));
    Check1[0]->setText(VocStr(326));
    Check1[1]->setText(QStringLiteral("&") + VocStr(348));
    Command4->setText(VocStr(51));
    Command5->setText(QStringLiteral("&") + VocStr(327));
    Frame1[0]->setTitle(VocStr(346));
    Frame1[1]->setTitle(VocStr(348));
    // A list filled already keeps the archive and tag in its first header.
    if (ListView1->topLevelItemCount() == 0) ListView1->headerItem()->setText(0, VocStr(346));
    ListView1->headerItem()->setText(1, VocStr(530));
    ListView2->setHeaderLabels({VocStr(327)});
    // The count's heading is read whole; the values take the rest of the list.
    const int conteggio = ListView1->header()->fontMetrics().horizontalAdvance(VocStr(530)) + 16;
    ListView1->setColumnWidth(0, std::max(px(1500), px(4380) - conteggio - ListView1->verticalScrollBar()->sizeHint().width() - 6));
}

bool fmTesto::lavoro() const { return archivioMostrato_.isEmpty() || StessoFile(archivioMostrato_, ArchivioCorrente); }

QString fmTesto::archivioCombo() const { return Combo1->currentText(); }

void fmTesto::Check1_Click(int) {
    const bool catalogo = Check1[0]->isChecked(), significato = Check1[1]->isChecked();
    if (catalogo && significato) pannelli(5600, 4750, 480, 3100);
    else if (catalogo) pannelli(4200, 3100, 480, cimaSignificato_);
    else if (significato) pannelli(2900, 2100, cimaCatalogo_, 480);
    else pannelli(1300, 500, cimaCatalogo_, cimaSignificato_);
    if (!catalogo) return;
    // A list that stays names the archive it came from: another one's values are not shown
    // under the working archive's name.
    const bool resta = ListView1->topLevelItemCount() > 0;
    const QString nome = resta && !archivioMostrato_.isEmpty() ? archivioMostrato_ : ArchivioCorrente;
    if (Combo1->findText(nome) < 0) Combo1->insertItem(0, nome);
    Combo1->setCurrentText(nome);
    Combo1->setCurrentIndex(Combo1->findText(nome));
    if (resta) return;
    if (tagCombo_ == ArchivioCorrente) return;
    tagCombo_ = ArchivioCorrente;
    RiempiCatalogoTesto(TagDelCatalogo, significato ? QString() : PrefissoCatalogo);
    const bool righe = ListView1->topLevelItemCount() > 0;
    Command4->setEnabled(righe);
    Command3->setEnabled(righe);
}

void fmTesto::leggiMostrato(const std::function<void(jet::Database&)>& leggi) {
    if (lavoro()) {
        leggi(ArchivioAperto());
        return;
    }
    jet::DatabasePtr db = ApriArchivioAccanto(archivioMostrato_);
    leggi(*db);
    db->Close();
}

void fmTesto::RiempiCatalogoTesto(const QString& tag, const QString& prefisso) {
    ListView1->clear();
    ListView2->clear();
    Command5->setEnabled(false);
    PrefissoCatalogo.clear();
    const QString archivio = archivioMostrato_.isEmpty() ? ArchivioCorrente : archivioMostrato_;
    ListView1->headerItem()->setText(0, NomeFileDaPercorso(archivio) + QStringLiteral(", ") + tag);
    QVector<ValoreCatalogo> valori;
    try {
        leggiMostrato([&](jet::Database& db) { valori = ValoriCatalogo(db, tag, prefisso); });
    } catch (const std::exception& e) {
        nonLeggibile(archivio, e);
        valori.clear();
    }
    ListView1->setSortingEnabled(false);
    QTreeWidgetItem* scelta = nullptr;
    for (const ValoreCatalogo& v : valori) {
        auto* riga = new RigaValore(ListView1, {v.vuoto ? VocStr(236) : v.valore, v.conteggio});
        riga->setData(0, kRuoloVuoto, v.vuoto);
        riga->setData(1, kRuoloVuoto, v.valore);
        const QString testo = v.vuoto ? QString() : v.valore;
        if (!scelta && testo == Text1->text()) scelta = riga;
    }
    if (scelta) {
        ListView1->setCurrentItem(scelta);
        ListView1->scrollToItem(scelta);
        ElencoContesti(tag);
    }
    Command5->setEnabled(ListView1->topLevelItemCount() > 0);
}

ValoreCatalogo fmTesto::valoreScelto() const {
    const QTreeWidgetItem* v = ListView1->currentItem();
    if (!v) return {};
    ValoreCatalogo c;
    c.vuoto = v->data(0, kRuoloVuoto).toBool();
    c.valore = c.vuoto ? QString() : v->data(1, kRuoloVuoto).toString();
    c.conteggio = v->text(1);
    return c;
}

void fmTesto::ElencoContesti(const QString& tag) {
    ListView2->clear();
    if (!ListView1->currentItem()) return;
    const ValoreCatalogo v = valoreScelto();
    const QString archivio = archivioMostrato_.isEmpty() ? ArchivioCorrente : archivioMostrato_;
    QStringList id;
    try {
        leggiMostrato([&](jet::Database& db) { id = RecordDelValore(db, tag, v); });
    } catch (const std::exception& e) {
        nonLeggibile(archivio, e);
        return;
    }
    for (const QString& i : id) {
        auto* riga = new QTreeWidgetItem(ListView2, {i});
        riga->setIcon(0, ImmagineTag(IconaTag(TagDaPrefisso(i).toString())));
    }
}

void fmTesto::ElencaArchiviCatalogo() {
    QStringList cartelle;
    for (int i = 0; i <= 25; ++i)
        cartelle << registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(i));
    const QStringList archivi = ArchiviCatalogo(cartelle, CartellaRdb());
    const QString attuale = Combo1->currentText();
    Combo1->clear();
    Combo1->addItems(archivi);
    if (Combo1->findText(attuale) < 0 && !attuale.isEmpty()) Combo1->insertItem(0, attuale);
    Combo1->setCurrentIndex(std::max(0, Combo1->findText(attuale)));
}

void fmTesto::Combo1_DropDown() {
    if (Combo1->count() <= 1) ElencaArchiviCatalogo();
}

// Another archive's values: read through a second, read-only connection; the working
// archive stays open and current.
void fmTesto::Combo1_Click() {
    const QString scelto = Combo1->currentText();
    if (StessoFile(scelto, ArchivioCorrente) || scelto == ArchivioCorrente) {
        if (lavoro()) return;
        archivioMostrato_.clear();
    } else {
        archivioMostrato_ = scelto;
    }
    RiempiCatalogoTesto(TagDelCatalogo, QString());
    ListView2->clear();
    Command4->setEnabled(ListView1->topLevelItemCount() > 0);
    Command3->setEnabled(ListView1->topLevelItemCount() > 0);
}

// A value longer than a tag row can hold is refused, never cut (FILE paths are long texts).
bool fmTesto::valoreAccettato(const QString& valore) {
    if (nomeUguale(TagDelCatalogo, "FILE") || valore.size() <= LunghezzaTesto) return true;
    Chiedi({.testo = 201, .icona = 2});
    return false;
}

void fmTesto::Command4_Click() {
    if (!ListView1->currentItem()) return;
    const ValoreCatalogo v = valoreScelto();
    if (!valoreAccettato(v.valore)) return;
    Text1->setText(v.valore);
}

void fmTesto::Command5_Click() { ElencoContesti(TagDelCatalogo); }

void fmTesto::ListView1_DblClick() {
    if (ListView1->topLevelItemCount() == 0 || !ListView1->currentItem()) return;
    const ValoreCatalogo v = valoreScelto();
    if (!valoreAccettato(v.valore)) return;
    Text1->setText(v.valore);
    ElencoContesti(TagDelCatalogo);
}

bool fmTesto::ConfermaChiusura() {
    if (scaricata_ || !digitato_ || TestoModificato != 1 || Text1->text() == testoCaricato_) return true;
    switch (ChiediChiusura(windowTitle())) {
    case RispostaChiusura::Scarta: return true;
    case RispostaChiusura::Salva: Command1_Click(); return false;
    case RispostaChiusura::Resta: return false;
    }
    return false;
}

void fmTesto::reject() {
    if (ConfermaChiusura()) QDialog::reject();
}

void fmTesto::Command2_Click() {
    if (!ConfermaChiusura()) return;
    TestoModificato = 0;
    tagCombo_.clear();
    done(QDialog::Rejected);
}

void fmTesto::Command3_Click() {
    if (ListView1->topLevelItemCount() == 0) return;
    ApriFinestraRelazione(13, QString());
    AggiungiRiga(ListView1->headerItem()->text(0) + QStringLiteral("\r\n\r\n"), 22, 0, 0);
    QString righe;
    for (IndiceLavoro = 1; IndiceLavoro <= ListView1->topLevelItemCount(); ++IndiceLavoro) {
        const QTreeWidgetItem* r = ListView1->topLevelItem(IndiceLavoro - 1);
        righe += r->text(1) + QLatin1Char(' ') + r->text(0) + QStringLiteral("\r\n");
    }
    ScriviInTesto(righe);
}

// The source editor's recorded events take the value as an entry of their list: it goes
// back to the source editor in the outcome, which adds it or renames the entry itself.
bool fmTesto::salvaNellaLista() {
    // Opened by the list for a new or an opened entry, which names the list as its field.
    if (!apertura_.DaFinestra(TipoRecord::Sour) || apertura_.campo != kCampoEventiFonte ||
        (apertura_.azione != 10 && apertura_.azione != 3) || Text1->text().trimmed().isEmpty())
        return false;
    EsitoInCorso().testo = Text1->text();
    TestoModificato = 0;
    return true;
}

// Writes the value where it goes; false when it did not go through.
bool fmTesto::salvaValore(const QString& testo) {
    const bool eFile = nomeUguale(TagDelCatalogo, "FILE");
    // For an editor's box: the value goes back in the outcome and the editor puts it there.
    if (CatalogoPerEditor && !apertura_.DaFinestra(TipoRecord::Tags)) {
        if (!valoreAccettato(testo)) return false;
        EsitoInCorso().testo = testo;
        return true;
    }
    // Opened from a tag tree rather than from the tag dictionary.
    const bool albero = !FinestraTags;
    try {
        const bool riuscito = InTransazioneAnnullabile([&] {
            Variante genitore = apertura_.chiave;
            qint64 chiave = 0;
            if (albero) ChiaveDaVariante(apertura_.chiave, &chiave);
            if (eFile) FermaSeAnnullato(SalvaNota(apertura_.id, genitore, true, qint32(chiave), testo, QStringLiteral("FILE"), false));
            else if (albero) FermaSeAnnullato(SalvaTag(apertura_.id, genitore, true, testo, apertura_.tag, qint32(chiave)));
            else FermaSeAnnullato(SalvaTag(apertura_.id, genitore, true, testo, TagDelCatalogo, 0));
        });
        if (!riuscito) return false;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("Command1_Click"), 3);
        return false;
    }
    // The tree is refilled here: nothing is left for the caller to refresh.
    AggiornaAlberoCorrente();
    EsitoInCorso().annullato = 0;
    EsitoInCorso().modificato = 0;
    ImpostaAzioneSuScelta(false);
    return true;
}

// Salva. A value that does not go through keeps the window open with it.
void fmTesto::Command1_Click() {
    setEnabled(false);
    if (salvaNellaLista()) {
        setEnabled(true);
        done(QDialog::Accepted);
        return;
    }
    if (TestoModificato != 1) {
        setEnabled(true);
        done(QDialog::Rejected);
        return;
    }
    TestoModificato = 0;
    EventoSalvato = 0;
    ChiusuraDaComando = 1;
    const bool riuscito = salvaValore(Text1->text());
    setEnabled(true);
    if (!riuscito) {
        TestoModificato = 1;
        ChiusuraDaComando = 0;
        EsitoInCorso().annullato = 1;
        return;
    }
    done(QDialog::Accepted);
}

void fmTesto::keyReleaseEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_F1) MostraGuida(kPaginaGuida);
    else QDialog::keyReleaseEvent(e);
}

bool fmTesto::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == Combo1 && (evento->type() == QEvent::MouseButtonPress ||
                              (evento->type() == QEvent::KeyPress &&
                               static_cast<QKeyEvent*>(evento)->key() == Qt::Key_F4)))
        Combo1_DropDown();
    return QDialog::eventFilter(oggetto, evento);
}

void fmTesto::closeEvent(QCloseEvent* e) { QDialog::closeEvent(e); }

// QueryUnload and Unload, however the window closes.
void fmTesto::done(int r) {
    if (!scaricata_) {
        scaricata_ = true;
        if (ChiusuraDaComando == 0 && !CatalogoPerEditor && !FinestraTags) EsitoInCorso().annullato = 1;
        TestoModificato = 0;
        tagCombo_.clear();
        TagDelCatalogo.clear();
        CatalogoPerEditor = false;
        PrefissoCatalogo.clear();
    }
    Consegna();
    QDialog::done(r);
}

PreparaCatalogo& PreparazioneCatalogo() {
    static PreparaCatalogo prepara;
    return prepara;
}

EsitoFinestra ApriCatalogo(const Apertura& apertura) {
    fmTesto f(QApplication::activeWindow());
    f.ImpostaApertura(apertura);
    // Taken before the load: a window opened from this one must not find it.
    const PreparaCatalogo prepara = std::exchange(PreparazioneCatalogo(), PreparaCatalogo());
    f.Form_Load();
    if (prepara) prepara(f);
    f.exec();
    return f.Esito();
}

}  // namespace stirpo
