#include "ui/views/fmPrincipale.h"
#include "store/Finestre.h"
#include "store/PercorsiCostruzione.h"

#include "charts/RialzaImpostaStampa.h"
#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Individui.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/Metriche.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "views/NucleoDisposizione.h"
#include "views/NucleoRiempi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"
#include "windows/ImmaginiSelezione.h"
#include "windows/RadiceVista.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTreeWidget>
#include <algorithm>

namespace stirpo {

namespace {

constexpr int kListe = 7;
constexpr int kMessaggioArchivioMancante = 10;
constexpr int kTestoNucleo = 119;
// What each list holds, lists 0 to 6: the children; the person with brothers and sisters;
// the spouses; the father, the mother, the spouses' fathers and mothers, each with theirs.
constexpr int kTestoPrimaLista = 20700;
constexpr int kTestoId = 493;

QPointer<QMdiArea> gArea;

QMdiArea* areaNucleo() {
    if (gArea) return gArea;
    return FinestraDomo ? FinestraDomo->AreaFinestre() : nullptr;
}

// The window icon: picture 25 of the main window's pictures.
QIcon iconaFinestra() {
    const QString nome = QStringLiteral("icons/gedIL_25.svg");
    QString file = QDir(QCoreApplication::applicationDirPath()).filePath(nome);
    if (!QFileInfo(file).isFile()) file = (CartellaDatiProgetto() + QStringLiteral("/")) + nome;
    QSvgRenderer disegno(file);
    if (!disegno.isValid()) return {};
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter pittore(&p);
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno.render(&pittore);
    return QIcon(p);
}

// The archive tree's node of the archive becomes the selected one; false when the tree
// has none (an archive outside the archive folders).
bool selezionaNodoArchivio(const QString& percorso) {
    return FinestraDomo && FinestraDomo->SelezionaNodoArchivio(percorso, false);
}

void menu(FinestraPrincipale::Menu m, bool attivo) {
    if (FinestraDomo) FinestraDomo->AbilitaMenu(m, attivo);
}
void voce(const char* matrice, int indice, bool attiva) {
    if (FinestraDomo) FinestraDomo->AbilitaVoce(QLatin1String(matrice), indice, attiva);
}
void pannello3(const QString& testo) {
    if (FinestraDomo) FinestraDomo->ScriviPannello(3, testo);
}

// The rows of a relatives list as high as their names wrapped in the width their column
// has: a tree view measures a row as one line, whatever its width.
class NomeACapo : public QStyledItemDelegate {
public:
    explicit NomeACapo(QTreeWidget* lista) : QStyledItemDelegate(lista), lista_(lista) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem o(option);
        initStyleOption(&o, index);
        // The style wraps the text in a rectangle it is given; the height follows from it.
        o.rect = QRect(0, 0, lista_->header()->sectionSize(index.column()), 1);
        o.features |= QStyleOptionViewItem::WrapText;
        return lista_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), lista_);
    }

private:
    QTreeWidget* lista_;
};

// A list's caption broken into the lines its column's width holds (at most three; the
// whole caption is on the header's tip): a header shows a line per line of its text.
QString didascaliaACapo(const QString& testo, const QFontMetrics& fm, int larghezza) {
    constexpr int kRighe = 3;
    QStringList righe;
    for (const QString& parola : testo.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString prova = righe.isEmpty() ? parola : righe.last() + QLatin1Char(' ') + parola;
        if (!righe.isEmpty() && (fm.horizontalAdvance(prova) <= larghezza || righe.size() == kRighe))
            righe.last() = prova;
        else
            righe << parola;
    }
    return righe.join(QLatin1Char('\n'));
}

// Once the columns of a list have their widths, its rows are measured again and its caption
// is broken to the name column's width (at the next turn, once for every width that
// changed meanwhile).
void rimisuraRighe(QTreeWidget* lista) {
    if (lista->property("rimisura").toBool()) return;
    lista->setProperty("rimisura", true);
    QTimer::singleShot(0, lista, [lista] {
        lista->setProperty("rimisura", false);
        const QString didascalia = lista->headerItem()->toolTip(0);
        // The header's margins round its text.
        const int larghezza = lista->header()->sectionSize(0) - 2 * lista->style()->pixelMetric(QStyle::PM_HeaderMargin) - 4;
        const QString aCapo = didascaliaACapo(didascalia, lista->header()->fontMetrics(), std::max(1, larghezza));
        if (lista->headerItem()->text(0) != aCapo) lista->headerItem()->setText(0, aCapo);
        lista->doItemsLayout();
    });
}

