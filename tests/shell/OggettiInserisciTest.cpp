#include "shell/Condivise.h"
#include "shell/OggettiInserisci.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "windows/Condivise.h"

#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

// The file window's rows as the command reads them.
class FileFinti : public FinestraFile {
public:
    struct Riga {
        QString cartella, nome;
        bool scelta;
    };
    QVector<Riga> righe;
    int NumeroRighe() const override { return int(righe.size()); }
    QString NomeRiga(int r) const override { return righe[r].nome; }
    QString CartellaRiga(int r) const override { return righe[r].cartella; }
    bool RigaSelezionata(int r) const override { return righe[r].scelta; }
    QString Didascalia() const override { return {}; }
    void ImpostaDidascalia(const QString&) override {}
};

class OggettiInserisciTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo("Rossi.rdb");
        QDir().mkpath(env.path("foto"));
        for (const char* n : {"nonno.jpg", "casa d'avi.png", "nota.txt"}) {
            QFile f(env.path(QStringLiteral("foto/") + n));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        cartella = env.path("foto") + "/";
        DbArchivio->Execute("UPDATE Principale SET NumOggetti = 4");
    }
    qint64 contatore() { return DbArchivio->Scalar("SELECT NumOggetti FROM Principale").toLongLong(); }
    QStringList righe(const QString& id) {
        QStringList s;
        jet::Recordset rs = DbArchivio->OpenRecordset(
            "SELECT TagTipo, TagProp, TagKey, TagTesto, TagNota, TagData1 FROM Dati WHERE TagIndiId = ? ORDER BY TagKey", {id});
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList c;
            for (int i = 0; i < 6; ++i) c << rs.Fields(i).toString();
            s << c.join('|');
        }
        return s;
    }
    QString cartella;
    const QDateTime adesso{QDate(2024, 2, 29), QTime(7, 5, 9)};
};

}  // namespace

TEST_F(OggettiInserisciTest, EachSelectedFileBecomesANewObjectRecordWithItsSixRows) {
    FileFinti f;
    f.righe = {{cartella, "nonno.jpg", true}, {cartella, "nota.txt", false}, {cartella, "casa d'avi.png", true}};
    ui->messageAnswers = {6, 7};   // add them; do not copy
    EXPECT_EQ(OggettiInserisci(f, adesso), 2);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{798, 799}));
    EXPECT_EQ(contatore(), 6);
    EXPECT_EQ(IdCorrente, "O6");
    const QString giorno = QString::number(QDate(1899, 12, 30).daysTo(QDate(2024, 2, 29)));
    EXPECT_EQ(righe("O5"), (QStringList{
                               "FILE|O5|10000000||" + cartella + "nonno.jpg|",
                               "FORM|O5|20000000|jpg||",
                               "TITL|O5|30000000|nonno.jpg||",
                               "CHAN|O5|40000000|||",
                               "DATE|40000000|40100000|!!/$$||" + giorno,
                               "TIME|40100000|40110000|07:05:09||",
                           }));
    // The apostrophe is data, kept as it is.
    EXPECT_EQ(righe("O6")[0], "FILE|O6|10000000||" + cartella + "casa d'avi.png|");
    EXPECT_EQ(righe("O6")[2], "TITL|O6|30000000|casa d'avi.png||");

    // The same file again (in other letter case) makes no record.
    f.righe = {{cartella, "NONNO.jpg", true}};
    ui->messageAnswers = {6, 7};
    EXPECT_EQ(OggettiInserisci(f, adesso), 0);
    EXPECT_EQ(contatore(), 6);
}

TEST_F(OggettiInserisciTest, ANoToTheFirstQuestionDoesNothing) {
    FileFinti f;
    f.righe = {{cartella, "nonno.jpg", true}};
    ui->messageAnswers = {7};
    EXPECT_EQ(OggettiInserisci(f, adesso), 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{798});
    EXPECT_EQ(contatore(), 4);
}

TEST_F(OggettiInserisciTest, CopyingPutsTheFileInTheArchivesObjectFolderAndStoresThatPath) {
    CartellaOggetti = env.path("condivisa");
    FileFinti f;
    f.righe = {{cartella, "nonno.jpg", true}};
    ui->messageAnswers = {6, 6};
    EXPECT_EQ(OggettiInserisci(f, adesso), 1);
    const QString copia = env.path("condivisa/Radicario/Rossi/Oggetti/nonno.jpg");
    EXPECT_TRUE(QFile::exists(copia));
    EXPECT_TRUE(QFile::exists(cartella + "nonno.jpg"));
    EXPECT_EQ(righe("O5")[0], "FILE|O5|10000000||" + copia + "|");
    // The copy is referenced now: a second time makes nothing.
    ui->messageAnswers = {6, 6};
    EXPECT_EQ(OggettiInserisci(f, adesso), 0);
    EXPECT_EQ(contatore(), 5);
}

TEST_F(OggettiInserisciTest, AFailedRecordLeavesNeitherCounterNorRows) {
    DbArchivio->Execute("CREATE TRIGGER guasto BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'TIME' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    FileFinti f;
    f.righe = {{cartella, "nonno.jpg", true}};
    ui->messageAnswers = {6, 7};
    EXPECT_ANY_THROW(OggettiInserisci(f, adesso));
    EXPECT_EQ(contatore(), 4);
    EXPECT_EQ(DbArchivio->Scalar("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O5'").toInt(), 0);
}
