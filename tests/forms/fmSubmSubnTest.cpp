#include "forms/ChiusuraProva.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "gedcom/Codifiche.h"
#include "gedcom/GedcomEsporta.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/ClicProva.h"
#include "support/FileProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/records/fmSubm.h"
#include "ui/editors/records/fmSubn.h"
#include "ui/shell/widgets/Apritori.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

class MittentiTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        mittenti = std::make_unique<ElencoDoppio>(6);
        mittenti->archivio = ArchivioCorrente;
        contenuti = std::make_unique<ElencoDoppio>(7);
        contenuti->archivio = ArchivioCorrente;
        StatoElenchi[6] = 2;
        StatoElenchi[7] = 2;
        popButPrima = EditorCornice::PopBut();
        apritoreOggetti = Apritori()[3];
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        Apritori()[3] = apritoreOggetti;
        mittenti.reset();
        contenuti.reset();
        StoreFixture::TearDown();
    }
    template <typename F>
    std::unique_ptr<F> apri(const QString& id = {}) {
        return ApriRecord<F>(id, kOra);
    }
    static void popup(int codice) {
        EditorCornice::PopBut() = [codice](EditorCornice&, QPoint) {
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    std::unique_ptr<ElencoDoppio> mittenti, contenuti;
    EditorCornice::MostraPopBut popButPrima;
    Apritore apritoreOggetti;
};

// ---- The submitter ------------------------------------------------------------------------

TEST_F(MittentiTest, ASubmitterSavedTwiceExportsOneChangeBlockTheLatest) {
    Riga("M3", "NAME", 10000000, {}, "Autore");
    const QDateTime ore[] = {QDateTime(QDate(2024, 3, 5), QTime(10, 11, 12)), QDateTime(QDate(2024, 4, 6), QTime(8, 9, 10))};
    for (const QDateTime& ora : ore) {
        auto f = ApriRecord<fmSubm>("M3", ora);
        f->Check1->click();
        ASSERT_TRUE(f->Check1->isChecked());
        f->Command2[0]->click();
    }
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'M3' AND TagTipo = 'CHAN'"), 2);
    ui->messages.clear();
    OpzioniEsportazione o;
    o.Modo = 0;
    o.Utf8 = true;
    o.File = env.path("mittenti.ged");
    ASSERT_TRUE(EsportaGedcom(o).scritto);
    const QStringList righe = Utf8InUnicode(LeggiFile(o.File).mid(3)).split(QStringLiteral("\r\n"));
    const qsizetype inizio = righe.indexOf("0 @M3@ SUBM");
    ASSERT_GE(inizio, 0);
    QStringList record;
    for (qsizetype k = inizio + 1; k < righe.size() && !righe[k].startsWith("0 "); ++k) record << righe[k];
    EXPECT_EQ(record.count("1 CHAN"), 1) << record.join(" | ").toStdString();
    EXPECT_TRUE(record.contains("2 DATE 6 APR 2024")) << record.join(" | ").toStdString();
    EXPECT_TRUE(record.contains("3 TIME 08:09:10")) << record.join(" | ").toStdString();
    EXPECT_FALSE(record.contains("2 DATE 5 MAR 2024"));
}

TEST_F(MittentiTest, ANewSubmitterTakesTheCounterAndKeepsItsNameAsTyped) {
    Contatore("NumMittenti", 3);
    auto f = apri<fmSubm>();
    EXPECT_EQ(f->Label5(), "M3");
    EXPECT_EQ(f->windowTitle(), NomeTag("SUBM") + " M3");
    f->Text1[fmSubm::kName]->setText("  Dell'Orto Zoë");
    f->Text1[fmSubm::kLang]->setText("Italian");
    f->Text1[fmSubm::kPhon]->setText("   ");     // blank and new: no row
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumMittenti"), 4);
    EXPECT_EQ(Righe("M3"), (QStringList{"NAME:10000000:M3:  Dell'Orto Zoë", "LANG:20000000:M3:Italian"}));
    ASSERT_EQ(mittenti->righe.size(), 1);
    EXPECT_EQ(mittenti->colonna("M3", 0), "Dell'Orto Zoë");
    EXPECT_FALSE(EditorAperto[6]);
}

TEST_F(MittentiTest, TheObjectButtonSavesTheNameOnceAndTheNextSalvaWritesTheRest) {
    Contatore("NumMittenti", 3);
    auto f = apri<fmSubm>();
    int menu = 0;
    EditorCornice::PopBut() = [&](EditorCornice&, QPoint) {
        ++menu;
        SoloSottomenu = 1;
        return quint8(0);
    };
    f->Command1[0]->click();     // no name: message 32 and no menu
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_EQ(ParametroMessaggio[1], NomeTag("SUBM") + " M3");
    EXPECT_EQ(ParametroMessaggio[2], NomeTag("NAME"));
    EXPECT_EQ(menu, 0);
    ui->messages.clear();
    f->Text1[fmSubm::kName]->setText("Rossi");
    f->Text1[fmSubm::kAddr]->setText("Via Po");
    f->Command1[0]->click();
    EXPECT_EQ(menu, 1);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumMittenti"), 4);
    EXPECT_EQ(Righe("M3"), QStringList{"NAME:10000000:M3:Rossi"});
    EXPECT_TRUE(EditorAperto[6]);
    f->Text1[fmSubm::kName]->setText("Rossi e figli");
    f->Check1->click();
    ASSERT_TRUE(f->Check1->isChecked());
    f->Command2[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumMittenti"), 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'M3' AND TagTipo = 'NAME'"), 1);
    EXPECT_EQ(Campo("M3", 10000000, "TagTesto").toString(), "Rossi e figli");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'M3' AND TagTipo = 'ADDR'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'M3' AND TagTipo = 'TIME' AND TagTesto = '10:11:12'"),
              1);
}