// Whether a list shows its selection when it does not have the focus (the opposite of
// a list view's HideSelection).
void mostraSelezioneSenzaFuoco(QTreeWidget* lista, bool mostra) {
    QPalette p = lista->palette();
    const QPalette attiva = lista->style()->standardPalette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               mostra ? attiva.color(QPalette::Active, QPalette::Highlight) : QColor(Qt::transparent));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               mostra ? attiva.color(QPalette::Active, QPalette::HighlightedText) : p.color(QPalette::Inactive, QPalette::Text));
    lista->setPalette(p);
    lista->setProperty("HideSelection", !mostra);
}

// The wallpaper behind a list; none with an empty setting or a picture that cannot be read.
void sfondo(QTreeWidget* lista) {
    QPalette p = lista->palette();
    const QPixmap immagine = FileSfondo->isEmpty() ? QPixmap() : QPixmap(FileSfondo);
    if (immagine.isNull()) p.setBrush(QPalette::Base, lista->style()->standardPalette().brush(QPalette::Base));
    else p.setBrush(QPalette::Base, QBrush(immagine));
    lista->setPalette(p);
}

}  // namespace

std::vector<QPointer<fmPrincipale>>& FormPrincipali() {
    static std::vector<QPointer<fmPrincipale>> f;
    return f;
}

void ImpostaAreaNucleo(QMdiArea* area) { gArea = area; }

fmPrincipale::fmPrincipale(QWidget* parent) : FinestraVista(1, parent), chiavi_(kListe) {
    // Closing only hides the window: its object waits in FormPrincipali for its row.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setObjectName(NomeFinestra(Vista::Principale));
    auto* contenuto = new QWidget(this);
    setWidget(contenuto);
    for (int i = 0; i < kListe; ++i) {
        auto* l = Nuovo<QTreeWidget>(contenuto, QStringLiteral("GedL1_%1").arg(i));
        l->setColumnCount(2);
        l->setRootIsDecorated(false);
        // A name shows whole: the ID column takes what its codes need, the name column the
        // rest, and a name longer than that wraps onto a second line.
        l->setUniformRowHeights(false);
        l->setWordWrap(true);
        l->setTextElideMode(Qt::ElideNone);
        l->header()->setStretchLastSection(false);
        l->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        l->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
        // The caption is broken into lines, not cut short.
        l->header()->setTextElideMode(Qt::ElideNone);
        l->setItemDelegate(new NomeACapo(l));
        connect(l->header(), &QHeaderView::sectionResized, l, [l] { rimisuraRighe(l); });
        l->setSortingEnabled(false);
        l->setSelectionMode(QAbstractItemView::SingleSelection);
        l->setContextMenuPolicy(Qt::PreventContextMenu);
        l->header()->setSectionsClickable(true);
        FiltraEventi(l, this);
        connect(l, &QTreeWidget::itemClicked, this, [this, i] {
            if (!selezioneDaCodice_) GedL1_Click(i);
        });
        // A row made current from the keyboard counts as a click; the mouse clicks above.
        connect(l, &QTreeWidget::currentItemChanged, this, [this, i, l] {
            if (!selezioneDaCodice_ && !tastoMouse_ && l->hasFocus()) GedL1_Click(i);
        });
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, i] { GedL1_DblClick(i); });
        connect(l->header(), &QHeaderView::sectionClicked, this, [this, i] { GedL1_ColumnClick(i); });
        GedL1 << l;
    }
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates prima, Qt::WindowStates ora) {
        if (ora.testFlag(Qt::WindowActive) && !prima.testFlag(Qt::WindowActive)) Form_Activate();
    });
    intestaListe();
}

