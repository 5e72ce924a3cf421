#pragma once
// What the window core adds to the store's tables of windows (store/Finestre.h): the
// registrations that also keep the window core's shared flags, the list windows as they
// are loaded, the lists' date text, and the reset of every table.

#include "platform/NonCopiabile.h"
#include "store/Finestre.h"

#include <QString>
#include <optional>

namespace stirpo {

// Puts a list window into its kind's slot (0 to 10) for its lifetime; when it goes, the
// slot is cleared and StatoElenchi of the kind is 0.
class RegistrazioneElenco : NonCopiabile {
public:
    RegistrazioneElenco(int tipo, ElencoRecord* elenco);
    ~RegistrazioneElenco();
    int Tipo() const { return tipo_; }

private:
    int tipo_;
    ElencoRecord* elenco_;
};

// Puts an editor of kind 0 to 10 into FormEditor and turns its EditorAperto entry on
// (kind 11, the tag dictionary, only the latter) for its lifetime.
class RegistrazioneEditor : NonCopiabile {
public:
    RegistrazioneEditor(int tipo, FinestraEditor* editor);
    ~RegistrazioneEditor() { Rilascia(); }
    void Rilascia();          // the editor's Unload; the destructor then does nothing

private:
    int tipo_;
    FinestraEditor* editor_;
};

// The list window of a record kind (0 to 10) when it is loaded, else nullptr.
ElencoRecord* ElencoCaricato(int tipo);
// The list window of a record kind when it is loaded and shows the current archive.
ElencoRecord* ElencoDellArchivio(int tipo);

// The text of a date cell: the day in the date locale's names ("dddd d mmm yyyy"),
// "Non definito" for no day.
QString TestoDataElenco(std::optional<double> giorno);

// Forgets every registered window (tests).
void AzzeraFinestre();

}  // namespace stirpo
