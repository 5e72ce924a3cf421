#include "charts/ImpostazioniGrafica.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <functional>

using namespace stirpo;

namespace {

void metti(const QString& sezione, const QString& chiave, const QString& valore) {
    registry::SaveSetting(AppImpostazioni, sezione, chiave, valore);
}

QString letto(const QString& sezione, const QString& chiave) {
    return registry::GetSetting(AppImpostazioni, sezione, chiave, QStringLiteral("<assente>"));
}

QStringList chiavi(const QString& sezione) {
    QStringList out;
    for (const auto& e : registry::GetAllSettings(AppImpostazioni, sezione)) out << e.first;
    return out;
}

class ImpostazioniTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        QLocale::setDefault(QLocale::c());
    }
    void TearDown() override {
        QLocale::setDefault(QLocale::system());
        StoreFixture::TearDown();
    }
};

}  // namespace

TEST_F(ImpostazioniTest, FirstRunTakesEveryDefaultAndWritesBackOnlyTheMarkedKeys) {
    ImpostaRegistoIniziale();

    EXPECT_EQ(CodiceLingua, "1");
    EXPECT_EQ(CodiceLocale, "0410");
    EXPECT_EQ(ui->panels.value(8), "Italiano");
    EXPECT_EQ(ui->panels.value(7), " mm");
    EXPECT_TRUE(ArchivioPredefinito->isEmpty());
    EXPECT_EQ(OrdineListe, "DESC");
    EXPECT_EQ(ColoreSfondo, qint32(0x80000005));
    EXPECT_FLOAT_EQ(TwipPerUnita, 56.7f);
    EXPECT_EQ(NumeroVociCronologia, 50);
    EXPECT_EQ(LunghezzaMassimaTesto, 80);
    EXPECT_EQ(FinestraIniziale, 16);
    EXPECT_EQ(NumeroGenerazioni, 5);
    EXPECT_EQ(ContenutoCasella, 2);
    EXPECT_EQ(AltezzaImmagine, 2000);
    EXPECT_EQ(MostraTitolo, 1);
    EXPECT_EQ(MostraCausaMorte, 1);
    EXPECT_EQ(NomeCarattere, "Arial");
    EXPECT_FLOAT_EQ(DimensioneCarattere, 10);
    EXPECT_EQ(GenerazioniPerPagina, 3);
    EXPECT_EQ(LarghezzaPaginaPpt, 80514);
    EXPECT_EQ(AltezzaPaginaSvg, 80514);
    EXPECT_EQ(ColoreFondoPpt, 8388863);
    EXPECT_TRUE(ui->messages.isEmpty());

    EXPECT_EQ(chiavi(SezioneGenerale), QStringList{"uni"});
    EXPECT_EQ(letto(SezioneGenerale, "uni"), "56.7");
    const QStringList grafica{"str", "tip", "nug", "imt", "alt", "poi", "tit", "pro", "nco", "lna", "dna",
                              "lma", "dma", "lmo", "dmo", "cdm", "cen", "cor", "cve"};
    EXPECT_EQ(chiavi(SezioneGrafica), grafica);
    const QStringList valori{"0", "0", "5", "2", "2000", "0", "1", "1", "1", "1", "1",
                             "1", "1", "1", "1", "1", "0", "False", "False"};
    for (int i = 0; i < grafica.size(); ++i) EXPECT_EQ(letto(SezioneGrafica, grafica[i]), valori[i]) << grafica[i].toStdString();
}

struct CasoNumero {
    const char* sezione;
    const char* chiave;
    const char* valore;
    std::function<double()> variabile;
    double atteso;
    const char* riscritto;   // nullptr: the stored value stays as it was
};

class ImpostazioniNumeri : public ImpostazioniTest, public ::testing::WithParamInterface<int> {};