void fmPrincipale::intestaListe() {
    for (int i = 0; i < kListe; ++i) {
        const QString testo = VocStr(kTestoPrimaLista + i);
        GedL1[i]->setHeaderLabels({testo, VocStr(kTestoId)});
        // The whole caption on the tip, for a list too narrow for it in three lines.
        GedL1[i]->headerItem()->setToolTip(0, testo);
        GedL1[i]->setAccessibleName(testo);
        rimisuraRighe(GedL1[i]);
    }
}

QSize fmPrincipale::DimensioneIniziale(const QMdiArea* area) const {
    // Seven lists of names: the window takes the whole area, where a view takes two thirds.
    return area->isVisible() ? area->viewport()->size() : FinestraVista::DimensioneIniziale(area);
}

void fmPrincipale::Ritraduci() {
    intestaListe();
    const auto* v = FinestrePrincipali.Voce(Riga());
    if (!v || !FinestrePrincipali.InUso(Riga())) return;
    const QString persona = v->campi.persona;
    // The caption names the person as the lists do: the row of the person in list 1.
    const QTreeWidgetItem* r = chiavi_[1].value(persona.toUpper());
    const QString nome = r ? r->text(0) : windowTitle().section(QStringLiteral(" - "), 0, 0);
    setWindowTitle(nome + QStringLiteral(" - ") + VocStr(kTestoNucleo) + QStringLiteral(" - ") + v->archivio);
}

void fmPrincipale::RinominaParente(const QString& id, const QString& nome) {
    for (int i = 0; i < kListe; ++i)
        if (QTreeWidgetItem* r = chiavi_[i].value(id.toUpper())) r->setText(0, nome);
    const auto* v = FinestrePrincipali.Voce(Riga());
    if (v && v->campi.persona.compare(id, Qt::CaseInsensitive) == 0)
        setWindowTitle(nome + QStringLiteral(" - ") + VocStr(kTestoNucleo) + QStringLiteral(" - ") + v->archivio);
}

void fmPrincipale::Nomi::RecordCambiato(int tipo, const QString& id, CambioRecord cambio) {
    if (tipo != TipoRecord::Indi || cambio != CambioRecord::Nome) return;
    const auto* v = FinestrePrincipali.Voce(f_->Riga());
    if (!v || !FinestrePrincipali.InUso(f_->Riga()) || ArchivioCorrente.isEmpty() ||
        !StessoFile(v->archivio, ArchivioCorrente))
        return;
    bool mostrato = false;
    for (int i = 0; i < kListe && !mostrato; ++i) mostrato = f_->chiavi_[i].contains(id.toUpper());
    if (!mostrato) return;
    try {
        f_->RinominaParente(id, NomeIndividuo(id));
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RinominaParente"), 0);
    }
}

void fmPrincipale::Carica(int riga) {
    Adotta(FinestrePrincipali, static_cast<FinestraNucleo*>(this), riga);
    // Closing the window also closed its contents.
    if (widget()) widget()->show();
    // The Load: a reused window starts as a new one.
    ImmaginiInAttesa = true;
    ChiusuraInAttesa = false;
    for (int i = 0; i < kListe; ++i) {
        SvuotaLista(i);
        sfondo(GedL1[i]);
        mostraSelezioneSenzaFuoco(GedL1[i], i == 1);
    }
}

QString fmPrincipale::tag() const {
    const QVariant t = property("Tag");
    return t.isValid() ? t.toString() : QString();
}

void fmPrincipale::usaRiga() {
    const QString t = tag();
    if (!t.isEmpty()) IndicePrincipale = t.toInt();
}

int fmPrincipale::indiceLista(QObject* o) const {
    for (int i = 0; i < GedL1.size(); ++i)
        if (o == GedL1[i] || o == GedL1[i]->viewport()) return i;
    return -1;
}

// ---- FinestraNucleo ------------------------------------------------------------------

void fmPrincipale::SvuotaLista(int indice) {
    if (indice < 0 || indice >= kListe) return;
    selezioneDaCodice_ = true;
    GedL1[indice]->clear();
    selezioneDaCodice_ = false;
    chiavi_[indice].clear();
}

int fmPrincipale::RigheLista(int indice) const {
    return indice >= 0 && indice < kListe ? GedL1[indice]->topLevelItemCount() : 0;
}

int fmPrincipale::ListaFuoco() const {
    const auto* v = FinestrePrincipali.Voce(Riga());
    return v ? v->campi.lista : 1;
}

