#pragma once
// Mail files: a plain-text message in the common data folder, handed to the user's
// mail program.

#include <QString>

namespace stirpo {

// Writes the mail file nomeFile (changed to its full path) in CartellaDati with the
// body and subject; an empty sender or a well-formed address is required.
void Posta(QString& nomeFile, const QString& corpo, const QString& oggetto, const QString& mittente);

}  // namespace stirpo
