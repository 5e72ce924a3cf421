#include "platform/desktop/Processi.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class CopiaRelazione : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        relazione = std::make_unique<RelazioneFinta>();
        riga = std::make_unique<RigaRelazione>(FinestreRelazione, relazione.get(), QString(), CampiRelazione{});
        IndiceRelazione = riga->Riga();
        relazione->AggiungiRiga(QString::fromUtf8("Relazione Иван\r\n"), 22, 0, 0);
        prima = desktop::SetStarter([this](const QString& p, const QStringList& a) {
            avviati << p << a;
            return avvioRiesce;
        });
    }
    void TearDown() override {
        desktop::SetStarter(prima);
        riga.reset();
        ElaboratoreTestiScelto->clear();
        StoreFixture::TearDown();
    }
    std::unique_ptr<RelazioneFinta> relazione;
    std::unique_ptr<RigaRelazione> riga;
    desktop::Starter prima;
    QStringList avviati;
    bool avvioRiesce = true;
};

TEST_F(CopiaRelazione, TheCopyIsNamedByDateAndTime) {
    EXPECT_EQ(NomeCopiaRelazione(QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))), "532465_973.rtf");
    EXPECT_EQ(NomeCopiaRelazione(QDateTime(QDate(2005, 12, 31), QTime(23, 59, 0))), "311205365_23590.rtf");
}

TEST_F(CopiaRelazione, CopiesOfOneDayThatShareANameAreThreeFiles) {
    // 01:23:45, 12:03:45 and 12:34:05 all give "..._12345.rtf".
    const QDate giorno(2024, 3, 5);
    const QTime ore[] = {QTime(1, 23, 45), QTime(12, 3, 45), QTime(12, 34, 5)};
    for (const QTime& t : ore) EXPECT_EQ(NomeCopiaRelazione(QDateTime(giorno, t)), "532465_12345.rtf");
    ElaboratoreTestiScelto = "/opt/scrittore";
    QStringList file;
    for (const QTime& t : ore) {
        OrologioCopie() = [&] { return QDateTime(giorno, t); };
        mnuStampaFn(1);
        file << avviati.last();
    }
    const QString cartella = CartellaDati + "/Testi/";
    EXPECT_EQ(file, (QStringList{cartella + "532465_12345.rtf", cartella + "532465_12345_2.rtf", cartella + "532465_12345_3.rtf"}));
    for (const QString& f : file) EXPECT_GT(QFileInfo(f).size(), 0) << f.toStdString();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
}

TEST_F(CopiaRelazione, EntryOneSavesTheReportAndOpensItInTheTextProgram) {
    ElaboratoreTestiScelto = "/opt/scrittore";
    mnuStampaFn(1);
    ASSERT_EQ(avviati.size(), 2);
    EXPECT_EQ(avviati[0], "/opt/scrittore");
    QFile f(avviati[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.contains("\\u1048?\\u1074?"));
    EXPECT_TRUE(rtf.endsWith("}\r\n"));
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    // A program that cannot be started: message 68.
    avvioRiesce = false;
    mnuStampaFn(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({68}));
}

TEST_F(CopiaRelazione, WithoutATextProgramOrAWritableFolderNothingStarts) {
    mnuStampaFn(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({17}));
    ElaboratoreTestiScelto = "/opt/scrittore";
    // A file stands where the Testi folder should be: the copy cannot be written.
    const QString file = CartellaDati + "/Testi";
    QDir(file).removeRecursively();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    mnuStampaFn(1);
    EXPECT_TRUE(avviati.isEmpty());
    ASSERT_EQ(ui->messageNumbers(), QVector<int>({17, 59}));
    EXPECT_TRUE(ui->messages.back().text.contains(file)) << ui->messages.back().text.toStdString();
}

}  // namespace
