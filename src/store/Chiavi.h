#pragma once
// Tag keys. A Dati row's TagKey places it in its record's tree: read in decimal, the
// digits above the last seven are the top index (1 to 213), the next two the index at
// level 2 (01 to 99), and each of the last five digits the index at levels 3 to 7. A
// key's level follows from its trailing zeros; a row's key is its parent's key plus
// its index times the step of its own level. Keys are unique within a record only.

#include "platform/vb/Variante.h"
#include "store/Transazioni.h"

#include <QString>
#include <optional>

namespace stirpo {

// Parent value standing for the top level of the record; with the context HUSB, WIFE or
// CHIL it also keeps positions 1 and 2 free, as for an individual.
inline const QString MarcatoreFamIndi = QStringLiteral("FamIndi");
// Record ID under which a re-keying parks rows; no record ever has it.
inline const QString IdParcheggio = QStringLiteral("$");
// Text handed to the tag-row writer for a tag that has no value (stored as Null).
inline const QString MarcatoreSenzaValore = QStringLiteral("{&%$~}");

inline constexpr qint64 PassoPrincipale = 10000000;   // step of the top level
inline constexpr int IndiceMassimoPrincipale = 213;   // keeps 2139999999 inside a 32-bit key

// Level 1 to 7 of a key from its trailing zeros; 0 for a key that is not positive.
int LivelloChiave(qint64 chiave);
// Value of index 1 at a level: 10000000, 100000, 10000, 1000, 100, 10, 1.
qint64 PassoLivello(int livello);
// True when the value is a number or a numeric text; the key goes into *chiave.
bool ChiaveDaVariante(const Variante& valore, qint64* chiave = nullptr);
// A parent value as TagProp holds it: a key in decimal without leading zeros, or the text.
QString TestoGenitore(const Variante& genitore);
// True when the record holds a row at that key (an individual's name and sex stand at
// 10000000 and 20000000 without a Dati row).
bool ChiaveEsistente(const QString& idRecord, qint64 chiave);
// Tells the user that a change aimed at a key the record no longer holds (a window
// showing stale data) was not made; always Rifiutato.
EsitoScrittura SegnalaChiaveMancante(const QString& idRecord, qint64 chiave);

// The key of a new row of tag tipoTag under genitore in record idRecord: the first free
// position among the parent's children. A parent naming the top level ("", "0",
// "FamIndi" or anything but a key) is replaced by the record ID in the caller's
// variable. contesto is the tag of the record or member in whose context the row is
// written ("INDI", "FAM", "HUSB" ...): it decides the reserved top positions. On
// failure (message 76: too deep; 77: level full; archive not open) there is no key: the
// writer refuses.
std::optional<qint32> CalcolaChiave(Variante& genitore, const QString& idRecord, const QString& tipoTag, const QString& contesto);
// The context tag for the key calculator: contesto, or when it is "" the tag of the
// record's kind from its ID's letter (INDI for I1, FAM for F2 ...).
QString ContestoChiave(const QString& idRecord, const QString& contesto);

}  // namespace stirpo
