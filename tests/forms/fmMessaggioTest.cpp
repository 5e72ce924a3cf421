#include "forms/Schermata.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AmbienteProva.h"
#include "support/FileProva.h"
#include "support/TestEnv.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QLineEdit>
#include <QVBoxLayout>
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
        Servizi().GuidaMessaggio = [this](const QString& pagina) { guide << pagina; };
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
        for (QPushButton* b : box.lbComando) out << b->text();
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
    EXPECT_EQ(testi(box), QStringList({"&Sì", "&No", "&Aiuto"}));
    // Push buttons, not links; the default one (yes) is the dialog's default button.
    EXPECT_TRUE(box.lbComando[0]->isDefault());
    EXPECT_FALSE(box.lbComando[1]->isDefault());
    // A title bar to hold it by.
    EXPECT_FALSE(box.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(box.windowFlags() & Qt::WindowTitleHint);
    EXPECT_FALSE(box.windowTitle().isEmpty());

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
    QTest::keyClick(&box, Qt::Key_F1);
    QTest::keyClick(&box, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(box.isVisible());
    EXPECT_EQ(guide.size(), 2);  // the help letter and F1
    QTest::keyClick(&box, Qt::Key_N);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.Risposta(), 7);
    // Esc is no, never the help.
    fmMessaggio altra(richiesta("Salvare?", 3, {6, 7}));
    altra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&altra));
    QTest::keyClick(&altra, Qt::Key_Escape);
    EXPECT_FALSE(altra.isVisible());
    EXPECT_EQ(altra.Risposta(), 7);
    EXPECT_EQ(guide.size(), 2);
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
    for (QPushButton* b : corto.lbComando) EXPECT_LE(b->geometry().right(), corto.width());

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

TEST_F(fmMessaggioTest, EnterEscAndSpaceAnswerAsTheirCommands) {
    struct Caso {
        const char* nome;
        QVector<int> codici;
        QVector<Qt::Key> tasti;
        int risposta;   // -1: the box stays open
    };
    const Caso casi[] = {
        {"Enter chooses the default, the first", {6, 7}, {Qt::Key_Return}, 6},
        {"the keypad's Enter too", {1}, {Qt::Key_Enter}, 1},
        {"Esc closes a notice with its only command", {1}, {Qt::Key_Escape}, 1},
        {"Esc answers cancel wherever it stands", {6, 7, 2}, {Qt::Key_Escape}, 2},
        {"Esc on yes and no answers no", {6, 7}, {Qt::Key_Escape}, 7},
        {"Esc answers no beside back up", {6, 7, 11}, {Qt::Key_Escape}, 7},
        {"Esc closes an error report with its OK, not its mail command", {1, 10}, {Qt::Key_Escape}, 1},
        {"Esc never chooses among commands without a no", {12, 13, 14}, {Qt::Key_Escape}, -1},
        {"Esc on the help button still answers no", {6, 7}, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Escape}, 7},
        {"Enter presses the button with the focus", {6, 7}, {Qt::Key_Tab, Qt::Key_Return}, 7},
        {"Space chooses the command with the focus", {6, 7}, {Qt::Key_Tab, Qt::Key_Space}, 7},
        {"Tab walks round to the help and back", {6, 7}, {Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}, 6},
        {"Shift+Tab goes back round", {6, 7, 2}, {Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Backtab, Qt::Key_Space}, 7},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        fmMessaggio box(richiesta("Domanda?", 3, c.codici));
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        // The default command holds the focus from the start.
        EXPECT_TRUE(box.lbComando[0]->hasFocus());
        for (Qt::Key k : c.tasti) {
            QWidget* bersaglio = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
            QTest::keyClick(bersaglio, k, k == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        }
        if (c.risposta < 0) {
            EXPECT_TRUE(box.isVisible());
            EXPECT_EQ(box.Risposta(), 0);
        } else {
            EXPECT_FALSE(box.isVisible());
            EXPECT_EQ(box.Risposta(), c.risposta);
        }
        EXPECT_TRUE(guide.isEmpty());
    }
}

TEST_F(fmMessaggioTest, TheEditorThatAskedIsInFrontWithItsFocusAfterTheBox) {
    InstallaPresenterFinestre(nullptr);
    QWidget principale;
    principale.setWindowTitle("Stirpo");
    principale.resize(700, 500);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    // An editor: a window of its own above the main window, the caret in its second box.
    QDialog editor;
    editor.setWindowTitle("Evento");
    auto* v = new QVBoxLayout(&editor);
    auto* primo = new QLineEdit(&editor);
    auto* data = new QLineEdit(&editor);
    v->addWidget(primo);
    v->addWidget(data);
    editor.resize(300, 200);
    editor.move(120, 90);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor));
    data->setFocus();
    ASSERT_TRUE(data->hasFocus());

    QWidget* genitore = nullptr;
    QPoint centroBox;
    CodicePulsante1 = 1;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        genitore = box->parentWidget();
        centroBox = box->frameGeometry().center();
        test::Schermata(box, QStringLiteral("h82-messaggio-sopra-editor"));
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MostraMessaggio(59, 2, 0), 1);
    // The box belonged to the editor and opened over it.
    EXPECT_EQ(genitore, &editor);
    EXPECT_LE((centroBox - editor.frameGeometry().center()).manhattanLength(), 4);
    // The editor is in front again, the caret where it was.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&editor));
    EXPECT_EQ(QApplication::activeWindow(), &editor);
    EXPECT_TRUE(data->hasFocus());
    test::Schermata(&editor, QStringLiteral("h82-editor-dopo-messaggio"));
    installPresenter(nullptr);
}

