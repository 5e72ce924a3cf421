#include "lists/PaginaProva.h"
#include "lists/Ricerca.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QFile>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Answers every message and presses "Interrompi" when message 11 shows.
class PresenterInterrompe : public ScriptedPresenter {
public:
    int message(const MessageRequest& r) override {
        if (r.number == 11) Interruzione = 1;
        return ScriptedPresenter::message(r);
    }
};

class RicercaElimina : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        ArchivioRicerca = archivio;
        Servizi().MonitorMostra = [this](const QString& t, const QString& r1, const QString& r2, const QString& r3) {
            monitor << t + "|" + r1 + "|" + r2 + "|" + r3;
        };
    }
    void elimina(const std::vector<Colpo>& colpi) {
        p.colpi = colpi;
        p.testo = "x";
        CercaEsegui(p, 0, true);
    }
    static Colpo colpo(const QString& id, qint64 chiave) { return {id, "", id + "!" + QString::number(chiave)}; }
    QByteArray file() const {
        QFile f(archivio);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
    QString archivio;
    PaginaProva p;
    QStringList monitor;
};

}  // namespace

TEST_F(RicercaElimina, EachHitsRowGoesWithItsSubtreeAndLeavesTheList) {
    Riga("I1", "NOTE", 30000000, {}, "nota");
    Sotto("I1", "CONT", 30000000, 30100000, "seguito");
    Riga("I2", "OCCU", 20000000, {}, "fabbro");
    Riga("I2", "NAME", 10000000, {}, "Resta");
    // The third hit's row goes with the first one's subtree: it simply leaves the list.
    elimina({colpo("I1", 30000000), colpo("I2", 20000000), colpo("I1", 30100000)});
    EXPECT_TRUE(p.colpi.empty());
    EXPECT_EQ(Righe("I1"), QStringList{});
    EXPECT_EQ(Righe("I2").size(), 1);
    EXPECT_EQ(p.stato(), "2 " + VocStr(10060) + ", 0 " + VocStr(10061));
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_FALSE(monitor.isEmpty());
    EXPECT_EQ(monitor.front(), VocStr(322) + "||" + VocStr(388) + "|" + VocStr(389));
}

TEST_F(RicercaElimina, StructuralRowsKeylessHitsAndProtectedRowsAreSpared) {
    Riga("F1", "CHIL", 40000000, {}, "I3");
    Riga("S2", "TITL", 10000000, {}, "Sola");
    Riga("H0", "SOUR", 10000000, {}, "Stirpo");
    Riga("I1", "NOTE", 30000000, {}, "via");
    elimina({colpo("F1", 40000000), {"S2", "Fonti", "S2!"}, colpo("H0", 10000000), colpo("I1", 30000000), {"I7", "", ""}});
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_EQ(p.testi(), (QStringList{"F1", "S2", "I7"}));
    EXPECT_TRUE(Esiste("F1", 40000000));
    EXPECT_TRUE(Esiste("S2", 10000000));
    EXPECT_TRUE(Esiste("H0", 10000000));
    EXPECT_FALSE(Esiste("I1", 30000000));
    EXPECT_EQ(p.stato(), "1 " + VocStr(10060) + ", 3 " + VocStr(10061));
}

TEST_F(RicercaElimina, AnAbortRollsTheWholeRunBackAndListsTheHitsAgain) {
    Riga("I1", "NOTE", 30000000, {}, "prima");
    Riga("H0", "SOUR", 10000000, {}, "Stirpo");
    Riga("I2", "NOTE", 30000000, {}, "dopo");
    const QByteArray prima = file();
    const QStringList righePrima = Righe("I1") + Righe("I2") + Righe("H0");
    auto precedente = installPresenter(std::make_unique<PresenterInterrompe>());
    const std::vector<Colpo> colpi = {colpo("I1", 30000000), colpo("H0", 10000000), colpo("I2", 30000000)};
    elimina(colpi);
    installPresenter(std::move(precedente));
    EXPECT_EQ(p.colpi, colpi);
    EXPECT_EQ(p.stato(), VocStr(10062));
    EXPECT_EQ(Righe("I1") + Righe("I2") + Righe("H0"), righePrima);
    EXPECT_EQ(file(), prima);
    EXPECT_EQ(DbArchivio->TransactionDepth(), 0);
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(RicercaElimina, AnErrorRollsTheWholeRunBackAndSaysSo) {
    Riga("I1", "NOTE", 30000000, {}, "prima");
    Riga("I2", "NOTE", 30000000, {}, "rifiutata");
    DbArchivio->Execute("CREATE TRIGGER NoI2 BEFORE DELETE ON Dati WHEN OLD.TagIndiId = 'I2' "
                        "BEGIN SELECT RAISE(ABORT, 'no'); END");
    const std::vector<Colpo> colpi = {colpo("I1", 30000000), colpo("I2", 30000000)};
    elimina(colpi);
    EXPECT_EQ(p.colpi, colpi);
    EXPECT_EQ(p.stato(), VocStr(10063));
    EXPECT_TRUE(Esiste("I1", 30000000));
    EXPECT_EQ(DbArchivio->TransactionDepth(), 0);
}

TEST_F(RicercaElimina, AnEmptyListShowsTheProgressAndDeletesNothing) {
    Riga("I1", "NOTE", 30000000, {}, "resta");
    elimina({});
    EXPECT_FALSE(monitor.isEmpty());
    EXPECT_TRUE(Esiste("I1", 30000000));
    EXPECT_EQ(p.stato(), "0 " + VocStr(10060) + ", 0 " + VocStr(10061));
}
