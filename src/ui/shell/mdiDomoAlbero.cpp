// The archive tree of the side panel: its fill, the node events, the File menu's
// preparation for the selected node, the status bar by context and the tab strip.

#include "platform/jet/Jet.h"
#include "platform/presenter/Presenter.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QSignalBlocker>
#include <QTreeWidget>

namespace stirpo {

namespace {

constexpr int kRuoloChiave = Qt::UserRole;
constexpr int kRuoloTag = Qt::UserRole + 1;
constexpr int kRuoloIndice = Qt::UserRole + 2;   // position in NodiAlberoCorrenti

QString chiaveDi(const QTreeWidgetItem* n) { return n ? n->data(0, kRuoloChiave).toString() : QString(); }

// The tree's items of the archive nodes, each under its parent; the folders are returned
// as the top level and the archives are listed in the search panel's combo too.
QList<QTreeWidgetItem*> costruisciNodi(const QVector<NodoAlbero>& nodi, const QStyle* stile, QComboBox* archivi,
                                       QHash<QString, QTreeWidgetItem*>& perChiave) {
    const QIcon cartella = stile->standardIcon(QStyle::SP_DirIcon);
    const QIcon archivio = stile->standardIcon(QStyle::SP_FileIcon);
    QList<QTreeWidgetItem*> radici;
    for (int i = 0; i < nodi.size(); ++i) {
        const NodoAlbero& n = nodi[i];
        QTreeWidgetItem* genitore = n.genitore.isEmpty() ? nullptr : perChiave.value(n.genitore);
        auto* item = genitore ? new QTreeWidgetItem(genitore) : new QTreeWidgetItem;
        item->setText(0, n.testo);
        item->setData(0, kRuoloChiave, n.chiave);
        item->setData(0, kRuoloTag, n.tag);
        item->setData(0, kRuoloIndice, i);
        switch (LivelloDaChiave(n.chiave)) {
        case LivelloNodo::Cartella:
            item->setIcon(0, cartella);
            radici << item;
            break;
        case LivelloNodo::Archivio:
            item->setIcon(0, archivio);
            archivi->addItem(n.chiave);
            break;
        case LivelloNodo::Tipo:
            break;
        }
        perChiave.insert(n.chiave, item);
    }
    return radici;
}

// The archive current before the fill stays current when it is still listed; else the
// start archive, else the last archive listed; -1 when there is none.
int nodoDaSelezionare(const QVector<NodoAlbero>& nodi) {
    int scelto = CercaNodoArchivio(nodi, ArchivioCorrente);
    if (scelto < 0 && BuonFile(ArchivioPredefinito, false, true, true)) scelto = CercaNodoArchivio(nodi, ArchivioPredefinito);
    for (int i = nodi.size() - 1; scelto < 0 && i >= 0; --i)
        if (LivelloDaChiave(nodi[i].chiave) == LivelloNodo::Archivio) scelto = i;
    return scelto;
}

// Status panels 1 and 2 of the active window: the archive it shows (nessuno for none) and
// its caption.
void pannelliPrincipale(FinestraPrincipale& w, const QString& nessuno) {
    const auto* riga = FinestrePrincipali.Voce(IndicePrincipale);
    if (!riga) {
        w.ScriviPannello(1, nessuno);
        return;
    }
    w.ScriviPannello(1, riga->archivio.isEmpty() ? nessuno : riga->archivio);
    if (FinestraNucleo* n = NucleoAttivo()) w.ScriviPannello(2, n->Titolo());
    w.AbilitaMenu(FinestraPrincipale::Menu::Albero, BuonFile(riga->archivio, false, false, false));
}

void pannelliAlbero(FinestraPrincipale& w, const QString& nessuno) {
    const auto* riga = FinestreAlbero.Voce(IndiceAlbero);
    if (!riga || !riga->inUso) {
        w.ScriviPannello(1, ArchivioCorrente.isEmpty() ? nessuno : ArchivioCorrente);
        return;
    }
    const bool presente = BuonFile(riga->archivio, false, true, false);
    w.ScriviPannello(1, presente ? riga->archivio : ArchivioCorrente.isEmpty() ? nessuno : ArchivioCorrente);
    if (riga->finestra) w.ScriviPannello(2, riga->finestra->Didascalia());
}

// A preview or a report: the archive it was written from and its caption.
template <class Riga>
void pannelliVista(FinestraPrincipale& w, const Riga* riga, const QString& nessuno) {
    if (riga && riga->inUso) {
        w.ScriviPannello(1, riga->archivio.isEmpty() ? nessuno : riga->archivio);
        if (const auto* f = dynamic_cast<const QWidget*>(riga->finestra)) w.ScriviPannello(2, f->windowTitle());
    } else {
        w.ScriviPannello(1, ArchivioCorrente.isEmpty() ? nessuno : ArchivioCorrente);
    }
}

}  // namespace

void mdiDomo::AlberoGeneraleRiempi() {
    try {
        const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
        TreeView1->setUpdatesEnabled(false);
        TreeView1->clear();
        Combo1->clear();
        TipoFinestraAttiva = 6;
        FormAttiva = Vista::Albero;
        ArrangiaMenuAlbero();
        QHash<QString, QTreeWidgetItem*> perChiave;
        const QList<QTreeWidgetItem*> radici = costruisciNodi(nodi, style(), Combo1, perChiave);
        TreeView1->addTopLevelItems(radici);
        for (QTreeWidgetItem* r : radici) r->setExpanded(true);
        ImpostaNodiAlberoCorrenti(nodi);
        if (const int scelto = nodoDaSelezionare(nodi); scelto >= 0) {
            QTreeWidgetItem* n = perChiave.value(nodi[scelto].chiave);
            n->setExpanded(true);
            TreeView1->setCurrentItem(n);
            ArchivioCorrente = PercorsoDiNodo(nodi, scelto, &CartellaArchivio);
        } else if (!radici.isEmpty()) {
            TreeView1->setCurrentItem(radici.last());
            CartellaArchivio = radici.last()->text(0);
        }
        TreeView1->setUpdatesEnabled(true);
        if (TreeView1->currentItem()) TreeView1->scrollToItem(TreeView1->currentItem());
    } catch (const std::exception& e) {
        TreeView1->setUpdatesEnabled(true);
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("AlberoGeneraleRiempi"), 0);
    }
}

