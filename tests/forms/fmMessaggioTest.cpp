#include "platform/presenter/Presenter.h"
#include "support/AmbienteProva.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "ui/store/fmMessaggio.h"
#include "support/FileProva.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class fmMessaggioTest : public ::testing::Test {
protected:
    void SetUp() override {
        CartellaDati = env.dir();
        env.copyModule();
        fmMessaggio::ApriGuida() = [this](const QString& pagina) { guide << pagina; };
    }
    void TearDown() override {
        fmMessaggio::ApriGuida() = [](const QString&) {};
    }
    // A request as MostraMessaggio composes it: the caller's commands and help.
    MessageRequest richiesta(const QString& testo, int icona, QVector<int> codici) {
        MessageRequest r;
        r.text = testo;
        r.icon = icona;
        r.buttons = codici << 0;
        for (int c : r.buttons) r.captions << DidascaliaComando(c);
        return r;
    }
    QStringList testi(const fmMessaggio& box) {
        QStringList out;
        for (QLabel* l : box.lbComando) out << l->text();
        return out;
    }

    test::TestEnv env;
    test::AmbienteProva ambiente;
    QStringList guide;
};

}  // namespace

TEST_F(fmMessaggioTest, YesAndNoShowThreeCommandsAndHelpKeepsTheBoxOpen) {
    fmMessaggio box(richiesta("Salvare?", 3, {6, 7}));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    ASSERT_EQ(box.lbComando.size(), 3);
    EXPECT_EQ(box.lbComando[2]->objectName(), "lbComando_2");
    EXPECT_EQ(testi(box), QStringList({"<u>S</u>ì", "<u>N</u>o", "<u>A</u>iuto"}));
    EXPECT_TRUE(box.windowFlags() & Qt::FramelessWindowHint);

    QTest::mouseClick(box.lbComando[2], Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(guide.size(), 1);
    QTest::mouseClick(box.lbComando[0], Qt::LeftButton);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Risposta(), 6);
    EXPECT_EQ(box.result(), 6);
}

TEST_F(fmMessaggioTest, KeyLettersChooseTheirCommand) {
    fmMessaggio box(richiesta("Salvare?", 3, {6, 7}));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_A);
    EXPECT_TRUE(box.isVisible());
    QTest::keyClick(&box, Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_F1);
    QTest::keyClick(&box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(guide.size(), 2);  // the help letter and F1
    QTest::keyClick(&box, Qt::Key_N);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Risposta(), 7);
}

TEST_F(fmMessaggioTest, TheMailCommandWritesTheMessageAndKeepsTheBoxOpen) {
    fmMessaggio box(richiesta("Errore 3051 in ApriData", 2, {1, 10}));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    QTest::mouseClick(box.lbComando[1], Qt::LeftButton);
    EXPECT_TRUE(box.isVisible());
    const QByteArray posta = test::LeggiFile(env.path("Aiuto.Eml"));
    EXPECT_TRUE(posta.contains("Subject: Aiuto"));
    EXPECT_TRUE(posta.contains("Errore 3051 in ApriData"));
    QTest::mouseClick(box.lbComando[0], Qt::LeftButton);
    EXPECT_EQ(box.Risposta(), 1);
}

TEST_F(fmMessaggioTest, TheBoxIsLaidOutInTwips) {
    fmMessaggio corto(richiesta("Breve.", 1, {12, 13, 14}));
    const int h0 = corto.TwipY(3020 + 475 * 2);
    EXPECT_EQ(corto.height(), h0);
    EXPECT_EQ(corto.lbMessaggio->y(), (h0 - corto.lbMessaggio->height()) / 2);
    EXPECT_EQ(corto.width(), corto.lbMessaggio->width() + corto.TwipX(2400));
    EXPECT_FALSE(corto.lbMessaggio->wordWrap());
    ASSERT_EQ(corto.lbComando.size(), 4);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(corto.lbComando[i]->y() - corto.lbComando[i - 1]->y(), corto.TwipY(475));
    for (QLabel* l : corto.lbComando) EXPECT_LE(l->geometry().right(), corto.width());

    QString lungo;
    for (int i = 0; i < 60; ++i) lungo += QStringLiteral("parola%1 ").arg(i);
    fmMessaggio alto(richiesta(lungo, 5, {1}));
    EXPECT_TRUE(alto.lbMessaggio->wordWrap());
    EXPECT_EQ(alto.lbMessaggio->width(), alto.TwipX(4000));
    EXPECT_GT(alto.height(), alto.TwipY(3020));
    EXPECT_EQ(alto.height(), alto.lbMessaggio->height() + alto.TwipY(600));
    EXPECT_EQ(alto.lbMessaggio->y(), alto.TwipY(300));
}

TEST_F(fmMessaggioTest, MostraMessaggioAsksThroughTheBox) {
    InstallaPresenterFinestre(nullptr);
    CodicePulsante1 = 6;
    CodicePulsante2 = 7;
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        QTest::mouseClick(box->lbComando[1], Qt::LeftButton);
    });
    EXPECT_EQ(MostraMessaggio(59, 3, 1), 7);
    EXPECT_EQ(RispostaMessaggio, 7);
    installPresenter(nullptr);
}
