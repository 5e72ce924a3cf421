#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "shell/CondivisePrincipale.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/widgets/PannelloAssociati.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include "support/SceltaProva.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Associati : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[9] = ApriFinestraIndividuo;
        Apritori()[12] = ApriTestoLungo;
        Persona("I1", "Anna /Rossi/", "F");
        Persona("I2", "Bruno /Verdi/", "M");
        Persona("I3", "Carla /Neri/", "F");
        popPrima = PannelloAssociati::PopBut();
    }
    void TearDown() override {
        PannelloAssociati::PopBut() = popPrima;
        Apritori()[12] = nullptr;
        StoreFixture::TearDown();
    }
    // The editor of I1 on its third page.
    std::unique_ptr<fmIndi> apri() {
        auto f = ApriEditore<fmIndi>(AperturaProva(Modo::Record, QStringLiteral("I1")));
        f->show();
        QApplication::setActiveWindow(f.get());
        f->TabStrip1->setCurrentIndex(2);
        return f;
    }
    // Two associations: A with Bruno (40000000), B with Carla (50000000).
    void dueAssociazioni() {
        Riga("I1", "ASSO", 40000000, {}, "I2");
        Sotto("I1", "RELA", 40000000, 40100000, "amico");
        Riga("I1", "ASSO", 50000000, {}, "I3");
        Sotto("I1", "TYPE", 50000000, 50100000, "INDI");
        Sotto("I1", "RELA", 50000000, 50200000, "madrina");
        Sotto("I1", "NOTE", 50000000, 50300000, "N4");
    }
    // The link menu answers with an action.
    void menu(quint8 azione) {
        PannelloAssociati::PopBut() = [azione](fmIndi&, QPoint) {
            SoloSottomenu = 0;
            return azione;
        };
    }
    // The association typed as "comare" linked to Dario (I7) picked from the archive,
    // the confirmation answered yes: the new entry is added and selected.
    void associaDario(fmIndi& f) {
        f.Text3[6]->setText("comare");
        ElencoDoppio persone(9);
        persone.riga("I7", {"Dario", "Blu", "I7"});
        Servizi().ApriElencoSelezione = SceltaInElenco(persone, 0);
        ui->messageAnswers = {6};
        menu(2);
        f.Associati->Pulsante(9)->click();
        Servizi().ApriElencoSelezione = nullptr;
    }
    static QStringList testi(QListWidget* l) { return stirpo::test::testi(l); }
    PannelloAssociati::MostraPopBut popPrima;
};

TEST_F(Associati, APersonWithoutAssociationsHasAnEmptyPanelAndNoNoteOrSourceActions) {
    auto f = apri();
    EXPECT_TRUE(f->AssociatiRiempiti);
    EXPECT_EQ(f->Liste1[2]->count(), 0);
    EXPECT_TRUE(f->Text3[5]->text().isEmpty());
    EXPECT_FALSE(f->Associati->Pulsante(7)->isEnabled());
    EXPECT_FALSE(f->Associati->Pulsante(8)->isEnabled());
    EXPECT_TRUE(f->Associati->Pulsante(9)->isEnabled());
}

TEST_F(Associati, TheLastAssociationIsSelectedAndShown) {
    dueAssociazioni();
    auto f = apri();
    EXPECT_EQ(testi(f->Liste1[2]), QStringList({"Bruno /Verdi/", "Carla /Neri/"}));
    EXPECT_EQ(VoceSelezionata(f->Liste1[2]), 1);
    EXPECT_EQ(f->Associati->AssociatoScelto, 1);
    EXPECT_EQ(f->CambiIndi[1][fmIndi::kAsso], 50000000);
    EXPECT_EQ(TagLista(f->Liste1[2]), "I3");
    EXPECT_EQ(f->Text3[5]->text(), "INDI");
    EXPECT_EQ(f->Text3[6]->text(), "madrina");
    EXPECT_EQ(testi(f->Liste1[0]), QStringList{"N4"});
    EXPECT_TRUE(f->Associati->Pulsante(7)->isEnabled());
}

