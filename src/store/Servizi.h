#pragma once
// The services: what core code needs of windows whose owners sit above it (the list
// windows, the views, the chart and report windows, the dialogs, the main window and the
// progress window), and the steps a form takes through a member so that a test can put a
// double in its place. One struct, one instance, every hook of the program in it. Every
// member starts empty; the one wiring call of the windows library (InstallaFinestre)
// fills all of them at start-up, and tests put scripted doubles in, which the one reset
// (AzzeraTutto) takes out again. A caller that finds a member empty does its own default,
// written beside the call: most say that the window is not available (text 9601), some do
// the plain core work.
// Declared in the store, below every folder that calls a hook, with the one instance
// (src/store/Servizi.cpp).

#include "platform/vb/Variante.h"
#include "store/Apertura.h"     // EsitoFinestra
#include "store/Finestre.h"     // CampiRelazione, CampiAnteprima

#include <QPoint>
#include <QString>
#include <QVector>
#include <functional>
#include <optional>

class QTextDocument;
class QTreeView;

namespace stirpo {

struct BloccoRelazione;       // gedcom/GedcomFinestre.h
struct ContestoNome;          // editors/person/NomiPersona.h
struct OpzioniEsportazione;   // gedcom/GedcomEsporta.h
struct RichiestaCopia;        // files/CopiaArchivio.h
class VistaAnteprima;         // charts/preview/Anteprime.h

struct ServiziProgramma {
    // ---- The views: nucleus and tag-tree windows, the chart trees ----------------------
    std::function<void()> ApriFinestraPrincipale;   // a nucleus window for IdCorrente
    std::function<void(const QString& persona)> PrincipaleRiempi;   // the nucleus of a person
    // A tag-tree window by FonteSelezione for a root record and the name its chart caption shows.
    std::function<void(const QString& radice, const QString& nome)> ApriFinestraAlbero;
    // Views 41, 42 and 43: the tag tree of the record radice in the active tree window.
    std::function<void(const QString& radice)> AlberoIndividuoRiempi;   // view 41
    std::function<void(const QString& radice)> AlberoFamigliaRiempi;    // view 42
    std::function<void(const QString& radice)> AlberoSRNRiempi;         // view 43
    // Views 2 and 3: the chart of the root record radice in the active tree window.
    std::function<void(const QString& radice, quint8 modo, bool discendenti)> AlberoLavoro;

    // ---- The charts -------------------------------------------------------------------
    // A chart command; production charts radice (see charts/ComandoGrafico.h). Returns
    // whether it was cancelled.
    std::function<bool(int codice, const QString& radice)> ComandoGrafico;
    std::function<void()> ImpostaStampa;            // code 60: open or raise fmSetPrint
    std::function<void()> FogliStampa;              // code 62: fmPagina of the active preview
    // The main window and the set-up dialog, hidden while a file is written.
    std::function<void(bool mostra)> MostraFinestreGrafico;
    // Opens a new preview window registered in Anteprime with these fields; nullptr when
    // no window can be made.
    std::function<VistaAnteprima*(const CampiAnteprima& campi)> NuovaAnteprima;

    // ---- The reports ------------------------------------------------------------------
    std::function<void(int tipo, const QString& file)> ApriFinestraRelazione;
    // The report of record id and its links in the active report window.
    std::function<void(const QString& id)> RelazioneLegami;
    // A new report window that takes its row of FinestreRelazione with the current archive
    // and the help page, becomes the active row, shows the caption and is laid out.
    std::function<void(const QString& titolo, const QString& file, const CampiRelazione& campi)>
        NuovaFinestraRelazione;
    // The caption of the dialog that opened a report of kind 12 (copy of object files) or
    // 13 (values catalogue).
    std::function<QString(int tipo)> TitoloFinestraChiamante;
    // The progress of a report over the whole archive (the archive report dialog's label).
    std::function<void(const QString& testo)> AvanzamentoRelazione;
    // Opens a report window of a kind (8 GEDCOM, 9 archive check) for a file and writes
    // the pieces.
    std::function<void(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi)>
        MostraRelazioneGedcom;

    // ---- The list windows and the list support ------------------------------------------
    // Opens the list window of a kind modally: the one way to a list window from below.
    // Returns the pick's outcome: annullato 1 when the list could not open or was left
    // without a choice (or the action chosen in it failed), 0 otherwise.
    std::function<EsitoFinestra(TipoRecord::Tipo tipo, const Apertura& apertura)> ApriElencoSelezione;
    std::function<void()> ListaInTesto;
    // The bookmark command: its cancelled flag, none when it reached no row.
    std::function<std::optional<quint8>()> CambiaMarcatura;
    std::function<void()> ImponiEvento;             // classifies the selected tag into ModoEvento
    // The Seleziona popup's item on the pick of the list on top: its outcome (1 cancelled),
    // none when it ran nothing that decides one.
    std::function<std::optional<quint8>(int voce)> mnuSelezionaFn;
    // The "Cerca" popup on a row of the search results or recent data, and on the record
    // code selected in a report window.
    std::function<void(const Variante& item, QTreeView* lista)> mnuCercaFn;
    std::function<void(int item, const QString& codice)> mnuCercaFn2;
    // mnuAlberoFn of the Albero menu for the hand-back of a link: whether the item ended
    // cancelled.
    std::function<bool(int voce)> ComandoAlbero;

