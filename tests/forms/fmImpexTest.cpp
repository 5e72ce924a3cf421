#include "forms/Schermata.h"
#include "transfer/Trasferimento.h"
#include "ui/store/fmMessaggio.h"
#include "ui/transfer/widgets/fmImpex.h"
#include "windows/Apertura.h"

#include "gedcom/Condivise.h"
#include "platform/registry/Registro.h"
#include "shell/Impostazioni.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest/QTest>
#include <QRadioButton>
#include <functional>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The file window as the dialog sees it.
class FileDoppia : public FinestraFile {
public:
    struct Riga {
        QString nome, cartella;
        bool selezionata;
    };
    std::vector<Riga> righe;
    QStringList didascalie;
    int NumeroRighe() const override { return int(righe.size()); }
    QString NomeRiga(int r) const override { return righe[size_t(r)].nome; }
    QString CartellaRiga(int r) const override { return righe[size_t(r)].cartella; }
    bool RigaSelezionata(int r) const override { return righe[size_t(r)].selezionata; }
    QString Didascalia() const override { return didascalie.isEmpty() ? QString() : didascalie.last(); }
    void ImpostaDidascalia(const QString& t) override { didascalie << t; }
};

class ImpexTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().VerificaArchivio = [this](const QString& p) { registro << "verifica " + p; };
        Servizi().TrasferisciArchivio = [this](const QString& da, const QString& a, quint8 modo, qint32 tipi) {
            registro << QString("trasferisci %1 %2 %3 %4").arg(da, a).arg(modo).arg(tipi);
            if (allaChiamata && --allaChiamata == 0) Interruzione = 1;
        };
        Servizi().EsportaGedcom = [this](OpzioniEsportazione& o) { esportazioni.push_back(o); };
    }

    QStringList registro;
    std::vector<OpzioniEsportazione> esportazioni;
    int allaChiamata = 0;
};

struct CasoAbilitazione {
    quint8 codice;
    int modo;                 // the option clicked
    bool tipi;                // Check1 enabled (but the header box of a GEDCOM export)
    bool intestazioni;        // Check1(5)
    bool esclusioni;          // Check2(0..3)
    bool esclusioniTutto;     // Check2(4..6)
};

class AbilitazioneTest : public ImpexTest, public ::testing::WithParamInterface<CasoAbilitazione> {};

TEST_P(AbilitazioneTest, BoxesFollowTheJobAndTheMode) {
    const CasoAbilitazione& c = GetParam();
    fmImpex f(c.codice, QStringLiteral("/tmp/altro.rdb"));
    f.Option1[size_t(c.modo)]->click();
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(f.Check1[size_t(i)]->isEnabled(), i == 5 ? c.intestazioni : c.tipi) << "Check1 " << i;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(f.Check2[size_t(i)]->isEnabled(), i < 4 ? c.esclusioni : c.esclusioniTutto) << "Check2 " << i;
    const bool gedcom = c.codice == ImpexGedcom || c.codice == ImpexGedcomFile;
    EXPECT_EQ(f.Option1[0]->isEnabled(), gedcom);
    EXPECT_EQ(f.Option2[1]->isEnabled(), gedcom);
}

INSTANTIATE_TEST_SUITE_P(
    Codici, AbilitazioneTest,
    ::testing::Values(CasoAbilitazione{ImpexGedcom, 0, false, false, false, false},
                      CasoAbilitazione{ImpexGedcom, 1, false, false, true, true},
                      CasoAbilitazione{ImpexGedcom, 2, true, false, true, false},
                      CasoAbilitazione{ImpexGedcomFile, 0, false, false, false, false},
                      CasoAbilitazione{ImpexGedcomFile, 1, false, false, true, true},
                      CasoAbilitazione{ImpexGedcomFile, 2, true, false, true, false},
                      CasoAbilitazione{ImpexDaArchivio, 1, false, false, false, false},
                      CasoAbilitazione{ImpexDaArchivio, 2, true, true, false, false},
                      CasoAbilitazione{ImpexVersoArchivio, 2, true, true, false, false},
                      CasoAbilitazione{ImpexDaArchivioFile, 2, true, true, false, false},
                      CasoAbilitazione{ImpexVersoArchivioFile, 1, false, false, false, false}));