static const std::vector<CasoNumero>& casiNumero() {
    static const std::vector<CasoNumero> casi{
        {"Generale", "fia", "30", [] { return *FinestraIniziale; }, 30, nullptr},
        {"Generale", "fia", "31", [] { return *FinestraIniziale; }, 16, nullptr},
        {"Generale", "fia", "-1", [] { return *FinestraIniziale; }, 16, nullptr},
        {"Generale", "fia", "abc", [] { return *FinestraIniziale; }, 16, nullptr},
        {"Generale", "mlct", "29", [] { return *LunghezzaMassimaTesto; }, 80, nullptr},
        {"Generale", "mlct", "20", [] { return *LunghezzaMassimaTesto; }, 80, nullptr},
        {"Generale", "mlct", "30", [] { return *LunghezzaMassimaTesto; }, 30, nullptr},
        {"Generale", "mlct", "255", [] { return *LunghezzaMassimaTesto; }, 255, nullptr},
        {"Generale", "mlct", "256", [] { return *LunghezzaMassimaTesto; }, 80, nullptr},
        {"Generale", "nuc", "0", [] { return *NumeroVociCronologia; }, 50, nullptr},
        {"Generale", "nuc", "1", [] { return *NumeroVociCronologia; }, 1, nullptr},
        {"Generale", "nuc", "255", [] { return *NumeroVociCronologia; }, 255, nullptr},
        {"Generale", "sfc", "0", [] { return *ColoreSfondo; }, qint32(0x80000005), nullptr},
        {"Generale", "sfc", "16777215", [] { return *ColoreSfondo; }, 16777215, nullptr},
        {"Generale", "uni", "100", [] { return *TwipPerUnita; }, 56.7f, nullptr},
        {"Generale", "uni", "1440", [] { return *TwipPerUnita; }, 1440, nullptr},
        {"Generale", "uni", "56,7", [] { return *TwipPerUnita; }, 56.7f, nullptr},
        {"Generale", "uni", "14.4", [] { return *TwipPerUnita; }, 14.4f, nullptr},
        {"Generale", "uni", "abc", [] { return *TwipPerUnita; }, 56.7f, "56.7"},
        {"Grafica", "imt", "2", [] { return *ContenutoCasella; }, 2, "2"},
        {"Grafica", "imt", "0", [] { return *ContenutoCasella; }, 0, nullptr},
        {"Grafica", "nug", "40000", [] { return *NumeroGenerazioni; }, 5, "5"},
        {"Grafica", "nug", "12", [] { return *NumeroGenerazioni; }, 12, nullptr},
        {"Grafica", "alt", "32768", [] { return *AltezzaImmagine; }, 2000, "2000"},
        {"Grafica", "str", "300", [] { return *TipoGrafico; }, 0, "0"},
        {"Grafica", "str", "2.5", [] { return *TipoGrafico; }, 2, nullptr},     // halves round to even
        {"Grafica", "cas", "12,5", [] { return *DimensioneCarattere; }, 12.5, nullptr},
        {"Grafica", "dspp", "abc", [] { return *MargineSinistroPpt; }, 0, nullptr},
        {"Grafica", "lppp", "1000.4", [] { return *LarghezzaPaginaPpt; }, 1000, nullptr},
        {"Grafica", "tit", "0", [] { return *MostraTitolo; }, 0, nullptr},
        {"Grafica", "tit", "5", [] { return *MostraTitolo; }, 0, nullptr},
        {"Grafica", "tit", "1", [] { return *MostraTitolo; }, 1, "1"},
        {"Grafica", "tit", "abc", [] { return *MostraTitolo; }, 1, "1"},
        {"Grafica", "cfm", "abc", [] { return *ConFamiglie; }, 1, nullptr},
        {"Grafica", "cfm", "0", [] { return *ConFamiglie; }, 0, nullptr},
        {"Grafica", "cco", "abc", [] { return *ConCodice; }, 0, nullptr},
        {"Grafica", "cor", "true", [] { return *CentraOrizzontale; }, 1, nullptr},
        {"Grafica", "cor", "1", [] { return *CentraOrizzontale; }, 0, "False"},
        {"Generale", "usun", "1", [] { return *UsaUnicode; }, 1, nullptr},
        {"Generale", "opin", "3", [] { return *OpzioneCopiaOggetti; }, 0, nullptr},   // no shared folder
    };
    return casi;
}

