#include "gedcom/GedcomEsporta.h"
#include "dates/FormaScritta.h"

#include "gedcom/CodiciPagina.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomScrittura.h"
#include "platform/presenter/Presenter.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/LavoroLungo.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "store/Transazioni.h"

#include <QHash>
#include <QSet>
#include <QVector>
#include <limits>
#include <optional>
#include <tuple>

namespace stirpo {

namespace {

constexpr int kTestoElaborazione = 104;    // caption of the progress
constexpr int kTestoScritto = 1960;        // the file is written: records
constexpr int kTestoScrittoAnsi = 22211;   // ... and characters the code page lacks written as "?", named
constexpr int kTestoInterrotta = 1962;     // interrupted: no file
constexpr int kTestoNonScritto = 1963;     // the file cannot be written
constexpr int kTestoChiediUtf8 = 22210;    // characters the code page cannot hold, named: UTF-8 instead?

constexpr qint64 kChiaveNome = 10000000;   // an individual's NAME, from Individuo
constexpr qint64 kChiaveSesso = 20000000;  // its SEX

// Columns every query on Dati gives, in this order, after the ones of its own.
const QString kColonneDati = QStringLiteral("Dati.TagIndiId, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, "
                                            "Dati.TagData1, Dati.TagData2, Dati.TagNota");
// The number of an ID (its characters after the letter), as a 64-bit integer.
QString numero(const QString& colonna) { return QStringLiteral("CAST(SUBSTR(%1, 2) AS INTEGER)").arg(colonna); }

struct Interrotta {};

struct RigaDati {
    QString id, tipo, prop, testo, nota;
    qint64 chiave = 0;
    bool senzaChiave = true;  // a person without rows, from the outer join
    QVariant data1, data2;
};

// The text columns are read as text (their affinity keeps every value but a blob text),
// with no QVariant in between; the key and the days keep their stored types. conId false
// leaves the record's ID out, for a reader that has it already.
RigaDati leggiRiga(const jet::Statement& st, int da, bool conId = true) {
    RigaDati r;
    if (conId) r.id = st.text(da);
    r.tipo = st.text(da + 1);
    r.prop = st.text(da + 2);
    const QVariant chiave = st.value(da + 3);
    r.senzaChiave = chiave.isNull();
    r.chiave = chiave.toLongLong();
    r.testo = st.text(da + 4);
    if (!st.isNull(da + 5)) r.data1 = st.value(da + 5);
    if (!st.isNull(da + 6)) r.data2 = st.value(da + 6);
    r.nota = st.text(da + 7);
    return r;
}

// Case folding keeps a text's length, and most pairs asked about differ in length or
// are equal as they stand: both are told before any folding.
bool uguale(QStringView a, QStringView b) {
    return a.size() == b.size() && (a == b || a.compare(b, Qt::CaseInsensitive) == 0);
}

bool stessaRiga(const RigaDati& a, const RigaDati& b) {
    return a.senzaChiave == b.senzaChiave && a.chiave == b.chiave && a.tipo == b.tipo && a.prop == b.prop &&
           a.testo == b.testo && a.nota == b.nota && a.data1 == b.data1 && a.data2 == b.data2;
}

// IDs in the order the database sorts them (letters A to Z folded to lower case, as the
// ID columns compare); records and their relation rows meet by it.
int confrontaId(QStringView a, QStringView b) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z') x += 32;
        if (y >= u'A' && y <= u'Z') y += 32;
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

struct Posizione {
    qint64 numero = 0;
    QString id;
};

int confronta(const Posizione& a, const Posizione& b) {
    if (a.numero != b.numero) return a.numero < b.numero ? -1 : 1;
    return confrontaId(a.id, b.id);
}

Posizione posizioneDi(const jet::Statement& st) {
    return {st.isNull(0) ? std::numeric_limits<qint64>::min() : st.integer(0), st.text(1)};
}

// An ID of the archive: its letter and its number.
bool eId(QStringView t) {
    if (t.size() < 2 || !t[0].isLetter() || t[0].unicode() > 0x7F) return false;
    for (qsizetype i = 1; i < t.size(); ++i)
        if (t[i] < u'0' || t[i] > u'9') return false;
    return true;
}

// An ID of the archive between at signs, as the import keeps a pointer of a tag of no
// fixed kind.
bool eIdRacchiuso(QStringView t) {
    return t.size() > 3 && t.front() == u'@' && t.back() == u'@' && eId(t.sliced(1, t.size() - 2));
}

template <typename Elenco>
bool tra(QStringView tag, const Elenco& elenco) {
    for (const char16_t* t : elenco)
        if (uguale(tag, QStringView(t))) return true;
    return false;
}

// Tags whose row may hold a long text in TagNota, else a pointer or a value.
constexpr const char16_t* kTagTesto[] = {u"NOTE", u"FILE", u"TEXT", u"SOUR", u"BLOB"};
// Tags whose value is a pointer when it is an archive ID.
constexpr const char16_t* kTagPuntatore[] = {
    u"SUBM", u"SUBN", u"REPO", u"OBJE", u"ALIA", u"ASSO", u"ANCI", u"DESI", u"_HIST",
    u"_GROUP", u"_GPART", u"HUSB", u"WIFE", u"CHIL", u"INDI", u"FAM", u"FAMC", u"FAMS"};

// A forward cursor over RelConiugi or RelFigli in the individuals' order.
class Cursore {
public:
    Cursore(jet::Database& db, const QString& sql) : st_(db.Prepare(sql)) { avanza(); }
    bool valido() const { return valido_; }
    const Posizione& posizione() const { return pos_; }
    QString testo(int colonna) const { return st_->text(colonna); }
    void avanza() {
        valido_ = st_->step();
        if (valido_) pos_ = posizioneDi(*st_);
    }
    // Moves past the rows of the individuals before p; true while a row of p is current.
    bool a(const Posizione& p) {
        while (valido_ && confronta(pos_, p) < 0) avanza();
        return valido_ && confronta(pos_, p) == 0;
    }

private:
    std::unique_ptr<jet::Statement> st_;
    bool valido_ = false;
    Posizione pos_;
};

class Esportazione {
public:
    Esportazione(const OpzioniEsportazione& o, jet::Database& db, ScrittoreGedcom& s, EsitoEsportazione& esito,
                 LavoroLungo& lavoro)
        : o_(o), db_(db), s_(s), esito_(esito), lavoro_(lavoro), didascalia_(VocStr(kTestoElaborazione)) {
        // The program's own tags: always out of a standard file, out of "Tutto" when ticked.
        const QStringList tags = {QStringLiteral("_MARK"), QStringLiteral("_SREP"), QStringLiteral("_TPIC"),
                                  QStringLiteral("_VALI"), QStringLiteral("_HIST")};
        for (int i = 0; i < tags.size(); ++i)
            if (o.Modo == 0 || o.Escludi[size_t(i)]) esclusi_ << tags[i];
        if (o.Modo == 0 || o.Escludi[EscludiGroup]) esclusi_ << QStringLiteral("_GROUP") << QStringLiteral("_GPART");
        // Every row asks what its tag is: a table of the tags in upper case answers for
        // the ASCII ones in one look-up instead of a comparison with each name.
        for (const QString& e : esclusi_) classi_[e] |= kEscluso;
        classi_[QStringLiteral("DATE")] |= kData;
        for (const char16_t* t : kTagTesto) classi_[QString::fromUtf16(t)] |= kTesto;
        for (const char16_t* t : kTagPuntatore) classi_[QString::fromUtf16(t)] |= kPuntatore;
        for (const char16_t* t : {u"FAMS", u"FAMC"}) classi_[QString::fromUtf16(t)] |= kFamiglia;
        classi_[QStringLiteral("SUBN")] |= kContenuto;
        classi_[QStringLiteral("CHAN")] |= kCambio;
        tutteContenuti_ = o.Modo == 1 && (o.Tipi / 10) % 10 == 1;
        lunghezzaTesto_ = db.FieldSize(QStringLiteral("Dati"), QStringLiteral("TagTesto"));
    }

