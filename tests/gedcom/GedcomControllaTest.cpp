#include "gedcom/Condivise.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/LavoroLungo.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/OrologioProva.h"
#include "support/RigheProva.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

std::string s(const QString& t) { return t.toStdString(); }

class Controllo : public GedcomFixture {
protected:
    QString controlla(const QString& file, bool silenzioso = false) {
        QString p = file;
        return GedControlla(true, p, silenzioso).value_or(QString());
    }
    // A file of the given lines, with a standard header and TRLR.
    QString controllaRighe(const QStringList& righe, const QByteArray& prima = QByteArray()) {
        QStringList tutte = {"0 HEAD", "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED", "1 CHAR ASCII"};
        tutte << righe << "0 TRLR";
        const QString path = env.path("prova.ged");
        ScriviFile(path, prima + tutte.join("\r\n").toUtf8() + "\r\n");
        return controlla(path);
    }
    // The text of a section: from its heading to the next heading (or the end).
    static QString sezione(const QString& relazione, int titolo, int prossimo = 0) {
        const qsizetype a = relazione.indexOf(VocStr(titolo) + "\r\n");
        if (a < 0) return {};
        const qsizetype b = prossimo ? relazione.indexOf(VocStr(prossimo) + "\r\n", a) : relazione.size();
        return relazione.mid(a, b - a);
    }
    static QString voce(int riga, const QString& resto) { return VocStr(390) + QString::number(riga) + ' ' + resto; }
};

// The tag of a line as the check counts it: the record tag of "0 @x@ TAG", else the
// word after the level.
QString tagRiga(const QString& riga) {
    const QStringList parti = riga.split(' ', Qt::SkipEmptyParts);
    if (parti.size() < 2) return {};
    return riga.startsWith("0 @") && parti.size() > 2 ? parti[2] : parti[1];
}

}  // namespace

// The report of kennedy.ged (UTF-8 with byte-order mark, so no header reading) against
// figures taken from the file by a plain scan.
TEST_F(Controllo, KennedyReportsWhatTheFileHolds) {
    const QString file = GedcomSample("kennedy.ged");
    const QString r = controlla(file);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());

    QStringList righe;
    for (const QByteArray& b : RigheFile(file))
        if (!b.trimmed().isEmpty()) righe << QString::fromUtf8(b);
    EXPECT_TRUE(r.startsWith(VocStr(645) + ' ' + file + "\r\n"));
    EXPECT_TRUE(r.contains(VocStr(649) + ' ' + QString::number(righe.size()) + "\r\n"));
    const QString vers = NomeTag("VERS");
    EXPECT_TRUE(r.contains(NomeTag("CHAR") + " UTF-8 " + vers + ' ' + VocStr(715) + "\r\n"));
    EXPECT_TRUE(r.contains(NomeTag("LANG") + ' ' + VocStr(715) + "\r\n"));

    // One table row per tag, with its count; record tags counted from their level-0 lines.
    // CONT and CONC count as lines of the tag they continue: the last tag of a line
    // other than a record's level-0 line or a DATE.
    QMap<QString, int> conta;
    QString continuato;
    for (const QString& riga : righe) {
        const QString t = tagRiga(riga);
        if (t == "CONT" || t == "CONC") {
            ++conta[continuato];
            continue;
        }
        ++conta[t];
        if (!riga.startsWith("0 @") && t != "DATE") continuato = t;
    }
    const QString tabella = sezione(r, 644);
    for (auto it = conta.cbegin(); it != conta.cend(); ++it) {
        const QRegularExpression re("\r\n" + QRegularExpression::escape(it.key().leftJustified(12)) + "\\d+ *" +
                                    QString::number(it.value()) + "\r\n");
        EXPECT_EQ(tabella.count(re), 1) << s(it.key());
    }
    EXPECT_EQ(conta.value("INDI"), ContaRecordGedcom(file, "INDI"));
    EXPECT_EQ(conta.value("FAM"), ContaRecordGedcom(file, "FAM"));

    // Every tag is in the dictionary, the file ends with TRLR, levels never jump, no
    // value holds a control character or a character beyond ASCII.
    for (auto it = conta.cbegin(); it != conta.cend(); ++it)
        ASSERT_EQ(Conta("SELECT COUNT(*) FROM Tags WHERE TagId = ?", {it.key()}), 1) << s(it.key());
    EXPECT_TRUE(r.contains(VocStr(640)));
    EXPECT_FALSE(r.contains(VocStr(683)));
    EXPECT_TRUE(sezione(r, 650).contains(VocStr(216)));
    EXPECT_TRUE(sezione(r, 646).contains(VocStr(643)));
    EXPECT_TRUE(sezione(r, 651, 646).contains(VocStr(642)));

    // The first slot of the longest values holds the longest value of a tag that is not a text.
    int massimo = 0, riga = 0;
    QString tag;
    for (int i = 0; i < righe.size(); ++i) {
        const QString t = tagRiga(righe[i]);
        if (QStringList{"NOTE", "FILE", "TEXT", "SOUR", "BLOB", "CONT", "CONC"}.contains(t) || righe[i].startsWith("0 ")) continue;
        const qsizetype v = righe[i].indexOf(' ', righe[i].indexOf(' ') + 1);
        const int lunghezza = v < 0 ? 0 : int(righe[i].size() - v - 1);
        if (lunghezza > massimo) {
            massimo = lunghezza;
            riga = i + 1;
            tag = t;
        }
    }
    EXPECT_TRUE(sezione(r, 650).contains(voce(riga, tag + ' ' + VocStr(637) + ' ' + QString::number(massimo)) + "\r\n"))
        << riga << ' ' << s(tag) << ' ' << massimo;
}

