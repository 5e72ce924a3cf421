// Every value of a GEDCOM file comes back: the (tag, value) pairs of each sample file and
// of each file of tests/data/safety, compared with those of its UTF-8 export, are all
// there, or the import's report names the line that lost them, or they are one of the
// exceptions listed below with their reasons.
#include "dates/FormaScritta.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomLettura.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Condivise.h"
#include "support/GedcomProva.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <cstdio>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Known exceptions, each with its reason. Remove an entry when its cause is mended.
//
// Dates: a date is written back as GEDCOM writes it, month codes and qualifier words in
// capitals ("2 Oct 1822" comes back "2 OCT 1822"), on one line (a CONT a blank), everything
// else word for word. A lost DATE pair whose value so written came back is this exception.
//
// An individual's name without slashes is kept with the empty surname "//" (the form
// the windows read a name in): "1 NAME John" comes back "1 NAME John//". A lost NAME
// pair whose value with "//" came back is this exception.

// Report entries that state no loss: they do not excuse a pair.
// A repeated link is one with the first: what stands under it that is not kept has
// entries of its own. The version of the file states nothing lost.
const QSet<int> kVociSenzaPerdita = {TestoTagIrregolare, int(MotivoGedcom::XrefDuplicato),
                                     int(MotivoGedcom::PuntatoreSenzaRecord), TestoPuntatoreSaltato, TestoPuntatoreVuoto,
                                     int(MotivoGedcom::LegameRipetuto), TestoVersioneAltra};

struct Linea {
    qint64 riga = 0;  // line of the file
    int livello = -1;
    QString tag, valore;
    QString xref;  // of a level-0 line
};

// The lines of a file as the import reads them (the same decoding: UTF-8, ANSEL, ANSI).
QVector<Linea> LeggiLinee(const QString& file) {
    QVector<Linea> out;
    LettoreGedcom l;
    if (!l.apri(file)) return out;
    RigaGedcom r;
    while (l.leggi(r))
        out.append({r.rigaFile, r.livello, r.tag.toString().toUpper(), r.valore.toString(), r.xref.toString()});
    return out;
}

using Chiave = QPair<QString, QString>;

// The pairs of a file with the lines they were read from: CONC and CONT joined into
// their line's value (CONT as a line break), the value trimmed; empty values and
// pointers left out (IDs are renumbered), and of a pointer that text continued only that
// text; HEAD, SUBM, SUBN and TRLR records left out. Change stamps count: of a record's
// several the import keeps one and reports the others.
QHash<Chiave, QVector<qint64>> Coppie(const QVector<Linea>& linee) {
    struct Valore {
        int livello = 0;
        QString tag, primo, seguito;
        qint64 riga = 0;
    };
    QVector<Valore> valori;
    for (const Linea& l : linee) {
        if ((l.tag == u"CONT" || l.tag == u"CONC") && !valori.isEmpty()) {
            if (l.tag == u"CONT") valori.last().seguito += u'\n';
            valori.last().seguito += TestoGedcom(l.valore);
            continue;
        }
        valori.append({l.livello, l.tag, l.valore, QString(), l.riga});
    }
    QHash<Chiave, QVector<qint64>> out;
    bool saltaRecord = false;
    for (const Valore& v : valori) {
        if (v.livello == 0) {
            saltaRecord = v.tag == u"HEAD" || v.tag == u"SUBM" || v.tag == u"SUBN" || v.tag == u"TRLR";
            continue;
        }
        if (saltaRecord) continue;
        QString valore;
        if (PuntatoreGedcom(v.primo.trimmed())) valore = v.seguito.trimmed();
        else valore = (TestoGedcom(v.primo) + v.seguito).trimmed();
        if (valore.isEmpty()) continue;
        out[{v.tag, valore}].append(v.riga);
    }
    return out;
}

// The lines the report entries of some texts cover (all that state a loss when none
// is named): their own and every line under them (a record's, up to the next record).
QSet<qint64> Coperte(const QVector<Linea>& linee, const QVector<SegnalazioneGedcom>& voci, const QSet<int>& testi = {}) {
    QSet<qint64> segnalate;
    for (const SegnalazioneGedcom& s : voci)
        if (s.riga > 0 && !kVociSenzaPerdita.contains(s.testo) && (testi.isEmpty() || testi.contains(s.testo)))
            segnalate.insert(s.riga);
    QSet<qint64> out;
    int livello = -1;  // the level of the reported line whose subtree is being walked
    for (const Linea& l : linee) {
        if (livello >= 0 && (l.livello > livello || (l.livello < 0))) {
            out.insert(l.riga);
            continue;
        }
        livello = -1;
        if (segnalate.contains(l.riga)) {
            out.insert(l.riga);
            livello = qMax(l.livello, 0);
        }
    }
    return out;
}

