#include "platform/jet/Jet.h"
#include "platform/jet/ScrittureConfermate.h"
#include "support/TestEnv.h"

#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

using namespace stirpo::jet;
using stirpo::test::TestEnv;

namespace {

int errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const JetError& e) {
        return e.number();
    }
    return 0;
}

struct JetFixture : ::testing::Test {
    TestEnv env;
    Workspace ws;
    DatabasePtr db;
    void SetUp() override {
        db = ws.CreateDatabase(env.path("a.rdb"), "segreto");
        db->Execute("CREATE TABLE Dati (TagIndiId TEXT(20), TagTipo TEXT(10), TagKey LONG, TagTesto TEXT(10), TagData1 DATETIME, TagNota MEMO)");
    }
};

}  // namespace

TEST_F(JetFixture, SecondExclusiveOpenIsRefusedAsFileInUse) {
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(env.path("a.rdb"), true, false, "segreto"); }), Err::FileInUse);
    // Another process is refused too, while this one holds the file.
    QProcess p;
    p.start("sqlite3", {env.path("a.rdb"), "BEGIN IMMEDIATE; SELECT 1; COMMIT;"});
    if (p.waitForStarted(3000)) {
        p.waitForFinished(5000);
        EXPECT_NE(p.exitCode(), 0) << "another process could write the open archive";
    }
    db->Close();
    auto again = ws.OpenDatabase(env.path("a.rdb"), true, false, "segreto");
    EXPECT_TRUE(again->isOpen());
}

TEST_F(JetFixture, PasswordIsCheckedAndCanBeChanged) {
    db->Close();
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(env.path("a.rdb"), true, false, "sbagliata"); }), Err::NotAValidPassword);
    auto ok = ws.OpenDatabase(env.path("a.rdb"), true, false, "segreto");
    ok->NewPassword("segreto", "nuova");
    ok->Close();
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(env.path("a.rdb"), true, false, "segreto"); }), Err::NotAValidPassword);
    EXPECT_NO_THROW(ws.OpenDatabase(env.path("a.rdb"), true, false, "nuova"));
    // the file does not hold the password in the clear
    QFile f(env.path("a.rdb"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("nuova"));
}

TEST_F(JetFixture, NotADatabaseAndMissingFile) {
    QFile f(env.path("x.rdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0 HEAD\n1 CHAR ANSEL\n");
    f.close();
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(env.path("x.rdb"), true, false, ""); }), Err::NotADatabase);
    EXPECT_EQ(errorOf([&] { ws.OpenDatabase(env.path("none.rdb"), true, false, ""); }), Err::CouldNotFindFile);
}

TEST_F(JetFixture, RollbackLeavesNoTrace) {
    db->Execute("INSERT INTO Dati (TagIndiId, TagKey) VALUES (?, ?)", {"I1", 10000000});
    ws.BeginTrans();
    db->Execute("INSERT INTO Dati (TagIndiId, TagKey) VALUES (?, ?)", {"I2", 10000000});
    db->Execute("UPDATE Dati SET TagTesto = ? WHERE TagIndiId = ?", {"x", "I1"});
    ws.Rollback();
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
    EXPECT_TRUE(db->Scalar("SELECT TagTesto FROM Dati").isNull());
    // nested: the inner rollback keeps the outer work
    db->BeginTrans();
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I3')");
    db->BeginTrans();
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I4')");
    db->Rollback();
    db->CommitTrans();
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 2);
    EXPECT_EQ(errorOf([&] { db->CommitTrans(); }), Err::TransactionState);
}

