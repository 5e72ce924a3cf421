#pragma once
// What the GEDCOM import and check need of the windows: the progress window with its
// three labels and the report window they write into. The windows library installs the
// real ones; until then the defaults below stand in. The list windows learn of an
// import from the change notices (windows/Avvisi.h).

#include <QString>
#include <QVector>

namespace stirpo {

// A piece of a report: a heading (centred, of a font size) or plain text (size 10).
struct BloccoRelazione {
    bool titolo = false;
    int dimensione = 10;
    QString testo;
};
// The report as plain text, pieces in order.
QString TestoRelazione(const QVector<BloccoRelazione>& blocchi);

// Opens a report window of a kind (8 GEDCOM, 9 archive check) for a file and writes the
// pieces; without the report window (the services' MostraRelazioneGedcom) nothing shows.
void RelazioneInFinestra(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi);
// Empties the service (tests).
void AzzeraAgganciGedcom();

// The progress window of a long GEDCOM job: its caption, the three labels, and how far
// through the file the job is (bytes read of the file's size).
void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione);
void ChiudiMonitor();

}  // namespace stirpo
