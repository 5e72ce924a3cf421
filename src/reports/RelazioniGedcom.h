#pragma once
// The report of a GEDCOM import or check in a report window of its own.

#include "gedcom/GedcomFinestre.h"

namespace stirpo {

// Opens a report window of the kind for the file and writes the pieces: headings
// centred in their size, plain text as the body.
void MostraRelazioneGedcom(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi);

}  // namespace stirpo
