#include "dates/Condivise.h"
#include "dates/Date.h"
#include "forms/EditoriProva.h"
#include "forms/GruppoProva.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/SceltaProva.h"
#include "ui/editors/records/fmSour.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Members A (I1), B (I2) and C (I7) of G1; A with place, role and date, B with a role.
class DettagliTest : public GruppoTest {
protected:
    void SetUp() override {
        GruppoTest::SetUp();
        Riga("G1", "_GPART", 20000000, {}, "I1");
        Sotto("G1", "PLAC", 20000000, 20100000, "Roma");
        Sotto("G1", "ROLE", 20000000, 20200000, "priore");
        Sotto("G1", "DATE", 20000000, 20300000, "!!/$$");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = 20000 WHERE TagIndiId = 'G1' AND TagKey = 20300000");
        Riga("G1", "_GPART", 30000000, {}, "I2");
        Sotto("G1", "ROLE", 30000000, 30100000, "cantore");
        Riga("G1", "_GPART", 40000000, {}, "I7");
    }
    // The members tab with the details sub-tab in view.
    std::unique_ptr<fmGroup> apriDettagli() {
        auto f = apri("G1");
        f->TabStrip1->setCurrentIndex(1);
        scegli(*f, "I1");
        f->TabStrip2->setCurrentIndex(1);
        return f;
    }
    // A click on a member of the list.
    static void scegli(fmGroup& f, const QString& id) {
        ListaVoci* m = f.ListView1(0);
        const int r = riga(m, id);
        ASSERT_GE(r, 0) << id.toStdString();
        if (!f.isVisible()) f.show();
        ClicRiga(f.ListView1_[0], r);
    }
    static QString sotto(qint64 membro, const char* tag) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagProp = ? AND TagTipo = ?",
                     {QString::number(membro), QString::fromLatin1(tag)}) == 1
                   ? DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = 'G1' AND TagProp = ? AND TagTipo = ?",
                                        {QString::number(membro), QString::fromLatin1(tag)})
                         .toString()
                   : QStringLiteral("<%1 rows>").arg(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagProp = ? AND TagTipo = ?",
                                                           {QString::number(membro), QString::fromLatin1(tag)}));
    }
};

TEST_F(DettagliTest, ThePaneFollowsTheMemberAndWritesUnderTheOneItShowed) {
    auto f = apriDettagli();
    EXPECT_EQ(f->ChiaveDettagli, 20000000);
    EXPECT_EQ(f->Text1[3]->text(), "Roma");
    EXPECT_EQ(f->Text1[4]->text(), "priore");
    EXPECT_EQ(f->Label8->text(), ComponiDate(Variante("!!/$$"), Variante(20000.0), Variante()));
    scegli(*f, "I2");
    EXPECT_EQ(f->Text1[3]->text(), "");
    EXPECT_TRUE(f->Text1[3]->isEnabled());
    EXPECT_EQ(f->Label8->text(), "");
    EXPECT_EQ(f->Text1[4]->text(), "cantore");
    f->Text1[3]->setText("Città dell'Aquila");
    scegli(*f, "I7");
    EXPECT_EQ(sotto(30000000, "PLAC"), "Città dell'Aquila");
    EXPECT_EQ(sotto(20000000, "PLAC"), "Roma");
    EXPECT_EQ(f->ChiaveDettagli, 40000000);
    // Clicking a member while the catalogue is in view leaves the pane alone.
    f->TabStrip2->setCurrentIndex(0);
    scegli(*f, "I1");
    EXPECT_EQ(f->ChiaveDettagli, 40000000);
}

