// Import, export, import again: every sample file comes back the same.
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomId.h"
#include "gedcom/GedcomImporta.h"
#include "store/Condivise.h"
#include "support/GedcomProva.h"

#include <QDir>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Runs a step while the import asks its final question, when the xref tables of the
// file it read are still there.
class PresenterConferma : public ScriptedPresenter {
public:
    std::function<void()> allaConferma;
    int message(const MessageRequest& r) override {
        if (r.number == 2 && allaConferma) allaConferma();
        return ScriptedPresenter::message(r);
    }
};

QString testo(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

using Mappa = std::function<QString(const QString&)>;

// A row of a record: its depth in the record's tree, tag, value, days and long text.
struct Riga {
    int profondita = 0;
    QString tag, valore, data1, data2, nota;

    QString mostra() const {
        return QStringLiteral("%1 %2 [%3] [%4] [%5] [%6]").arg(profondita).arg(tag, valore, data1, data2, nota);
    }
};

// What an archive holds: records by ID (the headers aside: only the archive's own is
// exported), each as its rows in key order, so that keys the import leaves unused do
// not count; the individuals and their family links.
struct Contenuto {
    QMap<QString, QVector<Riga>> record;
    // The submitters each record names. The import adds submitter rows to records (to
    // each record of a file whose header names submitters, those read so far), so the
    // second archive may name more of them, never fewer.
    QMap<QString, QSet<QString>> mittenti;
    QStringList individui, coniugi, figli;
};

// Every ID the archive names: its records and the IDs its links point to.
QStringList IdArchivio(jet::Database& db) {
    QStringList ids;
    for (const char* sql : {"SELECT DISTINCT TagIndiId FROM Dati", "SELECT DISTINCT TagTesto FROM Dati",
                            "SELECT IndiId FROM Individuo", "SELECT FamConiugeId FROM RelConiugi",
                            "SELECT FamFiglioId FROM RelFigli"}) {
        auto rs = db.OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) ids << rs.Fields(0).toString();
    }
    const QRegularExpression forma(QStringLiteral("^[A-Za-z][0-9]+$"));
    QStringList out;
    TipoGedcom tipo;
    for (const QString& id : ids)
        if (forma.match(id).hasMatch() && TipoDaLettera(id[0], &tipo) && tipo != TipoGedcom::Intestazione) out << id;
    out.removeDuplicates();
    return out;
}

// The content of the open archive, its IDs (records and links) passed through id and
// its texts through valore.
Contenuto Leggi(jet::Database& db, const Mappa& id, const Mappa& valore) {
    Contenuto c;
    auto rs = db.OpenRecordset("SELECT TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1, TagData2, TagNota FROM Dati "
                               "WHERE TagIndiId NOT LIKE 'H%' ORDER BY TagIndiId, TagKey");
    QHash<qint64, int> profondita;
    QString corrente;
    for (; !rs.Eof(); rs.MoveNext()) {
        const QString record = rs.Fields(0).toString();
        if (record != corrente) {
            corrente = record;
            profondita = {{10000000, 1}, {20000000, 1}};  // an individual's NAME and SEX
        }
        const QString prop = rs.Fields(2).toString();
        Riga r;
        r.profondita = prop.compare(record, Qt::CaseInsensitive) == 0 ? 1 : profondita.value(prop.toLongLong(), -1) + 1;
        profondita.insert(rs.Fields(3).toLongLong(), r.profondita);
        r.tag = rs.Fields(1).toString();
        r.valore = id(valore(testo(rs.Fields(4))));
        if (r.profondita == 1 && r.tag.compare(QLatin1String("SUBM"), Qt::CaseInsensitive) == 0) {
            c.mittenti[id(record)].insert(r.valore);
            continue;
        }
        r.data1 = testo(rs.Fields(5));
        r.data2 = testo(rs.Fields(6));
        r.nota = valore(testo(rs.Fields(7)));
        c.record[id(record)] << r;
    }
    // An individual's links are written after its other rows, spouse families first:
    // the rows that stood under a link come back there.
    for (auto it = c.record.begin(); it != c.record.end(); ++it) {
        if (!it.key().startsWith(u'I')) continue;
        QVector<Riga> altre, coniugi, figli;
        QVector<Riga>* dove = &altre;
        for (const Riga& r : it.value()) {
            if (r.profondita == 1) {
                dove = r.tag.compare(QLatin1String("FAMS"), Qt::CaseInsensitive) == 0   ? &coniugi
                       : r.tag.compare(QLatin1String("FAMC"), Qt::CaseInsensitive) == 0 ? &figli
                                                                                       : &altre;
            }
            dove->append(r);
        }
        *it = altre + coniugi + figli;
    }
    auto righe = [&](const char* sql, QStringList& out) {
        auto t = db.OpenRecordset(sql);
        for (; !t.Eof(); t.MoveNext()) {
            QStringList campi;
            for (int i = 0; i < t.FieldCount(); ++i) campi << id(valore(testo(t.Fields(i))));
            out << campi.join(u'|');
        }
        out.sort();
    };
    righe("SELECT IndiId, Nome, Sesso FROM Individuo", c.individui);
    righe("SELECT IndiId, FamConiugeId, OrdineConiugi FROM RelConiugi", c.coniugi);
    righe("SELECT IndiId, FamFiglioId, TipoFamId, OrdineFigli, OrdineGenitori FROM RelFigli", c.figli);
    return c;
}