TEST_F(ImpexTest, PartialWithoutAKindAsksAndStays) {
    fmImpex f(ImpexVersoArchivio, QStringLiteral("/tmp/altro.rdb"));
    f.show();
    f.Option1[2]->click();
    f.Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{63});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Command1->isEnabled());
    EXPECT_TRUE(f.Check1[0]->isEnabled());
    EXPECT_GE(f.ProgressBar1->value(), f.ProgressBar1->minimum());
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(ImpexTest, KindsCountWhenTickedEvenDisabled) {
    fmImpex f(ImpexVersoArchivio, QStringLiteral("/tmp/altro.rdb"));
    f.Option1[2]->click();
    f.Check1[1]->setChecked(true);
    f.Check1[2]->setChecked(true);
    EXPECT_EQ(f.Tipi(), 11000000);
    EXPECT_EQ(f.Modo(), 2);
    f.Option1[1]->click();
    EXPECT_FALSE(f.Check1[1]->isEnabled());
    EXPECT_EQ(f.Tipi(), 11000000);
    EXPECT_EQ(f.Modo(), 1);
}

TEST_F(ImpexTest, TheSameArchiveOnBothSidesIsRefused) {
    ArchivioCorrente = env.dir() + "/Uno.rdb";
    fmImpex f(ImpexDaArchivio, ArchivioCorrente);
    f.show();
    f.Command1->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{508});
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(ImpexTest, GedcomExportHandsOverTheOptions) {
    const QString archivio = apriArchivioNuovo("Uno.rdb");
    const QString file = env.dir() + "/uno.ged";
    fmImpex f(ImpexGedcom, file);
    f.show();
    EXPECT_EQ(f.Label1[0]->text(), archivio);
    f.Option1[1]->click();
    f.Check2[0]->setChecked(true);
    f.Check2[4]->setChecked(true);
    f.Option2[1]->click();
    f.Command1->click();
    ASSERT_EQ(esportazioni.size(), 1u);
    const OpzioniEsportazione& o = esportazioni[0];
    EXPECT_EQ(o.Modo, 1);
    EXPECT_EQ(o.Tipi, 0);
    EXPECT_TRUE(o.Utf8);
    EXPECT_FALSE(o.DaFinestraFile);
    EXPECT_EQ(o.File, file);
    EXPECT_EQ(o.Escludi, (std::array<bool, 7>{true, false, false, false, true, false, false}));
    EXPECT_EQ(FileGedcom, file);
    EXPECT_EQ(ArchivioCorrente, archivio);
    EXPECT_FALSE(f.isVisible());
    // No check is offered for a GEDCOM file.
    EXPECT_TRUE(registro.isEmpty());
}

TEST_F(ImpexTest, TheLastEncodingChosenIsRemembered) {
    apriArchivioNuovo("Uno.rdb");
    const QString file = env.dir() + "/uno.ged";
    EsportaUtf8 = 0;
    {
        fmImpex f(ImpexGedcom, file);
        EXPECT_TRUE(f.Option2[0]->isChecked());
        f.Option2[1]->click();
        f.Command1->click();
    }
    EXPECT_EQ(EsportaUtf8, 1);
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "gutf"), "1");
    {
        fmImpex f(ImpexGedcom, file);
        EXPECT_TRUE(f.Option2[1]->isChecked());
        f.Option2[0]->click();
        // The export asked and the user took UTF-8 after all.
        Servizi().EsportaGedcom = [](OpzioniEsportazione& o) { o.Utf8 = true; };
        f.Command1->click();
    }
    EXPECT_EQ(EsportaUtf8, 1);
    {
        fmImpex f(ImpexGedcom, file);
        f.Option2[0]->click();
        Servizi().EsportaGedcom = [](OpzioniEsportazione&) {};
        f.Command1->click();
    }
    EXPECT_EQ(EsportaUtf8, 0);
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "gutf"), "0");
    fmImpex f(ImpexGedcom, file);
    EXPECT_TRUE(f.Option2[0]->isChecked());
}

TEST_F(ImpexTest, FileWindowGedcomExportTakesTheSelectedArchive) {
    FileDoppia finestra;
    finestra.righe = {{"a.rdb", "/dati/", false}, {"b.rdb", "/dati/", true}};
    RegistrazioneFile reg(&finestra);
    fmImpex f(ImpexGedcomFile, "/tmp/b.ged");
    EXPECT_EQ(f.Label1[0]->text(), "/dati/b.rdb");
    // Ticked while enabled, then a mode where the box does not count.
    f.Option1[1]->click();
    f.Check2[2]->setChecked(true);
    f.Option1[0]->click();
    f.Command1->click();
    ASSERT_EQ(esportazioni.size(), 1u);
    EXPECT_TRUE(esportazioni[0].DaFinestraFile);
    EXPECT_EQ(esportazioni[0].Modo, 0);
    EXPECT_FALSE(esportazioni[0].Utf8);
    EXPECT_EQ(esportazioni[0].Escludi, (std::array<bool, 7>{}));
    EXPECT_EQ(ArchivioCorrente, "/dati/b.rdb");
}

