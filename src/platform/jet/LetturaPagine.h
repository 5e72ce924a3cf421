#pragma once
// The rows of an SQLite file read from its pages by the file format itself (header,
// b-tree pages, cells, records, overflow chains), for a damaged file: the engine reads a
// table through its b-tree, and one interior page lost hides every intact leaf beneath it.
// Each table's tree is walked from its root as far as it can be; a table leaf page that no
// walk reaches, nor the free list, is given to the table whose rows it holds by their shape
// (the column count and the types the table's columns take). The file is only read.

#include "platform/NonCopiabile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <map>
#include <memory>
#include <vector>

namespace stirpo::jet {

class Database;

// A table of the file as its catalogue describes it.
struct TabellaFile {
    QString nome;
    quint32 radice = 0;                  // the root page of its b-tree (0: the catalogue gives none)
    bool certa = true;                   // the root is the file's own catalogue's, not the empty archive's
    QStringList colonne;
    QByteArray affinita;                 // per column: 'T' text, 'N' a number, 'B' anything
    QVariantList predefiniti;            // per column: its value in a row written before it was added
    struct Indice {
        QString nome;
        quint32 radice = 0;
        int chiavi = 0;                  // key columns; the rowid follows them
        QVector<int> colonne;            // per key: its column in the table (-1 an expression)
    };
    QVector<Indice> indici;              // its indexes over every row
};

// The tables of the attached database `schema` (their columns, roots and indexes), when
// the engine reads its catalogue whole; none when it cannot.
QVector<TabellaFile> TabelleFile(Database& db, const QString& schema);

// What the header of an SQLite file gives, against what its pages show. Each field is
// taken from what the pages say: believed where they agree, reported where not.
struct TestataFile {
    quint32 misura = 0;          // the page size at which its pages read as pages (0: no SQLite file)
    quint32 misuraTestata = 0;   // the page size its header gives (0: none the format allows)
    quint32 campoMisura = 0;     // the page-size field as it stands (1 read as 65536)
    quint32 codifica = 0;        // the text encoding its header gives: 1 UTF-8, 2 UTF-16le, 3 UTF-16be
    quint32 codificaPagine = 1;  // the one its texts are in (UTF-8 when no text tells)
    quint32 riservati = 0;       // the bytes at the end of each page that the b-trees leave, as the pages show
    quint32 riservatiTestata = 0;   // as the header gives them
    quint32 pagineNelFile = 0;   // the pages the file holds, the last one whole or not
    quint32 pagineTestata = 0;   // the page count its header gives, when it says the count is current
    bool corto = false;          // the file ends part way through a page, or before pages its trees name
    bool firma = true;           // the header starts with the format's own 16 bytes

    // The header is no SQLite header (its first bytes overwritten), but the pages are.
    bool testataDanneggiata() const { return misura && !firma; }
    bool misuraDanneggiata() const { return misura && firma && misuraTestata != misura; }
    bool codificaDanneggiata() const { return misura && firma && codifica != codificaPagine; }
    bool riservatiDanneggiati() const { return misura && firma && riservatiTestata != riservati; }
    // A whole file whose header gives another page count.
    bool pagineDanneggiate() const { return misura && firma && !corto && pagineTestata && pagineTestata != pagineNelFile; }
    // Any field the engine would follow into error, or the header itself.
    bool danneggiata() const {
        return testataDanneggiata() || misuraDanneggiata() || codificaDanneggiata() || riservatiDanneggiati();
    }
};

// The header of the file at percorso as its pages bear it out (its trees are not walked:
// a file is found short only by a page cut part way).
TestataFile EsaminaTestata(const QString& percorso);

// Writes at a a copy of the file at da with its header mended where t finds it damaged
// (page size, reserved bytes, text encoding, a page count below the pages it holds; a
// header that is no SQLite header written whole from what the pages show), for the
// engine to read; false when it could not be written.
bool CopiaTestataRiparata(const QString& da, const QString& a, const TestataFile& t);

// The tables and indexes of the open database db (its file at percorso) whose catalogue
// root is not a page of their kind: no page of the file, or not the first page of a
// table's tree for a table, of an index's tree for an index. One page read per tree: a
// check that costs little, made as the archive opens.
QStringList RadiciFuoriPosto(Database& db, const QString& percorso);

class LetturaPagine : NonCopiabile {
public:
    // Reads the file's header and maps out its pages: every table's and index's tree, the
    // free list, the overflow chains; then gives the leaves nobody reaches to their tables.
    // A table not `certa` (its catalogue could not be read: the tables are those of the
    // empty archive the file was made from) takes its root and indexes from the catalogue
    // rows that read from the file's pages, else keeps the root given, whose leaves must
    // hold its rows. A leaf a table's tree reaches is the table's only when its rows fit
    // the table's columns and are not exactly another table's rows.
    LetturaPagine(const QString& percorso, const QVector<TabellaFile>& tabelle);
    ~LetturaPagine();