// The commits that changed rows are counted: a statement of its own, a transaction; not
// reads, not a transaction that changed nothing, not one rolled back.
TEST_F(JetFixture, CommitsThatChangedRowsAreCounted) {
    const quint64 prima = ScrittureConfermate(*db);
    db->Scalar("SELECT COUNT(*) FROM Dati");
    db->Execute("UPDATE Dati SET TagTesto = 'x' WHERE TagIndiId = 'nessuno'");
    EXPECT_EQ(ScrittureConfermate(*db), prima);
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I1')");
    EXPECT_EQ(ScrittureConfermate(*db), prima + 1);
    db->BeginTrans();
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I2')");
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I3')");
    db->Rollback();
    EXPECT_EQ(ScrittureConfermate(*db), prima + 1);
    db->BeginTrans();
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I4')");
    db->BeginTrans();
    db->Execute("DELETE FROM Dati WHERE TagIndiId = 'I1'");
    db->CommitTrans();
    EXPECT_EQ(ScrittureConfermate(*db), prima + 1);   // the outer one is still open
    db->CommitTrans();
    EXPECT_EQ(ScrittureConfermate(*db), prima + 2);
    db->BeginTrans();
    db->Scalar("SELECT COUNT(*) FROM Dati");
    db->CommitTrans();
    EXPECT_EQ(ScrittureConfermate(*db), prima + 2);
}

TEST_F(JetFixture, TextLongerThanItsColumnIsRefusedNotCut) {
    EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO Dati (TagTesto) VALUES (?)", {QString(11, 'x')}); }), Err::FieldTooSmall);
    db->Execute("INSERT INTO Dati (TagTesto) VALUES (?)", {QString(10, 'x')});
    EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Dati SET TagTesto = TagTesto || 'y'"); }), Err::FieldTooSmall);
    EXPECT_EQ(db->Scalar("SELECT TagTesto FROM Dati").toString(), QString(10, 'x'));
    EXPECT_EQ(db->FieldSize("Dati", "TagTesto"), 10);
    // the size can grow, then shrinking below a stored value is refused
    db->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(20);");
    EXPECT_EQ(db->FieldSize("Dati", "tagtesto"), 20);
    db->Execute("UPDATE Dati SET TagTesto = ?", {QString(15, 'z')});
    EXPECT_EQ(errorOf([&] { db->SetFieldSize("Dati", "TagTesto", 12); }), Err::FieldTooSmall);
    EXPECT_EQ(db->FieldSize("Dati", "TagTesto"), 20);
    // an accented text counts its characters, not its bytes
    db->Execute("UPDATE Dati SET TagTesto = ?", {QString::fromUtf8("àèìòùàèìòùàèìòùàèìòù")});
}

TEST_F(JetFixture, IdsCompareWithoutCase) {
    db->Execute("INSERT INTO Dati (TagIndiId, TagTipo) VALUES (?, ?)", {"I12", "BIRT"});
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?", {"i12"}).toInt(), 1);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'birt'").toInt(), 1);
}

TEST(JetDates, DaySerialsRoundTrip) {
    EXPECT_EQ(DaySerial(1899, 12, 30), 0);
    EXPECT_EQ(DaySerial(1900, 1, 1), 2);
    EXPECT_EQ(DaySerial(1900, 2, 28), 60);
    EXPECT_EQ(DaySerial(1900, 3, 1), 61);
    int y, m, d;
    for (double s : {-657434.0, -1.0, 0.0, 2.0, 60.0, 36526.0, 2958465.0}) {
        ASSERT_TRUE(DateFromSerial(s, &y, &m, &d));
        EXPECT_EQ(DaySerial(y, m, d), s);
    }
    ASSERT_TRUE(DateFromSerial(-657434, &y, &m, &d));
    EXPECT_EQ(y, 100);
    EXPECT_EQ(m, 1);
    EXPECT_EQ(d, 1);
}

TEST_F(JetFixture, DateValuesAndDateFunctions) {
    db->Execute("INSERT INTO Dati (TagIndiId, TagData1) VALUES (?, ?)", {"I1", DaySerial(1850, 3, 15)});
    EXPECT_EQ(db->Scalar("SELECT YEAR(TagData1) FROM Dati").toInt(), 1850);
    EXPECT_EQ(db->Scalar("SELECT MONTH(TagData1) FROM Dati").toInt(), 3);
    EXPECT_EQ(db->Scalar("SELECT DAY(TagData1) FROM Dati").toInt(), 15);
    EXPECT_EQ(db->Scalar("SELECT DATEDIFF('yyyy', TagData1, ?) FROM Dati", {DaySerial(1900, 1, 1)}).toInt(), 50);
    EXPECT_EQ(db->Scalar("SELECT DATEDIFF('d', ?, ?)", {DaySerial(1900, 1, 1), DaySerial(1900, 3, 1)}).toInt(), 59);
}

