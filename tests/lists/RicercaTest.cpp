#include "lists/PaginaProva.h"
#include "lists/Ricerca.h"
#include "platform/jet/Jet.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RicercaTesti : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
    }
    static Colpo colpo(const QString& id, qint64 chiave = -1) {
        return {id, QString(), chiave < 0 ? QString() : id + "!" + QString::number(chiave)};
    }
    QString archivio;
    PaginaProva p;
};

}  // namespace

TEST_F(RicercaTesti, NamesContainingTheTextAnAccentedLetterStandsForAnyOne) {
    Persona("I1", "Mario /D'Amico/");
    Persona("I2", "Anna /Damico/");
    Persona("I3", "luca /d'amico/");
    Persona("I4", "Nicolò /Bianchi/");
    Persona("I5", "Nicola /Verdi/");
    Persona("I6", "Nico /Rossi/");
    p.cerca(1, "D'Amico");
    EXPECT_EQ(p.righe(), (QStringList{"I1|Mario /D'Amico/|", "I3|luca /d'amico/|"}));
    EXPECT_EQ(p.titolo2, NomeTag("NAME"));
    EXPECT_EQ(p.stato(), "2 " + VocStr(507));
    p.cerca(1, "Nicolò");
    EXPECT_EQ(p.testi(), (QStringList{"I4", "I5"}));
    // With "&Non" the names that lack the text.
    p.non = true;
    p.cerca(1, "nicol");
    EXPECT_EQ(p.testi(), (QStringList{"I1", "I2", "I3", "I6"}));
}

TEST_F(RicercaTesti, ANameIsFoundWithoutItsAccentsAndWithoutRegardToCase) {
    Persona("I1", "Louis /d'Orléans/");
    Persona("I2", "Marie /ORLEANS/");
    Persona("I3", "Jean /Orlando/");
    Persona("I4", "Zoë /Müller-Lüdenscheidt/");
    Persona("I5", "Åsa /Ångström/");
    struct Caso {
        const char* testo;
        QStringList attesi;
    };
    const Caso casi[] = {
        {"orleans", {"I1", "I2"}},
        {"ORLÉANS", {"I1", "I2"}},
        {"Orléans", {"I1", "I2"}},
        {"d'orle", {"I1"}},
        {"zoe", {"I4"}},
        {"muller-ludenscheidt", {"I4"}},
        {"angstrom", {"I5"}},
        {"asa /ang", {"I5"}},
    };
    for (const Caso& c : casi) {
        p.non = false;
        p.cerca(1, QString::fromUtf8(c.testo));
        EXPECT_EQ(p.testi(), c.attesi) << c.testo;
    }
}

TEST_F(RicercaTesti, TextInValuesOrNotesAPercentSignIsLiteral) {
    Riga("I1", "NOTE", 30100000, {}, "50% di sconto");
    Riga("I2", "OCCU", 30200000, {}, "500 lire");
    Riga("S1", "TEXT", 10000000, {}, QVariant(), "sconto del 50%");
    Riga("S2", "TEXT", 20000000, {}, "5_0", QVariant());
    p.cerca(0, "50%");
    EXPECT_EQ(p.righe(), (QStringList{"I1|NOTE|I1!30100000", "S1|TEXT|S1!10000000"}));
    EXPECT_EQ(p.titolo2, VocStr(736));
    p.cerca(0, "5_");
    EXPECT_EQ(p.testi(), QStringList{"S2"});
}

TEST_F(RicercaTesti, NegationFindsRowsWithAValueOrNoteLackingTheTextNeverRowsWithNeither) {
    Riga("I1", "NAME", 10000000, {}, "Rossi", QVariant());              // has it
    Riga("I2", "NAME", 10000000, {}, "Bianchi", QVariant());            // value lacks it
    Riga("I3", "NOTE", 10000000, {}, QVariant(), QVariant());           // neither
    Riga("I4", "NOTE", 10000000, {}, QVariant(), "Verdi");              // note lacks it
    Riga("I5", "NOTE", 10000000, {}, "Rossi", "Verdi");                 // note lacks it
    Riga("I6", "NOTE", 10000000, {}, "Rossi", "Rossi");                 // both have it
    p.non = true;
    p.cerca(0, "ross");
    EXPECT_EQ(p.testi(), (QStringList{"I2", "I4", "I5"}));
}

