#include "platform/rtf/Rtf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextTable>
#include <QUrl>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

const QString kCirillico = QString::fromUtf8("Иван Петров");
const QString kEbraico = QString::fromUtf8("דוד כהן");

void paragrafo(QTextCursor& c, const QString& testo, double punti, Qt::Alignment a, int rientroTwip,
               bool grassetto = false, const QColor& colore = QColor()) {
    QTextBlockFormat b;
    b.setAlignment(a);
    b.setLeftMargin(rientroTwip / rtf::TwipPerUnitaDocumento);
    c.insertBlock(b);
    QTextCharFormat f;
    f.setFontPointSize(punti);
    if (grassetto) f.setFontWeight(QFont::Bold);
    if (colore.isValid()) f.setForeground(colore);
    c.insertText(testo, f);
}

// A report as the report windows write it: headings, indented tag lines, names in two
// scripts and one picture.
void relazioneDiProva(QTextDocument& d) {
    d.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Archivio di prova"), [] {
        QTextCharFormat f;
        f.setFontPointSize(22);
        return f;
    }());
    QTextBlockFormat centro;
    centro.setAlignment(Qt::AlignHCenter);
    c.setBlockFormat(centro);
    paragrafo(c, QStringLiteral("INDIVIDUI"), 20, Qt::AlignHCenter, 0, true);
    paragrafo(c, kCirillico.toUpper() + QStringLiteral(" (I1)"), 16, Qt::AlignHCenter, 0);
    paragrafo(c, QStringLiteral("Nome: ") + kCirillico, 10, Qt::AlignLeft, 0);
    paragrafo(c, QStringLiteral("Nascita: 1 marzo 1900 {con graffe} e \\barra"), 10, Qt::AlignLeft, 300, false, Qt::blue);
    paragrafo(c, QStringLiteral("Nome: ") + kEbraico, 10, Qt::AlignLeft, 1800);
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(Qt::green);
    d.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("stirpo-immagine:1")), img);
    c.insertBlock();
    QTextImageFormat fi;
    fi.setName(QStringLiteral("stirpo-immagine:1"));
    c.insertImage(fi);
    paragrafo(c, QStringLiteral("File: foto.png"), 10, Qt::AlignLeft, 0);
}

QString strumento(const QString& nome, const QString& pacchetto) {
    const QString p = QStandardPaths::findExecutable(nome);
    if (p.isEmpty())
        ADD_FAILURE() << nome.toStdString() << " is missing: install the Debian package " << pacchetto.toStdString()
                      << " (make test installs it)";
    return p;
}

// Runs a tool for at most 150 s. A first start of the word processor builds its profile
// and may take that long on a busy machine: one that times out is tried once more.
bool esegui(const QString& programma, const QStringList& argomenti, QByteArray* uscita = nullptr) {
    for (int prova = 0; prova < 2; ++prova) {
        QProcess p;
        p.start(programma, argomenti);
        if (!p.waitForFinished(150000)) {
            p.kill();
            p.waitForFinished();
            continue;
        }
        if (uscita) *uscita = p.readAllStandardOutput();
        return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    ADD_FAILURE() << programma.toStdString() << " did not finish within 150 s, twice";
    return false;
}

TEST(Rtf, WritesUnicodeFontsSizesAlignmentIndentsAndOnePngPicture) {
    QTextDocument d;
    relazioneDiProva(d);
    const QByteArray rtf = rtf::InRtf(d);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\fs44"));
    EXPECT_TRUE(rtf.contains("\\fs40"));
    EXPECT_TRUE(rtf.contains("\\fs32"));
    EXPECT_TRUE(rtf.contains("\\li300"));
    EXPECT_TRUE(rtf.contains("\\li1800"));
    EXPECT_TRUE(rtf.contains("\\qc"));
    EXPECT_TRUE(rtf.contains("\\b"));
    EXPECT_TRUE(rtf.contains("\\red0\\green0\\blue255"));
    EXPECT_EQ(rtf.count("\\pngblip"), 1);
    EXPECT_TRUE(rtf.contains("{\\fonttbl{\\f0\\fnil\\fcharset0 DejaVu Sans;}"));
    // Every character outside ASCII as its \u escape; the three special ones escaped.
    EXPECT_TRUE(rtf.contains("\\u1048?\\u1074?\\u1072?\\u1085?"));   // Иван
    EXPECT_TRUE(rtf.contains("\\u1491?\\u1493?\\u1491?"));            // דוד
    EXPECT_TRUE(rtf.contains("\\{con graffe\\} e \\\\barra"));
    for (char ch : rtf) ASSERT_LT(static_cast<unsigned char>(ch), 0x80);
    int profondita = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        if (rtf[i] == '{') ++profondita;
        if (rtf[i] == '}') --profondita;
        ASSERT_GE(profondita, 0);
    }
    EXPECT_EQ(profondita, 0);
}