TEST_F(Associati, InlineAndLinkedNotesAndASecondType) {
    Riga("I1", "ASSO", 40000000, {}, "I9");       // a person deleted meanwhile
    Sotto("I1", "NOTE", 40000000, 40100000, QVariant());
    DbArchivio->Execute("UPDATE Dati SET TagNota = 'in linea' WHERE TagKey = 40100000");
    Sotto("I1", "NOTE", 40000000, 40200000, "N7");
    Sotto("I1", "TYPE", 40000000, 40300000, "primo");
    Sotto("I1", "TYPE", 40000000, 40400000, "secondo");
    auto f = apri();
    EXPECT_EQ(testi(f->Liste1[2]), QStringList{""});
    EXPECT_EQ(testi(f->Liste1[0]), QStringList({"(N0)", "N7"}));
    EXPECT_FALSE(f->Text3[5]->isEnabled());
    EXPECT_EQ(f->Text3[5]->text(), "secondo");
}

TEST_F(Associati, ADoubleClickOpensWhatTheEntryOfItsListNames) {
    Riga("I1", "ASSO", 40000000, {}, "I2");
    Sotto("I1", "NOTE", 40000000, 40100000, QVariant());
    DbArchivio->Execute("UPDATE Dati SET TagNota = 'in linea' WHERE TagIndiId = 'I1' AND TagKey = 40100000");
    Sotto("I1", "NOTE", 40000000, 40200000, "N7");
    const auto prima = Apritori();
    const auto ripristina = qScopeGuard([&prima] { Apritori() = prima; });
    AperturaVista vista;
    VediAperture({2, 9, 12}, vista);
    auto f = apri();
    ASSERT_EQ(testi(f->Liste1[0]), QStringList({"(N0)", "N7"}));
    ASSERT_EQ(f->Liste1[2]->count(), 1);
    struct Caso {
        int lista, riga;
        AperturaVista attesa;
    };
    const Caso casi[] = {
        {7, 0, {12, 0, 3, true, true, "NOTE", "I1", 40100000}},   // an inline note: its row, in context
        {7, 1, {2, 0, 3, true, false, {}, {}, 0}},                // a linked note: the note editor
        {9, 0, {9, 0, 3, true, false, {}, {}, 0}},                // the associated person
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << c.lista << " " << c.riga);
        vista = {};
        QListWidget* l = f->Liste1[size_t(c.lista - 7)];
        DoppioClicVoce(l, l->item(c.riga));
        ControllaApertura(vista, c.attesa, *f);
    }
}

TEST_F(Associati, AnEditedRelationIsConfirmedBeforeAnotherAssociationShows) {
    dueAssociazioni();
    for (int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        auto f = apri();
        f->Text3[6]->setText("comare");
        ui->messageAnswers = {risposta};
        ui->messages.clear();
        f->Liste1[2]->setCurrentRow(0);
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_TRUE(ui->messages[0].text.contains("I1"));
        if (risposta == 7) {
            EXPECT_EQ(VoceSelezionata(f->Liste1[2]), 1);
            EXPECT_EQ(f->Text3[6]->text(), "comare");
            EXPECT_EQ(Campo("I1", 50200000, "TagTesto").toString(), "madrina");
        } else {
            EXPECT_EQ(VoceSelezionata(f->Liste1[2]), 0);
            EXPECT_EQ(f->Text3[6]->text(), "amico");
            EXPECT_EQ(Campo("I1", 50200000, "TagTesto").toString(), "comare");
            EXPECT_EQ(f->CambiIndi[1][fmIndi::kAsso], 40000000);
        }
        // Closing asks about what is left unsaved: No drops it.
        ui->messageAnswers = {7};
        f->close();
    }
}

TEST_F(Associati, ACatalogueEditAsksNothingAndSurvives) {
    dueAssociazioni();
    auto f = apri();
    f->Text3[2]->setText("77");
    f->Liste1[2]->setCurrentRow(0);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Text3[2]->text(), "77");
    EXPECT_EQ(f->CambiIndi[0][fmIndi::kRin], 1);
    EXPECT_EQ(f->Text3[6]->text(), "amico");
}

TEST_F(Associati, AUserTickIsRevertedInEveryList) {
    dueAssociazioni();
    Sotto("I1", "SOUR", 50000000, 50400000, "S2");   // each list of B has a row
    auto f = apri();
    for (QListWidget* l : f->Liste1) {
        ASSERT_GT(l->count(), 0);
        l->item(0)->setCheckState(Qt::Checked);
        EXPECT_FALSE(Spuntata(l, 0));
    }
}