    // What riga() does with a tag, as bits.
    enum : quint8 { kEscluso = 1, kData = 2, kTesto = 4, kPuntatore = 8, kFamiglia = 16, kContenuto = 32, kCambio = 64 };

    void esegui() {
        totale_ = db_.Scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM Dati) + (SELECT COUNT(*) FROM Individuo)")).toLongLong();
        ultimiCambi();
        nomiInteri();
        intestazione();
        tipo(u'M', u"SUBM");
        if (tutteContenuti_) tipo(u'C', u"SUBN");
        else {
            auto righe = righeRecord();
            righe->bindText(0, u"C0");
            bool primo = true;
            record(*righe, u"SUBN", primo);
        }
        if (db_.Scalar(QStringLiteral("SELECT COUNT(*) FROM Individuo")).toLongLong() > 0) individui();
        // Families stand on their own rows: an archive without individuals has them too.
        figliOltreRighe();
        tipo(u'F', u"FAM");
        tipo(u'R', u"REPO");
        tipo(u'S', u"SOUR");
        tipo(u'N', u"NOTE");
        tipo(u'O', u"OBJE");
        if (o_.Modo == 1 && !o_.Escludi[EscludiHist]) tipo(u'E', u"_HIST");
        if (o_.Modo == 1 && !o_.Escludi[EscludiGroup]) tipo(u'G', u"_GROUP");
    }

private:
    // ------------------------------------------------------------ rows and levels

    quint8 classe(const QString& tag) const {
        bool minuscole = false;
        for (QChar c : tag) {
            if (c.unicode() >= 0x80) return classeLenta(tag);
            if (c >= u'a' && c <= u'z') minuscole = true;
        }
        return classi_.value(minuscole ? tag.toUpper() : tag, 0);
    }

    // Beyond ASCII, Unicode's case folding decides as everywhere else in the export.
    quint8 classeLenta(QStringView tag) const {
        quint8 c = 0;
        for (const QString& e : esclusi_)
            if (uguale(tag, e)) c |= kEscluso;
        if (uguale(tag, u"DATE")) c |= kData;
        if (tra(tag, kTagTesto)) c |= kTesto;
        if (tra(tag, kTagPuntatore)) c |= kPuntatore;
        if (uguale(tag, u"FAMS") || uguale(tag, u"FAMC")) c |= kFamiglia;
        if (uguale(tag, u"SUBN")) c |= kContenuto;
        return c;
    }

    // The level of a row: one below the first element of the stack (the record, then
    // the keys of the rows above) that is its parent; 0 when its parent is not there
    // (left out, or not in the archive). The stack is cut there only when it is taken.
    int livello(const RigaDati& r) const {
        if (uguale(r.prop, idRecord_)) return 1;
        bool numerica = false;
        const qint64 genitore = r.prop.toLongLong(&numerica);
        if (!numerica) return 0;
        for (qsizetype k = 0; k < pila_.size(); ++k)
            if (pila_[k] == genitore) return int(k) + 2;
        return 0;
    }

