#pragma once
// The help pages: HTML files, one per window, with a contents page.

#include <QString>

namespace stirpo {

inline const QString PaginaIndiceGuida = QStringLiteral("index.htm");

// The folder of the help pages: "help" beside the program when present, else the
// pages of the source tree.
QString CartellaGuida();
// The page file of a topic ("fmIniVel.htm", also written "html\fmIniVel.htm" or without
// extension); the contents page when the topic has no page.
QString PaginaGuida(const QString& argomento);

}  // namespace stirpo
