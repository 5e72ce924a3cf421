#pragma once
// Fills in the missing order values of the relation tables.

#include <QString>

namespace stirpo {

// For "Figli" (children in each family), "Genitori" (parent families of each person)
// or "Coniugi" (spouse families of each person), compared without regard to case, over
// the open archive DbArchivio: the first row of each group gets Null, every later row
// without a value gets its position in the group (1, 2, ...), values already there
// stay. Rows of a group count in the order they were stored. Any other word does
// nothing. Runs in one transaction; a database error rises to the caller.
void RinumeraOrdini(const QString& Quale);

}  // namespace stirpo
