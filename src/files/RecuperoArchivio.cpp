#include "files/RecuperoArchivio.h"

#include "files/BlocchiRelazione.h"
#include "files/RiparaArchivio.h"
#include "platform/jet/JetDanno.h"
#include "platform/jet/LetturaPagine.h"
#include "store/Archivio.h"
#include "store/Avvisi.h"
#include "store/CartelleDati.h"
#include "store/Condivise.h"
#include "store/Contatori.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/OperazioniFile.h"
#include "store/RecuperiInCorso.h"
#include "store/Riscrittura.h"
#include "store/Testi.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace stirpo {

namespace {

constexpr int kTestoDanneggiato = 12850;     // damaged: recover?
constexpr int kTestoNonArchivio = 12851;     // not an archive
constexpr int kTestoRecuperato = 12852;      // the recovery's report
constexpr int kTestoNienteDaLeggere = 12853; // nothing could be read
constexpr int kTitoloRecupero = 12826;       // the report window of the recovery
constexpr int kTitoloLasciate = 12827;       // its rows left out
constexpr int kTitoloRiparazione = 12828;    // its repair's lines
constexpr int kTestoVediDettagli = 12829;    // the report says what was left out
constexpr int kTestoPagine = 12856;          // the pages that could not be read
constexpr int kTestoPerse = 12857;           // the rows known lost
constexpr int kTestoFineFile = 12890;        // the file ends before the header's page count
constexpr int kTestoNonAssegnate = 12891;    // pages whose rows could not be given to a table
constexpr int kTestoSpezzate = 12892;        // rows whose overflow chain broke
constexpr int kTestoMisura = 12893;          // the header's page size is damaged
constexpr int kTestoCodifica = 12894;        // the header's text encoding is damaged
constexpr int kTestoConteggio = 12895;       // the header's page count is damaged
constexpr int kTestoRadice = 12896;          // a catalogue root that is not its table's
constexpr int kTestoDagliIndici = 12897;     // rows rebuilt whole from an index
constexpr int kTestoDaiNomi = 12898;         // persons written from their name's parts
constexpr int kTestoDannoTrovato = 22100;    // damaged, with what was found: recover?
constexpr int kDannoTestata = 22101;         // the header is no archive's, its pages are
constexpr int kDannoMisura = 22102;          // the header's page size
constexpr int kDannoRiservati = 22103;       // the header's reserved bytes
constexpr int kDannoCodifica = 22104;        // the header's text encoding
constexpr int kDannoRadici = 22105;          // catalogue roots not of their kind
constexpr int kTestoTestata = 22106;         // the report: the header was written from the pages
constexpr int kTestoRiservati = 22107;       // the report: the reserved bytes
constexpr int kTestoInformi = 22108;         // the report: rows left out for their form
constexpr int kTestoDoppie = 22109;          // the report: second rows an index gave

// The schema name of the damaged file, attached to the new archive's connection.
const QString kDanno = QStringLiteral("danno");

constexpr qint64 kMinimo = std::numeric_limits<qint64>::min();
constexpr qint64 kMassimo = std::numeric_limits<qint64>::max();

bool numeroErrore(const std::exception& e, int numero) {
    const auto* j = dynamic_cast<const jet::JetError*>(&e);
    return j && j->number() == numero;
}

qint64 somma(qint64 a, qint64 b) { return a > kMassimo - b ? kMassimo : a + b; }

// The name of a text encoding of the header's field: 1 UTF-8, 2 UTF-16le, 3 UTF-16be.
QString nomeCodifica(quint32 codifica) {
    switch (codifica) {
    case 1: return QStringLiteral("UTF-8");
    case 2: return QStringLiteral("UTF-16le");
    case 3: return QStringLiteral("UTF-16be");
    default: return QString::number(codifica);
    }
}

// One table of the damaged archive read row by row in rowid order. A damaged page stops
// a reading: the next readable row is searched for beyond it (a row whose own content
// cannot be read is passed over; a region that cannot be read at all is crossed by
// doubling steps, then its far edge found by halving), and the reading starts again there.
// The reading only moves forward: a page cut short or overwritten can still be walked,
// but its cells are zeros or leftovers (rowid 0 and every value Null, or a rowid out of
// order), and such a cell is no row of the table. Taking it would bring back a row twice,
// or rows without record at one key, and a search that lands on it would start the
// reading again from the table's first row.
class LettoreTabella {
public:
    LettoreTabella(jet::Database& db, const QString& tabella, const QStringList& colonne)
        : db_(db),
          sql_(QStringLiteral("SELECT rowid, %1 FROM %2.\"%3\" WHERE rowid > ? ORDER BY rowid").arg(elenco(colonne), kDanno, tabella)),
          cerca_(QStringLiteral("SELECT rowid FROM %1.\"%2\" WHERE rowid > ? ORDER BY rowid LIMIT 1").arg(kDanno, tabella)) {}

    bool errori = false;  // some rows could not be read

    // Calls riga with the values of every readable row (its rowid first). Only the
    // reading's failures are passed over (a row whose content cannot be read is
    // skipped, and so are a cell that is no row, out of rowid order or every value Null,
    // and a row whose text runs into the zeros past a cut); riga's own rise.
    template <typename F>
    void leggi(F&& riga) {
        qint64 ultimo = kMinimo;
        QVariantList valori;
        for (;;) {
            std::unique_ptr<jet::Statement> st;
            try {
                st = db_.Prepare(sql_);
                st->bindInt(0, ultimo);
            } catch (const jet::JetError&) {
                errori = true;
            }
            for (; st;) {
                bool presente = false;
                bool vuota = true, troncata = false;
                try {
                    presente = st->step();
                    if (presente) {
                        const qint64 rowid = st->integer(0);
                        if (rowid <= ultimo) {
                            errori = true;
                            continue;
                        }
                        ultimo = rowid;
                        valori.clear();
                        for (int c = 0; c < st->columnCount(); ++c) {
                            valori << st->value(c);
                            if (c > 0 && !valori.back().isNull()) vuota = false;
                            if (tronca(valori.back())) troncata = true;
                        }
                    }
                } catch (const jet::JetError&) {
                    errori = true;
                    break;
                }
                if (!presente) return;
                if (vuota || troncata) {
                    errori = true;
                    continue;
                }
                riga(valori);
            }
            st.reset();
            const std::optional<qint64> dopo = oltreIlDanno(ultimo);
            if (!dopo) return;
            ultimo = *dopo;
        }
    }

private:
    // A text that holds U+0000 is taken for one read from the zeros past a cut, the
    // row's content not what was stored: genealogy texts have no use for that character.
    static bool tronca(const QVariant& v) {
        return v.typeId() == QMetaType::QString && v.toString().contains(QChar(0));
    }

