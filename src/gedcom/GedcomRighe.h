#pragma once
// The rows a GEDCOM import writes: each line taken from the reader becomes an
// Individuo row (an individual's first NAME and SEX), a RelConiugi or RelFigli row (its
// FAMS and FAMC lines), or a Dati tag row with its key, parent key, value, stored date
// and long text; CONT and CONC lines extend the row made last, which stays pending in
// memory until the next one. Statements are prepared once and reused for every row;
// xrefs are looked up in the maps of GedcomId, never in the archive. The caller holds
// the transaction. The importer's work is in GedcomRighe.cpp (the lines and their rows),
// GedcomLegami.cpp (the links), GedcomPuntatori.cpp (pointers and the records the archive
// does not get), GedcomDate.cpp (dates, change stamps) and GedcomMittenti.cpp
// (submitters); the free functions below in GedcomValori.cpp.

#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomStruttura.h"
#include "platform/NonCopiabile.h"
#include "platform/jet/Jet.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QPair>
#include <QVector>
#include <memory>
#include <vector>

namespace stirpo {

// A line of the file that was not imported as it stands (or a note about the file),
// for the report shown at the end of the import.
struct SegnalazioneGedcom {
    qint64 riga = 0;    // line of the file, from 1; 0 for the file as a whole
    int testo = 0;      // number of the language text that says what is wrong
    QString dettaglio;  // the line as read, or the xref concerned
};
// The entry as a report line: text 390, the line number, the text and the detail.
QString TestoSegnalazione(const SegnalazioneGedcom& s);
// Every entry as such a line followed by CR LF; each language text is looked up once.
QString TestoSegnalazioni(const QVector<SegnalazioneGedcom>& segnalazioni);

// Number of the report text of a value cut to fit its field.
inline constexpr int TestoValoreTagliato = 1929;
// Number of the report text of a record's change stamp (CHAN) that a later one of the
// same record replaces: it is not kept, with the lines under it.
inline constexpr int TestoCambioSuperato = 20400;
// Number of the report text of a record the file gives without lines that the archive
// does not get: no link gives it rows (a family its members name from their side is kept).
inline constexpr int TestoRecordSenzaRighe = 20410;
// Number of the report text of a file whose GEDCOM version (GEDC.VERS) is not 5.x: it
// is read as 5.5, and each line that cannot be kept so is reported as in any file.
inline constexpr int TestoVersioneAltra = 20417;
inline constexpr int TestoTerzoConiuge = 22221;   // a FAMS to a family with both spouses: not imported
// Numbers of the report texts of a pointer to a record the archive does not get. Under a
// tag of a fixed kind it is not imported, with the lines under it, each of which is
// named as well (TestoRigaConPuntatore); under a tag of no fixed kind it stays as text.
inline constexpr int TestoPuntatoreTolto = 20411;         // to a record that is not in the file
inline constexpr int TestoRigaConPuntatore = 20412;       // a line under such a pointer
inline constexpr int TestoPuntatoreSaltato = 20413;       // to a record of a kind the archive lacks: kept as text
inline constexpr int TestoPuntatoreSaltatoTolto = 20414;  // the same, not imported
inline constexpr int TestoPuntatoreVuoto = 20416;         // to a record without lines: kept as text
inline constexpr int TestoPuntatoreVuotoTolto = 20415;    // the same, not imported
// The time of a change stamp (its TIME line, "h:mm", "h:mm:ss" or "h:mm:ss.fff") in
// seconds from midnight, for stamps of the same day to be told apart; -1 for a blank
// or unreadable time, which counts as earlier than any.
double SecondiOra(QStringView ora);
// TagTipo keeps the first characters of a tag.
inline constexpr int LunghezzaTipoGedcom = 15;
// The detail of a cut: the tag and the characters before and after it.
QString DettaglioTaglio(QStringView tag, qsizetype prima, qsizetype dopo);

// True for a value that is a pointer: an xref between at signs, nothing after it
// (trailing blanks aside), with no at sign or blank inside. "@#D..." calendar escapes,
// "@@..." and "@a@b@" are not pointers.
bool PuntatoreGedcom(QStringView valore);
// A line value as text: every "@@" becomes one "@".
QString TestoGedcom(QStringView valore);
// The characters of TestoGedcom(valore), without making it.
qsizetype LunghezzaTestoGedcom(QStringView valore);
// Tags whose value is a pointer or else a text of any length (TagNota): NOTE, FILE,
// TEXT, BLOB, OBJE, SUBM, ANCI, DESI, SUBN, SOUR, REPO.
bool TagPuntatoreOTesto(QStringView tag);
// A pointer line the import does not take as a link to its record: its line, its report
// text, and whether the lines under it go with it.
struct PuntatoreNominato {
    qint64 rigaFile = 0;
    int testo = 0;
    bool conRighe = true;
};
// The file read again for the report: each pointer line of puntatori (in the order of the
// file) named as read, with the number of lines that went with it, and every line under
// one that goes with its lines (more deeply indented, up to the next line of its level or
// above) named on its own, but a line of rifiutate, which has its entry, and the lines
// that went with that one. False when the file no longer gives those lines.
bool NominaPuntatori(LettoreGedcom& lettore, const QVector<PuntatoreNominato>& puntatori,
                     const QHash<qint64, bool>& rifiutate, QVector<SegnalazioneGedcom>* voci);

// The kind of record a pointer of a tag names, by the tag (by the letter after the at
// sign for _GPART); Intestazione for a tag of no fixed kind, whose pointer names whatever
// record of the file carries the xref.
TipoGedcom TipoPuntatoreGedcom(QStringView tag, QStringView valore);
// Tags whose CONT and CONC lines extend TagNota even after a pointer: FILE, NOTE, TEXT,
// SOUR, BLOB.
bool TagTestoLungo(QStringView tag);

// A short value read with CONT lines keeps its line breaks (CR LF) in TagNota, and in
// TagTesto the same text on one line, each line break a blank, cut to the field.
QString TestoSuUnaRiga(QStringView testo);
// True when TagNota still holds TagTesto with its line breaks: the row was read so and
// not changed since (an editor writes TagTesto alone). lunghezzaTesto: the field's size.
bool NotaDelTesto(QStringView testo, QStringView nota, int lunghezzaTesto);

// The PEDI value the export writes for a parent-family link kind of RelFigli ("B",
// "A", "F", "S"); "" for none. The kind of a PEDI value (compared without regard to
// case; "" for a value that names none).
QString PediDaTipo(QStringView tipo);
QString TipoDaPedi(QStringView valore);

// An individual's first name as Individuo.Nome holds it (a column of misura
// characters): as read when it fits, else fitted by TroncaNome. The import keeps a
// fitted name whole in a NAME row of its own, which the export writes as the person's
// NAME while the column still holds that name fitted.
QString NomeInColonna(const QString& nome, int misura);

// The tag of a record's own row: the row that stands for the record line of a record the
// file gave without lines and something names (its record tag as the export writes it).
QString TagRigaPropria(TipoGedcom tipo);

// True for a tag of the letters A to Z, the digits and "_" alone.
bool TagRegolare(QStringView tag);
// A tag as the report shows it: characters that are not printable ASCII as "<U+XXXX>".
QString TagVisibile(QStringView tag);
// The detail of a refused line or record followed by the number of lines it took with
// it (itself included), when that is more than one or it is a whole record.
QString DettaglioConRighe(const QString& dettaglio, qint64 righe, bool sempre = false);

// Numbers of the report texts.
inline constexpr int TestoRigheInTutto = 1941;  // "lines in all"
inline constexpr int TestoTagIrregolare = 1942; // a tag with other characters, imported as read

class ImportatoreGedcom : NonCopiabile {
public:
    explicit ImportatoreGedcom(jet::Database& db);
    ~ImportatoreGedcom();

