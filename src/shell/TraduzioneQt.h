#pragma once
// Qt's own texts (the file chooser's buttons and columns, the standard dialogs' commands)
// in the interface language: Qt's translation of the language is installed in place of
// the one installed before.

#include <QString>

namespace stirpo {

// The Qt translation file name of an interface language ("1" Italian "qtbase_it", "2"
// English "qtbase_en"); empty for a language without one.
QString FileTraduzioneQt(const QString& codiceLingua);

// Installs Qt's translation of the language, removing the earlier one. False when the
// translation file is not found (Qt's texts then stay as Qt writes them).
bool ImpostaTraduzioneQt(const QString& codiceLingua);

}  // namespace stirpo
