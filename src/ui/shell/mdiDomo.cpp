#include "ui/shell/mdiDomo.h"

#include "files/CopiaArchivio.h"
#include "ui/files/fmPosizioniFile.h"

#include "charts/ImpostazioniGrafica.h"
#include "dates/Condivise.h"
#include "gedcom/Condivise.h"
#include "platform/jet/JetErrors.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Avvio.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/ControlloVersione.h"
#include "shell/Impostazioni.h"
#include "shell/ServiziSistema.h"
#include "store/Archivio.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RiempiLingue.h"
#include "store/Testi.h"
#include "ui/reports/fmOggi.h"
#include "ui/shell/fmApertura.h"
#include "ui/shell/fmIniVel.h"
#include "ui/shell/fmMonitor.h"
#include "ui/shell/widgets/MenuAlberoDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/FinestraVista.h"
#include "ui/windows/widgets/ServiziFinestre.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <utility>

#include "store/Servizi.h"
#include "store/TipiFinestre.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/windows/widgets/Controlli.h"
#include <QVBoxLayout>

namespace stirpo {

namespace {

// Status-panel widths at design, twips, panels 1 to 8.
constexpr int kLarghezzePannelli[8] = {3000, 3100, 1000, 520, 1000, 2300, 1300, 1440};

// A start-up step: a failure is reported with the step's marker and start-up goes on.
void passoAvvio(int marcatore, const std::function<void()>& passo) {
    try {
        passo();
    } catch (const jet::JetError& e) {
        if (e.number() == 3633) {
            Avviso(678, 1);
            return;
        }
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("MDIForm_Load"), marcatore);
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("MDIForm_Load"), marcatore);
    }
}

}  // namespace

mdiDomo::mdiDomo(QWidget* parent) : QMainWindow(parent) {
    setObjectName(NomeFinestra(Vista::Domo));
    setWindowTitle(QStringLiteral("Radicario"));
    resize(1000, 700);

    mdiArea_ = Nuovo<QMdiArea>(this, QStringLiteral("mdiArea"));
    setCentralWidget(mdiArea_);

    CreaMenu();
    CreaPannello();
    CreaBarraStato();
    menuAlbero_ = std::make_unique<MenuAlberoDomo>(this);
    CreaBarra();
    CreaStriscia();
}

mdiDomo::~mdiDomo() {
    RegistraListaLingue(QStringLiteral("MenuMdiDomo"), {});
    // The services that call into this window go with it.
    ServiziProgramma& s = Servizi();
    s.AlberoGeneraleRiempi = {};
    s.AggiornaBarraStato = {};
    s.AbilitaSchedeArchivi = {};
    s.ChiudiApertura = {};
    s.PrimoArchivioAlbero = {};
    s.ImpostaArchivioPredefinito = {};
}

void mdiDomo::CreaBarraStato() {
    statusBar()->setObjectName(QStringLiteral("SB1"));
    QFont carattere(QStringLiteral("Arial Unicode MS"));
    carattere.setPointSizeF(7.5);
    for (int i = 1; i <= 8; ++i) {
        auto* l = Nuovo<QLabel>(statusBar(), QStringLiteral("SB1_%1").arg(i));
        l->setFrameShape(QFrame::StyledPanel);
        l->setFont(carattere);
        const int larghezza = qRound(kLarghezzePannelli[i - 1] * logicalDpiX() / 1440.0);
        // Panels 1 and 2 share the room the others leave, so that all eight stay in
        // sight on a small screen.
        if (i <= 2) l->setMinimumWidth(larghezza / 2);
        else l->setFixedWidth(larghezza);
        statusBar()->addWidget(l, i <= 2 ? 1 : 0);
        panels_ << l;
    }
}

void mdiDomo::ScriviPannello(int panel, const QString& text) {
    if (QLabel* l = SB1(panel)) {
        l->setText(text);
        if (panel <= 2) l->setToolTip(text);
    }
}

QString mdiDomo::TestoPannello(int panel) const {
    QLabel* l = SB1(panel);
    return l ? l->text() : QString();
}