    // ---- Dialogs ----------------------------------------------------------------------
    std::function<EsitoFinestra()> MostraSposta;    // the reorder dialog fmSposta, its outcome
    std::function<void()> MostraOpzioni;            // the options dialog fmOpzioni, modal
    std::function<std::optional<quint8>()> SceltaDizionario;  // the tag dictionary's choice, its outcome
    std::function<void()> ChiudiDizionario;         // and its unloading
    std::function<void(const RichiestaCopia&)> MostraCopiaOggetti;  // the object-file copy dialog

    // ---- The main window --------------------------------------------------------------
    std::function<void()> AlberoGeneraleRiempi;     // refills the archive tree
    std::function<void()> AggiornaBarraStato;       // rewrites the status-bar panels
    std::function<void(bool)> AbilitaSchedeArchivi; // side-panel tabs on; off also shows the archives tab
    std::function<void()> ChiudiApertura;           // closes the opening window when it is loaded
    std::function<QString()> PrimoArchivioAlbero;   // selects the tree's first archive, gives its path
    std::function<void(const QString&)> ImpostaArchivioPredefinito;  // the start archive
    std::function<GenereFinestra()> FinestraAttiva; // the application's active window

    // ---- The progress window ----------------------------------------------------------
    // Shows the window when it is not shown, then writes its caption and lines.
    std::function<void(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3)>
        MonitorMostra;
    std::function<void(bool)> MonitorInterrompibile;  // the job can (true) or cannot be stopped
    std::function<void()> MonitorChiudi;              // harmless when it is not shown

