#include "dates/Condivise.h"
#include "forms/ChiusuraProva.h"
#include "forms/Schermata.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/person/fmIndi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QSet>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 3), QTime(10, 4, 5));
const double kGiorno = double(QDate(1899, 12, 30).daysTo(QDate(2024, 3, 3)));

class IndiTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[9] = ApriFinestraIndividuo;
        // A new person's first activation runs the name dialog: here it is cancelled.
        Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
    }
    // The person editor as its opener gives it: the person id (none: a new one), opened
    // from the editor of kind chiamante (-1: a list or the menus).
    std::unique_ptr<fmIndi> apri(const QString& id = {}, int chiamante = -1) {
        return ApriEditore<fmIndi>(AperturaProva(id.isEmpty() ? Modo::Nuovo : Modo::Record, id, {}, chiamante), kOra);
    }
    QStringList riga(ListaVoci* l, int v, int colonne) {
        QStringList r{l->Testo(v)};
        for (int c = 1; c < colonne; ++c) r << l->Colonna(v, c);
        return r;
    }
    qint64 righe(const QString& tipo) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = ?", {tipo});
    }
};

// ---- Relatives lists ------------------------------------------------------------------

TEST_F(IndiTest, RelativesListsFollowTheFamilies) {
    Persona("I1", "Anna", "F");
    Persona("I2", "Bruno", "M");
    Persona("I3", "Carla", "F");
    Persona("I4", "Dora", "F");
    Persona("I5", "Elio", "M");
    // F1: Anna alone as spouse; F2: Anna with Bruno and child Elio (linked "B").
    ConiugeIn("I1", "F1");
    FamigliaProva("F2", "I2", "I1", {"I5"}, "B");
    // Birth families: F3 mother only; F4 two women; F5 father and mother, adopted.
    ConiugeIn("I3", "F3");
    Figlio("I1", "F3", "B");
    ConiugeIn("I3", "F4");
    ConiugeIn("I4", "F4");
    Figlio("I1", "F4");
    FamigliaProva("F5", "I2", "I4");
    Figlio("I1", "F5", "A");
    auto f = apri("I1");
    EXPECT_EQ(f->Label7[0]->text(), "Anna");
    EXPECT_EQ(f->SessoMostrato(), "F");

    ListaVoci* coniugi = f->ListView2(1);
    ASSERT_EQ(coniugi->NumeroVoci(), 2);
    QMap<QString, QStringList> perFamiglia;
    for (int v = 0; v < 2; ++v) perFamiglia[coniugi->Colonna(v, fmIndi::kConFamiglia)] = riga(coniugi, v, 3);
    EXPECT_EQ(perFamiglia["F1"], (QStringList{VocStr(304), "", "F1"}));
    EXPECT_EQ(perFamiglia["F2"], (QStringList{"Bruno", "I2", "F2"}));

    ListaVoci* genitori = f->ListView2(0);
    ASSERT_EQ(genitori->NumeroVoci(), 4);
    EXPECT_EQ(riga(genitori, 0, 4), (QStringList{"", "Carla", "F3", "N"}));
    EXPECT_EQ(riga(genitori, 1, 4).mid(2), (QStringList{"F4", "N"}));
    EXPECT_EQ(riga(genitori, 2, 4).mid(2), (QStringList{"F4", "N"}));
    EXPECT_EQ(QSet<QString>({genitori->Colonna(1, 1), genitori->Colonna(2, 1)}), QSet<QString>({"Carla", "Dora"}));
    EXPECT_EQ(riga(genitori, 3, 4), (QStringList{"Bruno", "Dora", "F5", "A"}));

    ListaVoci* figli = f->ListView2(2);
    ASSERT_EQ(figli->NumeroVoci(), 1);
    EXPECT_EQ(riga(figli, 0, 4), (QStringList{"Elio", "I5", "F2", "B"}));
}

