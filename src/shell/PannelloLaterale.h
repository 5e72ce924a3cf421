#pragma once
// The side panel of the main window as numbers: the width and page layout in twips, the
// collapse states of its toggle, the enabling of the search page's options by kind of
// search and the tags a deletion from the search page never touches. The window applies
// what these decide.

#include <QString>
#include <array>
#include <optional>

namespace stirpo {

// The narrowest side panel, twips.
inline constexpr int kLarghezzaMinimaPannello = 2155;
// The panel width that ColonneListaPrincipale keeps.
int LarghezzaPannello(int larghezza);

// What the layout of the pages reads, twips.
struct MisurePannello {
    int larghezza = 0;          // Picture1
    int altezza = 0;            // Picture1
    int fondoSchede = 0;        // the largest top + height over the tabs (0 without tabs)
    int altezzaCheck1 = 0;
    int larghezzaFrame1 = 0;    // Frame1 before the layout
    int larghezzaFrame2 = 0;
    bool inCostruzione = false; // a browsing window is being built
};

// Where the pages go; an unset value keeps the control as it is.
struct DisposizionePannello {
    int inizioPagine = 0;                 // top of TreeView1 and Frame1
    std::optional<int> altezzaAlbero;     // TreeView1
    int check1Top = 0;                    // Check1 and Check3
    std::optional<int> frame1Left;
    std::optional<int> frame1Altezza;
    std::optional<int> listView1Altezza;
    std::optional<int> listView2Altezza;
    std::optional<int> listView2Top;
};
DisposizionePannello DisponiSchede(const MisurePannello& m);

// The widths that follow the panel's width, twips.
struct ColonnePannello {
    int larghezza = 0;          // Picture1, TabStrip1, TreeView1, ListView2, Frame1, ListView1
    int frame2Left = 0;
    int combo1Larghezza = 0;
    int colonna2ListView1 = 0;  // its second column
};
ColonnePannello ColonneListaPrincipale(int larghezzaPannello, int larghezzaFrame2);

// The splitter Picture2 and the toggle Check1 in the panel's two states, twips and text
// numbers.
struct StatoSeparatore {
    int larghezzaPicture2;
    int check1Left;
    int testoCheck1;
};
StatoSeparatore SeparatorePannello(bool pannelloVisibile);

// The width after a splitter release at x twips from where the drag started: nothing
// moves while the pointer stayed within the splitter's own width, and a width of 0 or
// less is refused.
std::optional<int> LarghezzaDopoTrascinamento(int larghezza, int spostamento);

// The option controls of the search page in the order AbilitaControlliRicerca takes
// them: Elenco, Escludi, "&E", the text, "&Non".
using FlagRicerca = std::array<bool, 5>;
// The flags for a kind of search (List1's index, -1 without one) with rows in the
// results or not; nullopt leaves the controls as they are.
std::optional<FlagRicerca> FlagControlliRicerca(int tipo, bool conRisultati);
// True when the kind keeps "&E" usable with results (7 to 18 clear and disable it).
bool OpzioneERestaConRisultati(int tipo);
// "&Cerca" runs: kinds 1 and 2 (and no kind) need a text.
bool RicercaPossibile(int tipo, const QString& testo);

// The tags that form the frame of a record (and the GEDCOM file's own lines): the
// search page never deletes them.
bool TagStrutturale(const QString& tag);

// The text number of a toolbar button's tooltip; 0 for the separators and the last.
int TestoSuggerimentoPulsante(int pulsante);

}  // namespace stirpo
