// The quick-information popup tells about one row of a list: when the list scrolls, by
// its bars, the wheel or the keys, that row leaves its place and the popup goes.

#include "ui/shell/fmInfo.h"

#include "shell/InfoRapida.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <QApplication>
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
        SelezioneScelta = {QStringLiteral("I1"), QStringLiteral("Anna /Bianchi/")};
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
