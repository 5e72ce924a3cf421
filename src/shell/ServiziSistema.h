#pragma once
// System services: the description of the running system for error reports.

#include <QString>

namespace stirpo {

// The running system's name and version, a line break and the memory status.
QString VersioneWindows();

}  // namespace stirpo
