#pragma once
// The new IDs of copied records: a record of kind X numbered n in the source becomes X
// followed by n plus the target's counter of X, and every pointer row names its record
// by the new number. Tag keys never change.

#include <QString>
#include <QStringView>
#include <QVariant>
#include <array>

namespace stirpo {

// The record kinds of a transfer in slot order: R S N O E H M C G I F.
inline constexpr int NumeroTipiTrasferimento = 11;
enum SlotTrasferimento : int { SlotR, SlotS, SlotN, SlotO, SlotE, SlotH, SlotM, SlotC, SlotG, SlotI, SlotF };

// The slot of a record letter (either case); -1 for a letter of no kind.
int SlotLettera(QChar lettera);
// The letter of a slot.
QChar LetteraSlot(int slot);
// The weight of a kind's digit in Tipi (10^8 R .. 10^0 G); 0 for I and F, which have none.
qint32 PesoSlot(int slot);
// True when the kind's digit of Tipi is 1.
bool TipoScelto(qint32 Tipi, int slot);

// The offsets added to the numbers of each kind, by slot.
using Spostamenti = std::array<qint32, NumeroTipiTrasferimento>;

// The slot of the kind a pointer row of that tag names (either case); -1 for a tag
// that is no pointer.
int SlotPuntatore(QStringView tag);
// True for the pointer tags whose record is an individual to copy along in a partial
// transfer (HUSB, WIFE, CHIL, ASSO, ALIA).
bool PuntaIndividuo(QStringView tag);

// The kind of record a pointer value names: the tag's kind (slotTag), but for a group
// member (_GPART), whose value's own letter says it (R S N O E I F G); -1 when a member's
// letter names no such kind.
int SlotValorePuntatore(QStringView tag, QStringView valore, int slotTag);

// The number after the letter of an ID; false when the rest is not a plain decimal
// number (digits only) or is too large.
bool NumeroId(QStringView id, qint64* numero);

// The letter followed by numero + offset; false (nothing written) when the sum leaves
// the range of the counters.
bool IdSpostato(QChar lettera, qint64 numero, qint32 offset, QString* risultato);

// A Dati row as it is copied.
struct RigaCopia {
    QString id;        // TagIndiId
    QString tipo;      // TagTipo
    QString prop;      // TagProp
    QVariant testo;    // TagTesto (null for Null)
    bool notaNulla = true;  // TagNota is Null
};

// How one row's values come out.
struct RigaRinumerata {
    bool copiabile = false;   // false: the row's own ID cannot be renumbered (not copied)
    QString id;
    QString prop;
    QVariant testo;           // null for Null
    bool puntatore = false;           // the value names a record (renumbered, or kept as below)
    bool puntatoreInvariato = false;  // a pointer value copied unchanged: not a letter and a number
    // A value "@ID@" under a tag of no fixed kind, renumbered by its own letter: it names
    // a record only if the source has one of that kind and number (slotValore, numeroValore),
    // which the caller knows.
    bool racchiuso = false;
    int slotValore = -1;
    qint64 numeroValore = 0;
    int slotId = -1;          // the kind of the row's record
    qint64 numeroId = 0;      // its number in the source
};

// The row's new TagIndiId, TagProp and TagTesto under the offsets: only the record's own
// ID and a pointer's value change; every other value is kept as written. A pointer names
// a record by its ID, whose letter says its kind: its new value takes the letter of the
// value (an ASSO naming a family stays a family's ID), or the tag's when the value's
// letter names no kind. A value "@ID@" under any other tag is renumbered the same way and
// keeps its at signs.
RigaRinumerata RinumeraRiga(const RigaCopia& riga, const Spostamenti& offset);

}  // namespace stirpo