TEST_F(ImpexTest, FileWindowExportRunsOneTransferPerSelectedArchive) {
    FileDoppia finestra;
    finestra.righe = {{"a.rdb", "/d/", true}, {"x.rdb", "/d/", false}, {"b.rdb", "/d/", true}, {"c.rdb", "/d/", true}};
    RegistrazioneFile reg(&finestra);
    const QString a = "/d/meta.rdb";
    {
        fmImpex f(ImpexVersoArchivioFile, a);
        f.AllaChiusura = RiportaEsito;  // the test is the opener
        f.Option1[2]->click();
        f.Check1[2]->setChecked(true);
        f.Command1->click();
        EXPECT_EQ(registro, (QStringList{"verifica /d/a.rdb", "verifica /d/meta.rdb", "trasferisci /d/a.rdb /d/meta.rdb 2 1000000",
                                         "verifica /d/b.rdb", "verifica /d/meta.rdb", "trasferisci /d/b.rdb /d/meta.rdb 2 1000000",
                                         "verifica /d/c.rdb", "verifica /d/meta.rdb", "trasferisci /d/c.rdb /d/meta.rdb 2 1000000"}));
        EXPECT_TRUE(finestra.Didascalia().endsWith("/d/c.rdb"));
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(Interruzione, 0);
    }
    registro.clear();
    allaChiamata = 2;  // "Interrompi" during the second transfer
    fmImpex f(ImpexVersoArchivioFile, a);
    f.Command1->click();
    EXPECT_EQ(registro.filter("trasferisci"), (QStringList{"trasferisci /d/a.rdb /d/meta.rdb 1 0", "trasferisci /d/b.rdb /d/meta.rdb 1 0"}));
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(ImpexTest, ImportChecksBothArchivesThenTransfers) {
    const QString corrente = apriArchivioNuovo("Mio.rdb");
    DbArchivio->Close();
    const QString altro = env.copyModule("Altro.rdb");
    fmImpex f(ImpexDaArchivio, altro);
    EXPECT_EQ(f.Label1[1]->text(), corrente);
    f.Command1->click();
    EXPECT_EQ(registro, (QStringList{"verifica " + altro, "verifica " + corrente, QString("trasferisci %1 %2 1 0").arg(altro, corrente),
                                     "verifica " + corrente}));
}

TEST_F(ImpexTest, PartialGedcomExportWritesTheChosenRecordsAndWhatTheyPointTo) {
    CollegaImpex();   // the real export
    Servizi().VerificaArchivio = [](const QString&) {};
    const QString archivio = apriArchivioNuovo("Uno.rdb");
    DbArchivio->Execute("UPDATE Principale SET NumSorgenti = 3, NumNote = 6, NumOggetti = 3, NumIndividui = 2");
    Riga("S1", "TITL", 10000000, {}, QString("Registro"));
    Riga("S1", "NOTE", 20000000, {}, QString("N4"));
    Riga("N4", "CONC", 10000000, {}, QString("Nota quattro"));
    Riga("N4", "OBJE", 20000000, {}, QString("O2"));
    Riga("N5", "CONC", 10000000, {}, QString("Nota cinque"));
    Riga("O2", "FILE", 10000000, {}, QVariant(), QString("due.jpg"));
    Riga("O1", "FILE", 10000000, {}, QVariant(), QString("uno.jpg"));
    Persona("I1", "Anna /Rossi/");
    DbArchivio->Close();
    DbArchivio.reset();
    const QString file = env.dir() + "/parte.ged";
    fmImpex f(ImpexGedcom, file);
    f.Option1[2]->click();
    f.Check1[1]->setChecked(true);
    f.Check1[2]->setChecked(true);
    f.Command1->click();
    QFile g(file);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QString testo = QString::fromLatin1(g.readAll());
    EXPECT_TRUE(testo.contains("Registro"));
    EXPECT_TRUE(testo.contains("Nota quattro"));
    EXPECT_TRUE(testo.contains("Nota cinque"));
    EXPECT_TRUE(testo.contains("due.jpg"));
    EXPECT_FALSE(testo.contains("uno.jpg"));
    EXPECT_FALSE(testo.contains("Rossi"));
    EXPECT_EQ(ArchivioCorrente, archivio);
    for (const auto& db : WsArchivio.Databases())
        EXPECT_FALSE(db->isOpen() && StessoFile(db->Name(), ArchivioTrasferimento()));
    // The copy into the temporary archive asks nothing and says nothing of its end.
    EXPECT_FALSE(ui->messageNumbers().contains(10504));
    EXPECT_FALSE(ui->messageNumbers().contains(10505));
}

// The dialog hands its outcome to whoever opened it; it never writes the shared flag.
TEST_F(ImpexTest, EveryWayOfClosingHandsTheOpenerACancelledOutcome) {
    apriArchivioNuovo("Mio.rdb");
    DbArchivio->Close();
    const QString altro = env.copyModule("Altro.rdb");
    const std::vector<std::pair<const char*, std::function<void(fmImpex&)>>> vie = {
        {"Procedi", [](fmImpex& f) { f.Command1->click(); }},
        {"Chiudi", [](fmImpex& f) { f.Command2->click(); }},
        {"close box", [](fmImpex& f) { f.close(); }},
        {"Esc", [](fmImpex& f) { f.reject(); }},
    };
    for (const auto& [via, chiudi] : vie) {
        fmImpex f(ImpexDaArchivio, altro);
        std::optional<EsitoFinestra> consegnato;
        f.AllaChiusura = [&consegnato](const EsitoFinestra& e) { consegnato = e; };
        f.show();
        EsitoAnnullato = 0;
        chiudi(f);
        EXPECT_FALSE(f.isVisible()) << via;
        ASSERT_TRUE(consegnato.has_value()) << via;
        EXPECT_TRUE(consegnato->Annullato()) << via;
        EXPECT_EQ(EsitoAnnullato, 0) << via;
    }
}

// The opener copies the outcome into EsitoAnnullato, also when no dialog was shown.
TEST_F(ImpexTest, TheOpenersEndCancelledWithTheAbortFlagDown) {
    apriArchivioNuovo("Mio.rdb");
    DbArchivio->Close();
    const QString altro = env.copyModule("Altro.rdb");
    EsitoAnnullato = 0;
    ComandoImpex(nullptr, ImpexDaArchivio);
    EXPECT_EQ(ui->files.size(), 1);
    EXPECT_EQ(EsitoAnnullato, 1);

    EsitoAnnullato = 0;
    Interruzione = 1;
    bool mostrato = false;
    auto chiudi = QuandoAppare("fmImpex", [&mostrato](QWidget* d) {
        mostrato = true;
        static_cast<QDialog*>(d)->reject();
    });
    ApriImpex(nullptr, ImpexDaArchivio, altro);
    EXPECT_TRUE(mostrato);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Interruzione, 0);
}

}  // namespace

