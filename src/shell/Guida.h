#pragma once
// The help pages: HTML files, one per window, with a contents page. The Italian pages
// stand in the help folder itself, the pages of another language in a folder of its own
// inside it ("en" for English); a page the language lacks is shown in Italian.

#include <QString>

namespace stirpo {

inline const QString PaginaIndiceGuida = QStringLiteral("index.htm");

// The folder of the help pages: "help" beside the program when present, else the
// pages of the source tree.
QString CartellaGuida();
// Points CartellaGuida elsewhere ("" = the usual folder again; tests).
void ImpostaCartellaGuida(const QString& cartella);
// The folder of the pages of an interface language inside the help folder ("2" English
// "en"); "" for Italian, whose pages are the help folder's own, and for a language
// without pages of its own.
QString CartellaLinguaGuida(const QString& codiceLingua);
// The page file of a topic ("fmIniVel.htm", also written "html\fmIniVel.htm" or without
// extension) in the language in use (CodiceLingua), else the Italian page; the contents
// page when the topic has no page.
QString PaginaGuida(const QString& argomento);

}  // namespace stirpo