TEST_F(JetFixture, EngineFunctionsAndDialect) {
    db->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagKey, TagTesto) VALUES ('I1', 'NAME', 10000000, 'Anna')");
    struct Case { const char* sql; QVariant expected; };
    const Case cases[] = {
        {"SELECT LEFT(TagTesto, 2) FROM Dati", "An"},
        {"SELECT RIGHT(TagTesto, 3) FROM Dati", "nna"},
        {"SELECT MID(TagTesto, 2, 2) FROM Dati", "nn"},
        {"SELECT MID(TagTesto, 3) FROM Dati", "na"},
        {"SELECT LEN(TagTesto) FROM Dati", 4},
        {"SELECT JET_INSTR(TagTesto, 'N') FROM Dati", 2},
        {"SELECT JET_INSTR(3, TagTesto, 'n') FROM Dati", 3},
        {"SELECT IIF(TagKey > 5, 'big', 'small') FROM Dati", "big"},
        {"SELECT ISNULL(TagData1) FROM Dati", -1},
        {"SELECT ISNUMERIC('12,5')", -1},
        {"SELECT ISNUMERIC('x12')", 0},
        {"SELECT CSTR(TagKey) FROM Dati", "10000000"},
        {"SELECT CLNG('0.5')", 0},
        {"SELECT CLNG(1333.5)", 1334},
        {"SELECT CLNG(2.5)", 2},
        {"SELECT UCASE(TagTesto) FROM Dati", "ANNA"},
        {"SELECT LCASE(TagTesto) FROM Dati", "anna"},
        {"SELECT TagTesto & '!' FROM Dati", "Anna!"},
        {"SELECT [Dati]![TagTipo] FROM Dati", "NAME"},
        {"SELECT TOP 1 TagTesto FROM Dati ORDER BY TagKey;", "Anna"},
        {"SELECT 'a & b' ", "a & b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        QVariant v = db->Scalar(c.sql);
        EXPECT_EQ(v.toString(), c.expected.toString());
    }
    db->Execute("DELETE Dati.* FROM Dati WHERE TagKey = 10000000");
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 0);
}

// The engine's InStr counts UTF-16 units, as Mid does; SQLite's own instr stays SQLite's,
// counting characters as its substr does, so that the two agree on a name with a
// character beyond the Basic Multilingual Plane.
TEST_F(JetFixture, JetInstrCountsUtf16UnitsAndSqlitesInstrCharacters) {
    const QString nome = QString::fromUtf8("\xF0\x9D\x94\x98x /Rossi/");   // U+1D518, two UTF-16 units
    EXPECT_EQ(db->Scalar("SELECT jet_instr(?, '/')", {nome}).toInt(), 5);
    EXPECT_EQ(db->Scalar("SELECT mid(?, jet_instr(?, '/') + 1)", {nome, nome}).toString(), "Rossi/");
    EXPECT_EQ(db->Scalar("SELECT instr(?, '/')", {nome}).toInt(), 4);
    EXPECT_EQ(db->Scalar("SELECT substr(?, 1, instr(?, '/') - 1)", {nome, nome}).toString(),
              QString::fromUtf8("\xF0\x9D\x94\x98x "));
    // SQLite's instr minds the case; the engine's does not.
    EXPECT_EQ(db->Scalar("SELECT instr('Anna', 'N')").toInt(), 0);
    EXPECT_EQ(db->Scalar("SELECT jet_instr('Anna', 'N')").toInt(), 2);
}

