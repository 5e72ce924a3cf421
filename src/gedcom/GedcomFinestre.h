#pragma once
// What the GEDCOM import and check need of the windows: the progress window with its
// three labels and the report window they write into (files/BlocchiRelazione.h). The
// windows library installs the real ones; until then the defaults below stand in. The list windows learn of an
// import from the change notices (store/Avvisi.h).

#include "files/BlocchiRelazione.h"   // BloccoRelazione, RelazioneInFinestra

#include <QString>

namespace stirpo {

// The progress window of a long GEDCOM job: its caption, the three labels, and how far
// through the file the job is (bytes read of the file's size).
void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione);
void ChiudiMonitor();

}  // namespace stirpo