TEST_F(DettagliTest, OfTwoPlacesTheLaterShowsLocked) {
    Sotto("G1", "PLAC", 20000000, 20400000, "Ostia");
    Sotto("G1", "PLAC", 30000000, 30200000, "Siena");
    auto f = apriDettagli();
    EXPECT_EQ(f->Text1[3]->text(), "Ostia");
    EXPECT_FALSE(f->Text1[3]->isEnabled());
    scegli(*f, "I2");
    EXPECT_EQ(f->Text1[3]->text(), "Siena");
    EXPECT_TRUE(f->Text1[3]->isEnabled());
}

TEST_F(DettagliTest, InlineCitationsAreNumberedFromZero) {
    Sotto("G1", "SOUR", 30000000, 30200000, QVariant());
    DbArchivio->Execute("UPDATE Dati SET TagNota = 'interna' WHERE TagIndiId = 'G1' AND TagKey = 30200000");
    Sotto("G1", "SOUR", 40000000, 40100000, "S1");
    Sotto("G1", "SOUR", 40000000, 40200000, QVariant());
    DbArchivio->Execute("UPDATE Dati SET TagNota = 'interna' WHERE TagIndiId = 'G1' AND TagKey = 40200000");
    auto f = apriDettagli();
    scegli(*f, "I2");
    ASSERT_EQ(f->List1(0)->count(), 1);
    EXPECT_EQ(f->List1(0)->item(0)->text(), "(S0)");
    EXPECT_EQ(ItemData(f->List1(0), 0), 30200000);
    scegli(*f, "I7");
    ASSERT_EQ(f->List1(0)->count(), 2);
    EXPECT_EQ(f->List1(0)->item(0)->text(), "S1");
    EXPECT_EQ(f->List1(0)->item(1)->text(), "(S1)");
}

// The pane of the member shown so far is written under the group the window shows, and
// switching members leaves the current record as it was.
TEST_F(DettagliTest, SwitchingMembersWritesUnderTheGroupAndLeavesTheCurrentRecord) {
    auto f = apriDettagli();
    f->Text1[3]->setText("Milano");
    Seleziona("S1");
    scegli(*f, "I2");
    EXPECT_EQ(f->ChiaveDettagli, 30000000);
    EXPECT_EQ(f->Text1[4]->text(), "cantore");
    EXPECT_EQ(sotto(20000000, "PLAC"), "Milano");
    EXPECT_EQ(IdCorrente, "S1");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1'"), 0);
}

TEST_F(DettagliTest, TheDateDialogRewritesOneRowAndAnEmptyDateDeletesIt) {
    auto f = apriDettagli();
    QString letto;
    Variante nuovo;
    // The dialog as its editor sees it: handed the date the editor holds, it hands the
    // date back with the text it composed, and writes into no editor.
    Apritori()[14] = [&](const Apertura& a) {
        EXPECT_EQ(a.modo, ModoFinestra::Campo);
        letto = ComponiDate(DataTesto, DataData1, DataData2);
        EXPECT_EQ(a.chiave.toLongLong(), 20300000);
        // The dialog names the group, whatever a pick from a list left there.
        EXPECT_EQ(a.id, "G1");
        DataTesto = nuovo;
        DataData1 = nuovo.isNull() ? Variante() : Variante(21000.0);
        DataData2 = Variante();
        return EsitoFinestra{.annullato = 0, .testo = nuovo.isNull() ? QString() : ComponiDate(DataTesto, DataData1, DataData2)};
    };
    nuovo = Variante("!!/$$");
    Seleziona("S1");
    f->Command5->click();
    EXPECT_EQ(letto, ComponiDate(Variante("!!/$$"), Variante(20000.0), Variante()));
    EXPECT_EQ(f->Label8->text(), ComponiDate(Variante("!!/$$"), Variante(21000.0), Variante()));
    scegli(*f, "I2");
    EXPECT_EQ(sotto(20000000, "DATE"), "!!/$$");
    EXPECT_EQ(Campo("G1", 20300000, "TagData1").toLongLong(), 21000);
    scegli(*f, "I1");
    nuovo = Variante();
    f->Command5->click();
    f->Text1[3]->clear();
    scegli(*f, "I2");
    EXPECT_EQ(sotto(20000000, "DATE"), "<0 rows>");
    EXPECT_EQ(sotto(20000000, "PLAC"), "<0 rows>");
    EXPECT_EQ(sotto(20000000, "ROLE"), "priore");
}

