#include "platform/rtf/Rtf.h"
#include "platform/rtf/TestoCompatto.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The writers' steps, each from a caret put at the end of the document as the report
// writers put it: headings, indented lines, tab stops, another font, colour, bold,
// pictures, empty paragraphs and text that follows a picture in its paragraph.
using Passo = std::function<void(QTextCursor&)>;

void paragrafo(QTextCursor& c, Qt::Alignment a, double rientro) {
    QTextBlockFormat b = c.blockFormat();
    b.setAlignment(a);
    b.setLeftMargin(rientro);
    c.setBlockFormat(b);
}

void testo(QTextCursor& c, const QString& t, double punti) {
    QTextCharFormat f = c.charFormat();
    f.setFontPointSize(punti);
    c.setCharFormat(f);
    c.insertText(t);
}

void immagine(QTextCursor& c, const QString& nome, const QColor& colore) {
    QTextDocument* d = c.document();
    if (!d->resource(QTextDocument::ImageResource, QUrl(nome)).isValid()) {
        QImage img(6, 4, QImage::Format_RGB32);
        img.fill(colore);
        d->addResource(QTextDocument::ImageResource, QUrl(nome), img);
    }
    QTextImageFormat f;
    f.setName(nome);
    c.insertImage(f);
}

QList<Passo> passi() {
    return {
        [](QTextCursor& c) {
            paragrafo(c, Qt::AlignHCenter, 0);
            testo(c, "/archivio/prova.rdb" + CRLF + CRLF, 22); },
        [](QTextCursor& c) { testo(c, CRLF + "INDIVIDUI" + CRLF + CRLF, 20); },
        [](QTextCursor& c) { testo(c, CRLF + QString::fromUtf8("ИВАН ПЕТРОВ (I1)") + CRLF + CRLF, 16); },
        [](QTextCursor& c) {
            paragrafo(c, Qt::AlignLeft, 0);
            testo(c, "Maschio" + CRLF, 10); },
        [](QTextCursor& c) {
            paragrafo(c, Qt::AlignLeft, 20);
            testo(c, "Nome: Ivan {con graffe} e \\barra" + CRLF, 10); },
        [](QTextCursor& c) {
            QTextCharFormat f = c.charFormat();
            f.setForeground(Qt::blue);
            f.setFontWeight(QFont::Bold);
            c.setCharFormat(f);
            c.insertText(QStringLiteral("Nota: blu"));
        },
        [](QTextCursor& c) {
            QTextCharFormat f = c.charFormat();
            f.setFontFamilies({QStringLiteral("DejaVu Serif")});
            f.setForeground(Qt::darkGreen);
            c.setCharFormat(f);
            c.insertText(QStringLiteral(" e verde") + QChar::LineSeparator + QStringLiteral("a capo\tcon tab") + CRLF);
        },
        [](QTextCursor& c) {
            immagine(c, "stirpo-immagine:1", Qt::red);
            paragrafo(c, Qt::AlignLeft, 0);
            c.insertText(CRLF);
        },
        [](QTextCursor& c) { testo(c, "File: rosso.png" + CRLF, 10); },
        [](QTextCursor& c) {
            // Two pictures side by side, and text after them in their paragraph.
            immagine(c, "stirpo-immagine:2", Qt::green);
            immagine(c, "stirpo-immagine:2", Qt::green);
            c.insertText(QStringLiteral(" dopo le figure") + CRLF);
        },
        [](QTextCursor& c) {
            QTextBlockFormat b = c.blockFormat();
            b.setTabPositions({QTextOption::Tab(20, QTextOption::LeftTab), QTextOption::Tab(300, QTextOption::RightTab)});
            c.setBlockFormat(b);
            testo(c, "Nome\tCognome\tID" + CRLF + "Ugo\tBlu\tI2" + CRLF, 10);
        },
        [](QTextCursor& c) {
            paragrafo(c, Qt::AlignRight, 0);
            testo(c, CRLF + CRLF + "Destra" + CRLF, 12); },
        [](QTextCursor& c) {
            paragrafo(c, Qt::AlignLeft, 80);
            testo(c, QString::fromUtf8("Nome: דוד כהן") + CRLF, 10); },
    };
}

void nuovo(QTextDocument& d) {
    d.setUndoRedoEnabled(false);
    d.setDefaultFont(QFont(QStringLiteral("Arial Unicode MS"), 10));
}