    // The header could be read (an SQLite file whose pages read at a page size the format
    // allows, whatever its header's fields say, or a file whose header is overwritten but
    // whose pages read as pages) and tables were given: else the reader gives no row and
    // names no page. Texts are read in the encoding the pages' texts are in, whatever the
    // header's encoding field says.
    bool leggibile() const;

    // The header as the map of the pages bears it out (a file is short when a tree names a
    // page past its end, too).
    const TestataFile& Testata() const;

    // Tables whose root in the file's catalogue is none of theirs (no page, a page past the
    // file, another table's root or a tree of another table's rows): their rows were looked
    // for by their shape and their indexes, as if their catalogue row were lost.
    const QStringList& RadiciErrate() const;

    // The rows on leaves no tree reaches that could not be given to a table, by the tables
    // they fit (names joined by " / "; empty when they fit none).
    const std::map<QString, qint64>& RigheNonAssegnate() const;

    // The pages of the file that could not be read, in order: a page a tree points to that
    // is no page of a tree, a leaf none of whose rows reads, and a page no tree reaches that
    // is none (zeros, leftovers) and no overflow or free page. Pages past the file's end
    // are not listed: PagineNelFile and PagineDichiarate say where it ends.
    const std::vector<quint32>& Illeggibili() const;

    // Leaves no tree reaches whose rows read but fit no table, or several, of which the
    // indexes do not tell one: rows that could not be given to a table. The catalogue's and
    // the engine's own tables take no leaf their trees do not reach.
    const std::vector<quint32>& NonAssegnate() const;

    // The pages the file holds, and, for a file cut short, the page count its header gives
    // or the highest page its trees name past its end (0 for a whole file, whatever its
    // header's count field says).
    quint32 PagineNelFile() const;
    quint32 PagineDichiarate() const;

    // The leaves given to the tables, the engine's own and the catalogue aside: reached
    // from their roots or by their rows' shape.
    qint64 FoglieDelleTabelle() const;

    // Every table's root was read from the file's catalogue.
    bool CatalogoIntero() const;

    // The columns of a table, as the reader knows them.
    QStringList Colonne(const QString& tabella) const;

    // The table's tree was found damaged (a page it names unreadable or another table's,
    // a row on its leaves that does not read): its rows are those read from its own leaves.
    bool Danneggiata(const QString& tabella) const;

    // The rowids of rows on the table's leaves left out because their overflow chain is
    // broken (it loops, runs past the file or into another chain's page, or claims more
    // than the file holds), in order.
    std::vector<qint64> RowidSpezzati(const QString& tabella) const;

    // The rowids the indexes of a table name, in order, when its tree or a row on it could
    // not be read: rows the table held. One index the walk read whole is enough; else what
    // all of them give.
    std::vector<qint64> RowidIndicizzati(const QString& tabella) const;

    // The rows of a table whose tree was found damaged as one of its indexes holds them, when
    // the index's keys are every column asked (an index entry is the row's key columns and
    // its rowid): a row lost with its leaf stands whole in such an index. In rowid order,
    // each rowid once, its values the rowid then the columns asked; none for a sound tree.
    std::vector<QVariantList> RigheIndice(const QString& tabella, const QStringList& colonne) const;

    // The rows of one table that read whole from its leaf pages, in rowid order, each
    // rowid once (a leaf reached from the root before one given by shape): a row whose
    // columns are too many, whose values have types its columns do not take, or that is
    // every value Null or holds a text with a U+0000 is passed over.
    class Righe {
    public:
        bool prossima();                     // to the next row; false past the last
        qint64 rowid() const { return rowid_; }
        const QVariantList& valori() const { return valori_; }   // the rowid, then the columns asked

    private:
        friend class LetturaPagine;
        struct Cursore {
            quint32 pagina = 0;
            int priorita = 0;                // 0 reached from the root, 1 given by shape
            int cella = 0;
            qint64 rowid = 0;
        };
        const LetturaPagine* l_ = nullptr;
        int tabella_ = -1;
        QVector<int> colonne_;               // per column asked: its place in the table, or -1
        std::vector<Cursore> attese_;        // the pages not begun, by their first rowid
        size_t prossimaAttesa_ = 0;
        std::vector<Cursore> heap_;
        bool iniziata_ = false;
        qint64 rowid_ = 0;
        QVariantList valori_;
    };
    Righe righe(const QString& tabella, const QStringList& colonne) const;

    struct Stato;

private:
    std::unique_ptr<Stato> s_;
};

}  // namespace stirpo::jet
