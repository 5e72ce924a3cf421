#pragma once
// The record kinds as the windows know them: the editor or dialog each kind opens, the
// name its editor has on the window stack, and its list window.

#include "files/TipiRecord.h"   // TipoRecord

#include <QString>
#include <initializer_list>

namespace stirpo {

// Kinds 0 to 10 are the records (0 REPO .. 8 _GROUP, 9 INDI, 10 FAM), each with its
// editor; 11 the tag dictionary, 12 the long-text editor, 13 the name dialog, 14 the
// date dialog, 15 the values catalogue.
inline constexpr int kTipiFinestra = 16;

static_assert(TipoRecord::Catalogo + 1 == kTipiFinestra);

// The form of a kind ("fmRepo" .. "fmFam", "fmTags", "fmTxtL", "fmNome", "fmData",
// "fmTesto"); "" for any other value.
QString NomeFinestraTipo(int tipo);
// The list window of a kind 0 to 10 ("fmSelRepo" .. "fmSelFam"); "" for any other value.
QString NomeElencoTipo(int tipo);
// The kind of a list window name, compared without regard to case; "fmSelEven" also
// gives 4; any other name gives 0.
quint8 TipoDaSelettore(const QString& nome);

// The kind 0 to 15 of the form named nome, compared without regard to case; -1 for any
// other name (a list window, a view).
int TipoFinestraNome(const QString& nome);
// nome is the form of window kind tipo 0 to 15, compared without regard to case.
bool FinestraDiTipo(const QString& nome, int tipo);
// nome is the list window of record kind tipo 0 to 10, compared without regard to case.
bool ElencoDiTipo(const QString& nome, int tipo);

// The windows of no record kind, as the active window and the stack name them: the
// browsing views, the main window and its panels and dialogs.
enum class Vista : quint8 {
    Albero,       // a tag tree
    Principale,   // the nucleus
    Anteprima,    // a chart preview
    Relazione,    // a report
    Cerca,        // the search panel
    Cronologia,   // the recent data panel
    Domo,         // the main window
    Opzioni,      // the options dialog
    SetPrint,     // the chart set-up
    SelHORS,      // the list window of the small record kinds
    Info,         // the quick information
    Sposta,       // the move dialog
};
// The window name of a view.
QString NomeVista(Vista vista);
// nome is the name of vista, compared without regard to case.
bool EVista(const QString& nome, Vista vista);
// nome is the name of one of viste.
bool UnaVista(const QString& nome, std::initializer_list<Vista> viste);

// A Boolean as the settings store it: "True" or "False".
QString VeroFalso(bool valore);

}  // namespace stirpo