// A row read back is the row written.
bool Uguali(const Riga& letta, const Riga& scritta) {
    return letta.profondita == scritta.profondita && letta.tag == scritta.tag && letta.data1 == scritta.data1 &&
           letta.data2 == scritta.data2 && letta.nota == scritta.nota && letta.valore == scritta.valore;
}

// Where two records part, "" when they are the same (QStrings print badly otherwise).
std::string Differenza(const QVector<Riga>& letto, const QVector<Riga>& scritto) {
    qsizetype i = 0;
    while (i < letto.size() && i < scritto.size() && Uguali(letto[i], scritto[i])) ++i;
    if (i == letto.size() && i == scritto.size()) return {};
    return QStringLiteral("row %1: got \"%2\", expected \"%3\"")
        .arg(i)
        .arg(i < letto.size() ? letto[i].mostra() : QStringLiteral("<none>"),
             i < scritto.size() ? scritto[i].mostra() : QStringLiteral("<none>"))
        .toStdString();
}

std::string Differenza(const QStringList& letto, const QStringList& scritto) {
    qsizetype i = 0;
    while (i < letto.size() && i < scritto.size() && letto[i] == scritto[i]) ++i;
    if (i == letto.size() && i == scritto.size()) return {};
    return QStringLiteral("row %1: got \"%2\", expected \"%3\"")
        .arg(i)
        .arg(letto.value(i, QStringLiteral("<none>")), scritto.value(i, QStringLiteral("<none>")))
        .toStdString();
}

class RipresaGedcom : public GedcomFixture {
protected:
    // The file imported, exported in UTF-8 as "Tutto" and the export imported into a
    // fresh archive: the same individuals with their names and sexes, the same families,
    // spouse and child links, and every record's rows (dates, places, notes long and
    // short, pointers) in the same order and at the same depth, under the IDs the second
    // import gave to the xrefs of the export.
    void ripresa(const QString& nome, const QString& percorso) {
        SCOPED_TRACE(nome.toStdString());
        auto conferma = std::make_unique<PresenterConferma>();
        PresenterConferma* p = conferma.get();
        struct Ripristina {
            std::unique_ptr<Presenter> precedente;
            ~Ripristina() { installPresenter(std::move(precedente)); }
        } ripristina{installPresenter(std::move(conferma))};
        const Mappa stesso = [](const QString& s) { return s; };
        const QString primoArchivio = apriArchivioNuovo(nome + ".primo.rdb");
        archivio = primoArchivio;
        importa(percorso);
        ASSERT_EQ(EsitoAnnullato, 0);
        const QStringList ids = IdArchivio(*DbArchivio);

        OpzioniEsportazione o;
        o.Modo = 1;
        o.Tipi = 10;  // every submission
        o.Utf8 = true;
        o.File = env.path(nome + ".esportato.ged");
        const EsitoEsportazione esito = EsportaGedcom(o);
        ASSERT_TRUE(esito.scritto);
        EXPECT_EQ(esito.sostituiti, 0);
        DbArchivio->Close();
        esportato = o.File;

        // The second import gives each xref of the export, that is each ID of the first
        // archive, an ID of its own.
        QHash<QString, QString> nuovi;
        p->allaConferma = [&] {
            for (const QString& id : ids) {
                TipoGedcom tipo;
                TipoDaLettera(id[0], &tipo);
                nuovi.insert(id, GedIdPuntatore(tipo, u'@' + id + u'@'));
            }
        };
        archivio = apriArchivioNuovo(nome + ".secondo.rdb");
        importa(o.File);
        p->allaConferma = nullptr;
        ASSERT_EQ(EsitoAnnullato, 0);
        ASSERT_FALSE(nuovi.isEmpty());
        const Contenuto secondo = Leggi(*DbArchivio, stesso, stesso);
        DbArchivio->Close();
        DbArchivio = WsArchivio.OpenDatabase(primoArchivio, true, false, PasswordArchivio());
        primo = Leggi(*DbArchivio, [&](const QString& s) { return nuovi.value(s, s); }, stesso);
        DbArchivio->Close();

        EXPECT_FALSE(primo.individui.isEmpty() && nome != "MINIMAL555.GED");
        EXPECT_EQ(Differenza(secondo.individui, primo.individui), "");
        EXPECT_EQ(Differenza(secondo.coniugi, primo.coniugi), "");
        EXPECT_EQ(Differenza(secondo.figli, primo.figli), "");
        EXPECT_EQ(Differenza(secondo.record.keys(), primo.record.keys()), "");
        for (auto it = primo.record.cbegin(); it != primo.record.cend(); ++it)
            EXPECT_EQ(Differenza(secondo.record.value(it.key()), it.value()), "") << it.key().toStdString();
        for (auto it = primo.mittenti.cbegin(); it != primo.mittenti.cend(); ++it)
            EXPECT_TRUE(secondo.mittenti.value(it.key()).contains(it.value())) << it.key().toStdString();
        // No line without a value ends with a blank; no line holds a control character.
        const QRegularExpression senzaValore(QStringLiteral("^\\d+ (@[^@]+@ )?\\S+ +$"));
        for (const QByteArray& r : RigheFile(o.File)) {
            EXPECT_FALSE(senzaValore.match(QString::fromUtf8(r)).hasMatch()) << r.toStdString();
            EXPECT_FALSE(std::any_of(r.begin(), r.end(), [](char c) { return uchar(c) < 0x20 && c != '\t'; })) << r.toStdString();
        }
    }

