#pragma once
// Program-wide context of the windows: the record and tag the user works on, the
// pending link, the window stack, and the values the name dialog and the chooser of
// previous relations hand to the record store.

#include "platform/vb/Variante.h"

#include <QString>
#include <QStringList>
#include <array>

namespace stirpo {

inline QString IdCorrente;                 // ID of the current record
inline QString TagCorrente;                // GEDCOM tag of the context ("INDI", "FAM", "HUSB", ...)
inline Variante ChiaveCorrente;            // TagKey of the current tag row, or the parent of a new one
inline quint8 CodiceRelazione = 0;         // code of the pending link (menu item of the Albero menu)
inline bool AzioneSuScelta = false;        // a menu action waits for a pick in a list window
inline quint8 TipoRecordCorrente = 0;      // record kind of the current list or editor (0 REPO .. 10 FAM)
inline quint8 ModoApertura = 0;            // 0 new record, 2 new tag row, 3 open the given record
inline bool EditorInCorso = false;         // an editor window is on the window stack
inline std::array<bool, 11> EditorAperto{};  // an editor of that record kind is open
inline QStringList PilaFinestre;           // names of the modal windows on the stack, newest last

// Left by the name dialog for the name writer.
inline quint8 TestoModificato = 0;         // 1 when the dialog's text changed
inline Variante ChiaveRitorno;             // the existing person's ID
// The current person as the name writer leaves it.
inline QString NomeCorrente;
inline QString SessoCorrente;
inline quint8 SelettoreVuoto = 0;          // 1 when the last filling of a list window found no row

// Parameters and result of the chooser of previous relations.
inline bool RelPrecFamiglieConiuge = false;  // list the person's spouse families
inline bool RelPrecGenitoreSingolo = false;  // the pending link involves a single-parent family
inline quint8 TipoNucleo = 0;                // 0 new family, 1 couple family, 2 single-parent family

// Puts the context back to its start values (tests).
void AzzeraCondiviseFinestre();

}  // namespace stirpo