    static QString elenco(const QStringList& colonne) {
        QStringList c;
        for (const QString& n : colonne) c << QLatin1Char('"') + n + QLatin1Char('"');
        return c.join(QStringLiteral(", "));
    }

    // A search for the first row after `da`: found (its rowid), none, or a damaged page.
    enum class Esito { Trovata, Fine, Danno };
    // A rowid not above da comes from a damaged page.
    Esito prova(qint64 da, qint64* trovata) {
        try {
            auto st = db_.Prepare(cerca_);
            st->bindInt(0, da);
            if (!st->step()) return Esito::Fine;
            *trovata = st->integer(0);
            return *trovata > da ? Esito::Trovata : Esito::Danno;
        } catch (const jet::JetError&) {
            return Esito::Danno;
        }
    }

    // Where the reading goes on after a failure past `ultimo`: after the value returned;
    // nullopt when nothing more can be read.
    std::optional<qint64> oltreIlDanno(qint64 ultimo) {
        qint64 trovata = 0;
        switch (prova(ultimo, &trovata)) {
        case Esito::Fine: return std::nullopt;
        // The row is there but its content is not: it is passed over.
        case Esito::Trovata: return trovata;
        case Esito::Danno: break;
        }
        // The rows after `ultimo` sit on a page that cannot be read: steps that double
        // until a search lands beyond it...
        qint64 fuori = ultimo, dentro = 0;
        bool passato = false;
        const qint64 base = ultimo == kMinimo ? 0 : ultimo;
        for (qint64 passo = 1; passo > 0 && passo <= kMassimo / 2; passo *= 2) {
            const qint64 da = somma(base, passo);
            const Esito e = prova(da, &trovata);
            if (e == Esito::Danno) {
                fuori = da;
                continue;
            }
            if (e == Esito::Fine && da == kMassimo) return std::nullopt;
            dentro = da;
            passato = true;
            break;
        }
        if (!passato) return std::nullopt;
        // ... then halving between the last search that failed and the first that did not.
        while (dentro - fuori > 1) {
            const qint64 mezzo = fuori + (dentro - fuori) / 2;
            if (prova(mezzo, &trovata) == Esito::Danno) fuori = mezzo;
            else dentro = mezzo;
        }
        return dentro;
    }

    jet::Database& db_;
    QString sql_;
    QString cerca_;
};

// The rows of one table, each rowid once and in rowid order, to riga: those the engine
// reads through the table's tree (lettura) and those that read whole from the table's leaf
// pages (pagine), which a damaged interior page hides from the engine; where both give a
// rowid, the engine's row. Where the page reader found the table's tree damaged, the
// engine's reading is not used: a damaged child pointer leads the engine into another
// table's page, and only a leaf that is the table's, holding rows that fit it, gives its
// rows. Last, the rows neither gave that an index holding every column holds whole
// (counted in dagliIndici). riga gets each row with where it comes from, and says whether
// it kept it. The rows known lost, returned: those the table's indexes name that none of
// these gave (perse), and those whose overflow chain broke (spezzate).
enum class Origine { Motore, Pagine, Indice };
template <typename F>
void leggiRighe(LettoreTabella& lettura, const jet::LetturaPagine& pagine, const QString& tabella,
                const QStringList& colonne, qint64* perse, qint64* spezzate, qint64* dagliIndici, F&& riga) {
    jet::LetturaPagine::Righe foglie = pagine.righe(tabella, colonne);
    bool altra = foglie.prossima();
    std::vector<qint64> lette;
    const auto passa = [&](const QVariantList& valori, Origine origine) {
        if (!riga(valori, origine)) return false;
        lette.push_back(valori[0].toLongLong());
        return true;
    };
    if (!pagine.leggibile() || !pagine.Danneggiata(tabella)) {
        lettura.leggi([&](const QVariantList& valori) {
            const qint64 rowid = valori[0].toLongLong();
            for (; altra && foglie.rowid() <= rowid; altra = foglie.prossima())
                if (foglie.rowid() < rowid) passa(foglie.valori(), Origine::Pagine);
            passa(valori, Origine::Motore);
        });
    } else {
        lettura.errori = true;
    }
    for (; altra; altra = foglie.prossima()) passa(foglie.valori(), Origine::Pagine);
    std::sort(lette.begin(), lette.end());
    *dagliIndici = 0;
    const std::vector<QVariantList> indicizzate = pagine.RigheIndice(tabella, colonne);
    const size_t prima = lette.size();
    for (const QVariantList& r : indicizzate)
        if (!std::binary_search(lette.begin(), lette.begin() + qsizetype(prima), r[0].toLongLong()) && passa(r, Origine::Indice))
            ++*dagliIndici;
    std::sort(lette.begin(), lette.end());
    const auto nonLette = [&lette](const std::vector<qint64>& nominate) {
        qint64 n = 0;
        auto l = lette.cbegin();
        for (const qint64 r : nominate) {
            while (l != lette.cend() && *l < r) ++l;
            if (l == lette.cend() || *l != r) ++n;
        }
        return n;
    };
    std::vector<qint64> rotte = pagine.RowidSpezzati(tabella);
    *spezzate = nonLette(rotte);
    std::vector<qint64> nominate = pagine.RowidIndicizzati(tabella), soloIndici;
    std::set_difference(nominate.begin(), nominate.end(), rotte.begin(), rotte.end(), std::back_inserter(soloIndici));
    *perse = nonLette(soloIndici);
}

// The columns of a table of the damaged archive, from its schema (read with the file), or
// when that cannot be read, as the page reader knows them.
QStringList colonneSorgente(jet::Database& db, const jet::LetturaPagine& pagine, const QString& tabella) {
    QStringList c;
    try {
        auto st = db.Prepare(QStringLiteral("SELECT name FROM pragma_table_info(?, ?)"));
        st->bindText(0, tabella);
        st->bindText(1, kDanno);
        while (st->step()) c << st->text(0);
    } catch (const jet::JetError&) {
        c.clear();
    }
    return c.isEmpty() ? pagine.Colonne(tabella) : c;
}

// The columns a table of the new archive shares with the damaged one; the text ones
// marked in testo.
QStringList colonneComuni(jet::Database& lettore, const jet::LetturaPagine& pagine, const jet::TableDef& def,
                          QVector<bool>* testo) {
    const QStringList sorgente = colonneSorgente(lettore, pagine, def.Name);
    QStringList colonne;
    for (const jet::FieldDef& f : def.Fields) {
        if (!sorgente.contains(f.Name, Qt::CaseInsensitive)) continue;
        colonne << f.Name;
        *testo << (f.Type == jet::FieldType::Text);
    }
    return colonne;
}

// The rows written by the recovery under way.
qint64 righeScritte = 0;

constexpr int kLunghezzaValore = 40;  // of a value, in the line that names a row left out

// A row that the new archive refused, named by the columns of the key it clashed on
// (from the engine's message, "UNIQUE constraint failed: Tags.TagId"), else by its
// first values.
QString rigaLasciata(const QString& tabella, const QStringList& colonne, const QVariantList& valori,
                     const jet::JetError& e) {
    QStringList chiave;
    const QString descrizione = e.description();
    const qsizetype due = descrizione.indexOf(QLatin1String("failed: "));
    if (due >= 0) {
        for (const QString& c : descrizione.mid(due + 8).split(QLatin1Char(','))) {
            const QString nome = c.trimmed().section(QLatin1Char('.'), 1);
            const qsizetype i = colonne.indexOf(nome);
            if (i >= 0) chiave << nome + QStringLiteral(" = ") + valori[i + 1].toString().left(kLunghezzaValore);
        }
    }
    for (qsizetype i = 0; chiave.isEmpty() && i < colonne.size() && i < 3; ++i)
        if (!valori[i + 1].isNull()) chiave << colonne[i] + QStringLiteral(" = ") + valori[i + 1].toString().left(kLunghezzaValore);
    return tabella + QStringLiteral(": ") + chiave.join(QStringLiteral(", "));
}

// The form of the values the program writes, for every row read from a damaged file:
// random bytes that happen to read as a row of the table's column types are no row of it. An ID is a
// letter and digits; a parent key digits or an ID; a tag letters, digits and underscores;
// a sex one of the stored values; no text holds a control character or a byte that is no
// text (U+FFFD). And the record a row belongs to, to tell a second row of it that an index
// gives (its rowid shifted) from one lost with its page.
class FormaRighe {
public:
    FormaRighe(jet::Database& tgt, const QString& tabella, const QStringList& colonne) : tgt_(tgt), tabella_(tabella) {
        for (const QString& c : colonne) {
            const QString nome = tabella + QLatin1Char('.') + c;
            forme_ << kForme.value(nome, Forma::Libera);
        }
        for (const QString& c : kIdentita.value(tabella)) {
            const qsizetype i = colonne.indexOf(c);
            if (i < 0) {
                identita_.clear();
                break;
            }
            identita_ << int(i) + 1;
        }
    }

