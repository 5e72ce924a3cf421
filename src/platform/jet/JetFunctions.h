#pragma once
// The engine's own SQL functions (Left, Mid, Len, InStr, IsNull, CLng, Year, DateDiff ...)
// registered on an SQLite connection with the engine's rules.

struct sqlite3;

namespace stirpo::jet {

void RegisterJetFunctions(sqlite3* db);

}  // namespace stirpo::jet