TEST_F(IndiTest, APersonWithoutRowShowsEmptyBoxesAndRefusesTabs) {
    Persona("I2", "Bruno", "M");
    ConiugeIn("I9", "F1");
    ConiugeIn("I2", "F1");
    auto f = apri("I9");
    EXPECT_EQ(f->Label5(), "I9");
    EXPECT_TRUE(f->Label7[0]->text().isEmpty());
    ASSERT_EQ(f->ListView2(1)->NumeroVoci(), 1);
    EXPECT_EQ(f->ListView2(1)->Testo(0), "Bruno");
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{224});
    EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
}

// ---- Opening --------------------------------------------------------------------------

TEST_F(IndiTest, ANewPersonShowsTheCounterAndWritesNothing) {
    Contatore("NumIndividui", 7);
    Seleziona("I1");
    auto f = apri();
    EXPECT_EQ(f->Label5(), "I7");
    EXPECT_EQ(IdCorrente, "I1");   // the editor's person is its own, not the selection
    EXPECT_EQ(f->windowTitle(), NomeTag("INDI") + " I7");
    EXPECT_TRUE(f->NuovaPersona);
    EXPECT_TRUE(EditorAperto[9]);
    EXPECT_EQ(PilaFinestre.back().genere, Editor(TipoRecord::Indi));
    bool chiesto = false;
    Servizi().DialogoNomePersona = [&](const Apertura& apertura, const ContestoNome& contesto) {
        chiesto = true;
        EXPECT_EQ(contesto.tagScelto, "MNU");
        EXPECT_EQ(contesto.personaScelta, "I7");
        EXPECT_EQ(apertura.id, "I7");
        return EsitoFinestra{};
    };
    f->show();  // the first activation runs the name dialog, which is cancelled
    QApplication::setActiveWindow(f.get());
    QCoreApplication::processEvents();
    Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
    EXPECT_TRUE(chiesto);
    EXPECT_FALSE(f->NuovaPersona);
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{224});
    EXPECT_EQ(stirpo::test::LeggiContatore("NumIndividui"), 7);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I7'"), 0);
    f->Command2[1]->click();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EditorAperto[9]);
}

