#pragma once
// Program-wide context of the windows, grouped by what owns it: the current selection,
// the window stack and the context that travels with it, the active window, and the
// state kept per record kind. What a single window can own is a member of that window.

#include "platform/vb/Variante.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace stirpo {

// ---- Current selection ----------------------------------------------------------
inline QString IdCorrente;                 // ID of the current record
inline QString TagCorrente;                // GEDCOM tag of the context ("INDI", "FAM", "HUSB", ...)
inline Variante ChiaveCorrente;            // TagKey of the current tag row, or the parent of a new one
inline quint8 CodiceRelazione = 0;         // code of the pending link (menu item of the Albero menu)
inline bool AzioneSuScelta = false;        // a menu action waits for a pick in a list window
inline quint8 ModoApertura = 0;            // 0 new record, 2 new tag row, 3 open the given record
inline bool ModificaRecordIntero = false;  // the editor being opened works on a whole record
inline quint8 StatoAttivazione = 0;        // 0 list window, 1 tag tree, 2 record editor, 3 current record
inline QString NodoAlberoGenerale;         // first node's text of the active tag tree (its record ID)
// The current person as the name writer leaves it.
inline QString NomeCorrente;
inline QString SessoCorrente;
inline qint32 NodoCorrente = 0;            // 0 whole record in a tag tree, -3 a tag row, -1 a list row
inline bool SelezioneRecord = false;       // the selection stands for a whole record
inline QString IdCollegato;                // the record the selected link points to
inline quint8 FonteSelezione = 0;          // 0 list, 1 nucleus, 2/3 chart trees, 4 record tag tree, 5 archive tree
inline std::array<QString, 2> SelezioneScelta;  // the row last chosen in a list: ID and caption
inline quint8 NomeNonPersona = 0;          // 1 when the selected NAME belongs to a submitter or repository
inline quint8 VoceAzioneSuScelta = 0;      // the Albero item last run
inline QString ArchivioContesto;           // the archive the link-or-field check last opened
void AzzeraSelezione();

// ---- The window stack and the context it saves and gives back ----------------------
// One entry per modal window on the stack (editors, list windows, the tag dictionary).
struct VocePila {
    QString nome;                          // window name ("fmIndi", "fmSelFam", "fmTags")
    bool elenco = false;                   // a list window (the tag dictionary counts as one)
    std::optional<quint8> tipoRecord;      // record kind of the nearest list window at or below
    QString chiamante;                     // the window below; FormAttiva at the bottom
    QString tag;                           // TagCorrente at the push
    quint8 codiceAzione = 0;               // CodiceAzione when the next window was pushed above
    std::optional<quint8> tipoSelettore;   // TipoSelettore of a non-list window at its push
    bool collegamentoInAttesa = false;     // CollegamentoInAttesa at the push
    bool inContesto = false;               // the link context when the next window was pushed above
    Variante chiaveCollegamento;
    QString tagCollegamento;
};
inline std::vector<VocePila> PilaFinestre;  // bottom entry first
inline bool EditorInCorso = false;         // true exactly while PilaFinestre is not empty
inline quint8 TipoRecordCorrente = 0;      // record kind of the current list or editor context
inline QString FormAttiva;                 // the window that opened the current modal one
inline quint8 CodiceAzione = 0;            // item of the link popup or editor toolbar
inline quint8 TipoSelettore = 0;           // kind of record a list window returns or an editor edits
inline bool CollegamentoInAttesa = false;  // a link waits for a record chosen in a list
inline bool InContesto = false;            // a link or sub-record of the current record is worked on
inline Variante ChiaveCollegamento;        // key of the link row worked on
inline QString TagCollegamento;            // tag of that link
inline bool StatoChiamante = false;        // the window popped last was a list window
inline bool AggiornaChiamante = false;     // the window that opened an editor must refresh after it closes
void AzzeraContestoPila();

// ---- The active window ------------------------------------------------------------
// 0 a list window (or nothing), 1 nucleus, 2 tag tree, 3 report, 4 search panel,
// 5 chart preview, 6 archive tree, 7 recent data.
inline quint8 TipoFinestraAttiva = 0;
inline quint8 FinestraInCostruzione = 0;   // kind (1, 2, 3, 5) of the browsing window being opened
inline quint8 ModoDisposizione = 0;        // 0 cascade, 1 and 2 tiles, 4 free
inline quint8 DisposizioneInCorso = 0;     // 1 while child windows are arranged
inline quint8 FuoriMenuContesto = 1;       // 0 while a list, tree or preview prepares and runs its popup
void AzzeraFinestraAttiva();

// ---- State per record kind ------------------------------------------------------
inline std::array<bool, 12> EditorAperto{};   // an editor of that kind (11 the tag dictionary) is loaded
inline std::array<quint8, 12> StatoElenchi{};  // list window by kind: 0 not loaded, 1 shown, 2 hidden
inline quint8 ElencoVuoto = 0;             // 1 when the last filling of a list window found no row
void AzzeraStatoTipi();

// ---- Values dialogs hand back ------------------------------------------------------
// Left by the name dialog for the name writer.
inline quint8 TestoModificato = 0;         // 1 when the dialog's text changed
inline Variante ChiaveRitorno;             // the existing person's ID
inline QString TagScelto;                  // the tag chosen in the tag dictionary
inline quint8 EventoSalvato = 0;           // 1 after the event editor saved; the values catalogue clears it
// The event editor's mode, read in its Load: 0 none, 1 an event, 2 an attribute taken as
// an event, 3 and 4 an event or attribute row of an editor's list, 5 a historical event
// or group member.
inline quint8 ModoEvento = 0;
// Parameters and result of the chooser of previous relations.
inline bool RelPrecFamiglieConiuge = false;  // list the person's spouse families
inline bool RelPrecGenitoreSingolo = false;  // the pending link involves a single-parent family
inline quint8 TipoNucleo = 0;                // 0 new family, 1 couple family, 2 single-parent family
void AzzeraRisposteDialoghi();

// Puts every group above back to its start values (tests).
void AzzeraCondiviseFinestre();

}  // namespace stirpo