    void entra(int livello, qint64 chiave) {
        pila_.resize(livello - 1);
        pila_.append(chiave);
    }

    // The lines of one row of any record.
    void riga(const RigaDati& r, bool individuo) {
        if (r.senzaChiave || r.tipo.trimmed().isEmpty()) return;
        const quint8 c = classe(r.tipo);
        if (c & kEscluso) return;
        // A submission left out of the file is named by no pointer.
        if ((c & kContenuto) && !tutteContenuti_ && eId(r.testo) && !uguale(r.testo, u"C0")) return;
        const int L = livello(r);
        if (L == 0) return;
        if (L == 1 && (c & kCambio) && cambioSuperato(r.chiave)) return;
        if (individuo && L == 1 && r.chiave == chiaveNomeIntero_) {
            ramo_ = -1;  // the person's NAME line has given it already
            return;
        }
        entra(L, r.chiave);
        if (individuo && L == 1) ramo_ = -1;
        // An individual's families come from RelConiugi and RelFigli: the rows of a link
        // (the lines that stood under it) wait for it.
        if (individuo && L == 1 && (c & kFamiglia)) {
            rami_.append(Ramo{r.tipo, r.testo, {}, false});
            ramo_ = int(rami_.size()) - 1;
            return;
        }
        if (ramo_ >= 0) {
            rami_[ramo_].righe.append({L, r});
            return;
        }
        scrivi(L, r, c);
    }

    void scrivi(int L, const RigaDati& r, quint8 c) {
        const QString& tag = r.tipo;
        if (c & kData) {
            // The date as it was written, while its stored form is still what that says;
            // whole, however long: what passes the line goes on CONC lines.
            const int budget = std::numeric_limits<int>::max();
            QString valore;
            if (!r.nota.isEmpty() && DataScrittaValida(r.nota, Variante(r.testo), Variante::DaDb(r.data1),
                                                       Variante::DaDb(r.data2), LunghezzaTesto))
                valore = ValoreDataScritta(r.nota, s_.utf8(), budget);
            if (valore.isEmpty()) valore = ValoreDataGedcom(r.testo, r.data1, r.data2, s_.utf8(), budget);
            s_.grezza(L, tag, valore);
        } else if ((c & (kTesto | kPuntatore)) && eId(r.testo) && !r.nota.isEmpty()) {
            // A pointer that text continued.
            s_.puntatoreSeguito(L, tag, r.testo, r.nota);
        } else if (c & kTesto) {
            if (!r.nota.isEmpty()) s_.testo(L, tag, r.nota);
            else puntatore(L, tag, r.testo);
        } else if (c & kPuntatore) {
            if (!r.nota.isEmpty() && r.testo.isEmpty()) s_.testo(L, tag, r.nota);
            else puntatore(L, tag, r.testo);
        } else if (NotaDelTesto(r.testo, r.nota, lunghezzaTesto_)) {
            // Read with its line breaks, and not changed since.
            s_.valore(L, tag, r.nota);
        } else if (r.testo.isEmpty() && !r.nota.isEmpty()) {
            // A value longer than the text column is kept whole in TagNota, and so is a
            // text that reads as a pointer ("@I2@"): written as a text, it names no record.
            s_.letterale(L, tag, r.nota);
        } else {
            s_.valore(L, tag, r.testo);
        }
    }

    // A record keeps a change row for each stamped save, but a GEDCOM record has one
    // CHAN: of a record with several, only the latest (by date, time, then key) is
    // written. One query finds them all.
    void ultimiCambi() {
        auto st = db_.Prepare(QStringLiteral(
            "SELECT c.TagIndiId, c.TagKey, d.TagData1, t.TagTesto FROM Dati c "
            "LEFT JOIN Dati d ON d.TagIndiId = c.TagIndiId AND d.TagTipo = 'DATE' AND d.TagProp = CAST(c.TagKey AS TEXT) "
            "LEFT JOIN Dati t ON t.TagIndiId = d.TagIndiId AND t.TagTipo = 'TIME' AND t.TagProp = CAST(d.TagKey AS TEXT) "
            "WHERE c.TagTipo = 'CHAN' AND c.TagProp = c.TagIndiId AND c.TagIndiId IN "
            "(SELECT TagIndiId FROM Dati WHERE TagTipo = 'CHAN' AND TagProp = TagIndiId GROUP BY TagIndiId HAVING COUNT(*) > 1)"));
        struct Cambio {
            qint64 chiave;
            double giorno;
            double ora;  // seconds from midnight: times compare as times
        };
        QHash<QString, Cambio> ultimi;
        while (st->step()) {
            const Cambio c{st->integer(1), st->isNull(2) ? -1e9 : st->real(2), SecondiOra(st->text(3))};
            const QString id = st->text(0).toUpper();
            auto it = ultimi.find(id);
            if (it == ultimi.end()) {
                ultimi.insert(id, c);
                continue;
            }
            const Cambio& u = *it;
            if (std::tie(c.giorno, c.ora, c.chiave) > std::tie(u.giorno, u.ora, u.chiave)) *it = c;
        }
        cambiTenuti_.clear();
        for (auto it = ultimi.cbegin(); it != ultimi.cend(); ++it) cambiTenuti_.insert(it.key(), it->chiave);
    }

