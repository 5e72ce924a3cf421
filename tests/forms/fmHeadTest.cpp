#include "dates/Condivise.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomEsporta.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FileProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/records/fmHead.h"
#include "ui/editors/records/fmSubm.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Pila.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class TestataTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        testate = std::make_unique<ElencoDoppio>(5);
        testate->archivio = ArchivioCorrente;
        StatoElenchi[5] = 2;
        popButPrima = EditorCornice::PopBut();
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        Apritori()[15] = nullptr;
        testate.reset();
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmHead> apri(const QString& id = {}) { return ApriRecord<fmHead>(id); }
    // H0 as a new archive has it: its fixed rows.
    void testataZero() {
        Riga("H0", "SOUR", 10000000, {}, QVariant(), "Stirpo");
        Sotto("H0", "VERS", 10000000, 10100000, "7.0");
        Riga("H0", "DEST", 20000000, {}, "Borsa di Radicario Caffè");
        Riga("H0", "GEDC", 30000000, {}, QVariant());
        Sotto("H0", "VERS", 30000000, 30100000, "5.5");
        Sotto("H0", "FORM", 30000000, 30200000, "LINEAGE-LINKED");
        Riga("H0", "SUBM", 40000000, {}, "M0");
        Riga("H0", "SUBN", 50000000, {}, "C0");
        Riga("H0", "CHAR", 60000000, {}, "UTF-8");
    }
    std::unique_ptr<ElencoDoppio> testate;
    EditorCornice::MostraPopBut popButPrima;
};

TEST_F(TestataTest, ANewHeaderTakesTheCounterAndIsListedUnderItsFile) {
    Contatore("NumIntestazioni", 3);
    auto f = apri();
    EXPECT_EQ(f->Label5(), "H3");
    f->Text1[fmHead::kSour]->setText("Stirpo 'beta'");
    f->Text1[fmHead::kChar]->setText("UTF-8");
    f->Text1[fmHead::kFile]->setText("  famiglia.ged ");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumIntestazioni"), 4);
    EXPECT_EQ(Campo("H3", 10000000, "TagTipo").toString(), "SOUR");
    EXPECT_EQ(Campo("H3", 10000000, "TagNota").toString(), "Stirpo 'beta'");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H3' AND TagTipo = 'FILE' AND TagNota = '  famiglia.ged '"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H3' AND TagTipo = 'CHAN'"), 0);
    ASSERT_EQ(testate->righe.size(), 1);
    EXPECT_EQ(testate->colonna("H3", 0), "famiglia.ged");
    EXPECT_FALSE(EditorAperto[5]);
}

TEST_F(TestataTest, TheChecksRefuseWithTheirCaptionsAndWriteNothing) {
    struct Caso {
        const char* nome;
        bool pulsante;            // the NOTE link button instead of Salva
        int campo;
        QString testo;
        bool data;                // a date under DATA
        int icona;
        int p1, p2;               // captions: parts of Label2, -1 the window caption, -2 Command3(0)
    };
    const Caso casi[] = {
        {"button, SOUR empty", true, fmHead::kSour, " ", false, 1, -1, fmHead::kSour},
        {"button, CHAR empty", true, fmHead::kChar, "", false, 2, -1, fmHead::kChar},
        {"ADDR without CORP", false, fmHead::kAddr, "Via Po", false, 2, fmHead::kAddr, fmHead::kCorp},
        {"PHON without CORP", false, fmHead::kPhon, "011", false, 2, fmHead::kPhon, fmHead::kCorp},
        {"COPR without DATA", false, fmHead::kCoprDati, "(c)", false, 2, fmHead::kCoprDati, fmHead::kData},
        {"a date without DATA", false, -1, {}, true, 2, -2, fmHead::kData},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        Contatore("NumIntestazioni", 2);
        auto f = apri();
        f->Text1[fmHead::kSour]->setText("Stirpo");
        f->Text1[fmHead::kChar]->setText("ANSEL");
        if (c.campo >= 0) f->Text1[c.campo]->setText(c.testo);
        if (c.data) f->ImpostaTestoData(0, "1 gen 2000");
        bool menu = false;
        EditorCornice::PopBut() = [&](EditorCornice&, QPoint) { menu = true; return quint8(0); };
        if (c.pulsante) f->Command1[0]->click();
        else f->Command2[0]->click();
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{32});
        EXPECT_EQ(ui->messages[0].icon, c.icona);
        auto didascalia = [&](int p) {
            return p == -1 ? f->windowTitle() : p == -2 ? f->Command3[0]->text() : f->Label2[p]->text();
        };
        EXPECT_EQ(ParametroMessaggio[1], didascalia(c.p1));
        EXPECT_EQ(ParametroMessaggio[2], didascalia(c.p2));
        EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
        EXPECT_FALSE(menu);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H2'"), 0);
        EXPECT_EQ(stirpo::test::LeggiContatore("NumIntestazioni"), 2);
        EXPECT_TRUE(EditorAperto[5]);
        f->Command2[1]->click();
    }
}

