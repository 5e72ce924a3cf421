// The auxiliary-programs menu: the configured programs, their messages, the options
// dialog when one is missing, and the copy of the active report.
#include "dialogs/Opzioni.h"
#include "lists/RiempimentoElenchi.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmOpzioni.h"

#include <QDir>
#include <QFile>
#include <QStackedWidget>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ProgrammiAusiliariTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        PaginaOpzioni = 0;
        Servizi().MostraOpzioni = [this] {
            opzioni << PaginaOpzioni;
            PaginaOpzioni = 0;
        };
        prima = desktop::SetStarter([this](const QString& p, const QStringList& a) {
            avviati.push_back(QStringList{p} + a);
            return avvioRiesce;
        });
    }
    void TearDown() override {
        desktop::SetStarter(prima);
        riga.reset();
        relazione.reset();
        Servizi().MostraOpzioni = nullptr;
        PaginaOpzioni = 0;
        StoreFixture::TearDown();
    }
    void apriRelazione() {
        relazione = std::make_unique<RelazioneFinta>();
        riga = std::make_unique<RigaRelazione>(FinestreRelazione, relazione.get(), QString(), CampiRelazione{});
        IndiceRelazione = riga->Riga();
        relazione->AggiungiRiga(QStringLiteral("Relazione\r\n"), 10, 0, 0);
    }
    std::unique_ptr<RelazioneFinta> relazione;
    std::unique_ptr<RigaRelazione> riga;
    desktop::Starter prima;
    QVector<QStringList> avviati;
    QVector<int> opzioni;   // PaginaOpzioni at each opening of the options
    bool avvioRiesce = true;
};

}  // namespace

TEST_F(ProgrammiAusiliariTest, TheReportCopyIsNamedByTheClockAndHandedToTheChosenProgram) {
    apriRelazione();
    ElaboratoreTestiScelto = "/usr/bin/scrittore";
    OrologioCopie() = [] { return QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3)); };
    mnuStampaFn(1);
    const QString atteso = CartellaDati + "/Testi/532465_973.rtf";
    ASSERT_EQ(avviati.size(), 1);
    EXPECT_EQ(avviati[0], (QStringList{"/usr/bin/scrittore", atteso}));
    EXPECT_TRUE(QFileInfo(atteso).isFile());
    // The same second again: the name takes a counter, the first copy stays as it was.
    relazione->AggiungiRiga(QStringLiteral("Seconda\r\n"), 10, 0, 0);
    mnuStampaFn(1);
    const QString secondo = CartellaDati + "/Testi/532465_973_2.rtf";
    ASSERT_EQ(avviati.size(), 2);
    EXPECT_EQ(avviati[1], (QStringList{"/usr/bin/scrittore", secondo}));
    EXPECT_EQ(QDir(CartellaDati + "/Testi").entryList(QDir::Files).size(), 2);
    QFile primo(atteso);
    ASSERT_TRUE(primo.open(QIODevice::ReadOnly));
    EXPECT_FALSE(primo.readAll().contains("Seconda"));
    QFile f(secondo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("Seconda"));
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_TRUE(opzioni.isEmpty());
}

TEST_F(ProgrammiAusiliariTest, EntryOneWithoutAProgramOrAReportOnlySaysSo) {
    apriRelazione();
    mnuStampaFn(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{17});
    riga.reset();
    ElaboratoreTestiScelto = "/usr/bin/scrittore";
    mnuStampaFn(1);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{17, 10478}));
    EXPECT_TRUE(opzioni.isEmpty());
    EXPECT_TRUE(avviati.isEmpty());
}

TEST_F(ProgrammiAusiliariTest, EachEntryStartsItsProgramOrAsksForItInTheOptions) {
    struct Caso {
        int voce;
        QString* programma;
        int messaggio;
        int pagina;
    } casi[] = {
        {3, &*ElaboratoreTestiScelto, 17, 2}, {4, &*ElaboratoreTesti2, 17, 0},       {6, &*ElaboratoreGrafico, 18, 0},
        {7, &*ElaboratoreGrafico2, 18, 0},    {9, &*ElaboratoreMultimediale, 19, 0}, {10, &*ElaboratoreMultimediale2, 19, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.voce);
        ui->messages.clear();
        opzioni.clear();
        avviati.clear();
        c.programma->clear();
        mnuStampaFn(c.voce);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        EXPECT_EQ(opzioni, QVector<int>{c.pagina});
        EXPECT_TRUE(avviati.isEmpty());
        *c.programma = QStringLiteral("/opt/programma %1").arg(c.voce);
        mnuStampaFn(c.voce);
        ASSERT_EQ(avviati.size(), 1);
        EXPECT_EQ(avviati[0], QStringList{*c.programma});
        EXPECT_EQ(opzioni.size(), 1);
    }
    // Separators and unknown entries do nothing.
    ui->messages.clear();
    for (int v : {0, 2, 5, 8, 11}) mnuStampaFn(v);
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
}

TEST_F(ProgrammiAusiliariTest, EntryThreeRunsTheReportProgramEvenWhenItIsTheSecond) {
    ElaboratoreTesti1 = "/usr/bin/primo";
    ElaboratoreTesti2 = "/usr/bin/secondo";
    ElaboratoreTestiScelto = *ElaboratoreTesti2;
    mnuStampaFn(3);
    ASSERT_EQ(avviati.size(), 1);
    EXPECT_EQ(avviati[0], QStringList{"/usr/bin/secondo"});
}

TEST_F(ProgrammiAusiliariTest, AProgramThatCannotStartGivesMessage68) {
    avvioRiesce = false;
    ElaboratoreGrafico = "/non/esiste";
    mnuStampaFn(6);
    apriRelazione();
    ElaboratoreTestiScelto = "/non/esiste";
    mnuStampaFn(1);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{68, 68}));
    EXPECT_TRUE(opzioni.isEmpty());
}

TEST_F(ProgrammiAusiliariTest, PathsWithBlanksAndQuotesStayOneArgumentEach) {
    apriRelazione();
    CartellaDati = env.path("Dati \"di\" prova");
    QDir().mkpath(CartellaDati);
    ElaboratoreTestiScelto = env.path("Programmi/Il mio \"editor\"");
    mnuStampaFn(1);
    ASSERT_EQ(avviati.size(), 1);
    ASSERT_EQ(avviati[0].size(), 2);
    EXPECT_EQ(avviati[0][0], ElaboratoreTestiScelto);
    EXPECT_TRUE(avviati[0][1].startsWith(CartellaDati + "/Testi/"));
    EXPECT_TRUE(QFileInfo(avviati[0][1]).isFile());
}

TEST_F(ProgrammiAusiliariTest, AMissingTextProgramOpensTheRealOptionsOnTheProgramsPage) {
    CollegaOpzioni();
    int pagina = -1;
    auto quando = QuandoAppare("fmOpzioni", [&pagina](QWidget* w) {
        pagina = static_cast<fmOpzioni*>(w)->Pagine->currentIndex();
        static_cast<QDialog*>(w)->reject();
    });
    mnuStampaFn(3);
    EXPECT_EQ(pagina, 1);
    EXPECT_EQ(PaginaOpzioni, 0);
}