    bool delProgramma(const QVariantList& valori) const {
        for (int c = 0; c < forme_.size(); ++c)
            if (!adatto(forme_[c], valori[c + 1])) return false;
        return true;
    }

    // A row of the same record (the same ID, key or link) is already kept.
    bool gia(const QVariantList& valori) {
        if (identita_.isEmpty()) return false;
        if (!cerca_) {
            QStringList dove;
            for (const QString& c : kIdentita.value(tabella_)) dove << QLatin1Char('"') + c + QStringLiteral("\" = ?");
            cerca_ = tgt_.Prepare(QStringLiteral("SELECT 1 FROM \"%1\" WHERE %2 LIMIT 1").arg(tabella_, dove.join(QStringLiteral(" AND "))));
        }
        for (int k = 0; k < identita_.size(); ++k) cerca_->bind(k, valori[identita_[k]]);
        const bool trovata = cerca_->step();
        cerca_->reset();
        return trovata;
    }

private:
    enum class Forma { Libera, Id, Chiave, Tag, Sesso, Intero };
    inline static const QHash<QString, Forma> kForme = {
        {QStringLiteral("Individuo.IndiId"), Forma::Id},       {QStringLiteral("Individuo.Sesso"), Forma::Sesso},
        {QStringLiteral("Dati.TagIndiId"), Forma::Id},         {QStringLiteral("Dati.TagProp"), Forma::Chiave},
        {QStringLiteral("Dati.TagTipo"), Forma::Tag},          {QStringLiteral("Dati.TagKey"), Forma::Intero},
        {QStringLiteral("RelConiugi.IndiId"), Forma::Id},      {QStringLiteral("RelConiugi.FamConiugeId"), Forma::Id},
        {QStringLiteral("RelFigli.IndiId"), Forma::Id},        {QStringLiteral("RelFigli.FamFiglioId"), Forma::Id},
    };
    inline static const QHash<QString, QStringList> kIdentita = {
        {QStringLiteral("Individuo"), {QStringLiteral("IndiId")}},
        {QStringLiteral("Dati"), {QStringLiteral("TagIndiId"), QStringLiteral("TagKey")}},
        {QStringLiteral("RelConiugi"), {QStringLiteral("IndiId"), QStringLiteral("FamConiugeId")}},
        {QStringLiteral("RelFigli"), {QStringLiteral("IndiId"), QStringLiteral("FamFiglioId")}},
    };

    static bool id(const QString& t) {
        if (t.size() < 2 || t.size() > 20 || !t[0].isLetter() || t[0].unicode() > 127) return false;
        return std::all_of(t.cbegin() + 1, t.cend(), [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
    }

    static bool adatto(Forma f, const QVariant& v) {
        const bool testo = v.typeId() == QMetaType::QString;
        if (testo) {
            const QString t = v.toString();
            for (QChar c : t)
                if ((c.unicode() < 32 && c != QLatin1Char('\t') && c != QLatin1Char('\r') && c != QLatin1Char('\n')) ||
                    c.unicode() == 0xFFFD)
                    return false;
        }
        switch (f) {
        case Forma::Libera: return true;
        case Forma::Id: return testo && id(v.toString());
        case Forma::Chiave: {
            if (v.isNull()) return false;
            const QString t = v.toString();
            return id(t) || (!t.isEmpty() && t.size() <= 10 && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
                                 return c >= QLatin1Char('0') && c <= QLatin1Char('9');
                             }));
        }
        case Forma::Tag: {
            if (!testo) return false;
            const QString t = v.toString();
            return !t.isEmpty() && t.size() <= 40 && std::all_of(t.cbegin(), t.cend(), [](QChar c) {
                       return c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('_'));
                   });
        }
        case Forma::Sesso:
            return v.isNull() || (testo && v.toString().size() == 1 && QStringLiteral("MFUmfu").contains(v.toString()));
        case Forma::Intero: return !v.isNull() && v.typeId() != QMetaType::Double && v.toLongLong() >= 0;
        }
        return true;
    }

