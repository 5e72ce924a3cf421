// What the import changes or leaves out is always said: cuts, refused lines, control
// characters; and what it keeps, it keeps whole.
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

std::string s(const QStringList& l) { return l.join(" | ").toStdString(); }

// Small files: a header (lines 1 and 2), the lines of the test from line 3, TRLR.
class Fedelta : public GedcomFixture {
protected:
    QString file(const QStringList& righe) {
        QStringList tutte = {"0 HEAD", "1 CHAR UTF-8"};
        tutte << righe << "0 TRLR";
        return scriviGed("prova.ged", tutte);
    }
    void importaRighe(const QStringList& righe) {
        importa(file(righe));
        ASSERT_EQ(EsitoAnnullato, 0);
    }
    // The report's entries of these texts as "line:text:detail".
    static QStringList segnalate(std::initializer_list<int> testi) {
        QStringList out;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            if (std::find(testi.begin(), testi.end(), e.testo) != testi.end())
                out << QStringLiteral("%1:%2:%3").arg(e.riga).arg(e.testo).arg(e.dettaglio);
        return out;
    }
};

}  // namespace

// A line whose level cannot be read ("001") is reported; the record stays open and the
// lines after it are imported as their own levels say.
TEST_F(Fedelta, AnUnreadableLevelDoesNotEndTheRecord) {
    importaRighe({"0 @A@ INDI", "1 NAME Ann /Lee/", "001 BIRT", "1 OCCU farmer", "2 PLAC Pisa", "0x NOTE", "1 RELI none"});
    EXPECT_EQ(s(segnalate({int(MotivoGedcom::Illeggibile)})),
              s({"5:1922:001 BIRT", "8:1922:0x NOTE"}));
    EXPECT_TRUE(Righe("I0").contains("OCCU:30000000:I0:farmer"));
    EXPECT_TRUE(Righe("I0").contains("PLAC:30100000:30000000:Pisa"));
    EXPECT_TRUE(Righe("I0").contains("RELI:40000000:I0:none"));
}

// "1 @X1@ NOTE text": an xref where the tag should be is reported and not written, with
// the lines under it.
TEST_F(Fedelta, AnXrefInPlaceOfTheTagIsReportedAndLeftOut) {
    importaRighe({"0 @A@ INDI", "1 NAME Ann /Lee/", "1 @X1@ NOTE text", "2 CONT more", "1 OCCU farmer"});
    EXPECT_EQ(s(segnalate({int(MotivoGedcom::TagConXref)})), s({"5:1928:1 @X1@ NOTE text (2 " + VocStr(1941) + ")"}));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo LIKE '@%' OR TagNota LIKE '%more%'"), 0);
    EXPECT_TRUE(Righe("I0").contains("OCCU:30000000:I0:farmer"));
}

// Control characters inside a value become blanks, and the line is reported.
TEST_F(Fedelta, ControlCharactersAreReplacedAndReported) {
    const QString nul = QString(QChar(0));
    importaRighe({"0 @A@ INDI", "1 NAME Ann /Lee/", "1 OCCU far" + nul + "mer" + QChar(0x7F), "1 RELI a\tb",
                  "1 NOTE x" + QString(QChar(27)) + "y"});
    EXPECT_TRUE(Righe("I0").contains("OCCU:30000000:I0:far mer "));
    EXPECT_TRUE(Righe("I0").contains("RELI:40000000:I0:a\tb"));  // tab is text
    EXPECT_EQ(Campo("I0", 50000000, "TagNota"), "x y");
    const QStringList r = segnalate({int(ProblemaGedcom::Controllo)});
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("5:1808:")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("7:1808:")) << r[1].toStdString();
}

// A value under OBJE, REPO, SUBM, SUBN, ANCI or DESI continued on CONC and CONT lines is
// kept whole in one place.
TEST_F(Fedelta, AContinuedValueUnderAPointerTagStaysWhole) {
    importaRighe({"0 @A@ INDI", "1 NAME Ann /Lee/", "1 OBJE a file name", "2 CONC .jpg", "1 REPO the archive", "2 CONT of Pisa",
                  "1 ANCI x", "2 CONC y", "1 OBJE @O1@", "0 @O1@ OBJE", "1 FILE o.jpg"});
    EXPECT_EQ(Campo("I0", 30000000, "TagNota"), "a file name.jpg");
    EXPECT_EQ(Campo("I0", 30000000, "TagTesto"), QVariant());
    EXPECT_EQ(Campo("I0", 40000000, "TagNota"), "the archive\r\nof Pisa");
    EXPECT_EQ(Campo("I0", 50000000, "TagNota"), "xy");
    EXPECT_EQ(Campo("I0", 60000000, "TagTesto"), "O0");
}

