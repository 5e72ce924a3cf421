#include "AmbienteFuzz.h"

#include "gedcom/Condivise.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomImporta.h"
#include "platform/presenter/Presenter.h"
#include "platform/registry/Registro.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/PercorsiCostruzione.h"
#include "store/RigheTag.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

namespace stirpo::fuzz {

namespace {

// Answers the import's final question as asked, every other question with its first
// command.
class PresenterFuzz : public PresenterSenzaUtente {
public:
    PresenterFuzz() : PresenterSenzaUtente(true) {}
    int message(const MessageRequest& r) override {
        if (r.number != 2) return PresenterSenzaUtente::message(r);
        // The import's tables still hold every xref: the IDs it gave the ones asked.
        if (ids && nuovi) {
            for (const QString& id : *ids) {
                TipoGedcom tipo;
                if (TipoDaLettera(id[0], &tipo)) nuovi->insert(id, GedIdPuntatore(tipo, u'@' + id + u'@'));
            }
        }
        return conferma ? 6 : 7;
    }
    bool conferma = true;
    const QStringList* ids = nullptr;
    QHash<QString, QString>* nuovi = nullptr;
};

struct Stato {
    std::unique_ptr<QTemporaryDir> cartella;
    PresenterFuzz* presenter = nullptr;
    QString modello;   // the empty archive every new one is copied from
};

Stato& stato() {
    static Stato s;
    return s;
}

int argc = 1;
char nome[] = "fuzz";
char* argv[] = {nome, nullptr};

}  // namespace

void Prepara() {
    Stato& s = stato();
    if (s.cartella) return;
    // Left alive to the end: Qt's application object must not go with the static objects.
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
    s.cartella = std::make_unique<QTemporaryDir>();
    registry::SetSettingsFolder(s.cartella->path());
    auto presenter = std::make_unique<PresenterFuzz>();
    s.presenter = presenter.get();
    installPresenter(std::move(presenter));
    CartellaDati = s.cartella->path();
    CartellaArchivio = s.cartella->path();
    QFile::copy(ModuloCostruito(), s.cartella->filePath(QStringLiteral("Stirpo.mod")));
    s.modello = s.cartella->filePath(QStringLiteral("modello.rdb"));
    if (!NuovoArchivio(s.modello, false, 0) || !DbArchivio) {
        std::fprintf(stderr, "fuzz: cannot create the archive %s\n", qPrintable(s.modello));
        std::abort();
    }
    DbArchivio->Close();
    DbArchivio.reset();
}

QString Cartella() { return stato().cartella->path(); }

QString ScriviIngresso(const std::uint8_t* dati, std::size_t quanti, const QString& nome) {
    const QString percorso = stato().cartella->filePath(nome);
    QFile f(percorso);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    f.write(reinterpret_cast<const char*>(dati), qint64(quanti));
    return percorso;
}

QString ArchivioNuovo(const QString& nome) {
    Stato& s = stato();
    const QString percorso = s.cartella->filePath(nome);
    if (DbArchivio) {
        DbArchivio->Close();
        DbArchivio.reset();
    }
    QFile::remove(percorso);
    if (!QFile::copy(s.modello, percorso)) std::abort();
    ArchivioCorrente = percorso;
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    return percorso;
}

QString Riapri(const QString& nome) {
    const QString percorso = stato().cartella->filePath(nome);
    if (DbArchivio) {
        DbArchivio->Close();
        DbArchivio.reset();
    }
    ArchivioCorrente = percorso;
    DbArchivio = WsArchivio.OpenDatabase(percorso, true, false, PasswordArchivio());
    return percorso;
}

bool Importa(const QString& file, bool conferma, const QStringList* ids, QHash<QString, QString>* nuovi) {
    PresenterFuzz& p = *stato().presenter;
    p.conferma = conferma;
    p.ids = ids;
    p.nuovi = nuovi;
    AzzeraCondiviseGedcom();
    Interruzione = 0;
    QString f = file;
    QString archivio = ArchivioCorrente;
    GedImporta(12, f, archivio, true, QString());
    p.ids = nullptr;
    p.nuovi = nullptr;
    return UltimaImportazioneGedcom().confermata;
}

namespace {

const QRegularExpression& idRecord() {
    static const QRegularExpression re(QStringLiteral("^([A-Za-z])([0-9]+)$"));
    return re;
}

// Record IDs of each letter, ranked by their number, after the renaming by mappa.
class Numerazione {
public:
    explicit Numerazione(const QHash<QString, QString>* mappa) : mappa_(mappa) {}
    void aggiungi(const QString& testo) {
        const QString id = rinomina(testo);
        const auto m = idRecord().match(id);
        if (m.hasMatch()) ids_[m.captured(1).toUpper()].push_back(m.captured(2).toLongLong());
    }
    void chiudi() {
        for (auto& [lettera, numeri] : ids_) {
            std::sort(numeri.begin(), numeri.end());
            numeri.erase(std::unique(numeri.begin(), numeri.end()), numeri.end());
        }
    }
    // The ID as its kind and rank ("I#3"); any other text as it is. Submitters are named
    // by the ID itself: the second archive holds its own fixed submitter M0 besides the
    // ones the file brought (the first archive's M0 among them), so their ranks differ by
    // one while the renaming already gives each the same ID on both sides.
    QString canonico(const QString& originale) const {
        const QString testo = rinomina(originale);
        const auto m = idRecord().match(testo);
        if (!m.hasMatch()) return testo;
        if (m.captured(1).toUpper() == QLatin1String("M")) return QStringLiteral("M=") + testo.toUpper();
        const auto it = ids_.find(m.captured(1).toUpper());
        if (it == ids_.end()) return testo;
        const auto pos = std::lower_bound(it->second.begin(), it->second.end(), m.captured(2).toLongLong());
        if (pos == it->second.end() || *pos != m.captured(2).toLongLong()) return testo + QStringLiteral("(?)");
        return it->first + QLatin1Char('#') + QString::number(pos - it->second.begin());
    }

private:
    QString rinomina(const QString& testo) const { return mappa_ ? mappa_->value(testo, testo) : testo; }

