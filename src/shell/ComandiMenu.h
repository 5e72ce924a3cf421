#pragma once
// The commands the main window's menus hand their item to: the chart command, the
// auxiliary programs (with the report copy they open), the "Cerca" popup. A command whose
// window is not installed (core alone, some tests) answers that it is not available, so a
// user who opens any menu entry learns so instead of seeing nothing happen.

#include "platform/vb/Variante.h"
#include "shell/MenuAlbero.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>

class QTreeView;

namespace stirpo {

// The chart commands of Albero > Anteprima e stampa and of the chart windows; a chart is
// made of the current record.
void ComandoGrafico(const Variante& codice);
// The Programmi ausiliari menu: entry 1 the active report to the text program chosen for
// reports, 3, 4, 6, 7, 9, 10 the configured programs (without one, its message and the
// options dialog).
void mnuStampaFn(const Variante& item);
// The clock that names the report copies (tests set their own; empty: the system's).
std::function<QDateTime()>& OrologioCopie();
// Puts the system's clock back (tests).
void AzzeraComandiMenu();
// The name of the report copy made at that moment: day, month, two-digit year and day
// of the year, "_", hour, minute, second, ".rtf" ("532465_973.rtf" for 5 March 2024
// at 09:07:03).
QString NomeCopiaRelazione(const QDateTime& quando);
// The path of the report copy made at that moment in cartella: the name above when no
// file has it, else the name with "_2", "_3" ... before ".rtf", the first that is free.
QString PercorsoCopiaRelazione(const QString& cartella, const QDateTime& quando);
// Saves the active report as RTF into the data folder's Testi folder, never over an earlier copy; the file, or ""
// when there is no report or it could not be written (reported).
QString SalvaCopiaRelazione(const QDateTime& quando);
// The "Cerca" popup on a row of the search results or recent data, and on the record
// code selected in a report window: the record lists, which sit above this, install
// the two procedures at start-up.
void mnuCercaFn(const Variante& item, QTreeView* lista);
void mnuCercaFn2(int item, const QString& codice);

// Tests watch the commands above through this: while it is set, each command hands it
// its name and arguments instead of answering.
inline std::function<void(const QString& comando, const QVariantList& argomenti)> OsservaComandiMenu;

}  // namespace stirpo
