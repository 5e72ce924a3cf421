#pragma once
// What the list windows of records share beyond their rows: the columns of each list,
// their captions and toolbar tooltips, the rows an editor adds or changes after a save
// (so that the list need not be filled again), the progress bar of a fill, the spouses'
// names of a family and the state texts of a row.

#include <QString>
#include <optional>

namespace stirpo {

// The columns of each list window: 0 is the row's text, n its sub-item n.
namespace colonne {
// Persons (fmSelIndi, kind 9).
inline constexpr int kIndiNome = 0;
inline constexpr int kIndiCognome = 1;
inline constexpr int kIndiId = 2;
inline constexpr int kIndiSesso = 3;
inline constexpr int kIndiStato = 4;
// Families (fmSelFam, kind 10): the husband's and the wife's name in two parts each.
inline constexpr int kFamNomeMarito = 0;
inline constexpr int kFamCognomeMarito = 1;
inline constexpr int kFamNomeMoglie = 2;
inline constexpr int kFamCognomeMoglie = 3;
inline constexpr int kFamId = 4;
inline constexpr int kFamStato = 5;
// Historical events (fmSelHist, kind 4).
inline constexpr int kEventoTipo = 0;
inline constexpr int kEventoData = 1;
inline constexpr int kEventoId = 2;
inline constexpr int kEventoStato = 3;
// The other kinds 0 to 8.
inline constexpr int kAltroTitolo = 0;
inline constexpr int kAltroId = 1;
inline constexpr int kAltroStato = 2;
// The tag dictionary (fmTags, kind 11).
inline constexpr int kTagNome = 0;
inline constexpr int kTagId = 1;
inline constexpr int kTagTipo = 2;
}  // namespace colonne

// Toolbar buttons by position: "Apri" and "Seleziona" of the lists of kinds 0 to 8, and
// "Seleziona" of the persons list.
namespace pulsanti {
inline constexpr int kAltroApri = 4;
inline constexpr int kAltroSeleziona = 5;
inline constexpr int kIndiSeleziona = 8;
}  // namespace pulsanti

// The state column of the list of a kind (0 to 10): new, changed or marked.
int ColonnaStato(int tipo);
// The state column's texts: a row added since the list was filled, a row changed.
inline constexpr int TestoStatoNuovo = 90;
inline constexpr int TestoStatoModificato = 692;
// The column holding the record ID in the list of a kind (0 to 10).
int ColonnaId(int tipo);

// Captions of a list window's columns and tooltips of its toolbar, in the current
// language; for the persons list also its hint box. Nothing when the window of the kind
// (0 to 11) is not loaded.
void IntestaSelettore(int tipo);

// After an editor saved a record of kind 0 to 8: enables the row buttons of the kind's
// list when they were off, and marks the archive changed when the list is hidden.
void AggiornaPulsantiSelettore(int tipo);
// After an editor saved an existing record: its row shows the new title ("Non definito"
// when empty) and text 692 in the state column. A list without that row is left alone.
void AggiornaRigaSelettore(int tipo, const QString& id, const QString& titolo, int colonnaStato);
// After an editor saved a new record: a row with the title, the ID and text 90 (for the
// events list also the first date). Returns the row, -1 when no list of the current
// archive is loaded. An ID the list already holds updates that row.
int AggiungiRigaSelettore(int tipo, const QString& titolo, const QString& id,
                          std::optional<double> data = std::nullopt);

// Before (avvia true) and after a list of a kind 0 to 10 fills. For more than 100
// records the main window's progress bar takes the status bar's place, with the record
// counter as its maximum. Returns the step of the bar (the counter / 17, rounded as CLng
// does); 0 after the fill and on an error.
qint32 BarraRiempimento(int tipo, bool avvia);
// The column of Principale that counts the records of a kind 0 to 10; "" for another.
QString ColonnaContatore(int tipo);

}  // namespace stirpo
