#include "forms/Schermata.h"
#include "shell/Cronologia.h"
#include "shell/MenuAlbero.h"
#include "shell/NomeTag.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmSposta.h"
#include "ui/shell/mdiDomo.h"
#include "ui/views/fmPrincipale.h"
#include "views/NucleoRiempi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest/QTest>
#include <QTreeWidget>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Sposta : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        TagDizionario("NOTE", "Nota", "Note");
        TagDizionario("BIRT", "Nascita", "Birth");
        TagDizionario("DATE", "Data", "Date");
        TagDizionario("PLAC", "Luogo", "Place");
        Persona("I5", "Anna /Rossi/", "F");
        Persona("I6", "Marco /Bianchi/", "M");
        Riga("I5", "NOTE", 30000000, {}, QVariant(), "una nota");
        Riga("I5", "BIRT", 40000000);
        Sotto("I5", "DATE", 40000000, 40100000, "!!/$$");
        Sotto("I5", "PLAC", 40000000, 40200000, "Roma");
        FamigliaProva("F1", "I6", "I5");
        ConiugeIn("I5", "F2");
        DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 1 WHERE FamConiugeId = 'F2'");
    }
    void TearDown() override {
        riga.reset();
        StoreFixture::TearDown();
    }
    // The person's tag tree with a node selected: below the top level or at it.
    void albero(const QString& chiave, bool allaRadice, const QString& genitore) {
        albero_.selezionata = chiave;
        albero_.selRadice = allaRadice;
        albero_.haGenitore = !allaRadice;
        albero_.chiaveGenitore = genitore;
        albero_.primoNodo = QStringLiteral("I5");
        riga = std::make_unique<RigaAlbero>(FinestreAlbero, &albero_, ArchivioCorrente, CampiAlbero{41, "I5"});
        IndiceAlbero = riga->Riga();
        CambiaSelezione({.fonte = 4});
        const int p = chiave.indexOf("!!");
        Seleziona(p < 0 ? chiave : chiave.left(p));
        CambiaSelezione({.chiave = Variante(p < 0 ? Variante() : Variante(chiave.mid(p + 2).toLongLong()))});
    }
    std::unique_ptr<fmSposta> apri() {
        auto f = std::make_unique<fmSposta>();
        f->AllaChiusura = RiportaEsito;  // the test is the opener
        f->Form_Load();
        f->show();
        return f;
    }
    static QStringList colonna(const fmSposta& f, int c) {
        QStringList out;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) out << f.ListView1->topLevelItem(i)->text(c);
        return out;
    }
    AlberoFinto albero_;
    std::unique_ptr<RigaAlbero> riga;
};

TEST_F(Sposta, AMovedNoteIsSavedAboveTheBirthWithItsDateAndPlace) {
    albero("I5!!40000000", false, "I5");
    auto f = apri();
    EXPECT_EQ(f->windowTitle(), VocStr(347));
    EXPECT_EQ(f->ModoSposta, 1);
    EXPECT_EQ(f->Label2->text(), "I5");
    EXPECT_EQ(colonna(*f, 0), QStringList({"Nota", "Nascita"}));
    EXPECT_EQ(colonna(*f, 1), QStringList({"una nota", ""}));
    ASSERT_EQ(f->ListView1->currentItem(), f->ListView1->topLevelItem(1));
    // Down on the last row changes nothing; up moves the birth first.
    f->Command1[1]->click();
    EXPECT_EQ(colonna(*f, 0), QStringList({"Nota", "Nascita"}));
    f->Command1[0]->click();
    EXPECT_EQ(colonna(*f, 0), QStringList({"Nascita", "Nota"}));
    EXPECT_EQ(f->ListView1->currentItem(), f->ListView1->topLevelItem(0));
    f->Command1[0]->click();
    EXPECT_EQ(colonna(*f, 0), QStringList({"Nascita", "Nota"}));
    f->Command2[0]->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Campo("I5", 30000000, "TagTipo").toString(), "BIRT");
    EXPECT_EQ(Campo("I5", 30100000, "TagProp").toString(), "30000000");
    EXPECT_EQ(Campo("I5", 30200000, "TagTesto").toString(), "Roma");
    EXPECT_EQ(Campo("I5", 40000000, "TagTipo").toString(), "NOTE");
}