QTreeWidgetItem* mdiDomo::NodoArchivio(const QString& percorso) const {
    const int i = CercaNodoArchivio(NodiAlberoCorrenti(), percorso);
    if (i < 0) return nullptr;
    const QString chiave = NodiAlberoCorrenti()[i].chiave;
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if (chiaveDi(*it) == chiave) return *it;
    return nullptr;
}

bool mdiDomo::AlberoArchiviMostrato() const {
    return TreeView1 && TreeView1->topLevelItemCount() > 0 && TreeView1->isVisible();
}

bool mdiDomo::SelezionaNodoArchivio(const QString& percorso, bool silenzioso) {
    if (!TreeView1) return false;
    QTreeWidgetItem* nodo = NodoArchivio(percorso);
    if (!nodo) return false;
    const QSignalBlocker zitto(silenzioso ? TreeView1 : nullptr);
    TreeView1->setCurrentItem(nodo);
    return true;
}

QString mdiDomo::PrimoArchivioAlbero() {
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it) {
        if (LivelloDaChiave(chiaveDi(*it)) != LivelloNodo::Archivio) continue;
        TreeView1->setCurrentItem(*it);
        return PercorsoDaNodo();
    }
    return {};
}

void mdiDomo::AbilitaSchedeArchivi(bool si) {
    if (!si) TabStrip1->setCurrentIndex(0);
    TabStrip1->setEnabled(si);
}

QString mdiDomo::PercorsoDaNodo() {
    const QTreeWidgetItem* n = TreeView1->currentItem();
    if (!n) return {};
    QString cartella;
    const QString percorso = PercorsoDiNodo(NodiAlberoCorrenti(), n->data(0, kRuoloIndice).toInt(), &cartella);
    if (!cartella.isEmpty()) CartellaArchivio = cartella;
    return percorso;
}