    // The people whose name the list's column holds fitted, kept whole in a NAME row
    // (without TagTesto, the name in TagNota): the rows that may be it, by person.
    void nomiInteri() {
        auto st = db_.Prepare(QStringLiteral(
            "SELECT d.TagIndiId, d.TagKey, d.TagNota FROM Dati d INNER JOIN Individuo i ON i.IndiId = d.TagIndiId "
            "WHERE d.TagTipo = 'NAME' AND d.TagTesto IS NULL AND d.TagProp = d.TagIndiId "
            "AND length(d.TagNota) > length(i.Nome) ORDER BY d.TagIndiId, d.TagKey"));
        nomiInteri_.clear();
        while (st->step()) nomiInteri_[st->text(0).toUpper()].append({st->integer(1), st->text(2)});
        misuraNome_ = db_.FieldSize(QStringLiteral("Individuo"), QStringLiteral("Nome"));
    }

    // The person's NAME: the first of its NAME rows that the column holds fitted, whole
    // (chiaveNomeIntero_ then names that row, which is not written again), else the column.
    QString nomePersona(const QString& id, const QString& nome) {
        chiaveNomeIntero_ = -1;
        const auto righe = nomiInteri_.constFind(id.toUpper());
        if (righe == nomiInteri_.cend()) return nome;
        for (const auto& [chiave, intero] : *righe)
            if (NomeInColonna(intero, misuraNome_) == nome) {
                chiaveNomeIntero_ = chiave;
                return intero;
            }
        return nome;
    }

    // True for a top-level change row of the current record that a later one replaces.
    bool cambioSuperato(qint64 chiave) const {
        if (cambiTenuti_.isEmpty()) return false;
        const auto it = cambiTenuti_.constFind(idRecord_.toUpper());
        return it != cambiTenuti_.cend() && *it != chiave;
    }

    // The value of a pointer tag: a record's ID, else a text (never taken for a pointer).
    void puntatore(int L, const QString& tag, const QString& valore) {
        if (valore.isEmpty() || eId(valore)) s_.puntatore(L, tag, valore);
        // A pointer of a tag of no fixed kind (a person's _GROUP) keeps its at signs in
        // the archive; a text that reads as a pointer is kept in TagNota instead.
        else if (eIdRacchiuso(valore)) s_.puntatore(L, tag, QStringView(valore).sliced(1, valore.size() - 2));
        else s_.letterale(L, tag, valore);
    }

    // The rows that stood under an individual's link to a family, after its line.
    struct Ramo {
        QString tag, famiglia;
        QVector<QPair<int, RigaDati>> righe;
        bool scritto = false;
    };

    Ramo* ramoDi(QStringView tag, QStringView famiglia) {
        for (Ramo& r : rami_)
            if (!r.scritto && uguale(r.tag, tag) && uguale(r.famiglia, famiglia)) {
                r.scritto = true;
                return &r;
            }
        return nullptr;
    }

    // The link's line, its PEDI and the rows under it. A PEDI row kept as it was read
    // stands for the kind while it still names it; otherwise the kind's own line.
    void legame(QStringView tag, const QString& famiglia, const QString& tipo) {
        s_.puntatore(1, tag, famiglia);
        Ramo* ramo = ramoDi(tag, famiglia);
        const bool figlio = uguale(tag, u"FAMC");
        const RigaDati* pedi = nullptr;
        if (ramo && figlio)
            for (const auto& [L, r] : ramo->righe)
                if (L == 2 && uguale(r.tipo, u"PEDI") && uguale(TipoDaPedi(r.testo), tipo)) {
                    pedi = &r;
                    break;
                }
        if (figlio && !pedi && !PediDaTipo(tipo).isEmpty()) s_.valore(2, u"PEDI", PediDaTipo(tipo));
        if (!ramo) return;
        int salta = 0;  // a PEDI that no longer holds goes with the rows under it
        for (const auto& [L, r] : ramo->righe) {
            if (salta > 0 && L > salta) continue;
            salta = 0;
            if (figlio && L == 2 && uguale(r.tipo, u"PEDI") && &r != pedi) {
                salta = L;
                continue;
            }
            scrivi(L, r, classe(r.tipo));
        }
    }

    void avanza() {
        ++esito_.righeArchivio;
        const bool avanti = lavoro_.passo([&] {
            if (!o_.DaFinestraFile) presenter().progress(didascalia_, esito_.righeArchivio, totale_);
        });
        if (!avanti) throw Interrotta{};
    }

    void nuovoRecord(const QString& id) {
        idRecord_ = id;
        pila_.clear();
        rami_.clear();
        ramo_ = -1;
    }

    // ------------------------------------------------------------ header