TEST_F(JetFixture, RecordsetReadsAddsEditsAndDeletes) {
    auto rs = db->OpenRecordset("Dati");
    EXPECT_TRUE(rs.Eof());
    rs.AddNew();
    rs.SetField("TagIndiId", "I1");
    rs.SetField("TagKey", 10000000);
    rs.SetField("TagNota", QString(5000, 'n'));
    rs.Update();
    rs.AddNew();
    rs.SetField("TagIndiId", "I2");
    rs.Update();
    rs.Close();

    rs = db->OpenRecordset("SELECT * FROM Dati WHERE TagIndiId = ? ORDER BY TagIndiId", {"i1"});
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("TagNota").toString().size(), 5000);
    EXPECT_EQ(rs.Fields(2).toInt(), 10000000);
    rs.Edit();
    rs.SetField("TagTesto", "nuovo");
    rs.Update();
    EXPECT_EQ(rs.Fields("TagTesto").toString(), "nuovo");
    EXPECT_EQ(db->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = 'I1'").toString(), "nuovo");
    rs.Delete();
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);

    auto joined = db->OpenRecordset("SELECT COUNT(*) AS n FROM Dati");
    EXPECT_EQ(joined.Fields("n").toInt(), 1);
    EXPECT_EQ(errorOf([&] { joined.Edit(); }), Err::NotUpdatable);
    EXPECT_EQ(errorOf([&] { joined.Fields("nessuno"); }), Err::FieldNotFound);
}

TEST_F(JetFixture, TableDefsHideInternalTablesAndKeepOrder) {
    db->Execute("ALTER TABLE Dati ADD COLUMN Extra BYTE NOT NULL");
    auto defs = db->TableDefs();
    ASSERT_EQ(defs.size(), 1);
    EXPECT_EQ(defs[0].Name, "Dati");
    QStringList names;
    for (const auto& f : defs[0].Fields) names << f.Name;
    EXPECT_EQ(names, QStringList({"TagIndiId", "TagTipo", "TagKey", "TagTesto", "TagData1", "TagNota", "Extra"}));
    EXPECT_EQ(defs[0].field("TagKey").Type, FieldType::Long);
    EXPECT_EQ(defs[0].field("TagNota").Type, FieldType::Memo);
    EXPECT_EQ(defs[0].field("Extra").Type, FieldType::Byte);
}

TEST_F(JetFixture, ClosedDatabaseIsNoLongerValidAndWorkspaceForgetsIt) {
    EXPECT_EQ(ws.Databases().size(), 1);
    EXPECT_EQ(ws.Databases()[0]->Name(), QFileInfo(env.path("a.rdb")).absoluteFilePath());
    db->Close();
    EXPECT_EQ(errorOf([&] { db->Name(); }), Err::ObjectInvalid);
    EXPECT_EQ(ws.Databases().size(), 0);
}

TEST_F(JetFixture, AttachReachesAnotherDatabaseAndChecksItsPassword) {
    auto other = ws.CreateDatabase(env.path("b.rdb"), "altra");
    other->Execute("CREATE TABLE Tags (TagId TEXT(10))");
    other->Execute("INSERT INTO Tags VALUES (?)", {"BIRT"});
    other->Close();
    EXPECT_EQ(errorOf([&] { db->Attach(env.path("b.rdb"), "modulo", "segreto"); }), Err::NotAValidPassword);
    db->Attach(env.path("b.rdb"), "modulo", "altra");
    EXPECT_EQ(db->Scalar("SELECT TagId FROM modulo.Tags").toString(), "BIRT");
    db->Detach("modulo");
}