TEST(Rtf, AParagraphsTabStopsAreWrittenInTwips) {
    // A list written as text lines its columns up with the paragraph's tab stops.
    QTextDocument d;
    QTextCursor c(&d);
    QTextBlockFormat b;
    b.setTabPositions({QTextOption::Tab(300 / rtf::TwipPerUnitaDocumento, QTextOption::LeftTab),
                       QTextOption::Tab(4500 / rtf::TwipPerUnitaDocumento, QTextOption::LeftTab),
                       QTextOption::Tab(6000 / rtf::TwipPerUnitaDocumento, QTextOption::RightTab)});
    c.setBlockFormat(b);
    c.insertText(QStringLiteral("Nome\tCognome\tID"));
    const QByteArray rtf = rtf::InRtf(d);
    EXPECT_TRUE(rtf.contains("\\tx300\\tx4500\\tqr\\tx6000")) << rtf.toStdString();
    EXPECT_TRUE(rtf.contains("Nome\\tab Cognome\\tab ID")) << rtf.toStdString();
}

TEST(Rtf, AFileThatCannotBeWrittenLeavesTheOlderOneWhole) {
    QTemporaryDir dir;
    const QString file = dir.path() + "/relazione.rtf";
    QFile vecchio(file);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio contenuto");
    vecchio.close();
    QTextDocument d;
    relazioneDiProva(d);
    rtf::ScrittoreRtf s;
    // The folder is read-only: the new file cannot be made beside the old one.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const bool scritto = s.Scrivi(d, file);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (scritto) GTEST_SKIP() << "running with rights that ignore a read-only folder";
    EXPECT_FALSE(s.errorString().isEmpty());
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    EXPECT_EQ(letto.readAll(), QByteArray("vecchio contenuto"));

    EXPECT_FALSE(s.Scrivi(d, dir.path() + "/manca/relazione.rtf"));
    EXPECT_FALSE(s.errorString().isEmpty());
    EXPECT_TRUE(s.Scrivi(d, file));
    EXPECT_TRUE(s.errorString().isEmpty());
}

// The saved file opened for real by a word processor: the text comes back with both
// names, and it prints to at least one page.
TEST(Rtf, AWordProcessorReadsTheSavedReport) {
    const QString soffice = strumento("soffice", "libreoffice-writer-nogui");
    const QString pdfinfo = strumento("pdfinfo", "poppler-utils");
    if (soffice.isEmpty() || pdfinfo.isEmpty()) return;
    QTemporaryDir dir;
    QTextDocument d;
    relazioneDiProva(d);
    rtf::ScrittoreRtf s;
    const QString file = dir.path() + "/relazione.rtf";
    ASSERT_TRUE(s.Scrivi(d, file)) << s.errorString().toStdString();
    const QString profilo = QUrl::fromLocalFile(dir.path() + "/profilo").toString();
    const QStringList base{"-env:UserInstallation=" + profilo, "--headless", "--norestore"};
    const QStringList dove{"--outdir", dir.path(), file};
    ASSERT_TRUE(esegui(soffice, base + QStringList{"--convert-to", "txt:Text (encoded):UTF8"} + dove));
    QFile txt(dir.path() + "/relazione.txt");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(txt.readAll());
    EXPECT_TRUE(testo.contains("Archivio di prova"));
    EXPECT_TRUE(testo.contains(kCirillico)) << testo.toStdString();
    EXPECT_TRUE(testo.contains(kEbraico)) << testo.toStdString();
    EXPECT_TRUE(testo.contains("{con graffe} e \\barra"));
    ASSERT_TRUE(esegui(soffice, base + QStringList{"--convert-to", "pdf"} + dove));
    QByteArray info;
    ASSERT_TRUE(esegui(pdfinfo, {dir.path() + "/relazione.pdf"}, &info));
    const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(QString::fromUtf8(info));
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_GE(m.captured(1).toInt(), 1);
}