bool mdiDomo::SelezionaMenuArchivio() {
    try {
        bool usabile = false;
        const QTreeWidgetItem* n = TreeView1->currentItem();
        if (!n) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("No node of the archive tree is selected."));
        if (BuonFile(QString(), true, false, false) && FonteSelezione == 5 &&
            LivelloDaChiave(chiaveDi(n)) != LivelloNodo::Cartella) {
            usabile = BuonFile(ArchivioCorrente, false, false, true);
            if (!usabile) {
                AlberoGeneraleRiempi();
                n = TreeView1->currentItem();
                if (!n) throw jet::JetError(jet::Err::ObjectNotSet, QStringLiteral("The archive tree is empty."));
            }
        }
        CambiaSelezione({.tag = n->data(0, kRuoloTag).toString()});
        SoloSottomenu = 1;
        const bool spenti = NodiAlberoCorrenti().size() == 1 || !usabile;
        for (int i : {3, 4, 5, 6, 18, 19}) Voce(QStringLiteral("mnuArchivioItem"), i)->setEnabled(!spenti);
        for (int i : {1, 2}) {
            Voce(QStringLiteral("mnuArchivioItem4"), i)->setEnabled(!spenti);
            Voce(QStringLiteral("mnuArchivioItem5"), i)->setEnabled(!spenti);
        }
        QAction* apri = Voce(QStringLiteral("mnuArchivioItem"), 1);
        const QTreeWidgetItem* padre = n->parent();
        if (LivelloDaChiave(chiaveDi(n)) == LivelloNodo::Cartella ||
            (padre && LivelloDaChiave(chiaveDi(padre)) == LivelloNodo::Cartella)) {
            ContestoMenu = LivelloDaChiave(chiaveDi(n)) == LivelloNodo::Cartella ? 7 : 8;
            apri->setText(VocStr(308));
            apri->setEnabled(false);
        } else if (padre && padre->parent() && LivelloDaChiave(chiaveDi(padre->parent())) == LivelloNodo::Cartella) {
            ImpostaTipoSelettore(TipoDaTag(TagCorrente));
            apri->setText(VocStr(92) + QLatin1Char(' ') + n->text(0));
            apri->setEnabled(true);
            ContestoMenu = 9;
        }
        return true;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("SelezionaMenuArchivio"), 0);
    }
    return false;
}

void mdiDomo::AggiornaBarraStato() {
    try {
        const QString nessuno = VocStr(302);
        switch (TipoFinestraAttiva) {
        case 1:
            pannelliPrincipale(*this, nessuno);
            break;
        case 2:
            pannelliAlbero(*this, nessuno);
            break;
        case 5:
            pannelliVista(*this, Anteprime.Voce(IndiceAnteprima), nessuno);
            break;
        case 3:
            pannelliVista(*this, FinestreRelazione.Voce(IndiceRelazione), nessuno);
            break;
        case 4:
            ScriviPannello(1, ArchivioRicerca);
            ScriviPannello(2, Text1[0]->text().isEmpty() ? VocStr(108) : VocStr(108) + QStringLiteral(": ") + Text1[0]->text());
            break;
        case 6:
            ScriviPannello(1, ArchivioCorrente.isEmpty() ? nessuno : ArchivioCorrente);
            TabStrip1->setEnabled(!ArchivioCorrente.isEmpty());
            ScriviPannello(2, VocStr(303));
            break;
        case 7:
            ScriviPannello(2, VocStr(450));
            break;
        default:
            break;
        }
        // The archive named in panel 1 becomes current when the tree lists it.
        const QString p1 = SB1(1)->text();
        if (p1.compare(nessuno, Qt::CaseInsensitive) != 0) {
            const int i = CercaNodoArchivio(NodiAlberoCorrenti(), p1);
            if (i >= 0) ArchivioCorrente = NodiAlberoCorrenti()[i].chiave;
        }
    } catch (const std::exception&) {
    }
}

