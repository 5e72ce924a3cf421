#pragma once
// The members of a family as its editor shows them: the couple, their parents and
// grandparents in fourteen slots (even slots the men), and the children in their order.
// A family has no row of its own, so everything is read from its spouses' RelConiugi
// rows and its children's RelFigli rows.

#include <QString>
#include <QVector>
#include <array>

namespace stirpo {

// A slot: the person, the name, and the family in which the person is a spouse (the
// shown family for slots 0 and 1, the parents' family of the child slot for 2 to 13).
struct MembroFamiglia {
    QString id;
    QString nome;
    QString famiglia;
};
using MembriFamiglia = std::array<MembroFamiglia, 14>;

struct FiglioFamiglia {
    QString id;
    QString nome;
};

// The first member of a family that has no spouse row yet: {ID, name, sex}.
struct MembroNuovoFamiglia {
    QString id;
    QString nome;
    QString sesso;
};

// The slot of a box's partner, and the slot of the child whose parents boxes b and its
// partner are (b from 2 to 13).
inline int RiquadroPartner(int b) { return b % 2 == 0 ? b + 1 : b - 1; }
inline int RiquadroFiglio(int b) { return b / 2 - 1; }

// Reads the family into membri (only the slots that a row fills change) and appends its
// children to figli. Without spouse rows the pending member fills slot 0 or 1 by sex.
// Returns false when the family is unusable: no husband and no wife, or (nuova) no
// child and one of the two missing.
bool LeggiMembriFamiglia(const QString& famiglia, const MembroNuovoFamiglia& nuovo, bool nuova, MembriFamiglia& membri,
                         QVector<FiglioFamiglia>& figli);

// The parents of the named persons: one row per spouse of each family in which one of
// them is a child, every link kind counted, in no defined order. One query for the lot.
struct GenitoreTrovato {
    QString id, nome, sesso;
    QString figlio;        // the person of the list whose parent this is
    QString famiglia;      // the parents' family
};
QVector<GenitoreTrovato> ApriGenitoriFam(const QStringList& persone);

}  // namespace stirpo
