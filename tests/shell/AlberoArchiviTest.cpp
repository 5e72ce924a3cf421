#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Impostazioni.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>

using namespace stirpo;

namespace {

void metti(int n, const QString& cartella) {
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n), cartella);
}

QString voce(int n) {
    return registry::GetSetting(AppImpostazioni, SezioneGenerale, QStringLiteral("dir%1").arg(n), QStringLiteral("<assente>"));
}

void tocca(const QString& percorso) {
    QFile f(percorso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

class AlberoArchiviTest : public test::StoreFixture {
protected:
    QString cartella(const QString& nome) {
        const QString p = env.path(nome);
        QDir().mkpath(p);
        return p;
    }
};

}  // namespace

TEST_F(AlberoArchiviTest, NoFolderSettingsListOnlyTheProgramFolder) {
    const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
    ASSERT_EQ(nodi.size(), 1);
    EXPECT_EQ(nodi[0].chiave, "K26");
    EXPECT_EQ(nodi[0].testo, env.path("Rdb"));
    EXPECT_TRUE(QFileInfo(env.path("Rdb")).isDir());   // created when missing
}

TEST_F(AlberoArchiviTest, AFolderWithTwoArchivesGivesTwelveKindNodesEach) {
    const QString dati = cartella("Data");
    tocca(dati + "/A.rdb");
    tocca(dati + "/b.RDB");
    tocca(dati + "/.nascosto.rdb");
    tocca(dati + "/note.txt");
    metti(3, dati);

    const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
    ASSERT_EQ(nodi.size(), 1 + 13 + 13 + 1);
    EXPECT_EQ(nodi[0].chiave, "K3");
    EXPECT_EQ(nodi[1].chiave, dati + "/A.rdb");
    EXPECT_EQ(nodi[1].testo, "A.rdb");
    EXPECT_EQ(nodi[1].genitore, "K3");
    EXPECT_EQ(nodi[14].chiave, dati + "/b.RDB");
    EXPECT_EQ(nodi[14].testo, "b.RDB");
    EXPECT_EQ(nodi[27].chiave, "K26");

    const char* tag[12] = {"INDI", "FAM", "_GROUP", "REPO", "SOUR", "NOTE", "OBJE", "_HIST", "HEAD", "SUBM", "SUBN", "TAG"};
    const int testi[12] = {245, 246, 255, 247, 248, 249, 250, 251, 252, 253, 254, 736};
    for (int t = 0; t < 12; ++t) {
        SCOPED_TRACE(tag[t]);
        EXPECT_EQ(nodi[2 + t].chiave, QStringLiteral("$%1!!").arg(3 + t));      // $3!! .. $14!!
        EXPECT_EQ(nodi[2 + t].tag, tag[t]);
        EXPECT_EQ(nodi[2 + t].testo, VocStr(testi[t]));
        EXPECT_EQ(nodi[2 + t].genitore, dati + "/A.rdb");
        EXPECT_EQ(nodi[15 + t].chiave, QStringLiteral("$%1!!").arg(16 + t));
        EXPECT_EQ(nodi[15 + t].genitore, dati + "/b.RDB");
    }
}

TEST_F(AlberoArchiviTest, MissingRepeatedAndProgramFoldersShowNoNodeAndKeepTheirSettings) {
    const QString dati = cartella("Data");
    metti(0, env.path("scollegato"));
    metti(1, dati + "/");
    metti(2, dati);
    metti(4, env.path("Rdb"));
    const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
    QStringList chiavi;
    for (const NodoAlbero& n : nodi) chiavi << n.chiave;
    EXPECT_EQ(chiavi, QStringList({"K1", "K26"}));
    EXPECT_EQ(nodi[0].testo, dati);               // without the trailing separator
    EXPECT_EQ(voce(0), env.path("scollegato"));   // an unplugged disk's entry stays
}

TEST_F(AlberoArchiviTest, NamesDifferingOnlyInCaseBothGetNodesAndLookupsPreferTheExactPath) {
    const QString dati = cartella("Data");
    tocca(dati + "/Mia.rdb");
    tocca(dati + "/mia.RDB");
    metti(0, dati);
    const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
    ASSERT_EQ(nodi.size(), 1 + 13 + 13 + 1);
    const int a = CercaNodoArchivio(nodi, dati + "/Mia.rdb");
    const int b = CercaNodoArchivio(nodi, dati + "/mia.RDB");
    ASSERT_GE(a, 1);
    ASSERT_GE(b, 1);
    EXPECT_NE(a, b);
    EXPECT_EQ(nodi[a].testo, "Mia.rdb");
    EXPECT_EQ(nodi[b].testo, "mia.RDB");
    // Without an exact match, letter case is ignored.
    EXPECT_GE(CercaNodoArchivio(nodi, dati + "/MIA.RDB"), 1);
    EXPECT_EQ(CercaNodoArchivio(nodi, QString()), -1);
    EXPECT_EQ(CercaNodoArchivio(nodi, "K0"), -1);   // the first node is not examined
}

TEST_F(AlberoArchiviTest, PathOfANodeByLevel) {
    const QString dati = cartella("Data");
    tocca(dati + "/A.rdb");
    metti(0, dati);
    const QVector<NodoAlbero> nodi = NodiAlberoArchivi();
    struct Caso {
        int indice;
        QString percorso;
    } casi[] = {{0, QString()}, {1, dati + "/A.rdb"}, {2, dati + "/A.rdb"}, {13, dati + "/A.rdb"}, {14, QString()}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.indice);
        QString cartellaNodo;
        EXPECT_EQ(PercorsoDiNodo(nodi, c.indice, &cartellaNodo), c.percorso);
        EXPECT_EQ(cartellaNodo, c.indice == 14 ? env.path("Rdb") : dati);
    }
    EXPECT_EQ(PercorsoDiNodo(nodi, 99), QString());
}

