#pragma once
// Object records made from files chosen in the file window: one "O" record per
// selected file that no FILE row of the open archive names yet.

#include <QDateTime>

namespace stirpo {

class FinestraFile;

// Asks (798) whether to add the selected rows of the file window as object records and
// (799) whether to copy each file into the archive's object folder first; then, for
// each selected file not referenced yet, advances Principale.NumOggetti and writes the
// record's FILE, FORM, TITL, CHAN, DATE ("!!/$$", the day of adesso) and TIME
// ("hh:mm:ss") rows in one transaction, and adds it to an open list of objects.
// IdCorrente is the last record made. Returns the records made. Errors rise to the
// caller; a failed record leaves neither counter nor rows.
int OggettiInserisci(const FinestraFile& finestra, const QDateTime& adesso = QDateTime::currentDateTime());

}  // namespace stirpo
