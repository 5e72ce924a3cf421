#pragma once
// The rules of the name dialog that need no window: composing a GEDCOM NAME line from its
// parts, splitting a stored line back into the parts, capital initials, and the presets
// of sex and surname that the calling context decides.

#include "store/Individui.h"
#include "store/TipiFinestre.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

namespace stirpo {

// The part boxes by their index: prefix, given names, surname prefix, surname, suffix,
// nickname.
enum ParteNome { kNpfx = 0, kGivn = 1, kSpfx = 2, kSurn = 3, kNsfx = 4, kNick = 5 };
using PartiDelNome = std::array<QString, 6>;

// The NAME line [NPFX ][GIVN ]["NICK" ]/[SPFX ]SURN/[ NSFX] from the trimmed parts, one
// blank between two parts that hold something and none around the line: a part of
// blanks only counts as empty.
QString PartiNome(const PartiDelNome& parti);

// The parts a save of a loaded name writes, from the boxes as loaded and as they are now
// and which parts have a row: a part unchanged (trimmed) is left out; a changed part is
// written where it has a row (emptied: the row goes) or was empty (a part added); a
// changed part without a row that came from the line itself stays in the line alone.
PartiNomeDaScrivere PartiDaScrivere(const PartiDelNome& caricate, const PartiDelNome& attuali,
                                    const std::array<bool, 6>& conRiga);

// A part as its box keeps it: every "/" becomes a blank.
QString SenzaBarre(QString parte);

// The boxes a stored line fills. A quote opened before the first "/" and never closed
// stops the split after the given names (chiuso false).
struct NomeDiviso {
    PartiDelNome parti;
    bool chiuso = true;
};
NomeDiviso DividiNomePersona(const QString& nome);

// Upper-cases the first character that is neither a blank nor "/" and the first such
// character after every run of blanks and slashes; nothing is lower-cased. The argument
// is rewritten too.
QString MaiuscoleIniziali(QString& testo);

// What the name dialog is to know of the windows around it, built by whoever opens it
// (the person editor for its person, the menus from the selection) and given whole.
struct ContestoNome {
    bool editorIndividuo = false;     // EditorAperto(9)
    bool elencoIndividui = false;     // the individuals' list is shown
    bool editorFamiglia = false;      // EditorAperto(10)
    // A window stands on the window stack (EditorInCorso): the sex and a new person's
    // surname are preset from the windows below, and a close without Salva is no cancel.
    bool finestreInPila = false;
    // The name is the own name of the person an editor on the stack shows: Salva writes the
    // person's name and sex (a new person under the ID shown), not a NAME row.
    bool nomeDellEditore = false;
    QString tagCorrente;
    QString chiaveCorrente;           // "" when it holds no value
    int nodoCorrente = 0;
    QString tagScelto;
    bool selezioneRecord = false;
    int riquadro = 0;                 // RiquadroFamiglia
    std::vector<GenereFinestra> pila; // the windows on the stack, bottom to top
    GenereFinestra formAttiva;
    int codiceRelazione = 0;
    int modoApertura = 0;
    QString personaScelta;            // the person chosen to be named (a new name row goes under it)
    bool alberoAttivo = false;        // a tag tree is the active view
    QString recordPrimoNodo;          // the record of its first node
    bool primoNodoSelezionato = false;   // the active tag tree's first node is the selected one
    QString sessoPrimoNodo;              // the sex of that first node's record
    // The newest editor E.
    GenereFinestra editore;           // which editor; none when none
    QString controllo;                // its focused control's name
    int indiceControllo = -1;
    int righeConiugi = 0;
    QString sesso;                    // its sex box
    QString nome;                     // its name box
    int righeGenitori = 0;
    QString padreScelto, madreScelta; // the selected parents row: father (text), mother (column 1)
    bool genitoreScelto = false;
    // The editor below E.
    GenereFinestra editoreSotto;
    int indiceParenteSotto = 0;
    QString sessoSotto;
    // The family editor's member names by member entry (TrovaVetG1).
    std::function<QString(int)> membroFamiglia;
    GenereFinestra cima() const { return pila.empty() ? GenereFinestra() : pila.back(); }
};

// What the sex options become: fixed to an option (1 male, 2 female, 0 none), locked, and
// whether message 13 is due.
struct SessoImposto {
    int fissa = 0;
    bool blocca = false;
    bool messaggio13 = false;
    bool operator==(const SessoImposto&) const = default;
};
SessoImposto RegolaSesso(const ContestoNome& c);

// The surname a new person starts with: the father's surname where the context names a
// father, "" elsewhere.
QString CognomePreimpostato(const ContestoNome& c);

}  // namespace stirpo