QString fmPrincipale::IdSelezionato(int lista) const {
    if (lista < 0 || lista >= kListe) return {};
    const QTreeWidgetItem* r = GedL1[lista]->currentItem();
    return r ? r->text(1) : QString();
}

QString fmPrincipale::NomeSelezionato(int lista) const {
    if (lista < 0 || lista >= kListe) return {};
    const QTreeWidgetItem* r = GedL1[lista]->currentItem();
    return r ? r->text(0) : QString();
}

bool fmPrincipale::AggiungiParente(int lista, const QString& id, const QString& nome, int icona) {
    if (lista < 0 || lista >= kListe) return false;
    const QString chiave = id.toUpper();
    if (chiavi_[lista].contains(chiave)) return false;
    auto* r = new QTreeWidgetItem(GedL1[lista], {nome, id});
    r->setIcon(0, ImmagineTag(icona));
    r->setData(0, Qt::UserRole, icona);
    chiavi_[lista].insert(chiave, r);
    return true;
}

void fmPrincipale::SelezionaParente(int lista, int riga) {
    if (lista < 0 || lista >= kListe) return;
    QTreeWidgetItem* r = GedL1[lista]->topLevelItem(riga);
    if (!r) return;
    selezioneDaCodice_ = true;
    GedL1[lista]->setCurrentItem(r);
    GedL1[lista]->scrollToItem(r);
    selezioneDaCodice_ = false;
}

void fmPrincipale::Disponi() { PrincipaleDisponi(QString::number(Riga())); }

bool fmPrincipale::DaiFuoco() {
    QTreeWidget* l = GedL1.value(ListaFuoco(), GedL1[1]);
    if (!isVisible() || !l->isEnabled()) return false;
    l->setFocus();
    return true;
}

// ---- Handlers ------------------------------------------------------------------------

void fmPrincipale::leggiSelezione(int lista) {
    const QString scelto = IdSelezionato(lista);
    CambiaSelezione({.riga = scelto, .didascalia = NomeSelezionato(lista)});
    pannello3(scelto);
}

void fmPrincipale::Form_Activate() {
    if (FinestraDomo && !FinestraDomo->Abilitata()) {
        RinviaAttivazione();
        return;
    }
    TipoFinestraAttiva = 1;
    CambiaSelezione({.fonte = 1});
    usaRiga();
    DisabilitaPulsantiRecord();
    voce("mnuAlberoItem", 57, true);
    voce("mnuAlberoItemQuater", 62, false);
    using M = FinestraPrincipale::Menu;
    for (M m : {M::Albero, M::Finestra, M::Fuoco}) menu(m, true);
    FormAttiva = Vista::Principale;
    const auto* v = FinestrePrincipali.Voce(Riga());
    if (!v) return;
    const QString archivio = v->archivio;
    const int lista = v->campi.lista;
    if (!BuonFile(archivio, false, true, false)) {
        ChiusuraInAttesa = true;
        return;
    }
    ArchivioCorrente = archivio;
    // An archive outside the archive tree has no node; the window's selection still
    // becomes the one the Albero menu acts on.
    selezionaNodoArchivio(archivio);
    ImpostaSelezioneSegueLista(0);
    if (const auto& barra = Servizi().AggiornaBarraStato) barra();
    // While the window is being filled its lists have no selected row yet.
    if (IdSelezionato(lista).isEmpty()) return;
    leggiSelezione(lista);
    if (ImmaginiInAttesa) {
        MostraImmaginiSelezione();
        ImmaginiInAttesa = false;
    }
}

void fmPrincipale::GedL1_Click(int Index) {
    CambiaSelezione({.tag = QStringLiteral("INDI")});
    Form_Activate();
    if (ChiusuraInAttesa) {
        close();
        return;
    }
    ImpostaSelezioneSegueLista(0);
    FormAttiva = Vista::Principale;
    TipoFinestraAttiva = 1;
    CambiaSelezione({.fonte = 1});
    for (int k = 0; k < kListe; ++k) mostraSelezioneSenzaFuoco(GedL1[k], k == Index);
    voce("mnuAlberoItem", 57, true);
    voce("mnuAlberoItemQuater", 62, false);
}

