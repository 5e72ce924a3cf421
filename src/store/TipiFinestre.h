#pragma once
// The record kinds as the windows know them: the editor or dialog each kind opens, the
// name its editor has on the window stack, and its list window.
// Declared in the store with the window interfaces, beside the table of the names
// (src/store/TipiFinestre.cpp).

#include "store/TipiRecord.h"   // TipoRecord

#include <QString>
#include <initializer_list>

namespace stirpo {

// Kinds 0 to 10 are the records (0 REPO .. 8 _GROUP, 9 INDI, 10 FAM), each with its
// editor; 11 the tag dictionary, 12 the long-text editor, 13 the name dialog, 14 the
// date dialog, 15 the values catalogue.
inline constexpr int kTipiFinestra = 16;

static_assert(TipoRecord::Catalogo + 1 == kTipiFinestra);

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

// Which window: the editor or dialog of a kind 0 to 15, the list window of a record kind
// 0 to 10, a view, another window of the program, or none. The window stack, the active
// window and the editors hold it, and code asks which window it is by comparing kinds:
// FormAttiva == Vista::Albero, PilaFinestre.back().genere == Elenco(TipoRecord::Indi).
class GenereFinestra {
public:
    enum class Classe : quint8 { Nessuna, Editor, Elenco, Vista, Altra };

    constexpr GenereFinestra() = default;
    constexpr GenereFinestra(stirpo::Vista vista) : classe_(Classe::Vista), valore_(quint8(vista)) {}
    constexpr GenereFinestra(Classe classe, int valore) : classe_(classe), valore_(quint8(valore)) {}

    constexpr Classe Tipologia() const { return classe_; }
    constexpr bool Nessuna() const { return classe_ == Classe::Nessuna; }
    // The kind 0 to 15 of an editor or dialog, -1 for any other window.
    constexpr int TipoEditor() const { return classe_ == Classe::Editor ? int(valore_) : -1; }
    // The record kind 0 to 10 of a list window, -1 for any other window.
    constexpr int TipoElenco() const { return classe_ == Classe::Elenco ? int(valore_) : -1; }
    // The window is one of finestre.
    bool UnaDi(std::initializer_list<GenereFinestra> finestre) const {
        for (GenereFinestra f : finestre)
            if (f == *this) return true;
        return false;
    }

    friend constexpr bool operator==(GenereFinestra, GenereFinestra) = default;

private:
    Classe classe_ = Classe::Nessuna;
    quint8 valore_ = 0;
};

// The editor or dialog of window kind tipo 0 to 15.
constexpr GenereFinestra Editor(int tipo) { return {GenereFinestra::Classe::Editor, tipo}; }
// The list window of record kind tipo 0 to 10.
constexpr GenereFinestra Elenco(int tipo) { return {GenereFinestra::Classe::Elenco, tipo}; }
// A window of the program outside the kinds above (the message box, the file window ...).
inline constexpr GenereFinestra kAltraFinestra{GenereFinestra::Classe::Altra, 0};

// The table of window kinds and the system's control names: the one place where a
// window's name is read or made. The name of a window, as its objectName, its help page
// and the messages that name it have it ("fmIndi", "fmSelFam", "fmAlbero", "mdiDomo");
// "" for none, another window or a kind outside the table.
QString NomeFinestra(GenereFinestra finestra);
// The window named nome, compared without regard to case ("fmSelEven" is the list
// window of kind 4 too); none for "", kAltraFinestra for a name outside the table.
GenereFinestra GenereDaNome(const QString& nome);

// A Boolean as the settings store it: "True" or "False".
QString VeroFalso(bool valore);

}  // namespace stirpo