TEST_F(IndiTest, AnEmptyNewPersonSavedWithOkAsksForANameOrASexAndStays) {
    Contatore("NumIndividui", 12);
    auto f = apri();
    f->show();
    QApplication::setActiveWindow(f.get());
    QCoreApplication::processEvents();
    ASSERT_EQ(f->Label5(), "I12");
    ui->messages.clear();
    f->Command2[0]->click();
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{12830});
    EXPECT_FALSE(ui->messages[0].text.contains("I12"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(EditorAperto[9]);
    EXPECT_TRUE(f->Command2[0]->isEnabled());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I12'"), 0);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumIndividui"), 12);
    f->Command2[1]->click();
    EXPECT_FALSE(EditorAperto[9]);
}

TEST_F(IndiTest, FromAFamilyEditorItLoadsTheLinkedPerson) {
    Persona("I3", "Carla", "F");
    RegistraFinestra(Editor(TipoRecord::Fam), true);
    // The family editor gives the linked person as the value.
    auto f = apri("I3", TipoRecord::Fam);
    EXPECT_EQ(f->Label5(), "I3");
    EXPECT_EQ(f->Label7[0]->text(), "Carla");
    f->Command2[1]->click();
    RegistraFinestra(Editor(TipoRecord::Fam), false);
}

TEST_F(IndiTest, FromAnIndividualEditorItLoadsTheSelectedRelativeAndRestoresTheContext) {
    Persona("I1", "Anna", "F");
    Persona("I5", "Elio", "M");
    FamigliaProva("F2", {}, "I1", {"I5"});
    SelezionaTag("FAM");  // the lower editor's context tag, pushed with it
    auto sotto = apri("I1");
    ASSERT_EQ(sotto->ListView2(2)->NumeroVoci(), 1);
    sotto->show();
    QApplication::setActiveWindow(sotto.get());
    sotto->ListView2(2)->SelezionaRiga(0);
    sotto->Lista2[2]->setFocus();
    QCoreApplication::processEvents();
    // Offscreen the window may not get the focus itself: tell the editor as Qt would.
    emit qApp->focusChanged(nullptr, sotto->Lista2[2]);
    ASSERT_EQ(sotto->ControlloAttivo(), "ListView2");
    InContesto = true;
    SelezionaTag("CHIL");
    {
        // The person editor gives the selected relative.
        auto sopra = apri("I5", TipoRecord::Indi);
        EXPECT_EQ(sopra->Label5(), "I5");
        EXPECT_EQ(sopra->Label7[0]->text(), "Elio");
        InContesto = false;
        SelezionaTag("INDI");
        sopra->Command2[1]->click();
        // A named person above another window is no cancellation.
        EXPECT_EQ(EsitoAnnullato, 0);
    }
    EXPECT_TRUE(InContesto);
    EXPECT_EQ(TagCorrente, "FAM");
    EXPECT_EQ(sotto->ListView2(2)->NumeroVoci(), 1);
    // The only stacked editor closed with nothing written is cancelled.
    sotto->Command2[1]->click();
    EXPECT_EQ(EsitoAnnullato, 1);
}

// Above another editor the closing result follows the name box: a relative left without
// a name counts as cancelled, a named one does not.
TEST_F(IndiTest, AboveAnotherEditorAnEmptyNameBoxIsACancellation) {
    Persona("I1", "Anna", "F");
    Persona("I2", "", "M");
    Persona("I3", "Elio", "M");
    FamigliaProva("F1", {}, "I1", {"I2", "I3"});
    auto sotto = apri("I1");
    ASSERT_EQ(sotto->ListView2(2)->NumeroVoci(), 2);
    sotto->show();
    QApplication::setActiveWindow(sotto.get());
    for (int v = 0; v < 2; ++v) {
        const QString id = sotto->ListView2(2)->Colonna(v, fmIndi::kFigId);
        SCOPED_TRACE(id.toStdString());
        sotto->ListView2(2)->SelezionaRiga(v);
        sotto->Lista2[2]->setFocus();
        emit qApp->focusChanged(nullptr, sotto->Lista2[2]);
        ASSERT_EQ(sotto->ControlloAttivo(), "ListView2");
        auto sopra = apri(id, TipoRecord::Indi);
        ASSERT_EQ(sopra->Label5(), id);
        sopra->show();
        EsitoAnnullato = -1;
        sopra->Command2[1]->click();
        EXPECT_FALSE(sopra->isVisible());
        EXPECT_EQ(EsitoAnnullato, id == "I2" ? 1 : 0);
        QApplication::setActiveWindow(sotto.get());
    }
    sotto->Command2[1]->click();
}

TEST_F(IndiTest, TheOpenerOfKindNineShowsTheEditor) {
    Contatore("NumIndividui", 3);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* f = qobject_cast<fmIndi*>(w); f && f->isVisible()) {
                visto = f->Label5() == "I3";
                f->Command2[1]->click();
            }
        }
    });
    ApriPerTipo(9, Modo::Nuovo);
    EXPECT_TRUE(visto);
    EXPECT_EQ(EsitoAnnullato, 1);
}

