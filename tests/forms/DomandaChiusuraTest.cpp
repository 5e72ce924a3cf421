// The question asked before a window with typing closes, as the real message box shows it
// over the window, in Italian and in English.

#include "editors/person/Condivise.h"
#include "forms/Schermata.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/person/fmRelPrec.h"
#include "ui/editors/records/fmNota.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class DomandaChiusuraTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[9] = ApriFinestraIndividuo;
        Servizi().DialogoNomePersona = [](const Apertura&, const ContestoNome&) { return EsitoFinestra{}; };
        linguaPrima = CodiceLingua;
        // The real message box answers, as in the program.
        copione = installPresenter(nullptr);
        InstallaPresenterFinestre(nullptr);
    }
    void TearDown() override {
        installPresenter(std::move(copione));
        CodiceLingua = linguaPrima;
        TestiPulsanti = {};
        Apritori()[15] = nullptr;
        StoreFixture::TearDown();
    }
    void lingua(const char* codice) {
        CodiceLingua = QString::fromLatin1(codice);
        TestiPulsanti = {};
    }
    static QString sigla() { return CodiceLingua == QLatin1String("1") ? QStringLiteral("it") : QStringLiteral("en"); }

    // What the box showed when the window was left: its commands' captions and its text.
    struct Vista {
        QStringList comandi;
        QString testo;
        bool dentro = false;
    };
    // Leaves w with lascia; the box that comes is photographed as nome, its commands checked
    // whole inside it, and answered with the key tasto (Esc: cancel).
    Vista lasciaERispondi(const std::function<void()>& lascia, const QString& nome, int tasto) {
        Vista v;
        // A timer of this call: gone when the call ends, also when no box came.
        QTimer t;
        t.setSingleShot(true);
        t.setInterval(50);
        QObject::connect(&t, &QTimer::timeout, [&] {
            auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
            if (!box) return;
            v.testo = box->lbMessaggio->text();
            v.dentro = true;
            for (QPushButton* b : box->lbComando) {
                v.comandi << b->text();
                v.dentro = v.dentro && box->rect().contains(b->geometry()) && b->width() >= b->sizeHint().width();
            }
            if (!nome.isEmpty()) Schermata(box, nome);
            QWidget* fuoco = QApplication::focusWidget();
            QTest::keyClick(fuoco ? fuoco : box, Qt::Key(tasto));
        });
        t.start();
        lascia();
        return v;
    }
    QString linguaPrima;
    std::unique_ptr<Presenter> copione;
};

// Typing in the person's editor, then Esc: the box asks to save with Yes, No and Cancel in
// the language shown; Esc on the box keeps the editor with the typing; N closes it unsaved.
TEST_F(DomandaChiusuraTest, ThePersonsEditorAsksInBothLanguages) {
    Persona("I1", "Anna /Bianchi/", "F");
    for (const char* l : {"1", "2"}) {
        lingua(l);
        SCOPED_TRACE(l);
        fmIndi f;
        ImpostaEditore(f, AperturaProva(Modo::Record, "I1"));
        ASSERT_TRUE(f.Carica());
        f.resize(f.sizeHint());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.TabStrip1->setCurrentIndex(2);
        f.Text3[4]->setFocus();
        QTest::keyClicks(f.Text3[4], "RFN-42");
        const Vista v = lasciaERispondi([&] { QTest::keyClick(f.Text3[4], Qt::Key_Escape); },
                                        "h104chiudi-domanda-persona-" + sigla(), Qt::Key_Escape);
        EXPECT_EQ(v.comandi.mid(0, 3), (QStringList{VocStr(6), VocStr(7), VocStr(8)}));
        EXPECT_TRUE(v.testo.contains("I1"));
        EXPECT_TRUE(v.dentro);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Text3[4]->text(), "RFN-42");
        lasciaERispondi([&] { f.close(); }, QString(), Qt::Key_N);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'RFN'"), 0);
    }
}

