#pragma once
// The rules of the name dialog that need no window: composing a GEDCOM NAME line from its
// parts, splitting a stored line back into the parts, capital initials, and the presets
// of sex and surname that the calling context decides.

#include "store/Apertura.h"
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

// Why the name dialog opens, as its caller says it: the presets of sex and surname follow
// the reason, never the name of a window or a control.
enum class MotivoNome : quint8 {
    Selezione,     // a menu, a tag tree or the tag dictionary, on the user's selection
    NomePersona,   // the person editor's name button, on its own person
    NuovoParente,  // the person editor's relatives button: a relative of its person (parente)
    NuovaPersona,  // a person editor just opened for a new person, above the window that asked
};

// The person editor whose relatives button opens the dialog (MotivoNome::NuovoParente):
// the list of its relatives (0 parents, 1 spouses, 2 children), its person's sex and name,
// and of the parents' row selected the sex of the parent it lacks ("M" no father, "F" no
// mother, "" both there or no row selected).
struct ParenteNome {
    int lista = -1;
    QString sesso;
    QString nome;
    QString genitoreMancante;
};

// The window below a person editor just opened for a new person (MotivoNome::NuovaPersona):
// which editor, and for a person editor the list of relatives it works on and its
// person's sex.
struct SottoNuovaPersona {
    GenereFinestra editore;
    int lista = 0;
    QString sesso;
};

// What the name dialog is to know besides its opening value, built by whoever opens it
// (the person editor for its person, the opener of kind 13 from the selection) and given
// whole.
struct ContestoNome {
    MotivoNome motivo = MotivoNome::Selezione;
    // A window stands on the window stack: the sex and a new person's surname are preset
    // from the windows below, and a close without Salva is no cancel.
    bool finestreInPila = false;
    // The name is the own name of the person an editor on the stack shows: Salva writes the
    // person's name and sex (a new person under the ID shown), not a NAME row.
    bool nomeDellEditore = false;
    // The windows open: a person editor, the persons list shown, a family editor, and the
    // window on top of the stack (none when it is empty).
    bool editorIndividuo = false;
    bool elencoIndividui = false;
    bool editorFamiglia = false;
    GenereFinestra cima;
    // What the user chose: the node of a tag tree (0 the whole record, -1 a row of the
    // record, -2 the person chosen, -3 a tag row), the row's key ("" none), the menu's tag,
    // whether the whole record is chosen, and the person chosen to be named.
    int nodoCorrente = 0;
    QString chiaveCorrente;
    QString tagScelto;
    bool selezioneRecord = false;
    QString personaScelta;
    // The active tag tree: its first node's record, whether that node is the one selected,
    // and then that record's sex.
    bool alberoAttivo = false;
    QString recordPrimoNodo;
    bool primoNodoSelezionato = false;
    QString sessoPrimoNodo;
    // The family editor open (the newest): the member box in work (RiquadroFamiglia, 14 the
    // children's list) and its members' names by member entry.
    int riquadro = 0;
    std::function<QString(int)> membroFamiglia;
    // For MotivoNome::NomePersona: how many spouses the person has, whether the persons
    // list opened the editor for a spouse pending (relation code 14), and whether the
    // persons list below the editor stands over a family editor.
    int righeConiugi = 0;
    bool daElencoIndividui = false;
    bool coniugeInAttesa = false;
    bool elencoSuFamiglia = false;
    ParenteNome parente;          // MotivoNome::NuovoParente
    SottoNuovaPersona sotto;      // MotivoNome::NuovaPersona
};

// What the sex options become: fixed to an option (1 male, 2 female, 0 none), locked, and
// whether message 13 is due.
struct SessoImposto {
    int fissa = 0;
    bool blocca = false;
    bool messaggio13 = false;
    bool operator==(const SessoImposto&) const = default;
};
// The sex preset for a dialog opened with the context c on the tag and in the mode of its
// opening value.
SessoImposto RegolaSesso(const ContestoNome& c, const QString& tag, ModoFinestra modo);

// The surname a new person starts with: the father's surname where the context names a
// father, "" elsewhere.
QString CognomePreimpostato(const ContestoNome& c);

}  // namespace stirpo
