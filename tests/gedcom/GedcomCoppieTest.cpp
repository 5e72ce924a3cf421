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
// capitals ("2 Oct 1822" comes back "2 OCT 1822"), everything else word for word. A lost
// DATE pair whose value so written came back is this exception.
//
// An individual's name without slashes is kept with the empty surname "//" (the form
// the windows read a name in): "1 NAME John" comes back "1 NAME John//". A lost NAME
// pair whose value with "//" came back is this exception.

// Report entries that state no loss: they do not excuse a pair.
const QSet<int> kVociSenzaPerdita = {TestoTagIrregolare, int(MotivoGedcom::XrefDuplicato),
                                     int(MotivoGedcom::PuntatoreSenzaRecord), TestoPuntatoreSaltato, TestoPuntatoreVuoto};

struct Linea {
    qint64 riga = 0;  // line of the file
    int livello = -1;
    QString tag, valore;
};

// The lines of a file as the import reads them (the same decoding: UTF-8, ANSEL, ANSI).
QVector<Linea> LeggiLinee(const QString& file) {
    QVector<Linea> out;
    LettoreGedcom l;
    if (!l.apri(file)) return out;
    RigaGedcom r;
    while (l.leggi(r)) out.append({r.rigaFile, r.livello, r.tag.toString().toUpper(), r.valore.toString()});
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

struct Bilancio {
    qint64 coppie = 0, perse = 0, date = 0, segnalate = 0, nomi = 0;
    QStringList inspiegate;  // "tag value (line n)"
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
        DbArchivio->Close();

        const QVector<Linea> fonte = LeggiLinee(percorso);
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
                dopo.value({it.key().first, NormalizzaDataScritta(it.key().second)}).size() >= perse) {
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
