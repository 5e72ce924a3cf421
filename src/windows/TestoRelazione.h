#pragma once
// Text written into a report window: a paragraph appended in the body's plain style, and
// the active list window copied as a table.

#include "store/TipiFinestre.h"

#include <QList>
#include <QString>

class QTextCursor;

namespace stirpo {

// Inserts the text at the cursor, replacing its selection; any script survives.
void WriteUnicodeText(QTextCursor& cursore, const QString& testo);

// Appends the text to the report window being written (RelazioneInScrittura) as a
// left-aligned, unindented 10-point paragraph. Nothing without that window.
void ScriviInTesto(const QString& testo);
// Gives the cursor that body style: left-aligned, unindented, 10 points.
void StileCorpo(QTextCursor& c);

// The widths of the copied table's columns in display order (posizioni[c] is the display
// position of column c), twips, for the list window named: its columns' widths, narrowed
// in proportion when they are wider than the text of an A4 page with margins of 2 cm.
QList<int> LarghezzeColonneElenco(GenereFinestra finestra, const QList<int>& posizioni);
inline constexpr int LarghezzaTestoPagina = 9638;

// The surname of a stored name: the text between its first two slashes (to its end when
// the second is missing), trimmed; a slash inside brackets or quotes does not count.
// Empty when there is none.
QString CognomeElenco(const QString& nome);
// The stored name a list row holds split at the first "/": the part before it, and the
// rest after it.
QString NomeDaElenco(const QString& primaBarra, const QString& dopoBarra);

// Copies the list window on top of the window stack into the report window being
// written: the archive's file name, a heading naming the list, then a table with a column
// of fixed width per column of the list in display order, words wrapping inside a cell: a bold
// header row and one row per list row in the list's order. A name of the persons' or the
// families' list is written as stored, and its surname column holds the surname without
// slashes. Stops adding rows once the abort flag is set, after the first row.
void ListaInTesto();

}  // namespace stirpo