void mdiDomo::InstallaAgganci() {
    // What the archive procedures need of this window. When the change notices come,
    // the tree and the status bar follow "archive reloaded" instead.
    ServiziProgramma& a = Servizi();
    QPointer<mdiDomo> w(this);
    a.AlberoGeneraleRiempi = [w] {
        if (w) w->AlberoGeneraleRiempi();
    };
    a.AggiornaBarraStato = [w] {
        if (w) w->AggiornaBarraStato();
    };
    a.AbilitaSchedeArchivi = [w](bool si) {
        if (w) w->AbilitaSchedeArchivi(si);
    };
    a.ChiudiApertura = [w] {
        if (w && w->apertura_) static_cast<QDialog*>(w->apertura_.data())->done(0);
    };
    a.PrimoArchivioAlbero = [w] { return w ? w->PrimoArchivioAlbero() : QString(); };
    a.ImpostaArchivioPredefinito = [](const QString& percorso) {
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("arc"), percorso);
        ArchivioPredefinito = percorso;
    };
    InstallaMonitor(this);
}

void mdiDomo::Load() {
    InstallaAgganci();
    PreparaAvvio();
    passoAvvio(4, [this] { MostraApertura(); });
    passoAvvio(20, [this] {
        CambiaSelezione({.fonte = 5});
        TraduciMenu();
    });
    passoAvvio(23, [this] { AlberoGeneraleRiempi(); });
    passoAvvio(25, [] { EsistenzaArchivi(); });
    // What a backup or restore stopped halfway in an earlier run left in the Old folder.
    passoAvvio(25, [] { PulisciSostituzioniInterrotte(); });
    passoAvvio(31, [] { presenter().yield(); });
    passoAvvio(33, [] { DisposizioneInCorso = 0; });
    bool gestito = false;
    passoAvvio(33, [this, &gestito] { LineaComando(gestito); });
    if (!gestito) passoAvvio(34, [this] { ScegliArchivioIniziale(); });
    passoAvvio(34, [this] {
        show();
        ImpostaSelezioneSegueLista(1);
        TipoFinestraAttiva = 0;
    });
    if (!gestito) ApriPrimaFinestra();
    // The archive tree has the focus when start-up ends: its selected node is the context.
    TreeView1->setFocus();
    if (!gestito && TipoFinestraAttiva == 0 && stirpo::SchedaPrincipale == 0) TreeView1_NodeClick();
    else AggiornaBarraStato();
}

void mdiDomo::PreparaAvvio() {
    passoAvvio(0, [] { presenter().yield(); });
    // The data folder of the setting PathMod (its default when empty), with the module file.
    passoAvvio(0, [] { PreparaCartellaDati(); });
    // The one workspace of the run is WsArchivio itself.
    passoAvvio(0, [] { RiempiLingue(QStringLiteral("MenuMdiDomo")); });
    passoAvvio(0, [] { ImpostaRegistoIniziale(); });
    passoAvvio(0, [this] {
        SegnaImpostazioni();
        ControllaSchermo();
        ImpostaCaratteri(CarattereGrafico());
        ImpostaCaratteriForm(this);
    });
    passoAvvio(0, [] {
        ExcelDisponibile = ExcelPresente();
        WordDisponibile = WordPresente();
    });
    passoAvvio(0, [this] {
        CaricaSfondo();
        picHidden_Resize();
    });
    passoAvvio(0, [] {
        DisposizioneInCorso = 1;
        CambiaSelezione({.fonte = 1});
        InserimentoInAttesa = 0;
        FuoriMenuContesto = 1;
        ModoDisposizione = 4;
    });
    passoAvvio(1, [this] { PreparaBarraStato(); });
}

void mdiDomo::MostraApertura() {
    presenter().yield();
    if (!senzaApertura_) {
        fmApertura apertura(this);
        apertura_ = &apertura;
        apertura.exec();
    }
    presenter().yield();
}

void mdiDomo::ScegliArchivioIniziale() {
    // The start archive becomes current only when it is a file and listed.
    archivioIniziale_ = false;
    if (ArchivioPredefinito->isEmpty() || !BuonFile(ArchivioPredefinito, false, true, true) ||
        !EsisteNodoArchivio(ArchivioPredefinito))
        return;
    ArchivioCorrente = NodiAlberoCorrenti()[CercaNodoArchivio(NodiAlberoCorrenti(), ArchivioPredefinito)].chiave;
    archivioIniziale_ = true;
    // The day's chronology, today counted in the display calendar.
    if (OggiAllaPartenza) {
        ImpostaOggi();
        OggiRiempi(1);
    }
}

