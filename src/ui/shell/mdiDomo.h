#pragma once
// The main window: the MDI parent of every browsing window, with its menu tree, the side
// panel (archive tree, search, recent data), the status bar of eight panels, start-up in
// Load and the closing question.

#include <QHash>
#include <QPixmap>
#include <QMainWindow>
#include <functional>
#include <QPointer>
#include <QVector>
#include <memory>
#include <optional>
#include <utility>

#include "shell/MenuAlbero.h"
#include "store/Avvisi.h"
#include "store/Finestre.h"
#include "ui/windows/widgets/ImmaginiProgramma.h"
#include "ui/windows/widgets/ServiziFinestre.h"

class QAction;
class QToolBar;
class QTimer;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class QToolBar;
class QStackedWidget;
class QTabBar;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace stirpo {

class fmApertura;
class MenuAlberoDomo;
class AnteprimaImmagine;
class fmInfo;
class ListaRighe;

class mdiDomo : public QMainWindow, public FinestraPrincipale {
    Q_OBJECT
public:
    // Builds the controls in their design state; Load starts the program.
    explicit mdiDomo(QWidget* parent = nullptr);
    ~mdiDomo() override;

    // The start-up sequence. The window is shown at its step 23.
    void Load();
    // The file named on the command line (the whole line is one path).
    void ImpostaLineaComando(const QString& linea) { lineaComando_ = linea; }
    // Start-up without the modal opening window (tests).
    void SenzaApertura(bool si) { senzaApertura_ = si; }
    // Installs this window's procedures where the archive procedures and the long jobs
    // reach the main window and the progress window (Load does it first).
    void InstallaAgganci();

    QMdiArea* mdiArea() const { return mdiArea_; }
    QWidget* Picture1() const { return Picture1_; }          // the side panel
    // Status-bar panel 1 to 8.
    QLabel* SB1(int panel) const { return panels_.value(panel - 1); }
    void ScriviPannello(int panel, const QString& text) override;
    QString TestoPannello(int panel) const override;

    // The main window as the window core reaches it.
    bool Visibile() const override { return isVisible(); }
    bool Abilitata() const override;
    void Abilita(bool attiva) override;
    bool PannelloVisibile(int pannello) const override;
    bool FuocoPannello(int pannello) override;
    int SchedaPrincipale() const override;
    void AbilitaPulsante(int pulsante, bool attivo) override;
    void AbilitaMenu(FinestraPrincipale::Menu menu, bool attivo) override;
    // How many times a menu was turned on or off by the rules (AbilitaMenu) so far.
    int CambiMenu() const { return cambiMenu_; }
    // Takes the outcome of the menu item run last, leaving none; none when no item that
    // decides one ran. An item chosen in a popup runs inside the menu's exec, which cannot
    // hand its outcome back: the popup (MostraPopup) takes it from here once exec returns,
    // having emptied it before.
    std::optional<EsitoMenu> PrendiEsitoVoce() { return std::exchange(esitoVoce_, std::nullopt); }
    void ArrangiaFinestre() override;
    void AbilitaVoce(const QString& matrice, int indice, bool attiva) override;
    // The progress bar that takes the status bar's place while a list fills.
    bool BarraStatoScelta() const override;
    void MostraBarraStato(bool mostra) override;
    void MostraAvanzamento(bool mostra) override;
    void MassimoAvanzamento(double massimo) override;
    void ValoreAvanzamento(double valore) override;
    QProgressBar* ProgressBar1() const { return ProgressBar1_; }

    // Menus by control name ("mnuArchivio", "mnuAlberoItemBis", "Cerca" ...) and entries
    // by control-array name and index; nullptr where the index does not exist.
    QMenu* Menu(const QString& nome) const { return menu_.value(nome); }
    QAction* Voce(const QString& matrice, int indice) const override;
    // The same for the forms, through the window core's interface.
    QWidget* Finestra() override { return this; }
    QMdiArea* AreaFinestre() const override { return mdiArea_; }
    bool Ridotta() const override { return isMinimized(); }
    QMenu* MenuDiNome(const QString& nome) const override { return Menu(nome); }
    QMenuBar* BarraMenu() const override { return menuBar(); }
    bool Aiuto(int voce) override {
        mnuAiutoFn(voce);
        return true;
    }
    bool Lingua(int voce) override {
        mnuLinguaItem_Click(voce);
        return true;
    }
    void RicaricaSfondo() override {
        CaricaSfondo();
        picHidden_Resize();
    }
    bool AlberoArchiviMostrato() const override;
    bool SelezionaNodoArchivio(const QString& percorso, bool silenzioso) override;