TEST_P(ImpostazioniNumeri, ValueGivesVariableAndWriteBack) {
    const CasoNumero& c = casiNumero()[GetParam()];
    metti(c.sezione, c.chiave, c.valore);
    ImpostaRegistoIniziale();
    EXPECT_DOUBLE_EQ(c.variabile(), c.atteso) << c.chiave << " = " << c.valore;
    EXPECT_EQ(letto(c.sezione, c.chiave), c.riscritto ? c.riscritto : c.valore) << c.chiave << " = " << c.valore;
    EXPECT_TRUE(ui->messages.isEmpty()) << "no message for " << c.chiave;
}

INSTANTIATE_TEST_SUITE_P(Casi, ImpostazioniNumeri, ::testing::Range(0, int(casiNumero().size())));

TEST_F(ImpostazioniTest, UnitShowsItsNameInPanelSeven) {
    metti(SezioneGenerale, "uni", "567");
    ImpostaRegistoIniziale();
    EXPECT_EQ(ui->panels.value(7), " cm");
}

TEST_F(ImpostazioniTest, TextRulesOfOrderFontAndOutput) {
    struct Caso {
        QMap<QString, QString> grafica, generale;
        std::function<void()> verifica;
    };
    const std::vector<Caso> casi{
        {{}, {{"pum", "desc"}}, [] { EXPECT_EQ(OrdineListe, "DESC"); }},
        {{}, {{"pum", "xyz"}}, [] { EXPECT_EQ(OrdineListe, "ASC"); }},
        {{}, {{"usun", "1"}}, [] { EXPECT_EQ(NomeCarattere, "Arial Unicode MS"); }},
        {{}, {{"usun", "0"}}, [] { EXPECT_EQ(NomeCarattere, "Arial"); }},
        {{{"cat", "Verdana"}}, {{"usun", "1"}}, [] { EXPECT_EQ(NomeCarattere, "Verdana"); }},
        {{{"ssvg", "True"}, {"scpp", "True"}}, {}, [] {
             EXPECT_TRUE(UscitaSvg);
             EXPECT_FALSE(UscitaPowerPoint);
         }},
        {{{"scpp", "TRUE"}}, {}, [] { EXPECT_TRUE(UscitaPowerPoint); }},
        {{}, {{"edi1", "/usr/bin/libreoffice"}}, [] { EXPECT_EQ(ElaboratoreTesti1, "/usr/bin/libreoffice"); }},
    };
    for (const Caso& c : casi) {
        registry::DeleteSetting(AppImpostazioni, SezioneGenerale);
        registry::DeleteSetting(AppImpostazioni, SezioneGrafica);
        AzzeraCondiviseShell();
        AzzeraImpostazioniGrafica();
        for (auto it = c.grafica.begin(); it != c.grafica.end(); ++it) metti(SezioneGrafica, it.key(), it.value());
        for (auto it = c.generale.begin(); it != c.generale.end(); ++it) metti(SezioneGenerale, it.key(), it.value());
        ImpostaRegistoIniziale();
        c.verifica();
    }
}

TEST_F(ImpostazioniTest, LanguageMissingFromTheTableFallsBackToItalian) {
    metti(SezioneGenerale, "lin", "3");
    ImpostaRegistoIniziale();
    EXPECT_EQ(CodiceLingua, "1");
    EXPECT_EQ(VocStr(1), "Italiano");
    EXPECT_EQ(ui->panels.value(8), "Italiano");
    EXPECT_EQ(letto(SezioneGenerale, "lin"), "3");
}

TEST_F(ImpostazioniTest, EnglishWithoutDateLocaleShowsEnglishUk) {
    metti(SezioneGenerale, "lin", "2");
    ImpostaRegistoIniziale();
    EXPECT_EQ(CodiceLingua, "2");
    EXPECT_EQ(CodiceLocale, "0809");
    EXPECT_EQ(ui->panels.value(8), "English UK");
    EXPECT_EQ(VocStr(1), "English");
}

