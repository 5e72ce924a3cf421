// Record windows opened the way the program opens them: through ApriFinestraRecord with the
// value of what they are to show, driven by their own buttons and keys.

#include "forms/EditoriProva.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/TipiFinestre.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/shell/widgets/Apritori.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <optional>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class AperturaFinestre : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        apritori_.emplace();
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Lucia /Bianchi/", "F");
        Persona("I3", "Paolo /Rossi/", "M");
        FamigliaProva("F1", "I1", "I2", {"I3"});
        Contatore("NumIndividui", 8);
    }
    void TearDown() override {
        apritori_.reset();
        StoreFixture::TearDown();
    }

    // The visible window of class F, if any.
    template <class F>
    static F* visibile() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F*>(w); f && f->isVisible()) return f;
        return nullptr;
    }

    // Runs passo on the person editor once it shows, then closes it with its Chiudi button.
    static void allIndividuo(std::function<void(fmIndi&)> passo) {
        QTimer::singleShot(0, [passo = std::move(passo)] {
            fmIndi* f = visibile<fmIndi>();
            ASSERT_NE(f, nullptr);
            passo(*f);
            QTest::mouseClick(f->Command2[1], Qt::LeftButton);
            if (f->isVisible()) f->reject();
        });
    }

private:
    std::optional<ApritoriDelProgramma> apritori_;
};

// The person editor shows what the value names, whatever the selection held before: the
// given person, a new person with the next ID, or, opened from a family, the member that
// family linked; closed with its Chiudi button it hands back "cancelled".
TEST_F(AperturaFinestre, ThePersonEditorShowsWhatTheValueNames) {
    struct Caso {
        const char* nome;
        Modo modo;
        QString id;
        int chiamante;       // the kind of the window that opens it, -1 a list window
        QString collegato;   // IdCollegato left by the caller, which the load does not read
        QString mostrato;
        QString nome1;       // the name box
    };
    const Caso casi[] = {
        {"a given person", Modo::Record, "I2", -1, "", "I2", "Lucia /Bianchi/"},
        {"a new person", Modo::Nuovo, "", -1, "", "I8", ""},
        // The family editor names the member in the value; a linked ID left behind is not read.
        {"a member opened from a family", Modo::Record, "I3", TipoRecord::Fam, "I1", "I3", "Paolo /Rossi/"},
        {"a given person opened from a list", Modo::Record, "I1", -1, "I3", "I1", "Marco /Rossi/"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Seleziona("I99");   // a stale selection the value overrides
        IdCollegato = c.collegato;
        QString mostrato, nome;
        int chiamante = -3;
        allIndividuo([&](fmIndi& f) {
            mostrato = f.Label5();
            nome = f.Label7[0]->text();
            chiamante = f.AperturaData().chiamante;
        });
        const EsitoFinestra esito = ApriPerTipo(TipoRecord::Indi, c.modo, c.id, {}, c.chiamante);
        EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_EQ(nome, c.nome1);
        EXPECT_EQ(chiamante, c.chiamante);
        EXPECT_EQ(esito.id, c.mostrato);
        // Closed with Chiudi and nothing changed: cancelled, the archive as it was.
        EXPECT_TRUE(esito.Annullato());
        EXPECT_FALSE(esito.Modificato());
        EXPECT_EQ(EsitoAnnullato, 1);
    }
    EXPECT_EQ(visibile<fmIndi>(), nullptr);
}

// A family opened through the opener, its husband's box opened with F7: the person editor
// the family opens is told that the family opened it and shows the husband, not the
// family's own ID left as the current record.
TEST_F(AperturaFinestre, AMemberOpenedFromTheFamilyEditorIsTheMember) {
    QString famiglia, persona;
    int chiamante = -2;
    bool chiusa = false;
    QTimer::singleShot(0, [&] {
        fmFam* f = visibile<fmFam>();
        ASSERT_NE(f, nullptr);
        famiglia = f->Label5();
        allIndividuo([&](fmIndi& i) {
            persona = i.Label5();
            chiamante = i.AperturaData().chiamante;
        });
        QTest::keyClick(f->Text1[0], Qt::Key_F7);
        QTest::mouseClick(f->Command2[1], Qt::LeftButton);
        chiusa = !f->isVisible();
        if (f->isVisible()) f->reject();
    });
    Seleziona("I99");
    const EsitoFinestra esito = ApriPerTipo(TipoRecord::Fam, Modo::Record, "F1");
    EXPECT_EQ(famiglia, "F1");
    EXPECT_EQ(persona, "I1");
    EXPECT_EQ(chiamante, TipoRecord::Fam);
    EXPECT_TRUE(chiusa);
    EXPECT_EQ(esito.id, "F1");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(visibile<fmFam>(), nullptr);
}

// The values catalogue opened from either editor gets the record the editor shows in its
// value, whatever the selection held meanwhile (and leaves the selection as it was): its
// choice is written into that record.
TEST_F(AperturaFinestre, TheCatalogueOfAnEditorIsGivenTheRecordItShows) {
    struct Caso {
        int tipo;
        QString id;
    };
    const Caso casi[] = {{TipoRecord::Indi, "I2"}, {TipoRecord::Fam, "F1"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        QString dato, corrente;
        Apritori()[15] = [&](const Apertura& a) {
            dato = a.id;
            corrente = IdCorrente;
            return EsitoFinestra{.annullato = 1};
        };
        QTimer::singleShot(0, [&] {
            QDialog* f = c.tipo == TipoRecord::Indi ? static_cast<QDialog*>(visibile<fmIndi>())
                                                     : static_cast<QDialog*>(visibile<fmFam>());
            ASSERT_NE(f, nullptr);
            Seleziona("I99");   // a selection changed meanwhile
            // The catalogue button serves the catalogue box the user stands in: the
            // third page's first box, reached by its tab and a click in it.
            QTabBar* schede = nullptr;
            QLineEdit* casella = nullptr;
            QPushButton* catalogo = nullptr;
            if (auto* i = qobject_cast<fmIndi*>(f)) schede = i->TabStrip1, casella = i->Text3[0], catalogo = i->Command2[2];
            if (auto* m = qobject_cast<fmFam*>(f)) schede = m->TabStrip1, casella = m->Text3[0], catalogo = m->Command2[2];
            [&] {
                QApplication::setActiveWindow(f);
                ASSERT_TRUE(QTest::qWaitForWindowActive(f));
                QTest::mouseClick(schede, Qt::LeftButton, {}, schede->tabRect(2).center());
                ASSERT_EQ(schede->currentIndex(), 2);
                QTest::mouseClick(casella, Qt::LeftButton);
                ASSERT_TRUE(catalogo->isEnabled());
                QTest::mouseClick(catalogo, Qt::LeftButton);
                QTest::keyClick(f, Qt::Key_Escape);
            }();
            if (f->isVisible()) f->reject();   // a failed step above still ends the dialog
        });
        ApriPerTipo(c.tipo, Modo::Record, c.id, {}, -1);
        EXPECT_EQ(dato, c.id);
        EXPECT_EQ(corrente, "I99");   // the opener writes nothing into the selection
    }
    EXPECT_EQ(visibile<fmIndi>(), nullptr);
    EXPECT_EQ(visibile<fmFam>(), nullptr);
}

}  // namespace