    // Reads the archive's counters (they become the start values and the running
    // counters), its field sizes, and prepares the statements; byteFile sizes the xref
    // tables ahead. Into an archive that holds only H0, M0 and C0 the rows go in
    // without their indexes, which concludi() builds once at the end. The sizes of the
    // columns are checked here, value by value, instead of by the archive row by row.
    void inizia(qint64 byteFile = 0);
    // Handles one line taken by the reader.
    void tratta(const RigaGedcom& riga);
    // Ends the last record, gives every submitter pointer a record, orders the children
    // of the families and writes the counters into Principale.
    void concludi();
    // After concludi(): the report entries of the pointers that were not imported name
    // the line as read, and each line under it gets an entry of its own; the file is read
    // again for them, only when there are some.
    void nominaRigheTolte(const QString& file);

    const QVector<SegnalazioneGedcom>& segnalazioni() const { return segnalazioni_; }
    void segnala(qint64 riga, int testo, const QString& dettaglio);
    // An entry at the start of the report, before every other.
    void segnalaInCima(qint64 riga, int testo, const QString& dettaglio);
    qint64 recordScritti() const { return record_; }
    // The records written by kind: each level-0 tag (upper case) with its count, in the
    // order the kinds first came.
    const QVector<QPair<QString, qint64>>& recordPerTipo() const { return perTipo_; }
    // Rows of Dati, Individuo, RelConiugi and RelFigli written.
    qint64 righeScritte() const { return righe_; }

private:
    struct RigaDati {
        bool attiva = false;
        QString id, tipo;
        qint32 genitore = 0;    // TagProp: the parent row's key, or 0 for the record ID
        qint32 chiave = 0;
        QString testo;          // whole: cut to the column when written
        bool testoNull = true;
        QVariant data1, data2;
        QString nota;
        bool notaNull = true;
        bool inNota = false;    // its CONT and CONC lines extend TagNota
        bool puntatore = false; // TagTesto holds the ID a pointer named: what continues it goes into TagNota
        bool interrotto = false;  // a CONT line came: TagNota keeps the line breaks of TagTesto
        bool data = false;      // a DATE, read as a date with its continuation when written
        QString dataTesto;
        // An ASSO pointer waits for its TYPE line, which names the kind it points to.
        bool asso = false;
        TipoGedcom tipoAsso = TipoGedcom::Individuo;
        // A pointer under a tag of no fixed kind (_WITN, _SHAR, _PHOTO, ...): it names
        // whatever record of the file carries its xref, and keeps its at signs.
        bool racchiuso = false;
        qint64 rigaFile = 0;    // the line it was read from, for the report
    };
    // A line under a family link that waits for a row under it (the link's own row,
    // the PEDI whose value RelFigli holds already) before it is written itself.
    struct Rimandata {
        bool attesa = false;
        QString tag, valore;
        qint32 chiave = 0, genitore = 0;
        qint64 rigaFile = 0;
    };
    struct Persona {
        bool attiva = false;
        QString id, nome, sesso;
        bool conNome = false;
        qint64 rigaNome = 0, rigaSesso = 0;
        int fams = 0, famc = 0;
    };
    struct Figlio {
        bool attivo = false;
        QString indi, fam;
        QVariant tipo, ordineGenitori;
        int legame = -1;  // its place among the record's links
    };
    // A person's link as the record gave it first, for a repeat to add its lines to: the
    // link's own row, still waiting or written, and a FAMC's RelFigli row once written.
    struct LegameLetto {
        Rimandata riga;
        qint64 relFigli = 0;
    };
    // A person's link to a family, as one side of the file gives it: the numbers of the
    // two IDs (the import's IDs are a letter and a number).
    struct Legame {
        quint32 indi = 0, fam = 0;
        friend bool operator==(Legame, Legame) = default;
        friend size_t qHash(Legame l, size_t seed = 0) { return qHash((quint64(l.indi) << 32) | l.fam, seed); }
    };
    // Where a FAMS stands: a link no place of its family is left for is named at its line
    // and taken out with the rows under it.
    struct RigaConiuge {
        qint64 rigaFile = 0;
        qint32 chiave = 0;
        QString testo;
    };
    // What a family's rows hold of its top-level keys, for the rows its links add at the end.
    struct PostiFamiglia {
        qint32 massima = 0;  // the highest top-level key
        bool marito = false, moglie = false;  // HUSB's and WIFE's keys are held
        // The person a HUSB or WIFE pointer holding that key names (number + 1; 0: none):
        // a person the file does not have leaves the key to a link of the person's side.
        quint32 maritoDi = 0, moglieDi = 0;
        bool record = false;  // the file gave its record, with rows: links to it are links
        void usa(qint32 chiave);
    };
    // What a person's links need at the end: whether its record was read, its sex, and
    // how many spouse and parent families it has.
    struct LegamiPersona {
        char16_t sesso = 0;
        bool record = false;
        qint32 fams = 0, famc = 0;
    };
    // A record of the file without lines, of any kind: kept when something names it (a
    // pointer, a link, the header's list of submitters), else reported and left out. The
    // row the reading wrote for it (an individual's Individuo row, a note's own row), by
    // rowid; 0 for none.
    struct RecordVuoto {
        TipoGedcom tipo;
        QString id, xref, tag;
        qint64 rigaFile = 0;
        qint64 rowid = 0;
    };
    // A pointer of a fixed kind read before its record, or to a record without lines:
    // whether the archive gets that record is known only at the end.
    struct Pendente {
        qint64 rigaFile = 0;
        quint32 voce = 0;  // the xref's entry in the table of its kind
        TipoGedcom tipo = TipoGedcom::Individuo;
    };
    // A pointer line not imported, with the text that says why.
    struct Tolto {
        qint64 rigaFile = 0;
        int testo = 0;
        QString xref;
    };
    // A change stamp of the record (a top-level CHAN) with its date and time, and the
    // rowids of its rows and the rows under it.
    struct Cambio {
        qint32 chiave = 0, chiaveData = 0;
        qint64 rigaFile = 0;
        double giorno = -1e9;   // the DATE's day serial; none sorts first
        QString data, ora;
        QVector<qint64> righe;
    };

