#pragma once
// A damaged archive (cut short, partly overwritten): the check and the compaction find it
// before they change anything, say so, and offer to read every row that can still be
// read into a new archive; a file that is no archive at all gets a message of its own.
// The check and the repair that read the rows again (src/files/RecuperoArchivio.cpp);
// the store's opening of an archive tells a damaged one through SegnalaArchivioGuasto,
// which start-up registers with it (RegistraSegnalazioneGuasto, store/Archivio.h).

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <exception>
#include <functional>

namespace stirpo {

// What a file holds, as far as the archive code is concerned.
enum class StatoArchivio { Integro, Danneggiato, NonArchivio };

// Reads the whole archive once: on the open handle when the file is the open archive,
// else through a read-only opening of its own. indici: the engine's full check, which
// also compares every index with its table (a damaged index hides good rows from every
// look-up through it); else, for a caller that builds the indexes anew, its quick check
// of the pages, and an index page the engine cannot read (an index that only disagrees
// with its table passes). A file the engine cannot judge for another reason (in use, missing)
// counts as sound: the caller's own opening reports it. A file the engine refuses is an
// archive when its pages read as an archive's pages (its header overwritten, say): then it
// is damaged; only a file whose pages are not (empty, text, another program's database)
// is no archive. danno, when given, gets what was found damaged, in words for the user
// (empty when only the engine's check found it: pages cut short or overwritten).
StatoArchivio EsaminaArchivio(const QString& percorso, bool indici = true, QString* danno = nullptr);

// True for a sound archive. A damaged one: message 12850 (22100 where it is known what
// was found damaged, which it says), which offers the recovery (RecuperaArchivio and its
// report when the user says yes); a file that is no archive: message 12851. The file is not changed unless the user takes the recovery.
bool ArchivioUtilizzabile(const QString& percorso, bool indici = true);

// Says that the archive is damaged and offers the recovery, as the check does when it
// finds damage (message 12850; RecuperaArchivio and its report when the user says yes).
void OffriRecupero(const QString& percorso);
// The same with a message of the caller's own that says what was not done (its
// parameters; the offer as in 12850). True when the archive was recovered.
bool OffriRecupero(const QString& percorso, int testo, const QStringList& parametri);

// Says what is wrong with a file whose opening or use failed, when it is damaged or no
// archive (as above, the file examined for what is damaged), and returns true; false for
// any other failure, left to the caller.
bool SegnalaArchivioGuasto(const std::exception& e, const QString& percorso);

// What a recovery did.
struct EsitoRecupero {
    bool fatto = false;                        // the new archive stands at the damaged one's path
    QString archivio;                          // that path
    QString danneggiato;                       // where the damaged file is kept (the Old folder)
    QVector<QPair<QString, qint64>> righe;     // rows the new archive holds, by table, in the archive's table order
    QStringList lasciate;                      // rows read but not kept (a second row under a unique key), each named
    QString riparazione;                       // what the repair of the new archive deleted and wrote, a line each
    QVector<quint32> illeggibili;              // pages of the damaged file that could not be read
    QVector<QPair<QString, qint64>> perse;     // rows known lost, by table: named by its indexes, read by neither reading
    QVector<QPair<QString, qint64>> spezzate;  // rows left out, by table: their overflow chain is broken
    QVector<quint32> nonAssegnate;             // pages of rows that could not be given to a table
    quint32 pagineFile = 0;                    // a file that ends before its header's page count: its pages,
    quint32 pagineTestata = 0;                 // and the count its header gives
    quint32 misuraTestata = 0;                 // a header whose page-size field is damaged: the size it gives,
    quint32 misuraPagine = 0;                  // and the one the pages read at (the one followed)
    bool codificaDanneggiata = false;          // the header's text-encoding field is not UTF-8's: read as UTF-8
    quint32 codificaTestata = 0;               // what that field gives
    quint32 pagineContate = 0;                 // a whole file whose header gives another page count: that count
    bool testataDanneggiata = false;           // the header is no SQLite header: every field taken from the pages
    quint32 riservatiTestata = 0;              // a header whose reserved-bytes field is damaged: what it gives,
    quint32 riservatiPagine = 0;               // and what the pages have (the one followed)
    QStringList radiciErrate;                  // tables whose catalogue root is none of theirs, found by their rows
    QVector<QPair<QString, qint64>> righeNonAssegnate;   // rows no table took, by the tables they fit
    QVector<QPair<QString, qint64>> dagliIndici;         // rows lost with their page that an index holding
                                                         // every column gave back whole, by table
    QStringList daiNomi;                       // persons written from their name's GIVN, SURN and NSFX rows ("ID name")
    QVector<QPair<QString, qint64>> informi;   // rows left out because their values have no form the
                                               // program writes (random bytes over a page), by table
    QVector<QPair<QString, qint64>> doppie;    // rows an index gave that were a second row of a record kept, by table
};

// Reads every row of every table that the engine can still read from a copy of the
// damaged archive kept in the data folder's Old folder, and every row that reads whole
// from the table's leaf pages where its tree cannot be walked, each once (where a table's
// tree is damaged, only the rows on leaves that are the table's and fit its columns; a row
// whose overflow chain is broken is left out and counted; when the catalogue cannot be
// read, the tables are the module's and their pages are found by the catalogue rows that
// read and by their rows), into a new
// archive made from the module file beside it (a row that the new archive's unique keys
// refuse, the second of two under one key, is left out and named); counts the pages that
// could not be read and the rows known lost; repairs what the lost rows left dangling (a
// record that kept rows or links name, its own rows lost, comes back as an empty record of
// its ID, and what names it stays) and moves the counters past the IDs found; a row whose
// values have no form the program writes is left out and counted, and so is a row an index
// gives that would be a second row of a record kept; its text columns keep the damaged archive's
// widths; then the new archive takes the damaged one's place in one step. A
// stop at any moment leaves the damaged archive or the recovered one at the path, and the
// next opening says which and where the copy is. riferisci gets the outcome before the
// note that names the copy goes. Nothing readable, or an error: no archive is made, the
// damaged file stays as it was and its copy goes (errors rise). A recovery of an archive
// whose recovery already runs fails at once (FileInUse) and changes nothing.
EsitoRecupero RecuperaArchivio(const QString& percorso,
                               const std::function<void(const EsitoRecupero&)>& riferisci = {});

}  // namespace stirpo
