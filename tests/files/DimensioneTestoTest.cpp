#include "dates/TroncaNome.h"
#include "files/DimensioneTesto.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "support/StoreFixture.h"

using namespace stirpo;

namespace {

class DimensioneTesto : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
    }
    // The sizes as the reopened archive declares them.
    std::pair<int, int> dimensioni() {
        auto db = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio());
        std::pair<int, int> out{db->FieldSize("Dati", "TagTesto"), db->FieldSize("Individuo", "Nome")};
        db->Close();
        return out;
    }
    void riapri() { DbArchivio = WsArchivio.OpenDatabase(archivio, true, false, PasswordArchivio()); }
    QString archivio;
};

}  // namespace

TEST_F(DimensioneTesto, LunghezzeMassimeMeasuresEitherColumn) {
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 2), 0);
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I1', 'OCCU', 'I1', 30000000, ?)",
                        {QString(50, 'x')});
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 0), 50);
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 1), 0);
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 2), 50);
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, 'I1')", {QString(60, 'n')});
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 1), 60);
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 2), 60);
    EXPECT_EQ(LunghezzeMassime(*DbArchivio, 3), 0);
}

TEST_F(DimensioneTesto, TheSameSizeAsksNothingAndKeepsTheArchiveOpen) {
    CambiaDimensioneTesto(archivio, 80);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(DbArchivio->isOpen());
}

TEST_F(DimensioneTesto, GrowingLetsALongerTextInAndShrinkingBelowItChangesNothing) {
    ui->messageAnswers = {6, 1};
    CambiaDimensioneTesto(archivio, 120);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({671, 681}));
    EXPECT_EQ(ui->messages[0].icon, 3);
    EXPECT_EQ(ParametroMessaggio[1], archivio);
    EXPECT_EQ(ParametroMessaggio[2], "120");
    EXPECT_FALSE(DbArchivio->isOpen());  // closed after the change
    EXPECT_EQ(dimensioni(), std::make_pair(120, 120));
    EXPECT_EQ(LunghezzaTesto, 120);
    EXPECT_EQ(ui->panels.value(4), "120");

    riapri();
    const QString lungo(100, 'L');
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I1', 'NOTE', 'I1', 10000000, ?)", {lungo});
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, 'I1')", {"Maria Luisa Anna Teresa /Bianchi Rossi Verdi/"});
    ui->messages.clear();
    ui->panels.clear();
    ui->messageAnswers = {6, 1, 1};
    CambiaDimensioneTesto(archivio, 80);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({671, 59, 682}));
    EXPECT_TRUE(ui->messages[0].text.contains("100"));  // the longest stored value
    EXPECT_EQ(ui->messages[2].icon, 5);
    EXPECT_TRUE(ui->messages[2].text.contains(archivio));
    EXPECT_EQ(LunghezzaTesto, 120);
    EXPECT_EQ(ui->panels.value(4), "120");  // as the opening showed it, never 80
    EXPECT_TRUE(DbArchivio->isOpen());  // left open after a failure
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo").toString(), "Maria Luisa Anna Teresa /Bianchi Rossi Verdi/");
    DbArchivio->Close();
    EXPECT_EQ(dimensioni(), std::make_pair(120, 120));
}

TEST_F(DimensioneTesto, ShrinkingBelowALongerNameFitsThatName) {
    const QString nome = "Giovanni Battista Maria Francesco Saverio /Della Rovere di Montefeltro/ junior";
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, 'I1')", {nome});
    DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, 'I2')", {"Anna /Neri/"});
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('I1', 'OCCU', 'I1', 30000000, ?)",
                        {QString(40, 'o')});
    ui->messageAnswers = {6, 1};
    CambiaDimensioneTesto(archivio, 50);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({671, 681}));
    EXPECT_EQ(dimensioni(), std::make_pair(50, 50));
    LunghezzaTesto = 50;
    const QString atteso = TroncaNome(nome);
    ASSERT_LE(atteso.size(), 50);
    riapri();
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I1'").toString(), atteso);
    EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I2'").toString(), "Anna /Neri/");
}

TEST_F(DimensioneTesto, TheTypedSizeIsAskedAgainUntilUsableAndAnEmptyAnswerCancels) {
    ui->inputAnswers = {"29", "256", "abc", "30"};
    ui->messageAnswers = {7};
    CambiaDimensioneTesto(archivio, 0);
    EXPECT_EQ(ui->inputs.size(), 4);
    EXPECT_TRUE(ui->inputs[0].prompt.endsWith(" " + archivio));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({671}));  // "no": nothing changes
    EXPECT_EQ(ParametroMessaggio[4], "30");
    EXPECT_EQ(DbArchivio->FieldSize("Dati", "TagTesto"), 80);

    ui->inputAnswers = {""};
    CambiaDimensioneTesto(archivio, 0);
    ui->inputAnswers = {QString()};  // the box's Cancel
    CambiaDimensioneTesto(archivio, 0);
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->inputs.size(), 6);
    EXPECT_TRUE(DbArchivio->isOpen());
}