TEST_F(Controllo, HeaderDataOfAFileWithoutMarkAndWithIt) {
    const QByteArray testo = "0 HEAD\r\n1 CHAR ANSEL\r\n2 VERS 1988\r\n1 LANG Italian\r\n0 @I1@ INDI\r\n1 NAME \xE2" "e\r\n0 TRLR\r\n";
    ScriviFile(env.path("senza.ged"), testo);
    ScriviFile(env.path("con.ged"), "\xEF\xBB\xBF" + testo);
    const QString senza = controlla(env.path("senza.ged"));
    EXPECT_TRUE(senza.contains(NomeTag("CHAR") + " ANSEL " + NomeTag("VERS") + " 1988\r\n"));
    EXPECT_TRUE(senza.contains(NomeTag("LANG") + " Italian\r\n"));
    // The value after CHAR is read as ANSEL: acute e, a character beyond ASCII.
    EXPECT_TRUE(sezione(senza, 646).contains(voce(6, QString::fromUtf8("é")) + "\r\n"));

    const QString con = controlla(env.path("con.ged"));
    EXPECT_TRUE(con.contains(NomeTag("CHAR") + " UTF-8 " + NomeTag("VERS") + ' ' + VocStr(715) + "\r\n"));
    EXPECT_TRUE(con.contains(NomeTag("LANG") + ' ' + VocStr(715) + "\r\n"));
}

TEST_F(Controllo, LevelProblems) {
    const QString r = controllaRighe({"0 @I1@ INDI", "2 DATE 1 JAN 1900", "1NAME", "X NAME Wrong", "1 "});
    const QString livelli = sezione(r, 650);
    EXPECT_TRUE(livelli.contains("\r\n" + VocStr(635) + " 7"));
    EXPECT_TRUE(livelli.contains("\r\n" + VocStr(633) + " 8"));
    EXPECT_TRUE(livelli.contains("\r\n" + VocStr(634) + " 9"));
    EXPECT_TRUE(livelli.contains(voce(10, VocStr(636)) + "\r\n"));
}

