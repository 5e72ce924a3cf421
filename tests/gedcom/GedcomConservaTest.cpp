// What the archive can hold comes back as it was read: line breaks of short values,
// the lines under family links, PEDI as written, pointers that text continues, dates
// continued on CONT lines, ASSO to a family; what it cannot hold is reported with the
// lines that went with it, by the import and by the check alike.
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomEsporta.h"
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

using namespace stirpo;
using namespace stirpo::test;

namespace {

std::string s(const QStringList& l) { return l.join(" | ").toStdString(); }

class Conserva : public GedcomFixture {
protected:
    QString file(const QStringList& righe) {
        QStringList tutte = {"0 HEAD", "1 CHAR UTF-8"};
        tutte << righe << "0 TRLR";
        return scriviGed("prova.ged", tutte);
    }
    // The lines of the UTF-8 export of the open archive ("Tutto" with every submission
    // unless asked otherwise), byte-order mark and line ends taken off.
    QStringList esporta(quint8 modo = 1, qint32 tipi = 10) {
        OpzioniEsportazione o;
        o.Modo = modo;
        o.Tipi = tipi;
        o.Utf8 = true;
        o.File = env.path("esportato.ged");
        EXPECT_TRUE(EsportaGedcom(o).scritto);
        QByteArray b = LeggiFile(o.File);
        if (b.startsWith("\xEF\xBB\xBF")) b = b.mid(3);
        QStringList righe = Utf8InUnicode(b).split(QStringLiteral("\r\n"));
        if (!righe.isEmpty() && righe.back().isEmpty()) righe.removeLast();
        return righe;
    }
    QStringList importaEdEsporta(const QString& percorso, quint8 modo = 1, qint32 tipi = 10) {
        importa(percorso);
        EXPECT_EQ(EsitoAnnullato, 0);
        return esporta(modo, tipi);
    }
    // The report's entries as "line:text:detail", of the texts asked for (all when none).
    static QStringList segnalate(std::initializer_list<int> testi = {}) {
        QStringList out;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            if (testi.size() == 0 || std::find(testi.begin(), testi.end(), e.testo) != testi.end())
                out << QStringLiteral("%1:%2:%3").arg(e.riga).arg(e.testo).arg(e.dettaglio);
        return out;
    }
    // Every row of the individuals and families of the open archive as tag, value and
    // long text, in record and key order (the IDs left out).
    static QStringList valori() {
        QStringList out;
        auto rs = DbArchivio->OpenRecordset("SELECT TagTipo, TagTesto, TagNota FROM Dati WHERE TagIndiId LIKE 'I%' OR "
                                            "TagIndiId LIKE 'F%' ORDER BY TagIndiId, TagKey");
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Fields(0).toString() + '=' + rs.Fields(1).toString() + '|' + rs.Fields(2).toString();
        return out;
    }
};

// The lines that follow a given one, as many as asked.
QStringList dopo(const QStringList& righe, const QString& riga, qsizetype quante) {
    const qsizetype i = righe.indexOf(riga);
    if (i < 0) return {};
    return righe.mid(i, quante + 1);
}

}  // namespace