    // ---- The forms' own steps ---------------------------------------------------------
    // The person editor's name dialog for the value and context given (its outcome says
    // whether it wrote: EsitoFinestra::scritto), its relation menu (the main window's mnuPopBut arranged for the
    // editor and shown at the point on the screen; it returns the item chosen, 0 none) and
    // its pick of a relative in the individuals' list; the family editor's relation menu
    // and pick of a member there. A pick is given the link it is for, and its outcome
    // hands back the person picked (EsitoFinestra::scelto, nome, sesso) with that link.
    std::function<EsitoFinestra(const Apertura& apertura, const ContestoNome& contesto)> DialogoNomePersona;
    std::function<quint8(FinestraEditor& editor, QPoint punto)> MenuRelazioniPersona;
    std::function<EsitoFinestra(const LegameInAttesa& legame)> SceltaParente;
    std::function<quint8(FinestraEditor& editor, QPoint punto)> MenuRelazioniFamiglia;
    std::function<EsitoFinestra(const LegameInAttesa& legame)> SceltaMembro;
    // The file-positions notice's print of its text, through the system's print dialog.
    std::function<void(QTextDocument& documento)> StampaPosizioniFile;
    // The message box's help page.
    std::function<void(const QString& pagina)> GuidaMessaggio;
    // The transfer dialog's jobs: the GEDCOM export, the transfer between archives and the
    // archive check (when empty, the dialog runs the core's own).
    std::function<void(OpzioniEsportazione& opzioni)> EsportaGedcom;
    std::function<void(const QString& da, const QString& a, quint8 modo, qint32 tipi)> TrasferisciArchivio;
    std::function<void(const QString& percorso)> VerificaArchivio;
};

ServiziProgramma& Servizi();
// Empties every member (tests).
void AzzeraServizi();

// What a caller does when the window it asked for is not installed: says that the window
// (nome) is not available (text 9601). A caller whose step needs that window goes on as
// for a cancelled one.
void FinestraNonDisponibile(const QString& nome);

// Hands every member with its name to visita(nome, membro) and returns how many it named:
// the services test reads through it that the wiring call left none empty.
template <typename V>
int PerOgniServizio(ServiziProgramma& s, V&& visita) {
    int n = 0;
    const auto v = [&](const char* nome, auto& membro) {
        ++n;
        visita(nome, membro);
    };
#define STIRPO_SERVIZIO(m) v(#m, s.m)
    STIRPO_SERVIZIO(ApriFinestraPrincipale); STIRPO_SERVIZIO(PrincipaleRiempi);
    STIRPO_SERVIZIO(ApriFinestraAlbero); STIRPO_SERVIZIO(AlberoIndividuoRiempi);
    STIRPO_SERVIZIO(AlberoFamigliaRiempi); STIRPO_SERVIZIO(AlberoSRNRiempi);
    STIRPO_SERVIZIO(AlberoLavoro);
    STIRPO_SERVIZIO(ComandoGrafico); STIRPO_SERVIZIO(ImpostaStampa); STIRPO_SERVIZIO(FogliStampa);
    STIRPO_SERVIZIO(MostraFinestreGrafico); STIRPO_SERVIZIO(NuovaAnteprima);
    STIRPO_SERVIZIO(ApriFinestraRelazione); STIRPO_SERVIZIO(RelazioneLegami);
    STIRPO_SERVIZIO(NuovaFinestraRelazione); STIRPO_SERVIZIO(TitoloFinestraChiamante);
    STIRPO_SERVIZIO(AvanzamentoRelazione); STIRPO_SERVIZIO(MostraRelazioneGedcom);
    STIRPO_SERVIZIO(ApriElencoSelezione); STIRPO_SERVIZIO(ListaInTesto); STIRPO_SERVIZIO(CambiaMarcatura);
    STIRPO_SERVIZIO(ImponiEvento); STIRPO_SERVIZIO(mnuSelezionaFn); STIRPO_SERVIZIO(mnuCercaFn);
    STIRPO_SERVIZIO(mnuCercaFn2); STIRPO_SERVIZIO(ComandoAlbero);
    STIRPO_SERVIZIO(MostraSposta); STIRPO_SERVIZIO(MostraOpzioni); STIRPO_SERVIZIO(SceltaDizionario);
    STIRPO_SERVIZIO(ChiudiDizionario); STIRPO_SERVIZIO(MostraCopiaOggetti);
    STIRPO_SERVIZIO(AlberoGeneraleRiempi); STIRPO_SERVIZIO(AggiornaBarraStato);
    STIRPO_SERVIZIO(AbilitaSchedeArchivi); STIRPO_SERVIZIO(ChiudiApertura);
    STIRPO_SERVIZIO(PrimoArchivioAlbero); STIRPO_SERVIZIO(ImpostaArchivioPredefinito);
    STIRPO_SERVIZIO(FinestraAttiva);
    STIRPO_SERVIZIO(MonitorMostra); STIRPO_SERVIZIO(MonitorInterrompibile); STIRPO_SERVIZIO(MonitorChiudi);
    STIRPO_SERVIZIO(DialogoNomePersona); STIRPO_SERVIZIO(MenuRelazioniPersona); STIRPO_SERVIZIO(SceltaParente);
    STIRPO_SERVIZIO(MenuRelazioniFamiglia); STIRPO_SERVIZIO(SceltaMembro);
    STIRPO_SERVIZIO(StampaPosizioniFile); STIRPO_SERVIZIO(GuidaMessaggio);
    STIRPO_SERVIZIO(EsportaGedcom); STIRPO_SERVIZIO(TrasferisciArchivio); STIRPO_SERVIZIO(VerificaArchivio);
#undef STIRPO_SERVIZIO
    return n;
}
// The number of members; a member added to the struct fails to compile here until it is
// counted, and the services test fails until PerOgniServizio names it.
inline constexpr int kNumeroServizi = 51;
static_assert(sizeof(ServiziProgramma) == kNumeroServizi * sizeof(std::function<void()>),
              "every member of ServiziProgramma is a std::function named in PerOgniServizio");

// Calls a service with its arguments; false when the member is empty (the window above
// that fills it is not installed), so that the caller does its own default.
template <typename Firma, typename... Argomenti>
bool ChiamaServizio(const std::function<Firma>& servizio, Argomenti&&... argomenti) {
    if (!servizio) return false;
    servizio(std::forward<Argomenti>(argomenti)...);
    return true;
}

// The window a member of Servizi() shows ("fmOpzioni" for MostraOpzioni); "" for a member
// that names none.
QString NomeFinestraServizio(const void* membro);

// Calls a service that shows a window; when the member is empty, says that its window is
// not available (FinestraNonDisponibile with NomeFinestraServizio) and returns false.
template <typename Firma, typename... Argomenti>
bool MostraConServizio(const std::function<Firma>& servizio, Argomenti&&... argomenti) {
    if (ChiamaServizio(servizio, std::forward<Argomenti>(argomenti)...)) return true;
    FinestraNonDisponibile(NomeFinestraServizio(&servizio));
    return false;
}

// Calls a service that shows a window and answers; when the member is empty, says that its
// window is not available and gives the answer senza.
template <typename Risposta, typename... Parametri, typename... Argomenti>
Risposta ChiediConServizio(const std::function<Risposta(Parametri...)>& servizio, Risposta senza,
                           Argomenti&&... argomenti) {
    if (servizio) return servizio(std::forward<Argomenti>(argomenti)...);
    FinestraNonDisponibile(NomeFinestraServizio(&servizio));
    return senza;
}

}  // namespace stirpo
