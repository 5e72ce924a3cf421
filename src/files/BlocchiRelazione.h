#pragma once
// The pieces of a report that a check writes for the report window: the GEDCOM check and
// the archive check hand them over, the report window lays them out. Without the report
// window (the services' MostraRelazioneGedcom) nothing shows and the caller keeps the text.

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

}  // namespace stirpo