// ADDR, TITL, AUTH and PUBL continued on CONT lines come back with CONT at the same
// places; TagTesto keeps them on one line for the windows. A value changed since (an
// editor writes TagTesto) is written as it is now.
TEST_F(Conserva, LineBreaksOfShortValuesComeBackAsContLines) {
    importa(file({"0 @I1@ INDI", "1 NAME A /B/", "1 RESI", "2 ADDR 3098 W Executive Pkwy", "3 CONT Lehi, UT 84043",
                  "3 CONT USA", "0 @S1@ SOUR", "1 TITL Parish", "2 CONT register", "1 AUTH One", "2 CONT two",
                  "2 CONC and more", "1 PUBL Printed", "2 CONT in Pisa"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Campo("I0", 30100000, "TagTesto"), "3098 W Executive Pkwy Lehi, UT 84043 USA");
    EXPECT_EQ(Campo("I0", 30100000, "TagNota"), "3098 W Executive Pkwy\r\nLehi, UT 84043\r\nUSA");
    EXPECT_EQ(Campo("S0", 20000000, "TagTesto"), "One twoand more");
    const QStringList righe = esporta();
    EXPECT_EQ(s(dopo(righe, "2 ADDR 3098 W Executive Pkwy", 2)),
              s({"2 ADDR 3098 W Executive Pkwy", "3 CONT Lehi, UT 84043", "3 CONT USA"}));
    EXPECT_EQ(s(dopo(righe, "1 TITL Parish", 1)), s({"1 TITL Parish", "2 CONT register"}));
    EXPECT_EQ(s(dopo(righe, "1 AUTH One", 1)), s({"1 AUTH One", "2 CONT twoand more"}));
    EXPECT_EQ(s(dopo(righe, "1 PUBL Printed", 1)), s({"1 PUBL Printed", "2 CONT in Pisa"}));

    DbArchivio->Execute("UPDATE Dati SET TagTesto = 'Via Roma 1' WHERE TagIndiId = 'I0' AND TagKey = 30100000");
    const QStringList cambiata = esporta();
    const qsizetype i = cambiata.indexOf("2 ADDR Via Roma 1");
    ASSERT_GE(i, 0);
    EXPECT_FALSE(cambiata.value(i + 1).startsWith("3 CONT"));
    EXPECT_FALSE(cambiata.contains("3 CONT Lehi, UT 84043"));
}

// NOTE and SOUR under an individual's FAMC and FAMS lines stay under them; a PEDI
// comes back as written; a PEDI the link kind gives back as read takes no row; a kind
// changed since gives way to the kind's own line.
TEST_F(Conserva, LinesUnderFamilyLinksComeBackUnderThem) {
    importa(file({"0 @I1@ INDI", "1 NAME A /B/", "1 FAMC @F1@", "2 PEDI birth", "2 NOTE raised by an aunt", "3 CONT later",
                  "2 SOUR @S1@", "3 PAGE 4", "1 FAMS @F2@", "2 NOTE married twice", "1 FAMC @F3@", "2 PEDI Adopted",
                  "1 OCCU smith", "0 @S1@ SOUR", "1 TITL Book", "0 @F1@ FAM", "1 MARR", "0 @F2@ FAM", "1 MARR", "0 @F3@ FAM",
                  "1 MARR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(segnalate({int(MotivoGedcom::PediSenzaFamc), int(MotivoGedcom::ContinuaSenzaRiga)}), QStringList());
    // Rows for the two links with lines under them, none for the third.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I0' AND TagTipo IN ('FAMC', 'FAMS')"), 2);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE FamFiglioId = 'F0'"), "B");
    const QStringList righe = esporta();
    EXPECT_EQ(s(dopo(righe, "1 FAMC @F0@", 5)),
              s({"1 FAMC @F0@", "2 PEDI birth", "2 NOTE raised by an aunt", "3 CONT later", "2 SOUR @S0@", "3 PAGE 4"}));
    EXPECT_EQ(s(dopo(righe, "1 FAMS @F1@", 1)), s({"1 FAMS @F1@", "2 NOTE married twice"}));
    EXPECT_EQ(s(dopo(righe, "1 FAMC @F2@", 1)), s({"1 FAMC @F2@", "2 PEDI Adopted"}));

    DbArchivio->Execute("UPDATE RelFigli SET TipoFamId = 'F' WHERE FamFiglioId = 'F0'");
    EXPECT_EQ(s(dopo(esporta(), "1 FAMC @F0@", 3)), s({"1 FAMC @F0@", "2 PEDI Foster", "2 NOTE raised by an aunt", "3 CONT later"}));
}

// A text goes on CONC lines only where a line has no room left.
TEST_F(Conserva, ConcOnlyWhereTheLineIsFull) {
    const QString lunga(240, u'x');
    const QString lunghissima = QString(300, u'y');
    const QStringList righe = importaEdEsporta(file({"0 @I1@ INDI", "1 NAME A /B/", "1 NOTE " + lunga, "1 NOTE " + lunghissima}));
    EXPECT_TRUE(righe.contains("1 NOTE " + lunga));
    const qsizetype i = righe.indexOf(QRegularExpression("^1 NOTE y+$"));
    ASSERT_GE(i, 0);
    EXPECT_TRUE(righe[i + 1].startsWith("2 CONC y"));
    EXPECT_EQ(righe[i].size() + righe[i + 1].size() - 14, 300);
}

// The faults of the reliability runs, each on its fixture.
TEST_F(Conserva, ContinuedDatesKeepTheirTextAndADateOnlyOnItsContLineIsADate) {
    const QStringList righe = importaEdEsporta(TestData("reliability/date-cont.ged"));
    EXPECT_TRUE(righe.contains("2 DATE 5 MAY 1960")) << s(righe);
    EXPECT_EQ(righe.filter("in the morning").size(), 1) << s(righe);
    EXPECT_EQ(righe.filter("or so").size(), 1) << s(righe);
}

TEST_F(Conserva, APointerContinuedByTextKeepsItsPointer) {
    const QStringList righe = importaEdEsporta(TestData("reliability/pointer-cont.ged"));
    EXPECT_EQ(s(dopo(righe, "2 SOUR @S0@", 1)), s({"2 SOUR @S0@", "3 CONT see page 4"}));
    EXPECT_EQ(s(dopo(righe, "1 NOTE @N0@", 1)), s({"1 NOTE @N0@", "2 CONC  more"}));
    EXPECT_TRUE(righe.contains("0 @N0@ NOTE A note"));
}

TEST_F(Conserva, FamiliesAreExportedFromAnArchiveWithoutIndividuals) {
    const QStringList righe = importaEdEsporta(TestData("reliability/families-without-persons.ged"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    // Its husband and wife are not in the file: pointers to them make no member rows.
    EXPECT_EQ(s(dopo(righe, "0 @F0@ FAM", 2)), s({"0 @F0@ FAM", "1 MARR", "2 DATE 1 JAN 1900"}));
}

TEST_F(Conserva, AnAssoWithTypeFamPointsToTheFamily) {
    const QStringList righe = importaEdEsporta(TestData("reliability/asso-fam.ged"));
    EXPECT_EQ(s(dopo(righe, "1 ASSO @F0@", 2)), s({"1 ASSO @F0@", "2 TYPE FAM", "2 RELA Witness"}));
    EXPECT_EQ(segnalate({int(MotivoGedcom::PuntatoreSenzaRecord)}), QStringList());
    EXPECT_EQ(LeggiContatore("NumIndividui"), 2);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 1);
}

TEST_F(Conserva, NoPointerNamesASubmissionLeftOutOfTheFile) {
    importa(TestData("reliability/subn-pointer.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    // The standard file holds the archive's own submission alone.
    const QStringList standard = esporta(0, 0);
    EXPECT_TRUE(standard.filter(QRegularExpression("^0 @C\\d+@ SUBN$")).isEmpty() ||
                standard.filter(QRegularExpression("^0 @C\\d+@ SUBN$")) == QStringList({"0 @C0@ SUBN"}));
    for (const QString& r : standard)
        if (r.contains(QRegularExpression("^\\d+ SUBN @"))) EXPECT_EQ(r, "1 SUBN @C0@");
    EXPECT_FALSE(standard.contains("1 SUBN @C2@"));
    // With every submission, the individual's pointer and its submission are there.
    const QStringList tutte = esporta(1, 10);
    EXPECT_TRUE(tutte.contains("1 SUBN @C2@"));
    EXPECT_TRUE(tutte.contains("0 @C2@ SUBN"));
}

// Texts beginning and ending with "@" come back the same through an export and a
// second import, never as pointers nor with half their at signs.
TEST_F(Conserva, TextsBetweenAtSignsComeBackAsTexts) {
    for (const char* nome : {"reliability/value-at-both-ends.ged", "reliability/pointer-tag-text-at.ged"}) {
        SCOPED_TRACE(nome);
        archivio = apriArchivioNuovo(QString(nome).section('/', 1) + ".primo.rdb");
        importaEdEsporta(TestData(nome));
        const QStringList primo = valori();
        const QString esportato = env.path(QString(nome).section('/', 1));
        ASSERT_TRUE(QFile::copy(env.path("esportato.ged"), esportato));
        archivio = apriArchivioNuovo(QString(nome).section('/', 1) + ".secondo.rdb");
        importa(esportato);
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(s(valori()), s(primo));
    }
    EXPECT_TRUE(valori().contains("CHIL=@I5@@x@|"));
}

// A value of a pointer tag written without at signs that reads as an ID (CHIL H26) stays
// a text: written back as it came, it names no record after a second import either.
TEST_F(Conserva, TextsOfPointerTagsThatReadAsIdsStayTexts) {
    archivio = apriArchivioNuovo("testo-id.primo.rdb");
    const QStringList righe = importaEdEsporta(TestData("reliability/pointer-tag-text-id.ged"));
    for (const char* riga : {"1 ALIA I9", "1 WIFE I7", "1 CHIL H26"}) EXPECT_TRUE(righe.contains(riga)) << riga;
    EXPECT_EQ(righe.filter(QRegularExpression("^1 CHIL @I[0-9]+@$")).size(), 1);
    const QStringList primo = valori();
    EXPECT_TRUE(primo.contains("CHIL=|H26")) << s(primo);
    const QString esportato = env.path("testo-id.ged");
    ASSERT_TRUE(QFile::copy(env.path("esportato.ged"), esportato));
    archivio = apriArchivioNuovo("testo-id.secondo.rdb");
    importa(esportato);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(s(valori()), s(primo));
    // The only child is the one named by a pointer; the texts made no one.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 2);
}

// A tag of other characters than A-Z, 0-9 and "_" is kept as read and reported, a byte-
// order mark in it too.
TEST_F(Conserva, IrregularTagsAreKeptAndReported) {
    const QStringList righe = importaEdEsporta(TestData("reliability/bom-in-tag-min.ged"));
    EXPECT_EQ(segnalate({TestoTagIrregolare}), QStringList({"4:1942:<U+FEFF>0"}));
    EXPECT_TRUE(righe.contains("1 " + QString(QChar(0xFEFF)) + "0")) << s(righe);

    archivio = apriArchivioNuovo("minuscole.rdb");
    const QStringList altre = importaEdEsporta(file({"0 @I1@ INDI", "1 NAME A /B/", "1 _my-tag x", "1 Occu smith"}));
    EXPECT_EQ(segnalate({TestoTagIrregolare}), QStringList({"5:1942:_my-tag", "6:1942:Occu"}));
    EXPECT_TRUE(altre.contains("1 _my-tag x"));
    EXPECT_TRUE(altre.contains("1 Occu smith"));
}

// The smallest fixtures of the fuzzing runs: no crash, and what is imported comes back.
TEST_F(Conserva, MinimalFixturesImportAndExport) {
    for (const char* nome : {"reliability/date-cont-min.ged", "reliability/pointer-cont-min.ged",
                             "reliability/subn-pointer-min.ged", "reliability/pointer-tag-text-at-min.ged"}) {
        SCOPED_TRACE(nome);
        archivio = apriArchivioNuovo(QString(nome).section('/', 1) + ".rdb");
        importa(TestData(nome));
        if (EsitoAnnullato == 0) esporta();
    }
}

// Bad input: records of kinds the archive lacks, however long, lines deeper than the
// keys, continuations of what cannot continue: each reported with the lines that went
// with it, by the import and the check alike, and nothing else lost.
TEST_F(Conserva, WhatCannotBeKeptIsReportedWithItsLines) {
    QStringList righe = {"0 @P1@ _PLAC"};  // line 3
    for (int i = 0; i < 1500; ++i) righe << "1 PLAC Roma" << "2 MAP";  // 4..3003
    righe << "0 @I1@ INDI" << "1 NAME A /B/" << "1 NOTE n" << "2 A x" << "3 B x" << "4 C x" << "5 D x" << "6 E x" << "7 F x"
          << "8 G too deep" << "9 H under it" << "9 I under it"  // 3004..3015, G at 3013
          << "1 SEX M" << "2 CONT x"                              // 3016, 3017
          << "1 FAMC @F1@" << "2 CONT x"                          // 3018, 3019
          << "1 OCCU smith";                                      // 3020
    const QString f = file(righe);
    QString p = f;
    const QString controllo = GedControlla(true, p, true).value_or(QString());
    importa(f);
    ASSERT_EQ(EsitoAnnullato, 0);
    const QString lines = ' ' + VocStr(TestoRigheInTutto) + ')';
    // The sex goes on on its CONT line ("M x"), cut to the column's one character.
    EXPECT_EQ(segnalate({int(MotivoGedcom::RecordIgnoto), int(MotivoGedcom::TroppoProfonda), TestoValoreTagliato,
                         int(MotivoGedcom::ContinuaSenzaRiga)}),
              QStringList({"3:1910:0 @P1@ _PLAC (3001" + lines, "3013:1911:8 G too deep (3" + lines,
                           "3019:1917:2 CONT x", "3016:1929:" + DettaglioTaglio(u"SEX", 3, 1)}));
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
        if (e.testo == int(MotivoGedcom::RecordIgnoto) || e.testo == int(MotivoGedcom::TroppoProfonda))
            EXPECT_TRUE(controllo.contains(TestoSegnalazione(e))) << TestoSegnalazione(e).toStdString();
    EXPECT_TRUE(Righe("I0").contains("OCCU:50000000:I0:smith")) << s(Righe("I0"));
    EXPECT_EQ(Campo("I0", 30111111, "TagTipo"), "F");
}

// The sex column holds one character: a longer value is cut, and said, by the import
// and the check alike.
TEST_F(Conserva, ALongerSexValueIsReportedAsCut) {
    const QString f = file({"0 @I1@ INDI", "1 NAME A /B/", "1 SEX male"});
    QString p = f;
    const QString controllo = GedControlla(true, p, true).value_or(QString());
    importa(f);
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(segnalate({TestoValoreTagliato}), QStringList({"5:1929:" + DettaglioTaglio(u"SEX", 4, 1)}));
    EXPECT_TRUE(controllo.contains(TestoSegnalazione(UltimaImportazioneGedcom().segnalazioni.value(0))));
    EXPECT_EQ(DbArchivio->Scalar("SELECT Sesso FROM Individuo"), "m");
}

// Event records keep their links through an import, an export and an import of the export:
// the _HIST line by which an individual, a family or a group names one takes that record's
// new ID, as the event records themselves are numbered on from the archive's counter.
TEST_F(Conserva, LinksToEventRecordsFollowTheirNewIds) {
    importa(file({"0 @I1@ INDI", "1 NAME Anna /Bianchi/", "1 _HIST @E2@", "1 _HIST @E1@", "0 @F1@ FAM", "1 HUSB @I1@",
                  "1 _HIST @E2@", "0 @G1@ _GROUP", "1 NAME Coro", "1 _HIST @E1@", "0 @E1@ EVEN", "1 TYPE Fiera",
                  "1 DATE 1 JAN 1900", "0 @E2@ _HIST", "1 TYPE Festa", "1 PLAC Roma"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    // Each link as "record:type of the event it names", in record and key order.
    auto legami = [] {
        QStringList out;
        auto rs = DbArchivio->OpenRecordset(
            "SELECT d.TagIndiId, (SELECT t.TagTesto FROM Dati t WHERE t.TagIndiId = d.TagTesto AND t.TagTipo = 'TYPE') "
            "FROM Dati d WHERE d.TagTipo = '_HIST' ORDER BY d.TagIndiId, d.TagKey");
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toString().left(1) + ':' + rs.Fields(1).toString();
        return out;
    };
    const QStringList attesi = {"F:Festa", "G:Fiera", "I:Festa", "I:Fiera"};
    EXPECT_EQ(legami(), attesi);
    const QStringList righe = esporta();
    for (const QString& r : righe.filter(QRegularExpression("^1 _HIST ")))
        EXPECT_TRUE(righe.contains("0 " + r.mid(8) + " _HIST")) << r.toStdString();
    // The export read back into the same archive: new IDs, the same links.
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'E%' OR TagTipo = '_HIST'");
    importa(scriviGed("ritorno.ged", righe));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(legami(), attesi);
}

namespace {

// A value with its CONC and CONT lines from the first line of the export, from da on,
// that starts with the text asked for ("1 NAME"), CONT as a line break; "" for none.
QString ValoreContinuato(const QStringList& righe, const QString& inizio, qsizetype da = 0) {
    qsizetype i = da;
    while (i < righe.size() && !righe[i].startsWith(inizio + ' ') && righe[i] != inizio) ++i;
    if (i >= righe.size()) return {};
    const int livello = righe[i].section(' ', 0, 0).toInt();
    QString valore = righe[i].mid(inizio.size() + 1);
    const QString conc = QString::number(livello + 1) + " CONC", cont = QString::number(livello + 1) + " CONT";
    for (++i; i < righe.size(); ++i) {
        if (righe[i].startsWith(conc)) valore += righe[i].mid(conc.size() + 1);
        else if (righe[i].startsWith(cont)) valore += '\n' + righe[i].mid(cont.size() + 1);
        else break;
    }
    return valore;
}

// The values of the lines of a record ("0 @I0@ INDI") that start so, each with its
// continuation, in file order.
QStringList ValoriContinuati(const QStringList& righe, const QString& record, const QString& inizio) {
    QStringList out;
    for (qsizetype i = righe.indexOf(record) + 1; i > 0 && i < righe.size() && !righe[i].startsWith("0 "); ++i)
        if (righe[i].startsWith(inizio + ' ')) out << ValoreContinuato(righe, inizio, i);
    return out;
}

}  // namespace

// A first name longer than the list's column: the column shows it fitted, a NAME row
// keeps it whole, and the export writes it whole as the person's NAME, on CONC lines;
// nothing is reported cut. Renamed since, the person's NAME is the new name and the
// long one stays a further NAME.
TEST_F(Conserva, AFirstNameLongerThanTheColumnComesBackWhole) {
    const QString percorso = TestData("safety/name-over-255.ged");
    const QList<QByteArray> linee = RigheFile(percorso);
    const QString intero = QString::fromUtf8(linee[3].mid(7) + linee[4].mid(7));
    const QString secondo = QString::fromUtf8(linee[5].mid(7) + linee[6].mid(7));
    ASSERT_GT(intero.size(), 255);
    const QStringList righe = importaEdEsporta(percorso);
    EXPECT_EQ(segnalate({TestoValoreTagliato}), QStringList());
    const QString nome = DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I0'").toString();
    EXPECT_LE(nome.size(), 255);
    EXPECT_EQ(nome, NomeInColonna(intero, 255));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I0' AND TagTipo = 'NAME' AND TagNota = ?", {intero}), 1);
    EXPECT_EQ(ValoriContinuati(righe, "0 @I0@ INDI", "1 NAME"), QStringList({intero, secondo}));
    EXPECT_TRUE(righe.value(righe.indexOf("0 @I0@ INDI") + 1).startsWith("1 NAME Aname part"));
    for (const QString& r : righe) EXPECT_LE(r.toUtf8().size() + 2, 255) << r.toStdString();

    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Ann /Roe/' WHERE IndiId = 'I0'");
    EXPECT_EQ(ValoriContinuati(esporta(), "0 @I0@ INDI", "1 NAME"), QStringList({"Ann /Roe/", secondo, intero}));
}

// A value given on CONT and CONC lines is the value: SEX too. One the sex column cannot
// hold whole is kept as far as it goes and reported, by the import and the check alike.
TEST_F(Conserva, ASexGivenOnContinuationLinesIsKept) {
    const struct {
        QStringList righe;
        const char* sesso;
        QStringList segnalate;
    } casi[] = {
        {{"0 @I1@ INDI", "1 NAME Ann /Roe/", "1 SEX", "2 CONC F"}, "F", {}},
        {{"0 @I1@ INDI", "1 NAME Ann /Roe/", "1 SEX", "2 CONT M"}, "M", {}},
        {{"0 @I1@ INDI", "1 NAME Ann /Roe/", "1 SEX X"}, "X", {}},
        {{"0 @I1@ INDI", "1 NAME Ann /Roe/", "1 SEX F", "2 CONC emale"},
         "F",
         {"5:1929:" + DettaglioTaglio(u"SEX", 6, 1)}},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.righe.join(" | ").toStdString());
        archivio = apriArchivioNuovo(QString("sesso%1.rdb").arg(&c - casi));
        QString f = file(c.righe);
        const QString controllo = GedControlla(true, f, true).value_or(QString());
        const QStringList righe = importaEdEsporta(f);
        EXPECT_EQ(DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = 'I0'").toString(), c.sesso);
        EXPECT_TRUE(righe.contains(QStringLiteral("1 SEX ") + c.sesso));
        EXPECT_EQ(segnalate(), c.segnalate);
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            EXPECT_TRUE(controllo.contains(TestoSegnalazione(e))) << TestoSegnalazione(e).toStdString();
    }
}

// A date's blanks at its end are no part of it, in the archive and in the file; a phrase
// of any length is written whole, on CONC lines, with its closing bracket; a phrase
// after a whole date stays.
TEST_F(Conserva, DatesComeBackAsWritten) {
    EXPECT_TRUE(importaEdEsporta(TestData("safety/date-trailing-blank.ged")).contains("2 DATE 12"));
    EXPECT_EQ(Campo("I0", 30100000, "TagNota"), "12");

    archivio = apriArchivioNuovo("frase.rdb");
    const QString percorso = TestData("safety/date-long-phrase.ged");
    const QString frase = QString::fromUtf8(RigheFile(percorso)[5].mid(7));
    ASSERT_GT(frase.size(), 400);
    const QStringList righe = importaEdEsporta(percorso);
    EXPECT_EQ(ValoreContinuato(righe, "2 DATE").toUpper(), frase.toUpper());
    for (const QString& r : righe) EXPECT_LE(r.toUtf8().size() + 2, 255) << r.toStdString();

    const struct { const char* scritta; const char* esportata; } casi[] = {
        {"15 Nov 1037 (?)", "15 NOV 1037 (?)"},
        {"  abt 1850  ", "  ABT 1850"},
        {"INT 1850 (about @@ home)", "INT 1850 (about @@ home)"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.scritta);
        archivio = apriArchivioNuovo(QString("data%1.rdb").arg(&c - casi));
        const QStringList r = importaEdEsporta(file({"0 @I1@ INDI", "1 NAME A /B/", "1 BIRT", QString("2 DATE ") + c.scritta}));
        EXPECT_EQ(ValoreContinuato(r, "2 DATE"), c.esportata);
    }
}

// A date phrase too long for the text column keeps its stored form cut and the date as
// written whole: nothing is lost, and neither the check nor the import says it was cut.
TEST_F(Conserva, ADatePhraseKeptWholeIsNotReportedAsCut) {
    QString percorso = TestData("safety/date-long-phrase.ged");
    const QString frase = QString::fromUtf8(RigheFile(percorso)[5].mid(7));
    ASSERT_GT(frase.size(), 255);
    const QString controllo = GedControlla(true, percorso, true).value_or(QString());
    EXPECT_FALSE(controllo.isEmpty());
    EXPECT_FALSE(controllo.contains(VocStr(TestoValoreTagliato))) << controllo.toStdString();
    const QStringList righe = importaEdEsporta(percorso);
    EXPECT_EQ(segnalate({TestoValoreTagliato}), QStringList());
    EXPECT_EQ(Campo("I0", 30100000, "TagNota").toString().toUpper(), frase.toUpper());
    EXPECT_EQ(ValoreContinuato(righe, "2 DATE").toUpper(), frase.toUpper());
}

// Of a record's change stamps the latest is kept, whichever comes first in the file; each
// other one is reported with the lines under it, and the file gets the one kept. Times of
// the same day compare as times: 10:00:00 is later than 9:05:00.
TEST_F(Conserva, ARecordKeepsItsLatestChangeStampAndReportsTheOthers) {
    const QStringList persona = {"0 @I1@ INDI", "1 NAME A /B/"};
    const QStringList vecchio = {"1 CHAN", "2 DATE 1 JAN 2001"};
    const QStringList nuovo = {"1 CHAN", "2 DATE 8 FEB 2021", "3 TIME 20:09:51"};
    const QStringList mattina = {"1 CHAN", "2 DATE 8 FEB 2021", "3 TIME 07:00:00"};
    const auto ged = [&](const char* nome, const QStringList& righe) {
        return scriviGed(nome, QStringList({"0 HEAD", "1 CHAR UTF-8"}) + righe + QStringList({"0 TRLR"}));
    };
    const QStringList dieci = {"1 CHAN", "2 DATE 3 MAR 2001", "3 TIME 10:00:00"};
    const struct {
        QString file;
        QStringList segnalate;
        QStringList tenuto = {"1 CHAN", "2 DATE 8 FEB 2021", "3 TIME 20:09:51"};
    } casi[] = {
        {TestData("safety/two-chan.ged"), {"5:20400:1 JAN 2001"}},
        {ged("nuovo.ged", persona + nuovo + vecchio), {"8:20400:1 JAN 2001"}},
        {ged("tre.ged", persona + vecchio + nuovo + mattina), {"5:20400:1 JAN 2001", "10:20400:8 FEB 2021 07:00:00"}},
        {TestData("safety/chan-same-day.ged"), {"12:20400:3 MAR 2001 9:05:00"}, dieci},
        {ged("nove.ged", persona + QStringList{"1 CHAN", "2 DATE 3 MAR 2001", "3 TIME 9:05:00"} + dieci),
         {"5:20400:3 MAR 2001 9:05:00"}, dieci},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file.toStdString());
        archivio = apriArchivioNuovo(QString("cambi%1.rdb").arg(&c - casi));
        const QStringList righe = importaEdEsporta(c.file);
        EXPECT_EQ(segnalate({TestoCambioSuperato}), c.segnalate);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I0' AND TagTipo = 'CHAN'"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I0' AND TagTipo IN ('DATE', 'TIME')"), 2);
        EXPECT_EQ(s(dopo(righe, "1 CHAN", 2)), s(c.tenuto));
        EXPECT_EQ(righe.count("1 CHAN"), 1);
    }
}
