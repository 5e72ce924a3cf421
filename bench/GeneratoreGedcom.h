#pragma once
// The synthetic GEDCOM generator of the measuring programs: a real file (royal92.ged)
// replicated under fresh IDs until the output holds the number of individuals asked.

#include <QString>

namespace stirpo::bench {

struct OpzioniGeneratore {
    qint64 individui = 10000;  // exactly this many INDI records
    bool utf8 = true;          // byte-order mark and CHAR UTF-8; else the source's CHAR line
    bool scritture = false;    // every copied name gains a word in another script
};

// What a generation wrote.
struct Generato {
    qint64 byte = 0;
    qint64 individui = 0;
    qint64 famiglie = 0;
    qint64 copie = 0;
};

// The folder of the shared sample files.
QString CartellaCampioni();

// Writes destinazione from the records of sorgente: the source's header once, then its
// records again and again, copy k renumbering every xref "@<letters><n>@" of the source
// to n + k times the highest n of those letters (other xrefs get "_k"). The last copy
// stops at the individuals asked; it leaves out the families and the lines that would
// point to them, so every pointer of the output names a record of the output.
// False with *errore when a file cannot be read or written.
bool GeneraGedcom(const QString& sorgente, const QString& destinazione, const OpzioniGeneratore& opzioni,
                  Generato* esito, QString* errore);

}  // namespace stirpo::bench