TEST_F(MittentiTest, TheObjectListShowsLinkedAndInlineObjectsAndOpensThem) {
    Riga("M1", "NAME", 10000000, {}, "Bianchi");
    Riga("M1", "PHON", 20000000, {}, "1");
    Riga("M1", "PHON", 30000000, {}, "2");
    Riga("M1", "OBJE", 40000000, {}, "O5");
    Riga("M1", "OBJE", 50000000, {}, QVariant());
    Sotto("M1", "FILE", 50000000, 50100000, "foto.jpg");
    auto f = apri<fmSubm>("M1");
    EXPECT_EQ(f->Text1[fmSubm::kPhon]->text(), "2");
    EXPECT_FALSE(f->Text1[fmSubm::kPhon]->isEnabled());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    QListWidget* l = f->List1(0);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(0)->text(), "O5");
    EXPECT_EQ(l->item(1)->text(), "(O1)");
    struct Visto {
        bool inContesto = false;
        QString tag, voce;
        qint64 chiave = 0;
    };
    std::vector<Visto> visti;
    Apritori()[3] = [&](const Apertura& a) {
        visti.push_back({InContesto, TagCollegamento, FormEditor.back()->VoceList1(0), a.chiave.toLongLong()});
        return EsitoFinestra{};
    };
    SelezionaVoce(l, 1);
    DoppioClicRiga(l, 1);
    SelezionaVoce(l, 0);
    DoppioClicRiga(l, 0);
    ASSERT_EQ(visti.size(), 2u);
    EXPECT_TRUE(visti[0].inContesto);
    EXPECT_EQ(visti[0].tag, "OBJE");
    EXPECT_EQ(visti[0].chiave, 50000000);
    EXPECT_FALSE(visti[1].inContesto);
    EXPECT_EQ(visti[1].voce, "O5");
}

// ---- The submission ------------------------------------------------------------------------

TEST_F(MittentiTest, ANewSubmissionLinksItsSubmitterThroughTheLabel) {
    Contatore("NumContenuti", 2);
    auto f = apri<fmSubn>();
    EXPECT_EQ(f->Label5(), "C2");
    EXPECT_FALSE(f->Option1[0]->isChecked());
    EXPECT_FALSE(f->Option1[1]->isChecked());
    popup(0);
    f->Command4[0]->click();     // no family file name
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_EQ(ParametroMessaggio[2], NomeTag("FAMF"));
    ui->messages.clear();
    f->Text1[fmSubn::kFamf]->setText("Famiglia d'Este");
    f->Text1[fmSubn::kTemp]->setText("T1");
    f->Command4[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumContenuti"), 3);
    EXPECT_EQ(Righe("C2"), QStringList{"FAMF:10000000:C2:Famiglia d'Este"});
    EXPECT_TRUE(EditorAperto[7]);
    // The list window's hand-back writes the chosen submitter into the label.
    FormEditor.back()->ImpostaLabel3(0, "M0");
    EXPECT_EQ(f->Label3(0), "M0");
    EXPECT_EQ(f->Flag(fmSubn::kMittente), 1);
    f->Command2[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumContenuti"), 3);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'C2' AND TagTipo = 'FAMF'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'C2' AND TagTipo = 'SUBM' AND TagTesto = 'M0' AND "
                    "TagProp = 'C2'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'C2' AND TagTipo = 'ORDI'"), 0);
    EXPECT_FALSE(EditorAperto[7]);
}

