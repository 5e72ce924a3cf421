// What the import makes of submitters and links the file does not really give: a
// submitter record without lines that nothing names is left out and reported on its line
// (no record's submitter row names it); the anonymous submitters of an import are
// numbered from 1 whatever IDs the missing ones took; a link given twice to a record the
// file lacks is reported at each line as the pointer it is, with the lines under it, in
// the import's report and in the file check.
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomImporta.h"
#include "gedcom/GedcomRighe.h"
#include "gedcom/GedcomStruttura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/GedcomProva.h"
#include "support/RigheProva.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

std::string s(const QStringList& l) { return l.join(" | ").toStdString(); }

class SenzaRecordGedcom : public GedcomFixture {
protected:
    void importaDati(const QString& nome) {
        importa(TestData(nome));
        ASSERT_EQ(EsitoAnnullato, 0);
    }
    // The import's report entries as "line:text".
    static QStringList voci() {
        QStringList out;
        for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
            out << QStringLiteral("%1:%2").arg(e.riga).arg(e.testo);
        return out;
    }
    static QStringList colonna(const QString& sql, const QVariantList& p = {}) {
        QStringList out;
        for (auto rs = DbArchivio->OpenRecordset(sql, p); !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).toString();
        return out;
    }
    // The SUBM rows that name no record of the archive.
    static qint64 mittentiSenzaRecord() {
        return Conta("SELECT COUNT(*) FROM Dati d WHERE d.TagTipo = 'SUBM' AND d.TagTesto IS NOT NULL AND NOT EXISTS "
                     "(SELECT 1 FROM Dati m WHERE m.TagIndiId = d.TagTesto)");
    }
};

}  // namespace

// Two submitter records without lines, one right after the header (whose place in the
// header's list it would take) and one later: nothing names them, so neither is a record
// of the archive; each is reported on its line, and the records take the anonymous one.
TEST_F(SenzaRecordGedcom, ASubmitterWithoutLinesThatNothingNamesIsLeftOutAndReported) {
    importaDati(QStringLiteral("gedcom_mittente_vuoto.ged"));
    EXPECT_EQ(s(voci()), s({QStringLiteral("4:%1").arg(TestoRecordSenzaRighe), QStringLiteral("9:%1").arg(TestoRecordSenzaRighe)}));
    const QStringList mittenti = colonna("SELECT DISTINCT TagIndiId FROM Dati WHERE TagIndiId LIKE 'M%' AND TagIndiId <> 'M0'");
    ASSERT_EQ(mittenti.size(), 1) << s(mittenti);
    const QString anonimo = mittenti[0];
    EXPECT_EQ(colonna("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagTipo = 'NAME'", {anonimo}),
              QStringList{"Mittente anonimo n: " + anonimo.mid(1)});
    // The header, the person and the source each name the anonymous one, once.
    EXPECT_EQ(colonna("SELECT TagTesto FROM Dati WHERE TagTipo = 'SUBM' AND TagIndiId <> 'M0' ORDER BY TagIndiId"),
              QStringList({anonimo, anonimo, anonimo}));
    EXPECT_EQ(mittentiSenzaRecord(), 0);
}

