// The least a PDF of many sheets costs through Qt's PDF writer, with nothing of the program
// in the way: a number of A4 pages at 1200 dpi, some of them carrying lines of text in a
// 200-pixel font scaled down (as the printed sheets of a chart draw their box lines),
// every page a few connector strokes. Three ways, each timed alone:
//   pages  the pages and strokes only;
//   text   each line through drawText (shaped at every call);
//   runs   each distinct line shaped once, every line drawn from its glyph runs under one
//          painter state per page;
//   page   as runs, but the glyphs of all the page's lines drawn as one run (what the
//          sheet printer does).
// The defaults are the figures of the descendant chart of 34,205 boxes that milione.sh
// prints: 34,352 sheets, 7,409 of them with text, 156,120 lines of 3,825,340 glyphs in
// all (2,563 distinct lines), 86,629 strokes.
//
//   pdf_minimo [OUT_FOLDER] [PAGES TEXT_PAGES LINES GLYPHS STROKES DISTINCT]

#include "SecondiCpu.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTextLayout>
#include <cstdio>
#include <ctime>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using stirpo::bench::secondiCpu;

struct Figure {
    qint64 pagine = 34352, pagineTesto = 7409, righe = 156120, glifi = 3825340, tratti = 86629, distinte = 2563;
};

// DISTINCT lines of the words and numbers a box shows (names, places, months, years),
// their lengths averaging GLYPHS / LINES.
std::vector<QString> righeDistinte(const Figure& f) {
    static const QStringList parole = QStringLiteral(
        "Malcolm Margaret Duncan David Edgar Alexander William Robert Walter Isabel Matilda Ada Mary Elizabeth John "
        "Stewart Canmore Dunkeld Bruce Balliol Comyn Douglas Hamilton Lindsay Graham Fleming Kennedy Murray Ross "
        "Dunfermline Edinburgh Perth Scone Stirling Dundee Aberdeen Glasgow Roxburgh Berwick Forfar Elgin Inverness "
        "b. d. m. Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec abt bef aft of de Earl King Queen Lady Sir")
                                     .split(u' ');
    QRandomGenerator g(84);
    const int media = int(f.glifi / qMax<qint64>(1, f.righe));
    std::vector<QString> r;
    for (qint64 i = 0; i < f.distinte; ++i) {
        const int n = qMax(3, media - 8 + int(g.bounded(17)));
        QString s;
        while (s.size() < n) {
            if (!s.isEmpty()) s += g.bounded(4) == 0 ? QStringLiteral(", ") : QStringLiteral(" ");
            s += g.bounded(3) == 0 ? QString::number(1000 + g.bounded(700)) : parole.at(int(g.bounded(parole.size())));
        }
        r.push_back(s.left(n));
    }
    return r;
}

enum class Modo { Pagine, Testo, Corse, Pagina };