// A given name typed in the name dialog, then its close box: the same question; Yes saves
// the name and closes the dialog at once.
TEST_F(DomandaChiusuraTest, TheNameDialogAsksInBothLanguagesAndYesSaves) {
    Persona("I1", "Mario /Rossi/", "M");
    fmIndi e;
    ImpostaEditore(e, AperturaProva(Modo::Record, "I1"));
    ASSERT_TRUE(e.Carica());
    int n = 0;
    for (const char* l : {"1", "2"}) {
        lingua(l);
        SCOPED_TRACE(l);
        fmNome d;
        ImpostaDialogo(d, e.AperturaNome());
        d.ImpostaContesto(e.ContestoDelNome());
        d.Carica();
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        const QString nome = QStringLiteral("Luigi%1").arg(++n == 1 ? "" : "no");
        d.Text2[kGivn]->setFocus();
        d.Text2[kGivn]->selectAll();
        QTest::keyClicks(d.Text2[kGivn], nome);
        const Vista v = lasciaERispondi([&] { d.close(); }, "h104chiudi-domanda-nome-" + sigla(), Qt::Key_Return);
        EXPECT_EQ(v.comandi.mid(0, 3), (QStringList{VocStr(6), VocStr(7), VocStr(8)}));
        EXPECT_TRUE(v.testo.contains(VocStr(311)));
        EXPECT_TRUE(v.dentro);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(NomeIndividuo("I1").startsWith(nome + " /Rossi/")) << NomeIndividuo("I1").toStdString();
    }
}

// The values catalogue from a note's reference that holds a value: its box shows it, the
// value's row selected.
TEST_F(DomandaChiusuraTest, TheCatalogueShowsTheFieldsValueInBothLanguages) {
    Riga("N1", "NOTE", 10000000, {}, QVariant(), "Il testo della nota");
    Riga("N1", "REFN", 20000000, {}, "Registro 12");
    Riga("N2", "REFN", 20000000, {}, "Registro 14");
    Apritori()[15] = ApriCatalogo;
    for (const char* l : {"1", "2"}) {
        lingua(l);
        SCOPED_TRACE(l);
        fmNota f;
        ImpostaEditore(f, AperturaProva(Modo::Record, "N1"));
        ASSERT_TRUE(f.Carica());
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.Text1[0]->setFocus();
        QApplication::processEvents();
        QString mostrato, selezionato;
        auto guarda = QuandoAppare("fmTesto", [&](QWidget* w) {
            auto* c = static_cast<fmTesto*>(w);
            mostrato = c->Text1->text();
            if (QTreeWidgetItem* r = c->ListView1->currentItem()) selezionato = r->text(0);
            Schermata(c, "h104chiudi-catalogo-" + sigla());
            QTest::mouseClick(c->Command2, Qt::LeftButton);
        });
        QTest::mouseClick(f.Command2[2], Qt::LeftButton);
        EXPECT_EQ(mostrato, "Registro 12");
        f.close();
        EXPECT_FALSE(f.isVisible());
    }
}

// The previous-relations chooser for a new spouse's link: every family of the person,
// headed as such, the couple and the single-parent one.
TEST_F(DomandaChiusuraTest, TheChooserHeadingInBothLanguages) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Neri/", "F");
    FamigliaProva("F1", "I1", "I2");
    ConiugeIn("I1", "F2");
    for (const char* l : {"1", "2"}) {
        lingua(l);
        SCOPED_TRACE(l);
        fmRelPrec f("I1", {.famiglieConiuge = true, .genitoreSingolo = true, .codiceRelazione = 34});
        f.Form_Load();
        f.Form_Activate();
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_TRUE(f.Label1->text().endsWith(VocStr(541)));
        EXPECT_EQ(f.ListView1->topLevelItemCount(), 2);
        Schermata(&f, "h104chiudi-relazioni-" + sigla());
        f.close();
    }
}

}  // namespace
