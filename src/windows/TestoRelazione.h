#pragma once
// Text written into a report window: a paragraph appended in the body's plain style, and
// the active list window copied as a tab-separated table.

#include <QList>
#include <QString>

class QTextCursor;

namespace stirpo {

// Inserts the text at the cursor, replacing its selection; any script survives.
void WriteUnicodeText(QTextCursor& cursore, const QString& testo);

// Appends the text to the active report window as a left-aligned, unindented 10-point
// paragraph. Nothing without a report window.
void ScriviInTesto(const QString& testo);
// Gives the cursor that body style: left-aligned, unindented, 10 points.
void StileCorpo(QTextCursor& c);

// The tab stops of the copied table, in twips, for the list window named: the running
// sums of its column widths taken in display order (posizioni[c] is the display
// position of column c), one fewer than there are columns.
QList<int> TabulazioniElenco(const QString& finestra, const QList<int>& posizioni);
// The text width of an A4 page with margins of 2 cm, twips: the list's columns fit in it.
inline constexpr int LarghezzaTestoPagina = 9638;

// Copies the list window on top of the window stack into the active report window: the
// archive's path, a heading naming the list, a bold header line and one line per row in
// the list's order, its columns in display order, with tab stops. Stops adding rows
// once the abort flag is set, after the first row.
void ListaInTesto();

}  // namespace stirpo