void fmPrincipale::GedL1_GotFocus(int Index) {
    if (RigheLista(Index) > 0) {
        menu(FinestraPrincipale::Menu::Albero, true);
        // The activation inside the click still reads the list that had the focus before.
        GedL1_Click(Index);
        if (FinestrePrincipali.Finestra(Riga()) == static_cast<FinestraNucleo*>(this))
            FinestrePrincipali.Voce(Riga())->campi.lista = Index;
    } else {
        menu(FinestraPrincipale::Menu::Albero, false);
        voce("mnuAlberoItem", 57, false);
        pannello3(QString());
    }
}

void fmPrincipale::GedL1_DblClick(int Index) {
    if (RigheLista(Index) == 0) return;
    leggiSelezione(Index);
    MostraImmaginiSelezione();
}

void fmPrincipale::GedL1_ColumnClick(int) { menu(FinestraPrincipale::Menu::Albero, true); }

void fmPrincipale::GedL1_KeyDown(int Index, int KeyCode) {
    if (KeyCode == Qt::Key_F7) MostraImmaginiSelezione();
    else if (KeyCode == Qt::Key_F8) GedL1_MouseUp(Index, Qt::RightButton);
}

void fmPrincipale::Form_KeyUp(int KeyCode) {
    if (KeyCode == Qt::Key_F1) MostraGuida(QStringLiteral("fmPrincipale.htm"));
}

void fmPrincipale::GedL1_MouseDown(int Index, Qt::MouseButton Button) {
    if (Button == Qt::LeftButton && RigheLista(Index) > 0) AvviaAttesaInfo();
}

void fmPrincipale::mostraMenu() {
    FuoriMenuContesto = 0;
    ImpostaAttesa(true);
    // The main window comes back however the popup's action ends.
    struct Fine {
        ~Fine() {
            ImpostaAttesa(false);
            FuoriMenuContesto = 1;
        }
    } fine;
    if (!ArrangiaMenuAlbero()) return;
    quint8 soloAzione = 0;
    MostraMenuContesto(soloAzione);
}

void fmPrincipale::GedL1_MouseUp(int Index, Qt::MouseButton Button) {
    if (RigheLista(Index) == 0) return;
    leggiSelezione(Index);
    if (Button == Qt::RightButton) {
        const auto* v = FinestrePrincipali.Voce(Riga());
        if (!v || !QFileInfo(v->archivio).isFile()) {
            Chiedi({.testo = kMessaggioArchivioMancante, .icona = 2});
            return;
        }
        mostraMenu();
    } else if (InfoRapidaPronta) {
        MostraImmaginiSelezione();
        RichiestaInfoRapida();
    }
    if (ComandoInAttesa == 60 && FinestraImpostaStampa) {
        if (auto* w = dynamic_cast<QWidget*>(FinestraImpostaStampa)) {
            w->raise();
            w->activateWindow();
        }
        ComandoInAttesa = 0;
    }
}

// ---- Events --------------------------------------------------------------------------

bool fmPrincipale::eventFilter(QObject* o, QEvent* e) {
    const int i = indiceLista(o);
    if (i < 0) return FinestraVista::eventFilter(o, e);
    const bool lista = o == GedL1[i];
    if (TastoGuida(e)) return true;
    switch (e->type()) {
    case QEvent::FocusIn:
        if (lista) GedL1_GotFocus(i);
        break;
    case QEvent::KeyPress: {
        const int tasto = static_cast<QKeyEvent*>(e)->key();
        if (lista && (tasto == Qt::Key_F7 || tasto == Qt::Key_F8)) {
            GedL1_KeyDown(i, tasto);
            return true;
        }
        break;
    }
    case QEvent::MouseButtonPress:
        if (!lista) {
            tastoMouse_ = true;
            GedL1_MouseDown(i, static_cast<QMouseEvent*>(e)->button());
        }
        break;
    case QEvent::MouseButtonRelease:
        if (!lista) {
            tastoMouse_ = false;
            const Qt::MouseButton b = static_cast<QMouseEvent*>(e)->button();
            GedL1_MouseUp(i, b);
            // The popup's action may have refilled the list: the view has nothing to add.
            if (b == Qt::RightButton) return true;
        }
        break;
    default:
        break;
    }
    return FinestraVista::eventFilter(o, e);
}