TEST_F(DettagliTest, APickedSourceIsWrittenUnderTheMemberAndATickedOneGoes) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Sotto("G1", "SOUR", 30000000, 30200000, "S9");
    Sotto("G1", "PAGE", 30200000, 30210000, "p. 4");
    ElencoDoppio fonti(1);
    fonti.archivio = ArchivioCorrente;
    fonti.riga("S1", {"Registro", "S1"});
    Servizi().ApriElencoSelezione = SceltaInElenco(fonti, 0, 1, 1);
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(2);
    };
    auto f = apriDettagli();
    f->show();
    QApplication::setActiveWindow(f.get());
    f->Command1[0]->setFocus();
    QApplication::processEvents();
    f->Command1[0]->click();
    ASSERT_EQ(f->List1(0)->count(), 1);
    EXPECT_EQ(f->List1(0)->item(0)->text(), "S1");
    EXPECT_EQ(ItemData(f->List1(0), 0), 0);
    EXPECT_EQ(IdCorrente, "G1");
    scegli(*f, "I2");
    EXPECT_EQ(sotto(20000000, "SOUR"), "S1");
    Spunta(f->List1(0), 0, true);
    f->hide();
    f->Command2[0]->click();
    EXPECT_FALSE(Esiste("G1", 30200000));
    EXPECT_FALSE(Esiste("G1", 30210000));
    EXPECT_EQ(sotto(20000000, "SOUR"), "S1");
}

// The road "citing a source": a member of the group cites S1 picked from the archive; the
// source editor lists the citation with the group as holder and writes a page there.
TEST_F(DettagliTest, ADoubleClickOnACitationOpensItsSourceOrItsInlineRow) {
    Sotto("G1", "SOUR", 40000000, 40100000, "S1");
    Sotto("G1", "SOUR", 40000000, 40200000, QVariant());
    DbArchivio->Execute("UPDATE Dati SET TagNota = 'interna' WHERE TagIndiId = 'G1' AND TagKey = 40200000");
    AperturaVista vista;
    VediAperture({1, 12}, vista);
    auto f = apriDettagli();
    scegli(*f, "I7");
    ASSERT_EQ(f->List1(0)->count(), 2);
    struct Caso {
        int riga;
        AperturaVista attesa;
    };
    const Caso casi[] = {
        // A linked source opens its own editor as the "open" action.
        {0, {1, 3, 3, true, false, {}, {}, 0}},
        // An inline citation opens the long-text editor on its row under the group.
        {1, {12, 0, 3, true, true, "SOUR", "G1", 40200000}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.riga);
        vista = {};
        DoppioClicRiga(f->List1(0), c.riga);
        ASSERT_EQ(f->List1(0)->currentRow(), c.riga);
        ControllaApertura(vista, c.attesa, *f);
    }
    // No selected citation, or a list out of range: nothing opens.
    vista = {};
    f->List1(0)->setCurrentRow(-1);
    DoppioClicRiga(f->List1(0), -1);   // below the rows
    // There is no such list to double-click: only a call reaches it.
    f->List1_DblClick(3);
    EXPECT_EQ(vista.tipo, -1);
}

