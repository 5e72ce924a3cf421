#pragma once
// Reading the program's settings at start-up: every setting of the registry
// (settings/Impostazioni.h), declared beside the subsystem that reads it; the main
// window's own settings are declared in Impostazioni.cpp.

#include "settings/Impostazioni.h"

#include <QPair>
#include <QString>
#include <QVector>

namespace stirpo {

// Reads every setting into its variable, puts defaults where values are missing or
// unusable and writes back the defaults the registry marks; shows the unit and the date
// language in status panels 7 and 8.
void ImpostaRegistoIniziale();

// The archive folders of settings "dir0".."dir25" that exist now, with their entry
// number; folders that are missing now (an unplugged disk) stay in the store.
QVector<QPair<int, QString>> CartelleArchivioDisponibili();

}  // namespace stirpo
