#include "ui/editors/shared/widgets/PaginaTag.h"
#include "store/Finestre.h"

#include "dialogs/RegoleTag.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "store/Condivise.h"
#include "store/Ricerche.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/Controlli.h"
#include "ui/windows/widgets/EditorRecord.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/DescrizioniVoci.h"

#include <QAction>
#include <QBoxLayout>
#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QToolBar>

namespace stirpo {

namespace {

constexpr int kRuoloTag = ListaAlbero::RuoloTag;
constexpr int kRuoloIcona = ListaAlbero::RuoloIcona;
constexpr int kRuoloEliminata = Qt::UserRole + 3;
constexpr int kRuoloSpunta = Qt::UserRole + 4;   // the tick as the program last set it

}  // namespace

// ---- ListaTag -------------------------------------------------------------------------

ListaTag::ListaTag(bool spunte, QWidget* parent) : ListaAlbero(parent, spunte) {
    setAllColumnsShowFocus(true);
    // A tick made with the mouse goes back at once: only DELETE and UNDELETE tick.
    connect(this, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* r, int colonna) {
        if (!ConSpunte() || colonna != 0 || RiempimentoListe) return;
        const auto voluta = r->data(0, kRuoloSpunta).toBool() ? Qt::Checked : Qt::Unchecked;
        if (r->checkState(0) != voluta) {
            QSignalBlocker b(this);
            r->setCheckState(0, voluta);
        }
    });
}

void ListaTag::Ordinamento(bool attivo) {
    if (attivo) RiordinaElenco(this);
}

int ListaTag::AggiungiRiga(const QString& testo, int icona, const QString& tag) {
    auto* r = new QTreeWidgetItem;
    r->setText(0, testo);
    r->setIcon(0, ImmagineTag(icona));
    r->setData(0, kRuoloIcona, icona);
    r->setData(0, kRuoloTag, tag);
    if (ConSpunte()) {
        RiempimentoLista g;
        r->setData(0, kRuoloSpunta, false);
        r->setCheckState(0, Qt::Unchecked);
    }
    addTopLevelItem(r);
    return indexOfTopLevelItem(r);
}

void ListaTag::SpuntaRiga(int voce, bool spunta) {
    QTreeWidgetItem* r = topLevelItem(voce);
    if (!r || !ConSpunte()) return;
    RiempimentoLista g;
    r->setData(0, kRuoloSpunta, spunta);
    r->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
}

bool ListaTag::Eliminata(int voce) const {
    const QTreeWidgetItem* r = topLevelItem(voce);
    return r && r->data(0, kRuoloEliminata).toBool();
}

void ListaTag::SegnaEliminata(int voce) {
    if (QTreeWidgetItem* r = topLevelItem(voce)) r->setData(0, kRuoloEliminata, true);
}

// ---- The page -------------------------------------------------------------------------

PaginaTag::PaginaTag(bool persona, QWidget* parent) : QWidget(parent), persona_(persona) {
    setObjectName(QStringLiteral("PaginaTag"));
    TabStrip2 = Nuovo<QTabBar>(this, QStringLiteral("TabStrip2"));
    TabStrip2->setExpanding(false);
    // Every category tab in sight: the pane is as wide as the five captions need.
    TabStrip2->setUsesScrollButtons(false);
    for (int i = 0; i < 5; ++i) TabStrip2->addTab(QString());
    connect(TabStrip2, &QTabBar::currentChanged, this, [this] { TabStrip2_Click(); });

    CreaListe();

    Text4 = Nuovo<QPlainTextEdit>(this, QStringLiteral("Text4"));
    Text4->setReadOnly(true);
    Text4->setMaximumHeight(90);

    CreaBarra();

    auto* sinistra = new QVBoxLayout;
    sinistra->addWidget(TabStrip2);
    sinistra->addWidget(Catalogo, 1);
    sinistra->addWidget(Text4);
    auto* destra = new QVBoxLayout;
    destra->addWidget(Toolbar1);
    destra->addWidget(Lista0, 1);
    auto* tutto = new QHBoxLayout(this);
    tutto->setContentsMargins(0, 0, 0, 0);
    tutto->addLayout(sinistra, 2);
    tutto->addLayout(destra, 3);
    setTabOrder(TabStrip2, Catalogo);
    setTabOrder(Catalogo, Text4);
    setTabOrder(Text4, Lista0);
    AbilitaPulsanti(0);
}