TEST_F(Sposta, TheCloseBoxAndChiudiWriteNothingAndLeaveTheFlag) {
    albero("I5!!40000000", false, "I5");
    const QStringList prima = Righe("I5");
    for (int via = 0; via < 2; ++via) {
        auto f = apri();
        f->Command1[0]->click();
        EsitoAnnullato = 0;
        if (via == 0) f->close();
        else f->Command2[1]->click();
        EXPECT_EQ(EsitoAnnullato, 1);
        EXPECT_EQ(Righe("I5"), prima);
    }
}

TEST_F(Sposta, ListsAndPicksOnlyWhereASelectionAllowsIt) {
    for (quint8 fonte : {quint8(0), quint8(2)}) {
        CambiaSelezione({.fonte = fonte});
        Seleziona(QStringLiteral("I5"));
        auto f = apri();
        EXPECT_EQ(f->ListView1->topLevelItemCount(), 0);
        EXPECT_EQ(f->ModoSposta, 0);
        f->Command2[0]->click();
        EXPECT_EQ(EsitoAnnullato, 1);
    }
}

TEST_F(Sposta, ADoubleClickOnAFamilyShowsItsCaptionAndRecordsAVisit) {
    albero("F1", true, "");
    auto f = apri();
    EXPECT_EQ(f->ModoSposta, 3);
    EXPECT_EQ(colonna(*f, 1), QStringList({"F1", "F2"}));
    DoppioClicVoce(f->ListView1, f->ListView1->topLevelItem(0));
    EXPECT_EQ(f->Text1->toPlainText(), NomeFamiglia("F1"));
    const auto visite = VociCronologia();
    ASSERT_FALSE(visite.isEmpty());
    EXPECT_EQ(visite.back().id, "F1");
    // F7 in the list does the same.
    f->Text1->clear();
    QTest::keyClick(f->ListView1, Qt::Key_F7);
    EXPECT_EQ(f->Text1->toPlainText(), NomeFamiglia("F1"));
}

// The family group of a man with two wives, in the main window: Mario (I1) married Anna
// (I2, family F1, their son Luca I4) and then Carla (I3, family F2, their daughter Sara I5).
class SpostaDalNucleo : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        TagDizionario("FAMS", "Famiglia come coniuge", "Family as spouse");
        TagDizionario("INDI", "Individuo", "Individual");
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Bianchi/", "F");
        Persona("I3", "Carla /Verdi/", "F");
        Persona("I4", "Luca /Rossi/", "M");
        Persona("I5", "Sara /Rossi/", "F");
        FamigliaProva("F1", "I1", "I2", {"I4"});
        FamigliaProva("F2", "I1", "I3", {"I5"});
        DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 0 WHERE FamConiugeId = 'F1'");
        DbArchivio->Execute("UPDATE RelConiugi SET OrdineConiugi = 1 WHERE FamConiugeId = 'F2'");
        w = std::make_unique<mdiDomo>();
        w->resize(1000, 740);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        Seleziona("I1");
        CambiaSelezione({.nome = "Mario /Rossi/"});
        Servizi().ApriFinestraPrincipale();
        Servizi().PrincipaleRiempi("I1");
        nucleo = FormPrincipali()[size_t(IndicePrincipale)];
    }
    void TearDown() override {
        for (auto& f : FormPrincipali()) delete f.data();
        FormPrincipali().clear();
        w.reset();
        StoreFixture::TearDown();
    }
    // A click on a relative's row of a list of the family group.
    void clicParente(int lista, const QString& id) {
        // The main window active again, as the click itself makes it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTreeWidget* l = nucleo->GedL1[lista];
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            if (l->topLevelItem(i)->text(1) == id) {
                ClicVoce(l, l->topLevelItem(i));
                return;
            }
        ADD_FAILURE() << "no " << id.toStdString() << " in list " << lista;
    }
    // Albero > Muovi as the mouse chooses it from the menu bar, with what the reorder
    // dialog does once it shows.
    void muovi(std::function<void(fmSposta*)> nelDialogo) {
        bool aperto = false;
        auto quando = QuandoAppare("fmSposta", [&](QWidget* d) {
            aperto = true;
            nelDialogo(static_cast<fmSposta*>(d));
        });
        QMenu* menu = w->Menu("mnuAlbero");
        QMenuBar* barra = w->menuBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(menu->menuAction()).center());
        ASSERT_TRUE(menu->isVisible());
        QAction* voce = w->Voce("mnuAlberoItem", 9);
        ASSERT_TRUE(voce->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(voce).center());
        EXPECT_TRUE(aperto);
    }
    static QStringList righe(QTreeWidget* l, int colonna) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) out << l->topLevelItem(i)->text(colonna);
        return out;
    }
    QString ordineConiugi() {
        return DbArchivio->OpenRecordset("SELECT FamConiugeId FROM RelConiugi WHERE IndiId = 'I1' ORDER BY OrdineConiugi")
            .Fields(0).toString();
    }
    std::unique_ptr<mdiDomo> w;
    fmPrincipale* nucleo = nullptr;
};