// What a file gives of persons and links: its INDI records but those the report leaves
// out as records without lines, and its distinct spouse and child links, from either side,
// whose person and family are both records of the file (a link given twice counts once).
struct Persone {
    qint64 persone = 0, coniugi = 0, figli = 0;
};
Persone PersoneDelFile(const QVector<Linea>& linee, const QVector<SegnalazioneGedcom>& voci) {
    QSet<qint64> tolte;
    for (const SegnalazioneGedcom& v : voci)
        if (v.testo == TestoRecordSenzaRighe) tolte.insert(v.riga);
    QSet<QString> indi, fam;
    QSet<QPair<QString, QString>> coniugi, figli;
    QString record, tipo;
    Persone p;
    for (const Linea& l : linee) {
        if (l.livello != 0) continue;
        if (l.tag == u"INDI") {
            if (!l.xref.isEmpty()) indi.insert(l.xref.toCaseFolded());
            if (!tolte.contains(l.riga)) ++p.persone;
        } else if (l.tag == u"FAM" && !l.xref.isEmpty()) {
            fam.insert(l.xref.toCaseFolded());
        }
    }
    for (const Linea& l : linee) {
        if (l.livello == 0) {
            tipo = l.tag;
            record = l.xref.toCaseFolded();
            continue;
        }
        if (l.livello != 1 || !PuntatoreGedcom(l.valore.trimmed())) continue;
        const QString v = l.valore.trimmed().toCaseFolded();
        if (tipo == u"INDI" && l.tag == u"FAMS") coniugi.insert({record, v});
        else if (tipo == u"INDI" && l.tag == u"FAMC") figli.insert({record, v});
        else if (tipo == u"FAM" && (l.tag == u"HUSB" || l.tag == u"WIFE")) coniugi.insert({v, record});
        else if (tipo == u"FAM" && l.tag == u"CHIL") figli.insert({v, record});
    }
    for (const auto& c : std::as_const(coniugi)) p.coniugi += indi.contains(c.first) && fam.contains(c.second);
    for (const auto& c : std::as_const(figli)) p.figli += indi.contains(c.first) && fam.contains(c.second);
    return p;
}

// The same of the open archive: its persons and its distinct links.
Persone PersoneDellArchivio() {
    Persone p;
    p.persone = DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toLongLong();
    p.coniugi = DbArchivio->Scalar("SELECT COUNT(*) FROM (SELECT DISTINCT IndiId, FamConiugeId FROM RelConiugi)").toLongLong();
    p.figli = DbArchivio->Scalar("SELECT COUNT(*) FROM (SELECT DISTINCT IndiId, FamFiglioId FROM RelFigli)").toLongLong();
    return p;
}

struct Bilancio {
    qint64 coppie = 0, perse = 0, date = 0, segnalate = 0, nomi = 0;
    QStringList inspiegate;  // "tag value (line n)"
    Persone date_, tenute;   // the persons and links the file gives, and the archive holds
};

class CoppieGedcom : public GedcomFixture {
protected:
    // Imports the file into a new archive, exports it in UTF-8 with everything and
    // weighs what came back.
    Bilancio pesa(const QString& nome, const QString& percorso) {
        Bilancio b;
        archivio = apriArchivioNuovo(nome + ".rdb");
        importa(percorso);
        EXPECT_EQ(EsitoAnnullato, 0) << nome.toStdString();
        const QVector<SegnalazioneGedcom> voci = UltimaImportazioneGedcom().segnalazioni;
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Tipi = 10;  // every submission
        o.Utf8 = true;
        o.File = env.path(nome + ".esportato.ged");
        const EsitoEsportazione esito = EsportaGedcom(o);
        EXPECT_TRUE(esito.scritto) << nome.toStdString();
        b.tenute = PersoneDellArchivio();
        DbArchivio->Close();

        const QVector<Linea> fonte = LeggiLinee(percorso);
        b.date_ = PersoneDelFile(fonte, voci);
        EXPECT_EQ(b.tenute.persone, b.date_.persone) << nome.toStdString();
        EXPECT_EQ(b.tenute.coniugi, b.date_.coniugi) << nome.toStdString();
        EXPECT_EQ(b.tenute.figli, b.date_.figli) << nome.toStdString();
        const auto prima = Coppie(fonte);
        const auto dopo = Coppie(LeggiLinee(o.File));
        const QSet<qint64> coperte = Coperte(fonte, voci);
        for (auto it = prima.cbegin(); it != prima.cend(); ++it) {
            const QVector<qint64>& righe = it.value();
            b.coppie += righe.size();
            const qint64 perse = qMax<qint64>(0, righe.size() - dopo.value(it.key()).size());
            if (perse == 0) continue;
            b.perse += perse;
            if (it.key().first == u"DATE" &&
                dopo.value({it.key().first, NormalizzaDataScritta(QString(it.key().second).replace(u'\n', u' '))}).size() >=
                    perse) {
                b.date += perse;
                continue;
            }
            if (it.key().first == u"NAME" && !it.key().second.contains(u'/') &&
                dopo.value({it.key().first, it.key().second + QStringLiteral("//")}).size() >= perse) {
                b.nomi += perse;
                continue;
            }
            qint64 spiegate = 0;
            for (qint64 r : righe)
                if (coperte.contains(r)) ++spiegate;
            b.segnalate += qMin(perse, spiegate);
            if (spiegate >= perse) continue;
            for (qint64 r : righe)
                if (!coperte.contains(r))
                    b.inspiegate << QStringLiteral("%1 '%2' (line %3)").arg(it.key().first, it.key().second.left(60)).arg(r);
        }
        // The lines the keys' depth and widths cannot hold, and those of records of kinds
        // the archive lacks.
        const QSet<int> chiavi = {int(MotivoGedcom::TroppoProfonda), int(MotivoGedcom::LivelloDueCifre),
                                  int(MotivoGedcom::DecimoFiglio), int(MotivoGedcom::CentesimoFiglio),
                                  int(MotivoGedcom::TroppePrincipali)};
        std::printf("[pairs] %s: %lld pairs, %lld lost: %lld dates in capitals, %lld names given //, %lld in the report, "
                    "%lld unexplained; lines beyond the keys %lld, lines of records of other kinds %lld\n",
                    qPrintable(nome), (long long)b.coppie, (long long)b.perse, (long long)b.date, (long long)b.nomi,
                    (long long)b.segnalate, (long long)(b.perse - b.date - b.nomi - b.segnalate),
                    (long long)Coperte(fonte, voci, chiavi).size(),
                    (long long)Coperte(fonte, voci, {int(MotivoGedcom::RecordIgnoto)}).size());
        return b;
    }
};

}  // namespace