// The record's rows (Lista0) and the catalogue of kinds, sortable by a click on a column.
void PaginaTag::CreaListe() {
    Lista0 = new ListaTag(true, this);
    Lista0->setObjectName(QStringLiteral("ListView1_0"));
    Lista0->setColumnCount(5);
    Catalogo = new ListaTag(false, this);
    Catalogo->setObjectName(QStringLiteral("ListView1_1"));
    Catalogo->setColumnCount(3);
    PreparaOrdinamento(Lista0);
    Catalogo->header()->setSectionsClickable(true);
    connect(Catalogo->header(), &QHeaderView::sectionClicked, Catalogo,
            [this](int colonna) { OrdinaColonna(Catalogo, colonna); });
    for (ListaTag* l : {Lista0, Catalogo}) {
        const int Index = l == Lista0 ? 0 : 1;
        FiltraEventi(l, this);
        l->setContextMenuPolicy(Qt::NoContextMenu);
        connect(l, &QTreeWidget::itemClicked, this, [this, Index] { ListView1_ItemClick(Index); });
        connect(l, &QTreeWidget::itemDoubleClicked, this, [this, Index] { ListView1_DblClick(Index); });
    }
    Lista0->header()->setStretchLastSection(true);
    Lista0->setColumnWidth(0, 150);
    Catalogo->setColumnWidth(0, 140);
    Catalogo->header()->setStretchLastSection(true);
}

// The toolbar of link actions; a person's page also sets the main picture.
void PaginaTag::CreaBarra() {
    Toolbar1 = Nuovo<QToolBar>(this, QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(20, 20));
    QStringList chiavi{"EMBED", "LINK", "ARCHIVE", "OPEN", "DELETE", "UNDELETE"};
    QList<int> immagini{44, 43, 2, 31, 27, 46};
    if (persona_) {
        chiavi << QStringLiteral("PICTURE");
        immagini << 33;
    }
    for (int i = 0; i < chiavi.size(); ++i) {
        QAction* a = Toolbar1->addAction(ImmagineBarra(immagini[i]), chiavi[i]);
        a->setObjectName(chiavi[i]);
        a->setProperty("Immagine", immagini[i]);
        const QString chiave = chiavi[i];
        connect(a, &QAction::triggered, this, [this, chiave] { Toolbar1_ButtonClick(chiave); });
        Pulsanti.insert(chiave, a);
    }
}

void PaginaTag::CollegaEditore(const FinestraEditor& editore, bool& parziale, std::function<bool()> salva,
                               std::function<void()> righe) {
    IdRecord = [&editore] { return editore.Label5(); };
    SalvaParziale = [&parziale, salva = std::move(salva)] {
        parziale = true;
        InContesto = true;
        const bool fatto = salva();
        parziale = false;
        return fatto;
    };
    RigheScritte = std::move(righe);
}

ListaVoci* PaginaTag::ListView1(int i) { return i == 0 ? Lista0 : i == 1 ? Catalogo : nullptr; }

void PaginaTag::Traduci() {
    const int schede[5] = {732, 251, 355, 733, 570};
    for (int i = 0; i < 5; ++i) TabStrip2->setTabText(i, VocStr(schede[i]));
    Lista0->setHeaderLabels({VocStr(330), VocStr(350), VocStr(248), VocStr(624), VocStr(356)});
    Catalogo->setHeaderLabels({VocStr(330), VocStr(350), VocStr(346)});
    const std::pair<const char*, int> suggerimenti[] = {{"EMBED", 361},  {"LINK", 734},     {"ARCHIVE", 91},
                                                       {"OPEN", 92},     {"DELETE", 93},    {"UNDELETE", 94},
                                                       {"PICTURE", 627}};
    for (const auto& [k, t] : suggerimenti)
        if (QAction* a = Pulsanti.value(QString::fromLatin1(k))) {
            a->setToolTip(VocStr(t));
            a->setText(VocStr(t));
        }
    Text4->setPlaceholderText(VocStr(357));
}

// ---- Catalogue and loader -------------------------------------------------------------