    Contenuto primo;     // the first archive, under the IDs of the second
    QString esportato;   // the file written from it
};

}  // namespace

TEST_F(RipresaGedcom, EverySampleFileComesBackTheSameThroughAnExport) {
    const QStringList file = QDir(GedcomSample(QString())).entryList({"*.ged", "*.GED"}, QDir::Files, QDir::Name);
    ASSERT_GE(file.size(), 11);
    for (const QString& nome : file) {
        if (nome == "555SAMPLE16LE.GED") continue;
        ripresa(nome, GedcomSample(nome));
    }
}

// Each small file on which a value was once lost comes back the same through an export:
// its dates too, as they were stored.
TEST_F(RipresaGedcom, EverySafetyFileComesBackTheSameThroughAnExport) {
    for (const CasoSicurezza& c : CasiSicurezza()) ripresa(c.file, TestData("safety/" + c.file));
}

// Date phrases, texts held as dates, values continued under pointer tags and a control
// character: each comes back word for word, and the export writes the phrases as read.
TEST_F(RipresaGedcom, DatePhrasesAndContinuedValuesComeBackWordForWord) {
    const QStringList date = {"(the winter after the flood)", "(printed 1850)", "FROM Boston TO Toronto",
                              "INT 1850 (circa)", "(text only)", "INT 12 JAN 1850 (after the war)",
                              "abt. 1023 or ? - 1032", "INT @#DJULIAN@ 1750 (old style)", "ABT Christmas 1850",
                              "(the winter (after) flood)", "BET 1850 AND 1860", "@#DROMAN@ 10 FEB 753", "(at @@ home)"};
    QStringList righe = {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann /Lee/", "1 SEX F"};
    for (const QString& d : date) righe << "1 EVEN" << "2 DATE " + d;
    righe << "1 OBJE a file name" << "2 CONC .jpg" << "1 NOTE one" << "2 CONT two" << "1 OCCU with" + QString(QChar(0)) + "nul"
          << "0 @I2@ INDI" << "1 NAME Bob /Lee/" << "0 TRLR";
    ripresa("frasi", scriviGed("frasi.ged", righe));
    for (const QByteArray& r : RigheFile(esportato)) EXPECT_FALSE(r.endsWith(' ')) << r.toStdString();

    const QStringList esportate = [&] {
        QStringList out;
        for (const QByteArray& r : RigheFile(esportato)) out << QString::fromUtf8(r);
        return out;
    }();
    // A value written as text without brackets comes back as it was written.
    for (const char* attesa : {"2 DATE (the winter after the flood)", "2 DATE (printed 1850)", "2 DATE FROM Boston TO Toronto",
                               "2 DATE INT 1850 (circa)", "2 DATE (text only)", "2 DATE INT 12 JAN 1850 (after the war)",
                               "2 DATE abt. 1023 or ? - 1032", "2 DATE INT @#DJULIAN@ 1750 (old style)",
                               "2 DATE ABT Christmas 1850", "2 DATE (the winter (after) flood)",
                               "2 DATE @#DROMAN@ 10 FEB 753", "2 DATE (at @@ home)", "1 OBJE a file name.jpg", "1 OCCU with nul"})
        EXPECT_TRUE(esportate.contains(QString::fromUtf8(attesa))) << attesa;
    // Bob has no sex: no SEX line.
    const qsizetype bob = esportate.indexOf(QRegularExpression("^0 @I\\d+@ INDI$"), esportate.indexOf("1 NAME Ann /Lee/") + 1);
    ASSERT_GT(bob, 0);
    EXPECT_EQ(esportate[bob + 1], "1 NAME Bob /Lee/");
    EXPECT_FALSE(esportate[bob + 2].startsWith("1 SEX"));
}