// The editor hands its outcome back through its opener: a person the name dialog changed
// and closed with Chiudi is no cancellation and changed the archive; a new person closed
// with Chiudi is cancelled and changed nothing.
TEST_F(IndiTest, TheEditorHandsItsOutcomeBackThroughTheOpener) {
    Persona("I3", "Carla", "F");
    Contatore("NumIndividui", 5);
    struct Caso {
        const char* nome;
        QString id;
        bool cambiata;  // the name dialog wrote the person
        QString mostrato;
        bool annullato, modificato;
    };
    const Caso casi[] = {
        {"a person changed", "I3", true, "I3", false, true},
        {"a new person left", "", false, "I5", true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QString mostrato;
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* f = qobject_cast<fmIndi*>(w);
                if (!f || !f->isVisible()) continue;
                mostrato = f->Label5();
                f->PersonaModificata = c.cambiata;
                f->Command2[1]->click();
                if (f->isVisible()) f->reject();
            }
        });
        const EsitoFinestra esito = ApriPerTipo(9, c.id.isEmpty() ? Modo::Nuovo : Modo::Record, c.id);
        EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_EQ(esito.id, c.mostrato);
        EXPECT_EQ(esito.Annullato(), c.annullato);
        EXPECT_EQ(esito.Modificato(), c.modificato);
        EXPECT_EQ(EsitoAnnullato, c.annullato ? 1 : 0);
        EXPECT_EQ(ArchivioModificato, c.modificato ? 1 : 0);
    }
}

// Going from the catalogue page back to the person page leaves the window as wide as it
// was: the pages never stand side by side, not even for a moment.
TEST_F(IndiTest, ChangingPagesKeepsTheWindowWidth) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->show();
    QCoreApplication::processEvents();
    const int larga = f->width();
    for (int scheda : {2, 0, 1, 2, 1, 0}) {
        f->TabStrip1->setCurrentIndex(scheda);
        QCoreApplication::processEvents();
        EXPECT_EQ(f->width(), larga) << scheda;
    }
    f->Command2[1]->click();
}

// ---- Restriction ----------------------------------------------------------------------

TEST_F(IndiTest, TheStoredRestrictionChoosesItsOption) {
    struct Caso {
        const char* testo;
        int scelta;
    } casi[] = {{"locked", 1}, {"PRIVACY", 2}, {"Altro", 0}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo);
        DbArchivio->Execute("DELETE FROM Dati");
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Anna", "F");
        Riga("I1", "RESN", 20000000, {}, c.testo);
        auto f = apri("I1");
        EXPECT_TRUE(f->Option1[c.scelta]->isChecked());
        EXPECT_EQ(f->CambiIndi[1][fmIndi::kResn], 20000000);
        EXPECT_EQ(f->CambiIndi[0][fmIndi::kResn], 0);
        f->Command2[1]->click();
    }
}

TEST_F(IndiTest, SavingTheRestrictionWritesOrDeletesItsRow) {
    struct Caso {
        const char* nome;
        QVariant prima;   // the stored RESN, null for none
        int scelta;
        QVariant dopo;    // the RESN after the save, null for none
    } casi[] = {
        {"locked", QVariant(), 1, "Locked"},
        {"private over locked", "Locked", 2, "Privacy"},
        {"none deletes", "Locked", 0, QVariant()},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati");
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Anna", "F");
        if (!c.prima.isNull()) Riga("I1", "RESN", 20000000, {}, c.prima);
        auto f = apri("I1");
        f->Option1[c.scelta]->click();
        f->Command2[0]->click();
        EXPECT_FALSE(f->isVisible());
        const auto rs = Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'RESN'");
        if (c.dopo.isNull()) {
            EXPECT_EQ(rs, 0);
        } else {
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'RESN' AND TagTesto = ? AND TagProp = 'I1'",
                            {c.dopo}), 1);
            EXPECT_EQ(rs, 1);
        }
    }
}

TEST_F(IndiTest, PrivateThenNoneWithoutRowIsNoChange) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->Option1[2]->click();
    EXPECT_EQ(f->CambiIndi[0][fmIndi::kResn], 1);
    f->Option1[0]->click();
    EXPECT_EQ(f->CambiIndi[0][fmIndi::kResn], 0);
}