    // The header's rows with the chosen encoding in its CHAR line: a CHAR row holding
    // another one goes with the rows below it, and without a CHAR row of the encoding one
    // is put at the first free top-level place, as a new row would be; the form under
    // GEDC is LINEAGE-LINKED. Only the file sees the changes.
    void intestazione() {
        const QString codifica = s_.utf8() ? QStringLiteral("UTF-8") : QStringLiteral("ANSI");
        auto st = righeRecord();
        st->bindText(0, u"H0");
        QVector<RigaDati> righe;
        QVector<qint64> tolte;
        bool charTenuto = false;
        qint64 gedc = -1;
        while (st->step()) {
            RigaDati r = leggiRiga(*st, 0);
            bool numerica = false;
            const qint64 genitore = r.prop.toLongLong(&numerica);
            const bool sottoTolta = numerica && tolte.contains(genitore);
            const bool charAltro = uguale(r.tipo, u"CHAR") && (charTenuto || !uguale(r.testo.trimmed(), codifica));
            if (sottoTolta || charAltro) {
                tolte.append(r.chiave);
                continue;
            }
            if (uguale(r.tipo, u"CHAR")) charTenuto = true;
            // The file is lineage-linked GEDCOM, whatever form the archive's header names.
            if (uguale(r.tipo, u"GEDC") && uguale(r.prop, u"H0")) gedc = r.chiave;
            if (uguale(r.tipo, u"FORM") && numerica && genitore == gedc) {
                r.testo = QStringLiteral("LINEAGE-LINKED");
                r.nota.clear();
            }
            righe.append(std::move(r));
        }
        if (!charTenuto) {
            RigaDati c;
            c.id = c.prop = QStringLiteral("H0");
            c.tipo = QStringLiteral("CHAR");
            c.testo = codifica;
            c.senzaChiave = false;
            c.chiave = kChiaveNome;
            for (const RigaDati& r : righe)
                if (uguale(r.prop, c.id) && r.chiave == c.chiave) c.chiave += kChiaveNome;
            const auto dove = std::find_if(righe.begin(), righe.end(), [&](const RigaDati& r) { return r.chiave > c.chiave; });
            righe.insert(dove, c);
        }
        if (!s_.utf8()) versioneAnsi(righe);
        s_.riga(u"0 HEAD");
        nuovoRecord(QStringLiteral("H0"));
        for (const RigaDati& r : righe) {
            riga(r, false);
            avanza();
        }
    }

    // An ANSI file names its code page in a VERS line under its CHAR line, as the
    // programs that write ANSI in other code pages do, so that it reads back in it
    // wherever it goes; a VERS the header held there goes, with the rows under it.
    void versioneAnsi(QVector<RigaDati>& righe) const {
        const auto car = std::find_if(righe.begin(), righe.end(), [](const RigaDati& r) {
            return uguale(r.tipo, u"CHAR") && uguale(r.prop, u"H0");
        });
        if (car == righe.end()) return;
        const QString sotto = QString::number(car->chiave);
        QVector<qint64> tolte;
        QSet<qint64> chiavi;
        for (const RigaDati& r : std::as_const(righe)) chiavi.insert(r.chiave);
        righe.removeIf([&](const RigaDati& r) {
            bool numerica = false;
            const qint64 genitore = r.prop.toLongLong(&numerica);
            const bool via = (r.prop == sotto && uguale(r.tipo, u"VERS")) || (numerica && tolte.contains(genitore));
            if (via) tolte.append(r.chiave);
            return via;
        });
        const auto dopo = std::find_if(righe.begin(), righe.end(), [](const RigaDati& r) {
            return uguale(r.tipo, u"CHAR") && uguale(r.prop, u"H0");
        });
        RigaDati v;
        v.id = QStringLiteral("H0");
        v.prop = sotto;
        v.tipo = QStringLiteral("VERS");
        v.testo = QString::number(s_.codicePagina()->numero());
        v.senzaChiave = false;
        v.chiave = dopo->chiave + 1;
        while (chiavi.contains(v.chiave)) ++v.chiave;
        righe.insert(dopo + 1, v);
    }

    // ------------------------------------------------------------ records of Dati

    // The records whose IDs begin with a letter, in the order of their numbers. Sorting
    // all their rows on the computed number cost more than reading them: only the IDs
    // are sorted, and each record's rows come from the index already in key order.
    void tipo(QChar lettera, QStringView tagRecord) {
        auto ids = db_.Prepare(QStringLiteral("SELECT %1 AS n, r FROM (SELECT DISTINCT TagIndiId AS r FROM Dati "
                                              "WHERE TagIndiId >= ? AND TagIndiId < ?) ORDER BY n, r COLLATE NOCASE")
                                   .arg(numero(QStringLiteral("r"))));
        ids->bindText(0, QString(lettera));
        ids->bindText(1, QString(QChar(lettera.unicode() + 1)));
        auto righe = righeRecord();
        bool primo = true;
        while (ids->step()) {
            righe->reset();
            const QString id = ids->text(1);
            righe->bindText(0, id);
            const auto figli = lettera == u'F' ? figliOltre_.constFind(id.toUpper()) : figliOltre_.cend();
            figliFamiglia_ = figli == figliOltre_.cend() ? nullptr : &*figli;
            chilScritti_.clear();
            record(*righe, tagRecord, primo);
            if (figliFamiglia_) altriFigli();
            figliFamiglia_ = nullptr;
        }
    }