TEST_F(AlberoArchiviTest, KeyLevels) {
    struct Caso {
        const char* chiave;
        LivelloNodo livello;
    } casi[] = {{"K0", LivelloNodo::Cartella},   {"K26", LivelloNodo::Cartella}, {"k:/x.rdb", LivelloNodo::Archivio},
                {"/k/x.rdb", LivelloNodo::Archivio}, {"$5!!", LivelloNodo::Tipo}, {"Kappa.rdb", LivelloNodo::Archivio}};
    for (const Caso& c : casi) EXPECT_EQ(LivelloDaChiave(c.chiave), c.livello) << c.chiave;
}

TEST_F(AlberoArchiviTest, AnAddedFolderTakesTheFirstEmptyEntryBeforeOneNamingAMissingFolder) {
    const QString esistente = cartella("Esistente");
    const QString nuova = cartella("Nuova");
    metti(0, esistente);
    metti(1, env.path("scollegato"));
    // dir2 is empty.
    EXPECT_EQ(AggiungiCartellaArchivi(nuova + "/"), EsitoCartella::Aggiunta);
    EXPECT_EQ(voce(2), nuova);                       // the trailing separator is removed
    EXPECT_EQ(voce(1), env.path("scollegato"));      // no other entry is touched
    EXPECT_EQ(voce(0), esistente);
    // Already listed: not stored twice, whatever the spelling.
    EXPECT_EQ(AggiungiCartellaArchivi(nuova), EsitoCartella::GiaElencata);
    EXPECT_EQ(AggiungiCartellaArchivi(nuova + "//"), EsitoCartella::GiaElencata);
    EXPECT_EQ(AggiungiCartellaArchivi(env.path("Rdb")), EsitoCartella::GiaElencata);
    EXPECT_EQ(voce(3), "<assente>");
    EXPECT_EQ(AggiungiCartellaArchivi("  "), EsitoCartella::Vuota);
}

TEST_F(AlberoArchiviTest, WithNoEmptyEntryTheFirstMissingFolderIsReusedAndAFullListRefuses) {
    for (int n = 0; n < 26; ++n) metti(n, cartella(QStringLiteral("c%1").arg(n)));
    EXPECT_EQ(AggiungiCartellaArchivi(cartella("altra")), EsitoCartella::Piena);
    for (int n = 0; n < 26; ++n) EXPECT_EQ(voce(n), env.path(QStringLiteral("c%1").arg(n)));
    metti(7, env.path("scollegato7"));
    metti(9, env.path("scollegato9"));
    EXPECT_EQ(AggiungiCartellaArchivi(env.path("altra")), EsitoCartella::Aggiunta);
    EXPECT_EQ(voce(7), env.path("altra"));
    EXPECT_EQ(voce(9), env.path("scollegato9"));
}

TEST_F(AlberoArchiviTest, RemovingAFolderDeletesEveryEntryNamingIt) {
    const QString a = cartella("A");
    metti(0, a);
    metti(5, a + "/");
    metti(6, cartella("B"));
    EXPECT_TRUE(RimuoviCartellaArchivi(a));
    EXPECT_EQ(voce(0), "<assente>");
    EXPECT_EQ(voce(5), "<assente>");
    EXPECT_EQ(voce(6), env.path("B"));
    EXPECT_FALSE(RimuoviCartellaArchivi(a));
}

TEST_F(AlberoArchiviTest, EsisteNodoArchivioLooksAtTheNodesShownNow) {
    const QString dati = cartella("Data");
    tocca(dati + "/A.rdb");
    metti(0, dati);
    ImpostaNodiAlberoCorrenti({});
    EXPECT_FALSE(EsisteNodoArchivio(dati + "/A.rdb"));
    ImpostaNodiAlberoCorrenti(NodiAlberoArchivi());
    EXPECT_TRUE(EsisteNodoArchivio(dati + "/A.rdb"));
    EXPECT_TRUE(EsisteNodoArchivio(dati + "/a.RDB"));
    EXPECT_FALSE(EsisteNodoArchivio(dati + "/B.rdb"));
    EXPECT_FALSE(EsisteNodoArchivio(QString()));
    ImpostaNodiAlberoCorrenti({});
}
