// A GEDCOM file imported in the character set it was written in: UTF-8 that the header
// does not name, ANSEL's marks and its bytes without meaning, UTF-16 without byte-order
// mark; and what came in goes out again in a UTF-8 export.
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomLettura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/TestEnv.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class CodificaGedcom : public GedcomFixture {
protected:
    QString nome() { return DbArchivio->Scalar(QStringLiteral("SELECT Nome FROM Individuo")).toString(); }
    // The value of the only row of a tag, short or long.
    QString valore(const QString& tag) {
        const QVariantList p{tag};
        const QString testo = DbArchivio->Scalar(QStringLiteral("SELECT TagTesto FROM Dati WHERE TagTipo = ?"), p).toString();
        return testo.isEmpty() ? DbArchivio->Scalar(QStringLiteral("SELECT TagNota FROM Dati WHERE TagTipo = ?"), p).toString()
                               : testo;
    }
    QVector<int> voci() {
        QVector<int> out;
        for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni) out << s.testo;
        return out;
    }
    // The archive written as a UTF-8 GEDCOM file; its text.
    QString esportaUtf8() {
        OpzioniEsportazione o;
        o.Modo = 1;
        o.Tipi = 10;
        o.Utf8 = true;
        o.File = env.path(QStringLiteral("esportato.ged"));
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        return QString::fromUtf8(LeggiFile(o.File));
    }
};

}  // namespace

