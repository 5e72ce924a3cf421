#pragma once
// The rows of a list window: a compact in-memory table with one row per record, its key
// and its column texts, shown by a view through this model. Keys are compared without
// regard to case. Sorting is a permutation of the rows compared as text without regard
// to case; rows that compare equal keep the order in which they were added, so the order
// of the query that filled the list decides only among equal values.

#include <QAbstractTableModel>
#include <QString>
#include <QStringList>
#include <QHash>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <vector>

namespace stirpo {

// Compares two codes by their runs: letters and other signs without regard to case, runs
// of digits by their value ("I2" < "I10" < "i11"); <0, 0, >0.
int ConfrontaCodici(QStringView a, QStringView b);

// A code of at most three ASCII letters followed by at most fourteen digits as one number
// that orders such codes as ConfrontaCodici does (equal for codes it finds equal, "I007"
// and "i7"); -1 for any other code.
qint64 NumeroCodice(QStringView codice);

// One row handed to the model in a batch: its key and its column texts.
struct RigaElenco {
    QString chiave;
    QStringList colonne;
};

class ModelloElenco : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kMassimoColonne = 8;

    explicit ModelloElenco(int colonne, QObject* parent = nullptr);

    // ---- The table, by row index: a row's place in the table, which sorting leaves alone
    // (a removal moves the last row into the freed place).
    int NumeroRighe() const { return int(righe_.size()); }
    int Colonne() const { return colonne_; }
    QString Chiave(int riga) const;
    QString Testo(int riga, int colonna) const;
    void ImpostaTesto(int riga, int colonna, const QString& testo);
    // A new row with its key and empty columns; its index. With sorting on it stands at
    // its sorted place, and moves when its sort column is written.
    int AggiungiRiga(const QString& chiave);
    // Many rows at once, announced to the view in one step.
    void AggiungiRighe(std::vector<RigaElenco>&& righe);
    // A filling without intermediate rows: rows queued one by one (texts copied straight
    // into the table's form) and announced to the view together by ChiudiLotto.
    void AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne);
    // The same with the day of the row's date column (see ColonnaData).
    void AccodaRiga(QStringView chiave, std::initializer_list<QStringView> colonne, std::optional<double> giorno);
    void ChiudiLotto();
    // A first screen: while a limit is set (-1 for none), the batch keeps only the queued
    // rows that come first in the order the whole filling would show, at most that many;
    // the others are dropped and counted. Setting a limit zeroes the count.
    void LimitaLotto(int massimo);
    qint64 ScartateLotto() const { return scartate_; }
    // True once the batch under a limit has taken more rows than the limit that come
    // before every other row (in an ascending order, an empty sort text or no day): rows
    // arriving later can no longer enter it, and some are left out.
    bool LottoSaturo() const { return limiteLotto_ >= 0 && primeLotto_ > limiteLotto_; }
    void RimuoviRiga(int riga);
    int RigaDaChiave(const QString& chiave) const;   // -1 when absent
    // Empties the table in one step.
    void Svuota();
    // Memory the rows take, in bytes (texts, table, key map and permutation).
    qint64 MemoriaRighe() const;

    // ---- Rows as the view shows them.
    int RigaVista(int riga) const;                    // the view's row of a table row, -1 for none
    int RigaTabella(int rigaVista) const;             // the table row of a view row, -1 for none

    // ---- Sorting. Off, new rows go to the end of the view; turned on again, the rows
    // are sorted by the sort column and order kept.
    void Ordinamento(bool attivo);
    bool OrdinamentoAttivo() const { return ordinamentoAttivo_; }
    int ColonnaOrdine() const { return colonnaOrdine_; }
    Qt::SortOrder Ordine() const { return ordine_; }

    void ImpostaIntestazione(int colonna, const QString& testo);

    // ---- A date column: its cells show a text and sort by the day kept beside it (a
    // cell without a day before every day). One column at most; -1 for none.
    void ImpostaColonnaData(int colonna) { colonnaData_ = colonna; }
    int ColonnaData() const { return colonnaData_; }
    void ImpostaData(int riga, int colonna, std::optional<double> giorno, const QString& testo);
    std::optional<double> Giorno(int riga) const;

    // ---- A code column (record IDs): sorted by its letters and then by the value of its
    // digits, so "I2" comes before "I10". One column at most; -1 for none.
    void ImpostaColonnaCodice(int colonna) { colonnaCodice_ = colonna; }
    // A column shown without the slashes its texts keep (the surname of "Mario /Rossi/");
    // called once for each such column.
    void ImpostaColonnaSenzaBarre(int colonna) { colonneSenzaBarre_ |= quint64(1) << colonna; }

    // QAbstractItemModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The header's caption (DisplayRole) and picture (DecorationRole: the sort arrow).
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value,
                       int role = Qt::EditRole) override;
    QString Intestazione(int colonna) const { return intestazioni_.value(colonna); }
    // Sorts by a column (the sort column and order are kept for later fillings).
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // The sort column or order changed (the view's header marks it).
    void ordinato(int colonna, Qt::SortOrder ordine);