TEST_F(IndiTest, ARestrictionChosenBeforeTheCataloguePageIsSaved) {
    Persona("I1", "Anna", "F");
    Riga("I1", "REFN", 20000000, {}, "R-1");
    auto f = apri("I1");
    f->Option1[1]->click();
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(f->Text3[0]->text(), "R-1");
    EXPECT_EQ(f->CambiIndi[0][fmIndi::kRefn], 0);
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'RESN' AND TagTesto = 'Locked'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'REFN'"), 1);
}

TEST_F(IndiTest, EachTickMovesTheRedBetweenOptionAndFrame) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    auto rosso = [](QWidget* w) { return w->palette().color(QPalette::WindowText) == QColor(Qt::red); };
    f->Option1[1]->click();
    EXPECT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 250);
    f->Timer1_Timer();
    EXPECT_TRUE(rosso(f->Option1[1]));
    EXPECT_FALSE(rosso(f->Frame1));
    f->Timer1_Timer();
    EXPECT_FALSE(rosso(f->Option1[1]));
    EXPECT_TRUE(rosso(f->Frame1));
    // The red frame's caption passes its colour to none of the options.
    EXPECT_FALSE(rosso(f->Option1[0]));
    EXPECT_FALSE(rosso(f->Option1[2]));
    f->Option1[0]->click();
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_FALSE(rosso(f->Frame1));
    EXPECT_FALSE(rosso(f->Option1[1]));
}

// ---- Catalogue boxes and change date --------------------------------------------------

TEST_F(IndiTest, TypeWithoutReferenceIsRefused) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->show();
    f->Text3[1]->setText("tipo");
    QTest::mouseClick(f->Command2[0], Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_EQ(ParametroMessaggio[1], NomeTag("TYPE"));
    EXPECT_EQ(ParametroMessaggio[2], NomeTag("REFN"));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 0);

    f->Text3[0]->setText("R-9");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'REFN' AND TagTesto = 'R-9' AND TagProp = 'I1'"), 1);
    const QVariant chiaveRefn = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagTipo = 'REFN'");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'TYPE' AND TagTesto = 'tipo' AND TagProp = ?",
                    {chiaveRefn.toString()}), 1);
}

TEST_F(IndiTest, EditingOnlyTheFileNumberWritesOnlyIt) {
    Persona("I1", "Anna", "F");
    Riga("I1", "RIN", 20000000, {}, "5");
    auto f = apri("I1");
    f->TabStrip1->setCurrentIndex(2);
    f->Text3[3]->setText("AF-1");
    f->Command2[0]->click();
    EXPECT_EQ(Righe("I1").size(), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'AFN' AND TagTesto = 'AF-1' AND TagProp = 'I1'"), 1);
    EXPECT_EQ(Campo("I1", 20000000, "TagTesto").toString(), "5");
}

// A second REFN locks the box on the later pair: a save can never write a value typed
// over the first into the second, nor leave the second behind unseen.
TEST_F(IndiTest, ASecondReferenceLocksItsBoxOnTheLaterPair) {
    Persona("I1", "Anna", "F");
    Riga("I1", "REFN", 30000000, {}, "A-1");
    Sotto("I1", "TYPE", 30000000, 30100000, "primo");
    Riga("I1", "REFN", 40000000, {}, "B-2");
    Sotto("I1", "TYPE", 40000000, 40100000, "secondo");
    auto f = apri("I1");
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_FALSE(f->Text3[0]->isEnabled());
    EXPECT_EQ(f->Text3[0]->text(), "B-2");
    EXPECT_EQ(f->Text3[1]->text(), "secondo");
    EXPECT_EQ(f->CambiIndi[1][fmIndi::kRefn], 40000000);
    EXPECT_EQ(f->CambiIndi[1][fmIndi::kType], 40100000);
    f->Text3[1]->setText("nuovo");
    f->Command2[0]->click();
    EXPECT_EQ(Campo("I1", 30100000, "TagTesto").toString(), "primo");
    EXPECT_EQ(Campo("I1", 40100000, "TagTesto").toString(), "nuovo");
}

TEST_F(IndiTest, TheTickedChangeDateIsStampedAsANewChanRow) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->TabStrip1->setCurrentIndex(2);
    f->Check1->click();
    EXPECT_EQ(f->Label6->text(), "10:04:05");
    EXPECT_FALSE(f->Label1->text().isEmpty());
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'CHAN' AND TagTesto IS NULL AND TagProp = 'I1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'DATE' AND TagTesto = '!!/$$' AND TagData1 = ?",
                    {kGiorno}), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'TIME' AND TagTesto = '10:04:05'"), 1);
}