// The same name and note, written in UTF-8 or in code page 1252, with or without a
// CHAR line, come in alike; UTF-8 the header does not name is reported, once, and so is
// the code page a file without CHAR was read in.
TEST_F(CodificaGedcom, Utf8WithoutCharIsReadAsUtf8) {
    const QString zoe = QString::fromUtf8("Zoë /Åsgard/");
    const QString cafe = QString::fromUtf8("café …");
    const QString cp1252 = env.path("cp1252.ged");
    ScriviFile(cp1252, "0 HEAD\r\n1 SOUR X\r\n0 @I1@ INDI\r\n1 NAME Zo\xEB /\xC5sgard/\r\n1 NOTE caf\xE9 \x85\r\n0 TRLR\r\n");
    const QString dichiarato = env.path("dichiarato.ged");
    ScriviFile(dichiarato,
               "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME " + zoe.toUtf8() + "\r\n1 NOTE " + cafe.toUtf8() + "\r\n0 TRLR\r\n");
    struct Caso {
        QString file;
        QVector<int> voci;
    };
    const Caso casi[] = {
        {TestData("safety/utf8-without-char.ged"), {int(ProblemaGedcom::Utf8SenzaChar)}},
        // The code page a file without CHAR is read in is named.
        {cp1252, {int(ProblemaGedcom::PaginaLetta)}},
        {dichiarato, {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        archivio = apriArchivioNuovo(QFileInfo(c.file).fileName() + ".rdb");
        importa(c.file);
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(nome(), zoe);
        EXPECT_EQ(valore("NOTE"), cafe);
        EXPECT_EQ(voci(), c.voci);
        if (!c.voci.isEmpty()) {
            // One line for the file as a whole, in the report shown before the question.
            EXPECT_EQ(UltimaImportazioneGedcom().segnalazioni[0].riga, 0);
            EXPECT_TRUE(UltimaImportazioneGedcom().relazione.contains(VocStr(c.voci[0])));
        }
        const QString esportato = esportaUtf8();
        EXPECT_TRUE(esportato.contains("1 NAME " + zoe + "\r\n")) << esportato.toStdString();
        EXPECT_TRUE(esportato.contains("1 NOTE " + cafe + "\r\n")) << esportato.toStdString();
        DbArchivio->Close();
    }
}

// ANSEL's underscore and right cedilla come in as the marks they are, after their letter,
// and go out so in UTF-8; nothing is reported.
TEST_F(CodificaGedcom, AnselMarksOfTheFixture) {
    importa(TestData("safety/ansel-marks.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    const QString nomeAtteso = QString::fromUtf8("BB\u0332 /DD\u0332/");
    const QString occupazione = QString::fromUtf8("ax\u031C");
    EXPECT_EQ(nome(), nomeAtteso);
    EXPECT_EQ(valore("OCCU"), occupazione);
    EXPECT_TRUE(voci().isEmpty());
    const QString esportato = esportaUtf8();
    EXPECT_TRUE(esportato.contains("1 NAME " + nomeAtteso + "\r\n")) << esportato.toStdString();
    EXPECT_TRUE(esportato.contains("1 OCCU " + occupazione + "\r\n")) << esportato.toStdString();
}

// A byte ANSEL gives no meaning comes in as U+FFFD, and its line is in the report.
TEST_F(CodificaGedcom, AnselByteWithoutMeaningIsReported) {
    const QString file = env.path("senza-voce.ged");
    ScriviFile(file, "0 HEAD\r\n1 CHAR ANSEL\r\n0 @I1@ INDI\r\n1 NAME Anna /Rossi/\r\n1 OCCU x\xAFy\r\n0 TRLR\r\n");
    importa(file);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(valore("OCCU"), QString::fromUtf8("x\uFFFDy"));
    ASSERT_EQ(voci(), QVector<int>{int(ProblemaGedcom::AnselSenzaVoce)});
    EXPECT_EQ(UltimaImportazioneGedcom().segnalazioni[0].riga, 5);
}

// A UTF-16 file without byte-order mark gets the message that names its encoding, as
// one with the mark does, little and big endian; nothing is written.
TEST_F(CodificaGedcom, Utf16WithoutMarkIsRefusedByName) {
    // The shared UTF-16 sample without its mark, and the same text big endian.
    const QByteArray conMarca = LeggiFile(GedcomSample("555SAMPLE16LE.GED"));
    ASSERT_TRUE(conMarca.startsWith("\xFF\xFE"));
    const QString testo = QStringDecoder(QStringDecoder::Utf16LE)(conMarca.sliced(2));
    ASSERT_TRUE(testo.startsWith("0 HEAD"));
    const std::pair<QByteArray, QString> casi[] = {
        {conMarca.sliced(2), "UTF-16/UCS-2 little endian"},
        {QStringEncoder(QStringEncoder::Utf16BE)(testo), "UTF-16/UCS-2 big endian"},
    };
    const QByteArray prima = byteArchivio();
    for (const auto& [contenuto, codifica] : casi) {
        SCOPED_TRACE(codifica.toStdString());
        const QString file = env.path("senza-marca.ged");
        ScriviFile(file, contenuto);
        ui->messages.clear();
        importa(file);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{673});
        EXPECT_TRUE(ui->messages[0].text.contains(codifica));
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(byteArchivio(), prima);
    }
}

// A file in the DOS or the Macintosh character set its header names comes in as written,
// with CR LF or CR line ends, and says nothing; a character set the program does not know
// is read as ANSI (code page 1252) and named on one line of the report.
TEST_F(CodificaGedcom, EveryCharacterSetAHeaderNamesIsRead) {
    const QString ignoto = env.path("ignoto.ged");
    ScriviFile(ignoto, "0 HEAD\r\n1 GEDC\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR KLINGON\r\n0 @I1@ INDI\r\n"
                       "1 NAME Ren\xE9 /Dupr\xE9/\r\n1 BIRT\r\n2 PLAC Espa\xF1" "a\r\n0 TRLR\r\n");
    struct Caso {
        QString file;
        QStringList nomi;
        QVector<int> voci;
    };
    const Caso casi[] = {
        {TestData("safety/charset-ibmpc.ged"), {QString::fromUtf8("John C. /Frémont/"), QString::fromUtf8("Hans /Müller/")}, {}},
        {TestData("safety/charset-macintosh.ged"), {QString::fromUtf8("René /Dupré/")}, {}},
        // Read in the ANSI code page, which the report's first line names.
        {ignoto, {QString::fromUtf8("René /Dupré/")}, {int(ProblemaGedcom::PaginaLetta), int(ProblemaGedcom::CharIgnoto)}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        archivio = apriArchivioNuovo(QFileInfo(c.file).fileName() + ".rdb");
        importa(c.file);
        ASSERT_EQ(EsitoAnnullato, 0);
        QStringList nomi;
        jet::Recordset rs = DbArchivio->OpenRecordset(QStringLiteral("SELECT Nome FROM Individuo ORDER BY rowid"));
        for (; !rs.Eof(); rs.MoveNext()) nomi << rs.Fields(0).toString();
        EXPECT_EQ(nomi, c.nomi);
        EXPECT_EQ(valore("PLAC"), QString::fromUtf8("España"));
        EXPECT_EQ(voci(), c.voci);
        if (!c.voci.isEmpty()) {
            EXPECT_EQ(UltimaImportazioneGedcom().segnalazioni[1].riga, 4);
            EXPECT_TRUE(UltimaImportazioneGedcom().relazione.contains("KLINGON"));
        }
        DbArchivio->Close();
    }
}

// A writer that counts bytes cuts a UTF-8 character between a line and its CONC line: the
// character comes back whole, in a name, a note and a value, and nothing is said. A cut
// before a line that is no CONC is still a broken character, and said.
TEST_F(CodificaGedcom, ACharacterSplitByConcComesBackWhole) {
    const QString file = env.path("spezzato.ged");
    ScriviFile(file, "0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Zo\xC3\r\n2 CONC \xAB /Sm\xC3\r\n2 CONC \xB8rrebr\xC3\xB8\x64/\r\n"
                     "1 NOTE costa 5 \xE2\r\n2 CONC \x82\xAC e 3 \xF0\x9F\r\n2 CONC \x98\x80\r\n1 OCCU fabbro \xE2\r\n"
                     "1 RELI x\xC3\r\n2 CONT \xA9\r\n0 TRLR\r\n");
    importa(file);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(nome(), QString::fromUtf8("Zoë /Smørrebrød/"));
    EXPECT_EQ(valore("NOTE"), QString::fromUtf8("costa 5 € e 3 😀"));
    // A line whose last character was cut and that no CONC line continues keeps U+FFFD.
    EXPECT_EQ(valore("OCCU"), QString::fromUtf8("fabbro \uFFFD"));
    QVector<qint64> righe;
    for (const SegnalazioneGedcom& s : UltimaImportazioneGedcom().segnalazioni)
        if (s.testo == int(ProblemaGedcom::Utf8NonValido)) righe << s.riga;
    // The OCCU line, the RELI line and its CONT line, whose byte no character takes.
    EXPECT_EQ(righe, QVector<qint64>({10, 11, 12}));
}
