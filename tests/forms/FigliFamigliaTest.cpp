// A family's children, reached from its information tree: the tree's Elimina on a child's
// row names the child, and in the family editor's children list a click on the empty
// space leaves no child highlighted, so the commands on a child have none to act on.

#include "forms/AlberoDaMenuProva.h"
#include "forms/Schermata.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/editors/family/fmFam.h"
#include "ui/views/fmAlbero.h"

#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidgetItemIterator>
#include <utility>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class FigliFamiglia : public FamigliaDaMenu {
protected:
    // The first node of the tree with the tag.
    static QTreeWidgetItem* nodoConTag(fmAlbero* a, const QString& tag) {
        for (QTreeWidgetItemIterator it(a->TreeView1); *it; ++it)
            if ((*it)->data(0, Qt::UserRole + 1).toString().compare(tag, Qt::CaseInsensitive) == 0) return *it;
        return nullptr;
    }
    qint64 figliDiF1() const { return Conta("SELECT COUNT(*) FROM RelFigli WHERE FamFiglioId = 'F1'"); }
};

// Elimina on the child's row of the family's tree asks about Piero by his name; No keeps him.
TEST_F(FigliFamiglia, TheTreesEliminaOnAChildsRowNamesTheChild) {
    fmAlbero* a = alberoDi("F1");
    ASSERT_NE(a, nullptr);
    QTreeWidgetItem* figlio = nodoConTag(a, "CHIL");
    ASSERT_NE(figlio, nullptr);
    for (const auto& [lingua, voce] : {std::pair{"it", 1}, std::pair{"en", 2}}) {
        SCOPED_TRACE(lingua);
        w->Voce("mnuLinguaItem", voce)->trigger();
        QApplication::processEvents();
        figlio = nodoConTag(a, "CHIL");
        ASSERT_NE(figlio, nullptr);
        ui->messages.clear();
        ui->messageAnswers = {7};
        {
            auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 8));
            ClicDestroSuNodo(a->TreeView1, figlio);
            QApplication::processEvents();
        }
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_EQ(ui->messages.first().number, 52);
        EXPECT_TRUE(ui->messages.first().text.contains("Piero /Rossi/")) << ui->messages.first().text.toStdString();
        EXPECT_EQ(figliDiF1(), 1);
    }
    w->Voce("mnuLinguaItem", 1)->trigger();
    QApplication::processEvents();
}

// The family editor opened from the tree: Piero clicked in Figli, then the list's empty
// space. No child stays highlighted; the right click there and the Figlio button show the
// popup with Apri/modifica and Elimina greyed, and nothing is unlinked.
TEST_F(FigliFamiglia, AnEmptyClickInTheChildrenListLeavesNoChildForTheRowCommands) {
    fmAlbero* a = alberoDi("F1");
    ASSERT_NE(a, nullptr);
    QStringList viste;   // for each popup: "Apri on|off, Elimina on|off"
    bool aperto = false;
    auto editore = QuandoAppare("fmFam", [&](QWidget* e) {
        auto* f = static_cast<fmFam*>(e);
        aperto = true;
        ASSERT_EQ(f->List2->count(), 1);
        ClicRiga(f->List2, 0);
        ASSERT_EQ(f->List2->currentRow(), 0);
        const QPoint vuoto(5, f->List2->viewport()->height() - 3);
        ASSERT_EQ(f->List2->itemAt(vuoto), nullptr);
        QTest::mouseClick(f->List2->viewport(), Qt::LeftButton, {}, vuoto);
        EXPECT_EQ(f->List2->currentRow(), -1);
        EXPECT_TRUE(f->List2->selectedItems().isEmpty());
        // Each popup is read and closed with nothing chosen.
        QTimer guarda;
        guarda.setInterval(10);
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            QWidget* m = QApplication::activePopupWidget();
            if (!m) return;
            const auto stato = [&](int i) {
                return QString::fromLatin1(w->Voce("mnuPopButItem", i)->isEnabled() ? "on" : "off");
            };
            viste << QStringLiteral("Apri %1, Elimina %2").arg(stato(3), stato(4));
            if (viste.size() == 1) Schermata(m, "133-figli-vuoto-menu-it");
            m->close();
        });
        guarda.start();
        QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, vuoto);
        QApplication::processEvents();
        QTest::mouseClick(f->Command4, Qt::LeftButton);
        QApplication::processEvents();
        guarda.stop();
        // Focus given back to the list may make a row current, but none is highlighted.
        EXPECT_TRUE(f->List2->selectedItems().isEmpty());
        QTest::mouseClick(f->Command2[1], Qt::LeftButton);
        if (f->isVisible()) f->close();
    });
    {
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
        ClicDestroSuNodo(a->TreeView1, a->PrimoNodo());
        QApplication::processEvents();
    }
    ASSERT_TRUE(aperto);
    EXPECT_EQ(viste, QStringList({"Apri off, Elimina off", "Apri off, Elimina off"}));
    EXPECT_EQ(figliDiF1(), 1);
}

}  // namespace