TEST_F(RicercaTesti, TagSearchRefusesTheFrameAndTheRecordsThemselves) {
    p.colpi = {colpo("I9", 10000000)};
    p.stati << "prima";
    struct Caso {
        QString testo;
        int messaggio;
    } casi[] = {{"head", 208}, {"HEAD", 208}, {"Trlr", 208}, {"cont", 208}, {"CONC", 208}, {"famS", 208}, {"famc", 208},
                {"INDI", 10064}, {"fam", 10064}};
    for (const Caso& c : casi) {
        ui->messages.clear();
        p.cerca(2, c.testo);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio}) << qPrintable(c.testo);
        EXPECT_EQ(p.testi(), QStringList{"I9"});
        EXPECT_EQ(p.stati, QStringList{"prima"});
        EXPECT_EQ(p.barraStato, 0);
    }
    // Delete mode refuses them the same way.
    ui->messages.clear();
    p.testo = "HEAD";
    CercaEsegui(p, 2, true);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{208});
    EXPECT_EQ(p.testi(), QStringList{"I9"});
}

TEST_F(RicercaTesti, TagHitsAreKeyedAndTheirSecondColumnFollowsTheTag) {
    Riga("I12", "NOTE", 30100000, {}, "", "una nota lunga");
    Riga("I13", "NOTE", 30100000, {}, "breve", "ignorata");
    Riga("I12", "DATE", 30200000, {}, "1 GEN 1900");
    Riga("I12", "OCCU", 30300000, {}, QVariant());
    p.cerca(2, "note");
    EXPECT_EQ(p.righe(), (QStringList{"I12|una nota lunga|I12!30100000", "I13|breve|I13!30100000"}));
    EXPECT_EQ(p.titolo2, VocStr(330));
    p.cerca(2, "date");
    EXPECT_EQ(p.righe(), QStringList{"I12|DATE|I12!30200000"});
    p.cerca(2, "OCC");
    EXPECT_EQ(p.righe(), QStringList{"I12||I12!30300000"});
}

TEST_F(RicercaTesti, PediListsThePedigreeLinksWithTheirKindInWords) {
    Figlio("I1", "F1", "A");
    Figlio("I2", "F1", "B");
    Figlio("I3", "F1", "F");
    Figlio("I4", "F1", "S");
    Figlio("I5", "F1", "X");
    Figlio("I6", "F1", "");
    Figlio("I7", "F1", QVariant());
    p.cerca(2, "pedi");
    EXPECT_EQ(p.righe(), (QStringList{"I1|" + VocStr(146) + "|", "I2|" + VocStr(145) + "|", "I3|" + VocStr(147) + "|",
                                      "I4|" + VocStr(148) + "|", "I5||"}));
}

TEST_F(RicercaTesti, RecordsNothingPointsToAreListedByKind) {
    Riga("S1", "TITL", 10000000, {}, "Citata");
    Riga("S2", "TITL", 10000000, {}, "Sola");
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "nota sola");
    Riga("R1", "NAME", 10000000, {}, "Archivio");
    Riga("o4", "TITL", 10000000, {}, "Foto");
    Riga("I1", "SOUR", 30000000, {}, "S1");
    Riga("S2", "REPO", 20000000, {}, "r1");   // pointers compare without case
    Riga("I2", "NAME", 10000000, {}, "Solo");
    p.cerca(3);
    EXPECT_EQ(p.righe(), (QStringList{"N1|" + VocStr(249) + "|N1!", "o4|" + VocStr(250) + "|o4!", "S2|" + VocStr(248) + "|S2!"}));
    EXPECT_EQ(p.titolo2, VocStr(463));
}

