#include "forms/Schermata.h"
#include "shell/Guida.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/shell/fmIniVel.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSlider>
#include <QTextBlock>
#include <QTextBrowser>
#include <QtTest/QTest>

using namespace stirpo;
using stirpo::test::Schermata;

namespace {

class GuidaLinguaTest : public test::StoreFixture {
protected:
    void TearDown() override {
        if (fmGuida* g = fmGuida::Istanza()) g->close();
        ImpostaCartellaGuida(QString());
        StoreFixture::TearDown();
    }
    static QString inglese(const QString& pagina) {
        return QDir(CartellaGuida()).filePath(CartellaLinguaGuida("2") + "/" + pagina);
    }
    // A click of the mouse on the link to pagina in the page the help shows.
    static void clicCollegamento(fmGuida* g, const QString& pagina) {
        QTextBrowser* b = g->Browser1;
        for (QTextBlock blocco = b->document()->begin(); blocco.isValid(); blocco = blocco.next()) {
            for (auto it = blocco.begin(); !it.atEnd(); ++it) {
                const QTextFragment f = it.fragment();
                if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != pagina) continue;
                QTextCursor c(b->document());
                c.setPosition(f.position() + f.length() / 2);
                b->setTextCursor(c);
                b->ensureCursorVisible();
                const QPoint punto = b->cursorRect(c).center();
                QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, punto);
                return;
            }
        }
        ADD_FAILURE() << "no link to " << pagina.toStdString();
    }
    static void scrivi(const QString& file, const QByteArray& testo) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(testo);
    }
};

}  // namespace

// The program in English (its International menu): Help > Online help shows the English
// contents, a link leads to the English page, and back in Italian the page shown turns
// Italian.
TEST_F(GuidaLinguaTest, TheHelpMenuShowsThePagesOfTheLanguageInUse) {
    mdiDomo w;
    w.Voce("mnuLinguaItem", 2)->trigger();
    ASSERT_EQ(CodiceLingua, "2");
    w.Voce("mnuAiutoItem", 1)->trigger();
    fmGuida* g = fmGuida::Istanza();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
    EXPECT_EQ(g->PaginaCorrente(), inglese("index.htm"));
    EXPECT_TRUE(g->Browser1->toPlainText().contains("Contents"));
    EXPECT_EQ(g->windowTitle(), "Help");
    EXPECT_EQ(g->Command1[0]->text(), "&Contents");
    Schermata(g, "h112g-guida-en");

    clicCollegamento(g, "fmNota.htm");
    EXPECT_EQ(g->PaginaCorrente(), inglese("fmNota.htm"));
    EXPECT_TRUE(g->Browser1->toPlainText().contains("In this window a note is written or changed"));

    w.Voce("mnuLinguaItem", 1)->trigger();
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/fmNota.htm");
    EXPECT_EQ(g->windowTitle(), "Aiuto");
    Schermata(g, "h112g-guida-it");
    QTest::mouseClick(g->Command1[0], Qt::LeftButton);   // contents
    EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/index.htm");
}

// F1 in a window of the program in English opens that window's English page.
TEST_F(GuidaLinguaTest, F1OpensTheWindowsPageInTheLanguageInUse) {
    CodiceLingua = "2";
    {
        fmIniVel d;
        d.show();
        QTest::keyRelease(&d, Qt::Key_F1);
        EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), inglese("fmIniVel.htm"));
        EXPECT_TRUE(fmGuida::Istanza()->Browser1->toPlainText().contains("Quick start"));
    }
    fmOpzioni o;
    o.show();
    QTest::keyRelease(o.Slider2, Qt::Key_F1);
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), inglese("fmOpzioni.htm"));
    o.reject();
}

// A page the English help lacks is shown in Italian, and a link on it leads to the
// English page again.
TEST_F(GuidaLinguaTest, APageMissingInEnglishShowsInItalian) {
    const QString c = env.path("help");
    QDir().mkpath(c + "/en");
    scrivi(c + "/index.htm", "<p>Indice</p>");
    scrivi(c + "/en/index.htm", "<p>Contents</p>");
    scrivi(c + "/a.htm", "<p>Pagina A: <a href=\"b.htm\">la B</a></p>");
    scrivi(c + "/b.htm", "<p>Pagina B</p>");
    scrivi(c + "/en/b.htm", "<p>Page B</p>");
    ImpostaCartellaGuida(c);
    CodiceLingua = "2";
    MostraGuida("a.htm");
    fmGuida* g = fmGuida::Istanza();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(g));
    EXPECT_EQ(g->PaginaCorrente(), c + "/a.htm");
    EXPECT_TRUE(g->Browser1->toPlainText().contains("Pagina A"));
    clicCollegamento(g, "b.htm");
    EXPECT_EQ(g->PaginaCorrente(), c + "/en/b.htm");
    EXPECT_TRUE(g->Browser1->toPlainText().contains("Page B"));
    QTest::mouseClick(g->Command1[1], Qt::LeftButton);   // back
    EXPECT_EQ(g->PaginaCorrente(), c + "/a.htm");
}