    jet::Database& tgt_;
    QString tabella_;
    QVector<Forma> forme_;
    QVector<int> identita_;   // per column of the record's identity: its place among the values
    std::unique_ptr<jet::Statement> cerca_;
};

// Copies what can be read of one table, read through lettore and from the damaged file's
// pages, into tgt; the rows copied, the rows known lost in esito (perse, spezzate), and the
// longest value of each text column in lunghezze ("Tabella.Colonna"). A row the new table
// refuses (a second row under a unique key: the first one read is kept) is left out and
// named in esito.lasciate.
// A table of which nothing could be read keeps the module's rows (a new archive needs its
// Principale row and its tag dictionary). The reading has its own connection: a damaged
// page met inside the writing's transaction would undo it.
qint64 copiaTabella(jet::Database& lettore, const jet::LetturaPagine& pagine, jet::Database& tgt, const jet::TableDef& def,
                    QHash<QString, int>& lunghezze, EsitoRecupero& esito) {
    QVector<bool> testo;
    const QStringList colonne = colonneComuni(lettore, pagine, def, &testo);
    if (colonne.isEmpty()) return 0;
    QStringList segnaposti;
    for (qsizetype i = 0; i < colonne.size(); ++i) segnaposti << QStringLiteral("?");
    tgt.BeginTrans();
    qint64 righe = 0;
    LettoreTabella lettura(lettore, def.Name, colonne);
    try {
        tgt.Execute(QStringLiteral("DELETE FROM \"%1\"").arg(def.Name));
        tgt.DeferSizeChecks(def.Name);
        auto ins = tgt.Prepare(QStringLiteral("INSERT INTO \"%1\" (\"%2\") VALUES (%3)")
                                   .arg(def.Name, colonne.join(QStringLiteral("\", \"")), segnaposti.join(QLatin1Char(','))));
        qint64 nonLette = 0, spezzate = 0, dagliIndici = 0, informi = 0, doppie = 0;
        FormaRighe forma(tgt, def.Name, colonne);
        leggiRighe(lettura, pagine, def.Name, colonne, &nonLette, &spezzate, &dagliIndici, [&](const QVariantList& valori, Origine origine) {
            // A row is kept only in the form the program writes (a run of random bytes over
            // a page can leave a row the engine still reads); one an index gives, only when
            // it is no second row of a record already kept.
            if (!forma.delProgramma(valori)) {
                ++informi;
                return false;
            }
            if (origine == Origine::Indice && forma.gia(valori)) {
                ++doppie;
                return false;
            }
            for (int c = 0; c < colonne.size(); ++c) ins->bind(c, valori[c + 1]);
            try {
                ins->run();
            } catch (const jet::JetError& e) {
                if (e.number() != jet::Err::Constraint) throw;
                esito.lasciate << rigaLasciata(def.Name, colonne, valori, e);
                return false;
            }
            for (int c = 0; c < colonne.size(); ++c) {
                const QVariant& v = valori[c + 1];
                if (testo[c] && !v.isNull()) {
                    int& l = lunghezze[def.Name + QLatin1Char('.') + colonne[c]];
                    l = qMax(l, int(v.toString().size()));
                }
            }
            ++righe;
            // A stop for the tests in the middle of the writing.
            if (++righeScritte == 1000 && PuntoRiscrittura) PuntoRiscrittura(2);
            return true;
        });
        if (informi > 0) esito.informi.append({def.Name, informi});
        if (doppie > 0) esito.doppie.append({def.Name, doppie});
        if (nonLette > 0) esito.perse.append({def.Name, nonLette});
        if (spezzate > 0) esito.spezzate.append({def.Name, spezzate});
        if (dagliIndici > 0) esito.dagliIndici.append({def.Name, dagliIndici});
    } catch (...) {
        tgt.Rollback();
        throw;
    }
    if (righe == 0 && lettura.errori) tgt.Rollback();
    else tgt.CommitTrans();
    return righe;
}

// The declared widths of the damaged archive's text columns ("Tabella.Colonna"), as far
// as its column list can be read.
QHash<QString, int> larghezzeSorgente(jet::Database& lettore) {
    QHash<QString, int> larghezze;
    try {
        auto st = lettore.Prepare(QStringLiteral("SELECT tbl, col, size FROM %1._jet_columns").arg(kDanno));
        while (st->step())
            if (!st->isNull(2)) larghezze.insert(st->text(0) + QLatin1Char('.') + st->text(1), int(st->integer(2)));
    } catch (const jet::JetError&) {
    }
    return larghezze;
}

// Gives the text columns the damaged archive's own widths (proprie: an archive may have
// widened them, the module has not), each at least as wide as its longest value
// recovered; a column whose width could not be read is only widened to fit its values.
void allarga(jet::Database& tgt, const QHash<QString, int>& lunghezze, const QHash<QString, int>& proprie) {
    QSet<QString> colonne(lunghezze.keyBegin(), lunghezze.keyEnd());
    colonne.unite(QSet<QString>(proprie.keyBegin(), proprie.keyEnd()));
    for (const QString& chiave : std::as_const(colonne)) {
        const QString tabella = chiave.section(QLatin1Char('.'), 0, 0);
        const QString colonna = chiave.section(QLatin1Char('.'), 1);
        if (tabella.startsWith(QLatin1Char('_'))) continue;
        const jet::TableDef def = tgt.GetTableDef(tabella);
        if (def.indexOf(colonna) < 0 || def.field(colonna).Type != jet::FieldType::Text) continue;
        const int attuale = def.field(colonna).Size;
        // A text column holds 255 characters at most.
        const int misura = qMin(qMax(proprie.value(chiave, attuale), lunghezze.value(chiave)), 255);
        if (misura != attuale && misura > 0) tgt.SetFieldSize(tabella, colonna, misura);
    }
}

// The new archive at the damaged one's path: a copy of the empty module, opened.
jet::DatabasePtr archivioVuoto(const QString& percorso) {
    if (!QFile::copy(PercorsoModulo(), percorso))
        throw jet::JetError(jet::Err::PathFileAccess, QStringLiteral("Path/File access error: %1").arg(percorso));
    QFile(percorso).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    return WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
}

// Every table of the new archive filled with what can be read of the damaged one; the
// rows of each table in esito. The rows copied in all.
qint64 copiaTabelle(jet::Database& lettore, const jet::LetturaPagine& pagine, jet::Database& tgt, EsitoRecupero& esito,
                    QHash<QString, int>& lunghezze) {
    qint64 totale = 0;
    for (const jet::TableDef& def : tgt.TableDefs()) {
        const qint64 n = copiaTabella(lettore, pagine, tgt, def, lunghezze, esito);
        esito.righe.append({def.Name, n});
        totale += n;
    }
    return totale;
}

