// The main window's commands hand their outcome on as a value: an editor the Albero popup
// opens on a tree's record writes and rebuilds the tree only when the user saved it, and
// a menu the user closed without a choice leaves nothing behind that would swallow the
// archive tree's popup.

#include "forms/AlberoDaMenuProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/views/fmAlbero.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class EsitoComandiDomo : public FamigliaDaMenu {};

// Apri/modifica on the root of Mario's information tree opens his editor. Esc: nothing
// written, the tree is not rebuilt. A restriction ticked and saved: its one row written,
// and the tree is rebuilt once, showing it.
TEST_F(EsitoComandiDomo, AnEditorFromTheTreesPopupRefreshesTheTreeOnlyWhenItSaved) {
    fmAlbero* albero = alberoDi("I1");
    ASSERT_NE(albero, nullptr);
    struct Caso {
        const char* nome;
        bool salva;
    } casi[] = {{"Esc", false}, {"salvato", true}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const auto prima = Righe("I1");
        int ricostruzioni = 0;
        const auto conta = QObject::connect(albero->TreeView1->model(), &QAbstractItemModel::modelReset,
                                            [&] { ++ricostruzioni; });
        int editori = 0;
        auto editore = QuandoAppare("fmIndi", [&](QWidget* e) {
            auto* f = static_cast<fmIndi*>(e);
            ++editori;
            if (c.salva) {
                QTest::mouseClick(f->Option1[1], Qt::LeftButton);
                QTest::mouseClick(f->Command2[0], Qt::LeftButton);
            } else {
                QTest::keyClick(f, Qt::Key_Escape);
            }
        });
        {
            auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
            ClicDestroSuNodo(albero->TreeView1, albero->TreeView1->topLevelItem(0));
            QApplication::processEvents();
        }
        QTest::qWait(100);
        QObject::disconnect(conta);
        EXPECT_EQ(editori, 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = 'RESN' AND TagProp = 'I1'"), c.salva ? 1 : 0);
        EXPECT_EQ(ricostruzioni, c.salva ? 1 : 0);
        if (c.salva) {
            EXPECT_EQ(Righe("I1").size(), prima.size() + 1);
            // The tree rebuilt shows the row written.
            const QString chiave = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagTipo = 'RESN' AND TagProp = 'I1'").toString();
            EXPECT_TRUE(albero->EsisteNodo("I1!!" + chiave)) << chiave.toStdString();
        } else {
            EXPECT_EQ(Righe("I1"), prima);
        }
    }
}

// A folder of the archive tree chosen, the Albero menu opened from the menu bar and closed
// without a choice, then a right click on the folder: its popup shows at once, the closed
// menu's "nothing chosen" does not hide it.
TEST_F(EsitoComandiDomo, AMenuClosedWithoutAChoiceDoesNotSwallowTheArchiveTreesPopup) {
    QDir().mkpath(env.path("Rdb"));
    const QString percorso = apriArchivioNuovo("Rdb/Archivio.rdb");
    w->AlberoGeneraleRiempi();
    QTreeWidgetItem* archivio = w->NodoArchivio(percorso);
    ASSERT_NE(archivio, nullptr);
    // The archive's folder: choosing it opens no archive.
    QTreeWidgetItem* nodo = archivio->parent();
    ASSERT_NE(nodo, nullptr);
    ClicVoce(w->TreeView1, nodo);
    QApplication::processEvents();

    QMenu* albero = w->Menu("mnuAlbero");
    ASSERT_NE(albero, nullptr);
    QTimer::singleShot(0, albero, [albero] { albero->close(); });
    albero->exec(w->mapToGlobal(QPoint(10, 10)));
    QApplication::processEvents();

    bool vista = false;
    QTimer::singleShot(50, [&] {
        vista = QApplication::activePopupWidget() != nullptr;
        while (QWidget* m = QApplication::activePopupWidget()) m->close();
    });
    ClicDestroSuNodo(w->TreeView1, nodo);
    QApplication::processEvents();
    QTest::qWait(100);
    EXPECT_TRUE(vista);
}

}  // namespace