    // Side panel.
    QTabBar* TabStrip1 = nullptr;
    QStackedWidget* pagine = nullptr;
    QTreeWidget* TreeView1 = nullptr;                 // the archive tree
    QWidget* Frame1 = nullptr;                        // the search page
    QComboBox* Combo1 = nullptr;                      // its archive list
    QListWidget* List1 = nullptr;                     // its kinds of search
    QVector<QLineEdit*> Text1;
    QVector<QPushButton*> Command2;
    QVector<QCheckBox*> Check2;
    // The search hits and the recent data: views over the keyed row model of the list
    // windows; a hit's row key is its "ID!TagKey" (empty for none).
    ListaRighe* ListView1 = nullptr;                  // search results
    ListaRighe* ListView2 = nullptr;                  // recent data

    // The splitter right of the panel, its collapse toggle (checked while the panel
    // shows), the search page's inner frame and label, the results' hover delay.
    QWidget* Picture2 = nullptr;
    QToolButton* Check1 = nullptr;
    QWidget* Frame2 = nullptr;
    QLabel* Label1 = nullptr;
    QTimer* Timer1 = nullptr;
    bool TrascinaSeparatore = false;

    // Side panel: toggle, splitter, re-layout, tabs, wallpaper, View menu.
    void Check1_Click();
    void Picture2_MouseDown(int xTwip);
    void Picture2_MouseUp(int xTwip);
    void Picture1_Resize();
    void picHidden_Resize();
    void ColonneListaPrincipale();
    void DisponiSchede();
    void AttivaPannelloCerca(int scheda);
    void VisualizzaFn(int item);
    // The panel's width, twips.
    int LarghezzaPicture1() const { return larghezzaPicture1_; }
    void ImpostaLarghezzaPicture1(int twip);
    // The wallpaper FileSfondo, loaded again (start-up, options dialog).
    void CaricaSfondo();
    int PixelDaTwip(int twip) const;
    int TwipDaPixel(int pixel) const;

    // Search page.
    void List1_Click();
    void Combo1_Click();
    void Command2_Click(int Index);
    // The search's status line (Label1) from what composes it in the current language:
    // composed again at a change of language; none empties it.
    void StatoRicerca(const std::function<QString()>& componi);
    // Gives the side panel's first two tabs Alt letters that the menu bar does not use.
    void LettereSchede();
    void AbilitaControlliRicerca(bool Elenco, bool Escludi, bool Non, bool Testo, bool Opzione);
    void ListView1_MouseDown(ListaRighe* lista, Qt::MouseButton pulsante);
    void ListView1_MouseUp(ListaRighe* lista, Qt::MouseButton pulsante);
    void ListView1_DblClick(ListaRighe* lista);
    void ListView1_ColumnClick(ListaRighe* lista, int colonna);
    void Timer1_Timer();
    void MostraImmaginiSelezione();

    // Recent data: the list of the current archive's visits; the number of entries of
    // the whole history.
    int CronologiaRiempi();
    // The record the start window shows (see UltimoVisitato), named in the status bar
    // with its archive's node selected.
    QString CronologiaUltimo(QString& Tag, bool ArchivioScelto);
    // The start window of the setting "fia": a visited record's editor or a list.
    void FinestraIniziale_();

    bool MenuTradotti = false;

    // Captions.
    void TraduciMenu();
    void TraduciPannelli();
    void TraduciStato();
    void PreparaBarraStato();
    void TraduciTips();