TEST_F(DettagliTest, ASourceCitedByAMemberIsEditedFromTheSourceEditor) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    ElencoDoppio fonti(1);
    fonti.archivio = ArchivioCorrente;
    fonti.riga("S1", {"Registro", "S1"});
    Servizi().ApriElencoSelezione = SceltaInElenco(fonti, 0, 1, 1);
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(2);
    };
    {
        auto f = apriDettagli();
        scegli(*f, "I2");
        f->show();
        QApplication::setActiveWindow(f.get());
        f->Command1[0]->setFocus();
        QApplication::processEvents();
        f->Command1[0]->click();
        ASSERT_EQ(f->List1(0)->count(), 1);
        f->hide();
        f->Command2[0]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_FALSE(EditorAperto[8]);
    }
    EXPECT_EQ(sotto(30000000, "SOUR"), "S1");
    const qint64 puntatore =
        Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'SOUR' AND TagProp = '30000000'");

    auto s = ApriRecord<fmSour>("S1", kOra);
    s->TabStrip1->setCurrentIndex(2);
    ASSERT_EQ(s->ListView1->topLevelItemCount(), 1);
    QTreeWidgetItem* v = s->ListView1->topLevelItem(0);
    EXPECT_EQ(v->text(0), "G1");
    EXPECT_EQ(v->text(1), NomeTag("_GPART"));
    EXPECT_EQ(ListaUsi::Chiave(v), puntatore);
    EXPECT_EQ(s->CitazioneMostrata(), v);
    s->Text2[fmSour::kPage]->setText("c. 14'");
    ui->messageAnswers.push_back(6);
    s->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "G1");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'PAGE' AND TagProp = ? AND TagTesto = ?",
                    {QString::number(puntatore), "c. 14'"}),
              1);
    EXPECT_EQ(Righe("S1").size(), 1);
}

TEST_F(DettagliTest, TheDetailsTabWithoutMembersIsRefused) {
    Contatore("NumGruppi", 3);
    auto f = apri();
    f->Text1[0]->setText("Vuoto");
    f->TabStrip1->setCurrentIndex(1);
    f->TabStrip2->setCurrentIndex(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{753});
    EXPECT_EQ(f->TabStrip2->currentIndex(), 0);
}

TEST_F(DettagliTest, SalvaWritesThePaneForItsOwnMemberOnly) {
    {
        // Another member selected with the catalogue in view: the place stays A's.
        auto f = apriDettagli();
        f->Text1[3]->setText("Tivoli");
        f->TabStrip2->setCurrentIndex(0);
        scegli(*f, "I2");
        f->Command2[0]->click();
        EXPECT_EQ(sotto(20000000, "PLAC"), "Tivoli");
        EXPECT_EQ(sotto(30000000, "PLAC"), "<0 rows>");
    }
    {
        // A member ticked for deletion gets no details.
        auto f = apriDettagli();
        scegli(*f, "I2");
        f->Text1[3]->setText("Pisa");
        f->AzioneDaPulsanteGruppo("DELETE", 1);
        f->Command2[0]->click();
        EXPECT_FALSE(Esiste("G1", 30000000));
        EXPECT_EQ(sotto(30000000, "PLAC"), "<0 rows>");
    }
}

TEST_F(DettagliTest, TheMemberInThePaneDeletedBySalvaLeavesThePaneEmptyAndTheOthersAlone) {
    auto f = apriDettagli();
    ASSERT_EQ(f->Text1[3]->text(), "Roma");
    f->AzioneDaPulsanteGruppo("DELETE", 1);
    f->Command2[0]->click();
    EXPECT_FALSE(Esiste("G1", 20000000));
    EXPECT_EQ(riga(f->ListView1(0), "I1"), -1);
    EXPECT_EQ(f->Text1[3]->text(), "");
    EXPECT_EQ(f->Text1[4]->text(), "");
    EXPECT_EQ(f->Label8->text(), "");
    EXPECT_EQ(sotto(30000000, "ROLE"), "cantore");
    scegli(*f, "I2");
    EXPECT_EQ(f->Text1[4]->text(), "cantore");
}

