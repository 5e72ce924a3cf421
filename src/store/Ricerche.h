#pragma once
// Read-only lookups of the short texts that trees, editors and reports show for a linked
// record or a tag, the description of an editor list's selected item, the agreement of
// a tag's source citations, and the members of a group. They read the open archive
// DbArchivio and let database errors rise to the caller.

#include "platform/vb/Variante.h"

#include <QString>
#include <QStringList>

namespace stirpo {

class ListaVoci;

// The record tag of an ID's first letter (I INDI, F FAM, R REPO, S SOUR, N NOTE, O OBJE,
// E _HIST, H HEAD, M SUBM, C SUBN, G _GROUP); Empty for any other letter.
Variante TagDaPrefisso(const QString& idRecord);
// The TYPE text of a historical event, or the display name of _HIST.
QString TipoEvento(const QString& idRecord);
// The explanation of a tag in the interface language, or text 511.
QString NotaTag(const QString& tag);
// The record's top-level NAME text, or "".
QString NomeLivelloPrincipale(const QString& idRecord);
// The first 50 characters of the long text of the row at a key, or "".
QString NotaPerChiave(const QString& idRecord, qint32 chiave);
// The record's top-level row of a tag: its short text, for NOTE the first 50 characters
// of its long text; "" when there is none.
QString TestoLivelloPrincipale(const QString& idRecord, const QString& tag);
// The TITL text directly under a key (0: the record's top-level TITL), or "".
QString TitoloSottoTag(const QString& idRecord, qint32 chiave);
// The record's first NAME text at any level, or "".
QString NomeRecord(const QString& idRecord);
// The names of a family's spouses, each followed by ", ", in the order of their sex codes
// that the setting OrdineListe gives ("DESC" descending, anything else ascending); ""
// for a family without spouses.
QString NomiConiugi(const QString& famiglia);
// The caption of a family: its first spouse's name and, when there is a second, text 278
// and the second's name, in the same order; "" for a family without spouses.
QString NomeFamiglia(const QString& famiglia);

// Writes into columns 3 and 4 of a list row the number of source citations under a key
// and how far their validity marks (_VALI Y or N) agree.
void ValiditaFonte(const QString& idRecord, qint32 chiave, ListaVoci& lista, int riga);
// The groups that hold a record: the records of the _GPART rows whose value is its ID.
QStringList GruppiDelMembro(const QString& membro);
// Writes into the report window being written the groups that hold the record as a member.
void ElencoMembriGruppo(const QString& membro);

}  // namespace stirpo