TEST_F(Controllo, InvalidDatesAndCharacterFindings) {
    const QString r = controllaRighe({"0 @I1@ INDI", "1 BIRT", "2 DATE once upon a time", "2 DATE 12 MAR 1850", "1 NOTE a\tb",
                                      "1 NOTE a\x01z", QString::fromUtf8("1 NOTE caffè"), QString::fromUtf8("1 NOTE è\x01")},
                                     "\xEF\xBB\xBF");
    EXPECT_EQ(s(sezione(r, 651, 646)), s(VocStr(651) + "\r\n\r\n" + voce(8, "once upon a time " + VocStr(648)) + "\r\n"));
    const QString caratteri = sezione(r, 646);
    EXPECT_FALSE(caratteri.contains(voce(10, "")));
    EXPECT_TRUE(caratteri.contains(voce(11, QString("a\x01z ") + VocStr(638)) + "\r\n"));
    EXPECT_TRUE(caratteri.contains(voce(12, QString::fromUtf8("caffè")) + "\r\n"));
    EXPECT_TRUE(caratteri.contains(voce(13, QString::fromUtf8("è\x01")) + "\r\n"));
    EXPECT_FALSE(caratteri.contains(VocStr(638) + "\r\n" + voce(13, "")));
}

// Each value goes into the first slot that holds a shorter one; nothing moves down.
TEST_F(Controllo, LongestValuesAndContinuedNotes) {
    const QString r = controllaRighe({"0 @I1@ INDI", "1 OCCU " + QString(30, 'a'), "1 OCCU " + QString(50, 'b'),
                                      "1 OCCU " + QString(40, 'c'), "1 NOTE " + QString(10, 'n'), "2 CONT " + QString(20, 'n'),
                                      "2 CONC " + QString(5, 'n')});
    const QString lunghi = sezione(r, 650);
    const qsizetype a = lunghi.indexOf(voce(8, "OCCU " + VocStr(637) + " 50"));
    const qsizetype b = lunghi.indexOf(voce(9, "OCCU " + VocStr(637) + " 40"));
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);
    EXPECT_FALSE(lunghi.contains(voce(7, "")));
    EXPECT_FALSE(lunghi.contains("NOTE " + VocStr(637)));
    // The note's row counts its continuation lines; its length adds one line end per CONT.
    EXPECT_TRUE(sezione(r, 644).contains("\r\nNOTE        37          3\r\n"));
}

TEST_F(Controllo, DictionaryAndStructure) {
    const QString r = controllaRighe({"0 @I1@ INDI", "1 _MYTAG x", "0 @X1@ _MYREC"});
    EXPECT_TRUE(sezione(r, 644).contains("\r\n_MYTAG " + VocStr(639) + "\r\n"));
    EXPECT_TRUE(sezione(r, 644).contains("\r\n_MYREC " + VocStr(639) + "\r\n"));
    EXPECT_FALSE(r.contains("INDI " + VocStr(639)));

    // A tag the current archive's dictionary has is known: the check reads the archive
    // that is open, without opening it again.
    TagDizionario("_MYTAG", "Mio", "Mine");
    const QString r2 = controllaRighe({"0 @I1@ INDI", "1 _MYTAG x"});
    EXPECT_FALSE(r2.contains("_MYTAG " + VocStr(639)));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Controllo, WithoutACurrentArchiveTheModuleDictionaryIsRead) {
    DbArchivio->Close();
    ArchivioCorrente.clear();
    const QString r = controllaRighe({"0 @I1@ INDI", "1 _MYTAG x", "1 NAME A"});
    EXPECT_TRUE(r.contains("_MYTAG " + VocStr(639)));
    EXPECT_FALSE(r.contains("NAME " + VocStr(639)));
    EXPECT_TRUE(ArchivioCorrente.isEmpty());
}