void scrivi(const Figure& f, const QString& pdf, Modo modo, const QFont& carattere, const std::vector<QString>& righe) {
    QPdfWriter w(pdf);
    w.setResolution(1200);
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageOrientation(QPageLayout::Portrait);
    QPainter p(&w);
    const double kx = w.width() / 11906.0, ky = w.height() / 16838.0;
    const double ascesa = QFontMetricsF(carattere).ascent(), passo = QFontMetricsF(carattere).lineSpacing();
    std::vector<QList<QGlyphRun>> corse(righe.size());
    std::vector<double> ascese(righe.size());
    QPen penna(Qt::black);
    penna.setWidth(5);
    penna.setCapStyle(Qt::SquareCap);
    qint64 riga = 0, tratto = 0;
    for (qint64 n = 0; n < f.pagine; ++n) {
        if (n > 0) w.newPage();
        p.setPen(penna);
        const qint64 finoTratti = f.tratti * (n + 1) / f.pagine;
        for (; tratto < finoTratti; ++tratto) {
            const double x = double(tratto % 40) * 200;
            p.drawLine(QPointF(x, 500), QPointF(x + 250, 500 + double(tratto % 7) * 900));
        }
        if (modo == Modo::Pagine || n % (f.pagine / qMax<qint64>(1, f.pagineTesto)) != 0) continue;
        const qint64 finoRighe = qMin(f.righe, riga + f.righe / qMax<qint64>(1, f.pagineTesto) + 1);
        p.save();
        p.scale(kx, ky);
        p.setFont(carattere);
        p.setPen(Qt::black);
        QGlyphRun tutta;
        QList<quint32> glifi;
        QList<QPointF> posti;
        for (int k = 0; riga < finoRighe; ++riga, ++k) {
            const size_t i = size_t(riga % qint64(righe.size()));
            const QPointF punto(300 + (k % 3) * 3800, 200 + (k / 3) * passo * 4);
            if (modo == Modo::Testo) {
                p.drawText(punto + QPointF(0, ascesa), righe[i]);
                continue;
            }
            if (corse[i].isEmpty()) {
                QTextLayout l(righe[i], carattere, &w);
                l.beginLayout();
                QTextLine linea = l.createLine();
                l.endLayout();
                corse[i] = linea.glyphRuns();
                ascese[i] = linea.ascent();
            }
            for (const QGlyphRun& c : corse[i]) {
                const QPointF origine = punto + QPointF(0, ascesa - ascese[i]);
                if (modo == Modo::Corse) {
                    p.drawGlyphRun(origine, c);
                    continue;
                }
                tutta.setRawFont(c.rawFont());
                glifi.append(c.glyphIndexes());
                for (const QPointF& q : c.positions()) posti.append(origine + q);
            }
        }
        if (!glifi.isEmpty()) {
            tutta.setGlyphIndexes(glifi);
            tutta.setPositions(posti);
            p.drawGlyphRun(QPointF(0, 0), tutta);
        }
        p.restore();
    }
    p.end();
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
#if defined(__GLIBC__)
    // As the sheet printer does while it prints: the writer's two 10 MB buffers of each
    // page stay in the heap instead of going back to the system at every page.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
#endif
    const QStringList a = app.arguments().mid(1);
    Figure f;
    if (a.size() == 7) {
        f = {a[1].toLongLong(), a[2].toLongLong(), a[3].toLongLong(),
             a[4].toLongLong(), a[5].toLongLong(), a[6].toLongLong()};
    } else if (a.size() > 1) {
        std::fprintf(stderr, "usage: pdf_minimo [OUT_FOLDER] [PAGES TEXT_PAGES LINES GLYPHS STROKES DISTINCT]\n");
        return 2;
    }
    const QString cartella = a.value(0, QDir::tempPath());
    const int id = QFontDatabase::addApplicationFont(QStringLiteral(STIRPO_BENCH_FONT));
    QFont carattere(QFontDatabase::applicationFontFamilies(id).value(0, QStringLiteral("Sans")));
    carattere.setPixelSize(200);
    carattere.setHintingPreference(QFont::PreferNoHinting);
    const std::vector<QString> righe = righeDistinte(f);
    std::printf("%lld pages (%lld with text), %lld lines, about %lld glyphs, %lld strokes, %lld distinct lines\n",
                static_cast<long long>(f.pagine), static_cast<long long>(f.pagineTesto), static_cast<long long>(f.righe),
                static_cast<long long>(f.glifi), static_cast<long long>(f.tratti), static_cast<long long>(f.distinte));
    const struct {
        Modo modo;
        const char* nome;
    } modi[] = {{Modo::Pagine, "pages and strokes only"}, {Modo::Testo, "lines through drawText"},
                {Modo::Corse, "lines through glyph runs shaped once"},
                {Modo::Pagina, "each page's lines as one glyph run"}};
    for (const auto& m : modi) {
        const QString pdf = QDir(cartella).filePath(QStringLiteral("pdf_minimo.pdf"));
        QElapsedTimer t;
        t.start();
        const double cpu = secondiCpu();
        scrivi(f, pdf, m.modo, carattere, righe);
        std::printf("%-40s %7.3f s  cpu %.3f s  %lld bytes\n", m.nome, t.nsecsElapsed() / 1e9, secondiCpu() - cpu,
                    static_cast<long long>(QFileInfo(pdf).size()));
        std::fflush(stdout);
        QFile::remove(pdf);
    }
    return 0;
}