TEST_F(CoppieGedcom, EveryValueOfEverySampleFileComesBackOrIsReported) {
    const QStringList file = QDir(GedcomSample(QString())).entryList({"*.ged", "*.GED"}, QDir::Files, QDir::Name);
    ASSERT_GE(file.size(), 12);
    for (const QString& nome : file) {
        SCOPED_TRACE(nome.toStdString());
        if (nome == "555SAMPLE16LE.GED") {
            // Exception: a UTF-16 file is refused whole, with its message, before a line is read.
            ui->messages.clear();
            archivio = apriArchivioNuovo(nome + ".rdb");
            importa(GedcomSample(nome));
            EXPECT_EQ(EsitoAnnullato, 1);
            EXPECT_EQ(ui->messageNumbers(), QVector<int>{673});
            DbArchivio->Close();
            continue;
        }
        const Bilancio b = pesa(nome, GedcomSample(nome));
        if (nome != "MINIMAL555.GED") EXPECT_GT(b.coppie, 0);  // it holds no record
        EXPECT_TRUE(b.inspiegate.isEmpty()) << b.inspiegate.mid(0, 20).join(u'\n').toStdString();
    }
}

// The character-set fixtures come back whole: every value, read in the file's own set,
// is in the UTF-8 export.
TEST_F(CoppieGedcom, CharacterSetFixturesComeBackWhole) {
    for (const QString nome : {"utf8-without-char.ged", "ansel-marks.ged", "charset-ibmpc.ged", "charset-macintosh.ged"}) {
        SCOPED_TRACE(nome.toStdString());
        const Bilancio b = pesa(nome, TestData("safety/" + nome));
        EXPECT_GE(b.coppie, 2);
        EXPECT_EQ(b.perse, 0);
    }
}

// Each small file on which a value was once lost: every pair comes back, or the import's
// report names the line that lost it, for as many pairs as the file's case allows.
TEST_F(CoppieGedcom, EveryValueOfEverySafetyFileComesBackOrIsReported) {
    for (const CasoSicurezza& c : CasiSicurezza()) {
        SCOPED_TRACE(c.file.toStdString());
        const Bilancio b = pesa(c.file, TestData("safety/" + c.file));
        EXPECT_GT(b.coppie, 0);
        EXPECT_TRUE(b.inspiegate.isEmpty()) << b.inspiegate.join(u'\n').toStdString();
        EXPECT_EQ(b.segnalate, c.segnalate);
    }
}

// Each small file of the reliability fixtures: every pair comes back or is reported on its
// line, and the persons and links are those the file gives.
TEST_F(CoppieGedcom, EveryValueOfEveryReliabilityFileComesBackOrIsReported) {
    const QStringList file = QDir(TestData("reliability")).entryList({"*.ged"}, QDir::Files, QDir::Name);
    ASSERT_GE(file.size(), 20);
    for (const QString& nome : file) {
        SCOPED_TRACE(nome.toStdString());
        const Bilancio b = pesa(nome, TestData("reliability/" + nome));
        EXPECT_TRUE(b.inspiegate.isEmpty()) << b.inspiegate.join(u'\n').toStdString();
    }
}
