#pragma once
// Where each line of a GEDCOM file goes in the archive's record model: the record kind
// of a level-0 line, and for the lines under it the tag key that places their row in
// the record's tree, or what else the import does with them. The import follows it
// line by line, and the check runs it ahead to list the lines the import will not
// write. No row ever gets the key of another: a line the key scheme cannot hold (a
// tenth child under a line of levels 2 to 6, a hundredth under a level-1 line, more
// than 213 top-level lines, a depth beyond seven levels, a two-digit level) is refused,
// and the lines under a refused line go with it. A family's CHIL pointer past its last
// top-level key is the one exception: the child's link needs no row and is kept. A link
// a record gives twice (a second FAMS, FAMC or CHIL naming the same record) is one link:
// the lines under the repeat go under the first where they add something (a PEDI or STAT
// the first lacks, any other line the first does not have with the same value), and each
// line that adds nothing is left out on its own, with every line under it.

#include "gedcom/GedcomId.h"
#include "gedcom/GedcomLettura.h"

#include <QString>
#include <QVector>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace stirpo {

// The record kinds of a level-0 line as the import treats them.
enum class RecordGedcom {
    Nessuno,       // before the first level-0 line, and after TRLR
    Intestazione,  // HEAD
    Individuo,     // INDI
    Famiglia,      // FAM
    Nota,          // NOTE (its own row holds the text of the level-0 line)
    Oggetto,       // OBJE
    Contenuto,     // SUBN
    Sorgente,      // SOUR
    Collezione,    // REPO
    Avvenimento,   // EVEN
    Storico,       // _HIST: a historical event whose "@E" values name other events
    Gruppo,        // _GROUP
    Mittente,      // SUBM
    Ignoto,        // a kind the archive does not have: skipped whole
};

// The kind of ID a record kind gets (Nessuno and Ignoto have none).
TipoGedcom TipoIdRecord(RecordGedcom record);
// The record kind of a level-0 tag (compared without regard to case; a tag beginning
// with NOTE is a note); Nessuno for TRLR.
RecordGedcom RecordDaTag(QStringView tag);

// True for a level-0 line: it ends the record before it. A line whose level cannot be
// read ("001", "0x") is no level-0 line: it is reported and the record stays open.
bool LivelloZero(const RigaGedcom& riga);

// What the import does with a line.
enum class AzioneGedcom {
    Record,        // level 0: a record of a kind the archive holds begins
    Fine,          // level 0 TRLR
    Nome,          // an individual's first NAME: Individuo.Nome, key 10000000, no row
    ContinuaNome,  // CONT or CONC of that NAME: it extends the name
    Sesso,         // an individual's first SEX: Individuo.Sesso, key 20000000, no row
    ContinuaSesso, // CONT or CONC of that SEX: it extends the value
    Fams,          // an individual's spouse family: a RelConiugi row, no Dati row
    Famc,          // an individual's parent family: a RelFigli row, no Dati row
    Figlio,        // a family's CHIL pointer past its last top-level key: the link alone, no Dati row
    Ripetuto,      // a FAMS, FAMC or CHIL the record gave already: one with it, no row; chiave() is the first's
    Pedi,          // the kind of the parent-family link just above, placed at chiave() like a row
    Riga,          // a Dati row at chiave() under genitore()
    Continua,      // CONT or CONC: it extends the row made last
    Rifiutata,     // not written, and reported (motivo())
    Saltata,       // under a refused line or in a skipped record: it goes with it
};

// True for the actions that keep a line (a record, a row, a name, a link ...).
bool RigaTenuta(AzioneGedcom azione);

// Why a line is refused; the value is the number of its language text.
enum class MotivoGedcom : int {
    Nessuno = 0,
    RecordIgnoto = 1910,        // a record of a kind the archive does not have
    TroppoProfonda = 1911,      // deeper than seven levels
    LivelloDueCifre = 1912,     // a level of two digits
    DecimoFiglio = 1913,        // a tenth line under a line of levels 2 to 6
    CentesimoFiglio = 1914,     // a hundredth line under a level-1 line
    TroppePrincipali = 1915,    // more than 213 top-level lines in the record
    SecondoConiuge = 1916,      // a second HUSB or WIFE of a family
    ConiugeVuoto = 22220,       // a HUSB or WIFE line that names no one
    ContinuaSenzaRiga = 1917,   // CONT or CONC with no row to continue
    PediSenzaFamc = 1919,       // PEDI not directly under an individual's FAMC
    SenzaTag = 1921,            // a level without a tag
    Illeggibile = 1922,         // a line without a readable level
    LegameSenzaPuntatore = 1923,  // FAMS or FAMC whose value is no pointer
    MittenteSenzaPosto = 1924,  // no top-level key left for the record's submitter row
    PrimaDiIntestazione = 1925, // a line before the first record
    XrefDuplicato = 1926,       // a record xref already used: the record gets a new ID
    PuntatoreSenzaRecord = 1927,  // a pointer to a record that is not in the file
    TagConXref = 1928,          // "1 @X1@ NOTE": an xref where the tag should be
    LegameRipetuto = 1931,      // a FAMS, FAMC or CHIL to the same record as one before it in the record
    SottoRipetuto = 20418,      // a line under such a repeat that the first link has already
    SottoTolta = 20419,         // a line under a line left out so
};