    // The archive tree.
    void AlberoGeneraleRiempi();
    QString PercorsoDaNodo();
    // Prepares the Archivio menu for the selected node; false when that failed (reported).
    bool SelezionaMenuArchivio();
    void AggiornaBarraStato();
    // Adds (true) or removes a folder of archives; true when the list of folders changed.
    bool ScegliCartellaDati(bool Aggiungi);
    // The node of an archive path (exact, then without regard to case), or nullptr.
    QTreeWidgetItem* NodoArchivio(const QString& percorso) const;
    // The side-panel control of a FuocoPannello number (4, 6, 7); nullptr for another.
    QWidget* ControlloPannello(int pannello) const;
    // Selects the tree's first archive node and gives its path ("" when there is none).
    QString PrimoArchivioAlbero();
    // Side-panel tabs on; off also selects the archives tab.
    void AbilitaSchedeArchivi(bool si);

    // Events and handlers with the names the menus and controls use.
    void LineaComando(bool& gestito);
    // The node of the tree made the context, its archive opened. daFuoco: the tree took
    // the focus back (after a message, a dialog), which opens nothing the user was
    // already told cannot be opened.
    void TreeView1_NodeClick(bool daFuoco = false);
    void TreeView1_MouseUp(Qt::MouseButton pulsante);
    void TreeView1_KeyDown(int tasto, Qt::KeyboardModifiers shift);
    void TabStrip1_Click();
    void mnuArchivio_Click();
    void mnuArchivioItem_Click(int Index);
    void mnuArchivioItem4_Click(int Index) { mnuArchivioItem_Click(Index + 52); }
    void mnuArchivioItem5_Click(int Index) { mnuArchivioItem_Click(Index + 49); }
    void mnuAiutoItem_Click(int Index) { mnuAiutoFn(Index); }
    // Runs a File command; true when it finished its work (or failed, reported), so that
    // the menu's follow-up opens nothing.
    bool mnuArchivioFn(int item);
    void mnuAiutoFn(int item);
    // Finestra: 1 to 3 the arrangement switches, 4 the icons, 8 closes every browsing window.
    void mnuFinestraItem_Click(int Index);
    // Internazionale: 1 and 2 the language, 12 to 15 the unit, 17 the translation tool;
    // below 1 only the archive tree is rebuilt. Also called at start-up and by the
    // opening window's language chooser.
    void mnuLinguaItem_Click(int Index);
    // Calendario: 1 to 6 the display calendar (SelezionaCalendario), 8 the "Lingua"
    // submenu opening; Bis 18 the date language of the interface language; Ter 101 to
    // 214 a date language of the list. Each choice is saved and every open window shows
    // its dates again through the change notice.
    void mnuCalendarioItem_Click(int Index);
    void SelezionaCalendario(int Indice);
    void mnuCalendarioItemBis_Click(int Index);
    void mnuCalendarioItemTer_Click(int Index);

    // The other menus and the popups other windows show (item as in the menu tree).
    void mnuAlbero_Click();
    void mnuArchivioItemBis_Click(int Index);
    void mnuArchivioItemTer_Click(int Index);
    void mnuAlberoItem_Click(int Index);
    void mnuAlberoItemBis_Click(int Index);
    void mnuAlberoItemTer_Click(int Index);
    void mnuAlberoItem4_Click(int Index);
    void mnuAlberoItem5_Click(int Index);
    void mnuAlberoItem6_Click(int Index);
    void mnuAlberoItem7_Click(int Index);
    void mnuAlberoItem8_Click(int Index);
    void mnuAlberoItem10_Click(int Index);
    void mnuAlberoItemQuater_Click(int Index);
    void mnuVisualizzaItem_Click(int Index);
    void mnuStampaItem_Click(int Index);
    void mnuFuocoItem_Click(int Index);
    void mnuCerca_Click(int Index);
    void mnuSelezionaItem_Click(int Index);
    void mnuPopButItem_Click(int Index);
    void mnuPopButItem2_Click(int Index);
    void mnuPopButItem3_Click(int Index);
    void mnuPopInsItem_Click(int Index);

    // True while a long job runs: the commands that would touch an archive stay off.
    static bool LavoroInCorso();