TEST_F(Associati, APersonFromTheArchiveComesAfterTheConfirmationAndCanBeDropped) {
    dueAssociazioni();
    Persona("I7", "Dario /Blu/", "M");
    auto f = apri();
    associaDario(*f);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(Campo("I1", 50200000, "TagTesto").toString(), "comare");
    QListWidget* l = f->Liste1[2];
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(VoceSelezionata(l), 2);
    EXPECT_EQ(ItemData(l, 2), 0);
    EXPECT_EQ(f->CambiIndi[1][fmIndi::kAsso], 0);
    EXPECT_TRUE(f->Text3[6]->text().isEmpty());
    EXPECT_EQ(f->Liste1[0]->count(), 0);

    // "Elimina" on the new entry: gone, the first association shown.
    menu(4);
    f->Associati->Pulsante(9)->click();
    EXPECT_EQ(l->count(), 2);
    EXPECT_EQ(VoceSelezionata(l), 0);
    EXPECT_EQ(f->Text3[6]->text(), "amico");
}

TEST_F(Associati, ANoToTheSwitchQuestionStopsTheAssociationButton) {
    dueAssociazioni();
    auto f = apri();
    f->Text3[6]->setText("comare");
    int liste = 0;
    Servizi().ApriElencoSelezione = SceltaProva([&](int) { ++liste; });
    ui->messageAnswers = {7};
    menu(2);
    f->Associati->Pulsante(9)->click();
    Servizi().ApriElencoSelezione = nullptr;
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(f->Text3[6]->text(), "comare");
    EXPECT_EQ(f->Liste1[2]->count(), 2);
    EXPECT_EQ(Campo("I1", 50200000, "TagTesto").toString(), "madrina");
}

// The editor was opened on a NAME node of a tag tree: the new association still keeps
// clear of the name and sex positions.
TEST_F(Associati, SavingDeletesTheTickedAssociationWithItsRowsAndWritesTheNewOne) {
    dueAssociazioni();
    Persona("I7", "Dario /Blu/", "M");
    auto f = apri();
    SelezionaTag(QStringLiteral("NAME"));
    // B is ticked for deletion: a mark, not a change to confirm.
    menu(4);
    f->Associati->Pulsante(9)->click();
    EXPECT_TRUE(Spuntata(f->Liste1[2], 1));
    ElencoDoppio persone(9);
    persone.riga("I7", {"Dario", "Blu", "I7"});
    Servizi().ApriElencoSelezione = SceltaInElenco(persone, 0);
    menu(2);
    f->Associati->Pulsante(9)->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Liste1[2]->count(), 3);
    f->Command2[0]->click();
    EXPECT_FALSE(Esiste("I1", 50000000));
    EXPECT_FALSE(Esiste("I1", 50300000));
    EXPECT_TRUE(Esiste("I1", 40000000));
    EXPECT_EQ(Campo("I1", 30000000, "TagTipo").toString(), "ASSO");
    EXPECT_EQ(Campo("I1", 30000000, "TagTesto").toString(), "I7");
    Servizi().ApriElencoSelezione = nullptr;
}

TEST_F(Associati, ANewAssociationIsWrittenAsATopLevelRowOfTheChosenPerson) {
    Persona("I7", "Dario /Blu/", "M");
    auto f = apri();
    ElencoDoppio persone(9);
    persone.riga("I7", {"Dario", "Blu", "I7"});
    Servizi().ApriElencoSelezione = SceltaInElenco(persone, 0);
    menu(2);
    f->Associati->Pulsante(9)->click();
    ASSERT_EQ(f->Liste1[2]->count(), 1);
    f->Text3[6]->setText("padrino");
    f->Command2[0]->click();
    const qint64 asso = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'ASSO'");
    EXPECT_EQ(asso, 30000000);
    EXPECT_EQ(Campo("I1", asso, "TagTesto").toString(), "I7");
    EXPECT_EQ(Campo("I1", asso, "TagProp").toString(), "I1");
    EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'RELA' AND TagProp = '30000000' "
                    "AND TagTesto = 'padrino'"),
              1);
    Servizi().ApriElencoSelezione = nullptr;
}

