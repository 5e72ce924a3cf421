#pragma once
// The description of the system that error reports and the about box give: the system's
// name and version and the memory figures, in the user's language.

#include <QString>

namespace stirpo {

// The system's name and version, a line break, the memory figures and a line break.
QString VersioneWindows();
// Seven lines of memory figures (kilobytes, and the load in percent).
QString StatoMemoria();

}  // namespace stirpo