TEST_F(IndiTest, TickThenUntickWritesNothing) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->TabStrip1->setCurrentIndex(2);
    f->Check1->click();
    f->Check1->click();
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 0);
}

TEST_F(IndiTest, ASaveThatStaysOpenKeepsTheKeysOfItsRows) {
    Persona("I1", "Anna", "F");
    auto f = apri("I1");
    f->show();
    f->TabStrip1->setCurrentIndex(2);
    f->Text3[0]->setText("primo");
    f->Text3[1]->setText("tipo");
    f->Option1[1]->click();
    f->SalvaSenzaChiudere = true;
    f->Command2[0]->click();
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->ArchivioScritto);
    EXPECT_NE(f->CambiIndi[1][fmIndi::kRefn], 0);
    f->SalvaSenzaChiudere = false;
    f->Text3[0]->setText("secondo");
    f->Option1[0]->click();
    f->Command2[0]->click();
    EXPECT_EQ(righe("REFN"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'REFN' AND TagTesto = 'secondo'"), 1);
    EXPECT_EQ(righe("TYPE"), 1);
    EXPECT_EQ(righe("RESN"), 0);
}

// ---- Refusals -------------------------------------------------------------------------

// The buttons return how they ended and leave the flag alone: a check that turned the
// save down refuses, a relative still without its sex above an editor that needs one only
// stops, a save that stood is done.
TEST_F(IndiTest, TheButtonsWorkReturnsHowItEnded) {
    Persona("I1", "Anna", "F");
    Contatore("NumIndividui", 9);
    struct Caso {
        const char* nome;
        QString id;
        bool sopraEditore;  // above a person editor that needs the relative's sex
        std::function<void(fmIndi&)> prepara;
        EsitoPasso atteso;
        QVector<int> messaggi;
        bool aperta;
    };
    const Caso casi[] = {
        {"a TYPE without its REFN", "I1", false, [](fmIndi& f) { f.Text3[1]->setText("tipo"); },
         EsitoPasso::Rifiutato, {32}, true},
        {"a new person without name or sex", "", false, [](fmIndi&) {}, EsitoPasso::Rifiutato, {12830},
         true},
        {"a new relative without its sex above an editor that needs it", "", true, [](fmIndi&) {},
         EsitoPasso::Fermato, {13}, true},
        {"a person saved", "I1", false, [](fmIndi& f) { f.Text3[0]->setText("R-1"); }, EsitoPasso::Fatto,
         {}, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<fmIndi> sotto;
        if (c.sopraEditore) {
            sotto = apri("I1");
            sotto->ObbligaSesso = true;
        }
        auto f = apri(c.id);
        f->show();
        c.prepara(*f);
        ui->messages.clear();
        EsitoAnnullato = 0;
        // The value handed back is read by the editor's own inline saves (before a tag's or an
        // association's note), which no click shows; the clicked button is tested above.
        EXPECT_EQ(f->Command2_Click(0), c.atteso);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        EXPECT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(f->isVisible(), c.aperta);
        if (c.aperta) f->Command2[1]->click();
        if (sotto) {
            sotto->ObbligaSesso = false;
            sotto->Command2[1]->click();
        }
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'REFN' AND TagTesto = 'R-1' AND TagProp = 'I1'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'TYPE'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 1);
}

TEST_F(IndiTest, AMissingSexForANewRelativeIsRefused) {
    Persona("I1", "Anna", "F");
    // A name, for the third page and its catalogue boxes to be reachable; no sex.
    Persona("I2", "Ugo", QVariant());
    auto sotto = apri("I1");
    sotto->ObbligaSesso = true;
    auto sopra = apri("I2");
    sopra->show();
    QApplication::setActiveWindow(sopra.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(sopra.get()));
    int cataloghi = 0;   // a catalogue opened despite the missing sex
    const auto ripristina = qScopeGuard([prima = Apritori()[15]] { Apritori()[15] = prima; });
    Apritori()[15] = [&](const Apertura&) {
        ++cataloghi;
        return EsitoFinestra{.annullato = 1};
    };
    for (int comando : {0, 2}) {
        ui->messages.clear();
        sopra->Option1[1]->setEnabled(true);
        sopra->Option1[1]->click();
        if (comando == 2) {
            // The catalogue button serves the catalogue box the user clicked into.
            QTest::mouseClick(sopra->TabStrip1, Qt::LeftButton, {}, sopra->TabStrip1->tabRect(2).center());
            QTest::mouseClick(sopra->Text3[0], Qt::LeftButton);
            ASSERT_TRUE(sopra->Command2[2]->isEnabled());
        }
        QTest::mouseClick(sopra->Command2[size_t(comando)], Qt::LeftButton);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{13}) << comando;
        EXPECT_TRUE(sopra->isVisible());
    }
    EXPECT_EQ(cataloghi, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), 0);
}