TEST_F(JetFixture, CompactWritesACopyAndRefusesAnExistingTarget) {
    db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I1')");
    db->Close();
    ws.CompactDatabase(env.path("a.rdb"), env.path("c.rdb"), "segreto");
    auto c = ws.OpenDatabase(env.path("c.rdb"), true, false, "segreto");
    EXPECT_EQ(c->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
    EXPECT_EQ(errorOf([&] { ws.CompactDatabase(env.path("a.rdb"), env.path("c.rdb"), "segreto"); }), Err::DuplicateObject);
}

// The objects of a table as the engine keeps them: what a bulk load must give back.
static QStringList schemaOf(Database& db, const QString& table) {
    QStringList out;
    auto st = db.Prepare("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master WHERE tbl_name = ? AND sql IS NOT NULL ORDER BY name");
    st->bind(0, table);
    while (st->step()) out << st->text(0);
    return out;
}

TEST_F(JetFixture, TransactionGuardRollsBackUnlessCommitted) {
    try {
        TransactionGuard<Database> tr(*db);
        db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I1')");
        throw std::runtime_error("half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(db->TransactionDepth(), 0);
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 0);
    {
        TransactionGuard<Database> tr(*db);
        db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I2')");
        tr.Commit();
    }
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
    {
        TransactionGuard<Workspace> tr(ws);
        db->Execute("INSERT INTO Dati (TagIndiId) VALUES ('I3')");
    }
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
}

TEST_F(JetFixture, TypedBindsKeepTextNullAndNumbers) {
    auto ins = db->Prepare("INSERT INTO Dati (TagIndiId, TagTipo, TagKey, TagData1, TagNota) VALUES (?, ?, ?, ?, ?)");
    const QString scritture = QStringLiteral("Ωμέγα Пётр 李白 😀 @x");
    ins->bindText(0, u"I1");
    ins->bindText(1, u"");
    ins->bindInt(2, 10000000);
    ins->bindDouble(3, 36526.5);
    ins->bindText(4, scritture);
    EXPECT_EQ(ins->run(), 1);
    // The bindings stay for the next run until replaced.
    ins->bindText(0, u"I2");
    ins->bindNull(1);
    EXPECT_EQ(ins->run(), 1);
    auto sel = db->Prepare("SELECT TagIndiId, TagTipo, TagKey, TagData1, TagNota, length(TagNota) FROM Dati ORDER BY rowid");
    ASSERT_TRUE(sel->step());
    EXPECT_EQ(sel->text(0), "I1");
    EXPECT_FALSE(sel->isNull(1));
    EXPECT_EQ(sel->text(1), "");
    EXPECT_EQ(sel->integer(2), 10000000);
    EXPECT_DOUBLE_EQ(sel->real(3), 36526.5);
    EXPECT_EQ(sel->text(4), scritture);
    EXPECT_EQ(sel->value(4).toString(), scritture);
    EXPECT_EQ(sel->integer(5), scritture.size() - 1);  // the engine counts the pair as one character
    ASSERT_TRUE(sel->step());
    EXPECT_EQ(sel->text(0), "I2");
    EXPECT_TRUE(sel->isNull(1));
    EXPECT_EQ(sel->text(4), scritture);
}

// A text that begins with U+FEFF (a byte-order mark inside a value or a tag read from a
// file) reads back with it, once or twice; one in the middle stays too.
TEST_F(JetFixture, ATextBeginningWithAByteOrderMarkKeepsIt) {
    const QString bom(QChar(0xFEFF));
    const QStringList testi = {bom + "0", bom + bom + "x", "a" + bom + "b", bom};
    auto ins = db->Prepare("INSERT INTO Dati (TagIndiId, TagTipo, TagKey) VALUES ('I1', ?, ?)");
    for (int i = 0; i < testi.size(); ++i) {
        ins->bindText(0, testi[i]);
        ins->bindInt(1, i);
        ins->run();
    }
    auto sel = db->Prepare("SELECT TagTipo FROM Dati ORDER BY TagKey");
    for (const QString& t : testi) {
        ASSERT_TRUE(sel->step());
        EXPECT_EQ(sel->text(0), t);
        EXPECT_EQ(sel->value(0).toString(), t);
    }
}

// The engine's text functions give back a leading U+FEFF too (a name "\uFEFFBOM inside"
// read from a file): their results reach SQLite as UTF-8, where it is a character like any
// other, never as UTF-16, where SQLite takes it for a byte-order mark and drops it.
TEST_F(JetFixture, TextFunctionsKeepALeadingByteOrderMark) {
    const QString bom(QChar(0xFEFF));
    const QString nome = bom + "Anna /" + bom + "Rossi/";
    struct Caso {
        const char* sql;
        QString atteso;
    };
    const Caso casi[] = {{"SELECT mid(?1, jet_instr(?1, '/') + 1)", bom + "Rossi/"},
                         {"SELECT LEFT(?1, 3)", bom + "An"},
                         {"SELECT mid(?1, 1)", nome},
                         {"SELECT ucase(?1)", nome.toUpper()},
                         {"SELECT cstr(?1)", nome}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.sql);
        EXPECT_EQ(db->Scalar(c.sql, {nome}).toString(), c.atteso);
    }
}

TEST_F(JetFixture, DeferredIndexesAndChecksComeBackAtCommitAndRollback) {
    db->Execute("CREATE INDEX IdxDatiTesto ON Dati (TagTesto)");
    const QStringList prima = schemaOf(*db, "Dati");
    ASSERT_EQ(prima.filter("INDEX", Qt::CaseInsensitive).size() >= 1, true);
    // Only inside a transaction.
    EXPECT_EQ(errorOf([&] { db->DeferIndexes("Dati"); }), Err::TransactionState);

    for (bool conferma : {false, true}) {
        db->BeginTrans();
        db->DeferIndexes("Dati");
        db->DeferSizeChecks("Dati");
        EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Dati'").toInt(), 0);
        // The insert checks are gone (the caller answers for sizes); the update ones stay.
        db->Execute("INSERT INTO Dati (TagIndiId, TagTesto) VALUES ('I1', 'dodici lettere')");
        EXPECT_EQ(errorOf([&] { db->Execute("UPDATE Dati SET TagTesto = 'ancora troppo lungo'"); }), Err::FieldTooSmall);
        db->Execute("DELETE FROM Dati");
        db->Execute("INSERT INTO Dati (TagIndiId, TagTesto) VALUES ('I1', 'corto')");
        if (conferma) db->CommitTrans();
        else db->Rollback();
        EXPECT_EQ(schemaOf(*db, "Dati"), prima) << (conferma ? "commit" : "rollback");
        EXPECT_EQ(errorOf([&] { db->Execute("INSERT INTO Dati (TagTesto) VALUES ('dodici lettere')"); }), Err::FieldTooSmall);
    }
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 1);
    // The index built at the commit finds the row.
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati INDEXED BY IdxDatiTesto WHERE TagTesto = 'CORTO'").toInt(), 1);
}

