#pragma once
// The chronology: the dated events of the open archive listed in a report window, in
// date order, for one day of the year, or by month and day, shown in any of the six
// calendars; the notes of a record for its lines; and the individual sheets of the
// whole-archive report.

#include "store/Finestre.h"

#include <QString>
#include <QtGlobal>
#include <functional>

namespace stirpo {

// The day (1-31) and month (1-13) that the day-of-the-year listing looks for, counted in
// the listing's calendar.
inline quint8 GiornoOggi = 1;
inline quint8 MeseOggi = 1;

// CR LF and the first long text of a record: of any of its rows with TutteLeNote, else of
// its top-level rows only; "" when there is none. The first by row order.
QString NoteTag(const QString& IdRecord, bool TutteLeNote);

// Lists the dated events into the report window made for them (finestra), whichever
// window is active meanwhile, and names the listing's calendar there: Modo 0 by date,
// 1 the day GiornoOggi/MeseOggi, 2 by month and day; Cambiamenti 0 events and changes,
// 1 events only, 2 changes only; Tipi 0 all, 1 historical events, 2 individuals and
// families, 3 sources; Calendario 0-5. False when it failed, the window is gone or the
// archive could not be opened. "Interrompi", or the window closed by the user, ends the
// listing and keeps what was listed.
bool StoriaRiempi(const RelazioneTenuta& finestra, quint8 Modo, quint8 Cambiamenti, bool NoteIndividui,
                  bool NoteFamiglie, bool NoteEventi, bool TutteLeNote, int Calendario, int Tipi);

// Called at each progress point of a listing with the number of dates listed so far
// (every date of a one-day listing, every 50 otherwise).
inline std::function<void(qint64 listate)> AvanzamentoCronologia;

// The three sort orders of the sheets: by name, by surname, by ID number.
enum class OrdineSchede { Nome = 0, Cognome = 1, Codice = 2 };
// The sort clause of an order; the only texts that reach the sheets' queries.
QString ClausolaOrdineSchede(OrdineSchede ordine);

// One sheet per individual of the report window's archive into the report window made
// for them (finestra), all of them in that one window, in the order given, whichever
// window is active meanwhile. Stops after the sheet during which Interruzione was set, or
// once the user has closed the window. Returns false when the sheets could not start (no
// window, the archive not opened, the long job refused) or an error ended them, true when
// they ran to their end or to a stop; either way the command that runs them ends with them.
bool SchedeIndividuiRiempi(const RelazioneTenuta& finestra, OrdineSchede ordine);

// The sheets' progress: the stored name of the individual just written.
inline std::function<void(const QString& nome)> AvanzamentoSchede;

}  // namespace stirpo