// The tables of the damaged archive as its catalogue gives them; when the engine cannot
// read the catalogue whole, those of the empty module file every archive is made from,
// their roots to be read from the catalogue rows that still read or told by the rows.
QVector<jet::TabellaFile> tabelleDanneggiato(jet::Database& lettore) {
    QVector<jet::TabellaFile> tabelle = jet::TabelleFile(lettore, kDanno);
    const QString modulo = QStringLiteral("modulo");
    try {
        lettore.Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(modulo), {PercorsoModulo()});
    } catch (const jet::JetError&) {
        return tabelle;
    }
    // A table the engine does not give (its catalogue row does not read as one: a root of
    // 1, say) is the module's, its root to be found.
    const bool intero = !tabelle.isEmpty();
    for (jet::TabellaFile t : jet::TabelleFile(lettore, modulo)) {
        if (intero && std::any_of(tabelle.cbegin(), tabelle.cend(), [&](const jet::TabellaFile& x) {
                return x.nome.compare(t.nome, Qt::CaseInsensitive) == 0;
            }))
            continue;
        t.certa = false;
        if (intero) t.radice = 0;
        tabelle << t;
    }
    try {
        lettore.Execute(QStringLiteral("DETACH DATABASE %1").arg(modulo));
    } catch (const jet::JetError&) {
    }
    return tabelle;
}

// The new archive written at nuovo with what can be read of the damaged file's copy; the
// reading's own connection is a scratch database beside the archive, to which the copy is
// attached. A file cut short still states its full page count: the engine takes it only
// with a writable schema, and then reads the pages that are there. The rows copied in all.
qint64 scriviRecuperato(const QString& archivio, const QString& copia, const QString& nuovo, EsitoRecupero& esito,
                        QHash<QString, int>& lunghezze, QHash<QString, int>& proprie) {
    righeScritte = 0;
    jet::DatabasePtr tgt = archivioVuoto(nuovo);
    const QString lettura = PercorsoAppoggioRiscrittura(archivio);
    QFile::remove(lettura);
    const jet::TestataFile testata = jet::EsaminaTestata(copia);
    jet::DatabasePtr lettore;
    try {
        lettore = WsArchivio.CreateDatabase(lettura, PasswordArchivio());
    } catch (...) {
        tgt->Close();
        throw;
    }
    // A header field the engine would follow into error (a page size or reserved bytes
    // the pages do not have, a text encoding that is not their texts', a header that is no
    // SQLite header) is mended in a copy of its own, which the engine reads; the pages are
    // read from the damaged copy itself.
    QString letta = copia;
    if (testata.danneggiata() || (testata.pagineTestata && testata.pagineTestata < testata.pagineNelFile && !testata.corto)) {
        letta = lettura + QStringLiteral(".testata");
        if (!jet::CopiaTestataRiparata(copia, letta, testata)) letta = copia;
    }
    struct Chiusura {
        jet::DatabasePtr& a;
        jet::DatabasePtr& b;
        QString riparata;
        ~Chiusura() {
            a->Close();
            b->Close();
            if (!riparata.isEmpty()) QFile::remove(riparata);
        }
    } chiusura{tgt, lettore, letta == copia ? QString() : letta};
    lettore->Execute(QStringLiteral("PRAGMA writable_schema = ON"));
    // The engine attaches only a file of its own text encoding: one whose texts are in
    // another (UTF-16) is read from its pages alone, its catalogue too.
    if (testata.codificaPagine == 1) lettore->Execute(QStringLiteral("ATTACH DATABASE ? AS %1").arg(kDanno), {letta});
    proprie = larghezzeSorgente(*lettore);
    const jet::LetturaPagine pagine(copia, tabelleDanneggiato(*lettore));
    esito.illeggibili = QVector<quint32>(pagine.Illeggibili().cbegin(), pagine.Illeggibili().cend());
    esito.nonAssegnate = QVector<quint32>(pagine.NonAssegnate().cbegin(), pagine.NonAssegnate().cend());
    if (pagine.PagineDichiarate() > pagine.PagineNelFile()) {
        esito.pagineFile = pagine.PagineNelFile();
        esito.pagineTestata = pagine.PagineDichiarate();
    }
    const jet::TestataFile& t = pagine.Testata();
    esito.testataDanneggiata = t.testataDanneggiata();
    if (t.misuraDanneggiata()) {
        esito.misuraTestata = t.campoMisura;
        esito.misuraPagine = t.misura;
    }
    if (t.riservatiDanneggiati()) {
        esito.riservatiTestata = t.riservatiTestata;
        esito.riservatiPagine = t.riservati;
    }
    esito.codificaDanneggiata = t.codificaDanneggiata();
    esito.codificaTestata = t.codifica;
    if (t.pagineDanneggiate()) {
        esito.pagineFile = t.pagineNelFile;
        esito.pagineContate = t.pagineTestata;
    }
    esito.radiciErrate = pagine.RadiciErrate();
    for (const auto& [tabelle, righe] : pagine.RigheNonAssegnate()) esito.righeNonAssegnate.append({tabelle, righe});
    return copiaTabelle(*lettore, pagine, *tgt, esito, lunghezze);
}

// A person whose tag rows came back but whose person row did not (neither from its leaf
// nor from the person index) gets it from its own name's parts, the GIVN, SURN and NSFX
// rows under its name's key, as the person window writes the name ("Given /Surname/
// Suffix"); its sex stays unknown. A person without them is left to the repair. The
// persons written, in esito.
void personeDaiNomi(jet::Database& tgt, EsitoRecupero& esito) {
    const QString parte = QString::fromLatin1(kParteDelNome);
    auto st = tgt.Prepare(QStringLiteral(
        "SELECT d.TagIndiId, %1, %1, %1 FROM (SELECT DISTINCT TagIndiId FROM Dati WHERE TagProp = '10000000' "
        "AND upper(TagTipo) IN ('GIVN', 'SURN', 'NSFX') AND upper(substr(TagIndiId, 1, 1)) = 'I') d "
        "WHERE NOT EXISTS (SELECT 1 FROM Individuo i WHERE i.IndiId = d.TagIndiId) ORDER BY d.TagIndiId").arg(parte));
    st->bindAll({QStringLiteral("GIVN"), QStringLiteral("SURN"), QStringLiteral("NSFX")});
    QVector<std::pair<QString, QString>> persone;
    while (st->step()) persone.append({st->text(0), NomeDalleParti(st->text(1), st->text(2), st->text(3))});
    st.reset();
    if (persone.isEmpty()) return;
    const int misura = tgt.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome"));
    auto scrivi = tgt.Prepare(QStringLiteral("INSERT INTO Individuo (IndiId, Nome) VALUES (?, ?)"));
    for (const auto& [id, nome] : persone) {
        if (nome.isEmpty() || (misura > 0 && nome.size() > misura)) continue;
        scrivi->exec({id, nome});
        esito.daiNomi << id + QLatin1Char(' ') + nome;
    }
    esito.daiNomi.sort();
}