TEST_F(RicercaTesti, IndividualsWithoutAnyLink) {
    Persona("I1", "Solo /Uno/");
    Persona("I2", "Sposo /Due/");
    Persona("I3", "Figlio /Tre/");
    ConiugeIn("I2", "F1");
    Figlio("I3", "F1");
    p.cerca(4);
    EXPECT_EQ(p.righe(), QStringList{"I1|Solo /Uno/|"});
}

TEST_F(RicercaTesti, MissingFilesAWindowsPathIsLookedForByItsName) {
    const QString cartella = QFileInfo(archivio).absolutePath();
    QFile f(cartella + "/presente.jpg");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    Riga("O1", "FILE", 10000000, {}, QVariant(), cartella + "/presente.jpg");
    Riga("O2", "FILE", 10000000, {}, QVariant(), "C:\\Foto\\presente.jpg");
    p.cerca(5);
    EXPECT_TRUE(p.colpi.empty());
    EXPECT_EQ(p.stato(), "0 " + VocStr(507));
    Riga("O3", "FILE", 10000000, {}, QVariant(), "C:\\Foto\\manca.jpg");
    Riga("O4", "FILE", 10000000, {}, QVariant(), cartella + "/manca.jpg");
    Riga("O5", "FILE", 10000000, {}, QVariant(), QVariant());
    p.cerca(5);
    EXPECT_EQ(p.righe(), (QStringList{"O3|C:\\Foto\\manca.jpg|O3!10000000", "O4|" + cartella + "/manca.jpg|O4!10000000",
                                      "O5||O5!10000000"}));
}

TEST_F(RicercaTesti, EqualValueIgnoresCaseOfEveryLetterAndKeepsTheDatabaseOrder) {
    Riga("I3", "SURN", 10000000, {}, "ROSSI");
    Riga("I1", "SURN", 10000000, {}, "Rossi");
    Riga("I2", "SURN", 10000000, {}, "Rossini");
    Riga("I4", "PLAC", 20000000, {}, "ÉTÉ");
    Riga("I5", "PLAC", 20000000, {}, QVariant());
    p.cerca(6, "rossi");
    EXPECT_EQ(p.righe(), (QStringList{"I3|SURN|I3!10000000", "I1|SURN|I1!10000000"}));
    p.cerca(6, "été");
    EXPECT_EQ(p.testi(), QStringList{"I4"});
    // "&Non": the rows with a value that differs; a row without value is not one.
    p.non = true;
    p.cerca(6, "rossi");
    EXPECT_EQ(p.testi(), (QStringList{"I2", "I4"}));
}

TEST_F(RicercaTesti, AnyTypedTextIsSearchedAsAPatternAndNeverBreaksTheStatement) {
    Riga("I1", "NOTE", 10000000, {}, "x'); DROP TABLE Dati; --[a");
    for (const QString t : {"'); DROP TABLE Dati; --", "'", "''", "[", "]", "[a", "\"", "*", "?", "\\", "%"}) {
        p.cerca(0, t);
        EXPECT_NE(p.stato(), "Errore") << qPrintable(t);
        p.cerca(6, t);
        EXPECT_NE(p.stato(), "Errore") << qPrintable(t);
        p.cerca(1, t);
        EXPECT_NE(p.stato(), "Errore") << qPrintable(t);
    }
    p.cerca(0, "'); DROP TABLE Dati; --");
    EXPECT_EQ(p.testi(), QStringList{"I1"});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 1);
}

TEST_F(RicercaTesti, AnEmptyTextOrNoKindChangesNothing) {
    p.colpi = {colpo("I9")};
    for (int tipo : {0, 1, 2, 6}) {
        p.cerca(tipo, "   ");
        EXPECT_EQ(p.testi(), QStringList{"I9"}) << tipo;
    }
    p.cerca(kNessunTipo, "Rossi");
    p.cerca(-1, "Rossi");
    EXPECT_EQ(p.testi(), QStringList{"I9"});
    EXPECT_TRUE(p.stati.isEmpty());
    EXPECT_TRUE(p.registro.isEmpty());
    EXPECT_EQ(p.barraStato, 0);
}