void fmPrincipale::resizeEvent(QResizeEvent* e) {
    FinestraVista::resizeEvent(e);
    if (DisposizioneInCorso == 1) return;
    const QString t = tag();
    PrincipaleDisponi(t.isEmpty() ? QString::number(IndicePrincipale) : t);
}

void fmPrincipale::closeEvent(QCloseEvent* e) {
    usaRiga();
    ChiusuraInAttesa = false;
    FinestraVista::closeEvent(e);
}

// ---- Opening and layout -------------------------------------------------------------

void ApriFinestraPrincipale() { ApriFinestraPrincipale(RadiceSelezionata()); }

void ApriFinestraPrincipale(const RadiceVista& radice) {
    const QString archivio = ArchivioCorrente;
    const QString persona = radice.id;
    const QString nome = radice.nome;
    RigaPrincipale = FinestrePrincipali.Occupa(nullptr, archivio, CampiPrincipale{persona, 1});
    IndicePrincipale = RigaPrincipale;
    const int riga = RigaPrincipale;
    fmPrincipale* f = nullptr;
    try {
        if (StatoElenchi[9] == 1 && ElencoIndividui) ElencoIndividui->Disattiva();
        presenter().yield();
        TipoFinestraAttiva = 1;
        FinestraInCostruzione = 1;
        auto& forme = FormPrincipali();
        if (forme.size() <= size_t(riga)) forme.resize(size_t(riga) + 1);
        f = forme[size_t(riga)];
        if (!f) {
            f = new fmPrincipale;
            forme[size_t(riga)] = f;
        }
        f->Carica(riga);
    } catch (...) {
        // A window that never took its row leaves it free.
        if (!f || FinestrePrincipali.Finestra(riga) != static_cast<FinestraNucleo*>(f)) FinestrePrincipali.Libera(riga);
        FinestraInCostruzione = 0;
        throw;
    }
    f->Apri(areaNucleo());
    FinestraInCostruzione = 0;
    f->setWindowIcon(iconaFinestra());
    f->setWindowTitle(nome + QStringLiteral(" - ") + VocStr(kTestoNucleo) + QStringLiteral(" - ") + archivio);
    IndicePrincipale = riga;
}

void PrincipaleDisponi(const QString& riga) {
    bool numero = false;
    const int r = riga.trimmed().toInt(&numero);
    auto& forme = FormPrincipali();
    if (!numero || r < 0 || size_t(r) >= forme.size() || !forme[size_t(r)]) return;
    fmPrincipale* f = forme[size_t(r)];
    const auto* domo = dynamic_cast<const QWidget*>(FinestraDomo);
    if (!NucleoDaDisporre(riga, IndicePrincipale, FinestraInCostruzione, domo && domo->isMinimized(), f->isMinimized()))
        return;
    const double dpiX = f->logicalDpiX();
    const double dpiY = f->logicalDpiY();
    auto twipX = [&](int px) { return qint32(qRound(px * 1440.0 / dpiX)); };
    auto twipY = [&](int px) { return qint32(qRound(px * 1440.0 / dpiY)); };
    auto pxX = [&](double tw) { return qRound(tw * dpiX / 1440.0); };
    auto pxY = [&](double tw) { return qRound(tw * dpiY / 1440.0); };
    const MisureNucleo m = DisposizioneNucleo(twipX(f->width()), twipY(f->height()), qint32(MetricaSistema(2)));
    if (!m.valida) return;
    for (int k = 0; k < kListe; ++k) {
        QTreeWidget* l = f->GedL1[k];
        // The name column takes the width the ID column leaves (it stretches), so the
        // first column's measure of the layout is not applied.
        l->setGeometry(pxX(m.sinistra[size_t(k)]), pxY(m.alto[size_t(k)]), pxX(m.C), pxY(m.D));
    }
}

void CollegaNucleo() {
    ServiziProgramma& s = Servizi();
    s.ApriFinestraPrincipale = [] { ApriFinestraPrincipale(); };
    s.PrincipaleRiempi = [](const QString& persona) { PrincipaleRiempi(persona); };
}

}  // namespace stirpo