void mdiDomo::ApriPrimaFinestra() {
    bool veloce = false;
    passoAvvio(35, [&veloce] { InizioVeloce(veloce); });
    bool nessuno = veloce;
    if (!veloce) passoAvvio(35, [&nessuno] { nessuno = NessunArchivio(); });
    // Where the files are kept, until the user has read it: before the start window, which
    // may be a modal editor that would hold the notice back until it closes, and have it
    // pop up under the user's next click.
    MostraPosizioniFile(this);
    if (!nessuno) passoAvvio(36, [this] { FinestraIniziale_(); });
    passoAvvio(37, [] { ControllaVersione(); });
}

bool mdiDomo::LavoroInCorso() {
    return stirpo::LavoroInCorso.inCorso;
}

bool mdiDomo::QueryUnload() {
    for (;;) {
        const int r = Chiedi({.testo = 38, .icona = 3, .pulsanti = {6, 7, 11}});
        if (r == 6) return true;
        if (r == 11) {
            BackUpArchivioCorrente();
            continue;
        }
        return false;   // 7, and a box that could not be shown, keep the program running
    }
}

void mdiDomo::closeEvent(QCloseEvent* e) {
    if (!chiusuraConfermata_ && (LavoroInCorso() || !QueryUnload())) {
        e->ignore();
        return;
    }
    chiusuraConfermata_ = true;
    // Unload: the open archive and the module file are closed before the program ends.
    try {
        if (fmMonitor::Aperta()) fmMonitor::Aperta()->Scarica();
        ChiudiDatabase(QStringLiteral("*"));
        if (DbArchivio) DbArchivio->Close();
        ChiudiModuloTesti();
    } catch (const std::exception&) {
    }
    e->accept();
}

void mdiDomo::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Attiva();
    QMainWindow::changeEvent(e);
}

void mdiDomo::Attiva() {
    // A row chosen last (ID and caption both set) keeps Albero > "Anteprima e stampa"
    // and its ID in panel 3; without one both go.
    if (SelezioneScelta[0].isEmpty() || SelezioneScelta[1].isEmpty()) {
        if (QAction* a = Voce(QStringLiteral("mnuAlberoItem"), 57)) a->setEnabled(false);
        ScriviPannello(3, QString());
    }
    if (EventiCollegati == 0)
        if (QAction* a = Voce(QStringLiteral("mnuPopButItem2"), 11)) a->setEnabled(false);
    RipristinaFuoco();
}

void mdiDomo::resizeEvent(QResizeEvent* e) {
    // Panels 1 and 2 follow the window through their stretch (see CreaBarraStato).
    QMainWindow::resizeEvent(e);
}

void mdiDomo::mouseReleaseEvent(QMouseEvent* e) {
    // A right click on the background chooses its colour.
    if (e->button() == Qt::RightButton && QApplication::activeWindow() == this) ScegliColore(Vista::Domo);
    QMainWindow::mouseReleaseEvent(e);
}

bool mdiDomo::eventFilter(QObject* o, QEvent* e) {
    if (FiltroStriscia(o, e)) return true;
    // F1 with the pointer on the toolbar opens the toolbar's page, wherever the focus is.
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1 && GedT &&
        (o == GedT || GedT->underMouse())) {
        MostraGuida(QStringLiteral("GedT.htm"));
        return true;
    }
    if (FiltroPannello(o, e)) return true;
    if (o == TreeView1->viewport() && e->type() == QEvent::MouseButtonRelease) {
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() == Qt::RightButton) {
            if (QTreeWidgetItem* n = TreeView1->itemAt(m->position().toPoint())) TreeView1->setCurrentItem(n);
        }
        TreeView1_MouseUp(m->button());
    } else if (o == TreeView1 && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_F8) {
            TreeView1_KeyDown(Qt::Key_F8, k->modifiers());
            return true;
        }
    } else if (o == TreeView1 && e->type() == QEvent::FocusIn) {
        DisabilitaPulsantiRecord();
        if (TreeView1->topLevelItemCount() > 0) TreeView1_NodeClick(true);
    } else if ((o == TreeView1 || o == Picture1_) && e->type() == QEvent::KeyRelease) {
        if (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) MostraGuida(o == TreeView1 ? QStringLiteral("AlberoArchivi.htm") : QStringLiteral("mdiDomo.htm"));
    }
    return QMainWindow::eventFilter(o, e);
}

}  // namespace stirpo

