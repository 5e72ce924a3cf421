#include "dates/TroncaNome.h"
#include "files/DimensioneTesto.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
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
    CambiaDimensioneTesto(archivio, 80);
    // The tag value the change would cut is named before anything is asked or cut, and
    // nothing changes: no question, no error.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({20210}));
    EXPECT_EQ(ui->messages[0].icon, 2);
    EXPECT_TRUE(ui->messages[0].text.contains(archivio));
    EXPECT_TRUE(ui->messages[0].text.contains("I1 NOTE (100): " + lungo.left(40) + QChar(0x2026))) << ui->messages[0].text.toStdString();
    EXPECT_EQ(ParametroMessaggio[5], "100");  // the least length that keeps every value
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
    // The question names the one name it shortens.
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({20211, 681}));
    EXPECT_EQ(ParametroMessaggio[5], "1");
    EXPECT_TRUE(ui->messages[0].text.contains("I1: Giovanni")) << ui->messages[0].text.toStdString();
    EXPECT_FALSE(ui->messages[0].text.contains("Anna /Neri/"));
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

// Shrinking below some names: the question lists every name it would shorten, with what
// it becomes, and says "no" unless the user picks "yes"; "no" changes nothing, "yes" cuts
// exactly the names listed and no other. Past six names the list says how many more.
TEST_F(DimensioneTesto, TheNamesAShrinkWouldCutAreListedInAQuestionThatDefaultsToNo) {
    LunghezzaTesto = 80;
    struct Caso {
        int lunghi;         // names longer than 30
        bool si;
    };
    for (const Caso c : {Caso{2, false}, Caso{2, true}, Caso{11, true}}) {
        SCOPED_TRACE(std::to_string(c.lunghi) + (c.si ? " yes" : " no"));
        if (!DbArchivio || !DbArchivio->isOpen()) riapri();
        DbArchivio->Execute("ALTER TABLE Individuo ALTER COLUMN Nome TEXT(80);");
        DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTesto TEXT(80);");
        DbArchivio->Execute("DELETE FROM Individuo");
        QStringList lunghi;
        for (int i = 1; i <= c.lunghi; ++i) {
            const QString nome = QString("Nome%1 Secondo Terzo /Cognome Lungo/").arg(i, 2, 10, QChar('0'));
            ASSERT_GT(nome.size(), 30);
            DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES (?, ?)", {nome, QString("I%1").arg(i, 2, 10, QChar('0'))});
            lunghi << nome;
        }
        DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId) VALUES ('Anna Corta', 'I99')");  // fits: untouched
        ui->messages.clear();
        ui->messageAnswers = {c.si ? 6 : 7, 1};
        CambiaDimensioneTesto(archivio, 30);
        ASSERT_FALSE(ui->messages.isEmpty());
        const MessageRequest& q = ui->messages[0];
        EXPECT_EQ(q.number, 20211);
        EXPECT_EQ(q.defaultIndex, 1);
        EXPECT_EQ(q.buttons.mid(0, 2), QVector<int>({6, 7}));
        EXPECT_EQ(ParametroMessaggio[5], QString::number(c.lunghi));
        for (int i = 0; i < qMin(c.lunghi, 6); ++i)
            EXPECT_TRUE(q.text.contains(lunghi[i] + QString(" \u2192 ") + TroncaNome(lunghi[i], 30))) << i;
        EXPECT_FALSE(q.text.contains("Anna Corta"));
        const QString altri = VocStr(20212);
        if (c.lunghi > 6) EXPECT_TRUE(q.text.contains(QString(altri).replace("^1^", QString::number(c.lunghi - 6))));
        else EXPECT_FALSE(q.text.contains(altri.section("^1^", 0, 0)));
        if (!c.si) {
            EXPECT_EQ(ui->messageNumbers(), QVector<int>({20211}));
            EXPECT_EQ(DbArchivio->FieldSize("Individuo", "Nome"), 80);
            EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I01'").toString(), lunghi[0]);
            continue;
        }
        EXPECT_EQ(ui->messageNumbers(), QVector<int>({20211, 681}));
        EXPECT_EQ(dimensioni(), std::make_pair(30, 30));
        riapri();
        for (int i = 0; i < c.lunghi; ++i)
            EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = ?", {QString("I%1").arg(i + 1, 2, 10, QChar('0'))}).toString(),
                      TroncaNome(lunghi[i], 30));
        EXPECT_EQ(DbArchivio->Scalar("SELECT Nome FROM Individuo WHERE IndiId = 'I99'").toString(), "Anna Corta");
    }
}
