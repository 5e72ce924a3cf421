#pragma once
// The one current selection: reading it from the active window, telling a link from a
// field worked on in context, checking that it still exists, and the record a new editor
// is to show.

#include "platform/vb/Variante.h"
#include "store/Apertura.h"   // ModoFinestra

#include <QString>
#include <optional>

namespace stirpo {

// Null and Empty give "", any other value its text.
QString StringaDaNull(const Variante& v);

// Reads the selection of the active window into the selection variables. A tree key
// whose part after "!!" is not a number is reported ("LeggiSelezione", 0) and the
// selection stays as it was.
void LeggiSelezione();

// What the link-or-field check found: campo as CampoInContesto gives it, whether the
// archive of the selection could be used (false when it had to be opened again and could
// not be, after the user was told), and, when the check read the node to its end, the mode
// the window of the selection opens in: the field in context, or the record as a whole;
// and, for a node that is no field, the record it stands for when the check named one
// (the record a pointer row points to), empty otherwise.
struct EsitoContesto {
    bool campo = false;
    bool archivio = true;
    std::optional<ModoFinestra> modo;
    QString collegato;
};

// For the selected node of the active record's tag tree: campo true when it is a field to
// be worked on in context, false when it stands for a record to open as such (the linked
// one, left in IdCollegato, or the current one). Reaching its end it
// gives the mode (Campo or Record), clears status panel 3 and switches the print entry of
// the Albero menu. Opens the archive only when ArchivioCorrente changed since its last call.
// A row deleted since the tree was filled gives false with IdCollegato empty.
EsitoContesto ContestoSelezione();

// ContestoSelezione's campo, for the callers that need no more.
bool CampoInContesto();

// Whether the record id, its row at chiave (Empty when there is none) and, while a popup
// is being prepared, the record the selection links to still exist: true when they do,
// false when something is missing (message 55 for the selection, 56 for the linked
// record, when segnala) or the archive cannot be opened or read.
bool Esistenza(const QString& id, const Variante& chiave, bool segnala);

// The record the editor on top names for a window it opens on one of its entries: the
// entry of its active list or box (a source's recorded events, the source itself); empty
// when it names none.
QString ValoreEditoreInCima();

}  // namespace stirpo