    // The families with more child links (RelFigli) than CHIL rows: a family holds a
    // limited number of top-level rows, and its children beyond them live in their links
    // alone. Their links, each family's in the children's order; one query for them all.
    void figliOltreRighe() {
        figliOltre_.clear();
        // Two passes in step over the tables, no query per family: the CHIL rows each
        // family holds, then its child links in their order.
        QHash<QString, qint64> righe;
        {
            auto st = db_.Prepare(QStringLiteral("SELECT TagIndiId, COUNT(*) FROM Dati WHERE TagTipo = 'CHIL' AND "
                                                 "TagProp = TagIndiId GROUP BY TagIndiId"));
            while (st->step()) righe[st->text(0).toUpper()] += st->integer(1);
        }
        auto st = db_.Prepare(QStringLiteral(
            "SELECT FamFiglioId, IndiId FROM RelFigli ORDER BY FamFiglioId, OrdineFigli, rowid"));
        // A child linked twice is one child.
        QString famiglia;
        QStringList figli;
        QSet<QString> visti;
        const auto chiudi = [&] {
            if (!famiglia.isEmpty() && figli.size() > righe.value(famiglia)) figliOltre_.insert(famiglia, figli);
        };
        while (st->step()) {
            const QString f = st->text(0).toUpper();
            if (f != famiglia) {
                chiudi();
                famiglia = f;
                figli.clear();
                visti.clear();
            }
            const QString figlio = st->text(1);
            if (!figlio.isEmpty() && !visti.contains(figlio.toUpper())) {
                visti.insert(figlio.toUpper());
                figli.append(figlio);
            }
        }
        chiudi();
    }

    // After a family's rows, a CHIL line for each of its child links that no CHIL row
    // wrote, in the children's order.
    void altriFigli() {
        for (const QString& figlio : *figliFamiglia_) {
            auto scritto = chilScritti_.find(figlio.toUpper());
            if (scritto != chilScritti_.end() && *scritto > 0) {
                --*scritto;
                continue;
            }
            s_.puntatore(1, u"CHIL", figlio);
        }
    }

    // One record's rows in key order.
    std::unique_ptr<jet::Statement> righeRecord() {
        return db_.Prepare(QStringLiteral("SELECT %1 FROM Dati WHERE Dati.TagIndiId = ? ORDER BY Dati.TagKey").arg(kColonneDati));
    }

    // primo: no record of this kind written yet.
    void record(jet::Statement& st, QStringView tagRecord, bool& primo) {
        const bool note = uguale(tagRecord, u"NOTE");
        while (st.step()) {
            const RigaDati r = leggiRiga(st, 0);
            if (primo || !uguale(r.id, idRecord_)) {
                primo = false;
                nuovoRecord(r.id);
                // A note's text stands on its record line.
                if (note && uguale(r.tipo, u"NOTE") && uguale(r.prop, r.id)) {
                    s_.testo(0, u"NOTE", r.nota.isEmpty() ? r.testo : r.nota, r.id);
                    entra(1, r.chiave);
                    avanza();
                    continue;
                }
                s_.record(r.id, tagRecord);
            }
            // A record's own row (its record's tag at the top level, without value) stands
            // for the record line of a record the file gave without lines.
            if (!note && uguale(r.tipo, tagRecord) && uguale(r.prop, r.id) && r.testo.isEmpty() && r.nota.isEmpty()) {
                entra(1, r.chiave);
                avanza();
                continue;
            }
            if (figliFamiglia_ && uguale(r.tipo, u"CHIL") && uguale(r.prop, r.id))
                ++chilScritti_[r.testo.toUpper()];
            riga(r, false);
            avanza();
        }
    }

    // ------------------------------------------------------------ individuals

    // Each person: the record line, NAME, the rows below NAME, SEX, the other rows, then
    // the spouse families and the parent families. Four queries read side by side in
    // the order of the individuals' numbers.
    void individui() {
        // Sorting every joined row on the computed number is most of an export's time;
        // when the people stand in the table already in that order, each once (as an
        // import leaves them), the table's own order gives the same rows unsorted.
        const QString ordine = giaInOrdine(QStringLiteral("Individuo"), {}) ? QStringLiteral("Individuo.rowid, Dati.TagKey")
                                                                           : QStringLiteral("n, Individuo.IndiId, Dati.TagKey");
        const QString sql =
            QStringLiteral("SELECT %1 AS n, Individuo.IndiId, Individuo.Nome, Individuo.Sesso, %2 FROM Individuo "
                           "LEFT JOIN Dati ON Dati.TagIndiId = Individuo.IndiId ORDER BY %3")
                .arg(numero(QStringLiteral("Individuo.IndiId")), kColonneDati, ordine);
        auto st = db_.Prepare(sql);
        // The spouse and child links likewise, as an import leaves them.
        const QStringList ordineConiugi = {QStringLiteral("OrdineConiugi")};
        const QStringList ordineFigli = {QStringLiteral("OrdineGenitori"), QStringLiteral("OrdineFigli")};
        Cursore coniugi(db_, QStringLiteral("SELECT %1 AS n, IndiId, FamConiugeId FROM RelConiugi ORDER BY %2")
                                 .arg(numero(QStringLiteral("IndiId")),
                                      giaInOrdine(QStringLiteral("RelConiugi"), ordineConiugi)
                                          ? QStringLiteral("rowid")
                                          : QStringLiteral("n, IndiId, ") + ordineConiugi.join(u',')));
        Cursore figli(db_, QStringLiteral("SELECT %1 AS n, IndiId, FamFiglioId, TipoFamId FROM RelFigli ORDER BY %2")
                               .arg(numero(QStringLiteral("IndiId")),
                                    giaInOrdine(QStringLiteral("RelFigli"), ordineFigli)
                                        ? QStringLiteral("rowid")
                                        : QStringLiteral("n, IndiId, ") + ordineFigli.join(u',')));
        std::optional<Posizione> persona;
        QString sesso;
        bool sessoScritto = false;
        RigaDati ultima;
        while (st->step()) {
            const Posizione p = posizioneDi(*st);
            if (!persona || confronta(*persona, p) != 0) {
                if (persona) chiudiPersona(*persona, sesso, sessoScritto, coniugi, figli);
                persona = p;
                sesso = st->text(3);
                sessoScritto = false;
                ultima = RigaDati();
                s_.record(p.id, u"INDI");
                // A person without a name (Null) has no NAME line.
                chiaveNomeIntero_ = -1;
                if (!st->isNull(2)) s_.valore(1, u"NAME", nomePersona(p.id, st->text(2)));
                nuovoRecord(p.id);
                entra(1, kChiaveNome);
            }
            const RigaDati r = leggiRiga(*st, 4, false);
            if (!sessoScritto && (r.senzaChiave || r.chiave >= kChiaveSesso)) {
                sessoScritto = true;
                if (!sesso.trimmed().isEmpty()) s_.valore(1, u"SEX", sesso);
                entra(1, kChiaveSesso);
            }
            // A person entered twice in Individuo brings each of its rows twice.
            if (!stessaRiga(r, ultima)) riga(r, true);
            ultima = r;
            avanza();
        }
        if (persona) chiudiPersona(*persona, sesso, sessoScritto, coniugi, figli);
    }

