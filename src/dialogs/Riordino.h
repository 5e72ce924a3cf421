#pragma once
// The reorder dialog's work without a window: the rows it lists for each mode, the
// block of keys that moves with a row, and the save that stores the new order (the order
// columns of the relation tables, or the re-keying of tag rows with their subtrees
// through the parking record "$"). Every statement binds its values; one save is one
// transaction.

#include <QString>
#include <QVector>

namespace stirpo {

// One row of the list. chiave is the position key ("K" and the TagKey the row had when
// listed; empty in modes 2 and 3) and stays with the position; tag is the key of the
// row shown there now (modes 2 and 3: its number at load) and moves with the row.
struct RigaRiordino {
    QString testo;          // column 1
    QString contenuto;      // column 2
    QString id;             // column 3
    int icona = 0;
    QString chiave;
    qint64 tag = 0;
    bool figlio = false;    // a CHIL row of the family (every row of mode 4)
    bool Spostata() const { return !chiave.isEmpty() && chiave != QStringLiteral("K") + QString::number(tag); }
};

// What a mode lists: the mode (0 none), the record whose rows are re-keyed (Label2),
// the rows in list order and the row to select (-1 none).
struct ElencoRiordino {
    quint8 modo = 0;
    QString record;
    QString persona;           // modes 2 and 3: the person whose families are ordered
    QVector<RigaRiordino> righe;
    int selezionata = -1;
    qint64 ultimaChiave = 0;   // mode 4: the key of the first listed row
};

// The texts the lists show that come from the tag dictionary in the user's language.
struct NomiRiordino {
    QString colonnaNome = QStringLiteral("TagNome1");   // the Tags column of the names
    QString famc, fams, indi;                           // NomeTag of FAMC, FAMS, INDI
};

// The block of a key: z trailing zeros counted up to 7 (6 read as 5), step 10^z and
// quotient k \ step. The block is every key x with x \ step = q: the key and every key
// below it.
struct BloccoChiave {
    int zeri = 0;
    qint64 passo = 1;
    qint64 quoziente = 0;
};
BloccoChiave BloccoDiChiave(qint64 chiave);

// Mode 1: the rows of record idRecord whose parent value is genitore, in key order,
// without HUSB at 10000000 and WIFE at 20000000 and without rows whose tag the
// dictionary lacks; the row at chiaveCorrente is selected.
ElencoRiordino RigheFratelli(const QString& idRecord, const QString& genitore, qint64 chiaveCorrente,
                             const NomiRiordino& nomi);
// Modes 3 and 2: the spouse families of persona in their order when famiglia is one of
// them (mode 3), else its birth families in their order (mode 2).
ElencoRiordino RigheFamiglie(const QString& persona, const QString& famiglia, const NomiRiordino& nomi);
// Mode 4: the children of one birth family of persona (the natural one, else the first
// by OrdineGenitori), in their OrdineFigli order.
ElencoRiordino RigheFigli(const QString& persona, const NomiRiordino& nomi);

// What a nucleus window of persona offers for the relative scelto picked in its list lista
// (0 the children, 1 the person with brothers and sisters, 2 the spouses with theirs, 3 to
// 6 the parents): the person's own row, and a spouse of the person picked in list 2, list
// the person's spouse families in their order (mode 3) when there are two or more to
// order, the spouse's family selected; any other relative, and the person or a spouse
// with fewer families, the children of the relative's birth family (mode 4).
ElencoRiordino RigheNucleo(const QString& persona, const QString& scelto, int lista, const NomiRiordino& nomi);

// The number of rows parked under "$".
int RigheParcheggiate();

// Moves the block of key corrente of record idRecord under "$", every key shifted by
// scarto, with the parent references inside the block shifted too. Raises on a failing
// statement.
void SpostaChiavi(qint64 destinazione, qint64 corrente, qint64 scarto, const QString& idRecord);

// The save of modes 2 and 3: OrdineGenitori (2) or OrdineConiugi (3) of persona's
// families written 0, 1, 2 ... in list order. The save of modes 1 and 4: every moved row
// gets the key of its position with its subtree; the family's children are renumbered
// when a child row moved. Both run in one transaction, refuse to start while "$" holds
// rows (message 10690) and report a failure through SegnalaErrore with nothing written.
// True when it wrote; the window that called it reports the outcome to its opener.
bool SalvaRiordino(const ElencoRiordino& elenco);

}  // namespace stirpo
