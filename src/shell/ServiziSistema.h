#pragma once
// System services: program and confirmation choices, file associations, the program
// that opens a file, starting programs, running processes, colours and the spelling
// dictionary. The description of the system for error reports is store/DescrizioneSistema.h.

#include <QColor>
#include <QString>
#include <QStringList>

namespace stirpo {

// Asks for a program file (kind 0-1 text programs, 2-3 graphics, 4-5 multimedia: the
// title); the chosen file when it exists, else "".
QString ScegliProgramma(int tipo);

// Asks yes or no with message 12; the text on yes, else "".
QString ChiediConferma(const QString& testo);

// Associates files of an extension (".rdb") with a program in the desktop's MIME
// database of the user: class, program and the description shown for the type. False
// when the desktop's files could not be written.
bool AssociaEstensione(const QString& estensione, const QString& classe, const QString& programma,
                       const QString& descrizione);

// The text before its first NUL character.
QString TogliNul(const QString& testo);

// The program that opens files of an extension (".doc"); "" when none.
QString ProgrammaAssociato(const QString& estensione);
// The program the desktop would open that file with; "" when none.
QString EseguibileAssociato(const QString& file);
// True when a running process has that executable file name (any letter case).
bool ProcessoAttivo(const QString& eseguibile);

// The text after the last "." of a name; the whole name when it holds no ".".
QString EstensioneFile(const QString& nome);

// Opens a file with the desktop's program for it; without one, message 773 and the
// user picks a program. An address ("HTTP://", "FTP://", "mailto:", any case) goes to
// the desktop's handler; a program, script or desktop entry is refused (message 10780)
// and never run. True when a program was started.
bool ApriConProgramma(const QString& file);
// The message command that opens a folder (its caption is the message box's own).
inline constexpr int kCodiceApriCartella = 15;
// A file the program has just written (a chart): opened in the program of its type when
// there is one, then one message tells its path and offers to open its folder (answer
// kCodiceApriCartella); without a program the same message says so. True when opened.
bool ApriFileScritto(const QString& file);
// The two halves of it: the file opened in its program without a word (false when none
// opens it), and the message about where it went.
bool ApriSenzaDomande(const QString& file);
void DiFileScritto(const QString& file, bool aperto);
// An address rather than a file: "mailto:", "HTTP://", "HTTPS://" or "FTP://" in any case.
bool IndirizzoRete(const QString& testo);
// A file that would run if opened: the executable bit, or a program, script or desktop-
// entry type.
bool FileEseguibile(const QString& file);
// Starts a program with the file as its one argument (no command line is built).
bool AvviaProgramma(const QString& programma, const QString& file);

// Colours as the settings keep them: 0x00BBGGRR, or 0x800000nn for a system colour.
QColor ColoreDaLong(qint32 valore);
qint32 LongDaColore(const QColor& colore);

// The dictionary of the interface language (path without extension); "" when none is
// installed.
QString DizionarioOrtografico();
// The locale names whose dictionaries serve a language code ("1" Italian, "2" English).
QStringList NomiDizionari(const QString& codiceLingua);

}  // namespace stirpo