TEST_F(ImpostazioniTest, StoredDateLocaleIsKept) {
    metti(SezioneGenerale, "linca", "0407");
    ImpostaRegistoIniziale();
    EXPECT_EQ(CodiceLocale, "0407");
    EXPECT_EQ(ui->panels.value(8), "German");
}

TEST_F(ImpostazioniTest, StartArchiveThatExistsIsTaken) {
    const QString archivio = env.copyModule("Famiglia.rdb");
    metti(SezioneGenerale, "arc", archivio);
    ImpostaRegistoIniziale();
    EXPECT_EQ(ArchivioPredefinito, archivio);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ImpostazioniTest, StartArchiveOnAMissingDiskIsKeptButNotUsed) {
    const QString assente = env.path("disco-scollegato/Famiglia.rdb");
    metti(SezioneGenerale, "arc", assente);
    ImpostaRegistoIniziale();
    EXPECT_TRUE(ArchivioPredefinito->isEmpty());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{684});
    EXPECT_EQ(letto(SezioneGenerale, "arc"), assente);
}

TEST_F(ImpostazioniTest, ArchiveFoldersMissingNowStayInTheStore) {
    QDir().mkpath(env.path("archivi"));
    metti(SezioneGenerale, "dir0", env.path("archivi"));
    metti(SezioneGenerale, "dir1", env.path("scollegato"));
    metti(SezioneGenerale, "dir5", env.path("archivi"));
    ImpostaRegistoIniziale();
    const auto disponibili = CartelleArchivioDisponibili();
    ASSERT_EQ(disponibili.size(), 2);
    EXPECT_EQ(disponibili[0].first, 0);
    EXPECT_EQ(disponibili[1].first, 5);
    EXPECT_EQ(letto(SezioneGenerale, "dir1"), env.path("scollegato"));
}

TEST_F(ImpostazioniTest, WallpaperMissingIsReportedAndDropped) {
    metti(SezioneGenerale, "sfn", env.path("manca.jpg"));
    ImpostaRegistoIniziale();
    EXPECT_TRUE(FileSfondo->isEmpty());
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
    EXPECT_EQ(ParametroMessaggio[1], env.path("manca.jpg"));
}

TEST_F(ImpostazioniTest, SharedObjectFolderMustExistForItsOption) {
    metti(SezioneGenerale, "opat", env.dir());
    metti(SezioneGenerale, "opin", "3");
    ImpostaRegistoIniziale();
    EXPECT_EQ(CartellaOggetti, env.dir());
    EXPECT_EQ(OpzioneCopiaOggetti, 3);

    metti(SezioneGenerale, "opat", env.path("non-esiste"));
    ImpostaRegistoIniziale();
    EXPECT_TRUE(CartellaOggetti->isEmpty());
    EXPECT_EQ(OpzioneCopiaOggetti, 0);
}

TEST_F(ImpostazioniTest, PasswordsAreDeclaredButNeverWritten) {
    ASSERT_NE(CercaImpostazione(SezioneGenerale, "pwa"), nullptr);
    ASSERT_NE(CercaImpostazione(SezioneGenerale, "PWV"), nullptr);
    ImpostaRegistoIniziale();
    SalvaImpostazione(SezioneGenerale, "pwa");
    EXPECT_FALSE(chiavi(SezioneGenerale).contains("pwa"));
    EXPECT_FALSE(chiavi(SezioneGenerale).contains("pwv"));
}