TEST_F(TestataTest, ContainerRowsComeAndGoWithTheirSubFields) {
    struct Caso {
        const char* contenitore;
        int parte;
        const char* figlio;
    };
    const Caso casi[] = {{"GEDC", fmHead::kGedcForm, "FORM"}, {"PLAC", fmHead::kPlacForm, "FORM"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.contenitore);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'H1'");
        Riga("H1", "SOUR", 10000000, {}, QVariant(), "Stirpo");
        Riga("H1", "CHAR", 20000000, {}, "UTF-8");
        {
            auto f = apri("H1");
            f->Text1[c.parte]->setText("Città, Provincia");
            f->Command2[0]->click();
        }
        const qint64 g = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'H1' AND TagTipo = ?", {c.contenitore});
        ASSERT_GT(g, 0);
        EXPECT_TRUE(Campo("H1", g, "TagTesto").isNull());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H1' AND TagTipo = ? AND TagProp = ? AND "
                        "TagTesto = 'Città, Provincia'",
                        {c.figlio, QString::number(g)}),
                  1);
        {
            auto f = apri("H1");
            EXPECT_EQ(f->Text1[c.parte]->text(), "Città, Provincia");
            f->Text1[c.parte]->clear();
            f->Command2[0]->click();
        }
        EXPECT_EQ(Righe("H1"), (QStringList{"SOUR:10000000:H1:<null>", "CHAR:20000000:H1:UTF-8"}));
    }
}

TEST_F(TestataTest, DestTakesAChosenEntryATypedTextOrTheCatalogue) {
    testataZero();
    {
        auto f = apri("H0");
        EXPECT_EQ(f->Combo1->currentText(), "Borsa di Radicario Caffè");
        EXPECT_EQ(f->Combo1->count(), 5);
        EXPECT_EQ(f->Combo1->itemText(0), "Borsa di Radicario Caffè");
        EXPECT_EQ(f->Flag(fmHead::kDest), 0);
        // Typed into the box: kept on save.
        f->Combo1->lineEdit()->selectAll();
        QTest::keyClicks(f->Combo1->lineEdit(), "scritto a mano");
        EXPECT_EQ(f->Flag(fmHead::kDest), 1);
        f->Command2[0]->click();
        EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "scritto a mano");
    }
    {
        // Opened and saved untouched, it stays as it was.
        auto f = apri("H0");
        EXPECT_EQ(f->Combo1->currentText(), "scritto a mano");
        EXPECT_EQ(f->Flag(fmHead::kDest), 0);
        f->Command2[0]->click();
        EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "scritto a mano");
    }
    {
        auto f = apri("H0");
        ScegliNellaCombo(f->Combo1, 1);
        ASSERT_EQ(f->Combo1->currentIndex(), 1);
        f->Command2[0]->click();
        EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "Esportazione");
    }
    {
        // The catalogue opened from the combo writes into the combo.
        auto f = apri("H0");
        ASSERT_TRUE(ClicFuoco(f->Text1[fmHead::kLang]));
        ClicFuoco(f->Combo1->lineEdit());
        ASSERT_TRUE(QApplication::focusWidget() == f->Combo1 || f->Combo1->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(TagCatalogo, "DEST");
        Apritori()[15] = [] {
            FinestraEditor* e = FormEditor.back();
            e->ImpostaTestoControllo(QStringLiteral("Text1_%1").arg(e->IndiceCatalogo()), "TempleReady");
            return EsitoFinestra{};
        };
        f->Command2[2]->click();
        EXPECT_EQ(f->Combo1->currentText(), "TempleReady");
        EXPECT_TRUE(f->Text1[fmHead::kLang]->text().isEmpty());
        EXPECT_EQ(f->Flag(fmHead::kDest), 1);
        f->Command2[0]->click();
        EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "TempleReady");
    }
}

TEST_F(TestataTest, EmptyingAFixedRowOfH0IsRefusedAndTheRestIsWritten) {
    testataZero();
    auto f = apri("H0");
    f->Combo1->lineEdit()->selectAll();
    QTest::keyClick(f->Combo1->lineEdit(), Qt::Key_Delete);
    ASSERT_EQ(f->Combo1->currentText(), "");
    f->Text1[fmHead::kLang]->setText("Italiano");
    f->Text1[fmHead::kGedcVers]->clear();
    f->Text1[fmHead::kGedcForm]->clear();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{11, 11}));
    EXPECT_FALSE(EditorAperto[5]);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Campo("H0", 20000000, "TagTesto").toString(), "Borsa di Radicario Caffè");
    EXPECT_TRUE(Esiste("H0", 30000000));
    EXPECT_TRUE(Esiste("H0", 30200000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'LANG' AND TagTesto = 'Italiano'"),
              1);
}