    // True when a table's rows (Individuo, RelConiugi, RelFigli), in the table's own
    // order, come strictly growing on the number of IndiId, IndiId and then the columns
    // poi (Null before any integer, as the database sorts them): then that order is the
    // sorted one, with no ties whose order a sort would choose. IDs beyond ASCII, and a
    // column holding anything but an integer or Null, take the sort.
    bool giaInOrdine(const QString& tabella, const QStringList& poi) {
        auto st = db_.Prepare(QStringLiteral("SELECT %1, IndiId%2 FROM %3 ORDER BY rowid")
                                  .arg(numero(QStringLiteral("IndiId")),
                                       poi.isEmpty() ? QString() : QStringLiteral(", ") + poi.join(QStringLiteral(", ")),
                                       tabella));
        std::optional<Posizione> prima;
        // Each column as (0, 0) for Null, (1, value) for an integer.
        std::vector<std::pair<int, qint64>> chiaviPrima(size_t(poi.size())), chiavi(size_t(poi.size()));
        while (st->step()) {
            if (st->isNull(0) || st->isNull(1)) return false;
            Posizione p = posizioneDi(*st);
            for (QChar c : p.id)
                if (c.unicode() >= 0x80) return false;
            for (size_t k = 0; k < chiavi.size(); ++k) {
                const QVariant v = st->value(2 + int(k));
                if (v.isNull()) chiavi[k] = {0, 0};
                else if (v.typeId() == QMetaType::LongLong) chiavi[k] = {1, v.toLongLong()};
                else return false;
            }
            if (prima) {
                const int c = confronta(*prima, p);
                if (c > 0 || (c == 0 && chiavi <= chiaviPrima)) return false;
            }
            prima = std::move(p);
            std::swap(chiavi, chiaviPrima);
        }
        return true;
    }

    // The person's SEX when no row came after it, then each of its spouse and parent
    // families once, though a relation row be doubled.
    void chiudiPersona(const Posizione& p, const QString& sesso, bool sessoScritto, Cursore& coniugi, Cursore& figli) {
        if (!sessoScritto && !sesso.trimmed().isEmpty()) s_.valore(1, u"SEX", sesso);
        QStringList scritte;
        const auto nuova = [&](const QString& famiglia) {
            if (famiglia.isEmpty()) return false;
            for (const QString& f : std::as_const(scritte))
                if (uguale(f, famiglia)) return false;
            scritte.append(famiglia);
            return true;
        };
        for (; coniugi.a(p); coniugi.avanza()) {
            const QString famiglia = coniugi.testo(2);
            if (nuova(famiglia)) legame(u"FAMS", famiglia, QString());
        }
        scritte.clear();
        for (; figli.a(p); figli.avanza()) {
            const QString famiglia = figli.testo(2);
            if (nuova(famiglia)) legame(u"FAMC", famiglia, figli.testo(3).trimmed());
        }
    }