private:
    // The texts of every row lie in one block of UTF-16 code units. A row's place holds
    // the ends of its segments (segment 0 the key, segments 1.. the columns), counted from
    // the first text unit, then the texts one after the other. The ends take one unit each,
    // or, for a row whose texts reach 0xFFFF units, a 0xFFFF mark and two units each. A
    // row written again takes a new place at the block's end; the block is compacted when
    // the places left behind make up half of it.
    using Testi = std::vector<char16_t>;
    struct Riga {
        quint32 inizio = 0;                           // its place in the block
        quint32 arrivo = 0;                           // order of arrival, for ties
        double giorno = std::numeric_limits<double>::quiet_NaN();   // the date column's day
    };
    // The keys, case-folded, by an open-addressing table of rows and their hashes.
    struct Posto {
        qint32 riga = -1;
        quint32 hash = 0;
    };
    QStringView segmento(const Riga& r, int s, const Testi& testi) const;
    QStringView segmento(const Riga& r, int s) const { return segmento(r, s, testi_); }
    size_t estensione(const Riga& r, const Testi& testi) const;   // units of its place
    // Writes a row's place at the end of testi: its key and the first n columns given.
    void scriviRiga(Riga& r, Testi& testi, QStringView chiave, const QStringView* colonne, int n) const;
    void scriviSegmento(int riga, int s, QStringView testo);
    void compattaIn(std::vector<Riga>& righe, Testi& testi, size_t vivi) const;
    void compatta();
    void compattaLotto();
    void annuncia(std::vector<Riga>&& nuove, Testi&& testi);   // appends rows in one step
    bool precede(int a, int b) const;                 // table rows a before b in the order
    bool precedeRiga(const Riga& a, const Testi& ta, const Riga& b, const Testi& tb) const;
    void accoda(Riga&& r);                            // into the batch, within its limit
    bool primaDiTutte(const Riga& r) const;           // no row comes before it in the order
    void ordinaTutto();
    void riposiziona(int riga);                       // a row whose sort text changed
    void rinumeraPosizioni(int da);
    // The key table: the place of a key (-1 while the table is empty; its hash in
    // *hash), a row's key entered unless its key is there already, a row's entry removed
    // or moved to another row.
    qsizetype postoChiave(QStringView chiave, quint32* hash = nullptr) const;
    void aggiungiChiave(int riga);
    void rimuoviChiave(int riga);
    void spostaChiave(int da, int a);
    void ingrandisciChiavi(size_t righe);

    int colonne_;
    std::vector<Riga> righe_;
    Testi testi_;
    size_t testiPersi_ = 0;                           // code units of places left behind
    std::vector<Riga> lotto_;                         // queued, not yet announced
    Testi testiLotto_;
    int limiteLotto_ = -1;                            // with a limit, a heap: its last row first
    qint64 scartate_ = 0;
    qint64 primeLotto_ = 0;                           // rows queued under the limit that come first
    std::vector<Posto> chiavi_;                       // a power of two long, at most half full
    size_t numeroChiavi_ = 0;
    std::vector<int> ordine_v_;                       // view row -> table row
    std::vector<int> posizione_;                      // table row -> view row
    quint32 prossimoArrivo_ = 0;
    bool ordinamentoAttivo_ = true;
    int colonnaOrdine_ = 0;
    int colonnaData_ = -1;
    int colonnaCodice_ = -1;
    quint64 colonneSenzaBarre_ = 0;   // a bit per column
    Qt::SortOrder ordine_ = Qt::AscendingOrder;
    QStringList intestazioni_;
    QHash<int, QVariant> figureIntestazione_;          // the header pictures by column
};

}  // namespace stirpo