    const QHash<QString, QString>* mappa_;
    std::map<QString, std::vector<qint64>> ids_;
};

QString valore(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

}  // namespace

namespace {

struct RigaDati {
    qint64 chiave = 0;
    QString tipo, prop, testo, nota, data1, data2;
};

// Kinds that a round trip does not carry by design: the file's header, submitters and
// submissions (the export writes the archive's own; the import links every record to
// the file's submitter).
bool kindEscluso(const QString& id) {
    const QChar c = id.isEmpty() ? QChar() : id[0].toUpper();
    return c == u'H' || c == u'M' || c == u'C';
}

}  // namespace

QStringList IdArchivio() {
    QSet<QString> ids;
    for (const char* sql : {"SELECT IndiId FROM Individuo", "SELECT DISTINCT TagIndiId FROM Dati",
                            "SELECT FamConiugeId FROM RelConiugi", "SELECT FamFiglioId FROM RelFigli"}) {
        auto rs = DbArchivio->OpenRecordset(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Fields(0).toString();
            TipoGedcom tipo;
            if (idRecord().match(id).hasMatch() && TipoDaLettera(id[0], &tipo) && tipo != TipoGedcom::Intestazione)
                ids.insert(id);
        }
    }
    // A pointer to a record the archive lacks is written with its ID as the xref too:
    // the second import gives it an ID of its own, which may be the ID of another record
    // of the first archive.
    const QStringList& puntatori = TagPuntatori();
    auto rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT TagTipo, TagTesto FROM Dati WHERE TagTesto IS NOT NULL"));
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString id = rs.Fields(1).toString();
        TipoGedcom tipo;
        if (puntatori.contains(rs.Fields(0).toString(), Qt::CaseInsensitive) && idRecord().match(id).hasMatch() &&
            TipoDaLettera(id[0], &tipo) && tipo != TipoGedcom::Intestazione)
            ids.insert(id);
    }
    return QStringList(ids.begin(), ids.end());
}

QStringList Istantanea(const QHash<QString, QString>* mappa) {
    jet::Database& db = *DbArchivio;
    Numerazione n(mappa);
    for (const char* sql : {"SELECT IndiId FROM Individuo", "SELECT DISTINCT TagIndiId FROM Dati",
                            "SELECT FamConiugeId FROM RelConiugi", "SELECT FamFiglioId FROM RelFigli"}) {
        auto rs = db.OpenRecordset(QString::fromLatin1(sql));
        for (; !rs.Eof(); rs.MoveNext()) n.aggiungi(rs.Fields(0).toString());
    }
    n.chiudi();
    const QStringList& puntatori = TagPuntatori();
    QStringList righe;
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT IndiId, Nome, Sesso FROM Individuo"));
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringLiteral("INDI|%1|%2|%3").arg(n.canonico(rs.Fields(0).toString()), valore(rs.Fields(1)), valore(rs.Fields(2)));
    }
    {
        // Each record's rows as a tree; a row is named by its path of positions among
        // its siblings, so that a row the import adds (the submitter link) shifts no key.
        std::map<QString, std::vector<RigaDati>> record;
        auto rs = db.OpenRecordset(QStringLiteral("SELECT TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota, TagData1, "
                                                  "TagData2 FROM Dati ORDER BY TagIndiId, TagKey"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString id = rs.Fields(0).toString();
            if (kindEscluso(id)) continue;
            RigaDati r;
            r.tipo = rs.Fields(1).toString();
            r.prop = rs.Fields(2).toString();
            r.chiave = rs.Fields(3).toLongLong();
            r.testo = valore(rs.Fields(4));
            if (puntatori.contains(r.tipo, Qt::CaseInsensitive)) r.testo = n.canonico(r.testo);
            r.nota = valore(rs.Fields(5));
            r.data1 = valore(rs.Fields(6));
            r.data2 = valore(rs.Fields(7));
            record[id].push_back(r);
        }
        for (const auto& [id, tutte] : record) {
            QHash<QString, QString> percorso;   // parent value -> its path
            percorso.insert(id, QStringLiteral(""));
            percorso.insert(QStringLiteral("10000000"), QStringLiteral("NAME"));   // an individual's name and sex
            percorso.insert(QStringLiteral("20000000"), QStringLiteral("SEX"));
            QHash<QString, int> figli;
            // Rows come in key order, so a parent comes before its children.
            for (const RigaDati& r : tutte) {
                const bool mittente = r.tipo.compare(QLatin1String("SUBM"), Qt::CaseInsensitive) == 0 ||
                                      r.tipo.compare(QLatin1String("SUBN"), Qt::CaseInsensitive) == 0;
                const QString chiave = QString::number(r.chiave);
                const auto genitore = percorso.constFind(r.prop.compare(id, Qt::CaseInsensitive) == 0 ? id : r.prop);
                if (mittente || genitore == percorso.constEnd() || genitore->startsWith(u'x')) {
                    percorso.insert(chiave, QStringLiteral("x"));   // left out, with what is below it
                    continue;
                }
                // An individual's family links are written after its other lines, the
                // spouse families before the parents' ones, so the links of each tag are
                // numbered among themselves: the order that counts is theirs.
                const bool legame = *genitore == QString() && id.startsWith(u'I', Qt::CaseInsensitive) &&
                                    (r.tipo.compare(QLatin1String("FAMC"), Qt::CaseInsensitive) == 0 ||
                                     r.tipo.compare(QLatin1String("FAMS"), Qt::CaseInsensitive) == 0);
                const QString gruppo = legame ? QLatin1Char('.') + r.tipo.toUpper() : *genitore;
                const QString p = (legame ? gruppo : *genitore + QLatin1Char('.')) + QString::number(++figli[gruppo]);
                percorso.insert(chiave, p);
                righe << QStringLiteral("DATI|%1|%2|%3|%4|%5|%6|%7")
                             .arg(n.canonico(id), p, r.tipo, r.testo, r.nota, r.data1, r.data2);
            }
        }
    }
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi"));
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringLiteral("FAMS|%1|%2|%3").arg(n.canonico(rs.Fields(0).toString()), n.canonico(rs.Fields(1).toString()),
                                                          valore(rs.Fields(2)));
    }
    {
        auto rs = db.OpenRecordset(QStringLiteral("SELECT IndiId, FamFiglioId, TipoFamId, OrdineFigli, OrdineGenitori FROM RelFigli"));
        for (; !rs.Eof(); rs.MoveNext())
            righe << QStringLiteral("FAMC|%1|%2|%3|%4|%5")
                         .arg(n.canonico(rs.Fields(0).toString()), n.canonico(rs.Fields(1).toString()), valore(rs.Fields(2)),
                              valore(rs.Fields(3)), valore(rs.Fields(4)));
    }
    righe.sort();
    return righe;
}

void ConfrontaOFerma(const QStringList& prima, const QStringList& dopo, const char* cosa) {
    if (prima == dopo) return;
    QStringList soloPrima, soloDopo;
    std::set_difference(prima.begin(), prima.end(), dopo.begin(), dopo.end(), std::back_inserter(soloPrima));
    std::set_difference(dopo.begin(), dopo.end(), prima.begin(), prima.end(), std::back_inserter(soloDopo));
    std::fprintf(stderr, "%s: the archives differ\n", cosa);
    for (const QString& r : soloPrima.mid(0, 20)) std::fprintf(stderr, "  - %s\n", qPrintable(r));
    for (const QString& r : soloDopo.mid(0, 20)) std::fprintf(stderr, "  + %s\n", qPrintable(r));
    std::abort();
}

}  // namespace stirpo::fuzz
