#pragma once
// Puts the record lists' search-hit commands where the main window's "Cerca" popup
// reaches them.

namespace stirpo {

// Installs mnuCercaFn and mnuCercaFn2 (start-up; tests).
void CollegaRicerca();

}  // namespace stirpo
