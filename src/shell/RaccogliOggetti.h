#pragma once
// Gathering an archive's object files into its own object folder, and the question
// whether a file is named by the archive already.

#include <QString>

namespace stirpo {

// File > Percorso Oggetti: the options dialog on its page of shared object files first,
// then one question (message 821); every existing file a FILE row names (but those of
// H1) that lies elsewhere is moved (EliminaOriginali) or copied into the archive's
// object folder and its rows point there. Symbolic links and paths with a name or a
// folder beginning with "." are passed over. The path changes of a run are one
// transaction: when they cannot be written the files moved are moved back before the
// error rises to the caller.
void RaccogliOggetti();

// True when a FILE row of the open archive names Percorso, letters compared without
// regard to case.
bool FileReferenziato(const QString& Percorso);

}  // namespace stirpo
