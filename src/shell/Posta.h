#pragma once
// Mail files: a complete unsent message written as a file in the common data folder and
// handed to the desktop's mail program, and the syntax check of a mail address.

#include <QDateTime>
#include <QString>

namespace stirpo {

// The maker's address written in the "To:" line.
inline const QString IndirizzoAssistenza = QStringLiteral("assistenza@radicario.invalid");

// Writes the mail file nomeFile (changed to its full path) in CartellaDati and opens it
// with the desktop's program for ".eml" files. A sender that is not empty must be a
// valid address (message 766 otherwise, and nothing is written).
void Posta(QString& nomeFile, const QString& corpo, const QString& oggetto, const QString& mittente);
// The text of the mail file at a given moment: headers, an empty line, the body.
QString ComponiPosta(const QString& corpo, const QString& oggetto, const QString& mittente, const QDateTime& quando);

// The syntax check of an address, of a domain (in capitals) and of a domain's last label.
bool IndirizzoValido(const QString& indirizzo);
bool DominioValido(const QString& dominio);
bool SuffissoValido(const QString& suffisso);

}  // namespace stirpo