bool mdiDomo::ScegliCartellaDati(bool Aggiungi) {
    QString cartella;
    if (Aggiungi) {
        cartella = ScegliCartella(VocStr(296), VocStr(106), true, QString());
    } else {
        cartella = CartellaArchivio;
        if (Chiedi({.testo = 53, .icona = 3, .pulsanti = {6, 7}, .parametri = {cartella}}) != 6) return false;
    }
    cartella = SenzaSeparatoreFinale(cartella);
    if (cartella.isEmpty()) return false;
    // The program folder is always listed and never stored.
    if (!Aggiungi) return RimuoviCartellaArchivi(cartella);
    switch (AggiungiCartellaArchivi(cartella)) {
    case EsitoCartella::Aggiunta:
        return true;
    case EsitoCartella::GiaElencata:
        Chiedi({.testo = 9705, .icona = 2, .parametri = {cartella}});
        return false;
    case EsitoCartella::Piena:
    case EsitoCartella::Vuota:
        break;
    }
    return false;
}

void mdiDomo::TreeView1_NodeClick(bool daFuoco) {
    try {
        if (TreeView1->topLevelItemCount() == 0) return;
        // The tree takes the focus back while its node's opening shows a message (the
        // damage, the recovery's question and report): that opening is still running,
        // and the node is not opened a second time inside it.
        if (aprendoDaAlbero_) return;
        ImpostaSelezioneSegueLista(0);
        FormAttiva = Vista::Albero;
        TipoFinestraAttiva = 6;
        NodoAlberoGenerale = TreeView1->topLevelItem(0)->text(0);
        CambiaSelezione({.fonte = 5});
        ArchivioCorrente = PercorsoDaNodo();
        // The chosen archive opens at once: panel 4 shows its text size. A file that does
        // not open (no archive, damaged) has been said so once: the node of the archive
        // open again, if any, is selected, and the focus coming back to the tree does not
        // try the file again (a click on it does).
        const bool detto = daFuoco && !rifiutatoDaAlbero_.isEmpty() && StessoFile(ArchivioCorrente, rifiutatoDaAlbero_);
        if (!ArchivioCorrente.isEmpty() && !LavoroInCorso() && !detto) {
            const QString tentato = ArchivioCorrente;
            aprendoDaAlbero_ = true;
            const bool aperto = ApriData(tentato);
            aprendoDaAlbero_ = false;
            rifiutatoDaAlbero_ = aperto ? QString() : tentato;
            if (!aperto) SelezionaNodoArchivio(ArchivioCorrente, true);
        }
        AggiornaBarraStato();
    } catch (const std::exception& e) {
        aprendoDaAlbero_ = false;
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("TreeView1_NodeClick"), 0);
    }
}

void mdiDomo::TreeView1_MouseUp(Qt::MouseButton pulsante) {
    FormAttiva = Vista::Albero;
    ImpostaSelezioneSegueLista(0);
    CambiaSelezione({.fonte = 5});
    TipoFinestraAttiva = 6;
    if (pulsante != Qt::RightButton) return;
    FuoriMenuContesto = 0;
    ImpostaAttesa(true);
    const bool pronto = SelezionaMenuArchivio();
    ImpostaAttesa(false);
    // A node whose menu could not be prepared (reported) shows no popup.
    if (pronto) {
        ProntoLavoro();
        quint8 soloAzione = 0;
        // The popup starts an action of its own: nothing an earlier item prepared carries over.
        MostraMenuContesto(soloAzione, {.azione = AzioneInAttesa{.modo = ModoFinestra::Nuovo}});
    }
    FuoriMenuContesto = 1;
}

void mdiDomo::TreeView1_KeyDown(int tasto, Qt::KeyboardModifiers shift) {
    if (tasto != Qt::Key_F8 || (shift & Qt::ShiftModifier)) return;
    TreeView1_MouseUp(Qt::RightButton);
    TreeView1_NodeClick();
}

}  // namespace stirpo