    // ---- The toolbar GedT (mdiDomoBarra.cpp) ----
    QToolBar* GedT = nullptr;
    QTimer* Timer3 = nullptr;                         // animates button 29
    // Button 1 to 29 (separators included); nullptr for any other index.
    QAction* Pulsante(int indice) const;
    // The key of a button ("NUOVO"), "" for a separator.
    static QString ChiavePulsante(int indice);
    int ImmaginePulsante(int indice) const;           // the image-list picture it shows
    void ImpostaImmaginePulsante(int indice, int immagine);
    void GedT_ButtonClick(const QString& chiave);
    // A drop-down entry: key "Archivio" or "Nuovo", tag "Individui", "Famiglie", "Gruppi", "Eventi".
    void GedT_ButtonMenuClick(const QString& chiave, const QString& tag);
    void Timer3_Timer();
    qint16 ContaTic = 0, ContaCambi = 0;
    void TraduciBarra();

    // ---- The picture strip (mdiDomoStriscia.cpp) ----
    QWidget* Picture3 = nullptr;                      // the strip
    QWidget* Picture4 = nullptr;                      // its splitter
    QCheckBox* Check3 = nullptr;                      // its toggle
    QVector<AnteprimaImmagine*> PanPre;
    qint32 InizioTrascinamento = 0;                   // twips, screen
    QString FileAnteprima;                            // Tag of the picture last pressed
    int LarghezzaStriscia() const;                    // twips
    void ImpostaLarghezzaStriscia(int twip);
    void PanPre_Event24(int Index, Qt::MouseButton Button, QPoint schermo);
    void PanPre_Event25(int Index, Qt::MouseButton Button, QPoint schermo);
    void PanPre_Event28(int Index);
    void Picture4_MouseMove();
    void Picture4_MouseDown();
    void Picture4_MouseUp(int x);                     // x: twips from the splitter's left edge
    void Check3_Click();
    void Check3_MouseMove();
    void Picture3_Resize();
    void mnuPopInsFn(QString& chiave, int item);
    // The record buttons' popup "PopBut" arranged for an editor.
    void ArrangiaPopBut(FinestraEditor* editor) override;

    bool PulsantePremuto(int pulsante) const override;
    QString TagPrimaAnteprima() const override;
    void PrimaAnteprimaInCima() override;
    void MostraImmaginiIndividuo(const QString& id) override;
    void AvviaAttesaInfo() override;
    void MostraInfo() override;
    void ImpostaTagCerca(const QString& tag) override;
    // The language, unit, calendar and date language the settings hold, applied to the
    // menus at start-up.
    void SegnaImpostazioni();
    // Activate: the chosen row's preview entry and panel 3, the link entry of the record
    // buttons' popup, the focus back to the active window's main control.
    void Attiva();

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // The start-up steps before the splash window, the splash itself, the start archive and
    // the first window opened on it.
    void PreparaAvvio();
    void MostraApertura();
    void ScegliArchivioIniziale();
    void ApriPrimaFinestra();
    void CreaMenu();
    // The entries of kVoci, each in the menu that holds its control array.
    void CreaVoci(QHash<QString, QMenu*>& dellaMatrice);
    void CreaPannello();
    void CreaSchedePannello();
    void CreaPaginaCerca();
    void CollegaPannello();
    bool FiltroPannello(QObject* o, QEvent* e);
    bool PulsanteDisposizionePremuto(int pulsante) const;
    void CreaBarraStato();
    void VoceScelta(const QString& matrice, int indice);
    // The handler of a control array of the menus above; false for the others.
    bool VoceSceltaComandi(const QString& matrice, int indice);
    void SottomenuAperto(const QString& matrice, int indice);
    // An Albero item between the busy state and the follow-up of the menu context; voce
    // runs the item and returns its outcome (kept for PrendiEsitoVoce).
    void Parentesi(const char* procedura, const std::function<EsitoMenu()>& voce);
    // The outcome of the item being run, started undecided (done, no action) if no step of
    // the item decided it yet.
    EsitoMenu& EsitoVoce() { return esitoVoce_ ? *esitoVoce_ : esitoVoce_.emplace(); }
    void ChiudiElencoSopraEditor();
    bool QueryUnload();
    void ProntoLavoro();
    void AggiornaArchivi();
    // The archive just made is the current, open one, as at the first start: selected in
    // the archive tree, in the status bar, and no view of another archive takes its place
    // when the focus comes back from the dialog that named it.
    void ArchivioNuovoCorrente();
    // The File menu's commands: those on the archive tree (nothing for any other item), and
    // those that never start while a long job runs. True when the command finished its
    // work, so that no list or editor follows it.
    std::optional<bool> ComandoAlberoArchivi(int item);
    bool ComandoFuoriLavoro(int item);
    void ApriArchivioParziale();
    void EliminaArchivioScelto();
    void ControllaArchivioScelto();
    // A toolbar button that works on the current archive (list, dictionary, chronology, report).
    void ApriDaPulsante(int indice);
    void RelazioneDaPulsante();
    // True when the command is finished: no file to import was chosen, the file's check
    // stopped it, or the import changed the archive.
    bool ImportaGedcom();
    // Runs a job that may change an archive and tells whether it did, as the change
    // notices sent meanwhile say (the main window's one archive-changed flag).
    bool CambiaArchivio(const std::function<void()>& lavoro);
    void Affianca(bool orizzontali);
    void ElencaFinestre();
    // Refills the archive tree keeping the current archive (or the selected node) selected.
    void RicostruisciAlbero();
    // The date-language entries 101 to 214 of the Calendario menu, from the locale list.
    void CreaLocaliCalendario();
    // Ticks "Default" of Calendario > Lingua as the stored date language says.
    void SegnaLinguaDate();
    void CreaBarra();
    void CreaStriscia();
    bool FiltroStriscia(QObject* o, QEvent* e);
    void PosizionaAnteprime();
    void CollegaAnteprima(int i);
    int twipX(int pixel) const;
    int pixelX(int twip) const;
    bool trascinaStriscia_ = false;
    QHash<int, int> immagini_;                        // picture shown by each button
    QPointer<fmInfo> info_;

