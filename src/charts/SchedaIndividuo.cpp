#include "charts/SchedaIndividuo.h"

#include "charts/CaselleAlbero.h"
#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/TestiCaselle.h"
#include "dates/Condivise.h"
#include "dates/Date.h"
#include "dates/NomiDate.h"
#include "platform/jet/IdPiegato.h"
#include "platform/jet/Jet.h"
#include "platform/vb/Vb.h"
#include "shell/Condivise.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Famiglie.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "windows/Condivise.h"

#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <algorithm>
#include <map>
#include <optional>

namespace stirpo {

namespace {

// A row of the person's own data as the summary reads it.
struct RigaDati {
    QString tipo, prop, testo, nota;
    qint64 chiave = 0;
    QVariant data1, data2;
};

// A spouse of the person in one of his families.
struct RigaConiuge {
    QString nome, famiglia;
};

// What was read ahead of one person.
struct PersonaLetta {
    QVector<RigaDati> righe;
    QVector<RigaConiuge> coniugi;
};

// The rows of a block of chart boxes read ahead. Every person asked for has an entry,
// found by his ID folded as the archive compares IDs, empty when he has no such rows.
struct LettiAvanti {
    int dati = -1;                               // the query of the person's rows they answer
    bool conConiugi = false;                     // whether the spouses were read too
    QHash<QString, int> indice;
    QVector<PersonaLetta> persone;
    // The IDs in the order asked for with their entries: the summaries usually follow it,
    // and the one asked for last or next is found without hashing its ID.
    QStringList ordine;
    QVector<int> entrate;
    qsizetype cursore = 0;
};

// What a stored date is composed from; a day serial is 0 when there is none.
struct ChiaveData {
    QString testo, scritta;
    bool con1 = false, con2 = false;
    double data1 = 0, data2 = 0;
    int calendario = 0;
    bool operator==(const ChiaveData&) const = default;
};

size_t qHash(const ChiaveData& k, size_t seed = 0) {
    return qHashMulti(seed, k.testo, k.scritta, k.con1, k.con2, k.data1, k.data2, k.calendario);
}

}  // namespace

struct SerieSchede::Stato {
    jet::Database* db = nullptr;                 // the archive the queries were prepared on
    std::weak_ptr<jet::Database> dbVivo;
    std::map<int, std::unique_ptr<jet::Statement>> query;
    QSet<QString> segnalati;                     // what was reported in this series
    std::optional<LettiAvanti> avanti;           // on the archive db only
    // The dates composed while boxes are read ahead: a chart repeats few of them.
    QHash<ChiaveData, QString> date;
};

namespace {

SerieSchede::Stato* gSerie = nullptr;

const QString kCrLf = QStringLiteral("\r\n");
// The composed dates a chart keeps at most.
constexpr qsizetype kDateRicordate = 50000;
// The dates' own text for a date that cannot be composed.
const QString kErroreConversione = QStringLiteral("Errore di conversione");

// Labels built on the first call and kept for the run, in the language of that call.
struct Etichette {
    bool caricate = false;
    QString titolo, professione, nascita, morte, matrimonio, coniuge, causa, nessuno;
};
Etichette gEtichette;
struct EtichetteGenitori {
    bool caricate = false;
    QString genitori, senzaGenitori;
};
EtichetteGenitori gEtichetteGenitori;

void caricaEtichette() {
    if (gEtichette.caricate) return;
    auto tag = [](const char* t) { return NomeTag(QLatin1String(t)) + QStringLiteral(": "); };
    Etichette e;
    e.titolo = tag("TITL");
    e.professione = tag("OCCU");
    e.nascita = tag("BIRT");
    e.morte = tag("DEAT");
    e.matrimonio = tag("MARR");
    e.coniuge = VocStr(241) + QStringLiteral(": ");
    e.causa = VocStr(243);
    e.nessuno = VocStr(305);
    e.caricate = true;
    gEtichette = e;
}

bool uguali(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }
bool uguali(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }
bool acceso(quint8 interruttore) { return interruttore == 1; }

// --- Queries, prepared once per series ------------------------------------------------

enum Query { DatiCompleti, DatiConCausa, DatiImmagine, FileOggetto, Matrimoni, MatrimoniConSe, Coniugi, ConiugiConSe,
             Genitori, InBlocco = 100 };
// The query of a block of persons (SchedeInBlocco IDs bound) that gives the rows of q for
// each of them, the ID first.
constexpr int inBlocco(Query q) { return InBlocco + q; }

QString segnapostiBlocco() {
    QString s = QStringLiteral("?");
    for (int i = 1; i < SchedeInBlocco; ++i) s += QStringLiteral(",?");
    return s;
}

QString testoQuery(int q) {
    const QString colonneDati = QStringLiteral("TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2, TagNota FROM Dati WHERE ");
    const QString dati = QStringLiteral("SELECT ") + colonneDati + QStringLiteral("TagIndiId = ? AND TagTipo IN ");
    const QString completi = QStringLiteral("'BIRT', 'DEAT', 'PLAC', 'DATE', 'TITL', 'OCCU', 'OBJE', 'REFN', 'FILE', '_TPIC'");
    const QString perChiave = QStringLiteral(" ORDER BY TagKey");
    const QString matrimoni = QStringLiteral(
        "SELECT Individuo.Nome, Dati.TagTipo, Dati.TagProp, Dati.TagKey, Dati.TagTesto, Dati.TagData1, Dati.TagData2, "
        "RelConiugi.FamConiugeId, Dati.TagNota FROM RelConiugi INNER JOIN RelConiugi AS RelConiugi_1 ON RelConiugi.FamConiugeId = "
        "RelConiugi_1.FamConiugeId INNER JOIN Individuo ON RelConiugi_1.IndiId = Individuo.IndiId INNER JOIN Dati ON "
        "RelConiugi.FamConiugeId = Dati.TagIndiId WHERE RelConiugi.IndiId = ?");
    const QString perFamiglia = QStringLiteral(" ORDER BY RelConiugi.OrdineConiugi, Individuo.Nome, Dati.TagKey");
    const QString coniugi = QStringLiteral(
        "SELECT Individuo.Nome, RelConiugi.FamConiugeId FROM RelConiugi INNER JOIN RelConiugi AS RelConiugi_1 ON "
        "RelConiugi.FamConiugeId = RelConiugi_1.FamConiugeId INNER JOIN Individuo ON RelConiugi_1.IndiId = "
        "Individuo.IndiId WHERE RelConiugi.IndiId = ?");
    const QString altri = QStringLiteral(" AND RelConiugi_1.IndiId <> RelConiugi.IndiId");
    const QString perOrdine = QStringLiteral(" ORDER BY RelConiugi.OrdineConiugi");
    if (q == inBlocco(DatiCompleti) || q == inBlocco(DatiConCausa) || q == inBlocco(DatiImmagine)) {
        // The index on ID and key gives each person's rows in the order of his own query; the
        // "+" keeps the planner off the index on type, which would read most of the table.
        const QString tipi = q == inBlocco(DatiImmagine) ? QStringLiteral("'OBJE', 'FILE', '_TPIC'")
                             : q == inBlocco(DatiConCausa) ? completi + QStringLiteral(", 'CAUS'")
                                                           : completi;
        return QStringLiteral("SELECT TagIndiId, ") + colonneDati + QStringLiteral("TagIndiId IN (") +
               segnapostiBlocco() + QStringLiteral(") AND +TagTipo IN (") + tipi +
               QStringLiteral(") ORDER BY TagIndiId, TagKey");
    }
    if (q == inBlocco(Coniugi))
        return QStringLiteral(
                   "SELECT RelConiugi.IndiId, Individuo.Nome, RelConiugi.FamConiugeId FROM RelConiugi INNER JOIN "
                   "RelConiugi AS RelConiugi_1 ON RelConiugi.FamConiugeId = RelConiugi_1.FamConiugeId INNER JOIN "
                   "Individuo ON RelConiugi_1.IndiId = Individuo.IndiId WHERE RelConiugi.IndiId IN (") +
               segnapostiBlocco() + QLatin1Char(')') + altri +
               QStringLiteral(" ORDER BY RelConiugi.IndiId, RelConiugi.OrdineConiugi");
    switch (q) {
    case DatiCompleti: return dati + QLatin1Char('(') + completi + QLatin1Char(')') + perChiave;
    case DatiConCausa: return dati + QLatin1Char('(') + completi + QStringLiteral(", 'CAUS')") + perChiave;
    case DatiImmagine: return dati + QStringLiteral("('OBJE', 'FILE', '_TPIC')") + perChiave;
    case FileOggetto:
        return QStringLiteral("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagTipo = 'FILE' ORDER BY TagKey");
    case Matrimoni: return matrimoni + altri + perFamiglia;
    case MatrimoniConSe: return matrimoni + perFamiglia;
    case Coniugi: return coniugi + altri + perOrdine;
    case ConiugiConSe: return coniugi + perOrdine;
    case Genitori:
        return QStringLiteral(
            "SELECT DISTINCT Individuo.IndiId, Individuo.Nome, Individuo.Sesso, RelConiugi.FamConiugeId, "
            "RelFigli.OrdineGenitori, RelConiugi.OrdineConiugi FROM Individuo INNER JOIN RelConiugi ON Individuo.IndiId "
            "= RelConiugi.IndiId INNER JOIN RelFigli ON RelConiugi.FamConiugeId = RelFigli.FamFiglioId WHERE "
            "RelFigli.IndiId = ? ORDER BY RelFigli.OrdineGenitori, RelConiugi.OrdineConiugi");
    }
    return {};
}

// The query of the series on the open archive, reset. Another archive than the one the
// series prepared its queries on also forgets what was read ahead.
jet::Statement& preparata(int q) {
    SerieSchede::Stato& s = *gSerie;
    jet::Database* db = DbArchivio.get();
    if (!db || !db->isOpen()) {
        s.query.clear();
        s.avanti.reset();
        throw jet::JetError(jet::Err::ObjectInvalid, QStringLiteral("Object invalid or no longer set."));
    }
    if (db != s.db || s.dbVivo.expired()) {
        s.query.clear();
        s.avanti.reset();
        s.db = db;
        s.dbVivo = DbArchivio;
    }
    std::unique_ptr<jet::Statement>& st = s.query[q];
    if (!st) st = db->Prepare(testoQuery(q));
    else st->reset();
    return *st;
}

// The query of the series on the open archive, ready with the person's ID bound.
jet::Statement& query(Query q, const QString& id) {
    jet::Statement& st = preparata(q);
    st.bindText(0, id);
    return st;
}

// What was read ahead for the person, if he was in the block read and the block answers
// the query of his rows q.
const PersonaLetta* lettaAvanti(int q, const QString& id) {
    if (!gSerie || !gSerie->avanti || gSerie->avanti->dati != q) return nullptr;
    if (DbArchivio.get() != gSerie->db || gSerie->dbVivo.expired()) return nullptr;
    LettiAvanti& a = *gSerie->avanti;
    for (qsizetype c = a.cursore; c < std::min(a.cursore + 2, a.ordine.size()); ++c)
        if (a.ordine[c] == id) {
            a.cursore = c;
            return &a.persone[a.entrate[c]];
        }
    const auto i = a.indice.constFind(jet::PiegaId(id));
    return i == a.indice.constEnd() ? nullptr : &a.persone[*i];
}

// True the first time a report of that key is asked for in the series.
bool primaVolta(const QString& chiave) {
    if (gSerie->segnalati.contains(chiave)) return false;
    gSerie->segnalati.insert(chiave);
    return true;
}

// --- Rows and dates -------------------------------------------------------------------

std::optional<qint64> chiavePadre(const QString& prop) {
    bool ok = false;
    const qint64 n = prop.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool sottoEvento(const QString& prop, const std::optional<qint64>& evento) {
    return evento && chiavePadre(prop) == evento;
}

QVariant giorno(const jet::Statement& st, int colonna) {
    return st.isNull(colonna) ? QVariant() : QVariant(st.real(colonna));
}

// A row of the person's data from the columns of st from primo on (type, pointer, key,
// text, the two days, note).
RigaDati rigaDati(const jet::Statement& st, int primo) {
    return {st.text(primo), st.text(primo + 1), st.text(primo + 3), st.text(primo + 6), st.integer(primo + 2),
            giorno(st, primo + 4), giorno(st, primo + 5)};
}

// The display text of a stored date of a summary: a stored text through the date
// buffer, a day alone in the short form. What cannot be composed shows the conversion
// error without a message, so one bad row does not cost the rest of the summary.
QString testoData(const QString& testo, const QVariant& data1, const QVariant& data2, const QString& scritta) {
    for (const QVariant& d : {data1, data2})
        if (!d.isNull() && !vb::SerialeValido(d.toDouble())) return kErroreConversione;
    if (testo.isEmpty() && scritta.isEmpty())
        return data1.isNull() ? QString() : FormatCal(CalendarioCorrente, data1.toDouble(), QStringLiteral("d mmm yyyy"));
    if (testo.startsWith(QLatin1String("!!"))) {
        const qsizetype barra = testo.indexOf(QLatin1Char('/'), 2);
        if (barra < 0) return kErroreConversione;
        DataQualificatore = testo.mid(2, barra - 2);
    } else {
        TestoComposto = testo;
        DataQualificatore = QStringLiteral("INT");
    }
    DataData1 = Variante::DaDb(data1);
    DataData2 = Variante::DaDb(data2);
    DataTesto = testo;
    DataScritta = scritta.isEmpty() ? Variante() : Variante(scritta);
    // The same date composes to the same text while a chart's boxes are read ahead.
    const bool ricorda = gSerie && gSerie->avanti;
    ChiaveData chiave;
    if (ricorda) {
        chiave = {testo, scritta, !data1.isNull(), !data2.isNull(), data1.isNull() ? 0 : data1.toDouble(),
                  data2.isNull() ? 0 : data2.toDouble(), CalendarioCorrente};
        const auto composta = gSerie->date.constFind(chiave);
        if (composta != gSerie->date.constEnd()) return TestoComposto = *composta;
    }
    try {
        DataInLettere(CalendarioCorrente, true);
    } catch (const std::exception&) {
        return kErroreConversione;
    }
    if (ricorda) {
        // A chart of ever new dates keeps no more than this many.
        if (gSerie->date.size() >= kDateRicordate) gSerie->date.clear();
        gSerie->date.insert(chiave, TestoComposto);
    }
    return TestoComposto;
}

// What the person's own rows say.
struct Raccolta {
    bool righe = false;
    QString titolo, professione, luogoNascita, dataNascita, luogoMorte, dataMorte, causa, immagine;
};

// The file of a multimedia record: its first FILE row; "" when it has none.
QString fileOggetto(const QString& oggetto) {
    jet::Statement& st = query(FileOggetto, oggetto);
    const QString file = st.step() ? st.text(0) : QString();
    st.reset();
    return file;
}

// The reading of the person's rows, in key order: the event open and what of it is still
// wanted, and the picture being looked for.
struct LetturaRighe {
    const QString& id;
    bool soloImmagine;
    Raccolta r;
    bool luogoNascita = false, dataNascita = false, luogoMorte = false, dataMorte = false, causa = false;
    bool puntatore = false;
    int statoImmagine = 0;       // 0 none, 1 object row met, 2 its file met
    QString candidato;
    std::optional<qint64> evento;

    void azzeraEvento() { luogoNascita = dataNascita = luogoMorte = dataMorte = causa = false; }

    // The person's title or occupation, or a birth or death that opens its place, date and
    // cause. False for any other row.
    bool rigaPersona(const QString& tipo, bool primoLivello, const RigaDati& d) {
        if (uguali(tipo, "TITL") || uguali(tipo, "OCCU")) {
            if (!primoLivello) return true;
            (uguali(tipo, "TITL") ? r.titolo : r.professione) = d.testo;
            azzeraEvento();
            statoImmagine = 0;
        } else if (uguali(tipo, "BIRT") || uguali(tipo, "DEAT")) {
            if (!primoLivello) return true;
            const bool nascita = uguali(tipo, "BIRT");
            // Place and date come from one event: the first birth (death) that gave either;
            // a later one, a second recorded birth, is passed over whole.
            const bool preso = nascita ? !r.luogoNascita.isEmpty() || !r.dataNascita.isEmpty()
                                       : !r.luogoMorte.isEmpty() || !r.dataMorte.isEmpty();
            luogoNascita = dataNascita = nascita && !preso;
            luogoMorte = dataMorte = causa = !nascita && !preso;
            statoImmagine = 0;
            evento = d.chiave;
        } else {
            return false;
        }
        return true;
    }

    // The place, date or cause of the open event, the first of each. False for any other
    // row.
    bool rigaEvento(const QString& tipo, const QString& prop, const RigaDati& d) {
        if (uguali(tipo, "PLAC")) {
            if (!sottoEvento(prop, evento)) return true;
            if (luogoNascita) {
                r.luogoNascita = d.testo;
                luogoNascita = false;
            }
            if (luogoMorte) {
                r.luogoMorte = d.testo;
                luogoMorte = false;
            }
        } else if (uguali(tipo, "DATE")) {
            if (!sottoEvento(prop, evento) || !(dataNascita || dataMorte)) return true;
            const QString data = testoData(d.testo, d.data1, d.data2, d.nota);
            if (dataNascita) {
                r.dataNascita = data;
                dataNascita = false;
            }
            if (dataMorte) {
                r.dataMorte = data;
                dataMorte = false;
            }
        } else if (uguali(tipo, "CAUS")) {
            if (!causa) return true;
            r.causa = d.testo;
            causa = false;
        } else {
            return false;
        }
        return true;
    }

    // An object, its file, and the mark that makes it the person's picture.
    void rigaImmagine(const QString& tipo, bool primoLivello, const RigaDati& d) {
        if (uguali(tipo, "OBJE")) {
            if (soloImmagine && !primoLivello) return;
            if (!soloImmagine) azzeraEvento();
            statoImmagine = 1;
            candidato = d.testo;
        } else if (uguali(tipo, "FILE")) {
            if (statoImmagine != 1) return;
            candidato = d.nota;
            statoImmagine = 2;
        } else if (uguali(tipo, "_TPIC")) {
            // The object's own text is a multimedia record when no FILE row came first.
            puntatore = statoImmagine == 1;
            if (statoImmagine > 0) {
                r.immagine = candidato;
                statoImmagine = 0;
            }
        }
    }
};

// The query of the person's own rows: those of his picture alone, or every detail.
Query queryDati(bool soloImmagine = ContenutoCasella == 1) {
    return soloImmagine ? DatiImmagine : acceso(MostraCausaMorte) ? DatiConCausa : DatiCompleti;
}

Raccolta leggiRighe(const QString& id, bool soloImmagine) {
    const Query q = queryDati(soloImmagine);
    LetturaRighe l{id, soloImmagine};
    auto leggi = [&](const RigaDati& d) {
        l.r.righe = true;
        const bool primoLivello = uguali(d.prop, id);
        if (!l.rigaPersona(d.tipo, primoLivello, d) && !l.rigaEvento(d.tipo, d.prop, d))
            l.rigaImmagine(d.tipo, primoLivello, d);
    };
    if (const PersonaLetta* letta = lettaAvanti(q, id)) {
        for (const RigaDati& d : letta->righe) leggi(d);
    } else {
        jet::Statement& st = query(q, id);
        while (st.step()) leggi(rigaDati(st, 0));
        st.reset();
    }
    if (l.puntatore) l.r.immagine = fileOggetto(l.r.immagine);
    return l.r;
}

}  // namespace

QString SenzaPartiVuote(const QString& valore) {
    // A place's empty jurisdictions ("Roma, , Italia", "Roma, , ,") and blanks at the
    // ends leave no comma without a part after it.
    QStringList parti = valore.split(QLatin1Char(','));
    for (QString& p : parti) p = p.trimmed();
    parti.removeAll(QString());
    return parti.join(QStringLiteral(", "));
}

namespace {

// label a, ", " second label b, CR LF; or the one of them that is shown and not empty.
QString riga(const QString& etichetta, const QString& valoreA, bool mostraA, const QString& etichettaB,
             const QString& valoreB, bool mostraB) {
    const QString a = SenzaPartiVuote(valoreA);
    const QString b = SenzaPartiVuote(valoreB);
    const bool conA = mostraA && !a.isEmpty();
    const bool conB = mostraB && !b.isEmpty();
    if (conA && conB) return etichetta + a + QStringLiteral(", ") + etichettaB + b + kCrLf;
    if (conA) return etichetta + a + kCrLf;
    if (conB) return (etichettaB.isEmpty() ? etichetta : etichettaB) + b + kCrLf;
    return {};
}

// --- Spouses --------------------------------------------------------------------------

QString lineaConiuge(const QString& famiglia, const QString& coniuge, const QString& nome) {
    const Etichette& e = gEtichette;
    return (acceso(ConCodice) ? famiglia + QLatin1Char(' ') : QString()) + e.coniuge +
           (uguali(coniuge, nome) ? e.nessuno : coniuge) + kCrLf;
}

// Each spouse family with its marriage: spouse line, children line, marriage line.
QString coniugiConMatrimoni(const QString& id, const QString& nome, bool conParenti) {
    const bool luogoM = acceso(MostraLuogoMatrimonio), dataM = acceso(MostraDataMatrimonio);
    const bool conConiuge = acceso(MostraConiuge);
    QString blocco;
    bool righe = false;
    for (Query q : {Matrimoni, MatrimoniConSe}) {
        // Without another spouse the person himself stands in each of his families.
        if (q == MatrimoniConSe && (righe || !conParenti)) break;
        jet::Statement& st = query(q, id);
        QString precedente, luogo, data, primaFamiglia;
        std::optional<qint64> evento;
        auto scriviMatrimonio = [&] {
            blocco += riga(gEtichette.matrimonio, luogo, luogoM, QString(), data, dataM);
            luogo.clear();
            data.clear();
        };
        while (st.step()) {
            const QString coniuge = st.text(0);
            const QString famiglia = st.text(7);
            if (!righe) {
                righe = true;
                if (conConiuge) blocco = lineaConiuge(famiglia, coniuge, nome);
                precedente = coniuge;
            }
            if (!uguali(coniuge, precedente)) {
                scriviMatrimonio();
                evento.reset();
                if (conConiuge) {
                    blocco += lineaConiuge(famiglia, coniuge, nome);
                    if (conParenti) blocco += NomiFigli(famiglia);
                }
            } else if (conParenti && primaFamiglia.isEmpty()) {
                primaFamiglia = famiglia;
                blocco += NomiFigli(famiglia);
            }
            precedente = coniuge;
            const QString tipo = st.text(1);
            if (uguali(tipo, "MARR")) evento = st.integer(3);
            else if (uguali(tipo, "PLAC") && sottoEvento(st.text(2), evento)) luogo = st.text(4);
            else if (uguali(tipo, "DATE") && sottoEvento(st.text(2), evento))
                data = testoData(st.text(4), giorno(st, 5), giorno(st, 6), st.text(8));
        }
        st.reset();
        if (righe) scriviMatrimonio();
    }
    return blocco;
}

QString soloConiugi(const QString& id, const QString& nome, bool conParenti) {
    QString blocco;
    bool righe = false;
    if (!conParenti) {
        const PersonaLetta* letta = lettaAvanti(queryDati(), id);
        if (letta && gSerie->avanti->conConiugi) {
            for (const RigaConiuge& c : letta->coniugi) blocco += lineaConiuge(c.famiglia, c.nome, nome);
            return blocco;
        }
    }
    for (Query q : {Coniugi, ConiugiConSe}) {
        if (q == ConiugiConSe && (righe || !conParenti)) break;
        jet::Statement& st = query(q, id);
        while (st.step()) {
            righe = true;
            const QString famiglia = st.text(1);
            blocco += lineaConiuge(famiglia, st.text(0), nome);
            if (conParenti) blocco += NomiFigli(famiglia);
        }
        st.reset();
    }
    return blocco;
}

QString bloccoConiugi(const QString& id, const QString& nome, bool conParenti) {
    if (acceso(MostraLuogoMatrimonio) || acceso(MostraDataMatrimonio))
        return ACapo50(coniugiConMatrimoni(id, nome, conParenti));
    if (acceso(MostraConiuge)) return ACapo50(soloConiugi(id, nome, conParenti));
    return {};
}

// --- Chart boxes ----------------------------------------------------------------------

// The chart of radice can no longer be fitted: the font would be too small to read.
void fermaAdattamento(const QString& radice) {
    Chiedi({.testo = 197, .icona = 2, .parametri = {radice}});
    if (FinestraImpostaStampa) FinestraImpostaStampa->TogliSpuntaPersona();
    ScalaAdattamento = 0;
    PassataAdattamento = 0;
}

void segnalaImmagine(int messaggio, const QString& file) {
    if (!primaVolta(QString::number(messaggio) + QLatin1Char('|') + file)) return;
    Chiedi({.testo = messaggio, .icona = 2, .parametri = {file}});
}

// The picture's own size in pixels; false, reported once per series, when the file is
// missing (a URL is not fetched) or is no picture that can be read.
bool misuraImmagine(const QString& file, QSize* dimensione) {
    if (!QFileInfo(file).isFile()) {
        segnalaImmagine(57, file);
        return false;
    }
    // Decoding only when the header tells no size, within the reader's allocation limit.
    QImageReader lettore(file);
    QSize s = lettore.size();
    if (!s.isValid()) s = lettore.read().size();
    if (s.width() <= 0 || s.height() <= 0) {
        segnalaImmagine(198, file);
        return false;
    }
    *dimensione = s;
    return true;
}

void riempiCasella(int indice, const QString& id, const QString& tramite, int generazione, const QString& testo,
                   const QString& immagine) {
    if (indice < 0) vb::Solleva(vb::Err::InvalidCall);
    if (size_t(indice) >= CaselleAlbero.size()) CaselleAlbero.resize(size_t(indice) + 1);
    CasellaAlbero& c = CaselleAlbero[size_t(indice)];
    c.IdIndividuo = id;
    c.IdTramite = tramite;
    c.Generazione = generazione;
    c.TestoCasella = testo;
    const MisuraTesto m = DumbLab(testo);
    c.TestoLarghezza = LarghezzaTestoCasella(m.Width);
    c.TestoAltezza = vb::CLng(m.Height);
    QSize propria;
    if (immagine.isEmpty() || ContenutoCasella == 0 || !misuraImmagine(immagine, &propria)) {
        CasellaSenzaImmagine(c);
        ImbottisciCasella(c);
        return;
    }
    c.ImmagineFile = immagine;
    const DimensioniImmagine d = DimensioneImmagine(propria.width(), propria.height(), AltezzaImmagine, ScalaAdattamento);
    c.ImmagineLarghezza = d.Larghezza;
    c.ImmagineAltezza = d.Altezza;
    DisponiCasella(c, PosizioneImmagine);
    ImbottisciCasella(c);
}

void segnalaErrore(const std::exception& e, int passo) {
    if (!primaVolta(QStringLiteral("errore"))) return;
    ImpostaErrore(e);
    SegnalaErrore(QStringLiteral("SchedaIndividuo"), passo);
}

}  // namespace

SerieSchede::SerieSchede() {
    if (gSerie) return;
    stato_ = std::make_unique<Stato>();
    gSerie = stato_.get();
}

SerieSchede::~SerieSchede() {
    if (stato_ && gSerie == stato_.get()) gSerie = nullptr;
}

void LeggiSchedeAvanti(const QStringList& ids) {
    if (!gSerie) return;
    gSerie->avanti.reset();
    if (ids.isEmpty()) gSerie->date.clear();
    LettiAvanti avanti;
    QStringList persone;
    avanti.ordine = ids;
    avanti.entrate.reserve(ids.size());
    for (const QString& id : ids) {
        const qsizetype prima = avanti.indice.size();
        int& dove = avanti.indice[jet::PiegaId(id)];
        if (avanti.indice.size() != prima) {
            dove = int(persone.size());
            persone << id;
        }
        avanti.entrate.push_back(dove);
    }
    if (persone.isEmpty()) return;
    avanti.persone.resize(persone.size());
    avanti.dati = queryDati();
    // The summaries of chart boxes with spouses and no marriage read one query of spouses.
    avanti.conConiugi = !acceso(MostraLuogoMatrimonio) && !acceso(MostraDataMatrimonio) && acceso(MostraConiuge) &&
                        ContenutoCasella != 1;
    // The rows come grouped by person: his entry is looked for when the ID changes.
    auto persona = [&](const QString& id, QString& ultimo, int& dove) -> PersonaLetta* {
        if (dove < 0 || id != ultimo) {
            ultimo = id;
            dove = avanti.indice.value(jet::PiegaId(id), -1);
        }
        return dove < 0 ? nullptr : &avanti.persone[dove];
    };
    try {
        for (qsizetype primo = 0; primo < persone.size(); primo += SchedeInBlocco) {
            // A shorter last block repeats its first ID: the same query serves every block.
            auto lega = [&](jet::Statement& st) {
                for (int i = 0; i < SchedeInBlocco; ++i)
                    st.bindText(i, persone[primo + i < persone.size() ? primo + i : primo]);
            };
            QString ultimo;
            int dove = -1;
            jet::Statement& dati = preparata(inBlocco(Query(avanti.dati)));
            lega(dati);
            while (dati.step())
                if (PersonaLetta* p = persona(dati.text(0), ultimo, dove)) p->righe.push_back(rigaDati(dati, 1));
            dati.reset();
            if (!avanti.conConiugi) continue;
            dove = -1;
            jet::Statement& coniugi = preparata(inBlocco(Coniugi));
            lega(coniugi);
            while (coniugi.step())
                if (PersonaLetta* p = persona(coniugi.text(0), ultimo, dove))
                    p->coniugi.push_back({coniugi.text(1), coniugi.text(2)});
            coniugi.reset();
        }
    } catch (const std::exception&) {
        // Each summary then queries on its own and reports what fails there.
        return;
    }
    gSerie->avanti = std::move(avanti);
}

void DimenticaEtichetteSchede() {
    gEtichette = {};
    gEtichetteGenitori = {};
}

QString NomiGenitori(const QString& IdIndividuo) {
    SerieSchede serie;
    EtichetteGenitori& e = gEtichetteGenitori;
    if (!e.caricate) {
        e.genitori = VocStr(351) + QStringLiteral(": ");
        e.senzaGenitori = VocStr(238);
        e.caricate = true;
    }
    jet::Statement& st = query(Genitori, IdIndividuo);
    QString testo, precedente;
    bool primo = true;
    while (st.step()) {
        const QString famiglia = st.text(3);
        // Each family's parents on a line of their own, parted by commas.
        if (primo || !uguali(famiglia, precedente))
            testo += kCrLf + (acceso(ConCodice) ? famiglia + QLatin1Char(' ') : QString()) + e.genitori;
        else
            testo += QStringLiteral(", ");
        testo += st.text(1);
        precedente = famiglia;
        primo = false;
    }
    st.reset();
    return testo.isEmpty() ? kCrLf + e.senzaGenitori : testo;
}

QString SchedaIndividuo(const QString& IdIndividuo, bool PerAlbero, const QString& Nome, const QString& IdTramite,
                        int Generazione, int IndiceCasella, bool ConParenti, bool SenzaNome, bool* Fermato) {
    if (Fermato) *Fermato = false;
    SerieSchede serie;
    int passo = 1;
    try {
        caricaEtichette();
        if (PerAlbero) {
            passo = 2;
            if (!ImpostaCarattereMisura(NomeCarattere, DimensioneCarattere, CarattereGrassetto, CarattereCorsivo,
                                        ScalaAdattamento)) {
                // The chart is named by its root, the first box.
                fermaAdattamento(IndiceCasella == 0 || CaselleAlbero.empty() ? IdIndividuo
                                                                             : CaselleAlbero[0].IdIndividuo);
                if (Fermato) *Fermato = true;
                return {};
            }
        }
        passo = 3;
        const bool soloImmagine = ContenutoCasella == 1;
        const QString prefisso = acceso(ConCodice) ? IdIndividuo + QLatin1Char(' ') : QString();
        const Raccolta r = leggiRighe(IdIndividuo, soloImmagine);
        QString testo;
        if (soloImmagine) {
            testo = prefisso + Nome + kCrLf;
        } else {
            const Etichette& e = gEtichette;
            const QString righe =
                ACapo50(riga(e.titolo, r.titolo, acceso(MostraTitolo), e.professione, r.professione,
                             acceso(MostraProfessione))) +
                ACapo50(riga(e.nascita, r.luogoNascita, acceso(MostraLuogoNascita), QString(), r.dataNascita,
                             acceso(MostraDataNascita))) +
                ACapo50(riga(e.morte, r.luogoMorte, acceso(MostraLuogoMorte), QString(), r.dataMorte,
                             acceso(MostraDataMorte))) +
                ACapo50(acceso(MostraCausaMorte) && !r.causa.isEmpty() ? e.causa + r.causa + kCrLf : QString());
            const QString nome = SenzaNome ? QString() : prefisso + ACapo50(Nome) + kCrLf;
            testo = nome + (r.righe ? righe : QString());
            passo = 4;
            testo += bloccoConiugi(IdIndividuo, Nome, ConParenti);
        }
        if (PerAlbero) {
            passo = 5;
            riempiCasella(IndiceCasella, IdIndividuo, IdTramite, Generazione, testo, r.immagine);
            ImmagineScheda.clear();
            return {};
        }
        QString risultato = soloImmagine ? Nome : testo;
        if (ConParenti) {
            passo = 6;
            risultato += NomiGenitori(IdIndividuo);
        }
        ImmagineScheda = !r.immagine.isEmpty() && ContenutoCasella != 0 && !ConParenti ? r.immagine : QString();
        return risultato;
    } catch (const std::exception& e) {
        segnalaErrore(e, passo);
        return {};
    }
}

}  // namespace stirpo
