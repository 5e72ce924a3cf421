#pragma once
// What the GEDCOM import and check need of the windows: the progress window with its
// three labels, the report window they write into, and the list windows that must
// refill after an import. The windows library installs the real ones; until then the
// defaults below stand in.

#include <QString>
#include <QVector>
#include <functional>

namespace stirpo {

// A piece of a report: a heading (centred, of a font size) or plain text (size 10).
struct BloccoRelazione {
    bool titolo = false;
    int dimensione = 10;
    QString testo;
};
// The report as plain text, pieces in order.
QString TestoRelazione(const QVector<BloccoRelazione>& blocchi);

struct AgganciGedcom {
    // Opens a report window of a kind (8: GEDCOM) for a file and writes the pieces.
    std::function<void(int tipo, const QString& file, const QVector<BloccoRelazione>& blocchi)> MostraRelazione;
    // Marks the list windows of the current archive for refilling when next shown.
    std::function<void()> DimenticaArchivioElenchi;
};
AgganciGedcom& AgganciFinestreGedcom();
// Puts the defaults back (tests).
void AzzeraAgganciGedcom();

// The progress window of a long GEDCOM job: its caption, the three labels, and how far
// through the file the job is (bytes read of the file's size).
void MostraMonitor(const QString& titolo, const QString& etichetta1, const QString& etichetta2, const QString& etichetta3,
                   qint64 posizione, qint64 dimensione);
void ChiudiMonitor();

// Holds GedcomInCorso for the life of the object.
class GedcomOccupato {
public:
    GedcomOccupato();
    ~GedcomOccupato();
    GedcomOccupato(const GedcomOccupato&) = delete;
    GedcomOccupato& operator=(const GedcomOccupato&) = delete;
};

}  // namespace stirpo
