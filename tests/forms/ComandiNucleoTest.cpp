// Commands given while a nucleus window is open act on what the user chose there and
// then: the persons list's popup opens the highlighted person, and Informazioni from the
// nucleus opens the nucleus's selected person, not a record an earlier tree linked.

#include "forms/AlberoDaMenuProva.h"
#include "forms/Schermata.h"
#include "store/Apertura.h"
#include "support/RigheProva.h"
#include "ui/views/fmAlbero.h"
#include "ui/views/fmPrincipale.h"
#include "windows/Apertura.h"

#include <QMdiSubWindow>
#include <QTreeWidgetItemIterator>
#include <vector>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ComandiNucleo : public FamigliaDaMenu {
protected:
    static QTreeWidgetItem* nodoCon(fmAlbero* a, const QString& testo) {
        for (QTreeWidgetItemIterator it(a->TreeView1); *it; ++it)
            if ((*it)->text(0).contains(testo)) return *it;
        return nullptr;
    }
};

// The persons list opened from the toolbar while a nucleus is open: F8 on a row and
// "Apri/modifica" open that person's editor, as a double click does.
TEST_F(ComandiNucleo, OpenInThePersonsListsPopupOpensTheHighlightedPersonWhileANucleusIsOpen) {
    fmPrincipale* nucleo = nucleoDi("I3");
    ASSERT_NE(nucleo, nullptr);
    ASSERT_TRUE(nucleo->isVisible());
    std::vector<Apertura> aperte;
    Apritori()[9] = [&](const Apertura& a) {
        aperte.push_back(a);
        return EsitoFinestra{};
    };
    // In Italian, then in English (the list pictured with its row highlighted).
    for (const int lingua : {1, 2}) {
        SCOPED_TRACE(lingua);
        w->Voce("mnuLinguaItem", lingua)->trigger();
        QApplication::processEvents();
        aperte.clear();
        bool mostrata = false;
        auto lista = QuandoAppare(NomeFinestra(Elenco(9)), [&](QWidget* x) {
            auto* f = static_cast<FinestraElenco*>(x);
            mostrata = true;
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
            QApplication::processEvents();
            ClicRiga(f, "I2");
            Schermata(f, lingua == 1 ? "h124-persone-sopra-nucleo-it" : "h124-persone-sopra-nucleo-en");
            auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
            QTest::keyClick(f->ListView1, Qt::Key_F8);
            QApplication::processEvents();
            if (f->isVisible()) f->close();
        });
        w->Pulsante(4)->trigger();
        QApplication::processEvents();
        ASSERT_TRUE(mostrata);
        ASSERT_EQ(aperte.size(), 1u);
        EXPECT_EQ(aperte[0].id, "I2");
    }
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

// Nucleus › F8 › Informazioni, then in that tree a source's row › Informazioni, then back
// in the nucleus another person › F8 › Informazioni: the tree of that person opens, not
// the source's again.
TEST_F(ComandiNucleo, InformationFromTheNucleusOpensItsSelectedPersonNotTheRecordAnEarlierTreeLinked) {
    Riga("S0", "TITL", 10000000, {}, "Registro dei battesimi");
    Riga("I1", "SOUR", 30000000, {}, "S0");
    fmPrincipale* nucleo = nucleoDi("I3");
    ASSERT_NE(nucleo, nullptr);
    fmAlbero* persona = informazioni(nucleo, "I1");
    ASSERT_NE(persona, nullptr);
    QTreeWidgetItem* fonte = nodoCon(persona, "S0");
    ASSERT_NE(fonte, nullptr);
    {
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 4));
        ClicDestroSuNodo(persona->TreeView1, fonte);
        QApplication::processEvents();
    }
    ASSERT_NE(alberoVisibile("S0"), nullptr);
    alberoVisibile("S0")->close();
    QApplication::processEvents();

    fmAlbero* seconda = informazioni(nucleo, "I2");
    EXPECT_NE(seconda, nullptr);
    EXPECT_EQ(alberoVisibile("S0"), nullptr);
    auto* attiva = qobject_cast<fmAlbero*>(w->AreaFinestre()->activeSubWindow());
    ASSERT_NE(attiva, nullptr);
    EXPECT_EQ(attiva->TreeView1->topLevelItem(0)->text(0), "I2");
    w->resize(1024, 768);
    w->AreaFinestre()->tileSubWindows();
    Schermata(w.get(), "h124-informazioni-dal-nucleo-it");
    w->Voce("mnuLinguaItem", 2)->trigger();
    QApplication::processEvents();
    Schermata(w.get(), "h124-informazioni-dal-nucleo-en");
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

}  // namespace