    QMdiArea* mdiArea_ = nullptr;
    QPointer<QMdiSubWindow> vistaLasciata_;           // the area's view the user was not in as the window went busy
    quint8 tipoLasciato_ = 0;                         // the active kind then (archive tree, side panel)
    QWidget* Picture1_ = nullptr;
    QVector<QLabel*> panels_;
    QToolBar* zonaAvanzamento_ = nullptr;             // holds ProgressBar1 at the bottom
    QProgressBar* ProgressBar1_ = nullptr;
    QHash<QString, QMenu*> menu_;
    QHash<QString, QVector<QAction*>> voci_;
    QVector<QAction*> elencoFinestre_;
    QString lineaComando_;
    bool senzaApertura_ = false;
    bool chiusuraConfermata_ = false;
    bool aprendoDaAlbero_ = false;       // the tree's node is being opened (its messages up)
    QString rifiutatoDaAlbero_;          // the archive the tree's node could not open, the user told
    bool archivioIniziale_ = false;
    QPointer<fmApertura> apertura_;
    int larghezzaPicture1_ = 3300;      // twips: wide enough for the search kinds and the tab captions
    bool schedaCliccata_ = false;        // the side panel's tab changes by the user's click
    std::function<QString()> statoRicerca_;   // composes the search's status line
    int cambiMenu_ = 0;
    int inizioTrascinamento_ = 0;       // twips, where the splitter was pressed
    QPixmap picTile_;                   // the wallpaper
    RegistrazionePrincipale registrazione_{this};
    void mostraColore(const QColor& colore);   // a colour chosen for this window: the MDI background
    RegistrazioneColore colore_{Vista::Domo, [this](const QColor& c) { mostraColore(c); }};
    std::unique_ptr<MenuAlberoDomo> menuAlbero_;
    // The outcome of the menu item run last (PrendiEsitoVoce).
    std::optional<EsitoMenu> esitoVoce_;
    // Hears "archive reloaded" for CambiaArchivio.
    struct CambioArchivio : OsservatoreAvvisi {
        bool cambiato = false;
        void ArchivioRicaricato(const QString&, bool c) override { cambiato = cambiato || c; }
    };
    CambioArchivio cambioArchivio_;
    IscrizioneAvvisi iscrizioneCambio_{cambioArchivio_};
};

}  // namespace stirpo