TEST_F(JetFixture, DeferredObjectsOfAnInnerTransactionFollowItsOutcome) {
    db->Execute("CREATE INDEX IdxDatiId ON Dati (TagIndiId)");
    const QStringList prima = schemaOf(*db, "Dati");
    db->BeginTrans();
    db->BeginTrans();
    db->DeferIndexes("Dati");
    db->Rollback();  // the savepoint undone: the index is back at once
    EXPECT_EQ(schemaOf(*db, "Dati"), prima);
    db->BeginTrans();
    db->DeferIndexes("Dati");
    db->CommitTrans();  // released into the outer transaction: still deferred
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Dati'").toInt(), 0);
    db->CommitTrans();
    EXPECT_EQ(schemaOf(*db, "Dati"), prima);
}

namespace {
// Held past main, as the program's open archive is: its destructor runs among the
// program's static destructors.
DatabasePtr gArchivioAllUscita;
}  // namespace

TEST(JetUscita, AProgramEndingWithAnArchiveStillOpenExitsCleanly) {
    TestEnv env;
    {
        Workspace ws;
        ws.CreateDatabase(env.path("u.rdb"), "segreto")->Close();
    }
    EXPECT_EXIT(
        {
            static Workspace ws;
            gArchivioAllUscita = ws.OpenDatabase(env.path("u.rdb"), true, false, "segreto");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