// Nothing fitting the largest text size is cut: the columns are widened to the longest
// value first, and said so. Beyond that size a date held as text keeps its stored form
// cut and the date as written whole in TagNota: nothing is lost, and it is not listed; a
// longer short value is kept whole in TagNota, a longer name whole in a NAME row (the
// list's column holds it fitted); a tag keeps 15 characters, and is listed. Values that
// fit, and long texts, are not listed.
TEST_F(Fedelta, EveryCutIsReportedWithItsLengths) {
    LunghezzaMassimaTesto = 30;
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(30);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(30);");
    const QString lungo(40, 'x'), lunghissimo(260, 'y'), valore(300, 'v');
    importaRighe({"0 @A@ INDI", "1 NAME Bartholomew Maximilian /Fitzgerald-Worthington/", "1 _ABCDEFGHIJKLMNOPQRS value",
                  "1 OCCU 1234567890123456789012345", "2 CONC 6789012345", "1 OCCU fits", "1 NOTE " + lungo,
                  "1 EVEN", "2 DATE (" + lunghissimo + ")", "1 RELI " + valore, "0 @B@ INDI",
                  "1 NAME " + lunghissimo + " /" + lungo + "/"});
    // In the order the rows are written: a tag at once, a row when the next begins.
    EXPECT_EQ(s(segnalate({TestoValoreTagliato})), s({"5:1929:_ABCDEFGHIJKLMNOPQRS: 20 → 15"}));
    EXPECT_EQ(s(segnalate({1945})), s({"0:1945:Dati.TagTesto: 30 → 255", "0:1945:Individuo.Nome: 30 → 255"}));
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 255);
    EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 255);
    EXPECT_EQ(Campo("I0", 30000000, "TagTipo"), "_ABCDEFGHIJKLMN");
    EXPECT_EQ(Campo("I0", 40000000, "TagTesto"), "1234567890123456789012345" "6789012345");
    EXPECT_EQ(Campo("I0", 70100000, "TagTesto").toString().size(), 255);
    EXPECT_EQ(Campo("I0", 70100000, "TagNota"), "(" + lunghissimo + ")");
    EXPECT_EQ(Campo("I0", 80000000, "TagTesto"), QVariant());
    EXPECT_EQ(Campo("I0", 80000000, "TagNota"), valore);
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I0'").toString(),
              "Bartholomew Maximilian /Fitzgerald-Worthington/");
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").toString().size(), 255);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'NAME'").toString(),
              lunghissimo + " /" + lungo + "/");
}

// The header names each of its submitters once, though it points to the one that also
// follows it; so does any record.
TEST_F(Fedelta, TheHeaderGetsOneRowPerSubmitter) {
    importa(scriviGed("prova.ged", {"0 HEAD", "1 SUBM @U1@", "0 @U1@ SUBM", "1 NAME Ann", "0 @S1@ SOUR", "1 TITL t",
                                    "0 @N1@ NOTE n", "1 SUBM @U1@", "0 TRLR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H1' AND TagTipo = 'SUBM'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H1' AND TagTipo = 'SUBM' AND TagTesto = 'M1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S0' AND TagTipo = 'SUBM' AND TagTesto = 'M1'"), 1);
    // A record naming the header's submitter itself gets no second row for it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'N0' AND TagTipo = 'SUBM'"), 1);
}

// The check lists the same cuts and refused lines as the import, line by line.
TEST_F(Fedelta, TheCheckReportsTheSameCutsAndRefusedLinesAsTheImport) {
    LunghezzaMassimaTesto = 30;
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(30);");
    DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(30);");
    ArchivioCorrente = archivio;
    const QString lungo(40, 'x'), lunghissimo(260, 'y');
    const QString f = file({"0 @A@ INDI", "1 NAME Bartholomew Maximilian /Fitzgerald-Worthington/",
                            "1 _ABCDEFGHIJKLMNOPQRS value", "001 BAD", "1 OCCU 1234567890123456789012345", "2 CONC 6789012345",
                            "1 @X1@ NOTE text", "1 EVEN", "2 DATE (" + lunghissimo + ")", "1 OBJE a long file name that is long",
                            "2 CONC er.jpg", "0 @N@ NOTE " + lungo, "0 @B@ INDI", "1 NAME " + lunghissimo,
                            "1 RELI " + lunghissimo});
    QString p = f;
    const QString relazione = GedControlla(true, p, true).value_or(QString());
    importa(f);
    ASSERT_EQ(EsitoAnnullato, 0);
    int voci = 0;
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni) {
        if (e.testo != TestoValoreTagliato && e.testo != int(MotivoGedcom::TagConXref) &&
            e.testo != int(MotivoGedcom::Illeggibile))
            continue;
        ++voci;
        EXPECT_TRUE(relazione.contains(TestoSegnalazione(e))) << TestoSegnalazione(e).toStdString();
    }
    // The tag beyond the largest size; the date, the name and the short values are kept.
    EXPECT_EQ(voci, 3);
    EXPECT_EQ(relazione.count(VocStr(TestoValoreTagliato)), 1);
}

// A second program opening an archive in use gets message 367; the archive stays as it was.
TEST_F(Fedelta, AnArchiveInUseByAnotherProgramGivesMessage367) {
    const QString f = file({"0 @A@ INDI", "1 NAME Ann /Lee/"});
    DbArchivio->Close();
    const QByteArray prima = LeggiFile(archivio);
    sqlite3* altro = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(archivio).constData(), &altro), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(altro, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT COUNT(*) FROM Dati; COMMIT;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    ui->messages.clear();
    importa(f);
    sqlite3_close(altro);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{367});
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(LeggiFile(archivio), prima);
}