TEST_F(IndiTest, AFailedSaveLeavesArchiveAndWindowAsTheyWere) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        int messaggio;
    } casi[] = {
        {"write fails half-way",
         [] {
             DbArchivio->Execute("CREATE TRIGGER rifiuta BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'AFN' "
                                 "BEGIN SELECT RAISE(ABORT, 'AFN rifiutato'); END");
         },
         59},
        {"key refused: the top level is full",
         [] {
             for (int i = 3; i <= 213; ++i) Riga("I1", "NOTE", qint64(i) * 10000000);
         },
         77},
        {"person deleted meanwhile", [] { DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId = 'I1'"); }, 9602},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DROP TRIGGER IF EXISTS rifiuta");
        DbArchivio->Execute("DELETE FROM Dati");
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Anna", "F");
        Riga("I1", "RESN", 20000000, {}, "Privacy");
        ui->messages.clear();
        auto f = apri("I1");
        f->show();
        f->TabStrip1->setCurrentIndex(2);
        f->Option1[1]->click();
        f->Text3[0]->setText("R");
        f->Text3[3]->setText("A");
        c.prepara();
        const QStringList prima = Righe("I1");
        f->Command2[0]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        EXPECT_EQ(Righe("I1"), prima);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Option1[1]->isChecked());
        EXPECT_EQ(f->Text3[3]->text(), "A");
        EXPECT_EQ(f->CambiIndi[0][fmIndi::kResn], 1);
        EXPECT_EQ(f->CambiIndi[0][fmIndi::kAfn], 1);
        EXPECT_TRUE(f->Command2[0]->isEnabled());
        f->Command2[1]->click();
    }
    DbArchivio->Execute("DROP TRIGGER IF EXISTS rifiuta");
}

}  // namespace

namespace {

// Chiudi after the birth's editor, opened from the person's editor, said OK: the birth's
// rows are in the archive already, and closing says so and keeps them.
TEST_F(IndiTest, ChiudiAfterASubEditorsOkSaysItsRowsStay) {
    Persona("I1", "Anna /Bianchi/", "F");
    auto f = apri("I1");
    ASSERT_FALSE(f->ModificheDaSalvare());
    Riga("I1", "BIRT", 30000000, {}, QVariant());
    Sotto("I1", "DATE", 30000000, 30100000, "!!/$$");
    f->Command2[1]->click();
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{20605});
    EXPECT_TRUE(ui->messages[0].text.contains("I1"));
    EXPECT_FALSE(EditorAperto[9]);
    EXPECT_EQ(righe("BIRT"), 1);
}

}  // namespace