TEST_F(DettagliTest, DetailsOfANewMemberWaitForItsKey) {
    auto f = apriDettagli();
    f->ListView1(0)->AggiungiRiga("I8", 6, "0");
    scegli(*f, "I8");
    EXPECT_EQ(f->ChiaveDettagli, 0);
    EXPECT_EQ(f->Text1[3]->text(), "");
    f->Text1[3]->setText("Siena");
    f->Text1[4]->setText("ospite");
    scegli(*f, "I1");
    EXPECT_EQ(f->Text1[3]->text(), "Roma");
    // Back on the new member: what was typed is there again.
    scegli(*f, "I8");
    EXPECT_EQ(f->Text1[3]->text(), "Siena");
    scegli(*f, "I7");
    f->Command2[0]->click();
    EXPECT_EQ(Campo("G1", 30000000, "TagTesto").toString(), "I2");
    const qint64 k = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = '_GPART' AND TagTesto = 'I8'")
                         .toLongLong();
    EXPECT_EQ(k, 50000000);
    EXPECT_EQ(sotto(k, "PLAC"), "Siena");
    EXPECT_EQ(sotto(k, "ROLE"), "ospite");
    EXPECT_EQ(sotto(20000000, "PLAC"), "Roma");
}

TEST_F(DettagliTest, AMemberDeletedElsewhereGetsNoRows) {
    auto f = apriDettagli();
    f->Text1[3]->setText("Napoli");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'G1' AND TagKey >= 20000000 AND TagKey < 30000000");
    scegli(*f, "I2");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagProp = '20000000'"), 0);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(DettagliTest, AFailedDetailRowKeepsThePaneAndItsMember) {
    auto f = apriDettagli();
    f->Text1[4]->setText("nuovo ruolo");
    DbArchivio->Execute(
        "CREATE TRIGGER guasto BEFORE UPDATE ON Dati WHEN NEW.TagTipo = 'ROLE' BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    scegli(*f, "I2");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(f->ChiaveDettagli, 20000000);
    EXPECT_EQ(f->Text1[4]->text(), "nuovo ruolo");
    EXPECT_EQ(sotto(20000000, "ROLE"), "priore");
    DbArchivio->Execute("DROP TRIGGER guasto");
    scegli(*f, "I2");
    EXPECT_EQ(sotto(20000000, "ROLE"), "nuovo ruolo");
}

// Yes to message 217 before a member's new inline citation writes the whole group: the
// type typed on the first tab and the place typed in the pane, once; the window stays open
// and Chiudi has nothing unsaved to ask about.
TEST_F(DettagliTest, YesBeforeAMembersInlineCitationWritesEveryChangeOnce) {
    qint64 luoghiAllaCitazione = -1;
    Apritori()[12] = [&] {
        luoghiAllaCitazione = Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'PLAC' AND TagTesto = 'Milano'");
        EsitoAnnullato = 1;
        return EsitoFinestra{.annullato = 1};
    };
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(10);
    };
    auto f = apriDettagli();
    f->Text1[fmGroup::kTipo]->setText("di quartiere");
    f->Text1[3]->setFocus();
    f->Text1[3]->selectAll();
    QTest::keyClicks(f->Text1[3], "Milano");
    ui->messageAnswers = {6};
    f->show();
    QApplication::setActiveWindow(f.get());
    QTest::mouseClick(f->Command1[0], Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(luoghiAllaCitazione, 1);
    EXPECT_EQ(sotto(20000000, "PLAC"), "Milano");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'TYPE' AND TagTesto = 'di quartiere'"), 1);
    EXPECT_TRUE(EditorAperto[8]);
    EXPECT_EQ(f->Text1[3]->text(), "Milano");

    ui->messages.clear();
    ui->messageAnswers = {7};
    f->Command2[1]->click();
    EXPECT_FALSE(ui->messageNumbers().contains(20603));
    EXPECT_FALSE(ui->messageNumbers().contains(20604));
    EXPECT_FALSE(EditorAperto[8]);
    EXPECT_EQ(sotto(20000000, "PLAC"), "Milano");
}

}  // namespace
