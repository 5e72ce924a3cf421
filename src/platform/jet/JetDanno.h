#pragma once
// The number of the engine's report that a database file is damaged (cut short, partly
// overwritten), which the archive code tells apart from a file that is no database.

namespace stirpo::jet::Err {
inline constexpr int Damaged = 3049;  // the database file is damaged
}  // namespace stirpo::jet::Err
