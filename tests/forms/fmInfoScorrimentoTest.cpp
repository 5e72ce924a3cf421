// The quick-information popup tells about one row of a list: when the list scrolls, by
// its bars, the wheel or the keys, that row leaves its place and the popup goes.

#include "ui/shell/fmInfo.h"

#include "shell/InfoRapida.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QtTest/QTest>
#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class fmInfoScorrimentoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I1", "Anna /Bianchi/", "F");
        CambiaSelezione({.riga = QStringLiteral("I1"), .didascalia = QStringLiteral("Anna /Bianchi/")});
    }
};

TEST_F(fmInfoScorrimentoTest, ThePopupGoesWhenItsListScrolls) {
    struct Caso {
        const char* nome;
        std::function<void(QListWidget&)> scorri;
        bool chiude;
    } casi[] = {
        {"the vertical bar moves", [](QListWidget& l) { l.verticalScrollBar()->setValue(10); }, true},
        // The first page down takes the last row in view, the second scrolls.
        {"two pages down", [](QListWidget& l) {
             QTest::keyClick(&l, Qt::Key_PageDown);
             QTest::keyClick(&l, Qt::Key_PageDown);
         },
         true},
        {"the list scrolls to its end", [](QListWidget& l) { l.scrollToBottom(); }, true},
        {"a row chosen in view", [](QListWidget& l) { l.setCurrentRow(1); }, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QListWidget lista;
        for (int i = 0; i < 200; ++i) lista.addItem(QStringLiteral("I%1").arg(i));
        lista.resize(200, 150);
        lista.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lista));
        lista.setFocus();
        lista.setCurrentRow(0);
        QApplication::processEvents();
        QPointer<fmInfo> info = new fmInfo;
        info->Carica();
        ASSERT_TRUE(info->isVisible());
        EXPECT_EQ(info->Elenco(), &lista);
        EXPECT_TRUE(InfoCaricato);
        c.scorri(lista);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!info || !info->isVisible(), c.chiude);
        EXPECT_EQ(InfoCaricato, !c.chiude);
        if (info) info->Scarica();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InfoCaricato = false;
    }
}

}  // namespace

namespace {

// The popup goes on a click (on it or elsewhere), on Esc, as soon as a modal window
// shows, and when its owner loses the focus, hides or closes; a move of the pointer or
// another key leaves it.
TEST_F(fmInfoScorrimentoTest, ThePopupGoesOnAClickEscADialogAndWithItsOwner) {
    struct Caso {
        const char* nome;
        std::function<void(QDialog& proprietario, QListWidget& lista, fmInfo& info)> fai;
        bool chiude;
    } casi[] = {
        {"a click on the popup", [](QDialog&, QListWidget&, fmInfo& i) { QTest::mouseClick(i.Label1, Qt::LeftButton); }, true},
        {"a click on the list", [](QDialog&, QListWidget& l, fmInfo&) {
             QTest::mouseClick(l.viewport(), Qt::LeftButton, {}, QPoint(5, 5));
         },
         true},
        {"Esc, which closes only the popup", [](QDialog&, QListWidget& l, fmInfo&) { QTest::keyClick(&l, Qt::Key_Escape); }, true},
        {"a modal dialog opens", [](QDialog& p, QListWidget&, fmInfo&) {
             auto* d = new QDialog(&p);
             d->setAttribute(Qt::WA_DeleteOnClose);
             d->setModal(true);
             d->show();
             QApplication::processEvents();
             d->close();
         },
         true},
        {"another window takes the focus", [](QDialog&, QListWidget&, fmInfo&) {
             QWidget altra;
             altra.show();
             altra.activateWindow();
             EXPECT_TRUE(QTest::qWaitForWindowActive(&altra));
         },
         true},
        {"the owner hides", [](QDialog& p, QListWidget&, fmInfo&) { p.hide(); }, true},
        {"the pointer moves and a letter is typed", [](QDialog&, QListWidget& l, fmInfo&) {
             QTest::mouseMove(l.viewport(), QPoint(20, 20));
             QTest::keyClick(&l, Qt::Key_A);
         },
         false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        QDialog proprietario;
        auto* lista = new QListWidget(&proprietario);
        for (int i = 0; i < 20; ++i) lista->addItem(QStringLiteral("I%1").arg(i));
        proprietario.resize(240, 180);
        lista->resize(200, 150);
        proprietario.show();
        proprietario.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&proprietario));
        lista->setFocus();
        QApplication::processEvents();
        QPointer<fmInfo> info = new fmInfo;
        info->Carica();
        ASSERT_TRUE(info->isVisible());
        EXPECT_EQ(info->Proprietario(), &proprietario);
        c.fai(proprietario, *lista, *info);
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(!info || !info->isVisible(), c.chiude);
        EXPECT_EQ(InfoCaricato, !c.chiude);
        // Esc went to the popup alone: the dialog it was typed in is still open.
        if (QString(c.nome).startsWith("Esc")) EXPECT_TRUE(proprietario.isVisible());
        if (info) info->Scarica();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        InfoCaricato = false;
    }
}

}  // namespace