// The groups of lines of a repair's report (each closed by an empty line) without the
// lines that gia already holds; a group left empty goes.
QString righeNuove(const QString& gia, const QString& rapporto) {
    const QString crLf = QStringLiteral("\r\n");
    const QSet<QString> dette = [&] {
        const QStringList l = gia.split(crLf, Qt::SkipEmptyParts);
        return QSet<QString>(l.cbegin(), l.cend());
    }();
    QString nuove;
    for (const QString& gruppo : rapporto.split(crLf + crLf, Qt::SkipEmptyParts)) {
        QStringList righe;
        for (const QString& r : gruppo.split(crLf, Qt::SkipEmptyParts))
            if (!dette.contains(r)) righe << r;
        if (!righe.isEmpty()) nuove += righe.join(crLf) + crLf + crLf;
    }
    return nuove;
}

// The rows that came back made whole: the columns as wide as the archive had them, then
// the repairs (what they did in esito) and the counters; last, the rows the archive holds.
void sistemaRecuperato(jet::Database& tgt, const QHash<QString, int>& lunghezze, const QHash<QString, int>& proprie,
                       EsitoRecupero& esito) {
    allarga(tgt, lunghezze, proprie);
    tgt.BeginTrans();
    try {
        personeDaiNomi(tgt, esito);
    } catch (...) {
        tgt.Rollback();
        throw;
    }
    tgt.CommitTrans();
    // The rows lost may leave pointers and links to nothing, and counters below the IDs
    // that came back: the records that kept rows name come back empty. A repair can leave
    // work for another (an orphan row that goes may have backed a link): it runs until the
    // check finds nothing, or nothing new (a link no repair can mend), a few times at most;
    // a line a later round repeats is said once.
    esito.riparazione.clear();
    QString controllo;
    for (int giro = 0; giro < 3; ++giro) {
        bool scarto = false, trovato = false;
        esito.riparazione += righeNuove(esito.riparazione, RiparaArchivio(tgt, false, scarto, true));
        const QString dopo = RiparaArchivio(tgt, true, trovato);
        if (!trovato || dopo == controllo) break;
        controllo = dopo;
    }
    AllineaContatori(tgt);
    for (auto& [tabella, n] : esito.righe)
        n = tgt.Scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(tabella)).toLongLong();
}

bool conDettagli(const EsitoRecupero& e) {
    return !e.lasciate.isEmpty() || !e.daiNomi.isEmpty() || !e.riparazione.trimmed().isEmpty();
}

// The rows left out and the repair's lines, in a report window. It opens once the
// recovery has ended: a window that comes up may open the archive, which must then be
// whole and no longer marked as being rewritten.
void mostraDettagli(const EsitoRecupero& e) {
    if (!e.fatto || !conDettagli(e)) return;
    QVector<BloccoRelazione> blocchi;
    const QString crLf = QStringLiteral("\r\n");
    blocchi.append({true, 22, VocStr(kTitoloRecupero) + QLatin1Char(' ') + e.archivio + crLf + crLf});
    if (!e.lasciate.isEmpty()) {
        blocchi.append({true, 16, VocStr(kTitoloLasciate) + crLf + crLf});
        blocchi.append({false, 10, e.lasciate.join(crLf) + crLf + crLf});
    }
    if (!e.daiNomi.isEmpty()) {
        blocchi.append({true, 16, VocStr(kTestoDaiNomi).replace(QLatin1String("^1^"), QString::number(e.daiNomi.size())) + crLf + crLf});
        blocchi.append({false, 10, e.daiNomi.join(crLf) + crLf + crLf});
    }
    if (!e.riparazione.trimmed().isEmpty()) {
        blocchi.append({true, 16, VocStr(kTitoloRiparazione) + crLf + crLf});
        blocchi.append({false, 10, e.riparazione});
    }
    RelazioneInFinestra(9, e.archivio, blocchi);
}

// Page numbers as runs ("7, 12-15"), the first few of them.
QString elencoPagine(const QVector<quint32>& pagine) {
    constexpr int kMostrate = 20;
    QStringList tratti;
    for (qsizetype i = 0; i < pagine.size();) {
        qsizetype j = i;
        while (j + 1 < pagine.size() && pagine[j + 1] == pagine[j] + 1) ++j;
        if (tratti.size() == kMostrate) {
            tratti << QStringLiteral("...");
            break;
        }
        tratti << (j == i ? QString::number(pagine[i]) : QStringLiteral("%1-%2").arg(pagine[i]).arg(pagine[j]));
        i = j + 1;
    }
    return tratti.join(QStringLiteral(", "));
}