// The broken inputs each get a clear entry with their line.
TEST_F(Controllo, BrokenInputs) {
    const QString non = controlla(TestData("gedcom_non_gedcom.ged"));
    EXPECT_TRUE(non.contains(VocStr(1906)));
    EXPECT_TRUE(non.contains(VocStr(683)));
    EXPECT_TRUE(sezione(non, 650).contains(VocStr(634) + " 1"));

    const QString troncato = controlla(TestData("gedcom_troncato.ged"));
    EXPECT_TRUE(troncato.contains(VocStr(683)));
    EXPECT_FALSE(troncato.contains(VocStr(1906)));

    const QString errato = controlla(TestData("gedcom_righe_errate.ged"));
    EXPECT_TRUE(sezione(errato, 650).contains(VocStr(634) + " 4"));
    EXPECT_TRUE(sezione(errato, 650).contains(VocStr(634) + " 5"));  // "1NAME Glued": up to the blank

    const QString r = controlla(TestData("gedcom_puntatori.ged"));
    const QString struttura = sezione(r, 644, 650);
    EXPECT_TRUE(struttura.contains(voce(7, VocStr(1926) + ": @I1@ (" + VocStr(390) + "3)")));
    // A WIFE to a person the file lacks is left out, as the import leaves it out.
    EXPECT_TRUE(struttura.contains(voce(11, VocStr(TestoPuntatoreTolto) + ": 1 WIFE @i9@")));
    EXPECT_FALSE(struttura.contains(": @F1@"));
    // What the import will not write, before it runs.
    EXPECT_TRUE(struttura.contains(VocStr(1904) + "\r\n"));
    EXPECT_TRUE(struttura.contains(voce(12, VocStr(1916) + ": 1 WIFE @I2@")));
    EXPECT_FALSE(struttura.contains("under the wife"));  // it goes with the refused line
    EXPECT_TRUE(struttura.contains(voce(15, VocStr(1910) + ": 0 _PLACE Roma")));
    EXPECT_TRUE(struttura.contains(voce(24, VocStr(1911) + ": 8 DEEP x")));
}

TEST_F(Controllo, RefusedEncodingAndMissingFile) {
    QString rifiutato = GedcomSample("555SAMPLE16LE.GED");
    const std::optional<QString> codifica = GedControlla(true, rifiutato, false);
    EXPECT_TRUE(codifica.value_or(QString()).isEmpty());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{673});
    EXPECT_FALSE(codifica.has_value());

    ui->messages.clear();
    QString p = env.path("nessuno.ged");
    const std::optional<QString> mancante = GedControlla(true, p, false);
    EXPECT_TRUE(mancante.value_or(QString()).isEmpty());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
    EXPECT_FALSE(mancante.has_value());

    // The file dialog when no file is given; a cancel is a missing file.
    ui->messages.clear();
    QString vuoto;
    GedControlla(false, vuoto, false);
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->files[0].folder, CartellaDati + "/GEDCOM/");
    ui->fileAnswers = {GedcomSample("bronte.ged")};
    EXPECT_FALSE(GedControlla(false, vuoto, false).value_or(QString()).isEmpty());
    EXPECT_EQ(vuoto, GedcomSample("bronte.ged"));
    EXPECT_EQ(FileGedcom, vuoto);
}

TEST_F(Controllo, SilentChecksStillReportAndAbortsAreSaid) {
    QVector<BloccoRelazione> mostrata;
    Servizi().MostraRelazioneGedcom = [&](int tipo, const QString&, const QVector<BloccoRelazione>& b) {
        EXPECT_EQ(tipo, 8);
        mostrata = b;
    };
    const QString r = controlla(GedcomSample("bronte.ged"), true);
    EXPECT_EQ(TestoRelazione(mostrata), r);
    EXPECT_TRUE(ui->progressLog.isEmpty());
    EXPECT_TRUE(mostrata[0].titolo);
    EXPECT_EQ(mostrata[0].dimensione, 22);

    // A leftover flag is cleared at the start; one set while reading stops it.
    Interruzione = 1;
    const QString intero = controlla(GedcomSample("bronte.ged"));
    EXPECT_FALSE(intero.contains(VocStr(647)));
    EXPECT_FALSE(ui->progressLog.isEmpty());

    // The abort button pressed at the check's third turn of the window system: the
    // existence test of the file yields once before the reading; on a clock of 1 ms per
    // reading the check then turns after 50 ms at line 49 and at line 99, where it stops.
    struct Interruttore : ScriptedPresenter {
        void yield() override {
            if (++yields == 3) Interruzione = 1;
        }
    };
    auto precedente = installPresenter(std::make_unique<Interruttore>());
    ImpostaOrologioLavori(OrologioAPassi(1));
    const QString interrotto = controlla(GedcomSample("royal92.ged"));
    installPresenter(std::move(precedente));
    EXPECT_TRUE(interrotto.contains(VocStr(415) + "\r\n\r\n" + VocStr(647) + " 99"));
    EXPECT_EQ(Interruzione, 0);
    EXPECT_FALSE(LavoroInCorso.inCorso);
}