void esegui(QTextDocument& d, const Passo& p) {
    QTextCursor c(&d);
    c.movePosition(QTextCursor::End);
    p(c);
}

// The whole report written into one document.
void riferimento(QTextDocument& d) {
    nuovo(d);
    for (const Passo& p : passi()) esegui(d, p);
}

QByteArray leggi(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Written as a long report is: the finished paragraphs moved out every few steps, and the
// rest at the end. The compact text writes the very bytes of the document.
TEST(TestoCompatto, ParagraphsMovedOutAsTheyAreWrittenWriteTheSameRtfAsTheDocument) {
    QTextDocument tutto;
    riferimento(tutto);
    const QByteArray atteso = rtf::InRtf(tutto);
    ASSERT_GT(tutto.blockCount(), 20);
    for (int ogni : {1, 2, 3, 5, 7}) {
        SCOPED_TRACE(ogni);
        QTextDocument d;
        nuovo(d);
        rtf::TestoCompatto t;
        t.ImpostaDocumento(d);
        int passo = 0, dopoTravaso = 0;
        for (const Passo& p : passi()) {
            esegui(d, p);
            if (++passo % ogni == 0) {
                const QTextBlock ultimo = d.lastBlock();
                const QString testoUltimo = ultimo.text();
                const QTextBlockFormat formato = ultimo.blockFormat();
                const QTextCharFormat carattere = ultimo.charFormat();
                t.Travasa(d);
                // Only the paragraph being written stays, as it was.
                EXPECT_EQ(d.blockCount(), 1);
                EXPECT_EQ(d.firstBlock().text(), testoUltimo);
                EXPECT_TRUE(d.firstBlock().blockFormat() == formato);
                EXPECT_TRUE(d.firstBlock().charFormat() == carattere);
                ++dopoTravaso;
            }
        }
        t.TravasaTutto(d);
        EXPECT_TRUE(d.isEmpty());
        EXPECT_EQ(t.Paragrafi(), tutto.blockCount());
        EXPECT_EQ(rtf::InRtf(t), atteso);
        EXPECT_GT(dopoTravaso, 0);
    }
}

// A document filled from the compact text a page at a time is the document it came from;
// a document holding the first pages saved with the rest from the compact text is the
// whole report.
TEST(TestoCompatto, ADocumentRefilledAPageAtATimeAndSavedWithTheRestIsTheWholeReport) {
    QTextDocument tutto;
    riferimento(tutto);
    const QByteArray atteso = rtf::InRtf(tutto);
    QTextDocument origine;
    riferimento(origine);
    rtf::TestoCompatto t;
    t.ImpostaDocumento(origine);
    t.TravasaTutto(origine);
    QTemporaryDir cartella;
    for (qsizetype pagina : {1, 3, 7, 1000}) {
        SCOPED_TRACE(pagina);
        QTextDocument d;
        nuovo(d);
        qsizetype mostrati = 0;
        for (bool primo = true; mostrati < t.Paragrafi(); primo = false) {
            t.Versa(d, mostrati, mostrati + pagina);
            mostrati = std::min(mostrati + pagina, t.Paragrafi());
            EXPECT_EQ(d.blockCount(), mostrati);
            if (primo && mostrati < t.Paragrafi()) {
                // The first page with the rest after it.
                const QString file = cartella.filePath(QStringLiteral("parte%1.rtf").arg(pagina));
                rtf::ScrittoreRtf s;
                ASSERT_TRUE(s.Scrivi(d, t, mostrati, file)) << s.errorString().toStdString();
                EXPECT_EQ(leggi(file), atteso);
            }
        }
        EXPECT_EQ(d.toPlainText(), tutto.toPlainText());
        EXPECT_EQ(rtf::InRtf(d), atteso);
        // The pictures came along with their paragraphs.
        EXPECT_TRUE(d.resource(QTextDocument::ImageResource, QUrl("stirpo-immagine:2")).isValid());
    }
    const QString file = cartella.filePath("tutto.rtf");
    rtf::ScrittoreRtf s;
    ASSERT_TRUE(s.Scrivi(t, file));
    EXPECT_EQ(leggi(file), atteso);
    EXPECT_EQ(atteso.count("\\pngblip"), 3);
}

}  // namespace