// What the recovery knows it could not read: the pages, and the rows by table; a line each.
QStringList perdite(const EsitoRecupero& e) {
    QStringList righe;
    if (!e.illeggibili.isEmpty())
        righe << VocStr(kTestoPagine)
                     .replace(QLatin1String("^1^"), QString::number(e.illeggibili.size()))
                     .replace(QLatin1String("^2^"), elencoPagine(e.illeggibili));
    if (e.pagineTestata > e.pagineFile)
        righe << VocStr(kTestoFineFile)
                     .replace(QLatin1String("^1^"), QString::number(e.pagineFile))
                     .replace(QLatin1String("^2^"), QString::number(e.pagineTestata));
    if (e.misuraTestata || e.misuraPagine)
        righe << VocStr(kTestoMisura)
                     .replace(QLatin1String("^1^"), QString::number(e.misuraTestata))
                     .replace(QLatin1String("^2^"), QString::number(e.misuraPagine));
    if (e.pagineContate)
        righe << VocStr(kTestoConteggio)
                     .replace(QLatin1String("^1^"), QString::number(e.pagineContate))
                     .replace(QLatin1String("^2^"), QString::number(e.pagineFile));
    if (e.testataDanneggiata) righe << VocStr(kTestoTestata);
    if (e.riservatiTestata != e.riservatiPagine)
        righe << VocStr(kTestoRiservati)
                     .replace(QLatin1String("^1^"), QString::number(e.riservatiTestata))
                     .replace(QLatin1String("^2^"), QString::number(e.riservatiPagine));
    if (e.codificaDanneggiata) righe << VocStr(kTestoCodifica).replace(QLatin1String("^1^"), QString::number(e.codificaTestata));
    for (const QString& tabella : e.radiciErrate) righe << VocStr(kTestoRadice).replace(QLatin1String("^1^"), tabella);
    const auto perTabella = [](const QVector<QPair<QString, qint64>>& n) {
        QStringList tabelle;
        for (const auto& [tabella, quante] : n)
            tabelle << (tabella.isEmpty() ? QStringLiteral("?") : tabella) + QLatin1Char(' ') + QString::number(quante);
        return tabelle.join(QStringLiteral(", "));
    };
    if (!e.righeNonAssegnate.isEmpty())
        righe << VocStr(kTestoNonAssegnate).replace(QLatin1String("^1^"), perTabella(e.righeNonAssegnate));
    if (!e.perse.isEmpty()) righe << VocStr(kTestoPerse).replace(QLatin1String("^1^"), perTabella(e.perse));
    if (!e.spezzate.isEmpty()) righe << VocStr(kTestoSpezzate).replace(QLatin1String("^1^"), perTabella(e.spezzate));
    if (!e.informi.isEmpty()) righe << VocStr(kTestoInformi).replace(QLatin1String("^1^"), perTabella(e.informi));
    if (!e.doppie.isEmpty()) righe << VocStr(kTestoDoppie).replace(QLatin1String("^1^"), perTabella(e.doppie));
    if (!e.dagliIndici.isEmpty()) righe << VocStr(kTestoDagliIndici).replace(QLatin1String("^1^"), perTabella(e.dagliIndici));
    if (!e.daiNomi.isEmpty()) righe << VocStr(kTestoDaiNomi).replace(QLatin1String("^1^"), QString::number(e.daiNomi.size()));
    return righe;
}

void mostraRecupero(const EsitoRecupero& e, const QString& percorso) {
    if (!e.fatto) {
        Chiedi({.testo = kTestoNienteDaLeggere, .icona = 2, .parametri = {percorso}});
        return;
    }
    QStringList righe;
    for (const auto& [tabella, n] : e.righe) righe << tabella + QStringLiteral(": ") + QString::number(n);
    QStringList finale = perdite(e);
    if (conDettagli(e)) finale << VocStr(kTestoVediDettagli);
    Chiedi({.testo = kTestoRecuperato, .icona = 4,
            .parametri = {e.archivio, e.danneggiato, righe.join(QStringLiteral("; ")), finale.join(QStringLiteral("\r\n"))}});
}

// The damage said (testo, with its parameters) and the recovery offered, once: an
// archive whose recovery is running is neither asked about again nor recovered twice.
// The recovery runs as a long job (unless it is part of one, a compaction's), so that
// no command starts on the way.
bool offriRecupero(const QString& percorso, int testo, const QStringList& parametri) {
    if (RecuperoInCorso(percorso)) return false;
    if (Chiedi({.testo = testo, .icona = 2, .pulsanti = {6, 7}, .parametri = parametri}) != 6) return false;
    std::optional<LavoroLungo> lavoro;
    if (!LavoroInCorso.inCorso) lavoro.emplace(kTitoloRecupero);
    try {
        const EsitoRecupero esito =
            RecuperaArchivio(percorso, [&percorso](const EsitoRecupero& e) { mostraRecupero(e, percorso); });
        mostraDettagli(esito);
        return esito.fatto;
    } catch (const std::exception& e) {
        ImpostaErrore(e);
        SegnalaErrore(QStringLiteral("RecuperaArchivio"), 0);
    }
    return false;
}

void segnala(StatoArchivio stato, const QString& percorso, const QString& danno = QString()) {
    if (stato == StatoArchivio::Danneggiato) {
        if (danno.isEmpty()) offriRecupero(percorso, kTestoDanneggiato, {percorso});
        else offriRecupero(percorso, kTestoDannoTrovato, {percorso, danno});
    } else if (stato == StatoArchivio::NonArchivio) {
        Chiedi({.testo = kTestoNonArchivio, .icona = 2, .parametri = {percorso}});
    }
}

// What the header of a file shows damaged, a phrase each.
QStringList dannoTestata(const jet::TestataFile& t) {
    QStringList d;
    if (t.testataDanneggiata()) d << VocStr(kDannoTestata);
    if (t.misuraDanneggiata())
        d << VocStr(kDannoMisura).replace(QLatin1String("^1^"), QString::number(t.campoMisura)).replace(QLatin1String("^2^"), QString::number(t.misura));
    if (t.riservatiDanneggiati())
        d << VocStr(kDannoRiservati)
                 .replace(QLatin1String("^1^"), QString::number(t.riservatiTestata))
                 .replace(QLatin1String("^2^"), QString::number(t.riservati));
    if (t.codificaDanneggiata())
        d << VocStr(kDannoCodifica)
                 .replace(QLatin1String("^1^"), nomeCodifica(t.codifica))
                 .replace(QLatin1String("^2^"), nomeCodifica(t.codificaPagine));
    return d;
}

// The file's pages read as an archive's: among them the tables of the empty archive every
// archive is made from find leaves of their rows (their catalogue rows read from the pages
// where they can, else by their rows' shape).
bool pagineDiArchivio(const QString& percorso) {
    QVector<jet::TabellaFile> tabelle;
    try {
        jet::DatabasePtr modulo = WsArchivio.OpenDatabase(PercorsoModulo(), false, true, PasswordArchivio());
        tabelle = jet::TabelleFile(*modulo, QStringLiteral("main"));
        modulo->Close();
    } catch (const jet::JetError&) {
        return false;
    }
    for (jet::TabellaFile& t : tabelle) t.certa = false;
    const jet::LetturaPagine pagine(percorso, tabelle);
    return pagine.leggibile() && pagine.FoglieDelleTabelle() > 0;
}