TEST_F(RicercaTesti, AnArchiveThatCannotBeOpenedChangesNothing) {
    p.colpi = {colpo("I9")};
    p.testo = "Rossi";
    ArchivioRicerca = env.path("Data/manca.rdb");
    CercaEsegui(p, 1, false);
    EXPECT_EQ(p.testi(), QStringList{"I9"});
    EXPECT_TRUE(p.stati.isEmpty());
    EXPECT_EQ(p.barraStato, 1);
}

TEST_F(RicercaTesti, NarrowingRunsOnePassPerEarlierHitFirstOneFirst) {
    Riga("A", "NAME", 10000000, {}, "Rossi");
    Riga("A", "NAME", 20000000, {}, "Rossi bis");   // another row of A: not within hit A
    Riga("B", "NAME", 10000000, {}, "Bianchi");
    Riga("C", "NOTE", 30000000, {}, QVariant(), "da Rossi");
    p.colpi = {colpo("A", 10000000), colpo("B", 10000000), colpo("C", 30000000)};
    p.e = true;
    p.cerca(0, "rossi");
    EXPECT_EQ(p.registro, (QStringList{"-A", "+A", "-B", "-C", "+C"}));
    EXPECT_EQ(p.righe(), (QStringList{"A|NAME|A!10000000", "C|NOTE|C!30000000"}));
    EXPECT_EQ(p.stato(), "2 " + VocStr(507));
}