    // A pointer whose record is known only once the whole file is read (an ASSO, or a
    // value under a tag of no fixed kind): its row holds the xref until then.
    struct Rinvio {
        qint64 rowid = 0;
        QString xref, nota;
        bool conTipo = false;  // tipo is the kind its tag or TYPE line names, tried first
        TipoGedcom tipo = TipoGedcom::Individuo;
        bool racchiuso = false;  // the ID is written between at signs
        qint64 rigaFile = 0;
    };

    void apriRecord(const RigaGedcom& riga);
    void apriIntestazione();
    void apriNota(const RigaGedcom& riga);
    void chiudiRecord();
    void scriviMittentiRecord();
    void nuovaRiga(const RigaGedcom& riga);
    void nuovaRiga(QStringView tag, QStringView valore, qint32 chiave, qint32 genitore, qint64 rigaFile);
    void sottoLegame(const RigaGedcom& riga, bool pedi, const QString& tipoFiglio = {});
    void pedi(const RigaGedcom& riga);
    void ripetiLegame();
    void scriviRimandata(Rimandata& r);
    void chiudiRifiuto();
    void valoreRiga(RigaDati& r, QStringView tag, QStringView valore);
    void dataRiga(RigaDati& r, const QString& valore);
    struct DataLetta;
    DataLetta leggiData(const QString& valore) const;
    void taglio(qint64 riga, QStringView tag, qsizetype prima, qsizetype dopo);
    void continua(const RigaGedcom& riga);
    void scriviRiga(RigaDati& r);
    void segnaCambio(const RigaDati& r);
    void chiudiCambi();
    void inserisciDati(const QString& id, const QString& tipo, const QString& prop, qint32 chiave, const QString& testo,
                       const QString& nota = {});
    void testoInColonna(jet::Statement& st, int indice, QStringView testo, int misura, const char* colonna);
    void scriviPersona();
    void scriviFiglio();
    void inserisciConiuge(const QString& indi, const QString& fam, int ordine);
    void inserisciFiglio(const QString& indi, const QString& fam, const QVariant& tipo, int ordineGenitori);
    void legame(const RigaGedcom& riga, bool coniuge);
    void membroFamiglia(QStringView tag, const QString& indi, qint32 chiave);
    void contaLegamiPersona();
    LegamiPersona& legamiPersona(quint32 numero);
    PostiFamiglia& postiFamiglia(quint32 numero);
    bool personaNelFile(quint32 numero) const;
    bool famigliaNelFile(quint32 numero) const;
    void legamiDaUnLato();
    void terzoConiuge(const Legame& l, const RigaConiuge& riga);
    QStringList recordMancanti();
    void togliRiferimentiMancanti(const QStringList& mancanti);
    void chiudiSegnaposto(const QString& primo = {});
    void mittenteDelleIntestazioni();
    void ripetutiTolti();
    void ordinaFigli();
    void mittentiSenzaRecord();
    void risolviRinvii();
    QString puntatore(TipoGedcom tipo, QStringView valore, qint64 rigaFile);
    void decidiVuoti();
    void scriviRigaPropria(const RecordVuoto& v);
    QSet<QString> puntatoriTolti();
    int testoMancante(QStringView xref, bool vuoto, bool tolto) const;
    QString testoTroncato(const QString& testo) const;