// EsaminaArchivio's work; what was found damaged in *danno, a phrase each.
StatoArchivio esamina(const QString& percorso, bool indici, QStringList* danno) {
    jet::DatabasePtr proprio;
    jet::Database* db = nullptr;
    if (DbArchivio && DbArchivio->isOpen() && StessoFile(DbArchivio->Name(), percorso)) {
        db = DbArchivio.get();
    } else {
        try {
            proprio = WsArchivio.OpenDatabase(percorso, true, true, PasswordArchivio());
            db = proprio.get();
        } catch (const jet::JetError& e) {
            if (e.number() == jet::Err::Damaged) {
                *danno = dannoTestata(jet::EsaminaTestata(percorso));
                return StatoArchivio::Danneggiato;
            }
            // A file the engine refuses whose pages read as an archive's (its header
            // overwritten, say) is a damaged archive.
            if (e.number() == jet::Err::NotADatabase) {
                if (!pagineDiArchivio(percorso)) return StatoArchivio::NonArchivio;
                *danno = dannoTestata(jet::EsaminaTestata(percorso));
                return StatoArchivio::Danneggiato;
            }
            return StatoArchivio::Integro;
        }
    }
    StatoArchivio stato = StatoArchivio::Integro;
    // The check reads through the page cache, never through the memory map the archive's
    // reads use: a file cut short behind the program's back would end the program at the
    // first mapped page past its new end. The map comes back only on a sound file.
    qint64 mappa = 0;
    try {
        mappa = db->Scalar(QStringLiteral("PRAGMA mmap_size")).toLongLong();
        db->Execute(QStringLiteral("PRAGMA mmap_size = 0"));
    } catch (const jet::JetError&) {
    }
    // A catalogue root that is no page of its table's or index's kind: the engine's check
    // may pass it over, the first read of the table fails.
    const QStringList radici = jet::RadiciFuoriPosto(*db, percorso);
    if (!radici.isEmpty()) {
        stato = StatoArchivio::Danneggiato;
        *danno << VocStr(kDannoRadici).replace(QLatin1String("^1^"), radici.join(QStringLiteral(", ")));
    }
    try {
        const QString esito =
            db->Scalar(indici ? QStringLiteral("PRAGMA integrity_check(1)") : QStringLiteral("PRAGMA quick_check(1)")).toString();
        if (esito.compare(QLatin1String("ok"), Qt::CaseInsensitive) != 0) stato = StatoArchivio::Danneggiato;
        // The quick check reads the pages but not what an index page holds: a page the
        // engine cannot read is damage all the same. (An index that only disagrees with
        // its table, which the full check lists, is left to the caller's rebuilding.)
        if (!indici && stato == StatoArchivio::Integro) db->Scalar(QStringLiteral("PRAGMA integrity_check(1)"));
    } catch (const jet::JetError& e) {
        if (e.number() == jet::Err::Damaged || e.number() == jet::Err::NotADatabase) stato = StatoArchivio::Danneggiato;
    }
    if (stato == StatoArchivio::Integro && mappa > 0 && !proprio) {
        try {
            db->Execute(QStringLiteral("PRAGMA mmap_size = %1").arg(mappa));
        } catch (const jet::JetError&) {
        }
    }
    if (proprio) proprio->Close();
    // A header field the engine follows without a word (a text encoding that is not the
    // one the texts are in, a page size or reserved bytes the pages do not have) is damage
    // all the same.
    const QStringList testata = dannoTestata(jet::EsaminaTestata(percorso));
    if (!testata.isEmpty()) stato = StatoArchivio::Danneggiato;
    *danno = testata + *danno;
    return stato;
}

}  // namespace

StatoArchivio EsaminaArchivio(const QString& percorso, bool indici, QString* danno) {
    QStringList trovato;
    const StatoArchivio stato = esamina(percorso, indici, &trovato);
    if (danno) *danno = trovato.join(QStringLiteral("; "));
    return stato;
}

bool ArchivioUtilizzabile(const QString& percorso, bool indici) {
    QString danno;
    const StatoArchivio stato = EsaminaArchivio(percorso, indici, &danno);
    segnala(stato, percorso, danno);
    return stato == StatoArchivio::Integro;
}

void OffriRecupero(const QString& percorso) { segnala(StatoArchivio::Danneggiato, percorso); }

bool OffriRecupero(const QString& percorso, int testo, const QStringList& parametri) {
    return offriRecupero(percorso, testo, parametri);
}

bool SegnalaArchivioGuasto(const std::exception& e, const QString& percorso) {
    const bool guasto = numeroErrore(e, jet::Err::Damaged);
    if (!guasto && !numeroErrore(e, jet::Err::NotADatabase)) return false;
    // What is damaged is said: the file is examined, a damage the engine met in use is
    // damage whatever the examination finds.
    QString danno;
    StatoArchivio stato = EsaminaArchivio(percorso, true, &danno);
    if (stato == StatoArchivio::Integro) stato = guasto ? StatoArchivio::Danneggiato : StatoArchivio::NonArchivio;
    segnala(stato, percorso, danno);
    return true;
}

EsitoRecupero RecuperaArchivio(const QString& percorso, const std::function<void(const EsitoRecupero&)>& riferisci) {
    EsitoRecupero esito;
    const PresaRecupero presa(percorso);
    ChiudiDatabase(percorso);
    if (DbArchivio && !DbArchivio->isOpen()) DbArchivio.reset();
    if (!QFileInfo(percorso).isFile())
        throw jet::JetError(jet::Err::FileNotFound, QStringLiteral("File not found: %1").arg(percorso));
    // The damaged file stays at its path until the new archive, written beside it and
    // synced, takes its place in one step: a stop at any moment leaves one or the other
    // there. A copy of it is made first in the Old folder, read there and kept.
    SpostaInOld();
    const QString nome = NomeFileDaPercorso(percorso);
    const QString vecchio = NomeLiberoOld(
        percorso, CartellaDati + QStringLiteral("/Old/") + nome.left(nome.size() - 4) + QStringLiteral(".old"));
    QHash<QString, int> lunghezze, proprie;
    RiscritturaArchivio r;
    r.archivio = percorso;
    r.password = PasswordArchivio();
    r.copiaVecchio = vecchio;
    r.copiaPrima = true;
    r.tieniNota = true;
    r.scrivi = [&](const QString& nuovo) { return scriviRecuperato(percorso, vecchio, nuovo, esito, lunghezze, proprie) > 0; };
    r.lavoro = [&](jet::Database& db) { sistemaRecuperato(db, lunghezze, proprie, esito); };
    if (RiscriviArchivio(r)) {
        if (PuntoRiscrittura) PuntoRiscrittura(10);
        esito.fatto = true;
        esito.archivio = percorso;
        esito.danneggiato = vecchio;
        AvvisaArchivio(percorso, true);
    }
    // The note names the damaged file's copy until the user has been told where it is.
    if (riferisci) riferisci(esito);
    TogliNotaRiscrittura(percorso);
    return esito;
}

}  // namespace stirpo