namespace stirpo {

// The menu bar alone comes on for a popup shown while the window is busy (its items run
// then): the window area, off with it, still says the window is busy.
bool mdiDomo::Abilitata() const { return isEnabled() && menuBar()->isEnabled() && mdiArea_->isEnabled(); }

void mdiDomo::Abilita(bool attiva) {
    const bool eraAbilitata = Abilitata();
    if (!attiva && eraAbilitata) {
        // Where the user works as the window goes busy: a view, or the archive tree or a
        // side panel in front of the area's active view.
        const bool inVista = TipoFinestraAttiva == 1 || TipoFinestraAttiva == 2 || TipoFinestraAttiva == 3 ||
                             TipoFinestraAttiva == 5;
        vistaLasciata_ = inVista ? nullptr : mdiArea_->currentSubWindow();
        tipoLasciato_ = TipoFinestraAttiva;
    }
    // The window's own parts, not the window: its modal dialogs and the progress window
    // are its children and must stay usable while it is busy.
    menuBar()->setEnabled(attiva);
    Picture1_->setEnabled(attiva);
    mdiArea_->setEnabled(attiva);
    if (GedT) GedT->setEnabled(attiva);
    if (Picture3) Picture3->parentWidget()->setEnabled(attiva);
    if (attiva && !eraAbilitata) {
        const QPointer<QMdiSubWindow> lasciata = std::exchange(vistaLasciata_, nullptr);
        // The view left behind, activated again by the window system as the dialogs of the
        // busy time closed, has set the active kind to its own: the tree's (or panel's)
        // comes back, and with it the focus and the archive commands.
        auto* vista = qobject_cast<FinestraVista*>(lasciata.data());
        if (!FinestraVista::RiprendiAttivazione(mdiArea_, lasciata) && vista && TipoFinestraAttiva == vista->TipoVista())
            TipoFinestraAttiva = tipoLasciato_;
    }
}

QWidget* mdiDomo::ControlloPannello(int pannello) const {
    if (pannello == 4) return ListView1;
    if (pannello == 6) return TreeView1;
    if (pannello == 7) return ListView2;
    return nullptr;
}

bool mdiDomo::PannelloVisibile(int pannello) const {
    const QWidget* w = ControlloPannello(pannello);
    return w && w->isVisible();
}

bool mdiDomo::FuocoPannello(int pannello) {
    QWidget* w = ControlloPannello(pannello);
    if (!w || !w->isVisible() || !w->isEnabled()) return false;
    w->setFocus();
    return true;
}

int mdiDomo::SchedaPrincipale() const { return stirpo::SchedaPrincipale; }

void mdiDomo::AbilitaMenu(FinestraPrincipale::Menu menu, bool attivo) {
    ++cambiMenu_;
    using M = FinestraPrincipale::Menu;
    switch (menu) {
    case M::Albero: Menu(QStringLiteral("mnuAlbero"))->setEnabled(attivo); break;
    case M::Finestra: Menu(QStringLiteral("mnuFinestra"))->setEnabled(attivo); break;
    case M::Fuoco: Menu(QStringLiteral("mnuFuoco"))->setEnabled(attivo); break;
    case M::StampaItem1: Voce(QStringLiteral("mnuStampaItem"), 1)->setEnabled(attivo); break;
    }
}

void mdiDomo::AbilitaVoce(const QString& matrice, int indice, bool attiva) {
    if (QAction* a = Voce(matrice, indice)) a->setEnabled(attiva);
}

void mdiDomo::mostraColore(const QColor& colore) {
    if (mdiArea_) mdiArea_->setBackground(colore);
}

}  // namespace stirpo
