#pragma once
// The progress window as the long jobs drive it: a caption and three lines written by
// the job, and an "Interrompi" command that sets Interruzione. The windows library
// installs the real window; without it (tools, core tests) the presenter's progress
// shows the lines.

#include <QString>

namespace stirpo {

// The window is the services' MonitorMostra, MonitorInterrompibile and MonitorChiudi
// (store/Servizi.h); while they are empty the presenter stands in.

// The calls of the jobs. posizione of dimensione tells the stand-in how far the job is.
void MonitorMostra(const QString& titolo, const QString& riga1, const QString& riga2, const QString& riga3,
                   qint64 posizione = 0, qint64 dimensione = 0);
void MonitorInterrompibile(bool si);
void MonitorChiudi();

}  // namespace stirpo