// Opened through its opener: a full save that refused a fixed row hands that back as the
// window's outcome, and the rest of it stands.
TEST_F(TestataTest, TheOpenerHandsBackTheRefusalOfAFixedRowAsCancelled) {
    testataZero();
    const auto ripristina = qScopeGuard([prima = Apritori()[5]] { Apritori()[5] = prima; });
    Apritori()[5] = ApriFinestraIntestazione;
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* f = dynamic_cast<fmHead*>(EditorInCima());
        if (!f) return;
        visto = true;
        f->Text1[fmHead::kLang]->setText("Italiano");
        f->Text1[fmHead::kGedcVers]->clear();
        f->Text1[fmHead::kGedcForm]->clear();
        f->Command2[0]->click();
    });
    EsitoAnnullato = 0;
    const EsitoFinestra esito = ApriPerTipo(5, Modo::Record, QStringLiteral("H0"));
    ASSERT_TRUE(visto);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_TRUE(esito.Annullato());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EditorAperto[5]);
    EXPECT_TRUE(PilaFinestre.empty());
    EXPECT_TRUE(Esiste("H0", 30000000));
    EXPECT_TRUE(Esiste("H0", 30200000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'LANG' AND TagTesto = 'Italiano'"),
              1);
}

TEST_F(TestataTest, SecondRowsLockTheirControlsAndSubRowsGoUnderTheirParents) {
    testataZero();
    Sotto("H0", "VERS", 10000000, 10200000, "7.1");
    Riga("H0", "SUBM", 70000000, {}, "M2");
    Riga("H0", "FILE", 80000000, {}, QVariant());
    auto f = apri("H0");
    EXPECT_EQ(f->Text1[fmHead::kVers]->text(), "7.1");
    EXPECT_FALSE(f->Text1[fmHead::kVers]->isEnabled());
    EXPECT_EQ(f->Label3(0), "M2");
    EXPECT_FALSE(f->Command4[0]->isEnabled());
    EXPECT_EQ(f->Label3(1), "C0");
    EXPECT_TRUE(f->Text1[fmHead::kFile]->text().isEmpty());
    EXPECT_EQ(f->Text1[fmHead::kGedcForm]->text(), "LINEAGE-LINKED");
    EXPECT_EQ(f->ChiaveGedc, "30000000");
    for (int i = 0; i < 22; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    f->Text1[fmHead::kName]->setText("Stirpo d'Italia");
    f->Text1[fmHead::kCorp]->setText("Radicario");
    f->Text1[fmHead::kAddr]->setText("Via Roma");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    const qint64 corp = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'CORP' AND TagProp = '10000000'");
    ASSERT_GT(corp, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'ADDR' AND TagProp = ?",
                    {QString::number(corp)}),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'NAME' AND TagProp = '10000000' "
                    "AND TagTesto = 'Stirpo d''Italia'"),
              1);
}

TEST_F(TestataTest, EachDateButtonKeepsItsOwnSlot) {
    testataZero();
    Riga("H0", "DATE", 70000000, {}, "!!/$$");
    auto f = apri("H0");
    EXPECT_EQ(f->Chiave(fmHead::kDataInvio), 70000000);
    DataTesto = Variante(QStringLiteral("!!/$$"));
    DataData1 = Variante(45000.0);
    DataData2 = Variante();
    f->MemoriaDateHead(1, true);
    f->ImpostaTestoData(1, "15 mar 2023");
    EXPECT_EQ(f->Label4[1]->text(), "15 mar 2023");
    EXPECT_EQ(f->Flag(fmHead::kDataInvio), 1);
    EXPECT_EQ(f->Flag(fmHead::kDataDati), 0);
    EXPECT_TRUE(f->DateHead[0].toString().isEmpty());
    DataData1 = Variante();
    f->MemoriaDateHead(1, false);
    EXPECT_EQ(DataData1.toDouble(), 45000.0);
    f->Command2[0]->click();
    EXPECT_EQ(Campo("H0", 70000000, "TagData1").toDouble(), 45000.0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'H0' AND TagTipo = 'DATE'"), 1);
}

TEST_F(TestataTest, TheExportCarriesWhatTheHeaderAndSubmitterEditorsStored) {
    ASSERT_TRUE(NuovoArchivio(env.path("Nuovo.rdb"), false, 0));
    {
        auto f = apri("H0");
        ScegliNellaCombo(f->Combo1, 1);
        ASSERT_EQ(f->Combo1->currentIndex(), 1);
        f->Text1[fmHead::kLang]->setText("Italiano");
        f->Text1[fmHead::kCopr]->setText("© dell'Autore \"Zoë\"");
        f->Command2[0]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
    }
    {
        fmSubm m;
        ImpostaEditore(m, AperturaProva(Modo::Record, "M0"));
        ASSERT_TRUE(m.Carica());
        m.Text1[fmSubm::kAddr]->setText("Via d'Azeglio 3, Bologna");
        m.Command2[0]->click();
    }
    ui->messages.clear();
    OpzioniEsportazione o;
    o.Utf8 = true;
    o.File = env.path("uscita.ged");
    ASSERT_TRUE(EsportaGedcom(o).scritto);
    QByteArray b = LeggiFile(o.File);
    const QStringList righe = Utf8InUnicode(b.mid(3)).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(righe.contains("1 DEST Esportazione"));
    EXPECT_TRUE(righe.contains("1 LANG Italiano"));
    EXPECT_TRUE(righe.contains("1 COPR © dell'Autore \"Zoë\""));
    EXPECT_TRUE(righe.contains("1 ADDR Via d'Azeglio 3, Bologna"));
}

}  // namespace