// A submitter without lines that the header names is kept (its own row stands for its
// record line) and is the records' submitter: no anonymous one is made.
TEST_F(SenzaRecordGedcom, ASubmitterWithoutLinesTheHeaderNamesIsKept) {
    importa(scriviGed("nominato.ged", {"0 HEAD", "1 SUBM @U1@", "1 CHAR UTF-8", "0 @U1@ SUBM", "0 @I1@ INDI",
                                       "1 NAME Anna /Rossi/", "0 TRLR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_TRUE(voci().isEmpty()) << s(voci());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTesto LIKE 'Mittente anonimo%'"), 0);
    const QStringList nominati = colonna("SELECT DISTINCT TagTesto FROM Dati WHERE TagTipo = 'SUBM' AND TagIndiId <> 'M0' "
                                         "AND TagTesto IS NOT NULL");
    ASSERT_EQ(nominati.size(), 1) << s(nominati);
    EXPECT_EQ(colonna("SELECT TagTipo FROM Dati WHERE TagIndiId = ?", {nominati[0]}), QStringList{"SUBM"});
    EXPECT_EQ(mittentiSenzaRecord(), 0);
}

// The missing submitters the header, ANCI and DESI point to take M1 to M3; the anonymous
// submitter the import makes is named after its own ID's number, so that two imports into
// one archive give two names, each one record's.
TEST_F(SenzaRecordGedcom, EachAnonymousSubmitterIsNamedAfterItsOwnIdsNumber) {
    importaDati(QStringLiteral("gedcom_mittenti_mancanti.ged"));
    const QString consulta = QStringLiteral("SELECT TagIndiId || ' ' || TagTesto FROM Dati WHERE TagTipo = 'NAME' AND "
                                            "TagIndiId LIKE 'M%' AND TagIndiId <> 'M0' ORDER BY TagIndiId");
    const QStringList primo = colonna(consulta);
    ASSERT_EQ(primo.size(), 1) << s(primo);
    const QString id = primo[0].section(u' ', 0, 0);
    EXPECT_EQ(primo[0], id + " Mittente anonimo n: " + id.mid(1));
    importaDati(QStringLiteral("gedcom_mittenti_mancanti.ged"));
    const QStringList nomi = colonna(consulta);
    ASSERT_EQ(nomi.size(), 2) << s(nomi);
    for (const QString& riga : nomi) {
        const QString proprio = riga.section(u' ', 0, 0);
        EXPECT_EQ(riga, proprio + " Mittente anonimo n: " + proprio.mid(1));
    }
    EXPECT_NE(nomi[0].section(u' ', 1), nomi[1].section(u' ', 1));
    EXPECT_EQ(mittentiSenzaRecord(), 0);
}

// A FAMC, a FAMS and a CHIL each given twice, to records the file lacks: each line is a
// pointer left out, each line under one is left out with it; none is "given already".
TEST_F(SenzaRecordGedcom, ALinkRepeatedToARecordTheFileLacksIsReportedAsAPointerAtEachLine) {
    const QString file = TestData(QStringLiteral("gedcom_legame_ripetuto_mancante.ged"));
    importaDati(QStringLiteral("gedcom_legame_ripetuto_mancante.ged"));
    const QString tolto = QString::number(TestoPuntatoreTolto), sotto = QString::number(TestoRigaConPuntatore);
    QStringList attese;
    for (int n : {5, 7, 10, 11, 15, 16}) attese << QStringLiteral("%1:%2").arg(n).arg(tolto);
    for (int n : {6, 8, 9, 12, 17}) attese << QStringLiteral("%1:%2").arg(n).arg(sotto);
    QStringList lette = voci();
    lette.sort();
    attese.sort();
    EXPECT_EQ(s(lette), s(attese));
    // Nothing of the links stays: Anna is her family's child alone, without rows of them.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo IN ('FAMC', 'FAMS', 'PEDI', 'NOTE', '_FREL')"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 0);
    EXPECT_EQ(colonna("SELECT IndiId FROM RelFigli"), QStringList{"I0"});

    // The file check says the same of the repeats and of the lines under them.
    QString percorso = file;
    const QString relazione = GedControlla(true, percorso, true).value_or(QString());
    ASSERT_FALSE(relazione.isEmpty());
    EXPECT_FALSE(relazione.contains(VocStr(int(MotivoGedcom::LegameRipetuto)))) << relazione.toStdString();
    EXPECT_FALSE(relazione.contains(VocStr(int(MotivoGedcom::SottoRipetuto)))) << relazione.toStdString();
    // Every line the import names, the pointers and each line under them, the check names
    // at the same line with the same text and detail.
    for (const SegnalazioneGedcom& e : UltimaImportazioneGedcom().segnalazioni)
        EXPECT_TRUE(relazione.contains(TestoSegnalazione(e))) << TestoSegnalazione(e).toStdString() << "\n"
                                                              << relazione.toStdString();
    EXPECT_TRUE(relazione.contains(VocStr(TestoRigaConPuntatore) + QStringLiteral(": 2 PEDI birth")));
}

// A link given twice to a record the file has is still one link, said once as such.
TEST_F(SenzaRecordGedcom, ALinkRepeatedToARecordTheFileHasIsStillSaidGivenAlready) {
    importa(scriviGed("doppio.ged", {"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 FAMC @F1@", "2 PEDI birth", "1 FAMC @F1@",
                                     "2 PEDI birth", "0 @F1@ FAM", "1 CHIL @I1@", "0 TRLR"}));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(s(voci()), s({QStringLiteral("6:%1").arg(int(MotivoGedcom::LegameRipetuto)),
                            QStringLiteral("7:%1").arg(int(MotivoGedcom::SottoRipetuto))}));
    QString percorso = env.path(QStringLiteral("doppio.ged"));
    const QString relazione = GedControlla(true, percorso, true).value_or(QString());
    EXPECT_TRUE(relazione.contains(VocStr(int(MotivoGedcom::LegameRipetuto)) + QStringLiteral(": 1 FAMC @F1@")));
    EXPECT_TRUE(relazione.contains(VocStr(int(MotivoGedcom::SottoRipetuto))));
}
