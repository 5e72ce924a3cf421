#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/widgets/CollegaRicerca.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class RicercaDomoTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        NumeroVociCronologia = 50;
        ImpostaOrologioCronologia([this] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(60 * minuti_++); });
        QDir().mkpath(env.path("Data"));
        archivio_ = apriArchivioNuovo("Data/A.rdb");
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", env.path("Data"));
        CollegaRicerca();
    }
    void TearDown() override {
        w.reset();
        QApplication::processEvents();
        Servizi().mnuCercaFn = {};
        Servizi().mnuCercaFn2 = {};
        ImpostaNodiAlberoCorrenti({});
        StoreFixture::TearDown();
    }
    void apri() {
        w = std::make_unique<mdiDomo>();
        w->InstallaAgganci();
        // The progress window is watched, not shown.
        Servizi().MonitorChiudi = [this] { ++chiusure_; };
        Servizi().MonitorMostra = [](const QString&, const QString&, const QString&, const QString&) {};
        w->TraduciMenu();
        w->AlberoGeneraleRiempi();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ArchivioCorrente = archivio_;
        w->Voce("mnuVisualizzaItem", 4)->trigger();
        ui->messages.clear();
    }
    void cerca(int tipo, const QString& testo) {
        QListWidgetItem* voce = w->List1->item(tipo);
        ASSERT_NE(voce, nullptr);
        w->List1->scrollToItem(voce);
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(voce).center());
        ASSERT_EQ(w->List1->currentRow(), tipo);
        w->Text1[0]->setText(testo);
        QTest::mouseClick(w->Command2[0], Qt::LeftButton);
    }
    QStringList colonna(const ListaRighe* lista, int c) {
        QStringList v;
        for (int i = 0; i < lista->NumeroRighe(); ++i) v << lista->Testo(i, c);
        return v;
    }
    // A row added to a side-panel list; its place in the view.
    static int aggiungi(ListaRighe* lista, const QString& id, const QString& testo, const QString& chiave = {}) {
        lista->AggiungiRighe({{chiave, {id, testo}}});
        return lista->Modello()->RigaVista(lista->Modello()->NumeroRighe() - 1);
    }

    std::unique_ptr<mdiDomo> w;
    QString archivio_;
    int chiusure_ = 0;
    int minuti_ = 0;
};

}  // namespace

TEST_F(RicercaDomoTest, APersonIsFoundByPartOfTheNameAndNarrowedByASecondSearch) {
    test::Persona("I1", "Mario /Rossi/", "M");
    test::Persona("I2", "Maria /Rossini/", "F");
    test::Persona("I3", "Luca /Bianchi/", "M");
    apri();
    cerca(1, "ross");
    EXPECT_EQ(colonna(w->ListView1, 0), (QStringList{"I1", "I2"}));
    EXPECT_EQ(w->ListView1->Intestazione(1), NomeTag("NAME"));
    EXPECT_EQ(w->Label1->text(), "2 " + VocStr(507));
    EXPECT_EQ(ArchivioCorrente, archivio_);
    // "&E" is usable now that there are hits: a second search looks within them.
    ASSERT_TRUE(w->Check2[0]->isEnabled());
    w->Check2[0]->setChecked(true);
    cerca(1, "mari");
    EXPECT_EQ(colonna(w->ListView1, 0), (QStringList{"I1", "I2"}));
    cerca(1, "rossini");
    EXPECT_EQ(colonna(w->ListView1, 0), QStringList{"I2"});
    EXPECT_TRUE(w->Abilitata());
}

// The count of hits speaks the language chosen: a search made in Italian counts in
// English once International > English is chosen, and back.
TEST_F(RicercaDomoTest, TheCountOfHitsSpeaksTheLanguageChosen) {
    test::Persona("I1", "Mario /Rossi/", "M");
    test::Persona("I2", "Maria /Rossini/", "F");
    apri();
    w->Voce("mnuLinguaItem", 1)->trigger();
    cerca(1, "ross");
    EXPECT_EQ(w->Label1->text(), "2 dati trovati");
    w->Voce("mnuLinguaItem", 2)->trigger();
    EXPECT_EQ(w->Label1->text(), "2 items found");
    cerca(1, "mari");
    EXPECT_EQ(w->Label1->text(), "2 items found");
    w->Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(w->Label1->text(), "2 dati trovati");
}

TEST_F(RicercaDomoTest, DeletingTheHitsAsksFirstThenDeletesTheirRows) {
    test::Riga("I1", "NOTE", 30000000, {}, "da eliminare");
    test::Riga("I2", "NOTE", 30000000, {}, "da eliminare");
    test::Riga("I2", "NAME", 10000000, {}, "resta");
    apri();
    cerca(0, "eliminare");
    ASSERT_EQ(w->ListView1->NumeroRighe(), 2);
    EXPECT_TRUE(w->Command2[1]->isEnabled());
    // "No" leaves everything.
    ui->messageAnswers = {7};
    QTest::mouseClick(w->Command2[1], Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{60});
    EXPECT_TRUE(ui->messages[0].text.contains("2"));
    EXPECT_EQ(w->ListView1->NumeroRighe(), 2);
    ui->messageAnswers = {6};
    QTest::mouseClick(w->Command2[1], Qt::LeftButton);
    EXPECT_EQ(w->ListView1->NumeroRighe(), 0);
    EXPECT_EQ(test::Righe("I1"), QStringList{});
    EXPECT_EQ(test::Righe("I2").size(), 1);
    EXPECT_EQ(chiusure_, 1);
    EXPECT_TRUE(w->Abilitata());
}

TEST_F(RicercaDomoTest, RecentDataShowRecordTitlesAndExcludeTakesOnlyTheRow) {
    test::Riga("S1", "TITL", 10000000, {}, "Registro dei battesimi");
    test::Persona("I1", "Mario /Rossi/", "M");
    apri();
    RegistraCronologia("S1", "");
    RegistraCronologia("I1", "");
    w->Voce("mnuVisualizzaItem", 5)->trigger();
    ASSERT_EQ(colonna(w->ListView2, 0), (QStringList{"I1", "S1"}));
    EXPECT_EQ(colonna(w->ListView2, 1), (QStringList{"Mario /Rossi/", "Registro dei battesimi"}));
    w->ListView2->ImpostaRigaCorrente(1);
    mnuCercaFn(Variante(7), w->ListView2);
    EXPECT_EQ(colonna(w->ListView2, 0), QStringList{"I1"});
    int conteggio = 0;
    EXPECT_EQ(RigheCronologia(conteggio).size(), 2);
}