namespace {

// A person's RFN typed, then the window left by Chiudi, Esc or the close box: the same
// question every way, and each answer does what it says.
TEST_F(IndiTest, LeavingWithTypingAsksTheSameEveryWay) {
    Persona("I1", "Anna /Bianchi/", "F");
    ProvaChiusura<fmIndi> p;
    p.apri = [this] {
        auto f = apri("I1");
        f->show();
        f->TabStrip1->setCurrentIndex(2);
        return f;
    };
    p.digita = [](fmIndi& f, const QString& testo) {
        f.Text3[4]->setFocus();
        // What an earlier round saved is in the box: the typing replaces it.
        QTest::keyClick(f.Text3[4], Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(f.Text3[4], testo);
    };
    p.chiudi = [](fmIndi& f) { return f.Command2[1]; };
    p.mostrato = [](fmIndi& f) { return f.Text3[4]->text(); };
    p.scritto = [](const QString& testo) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'RFN' AND TagTesto = ?",
                     {testo}) == 1;
    };
    ControllaChiusura(*ui, p);
}

// A restriction chosen with a click, then Esc: asked too; Cancel keeps the choice.
TEST_F(IndiTest, ARestrictionChangedIsAskedAboutOnEsc) {
    Persona("I1", "Anna /Bianchi/", "F");
    auto f = apri("I1");
    f->show();
    QTest::mouseClick(f->Option1[1], Qt::LeftButton);
    ASSERT_TRUE(f->Option1[1]->isChecked());
    ui->messages.clear();
    ui->messageAnswers = {2};
    QTest::keyClick(f->Option1[1], Qt::Key_Escape);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{20603});
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->Option1[1]->isChecked());
    ui->messageAnswers = {6};
    QTest::keyClick(f->Option1[1], Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'RESN' AND TagTesto = 'Locked'"), 1);
}

// The catalogue boxes (REFN, TYPE, RIN, AFN, RFN) beside the association panel show a
// reference of twenty characters whole, in either language.
TEST_F(IndiTest, TheCatalogueBoxesHoldTwentyCharacters) {
    Persona("I1", "Anna /Rossi/", "F");
    const QString campione = QStringLiteral("H:I3062 reg. 1234/56");
    ASSERT_EQ(campione.size(), 20);
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        auto f = apri("I1");
        f->show();
        QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(2).center());
        ASSERT_EQ(f->TabStrip1->currentIndex(), 2);
        f->Text3[0]->setText(campione);
        QApplication::processEvents();
        for (int i = 0; i < 5; ++i) {
            QLineEdit* e = f->Text3[size_t(i)];
            ASSERT_TRUE(e->isVisible()) << i;
            QStyleOptionFrame opzioni;
            opzioni.initFrom(e);
            opzioni.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opzioni, e);
            const QRect testo = e->style()->subElementRect(QStyle::SE_LineEditContents, &opzioni, e);
            // The box keeps 2 pixels each side of its text.
            const int spazio = testo.width() - e->textMargins().left() - e->textMargins().right() - 4;
            EXPECT_GE(spazio, e->fontMetrics().horizontalAdvance(campione)) << i << ": " << e->width() << " px";
        }
        Schermata(f.get(), QStringLiteral("h124c-persona-catalogazione-%1").arg(QLatin1String(lingua) == QLatin1String("1") ? "it" : "en"));
        f->Text3[0]->clear();
        ui->messageAnswers = {7};
        f->close();
    }
    CodiceLingua = QStringLiteral("1");
}

}  // namespace