TEST_F(ImpostazioniTest, NumbersAreWrittenWithAPointWhateverTheLocale) {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    TwipPerUnita = 14.4f;
    SalvaImpostazione(SezioneGenerale, "uni");
    EXPECT_EQ(letto(SezioneGenerale, "uni"), "14.4");
    DimensioneCarattere = 10.5f;
    SalvaImpostazione(SezioneGrafica, "cas");
    EXPECT_EQ(letto(SezioneGrafica, "cas"), "10.5");
    CentraVerticale = true;
    SalvaImpostazione(SezioneGrafica, "cve");
    EXPECT_EQ(letto(SezioneGrafica, "cve"), "True");
    UsaUnicode = true;
    SalvaImpostazione(SezioneGenerale, "usun");
    EXPECT_EQ(letto(SezioneGenerale, "usun"), "1");

    // What was written reads back the same.
    ImpostaRegistoIniziale();
    EXPECT_FLOAT_EQ(TwipPerUnita, 14.4f);
    EXPECT_FLOAT_EQ(DimensioneCarattere, 10.5f);
    EXPECT_TRUE(CentraVerticale);
    EXPECT_TRUE(UsaUnicode);
}

TEST(LeggiNumero, AcceptsEitherDecimalSeparator) {
    struct Caso {
        const char* testo;
        bool numero;
        double valore;
    };
    const Caso casi[] = {{"56.7", true, 56.7}, {"56,7", true, 56.7}, {" 1440 ", true, 1440}, {"-3", true, -3},
                         {",5", true, 0.5},    {"1e3", true, 1000},  {"", false, 0},          {"abc", false, 0},
                         {"1.2.3", false, 0},  {"1,440.5", false, 0}, {"inf", false, 0},       {"0x10", false, 0}};
    for (const Caso& c : casi) {
        double v = 0;
        EXPECT_EQ(LeggiNumero(c.testo, &v), c.numero) << c.testo;
        if (c.numero) EXPECT_DOUBLE_EQ(v, c.valore) << c.testo;
    }
}

TEST(Cronologia, SectionReadsBackInWriteOrderAfterReload) {
    test::TestEnv env;
    // Names that any sorting (as text or as numbers) would put in another order.
    const QStringList nomi{"-2147483648", "-2147483647", "10", "9", "-5", "100"};
    for (int i = 0; i < nomi.size(); ++i)
        registry::SaveSetting(AppImpostazioni, SezioneCrono, nomi[i], QStringLiteral("/a/b.rdb|I%1||2026/01/01 10:00").arg(i));
    registry::SetSettingsFolder(registry::SettingsFolder());   // drop the cache: read the file again
    const auto voci = registry::GetAllSettings(AppImpostazioni, SezioneCrono);
    ASSERT_EQ(voci.size(), nomi.size());
    for (int i = 0; i < nomi.size(); ++i) {
        EXPECT_EQ(voci[i].first, nomi[i]);
        EXPECT_EQ(voci[i].second, QStringLiteral("/a/b.rdb|I%1||2026/01/01 10:00").arg(i));
    }
}

TEST(TabellaImpostazioni, KeysInTheReadingOrder) {
    QStringList lette;
    int altre = 0;
    for (const auto& r : TabellaImpostazioni()) {
        if (r.regola == Regola::NonLetta) ++altre;
        else lette << (r.sezione == SezioneGrafica ? "R:" : "G:") + r.chiave;
    }
    const QString attese =
        "G:lin G:linca G:cal G:arc G:pum G:fin G:gen G:edi G:edi1 G:edi2 G:edg G:edg2 G:edm G:edm2 G:sfn G:sfc G:uni "
        "R:str R:tip R:nug R:imt R:alt R:poi R:tit R:pro R:nco R:lna R:dna R:lma R:dma R:lmo R:dmo R:cdm R:cen "
        "G:usun R:cat R:cas R:cab R:cai R:cor R:cve R:cfm R:cco R:adp R:adap R:gep R:scpp R:ssvg "
        "R:lppp R:appp R:dspp R:dapp R:ccpp R:fccpp R:icfpp R:cfpp R:lpsvg R:apsvg R:dssvg R:dasvg R:ccsvg R:fccsvg "
        "R:icfsvg R:cfsvg G:nuc G:blc G:mlct G:fia G:sia G:evco G:opat G:opin G:elor G:gutf G:gcp";
    EXPECT_EQ(lette.join(' '), attese);
    EXPECT_EQ(altre, 6 + 26);   // PathMod, mostrapos, sito, versione, pwa, pwv, dir0..dir25
}