// "Inserisci" on the notes of an association already written asks message 217 ("the
// changes are saved now"): Yes writes the person's changes then, the relation edited and
// a catalogue box too, and the window stays open with nothing left unsaved.
TEST_F(Associati, YesBeforeAnInlineNoteOfAnAssociationWritesEveryChange) {
    dueAssociazioni();
    auto f = apri();
    f->show();
    f->Text3[6]->setText("comare");
    f->Text3[2]->setText("77");
    ui->messages.clear();
    ui->messageAnswers = {6};
    QString rinAllaNota;
    auto nota = QuandoAppare("fmTxtL", [&](QWidget* w) {
        rinAllaNota = Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = 'RIN' AND TagTesto = '77'") == 1 ? "scritto" : "no";
        static_cast<QDialog*>(w)->reject();
    });
    menu(10);
    f->Associati->Pulsante(7)->setFocus();
    QTest::mouseClick(f->Associati->Pulsante(7), Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(rinAllaNota, "scritto");
    EXPECT_EQ(Campo("I1", 50200000, "TagTesto").toString(), "comare");
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->ModificheDaSalvare());
    ui->messages.clear();
    ui->messageAnswers = {7};
    f->Command2[1]->click();
    EXPECT_FALSE(ui->messageNumbers().contains(20603));
    EXPECT_FALSE(ui->messageNumbers().contains(20604));
    EXPECT_FALSE(f->isVisible());
}

// "Inserisci" on the notes of a new association: one question; Yes writes the
// association with its TYPE and RELA and the note under it, No creates nothing.
TEST_F(Associati, AnInlineNoteOfANewAssociationSavesTheAssociationFirst) {
    Persona("I7", "Dario /Blu/", "M");
    for (int risposta : {7, 6}) {
        SCOPED_TRACE(risposta);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I1'");
        auto f = apri();
        ElencoDoppio persone(9);
        persone.riga("I7", {"Dario", "Blu", "I7"});
        Servizi().ApriElencoSelezione = SceltaInElenco(persone, 0);
        menu(2);
        f->Associati->Pulsante(9)->click();
        Servizi().ApriElencoSelezione = nullptr;
        f->Text3[5]->setText("tipo");
        f->Text3[6]->setText("padrino");
        ui->messages.clear();
        ui->messageAnswers = {risposta};
        auto scrivi = QuandoAppare("fmTxtL", [](QWidget* w) {
            auto* t = static_cast<fmTxtL*>(w);
            t->Text1->setPlainText("nota in linea");
            t->Command1->click();
        });
        menu(10);
        f->Associati->Pulsante(7)->setFocus();
        f->Associati->Pulsante(7)->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        if (risposta == 7) {
            EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagIndiId = 'I1'"), 0);
            EXPECT_EQ(f->Liste1[0]->count(), 0);
        } else {
            EXPECT_EQ(Campo("I1", 30000000, "TagTesto").toString(), "I7");
            EXPECT_EQ(Conta("SELECT Count(*) FROM Dati WHERE TagIndiId = 'I1' AND TagProp = '30000000' AND "
                            "((TagTipo = 'TYPE' AND TagTesto = 'tipo') OR (TagTipo = 'RELA' AND TagTesto = 'padrino') "
                            "OR (TagTipo = 'NOTE' AND TagNota = 'nota in linea'))"),
                      3);
            EXPECT_EQ(testi(f->Liste1[0]), QStringList{"(N0)"});
            EXPECT_EQ(f->Text3[6]->text(), "padrino");
        }
        f->close();
    }
}

// Dropping or ticking an entry opens no window and decides no outcome: a cancel left in
// the flag by an earlier window does not keep the panel from showing the association
// selected next.
TEST_F(Associati, DroppingANewEntryShowsTheNextAssociationWhateverTheFlagHeld) {
    dueAssociazioni();
    Persona("I7", "Dario /Blu/", "M");
    auto f = apri();
    associaDario(*f);
    QListWidget* l = f->Liste1[2];
    ASSERT_EQ(l->count(), 3);
    ASSERT_TRUE(f->Text3[6]->text().isEmpty());
    EsitoAnnullato = 1;
    menu(4);
    f->Associati->Pulsante(9)->click();
    EXPECT_EQ(l->count(), 2);
    EXPECT_EQ(VoceSelezionata(l), 0);
    EXPECT_EQ(f->Text3[6]->text(), "amico");
}

}  // namespace
