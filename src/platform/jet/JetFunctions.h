#pragma once
// The engine's own SQL functions (Left, Mid, Len, InStr, IsNull, CLng, Year, DateDiff ...)
// registered on an SQLite connection with the engine's rules. InStr, which SQLite has with
// other rules, is jet_instr: SQLite's own instr keeps its rules for the archive's index
// that is built on it, so that any SQLite reads that index the same.

struct sqlite3;

namespace stirpo::jet {

void RegisterJetFunctions(sqlite3* db);

}  // namespace stirpo::jet