    const OpzioniEsportazione& o_;
    jet::Database& db_;
    ScrittoreGedcom& s_;
    EsitoEsportazione& esito_;
    LavoroLungo& lavoro_;
    const QString didascalia_;
    QStringList esclusi_;
    QHash<QString, quint8> classi_;  // upper-case tag: what riga() does with it
    qint64 totale_ = 0;
    QString idRecord_;       // the level stack: the record ...
    QVector<qint64> pila_;   // ... and the keys of the current row and the rows above it (level 1 first)
    QVector<Ramo> rami_;     // the current individual's rows under links, and the one being filled
    int ramo_ = -1;
    bool tutteContenuti_ = false;  // every submission is written, not C0 alone
    int lunghezzaTesto_ = 80;
    QHash<QString, qint64> cambiTenuti_;  // upper-case ID of a record with several CHAN rows: the key written
    QHash<QString, QVector<QPair<qint64, QString>>> nomiInteri_;  // upper-case person ID: key and name of NAME rows
    int misuraNome_ = 80;           // the size of Individuo.Nome
    qint64 chiaveNomeIntero_ = -1;  // the current person's NAME row written as its NAME
    // Upper-case family ID: its child links, for the families whose CHIL rows are fewer.
    QHash<QString, QStringList> figliOltre_;
    const QStringList* figliFamiglia_ = nullptr;  // the current family's, when it is one of them
    QHash<QString, int> chilScritti_;  // upper-case child ID: the current family's CHIL rows naming it
};

void Messaggio(int numero, quint8 icona, const QStringList& parametri = {}) {
    Chiedi({.testo = numero, .icona = icona, .parametri = parametri});
}

enum SceltaCodifica { CodificaConfermata, CodificaUtf8, CodificaRinuncia };

// An ANSI file that would write characters as "?": how many and which, in which code
// page, and whether to write it in UTF-8 instead (Sì), as it is (No) or not at all (Annulla).
SceltaCodifica ChiediCodifica(const QString& file, const ScrittoreGedcom& s) {
    if (s.sostituiti() <= 0) return CodificaConfermata;
    switch (Chiedi({.testo = kTestoChiediUtf8, .icona = 3, .pulsanti = {6, 7, 2},
                    .parametri = {file, QString::number(s.sostituiti()), s.codicePagina()->nome(),
                                  CaratteriNominati(s.mancanti())}})) {
    case 6: return CodificaUtf8;
    case 7: return CodificaConfermata;
    default: return CodificaRinuncia;
    }
}

void TogliCifra(qint32& tipi, qint32 cifra) {
    if ((tipi / cifra) % 10 == 1) tipi -= cifra;
}

// The kinds of record the user excluded taken out of those written.
void TogliEsclusi(OpzioniEsportazione& opzioni) {
    if (opzioni.Escludi[EscludiHist]) TogliCifra(opzioni.Tipi, 10000);
    if (opzioni.Escludi[EscludiSubn]) TogliCifra(opzioni.Tipi, 10);
    if (opzioni.Escludi[EscludiGroup]) TogliCifra(opzioni.Tipi, 1);
}

// The trailer, then the file kept, dropped to be written again in UTF-8, or dropped, as
// the user chooses when an ANSI file would lose characters.
SceltaCodifica ConcludiFile(OpzioniEsportazione& opzioni, ScrittoreGedcom& s, EsitoEsportazione& esito) {
    s.riga(u"0 TRLR");
    const SceltaCodifica scelta = opzioni.Utf8 ? CodificaConfermata : ChiediCodifica(opzioni.File, s);
    if (scelta == CodificaConfermata) {
        esito.scritto = s.chiudi();
    } else {
        s.annulla();
        if (scelta == CodificaUtf8) opzioni.Utf8 = true;
    }
    return scelta;
}

// The figures of the file written, and what became of it said to the user.
void Riassumi(const OpzioniEsportazione& opzioni, const ScrittoreGedcom& s, EsitoEsportazione& esito) {
    esito.records = s.records();
    esito.righe = s.righe();
    esito.sostituiti = s.sostituiti();
    if (esito.interrotta) {
        Messaggio(kTestoInterrotta, 1, {opzioni.File});
    } else if (!esito.scritto) {
        Messaggio(kTestoNonScritto, 2, {opzioni.File, s.errorString()});
    } else {
        Messaggio(esito.sostituiti > 0 ? kTestoScrittoAnsi : kTestoScritto, esito.sostituiti > 0 ? 1 : 4,
                  {opzioni.File, QString::number(esito.records), QString::number(esito.sostituiti),
                   s.codicePagina()->nome(), CaratteriNominati(s.mancanti())});
    }
}

}  // namespace

EsitoEsportazione EsportaGedcom(OpzioniEsportazione& opzioni) {
    EsitoEsportazione esito;
    LavoroLungo lavoro(kTestoElaborazione);
    if (!lavoro.avviato()) return esito;
    if (opzioni.Modo == 1) TogliEsclusi(opzioni);
    if (!ApriData(QString())) return esito;

    std::optional<ScrittoreGedcom> scrittore;
    bool rinuncia = false;
    // An ANSI file that would turn characters into "?" is held back until the user has
    // chosen: UTF-8 writes the file again from the start.
    for (bool ancora = true; ancora;) {
        ancora = false;
        esito = EsitoEsportazione{};
        // A text goes on a CONC line only where a line has no room left.
        scrittore.emplace(opzioni.Utf8, std::numeric_limits<int>::max());
        ScrittoreGedcom& s = *scrittore;
        if (!s.apri(opzioni.File)) {
            Messaggio(kTestoNonScritto, 2, {opzioni.File, s.errorString()});
            return esito;
        }
        try {
            Esportazione(opzioni, ArchivioAperto(), s, esito, lavoro).esegui();
            const SceltaCodifica scelta = ConcludiFile(opzioni, s, esito);
            ancora = scelta == CodificaUtf8;
            rinuncia = scelta == CodificaRinuncia;
        } catch (const Interrotta&) {
            s.annulla();
            esito.interrotta = true;
        } catch (const ErroreScritturaGedcom&) {
            s.annulla();
        } catch (const std::exception& e) {
            s.annulla();
            if (!opzioni.DaFinestraFile) presenter().progressEnd();
            ImpostaErrore(e);
            SegnalaErrore(QStringLiteral("EsportaGedcom"), 0);
            return esito;
        }
    }
    ScrittoreGedcom& s = *scrittore;
    if (rinuncia) {
        if (!opzioni.DaFinestraFile) presenter().progressEnd();
        return esito;
    }
    EsportaUtf8 = opzioni.Utf8 ? 1 : 0;
    if (!opzioni.DaFinestraFile) presenter().progressEnd();
    Riassumi(opzioni, s, esito);
    return esito;
}

}  // namespace stirpo