class StrutturaGedcom {
public:
    // Starts a new file.
    void azzera();

    // Classifies the next line taken from the reader and advances the key state.
    AzioneGedcom analizza(const RigaGedcom& riga);

    // The record the last level-0 line began.
    RecordGedcom record() const { return record_; }
    // Of the last Riga, Nome, Sesso, Fams or Famc: its key; of a Riga also the parent's
    // key (0 for a top-level line, whose parent is the record itself).
    qint32 chiave() const { return chiave_; }
    qint32 genitore() const { return genitore_; }
    // The depth the line was placed at (1 to 7).
    int profondita() const { return profondita_; }
    // The last Riga or Pedi stands under an individual's FAMS or FAMC line, whose key is
    // chiaveLegame() though the link itself lives in RelConiugi or RelFigli.
    bool sottoLegame() const { return record_ == RecordGedcom::Individuo && sottoLegame_ && profondita_ >= 2; }
    qint32 chiaveLegame() const { return pila_.size() > 1 ? pila_[1] : 0; }
    // Of the last Rifiutata: why.
    MotivoGedcom motivo() const { return motivo_; }
    // The link of the last level-1 FAMS, FAMC or CHIL line (a repeat's: the first's) by
    // its place among the record's links, from 0; -1 after any other level-1 line.
    int indiceLegame() const { return legame_; }
    // The last level-1 line was a repeated link.
    bool ripetuto() const { return ripetuto_; }

    // The next free top-level key of the record, for the rows the import adds at its
    // end (the submitter rows); false when the record has none left.
    bool prossimaChiavePrincipale(qint32* chiave);
    // The highest top-level key the record holds so far.
    qint32 chiavePrincipaleMassima() const { return massima_; }

    // The links a record gave so far, each as its tag and its xref folded to lower case,
    // to tell a repeat; the memory is kept from record to record.
    class LegamiDati {
    public:
        void azzera();
        // The place of the link the record gave already, or -1 after adding it as new.
        int aggiungi(int tag, QStringView xref);
        // What stands under each link: its key, the key of its last line of depth 2, and
        // which lines those are (PEDI, STAT, and every tag with its value by hash).
        struct Sotto {
            qint32 chiave = 0, ultimo = 0;
            bool pedi = false, stato = false;
        };
        Sotto& sotto(int i) { return sotto_[size_t(i)]; }
        bool ha(int i, quint64 riga) const;
        int numero() const { return int(voci_.size()); }
        void metti(int i, quint64 riga) { righe_.push_back({quint32(i), riga}); }

    private:
        struct Voce {
            quint64 h = 0;
            quint32 inizio = 0, lunghezza = 0;
        };
        int ripetuto(quint64 h, size_t inizio) const;
        static constexpr size_t kScansione = 16;  // up to this many links a scan finds a repeat
        std::vector<Voce> voci_;
        std::u16string testo_;  // the keys one after another, the last one added last
        // By hash, once a record gives more links than a scan is quick for (a family of
        // thousands of children).
        std::unordered_multimap<quint64, quint32> indice_;
        std::vector<Sotto> sotto_;  // by link, as voci_
        struct RigaSotto {
            quint32 legame;
            quint64 h;
        };
        std::vector<RigaSotto> righe_;
    };

private:
    LegamiDati& legami();
    AzioneGedcom livelloZero(const RigaGedcom& riga);
    AzioneGedcom continuazione();
    AzioneGedcom rifiuta(MotivoGedcom motivo, int livello);
    AzioneGedcom primoLivello(const RigaGedcom& riga);
    AzioneGedcom ripeti(int legame, AzioneGedcom azione);
    AzioneGedcom sottoRipetuto(const RigaGedcom& riga, int livello, bool pedi);
    void segnaSotto(const RigaGedcom& riga, bool pedi);
    bool chiavePrincipale(qint32* chiave);

    RecordGedcom record_ = RecordGedcom::Nessuno;
    QVector<qint32> pila_;          // key of the last line at each depth; [0] unused
    qint32 corrente_ = 0;           // key of the last line placed
    qint32 principale_ = 0;         // individuals and families: the last top-level key given
    qint32 massima_ = 0;            // the highest top-level key of the record
    qint32 chiave_ = 0;
    qint32 genitore_ = 0;
    int profondita_ = 0;
    int salta_ = -1;                // lines deeper than this level are skipped; -1 none
    MotivoGedcom motivo_ = MotivoGedcom::Nessuno;
    AzioneGedcom ultima_ = AzioneGedcom::Fine;  // the last line other than CONT and CONC
    // Per record.
    bool nome_ = false, sesso_ = false, marito_ = false, moglie_ = false, matrimonio_ = false;
    bool sottoLegame_ = false;      // the last level-1 line was FAMS or FAMC, or a family's CHIL pointer
    bool sottoFamc_ = false;        // ... and it was FAMC
    int legame_ = -1;               // ... its place among the record's links
    bool ripetuto_ = false;         // ... and the record gave it already
    int togli_ = -1;                // the level of a line left out under a repeat; -1 none
    // Made at the first link, and kept when a record begins: the reset of the rest does not
    // move it.
    std::unique_ptr<LegamiDati> legami_;
};

}  // namespace stirpo