    jet::Database& db_;
    std::unique_ptr<jet::Statement> insDati_, insIndividuo_, insConiugi_, insFigli_, mittenteRiga_, togliRiga_, testoRiga_;
    StrutturaGedcom struttura_;
    int lunghezzaTesto_ = 80;
    int lunghezzaNome_ = 80;
    // Sizes of the other text columns written.
    int misuraId_ = 20, misuraTipo_ = 40, misuraProp_ = 20, misuraIndi_ = 20, misuraSesso_ = 1, misuraConiugeIndi_ = 20,
        misuraConiugeFam_ = 20, misuraFiglioIndi_ = 20, misuraFiglioFam_ = 20, misuraTipoFam_ = 1;
    qint64 primaRelFigli_ = 0;   // rowid of RelFigli before the import

    // The record being read.
    RecordGedcom tipoRecord_ = RecordGedcom::Nessuno;
    QString idRecord_;
    QString xrefRecord_, tagRecord_;  // its xref as read, its tag in capitals
    qint64 rigaRecord_ = 0;
    bool conRighe_ = false;  // a line under its level-0 line was kept
    bool propriMittenti_ = false;  // an individual or family named its own submitter
    QSet<QString> mittentiNominati_;  // the submitters the record's own SUBM lines name
    RigaDati riga_;
    Persona persona_;
    Figlio figlio_;
    Rimandata legameRiga_, pediRiga_;  // an individual's last FAMS or FAMC, and its PEDI
    QVector<Cambio> cambi_;             // the record's change stamps: the latest is kept
    QString legameFamiglia_;            // the family that link names
    bool gedcTesta_ = false;            // the last level-1 line of the header was GEDC
    QVector<LegameLetto> legamiRecord_;  // the record's links by their place (StrutturaGedcom::indiceLegame)
    int legameCorrente_ = -1;            // the one legameRiga_ is
    // The report entry of the last refused line or record, and the lines that went with it.
    qsizetype rifiuto_ = -1;
    qint64 saltate_ = 0;

