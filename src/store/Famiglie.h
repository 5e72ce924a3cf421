#pragma once
// Families. A family has no row of its own: it is its spouses' RelConiugi rows, its
// children's RelFigli rows and its tag rows in Dati, among them one pointer row per
// member (HUSB at 10000000, WIFE at 20000000, CHIL from the fourth top position on).
// Every link or unlink that writes several rows runs in one transaction. The writers
// return Rifiutato on a refusal, after its message, with nothing written.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QString>
#include <QVector>

namespace stirpo {

// A spouse of a family as the family lists show it.
struct Coniuge {
    QString id;
    QString nome;
    QString sesso;
};

// --- Couples ---
// True for the sexes that give a role in a couple: "M" and "F" in either case. "U",
// any other value and no value give none.
bool SessoDiCoppia(const QString& sesso);
// Makes a couple: a new family of persona and partner (nuova), or persona added as a
// spouse to famiglia. Refuses a full family (64), equal sexes (65), a sex other than M
// or F (196) and two people already a couple (20). famiglia, sesso (the stored sex) and
// partner come back filled in. idRecord: the record the link is made from; without one
// there is no couple (refused without a message).
EsitoScrittura CreaFamigliaConiugi(bool nuova, QString& famiglia, const QString& persona, QString& sesso,
                                   QString& partner, const QString& idRecord);

// What a writer that makes or picks a family gives back: its outcome and the family the
// link went into ("" when it names none).
struct [[nodiscard]] FamigliaScritta : EsitoScrittura {
    QString famiglia;
};

// A new family with persona as its only spouse, under the next family number, which
// comes back as the family: the person's spouse row and pointer row (HUSB for a man,
// WIFE for a woman). A sex other than M or F is refused (196), with no family.
FamigliaScritta CreaFamigliaConiuge(const QString& persona);

// --- Children and parents (codice: the link kind, an item of the Albero menu: 30 to 45,
// natural, adopted, foster, sealing in each group of four) ---
// Puts figlio into famiglia as a child after the family's last top row.
EsitoScrittura CollegaFiglio(const QString& figlio, const QString& famiglia, int codice);
// Links genitore as a parent of figlio: into the child's natural family, the couple's
// family or a family of the parent's own (a new one when nuovaFamiglia). A parent whose
// sex is neither M nor F is refused (40).
EsitoScrittura CollegaParenti(bool nuovaFamiglia, const QString& figlio, const QString& genitore, int codice);

// --- Unlinking ---
// Takes persona out of famiglia in the role ruolo ("HUSB", "WIFE", "CHIL"), or deletes
// the whole family ("FAM": from a person's tag tree, the person leaves the family selected
// there in the role of its row); a family left with too little in it is dissolved.
// chiedi asks first, naming the person and the family in words ("Remove Anna Verdi
// from the family of Mario Rossi and Anna Verdi?"; a family without spouses by its ID,
// a person without a name by its ID); when the family goes with the person, the question
// says so, names the family by its spouses, and what goes with it (the other
// spouse, the lone parent, the children who lose their link), and Enter answers no.
// Rifiutato when declined.
// Where the unlink was asked from: the record in work and its current row (the member's
// row when no person is given: the key of the member's pointer row comes back here), and
// whether a record editor is open (a family asked from a person's tag tree means the
// person's link only when none is).
struct OrigineScollegamento {
    QString idRecord;
    Variante chiave;
    bool editorInCorso = false;
};
EsitoScrittura ScollegaDaFamiglia(QString& famiglia, QString& persona, const QString& ruolo, bool chiedi, quint8 flag,
                                  OrigineScollegamento* origine);
// Asks (message 54), then takes the person out of every family and deletes the person's
// Individuo row, in one transaction. Rifiutato when declined.
EsitoScrittura ScollegaIndividuo(const QString& persona);
// The same without the question, inside the caller's transaction: a refusal of an unlink
// ends its writes (FermaSeAnnullato).
void ScollegaIndividuoDaFamiglie(const QString& persona);

// --- Queries ---
// Spouses of a family, men before women.
QVector<Coniuge> ConiugiFamiglia(const QString& famiglia);
// What deleting a whole family takes, for its question (message 54): the family by its ID
// and its spouses' names, its marriage and events, and the children who lose their link
// (none is not said, one by name, more by number).
QString DescrizioneFamigliaEliminata(const QString& famiglia);
// Number of spouses of the families in which the person is a natural child.
quint8 ContaGenitoriNaturali(const QString& persona);
// The person's first family whose link kind is natural or tipo ("" for natural only).
QString FamigliaNascita(const QString& persona, const QString& tipo);
// The first spouse of the person's natural families, "" when none.
QString PrimoGenitoreNaturale(const QString& persona);
// True when the family has at least one child.
bool ContaFigli(const QString& famiglia);
// The children line of a family for the person sheet: tag name, ": ", the names, CR LF.
QString NomiFigli(const QString& famiglia);
// Announces that the relatives shown of a person changed (persona "" for the person of
// the active nucleus window): its seven relatives lists are emptied for refilling.
void SvuotaListeNucleo(const QString& persona = QString());
// Announces that the spouses of a family were renamed or changed sex, for the spouse
// columns of its row in the families list.
void AggiornaRigaFamiglia(const QString& famiglia);
// Moves one child from sorgente to destinazione as one transaction, with the link code
// of its kind ("A", "F", "S" or natural); a refusal of the new link leaves the child
// where it was.
EsitoScrittura SpostaFiglio(const QString& destinazione, const QString& sorgente, const QString& figlio,
                            const QString& tipo);
// The link code that writes a link kind again: 31 adopted ("A"), 32 foster ("F"), 33
// sealing ("S"), 30 natural.
quint8 CodiceDaTipo(const QString& tipo);

// --- Places of a family's member rows (the links, the GEDCOM import and the repair) ---
inline constexpr qint64 ChiaveMarito = 10000000;  // HUSB
inline constexpr qint64 ChiaveMoglie = 20000000;  // WIFE
// The key of a family's spouse row for a person of sex sesso: HUSB's 10000000 for "M",
// WIFE's 20000000 for "F", for any other sex the first of the two that is free; 0 when
// that place is held (maritoTenuto, moglieTenuta: the family has a row at that key).
qint64 ChiaveRigaConiuge(const QString& sesso, bool maritoTenuto, bool moglieTenuta);
// The tag of the spouse row at that key: "HUSB" for 10000000, else "WIFE".
QString TagRigaConiuge(qint64 chiave);
// The key of a new child row after massima, the family's highest key: the next top
// position, never below the fourth; 0 when the last top position (213) is held.
qint64 ChiaveRigaFiglio(qint64 massima);

}  // namespace stirpo