TEST_F(MittentiTest, TheOrdinanceFlagReadsAnyCaseAndWritesYesOrNo) {
    struct Caso {
        const char* nome;
        QVariant ordi;      // invalid: no row
        bool no, si;
    };
    const Caso casi[] = {
        {"yes", "yes", false, true}, {"YES", "YES", false, true}, {"No", "No", true, false},
        {"N", "N", true, false},     {"empty", "", true, false},  {"no row", QVariant(), false, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'C1'");
        Riga("C1", "FAMF", 10000000, {}, "F");
        if (c.ordi.isValid()) Riga("C1", "ORDI", 20000000, {}, c.ordi);
        auto f = apri<fmSubn>("C1");
        EXPECT_EQ(f->Option1[0]->isChecked(), c.no);
        EXPECT_EQ(f->Option1[1]->isChecked(), c.si);
        for (int i = 0; i < 7; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
        const QStringList prima = Righe("C1");
        f->Command2[0]->click();
        EXPECT_EQ(Righe("C1"), prima);
    }
    for (int opzione : {1, 0}) {
        auto f = apri<fmSubn>("C1");
        f->Option1[size_t(opzione)]->click();
        f->Command2[0]->click();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'C1' AND TagTipo = 'ORDI' AND TagTesto = ?",
                        {opzione == 1 ? "Yes" : "No"}),
                  1);
    }
}

TEST_F(MittentiTest, TwoSubmitterRowsLockTheButtonAndEliminaRemovesTheLink) {
    Riga("C1", "FAMF", 10000000, {}, "F");
    Riga("C1", "SUBM", 20000000, {}, "M1");
    Riga("C1", "SUBM", 30000000, {}, "M2");
    {
        auto f = apri<fmSubn>("C1");
        EXPECT_EQ(f->Label3(0), "M2");
        EXPECT_FALSE(f->Command4[0]->isEnabled());
        EXPECT_EQ(f->Flag(fmSubn::kMittente), 0);
        f->Command2[1]->click();
    }
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'C1' AND TagKey = 20000000");
    auto f = apri<fmSubn>("C1");
    ASSERT_TRUE(f->Command4[0]->isEnabled());
    f->show();
    QApplication::setActiveWindow(f.get());
    f->Command4[0]->setFocus();
    QApplication::processEvents();
    if (f->IndiceControlloAttivo() != 0) GTEST_SKIP() << "no focus offscreen";
    popup(4);
    f->Command4[0]->click();
    EXPECT_TRUE(f->Label3(0).isEmpty());
    f->Command2[0]->click();
    EXPECT_FALSE(Esiste("C1", 30000000));
    EXPECT_TRUE(Esiste("C1", 10000000));
}

TEST_F(MittentiTest, TheOpenersOfKindsSixAndSevenAreRegistered) {
    RegistraApritori();
    EXPECT_TRUE(Apritori()[6]);
    EXPECT_TRUE(Apritori()[7]);
    EXPECT_TRUE(Apritori()[0]);
}

}  // namespace

namespace {

// A new submitter's name typed, then the window left by Chiudi, Esc or the close box: the
// same question every way, and each answer does what it says.
TEST_F(MittentiTest, LeavingANewSubmitterWithItsNameTypedAsksTheSameEveryWay) {
    Contatore("NumMittenti", 3);
    ProvaChiusura<fmSubm> p;
    p.apri = [this] {
        auto f = apri<fmSubm>();
        f->show();
        return f;
    };
    p.digita = [](fmSubm& f, const QString& testo) {
        QLineEdit* nome = f.Text1[fmSubm::kName];
        nome->setFocus();
        QTest::keyClicks(nome, testo);
    };
    p.chiudi = [](fmSubm& f) { return f.Command2[1]; };
    p.mostrato = [](fmSubm& f) { return f.Text1[fmSubm::kName]->text(); };
    p.scritto = [](const QString& testo) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'NAME' AND TagTesto = ?", {testo}) == 1;
    };
    ControllaChiusura(*ui, p);
}

}  // namespace
