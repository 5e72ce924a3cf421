#pragma once
// Texts by number from the language table of the module file.

#include <QString>
#include <QStringList>

namespace stirpo {

// The text of that number in the current language CodiceLingua; " # " marks become
// line breaks. "Missing text" when the number has no row; "?" when the table cannot be
// read (reported once, never recursively).
QString VocStr(int numero);

// The language names of the table's first row, in column order ("Italiano", "English").
QStringList NomiLingue();
// The column names of the language table ("1", "2", ...).
QStringList CodiciLingue();

// Drops the kept connection to the module file (before the file is copied over).
void ChiudiModuloTesti();

}  // namespace stirpo