    // The links of the file by the side that gives them, each side in the file's order:
    // a link given on one side only is written on the other at the end (legamiDaUnLato,
    // ordinaFigli). The family's CHIL lines also give the children their order.
    QVector<Legame> coniugiPersone_, figliPersone_;    // FAMS; FAMC
    QVector<RigaConiuge> righeConiugiPersone_;  // where each FAMS stands, as coniugiPersone_
    QVector<Legame> coniugiFamiglie_, figliFamiglie_;  // HUSB and WIFE; CHIL
    // By number from the import's first one: every person, and every family, met.
    std::vector<LegamiPersona> persone_;
    std::vector<PostiFamiglia> famiglie_;
    quint32 primaPersona_ = 0, primaFamiglia_ = 0;
    PostiFamiglia famigliaCorrente_;  // the family being read
    QVector<RecordVuoto> vuoti_;
    QSet<QString> vuotiTolti_;    // the IDs of the records without lines the archive does not get
    QVector<Pendente> pendenti_;  // in the order of the file
    QSet<QString> saltati_;       // the xrefs (case-folded) of the records of kinds the archive lacks
    QVector<Tolto> tolti_;        // in the order of the file
    qsizetype inizioTolti_ = -1;  // their entries: from here to the end of the report
    QHash<qint64, bool> rifiutate_;  // the lines refused, and whether the lines under them went too
    qint64 primaDati_ = 0, primaRelConiugi_ = 0;  // rowids before the import

    // The submitters of the current header: the first entry stands for the first
    // submitter record that follows the header until one comes (the placeholder), and
    // rows written for it carry a marker that is rewritten once it is known.
    QVector<QString> mittenti_;
    bool segnapostoAperto_ = false;
    bool segnapostoUsato_ = false;
    QString segnaposto_;
    QVector<qint64> righeSegnaposto_;  // the rows that carry the marker
    QString mittenteTesta_;        // the header's own SUBM pointer
    QString xrefMittenteTesta_;    // ... and the xref it names
    QVector<QString> anonimi_;     // the anonymous submitters the headers were given
    QVector<QString> mittentiVuoti_;  // the submitter records without lines since the header, while its place waits
    QSet<QString> mittentiScritti_;  // the submitters the headers' lists gave rows naming them
    qsizetype mittentiSegnati_ = 0;  // the entries of mittenti_ noted there so far
    bool mittenteLetto_ = false;   // the file gave a submitter record
    int intestazioni_ = 0;

    QVector<Rinvio> rinvii_;

    // A repeated link: its line, its report entries (its own first, then those of the
    // lines under it the first link has already) and those lines. When its record is one
    // the archive does not get, it is reported as the pointer it is (ripetutiTolti).
    struct Ripetuto {
        qint64 rigaFile = 0;
        QVector<qsizetype> voci;
        QVector<qint64> sotto;
    };
    QVector<Ripetuto> ripetuti_;

    // What a DATE value gives its row, by the value as written: a file repeats its dates
    // (a year above all), and reading one and checking that the export gives it back
    // costs many times what its row does. Emptied when it grows too large.
    struct DataLetta {
        QString testo;
        QVariant data1, data2;
        QString nota;  // the value as written, when the stored form alone would not give it back
    };
    QHash<QString, DataLetta> dateLette_;

    QVector<SegnalazioneGedcom> segnalazioni_;
    qint64 record_ = 0;
    qint64 righe_ = 0;
    QVector<QPair<QString, qint64>> perTipo_;
};

}  // namespace stirpo