// The person of the group picked: the dialog lists the person's two spouse families, and
// a family moved up and saved leads the person's families, the group shown again so.
TEST_F(SpostaDalNucleo, ThePersonsRowOrdersTheSpouseFamilies) {
    ASSERT_EQ(righe(nucleo->GedL1[0], 1), (QStringList{"I4", "I5"}));
    clicParente(1, "I1");
    muovi([](fmSposta* d) {
        EXPECT_EQ(d->ModoSposta, 3);
        EXPECT_EQ(righe(d->ListView1, 1), (QStringList{"F1", "F2"}));
        Schermata(d, "h112g-muovi-nucleo-it");
        ClicVoce(d->ListView1, d->ListView1->topLevelItem(1));
        QTest::mouseClick(d->Command1[0], Qt::LeftButton);   // up
        EXPECT_EQ(righe(d->ListView1, 1), (QStringList{"F2", "F1"}));
        QTest::mouseClick(d->Command2[0], Qt::LeftButton);   // Salva
    });
    ApriData(QString());
    EXPECT_EQ(ordineConiugi(), "F2");
    // The group is filled again: Carla's daughter now comes first.
    EXPECT_EQ(righe(nucleo->GedL1[0], 1), (QStringList{"I5", "I4"}));
}

// A wife picked in the spouses' list: the same families, hers selected; a child picked:
// the children of the child's family.
TEST_F(SpostaDalNucleo, ASpouseSelectsHerFamilyAndAChildListsItsBrothersAndSisters) {
    CodiceLingua = "2";
    clicParente(2, "I3");
    muovi([](fmSposta* d) {
        EXPECT_EQ(d->ModoSposta, 3);
        Schermata(d, "h112g-muovi-nucleo-en");
        EXPECT_EQ(righe(d->ListView1, 1), (QStringList{"F1", "F2"}));
        EXPECT_EQ(d->ListView1->currentItem(), d->ListView1->topLevelItem(1));
        QTest::mouseClick(d->Command2[1], Qt::LeftButton);   // Chiudi
    });
    clicParente(0, "I5");
    muovi([](fmSposta* d) {
        EXPECT_EQ(d->ModoSposta, 4);
        EXPECT_EQ(righe(d->ListView1, 2), (QStringList{"I5"}));
        EXPECT_EQ(d->Label2->text(), "F2");
        QTest::mouseClick(d->Command2[1], Qt::LeftButton);
    });
    ApriData(QString());
    EXPECT_EQ(ordineConiugi(), "F1");
}

}  // namespace
