#pragma once
// What the person editor and its dialogs read of the archive, as plain rows: the person
// itself, the rows of its lists of spouses, parents and children, its restriction, its
// associations, and the person a name dialog opens on.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace stirpo {

// A person's row: the ID as stored, the name and the sex ("" where they are Null).
struct PersonaLetta {
    QString id;
    QString nome;
    QString sesso;
};
std::optional<PersonaLetta> LeggiRigaIndividuo(const QString& persona);

// The person a row of a record names: with nomeDellaRiga the record is the person and the
// row's text is the name (a further NAME row); otherwise the row's value is the person's
// ID (ASSO, ALIA, HUSB ...) and the name is that person's. Nothing when the row or the
// person is not there.
std::optional<PersonaLetta> LeggiIndividuoDellaRiga(const QString& idRecord, const QString& tag, qint64 chiave,
                                                  bool nomeDellaRiga);

// A row of the person editor's spouses list: one per family in which the person is a
// spouse, in the person's order of spouses. A family without a partner has an empty id
// and the text 304 as its name; with more than one partner the last one read stays.
struct ConiugePersona {
    QString nome;
    QString id;
    QString famiglia;
    bool operator==(const ConiugePersona&) const = default;
};
std::vector<ConiugePersona> LeggiConiugiPersona(const QString& persona);

// A row of the parents list: a father opens a row; a mother joins the row of a father
// of the same family read just before her, or opens one of her own. The link kind is "N"
// for a birth link (none stored or "B").
struct GenitoriPersona {
    QString padre;
    QString madre;
    QString famiglia;
    QString tipo;
    bool operator==(const GenitoriPersona&) const = default;
};
std::vector<GenitoriPersona> LeggiGenitoriPersona(const QString& persona);

// A child row: the child's name and ID, the family it is a child of, the link kind ("N"
// where none is stored).
struct FiglioPersona {
    QString nome;
    QString id;
    QString famiglia;
    QString tipo;
    bool operator==(const FiglioPersona&) const = default;
};
// The children of every family of the person, in the order of spouses and then of
// children.
std::vector<FiglioPersona> LeggiFigliPersona(const QString& persona);
// The children of one family, in the order stored.
std::vector<FiglioPersona> LeggiFigliFamiglia(const QString& famiglia);

// Every spouse of each family of the person (the person included), with the family's
// number of children, in family order.
struct MembroConiugale {
    QString famiglia;
    QString nome;
    QString id;
    QString figli;
};
std::vector<MembroConiugale> LeggiMembriConiugali(const QString& persona);

// The person's first RESN row: its text and key.
struct RestrizionePersona {
    QString testo;
    qint64 chiave = 0;
};
std::optional<RestrizionePersona> LeggiRestrizione(const QString& persona);

// One row of the associations pane, read with every association of the person: the ASSO
// row (its key, the person it names and that person's name, Null when the person is not in
// the archive) and one row under it (all Null when it has none), in the key order of the
// rows under them (an association without any first), then of the associations.
struct RigaAssociato {
    qint64 associazione = 0;
    QVariant nome;
    QVariant persona;
    QString tipo;
    QVariant testo;
    QVariant nota;
    qint64 chiave = 0;
};
std::vector<RigaAssociato> LeggiAssociati(const QString& persona);

}  // namespace stirpo