TEST_F(RicercaTesti, AnAbortDuringNarrowingLeavesTheHitsNotYetNarrowed) {
    Riga("A", "NAME", 10000000, {}, "Rossi");
    Riga("B", "NAME", 10000000, {}, "Rossi");
    Riga("C", "NAME", 10000000, {}, "Rossi");
    p.colpi = {colpo("B", 10000000), colpo("C", 10000000), colpo("A", 10000000)};
    p.e = true;
    p.dopoLotto = [] { Interruzione = 1; };
    p.cerca(0, "rossi");
    EXPECT_EQ(p.registro, (QStringList{"-B", "+B"}));
    EXPECT_EQ(p.testi(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(RicercaTesti, ClearingEWhileTheEngineYieldsEndsTheNarrowing) {
    Riga("A", "NAME", 10000000, {}, "Rossi");
    Riga("B", "NAME", 10000000, {}, "Rossi");
    p.colpi = {colpo("A", 10000000), colpo("B", 10000000)};
    p.e = true;
    p.dopoLotto = [this] { p.e = false; };
    p.cerca(0, "rossi");
    EXPECT_EQ(p.registro, (QStringList{"-A", "+A"}));
    EXPECT_EQ(p.testi(), (QStringList{"A", "B"}));
}

TEST_F(RicercaTesti, EWithAnEmptyListOrAKindWithoutRestrictionIsAPlainSearch) {
    ConiugeIn("I1", "F1");
    ConiugeIn("I2", "F1");
    ConiugeIn("I3", "F2");
    Riga("I1", "NAME", 10000000, {}, "Rossi");
    p.e = true;
    p.cerca(0, "rossi");
    EXPECT_EQ(p.registro, (QStringList{"clear", "+I1"}));
    p.registro.clear();
    p.colpi = {colpo("X1"), colpo("X2"), colpo("X3")};
    p.cerca(15);
    EXPECT_EQ(p.registro, (QStringList{"clear", "+F2 F1"}));
    EXPECT_EQ(p.righe(), (QStringList{"F2|1|", "F1|2|"}));
}

TEST_F(RicercaTesti, NarrowingPedigreeAndUnreferencedHitsRestrictsTheirOwnRows) {
    Figlio("I1", "F1", "A");
    Figlio("I2", "F1", "B");
    Riga("S1", "TITL", 10000000, {}, "Sola");
    Riga("S2", "TITL", 10000000, {}, "Sola anche");
    p.e = true;
    p.colpi = {colpo("I2")};
    p.cerca(2, "PEDI");
    EXPECT_EQ(p.righe(), QStringList{"I2|" + VocStr(145) + "|"});
    p.colpi = {{"S2", "", "S2!"}};
    p.cerca(3);
    EXPECT_EQ(p.testi(), QStringList{"S2"});
    EXPECT_NE(p.stato(), "Errore");
}

TEST_F(RicercaTesti, AStatementTheDatabaseRefusesEndsWithErroreAndKeepsTheHits) {
    Riga("A", "NAME", 10000000, {}, "Rossi");
    Riga("B", "NAME", 10000000, {}, "Rossi");
    p.colpi = {colpo("A", 10000000), colpo("B", 10000000)};
    p.e = true;
    bool rotto = false;
    p.dopoLotto = [&] {
        if (rotto) return;
        rotto = true;
        DbArchivio->Execute("ALTER TABLE Dati RENAME TO DatiAltrove");
    };
    p.cerca(0, "rossi");
    DbArchivio->Execute("ALTER TABLE DatiAltrove RENAME TO Dati");
    EXPECT_EQ(p.stato(), "Errore");
    EXPECT_EQ(p.testi(), (QStringList{"A", "B"}));
    EXPECT_TRUE(p.ordinamento);
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(RicercaTesti, StatusCountsEveryHundredthHitAndKindsUpToFiveEndSorted) {
    DbArchivio->BeginTrans();
    for (int i = 250; i >= 1; --i) Persona(QString("I%1").arg(i, 3, 10, QChar('0')), "Rossi");
    DbArchivio->CommitTrans();
    const int cedute = ui->yields;
    p.cerca(1, "ross");
    EXPECT_EQ(p.stati.front(), "Ricerca in corso");
    EXPECT_TRUE(p.stati.contains(VocStr(504) + " 100 " + VocStr(505)));
    EXPECT_TRUE(p.stati.contains(VocStr(504) + " 200 " + VocStr(505)));
    EXPECT_EQ(p.stato(), "250 " + VocStr(507));
    EXPECT_GE(ui->yields - cedute, 4);
    EXPECT_EQ(p.testi().front(), "I001");
    EXPECT_EQ(p.testi().back(), "I250");
    EXPECT_TRUE(p.ordinamento);
}

// The rows a statement gives, fields joined, in its order.
static QStringList RigheIstruzione(const std::optional<IstruzioneRicerca>& i) {
    QStringList out;
    if (!i) return out;
    const std::unique_ptr<jet::Statement> s = DbArchivio->Prepare(i->sql);
    s->bindAll(i->valori);
    while (s->step()) out << s->text(0) + "|" + s->text(1) + "|" + s->text(2) + "|" + s->text(3);
    return out;
}

TEST_F(RicercaTesti, TagSearchOverListedTagsGivesTheRowsOfTheTagMatchInTheirOrder) {
    // Tags in both cases and mixed, accented ones in both cases, tags that contain others,
    // a row without tag and rows whose order by row differs from their order by tag.
    int chiave = 10000000;
    for (const char* tag : {"PLAC", "NOTE", "plac", "_PLAC_X", "ÉVÉN", "événement", "Plac", "DATE", "NOTE", "PLA", "événement"}) {
        Riga(QString("I%1").arg(chiave / 10000000), QString::fromUtf8(tag), chiave, {}, QString::number(chiave), "n");
        chiave += 10000000;
    }
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagKey) VALUES ('I99', NULL, 5)");
    struct Caso {
        const char* testo;
        bool non;
    } casi[] = {{"PLAC", false}, {"plac", true}, {"é", false}, {"É", true}, {"p?a", false}, {"[NP]*", false},
                {"ZZZ", false}, {"ZZZ", true}, {"*", false}};
    for (const Caso& c : casi) {
        const QString testo = QString::fromUtf8(c.testo);
        const QStringList attese = RigheIstruzione(IstruzioneDi(2, testo, c.non, std::nullopt));
        EXPECT_EQ(RigheIstruzione(IstruzioneTagElencati(*DbArchivio, testo, c.non)), attese) << c.testo << c.non;
        if (QString(c.testo) != "ZZZ" || c.non) EXPECT_FALSE(attese.isEmpty()) << c.testo << c.non;
    }
}