// A table of the document (a list copied into a report) is saved as a table: each row
// defined with its cells' right edges in twips, each cell closed, a header row marked;
// the paragraphs around it stay paragraphs. A word processor reads it back as a table.
void documentoConTabella(QTextDocument& d) {
    QTextCursor c(&d);
    c.insertText(QStringLiteral("Prima"));
    QTextTableFormat f;
    f.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 3000 / rtf::TwipPerUnitaDocumento),
                                 QTextLength(QTextLength::FixedLength, 1500 / rtf::TwipPerUnitaDocumento)});
    f.setHeaderRowCount(1);
    QTextTable* t = c.insertTable(3, 2, f);
    const char* celle[3][2] = {{"Nome", "ID"}, {"Mario /Rossi/", "I1"}, {"Anna", "I2"}};
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 2; ++k) t->cellAt(r, k).firstCursorPosition().insertText(QString::fromLatin1(celle[r][k]));
    c.movePosition(QTextCursor::End);
    c.insertText(QStringLiteral("Dopo"));
}

TEST(Rtf, ATableIsWrittenAsRowsOfCells) {
    QTextDocument d;
    documentoConTabella(d);
    const QString rtf = QString::fromLatin1(rtf::InRtf(d));
    EXPECT_EQ(rtf.count("\\trowd"), 3) << rtf.toStdString();
    EXPECT_EQ(rtf.count("\\trhdr"), 1);
    EXPECT_EQ(rtf.count("\\cellx3000"), 3);
    EXPECT_EQ(rtf.count("\\cellx4500"), 3);
    EXPECT_EQ(rtf.count("\\intbl"), 6);
    EXPECT_EQ(rtf.count("\\cell"), 6 + 6);   // six \cellx and six \cell
    EXPECT_EQ(rtf.count("\\row"), 3);
    // The paragraph before ends before the first row; the one after follows the last row.
    EXPECT_LT(rtf.indexOf("Prima"), rtf.indexOf("\\trowd"));
    EXPECT_GT(rtf.indexOf("Dopo"), rtf.lastIndexOf("\\row"));
    EXPECT_TRUE(rtf.contains(QRegularExpression("Mario /Rossi/\\}\\\\cell")));
}

TEST(Rtf, AWordProcessorReadsTheTableBack) {
    const QString soffice = strumento("soffice", "libreoffice-writer-nogui");
    if (soffice.isEmpty()) return;
    QTemporaryDir dir;
    QTextDocument d;
    documentoConTabella(d);
    rtf::ScrittoreRtf s;
    const QString file = dir.path() + "/tabella.rtf";
    ASSERT_TRUE(s.Scrivi(d, file)) << s.errorString().toStdString();
    const QString profilo = QUrl::fromLocalFile(dir.path() + "/profilo").toString();
    ASSERT_TRUE(esegui(soffice, {"-env:UserInstallation=" + profilo, "--headless", "--norestore", "--convert-to",
                                 "html", "--outdir", dir.path(), file}));
    QFile html(dir.path() + "/tabella.html");
    ASSERT_TRUE(html.open(QIODevice::ReadOnly));
    const QString testo = QString::fromUtf8(html.readAll());
    EXPECT_EQ(testo.count(QRegularExpression("<table", QRegularExpression::CaseInsensitiveOption)), 1) << testo.toStdString();
    EXPECT_EQ(testo.count(QRegularExpression("<tr[ >]", QRegularExpression::CaseInsensitiveOption)), 3);
    EXPECT_EQ(testo.count(QRegularExpression("<td[ >]", QRegularExpression::CaseInsensitiveOption)) +
                  testo.count(QRegularExpression("<th[ >]", QRegularExpression::CaseInsensitiveOption)),
              6);
    // The converter breaks its own lines anywhere.
    EXPECT_TRUE(testo.simplified().contains("Mario /Rossi/")) << testo.toStdString();
    EXPECT_TRUE(testo.contains("Dopo"));
}

}  // namespace
