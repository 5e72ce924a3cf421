#include "platform/jet/Jet.h"
#include "support/TestEnv.h"

#include <gtest/gtest.h>

using namespace stirpo::jet;
using namespace stirpo::test;

TEST(Modulo, HasTheRecordModelTablesInOrder) {
    TestEnv env;
    Workspace ws;
    auto db = ws.OpenDatabase(env.copyModule(), true, false, "");
    QStringList tables;
    QMap<QString, QStringList> columns;
    for (const auto& t : db->TableDefs()) {
        tables << t.Name;
        for (const auto& f : t.Fields) columns[t.Name] << f.Name;
    }
    EXPECT_EQ(tables, QStringList({"Principale", "Individuo", "Dati", "RelConiugi", "RelFigli", "Tags", "Lingue"}));
    EXPECT_EQ(columns["Principale"],
              QStringList({"Proprietario", "Versione", "Data", "NumIndividui", "NumFamiglie", "NumSorgenti", "NumCollezioni",
                           "NumNote", "NumOggetti", "NumAvvenimenti", "NumMittenti", "NumContenuti", "NumIntestazioni", "NumGruppi"}));
    EXPECT_EQ(columns["Individuo"], QStringList({"Nome", "IndiId", "Sesso"}));
    EXPECT_EQ(columns["Dati"], QStringList({"TagIndiId", "TagTipo", "TagProp", "TagKey", "TagTesto", "TagData1", "TagData2", "TagNota"}));
    EXPECT_EQ(columns["RelConiugi"], QStringList({"IndiId", "FamConiugeId", "OrdineConiugi"}));
    EXPECT_EQ(columns["RelFigli"], QStringList({"IndiId", "FamFiglioId", "TipoFamId", "OrdineFigli", "OrdineGenitori"}));
    EXPECT_EQ(columns["Tags"].mid(0, 2), QStringList({"TagId", "TagMaster"}));
    EXPECT_TRUE(columns["Tags"].contains("TagNome2") && columns["Tags"].contains("TagNota1"));
    EXPECT_EQ(columns["Lingue"], QStringList({"IdVoce", "1", "2"}));
    EXPECT_EQ(db->FieldSize("Dati", "TagTesto"), 80);
    EXPECT_EQ(db->FieldSize("Individuo", "Nome"), 80);
}

TEST(Modulo, PrincipaleRowHoldsVersionAndStartCounters) {
    TestEnv env;
    Workspace ws;
    auto db = ws.OpenDatabase(env.copyModule(), true, false, "");
    auto rs = db->OpenRecordset("SELECT * FROM Principale");
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs.Fields("Versione").toString(), "7.0");
    for (const char* c : {"NumIndividui", "NumFamiglie", "NumSorgenti", "NumCollezioni", "NumNote", "NumOggetti",
                          "NumAvvenimenti", "NumGruppi"})
        EXPECT_EQ(rs.Fields(c).toInt(), 0) << c;
    for (const char* c : {"NumIntestazioni", "NumMittenti", "NumContenuti"}) EXPECT_EQ(rs.Fields(c).toInt(), 1) << c;
    EXPECT_EQ(db->Scalar("SELECT COUNT(*) FROM Dati").toInt(), 0);
    EXPECT_EQ(db->Scalar("SELECT [1] FROM Lingue WHERE IdVoce = 1").toString(), "Italiano");
    EXPECT_EQ(db->Scalar("SELECT [2] FROM Lingue WHERE IdVoce = 1").toString(), "English");
}
