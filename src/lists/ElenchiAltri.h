#pragma once
// The lists of the nine other kinds of record (0 REPO to 8 _GROUP) without a widget:
// what sets each kind apart, the filling from one statement, the kind's name and the
// rows' upkeep after a record of the kind was deleted.

#include "lists/ModelloElenco.h"
#include "store/Avvisi.h"

#include <QString>

namespace stirpo {

// What sets a kind apart in its list.
struct TipoElenco {
    const char* tag;          // the record's tag
    QChar lettera;            // the first letter of its IDs
    const char* titolo;       // the top row that titles a record
    int immagine;             // the NUOVO button's picture
};
// The kind's row of the table; nullptr outside 0 to 8.
const TipoElenco* DatiTipoElenco(int tipo);

// The name of a kind 0 to 8 (texts 247 to 255); "" for any other value.
QString NomeTipoRecord(int tipo);

// A record's title from its titling row's value: a note's text without its leading
// blanks, cut to 50 characters (line breaks kept); any other value as it is.
QString TitoloElenco(int tipo, const QString& valore);

// Fills the rows of a kind's list from the open archive with one statement over the
// records of the kind, each read in the order of its keys: the title (the last titling
// row, "Non definito" for none or an empty or Null value), for the events the date of
// the first top-level DATE row, the ID. ElencoVuoto is 1 without rows. A database error
// is reported once ("fmSelHORSRiempi", 0) and the rows read before it stay; the result
// is then false.
bool RiempiAltri(ModelloElenco& modello, int tipo);

// The list of one kind's answer to the deletion of a record: the row leaves the list of
// the list context it was deleted from, or, deleted from a tag tree, the list of its
// kind. Each list window of these kinds subscribes its own.
class ReazioniElencoAltri : public OsservatoreAvvisi {
public:
    explicit ReazioniElencoAltri(int tipo) : tipo_(tipo) {}
    void RecordCambiato(int tipo, const QString& id, CambioRecord cambio) override;

private:
    int tipo_;
};

}  // namespace stirpo