// The transfer's confirmation and the word of its end, in both languages, as the message
// box shows them: whole on a 1024 x 768 screen, the archives and the counts in full.
TEST_F(ImpexTest, TheTransfersMessagesFitASmallScreenInBothLanguages) {
    const QString a = apriArchivioNuovo("Destinazione di un nome piuttosto lungo.rdb");
    DbArchivio->Close();
    const QString da = apriArchivioNuovo("Sorgente.rdb");
    Persona("I1", "Anna /Rossi/", "F");
    Persona("I2", "Bruno /Verdi/", "M");
    FamigliaProva("F1", "I2", "I1");
    Riga("S1", "TITL", 10000000, {}, QString("Registro"));
    DbArchivio->Close();
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = lingua;
        ui->messages.clear();
        ui->messageAnswers = {6};
        ASSERT_TRUE(RdbImpEx(da, a, 1, 0));
        ASSERT_EQ(ui->messageNumbers(), (QVector<int>{10504, 10505}));
        for (const MessageRequest& m : ui->messages) {
            EXPECT_TRUE(m.text.contains(da));
            EXPECT_TRUE(m.text.contains(a));
            fmMessaggio box(m);
            box.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
            EXPECT_LE(box.width(), 1024);
            EXPECT_LE(box.height(), 740);
            Schermata(&box, QStringLiteral("h112g-trasferimento-%1-%2").arg(m.number).arg(lingua[0] == '1' ? "it" : "en"));
            box.close();
        }
    }
    CodiceLingua = "1";
}

