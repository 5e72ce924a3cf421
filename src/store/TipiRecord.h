#pragma once
// Record kinds by their tag.

#include <QString>

namespace stirpo {

// The kinds by name, as the opener table, the window slots and the change notices number
// them (TipoRecord::Indi is 9).
namespace TipoRecord {
enum Tipo : int {
    Repo = 0,
    Sour = 1,
    Note = 2,
    Obje = 3,
    Even = 4,
    Head = 5,
    Subm = 6,
    Subn = 7,
    Group = 8,
    Indi = 9,
    Fam = 10,
    Tags = 11,       // the tag dictionary
    TxtL = 12,       // the long-text editor
    Nome = 13,       // the name dialog
    Data = 14,       // the date dialog
    Catalogo = 15,   // the values catalogue
};
}  // namespace TipoRecord

// The record kind number of a record tag, compared without regard to case: REPO 0,
// SOUR 1, NOTE 2, OBJE 3, _HIST 4, HEAD 5, SUBM 6, SUBN 7, _GROUP 8, INDI 9, FAM 10,
// TAG 11 (the tag dictionary); any other tag, the empty one too, gives 0.
quint8 TipoDaTag(const QString& Tag);
// The kind a link row of an editor's catalogue opens: its tag picture 6 (a person) gives
// INDI, 4 (a submitter) SUBM, any other the kind of its tag.
quint8 TipoDaIcona(int icona, const QString& tag);
// The record tag of a kind 0 to 10 (REPO .. FAM); "" for any other value.
QString TagDaTipoRecord(int tipo);

}  // namespace stirpo