void PaginaTag::RiempiCatalogo() {
    Catalogo->clear();
    const int scheda = TabStrip2->currentIndex() + 1;
    bool ok = false;
    CodiceLingua->toInt(&ok);
    const QString n = ok ? CodiceLingua : QStringLiteral("1");
    for (const VoceTag& voce : LeggiDizionarioTag(ArchivioAperto(), n)) {
        const QString& tag = voce.TagId;
        const int icona = IconaCatalogoTag(!persona_, scheda, tag);
        if (icona == 0) continue;
        const int v = Catalogo->AggiungiRiga(voce.TagNome, icona, QString());
        Catalogo->ImpostaColonna(v, 1, tag.toUpper());
        Catalogo->ImpostaColonna(v, 2, voce.TagDescr);
    }
    if (Catalogo->NumeroVoci() > 0) Catalogo->setCurrentItem(Catalogo->topLevelItem(0));
    AbilitaPulsanti(0);
}

TagRecordLetti PaginaTag::RiempiTag() {
    RiempiCatalogo();
    const QString id = Id();
    TagRecordLetti l = LeggiTagRecord(id, !persona_, Lista0->NumeroVoci(), ProgressivoSorgenti, ProgressivoNote,
                                      ProgressivoOggetti);
    for (const VoceTagLetta& v : l.voci) {
        const int r = Lista0->AggiungiRiga(v.testo, v.icona, QString::number(v.chiave));
        Lista0->ImpostaColonna(r, 1, v.tag);
        if (!v.chiaveVoce.isEmpty()) Lista0->ImpostaChiave(r, v.chiaveVoce);
        ValiditaFonte(id, qint32(v.chiave), *Lista0, r);
    }
    if (!l.voci.empty()) ElementoLista = Lista0->NumeroVoci() - 1;
    ProgressivoSorgenti = l.ProgressivoSorgenti;
    ProgressivoNote = l.ProgressivoNote;
    ProgressivoOggetti = l.ProgressivoOggetti;
    ChiaveVariazione = l.ChiaveVariazione;
    AbilitaPulsanti(0);
    Caricata = true;
    return l;
}

// ---- Enable rules ---------------------------------------------------------------------

void PaginaTag::ImpostaImmagineArchivio(int icona) {
    static const std::pair<int, int> tabella[] = {{22, 2}, {23, 2}, {6, 3},  {4, 34},
                                                  {9, 10}, {10, 4}, {11, 6}, {31, 47}};
    for (const auto& [i, p] : tabella) {
        if (i != icona) continue;
        QAction* a = Pulsanti.value(QStringLiteral("ARCHIVE"));
        a->setIcon(ImmagineBarra(p));
        a->setProperty("Immagine", p);
        return;
    }
}

void PaginaTag::AbilitaPulsanti(int Index) {
    auto b = [this](const char* k) { return Pulsanti.value(QString::fromLatin1(k)); };
    const int righe = Lista0->NumeroVoci();
    const int v = Lista0->VoceSelezionata();
    const int iconaRiga = v >= 0 ? Lista0->Icona(v) : 0;
    // a. A list with rows but none selected offers nothing that needs a row.
    const bool riga = righe > 0 && v >= 0;
    const bool spuntata = riga && Lista0->RigaSpuntata(v);
    b("OPEN")->setEnabled(riga);
    b("DELETE")->setEnabled(riga && !spuntata);
    b("UNDELETE")->setEnabled(riga && spuntata);
    if (persona_) b("PICTURE")->setEnabled(riga && (iconaRiga == 11 || iconaRiga == 33));
    if (Index == 1) {
        b("OPEN")->setEnabled(false);
        b("DELETE")->setEnabled(false);
    }
    // b. The popup's visible entries.
    StatoPopup.eliminaVisibile = true;
    StatoPopup.annullaVisibile = true;
    StatoPopup.validaVisibile = false;
    StatoPopup.stampaVisibile = persona_ && riga && (iconaRiga == 11 || iconaRiga == 33);
    // d. The picture of ARCHIVE follows the catalogue's kind.
    const int c = Catalogo->VoceSelezionata();
    if (c >= 0) ImpostaImmagineArchivio(Catalogo->Icona(c));
    if (Index == 1) {
        // e. The catalogue's tag decides what can be made of it.
        const QString t = c >= 0 ? Catalogo->Colonna(c, 1) : QString();
        QStringList soloCollega{"SUBM", "_GROUP", "OBJE"};
        if (persona_) soloCollega << QStringLiteral("ALIA") << QStringLiteral("ANCI") << QStringLiteral("DESI");
        const bool collegamento = soloCollega.contains(t, Qt::CaseInsensitive) ||
                                  t.compare(QLatin1String("NOTE"), Qt::CaseInsensitive) == 0 ||
                                  t.compare(QLatin1String("SOUR"), Qt::CaseInsensitive) == 0;
        const bool inserisci = c >= 0 && !soloCollega.contains(t, Qt::CaseInsensitive);
        const bool collega = c >= 0 && (collegamento || EventiCollegati != 0);
        b("EMBED")->setEnabled(inserisci);
        b("LINK")->setEnabled(collega);
        b("ARCHIVE")->setEnabled(collega);
        StatoPopup.inserisci = inserisci;
        StatoPopup.collega = collega;
        StatoPopup.daArchivio = collega;
        StatoPopup.nuovo = true;
        StatoPopup.apri = StatoPopup.elimina = StatoPopup.annulla = false;
    } else {
        // f. The record's list: what is done to its selected row.
        StatoPopup.nuovo = StatoPopup.inserisci = StatoPopup.collega = StatoPopup.daArchivio = false;
        StatoPopup.apri = StatoPopup.elimina = StatoPopup.annulla = riga;
    }
}

