#pragma once
// The consistency checks of an archive's tag rows and relation tables, always in
// the same order: clashing keys, family links that name no individual, persons whose
// tag rows have no Individuo row, rows at a person's name and sex keys, doubled spouse and child relations, families that have
// links but no row, unbacked spouse and child relations, record pointers that hold no
// ID, pointers and relations that name a record, a person or a family that does not
// exist, keys not above their parent's, orphan rows, and record counters that would
// give a new record an ID already in use.

#include "platform/jet/Jet.h"

#include <QString>

namespace stirpo {

// Check mode (soloControllo): changes nothing and returns one line per finding, "<ID>
// <what>" with CR LF, each step's findings closed by an empty line, or text 491 and two
// CR LF when nothing was found; trovato becomes true on any finding (never false).
// Repair mode: repairs every finding in one transaction of db (a database error rolls
// all of it back and rises to the caller) and returns a line for every row and link it
// deleted, wrote or moved and every counter it moved past the IDs in use, each step's
// lines closed by an empty line ("" when it changed nothing). A family that has no row
// but links of persons who exist (its rows lost) gets its member rows back from them, a
// line for the family (HUSB and WIFE by sex, else in the place left free, said to be
// guessed where the archive has no sex); a person with tag rows and no Individuo row gets
// that row from its own NAME and SEX rows; a link whose person does not exist, or whose family has no row
// and no family's ID, is deleted. A lost CHIL row is written back at the key its rows
// still name. A fixed row that step 11 or 14 would delete is refused with message 11
// and the repair goes on. The steps find rows through the indexes, so the repair first
// builds every index anew from its table (a damaged index would hide good rows, which
// the steps would take for orphans), and it ends with the engine's full check: when
// that still finds damage, nothing of the repair is kept and ArchivioNonRiparato rises.
// recordPerduti (the repair of a salvage): a record whose rows were lost while kept rows
// or links name it (a source, a note, a person ...) comes back as an empty record of its
// ID (RecordPerduti.h), with a line each, and what names it stays.
QString RiparaArchivio(jet::Database& db, bool soloControllo, bool& trovato, bool recordPerduti = false);

// The repair could not make the archive whole: its indexes could not be built anew, or
// the engine's full check still finds damage after it (esito says what).
class ArchivioNonRiparato : public jet::JetError {
public:
    explicit ArchivioNonRiparato(const QString& esito);
    const QString& esito() const { return esito_; }

private:
    QString esito_;
};

// The engine's full check of db: every page, and every index against its table (which
// the quick check leaves out). "" when it finds nothing, else its first findings.
QString DannoArchivio(jet::Database& db);

// The same on the open archive DbArchivio.
QString RiparaArchivio(bool soloControllo, bool& trovato);

// A person's name as the person window writes it from its parts: "Given /Surname/
// Suffix", the surname's slashes kept when it is empty ("Given //"), the given name and
// suffix left out when empty; "" when all three are.
QString NomeDalleParti(const QString& nome, const QString& cognome, const QString& suffisso);

// The query column of a person's name part: the text (or long text) of its first tag row
// (bound as ?) under the name's key of the person d.TagIndiId.
inline constexpr const char* kParteDelNome =
    "(SELECT COALESCE(x.TagTesto, x.TagNota) FROM Dati x WHERE x.TagIndiId = d.TagIndiId AND x.TagProp = '10000000' "
    "AND upper(x.TagTipo) = ? AND COALESCE(x.TagTesto, x.TagNota) IS NOT NULL ORDER BY x.TagKey LIMIT 1)";

}  // namespace stirpo
