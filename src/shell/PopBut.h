#pragma once
// The rules that arrange the shared "PopBut" popup of the editors' record buttons for
// the editor that asks, its focused control and the state of the list it serves.

#include <QString>

namespace stirpo {

class FinestraEditor;

// The entries of the popup: enabled states of 1 "Nuovo", 2 "Da archivio",
// 3 "Apri/modifica", 4 "Elimina", 5 "Annulla elimina", 10 "Inserisci", 11 "Collega",
// and the visible states of 4 to 7.
struct VociPopBut {
    bool nuovo = true, daArchivio = true, apri = false, elimina = false, annulla = false;
    bool inserisci = true, collega = true;
    bool eliminaVisibile = true, annullaVisibile = true, stampaVisibile = false, validaVisibile = false;
};

// Sets the entries for the editor (Inserisci and Collega keep what they hold until a
// rule sets them) and the flag SoloSottomenu (1). Throws when the editor lacks a box a rule reads;
// the entries then keep what was set so far.
void RegolePopBut(FinestraEditor& editor, VociPopBut& voci);

}  // namespace stirpo