// A deletion for good answers no on Enter: the default button of a question whose yes
// cannot be undone is no; other questions keep yes as their default.
TEST_F(fmMessaggioTest, EnterAnswersNoToAQuestionWhoseYesCannotBeUndone) {
    InstallaPresenterFinestre(nullptr);
    struct Caso {
        const char* nome;
        Domanda domanda;
        int risposta;
    } casi[] = {
        {"a deletion for good", {.testo = 54, .icona = 3, .pulsanti = {6, 7}, .parametri = {"F3"}, .predefinito = 1}, 7},
        {"a deletion with cancel", {.testo = 54, .icona = 3, .pulsanti = {6, 2}, .parametri = {"F3"}, .predefinito = 1}, 2},
        {"an ordinary question", {.testo = 3, .icona = 3, .pulsanti = {6, 7}, .parametri = {"a.rdb"}}, 6},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        bool predefinitoNo = false;   // the default button holds the box's focus
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            const int d = box->IndicePredefinito();
            predefinitoNo = box->lbComando[d]->isDefault() && box->focusWidget() == box->lbComando[d];
            test::Schermata(box, QStringLiteral("h95a-messaggio-predefinito-%1").arg(c.risposta));
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Return);
        });
        EXPECT_EQ(Chiedi(c.domanda), c.risposta);
        EXPECT_TRUE(predefinitoNo);
    }
    installPresenter(nullptr);
}

// A text taller than the screen scrolls inside the box: the box fits the screen and every
// button is inside it.
TEST_F(fmMessaggioTest, AHugeTextScrollsAndTheButtonsStayOnTheScreen) {
    QString enorme;
    for (int i = 0; i < 3000; ++i) enorme += QStringLiteral("Riga %1 del rapporto\n").arg(i);
    fmMessaggio box(richiesta(enorme, 1, {6, 7}));
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QRect schermo = box.screen()->availableGeometry();
    EXPECT_LE(box.height(), schermo.height());
    ASSERT_NE(box.Testo, nullptr);
    EXPECT_EQ(box.Testo->widget(), box.lbMessaggio);
    EXPECT_LT(box.Testo->height(), box.lbMessaggio->height());
    for (QPushButton* b : box.lbComando) EXPECT_LE(b->geometry().bottom(), box.height()) << b->objectName().toStdString();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &box, Qt::Key_Escape);
    EXPECT_EQ(box.Risposta(), 7);
}

// The questions this box asks most, in Italian and in English: every button whole inside
// the box, the text whole beside them, Esc answering no (or OK on a notice).
TEST_F(fmMessaggioTest, TheQuestionsFitInBothLanguagesAndEscAnswersNo) {
    InstallaPresenterFinestre(nullptr);
    struct Caso {
        const char* nome;
        Domanda domanda;
        int esc;
        const char* ramo = "h95a";   // the change the picture records
    } casi[] = {
        {"elimina", {.testo = 54, .icona = 3, .pulsanti = {6, 7}, .parametri = {"F3 Mario Rossi - Anna Bianchi"}, .predefinito = 1}, 7},
        {"chiudi", {.testo = 20604, .icona = 3, .pulsanti = {6, 7, 2}, .parametri = {"N12"}, .predefinito = 0}, 2},
        {"importato", {.testo = 20600, .icona = 4, .parametri = {"/home/anna/Radicario/Rdb/Famiglia.rdb", "HEAD: 1, SUBM: 1, INDI: 70, FAM: 24", QString()}}, 1},
        // Restoring a damaged backup, and a restore that replaced an archive.
        {"copia-danneggiata", {.testo = 20241, .icona = 2, .pulsanti = {6, 7}, .parametri = {"/home/anna/Radicario/Copie/Famiglia.rdb", "/home/anna/Radicario/Rdb/Famiglia.rdb"}, .predefinito = 1}, 7, "h111e"},
        {"recuperato-conservato", {.testo = 20242, .icona = 4, .parametri = {"/home/anna/Radicario/Copie/Famiglia.rdb", "/home/anna/Radicario/Rdb/Famiglia.rdb", "/home/anna/Radicario/Old/Famiglia(1).old"}}, 1, "h111e"},
        {"oggetti-back-up", {.testo = 214, .icona = 3, .pulsanti = {6, 7}}, 7, "h111e"},
        // A backup stopped halfway left the only copy of the backup it replaced.
        {"sostituzione-interrotta", {.testo = 20250, .icona = 2, .parametri = {"/home/anna/Radicario/Copie/Famiglia.rdb", "/home/anna/Radicario/Old/Famiglia(1).old"}}, 1, "h125b"},
    };
    const QString prima = CodiceLingua;
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = lingua;
        TestiPulsanti = {};
        for (const Caso& c : casi) {
            SCOPED_TRACE(std::string(c.nome) + " " + lingua);
            bool dentro = false;
            QTimer::singleShot(0, [&] {
                auto* box = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                dentro = box->lbMessaggio->geometry().right() < box->lbComando[0]->x();
                for (QPushButton* b : box->lbComando)
                    dentro = dentro && box->rect().contains(b->geometry()) && b->width() >= b->sizeHint().width();
                test::Schermata(box, QStringLiteral("%1-messaggio-%2-%3")
                                         .arg(QString::fromLatin1(c.ramo), QString::fromLatin1(c.nome),
                                              lingua == QLatin1String("1") ? "it" : "en"));
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
            });
            Domanda d = c.domanda;
            if (d.testo == 20600) d.parametri[2] = VocStr(20602);   // in the language shown
            EXPECT_EQ(Chiedi(d), c.esc);
            EXPECT_TRUE(dentro);
        }
    }
    CodiceLingua = prima;
    TestiPulsanti = {};
    installPresenter(nullptr);
}