// ---- Handlers -------------------------------------------------------------------------

void PaginaTag::Toolbar1_ButtonClick(const QString& chiave) {
    EseguiAzioneTag(AzioneDaPulsante(chiave).value_or(0));
}

void PaginaTag::TabStrip2_Click() { RiempiCatalogo(); }

void PaginaTag::ListView1_DblClick(int Index) {
    EditorRecord::ApriVoceLista(qobject_cast<EditorRecord*>(window()), Index, *Lista0,
                                [this](quint8 azione) { EseguiAzioneTag(azione); });
}

void PaginaTag::ListView1_ItemClick(int Index) {
    AbilitaPulsanti(Index);
    if (Index == 1) {
        const int c = Catalogo->VoceSelezionata();
        if (c >= 0) Text4->setPlainText(NotaTag(Catalogo->Colonna(c, 1)));
        return;
    }
    const int v = Lista0->VoceSelezionata();
    if (v < 0) return;
    if (Lista0->Colonna(v, 4).isEmpty()) Lista0->ImpostaColonna(v, 4, DescriviVoce(*Lista0, Id()));
}

void PaginaTag::ListView1_KeyDown(int Index, int tasto) {
    if (tasto == Qt::Key_F7) {
        if (Index == 1) ListView1_ItemClick(1);
        else ListView1_DblClick(0);
    } else if (tasto == Qt::Key_F8) {
        ListView1_MouseUp(persona_ ? Index : 0, Qt::RightButton);
    }
}

void PaginaTag::ListView1_MouseUp(int Index, Qt::MouseButton bottone) {
    if (bottone == Qt::LeftButton) return;
    if (persona_) AbilitaPulsanti(Index);
    SoloSottomenu = 0;
    const quint8 azione = MostraMenuPopBut(QCursor::pos(), StatoPopup);
    if (SoloSottomenu == 1) {
        SoloSottomenu = 0;
        if (persona_) InContesto = false;
        return;
    }
    EseguiAzioneTag(azione);
    if (persona_) InContesto = false;
}

bool PaginaTag::eventFilter(QObject* o, QEvent* e) {
    for (ListaTag* l : {Lista0, Catalogo}) {
        if (o != l && o != l->viewport()) continue;
        const int Index = l == Lista0 ? 0 : 1;
        if (e->type() == QEvent::KeyPress && o == l) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_F7 || k == Qt::Key_F8) {
                ListView1_KeyDown(Index, k);
                return true;
            }
        } else if (e->type() == QEvent::KeyRelease && o == l) {
            // Moving through the rows with the keys clicks the row reached.
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home || k == Qt::Key_End ||
                k == Qt::Key_PageUp || k == Qt::Key_PageDown)
                ListView1_ItemClick(Index);
        } else if (e->type() == QEvent::MouseButtonRelease && o == l->viewport()) {
            const auto* m = static_cast<QMouseEvent*>(e);
            if (m->button() != Qt::LeftButton) {
                ListView1_MouseUp(Index, m->button());
                return true;
            }
        }
        return false;
    }
    return QWidget::eventFilter(o, e);
}

}  // namespace stirpo
