#pragma once
// Program-wide state of the data files' windows: the job the copy, file and transfer
// windows were opened for. A group of its own, reset by "= {}".

#include <QtGlobal>

namespace stirpo {

struct CondiviseFile {
    // The job asked of the copy and transfer windows: the main window's menu item, the
    // file window's command (100 or more), ...
    quint8 CodiceOperazione = 0;
};

// The one instance; the name below refers into it.
inline CondiviseFile GruppoFile;
inline quint8& CodiceOperazione = GruppoFile.CodiceOperazione;

// Puts the group back to its start values (tests).
inline void AzzeraCondiviseFile() { GruppoFile = {}; }

}  // namespace stirpo
