#include "charts/Condivise.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/TestiCaselle.h"
#include "shell/Condivise.h"
#include "support/AmbienteProva.h"

#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class ACapo : public ::testing::Test {
protected:
    test::AmbienteProva ambiente;
};

QString n(char c, int volte) { return QString(volte, QLatin1Char(c)); }

}  // namespace

TEST_F(ACapo, BreaksAtTheLastBlankWithinFiftyOneCharacters) {
    const QString crlf = "\r\n";
    struct Caso {
        const char* nome;
        QString testo, atteso;
    } casi[] = {
        {"50 characters: one trimmed line", " " + n('a', 20) + " " + n('b', 27) + " ", n('a', 20) + " " + n('b', 27)},
        {"blank at 51: the 50 before it and CR LF", n('a', 50) + " coda", n('a', 50) + crlf + "coda"},
        {"a 60-character word is not broken", n('w', 60), n('w', 60)},
        {"a long word keeps the words after it", n('w', 60) + " fine", n('w', 60) + " fine"},
        {"leading blanks go with the first line", "   " + n('x', 20) + " " + n('y', 40), n('x', 20) + crlf + n('y', 40)},
        {"a short text loses its leading blanks", "   abc", "abc"},
        {"blanks before a long word stay", "  " + n('z', 60), "  " + n('z', 60)},
        {"only blanks after the last break: ends with CR LF", n('a', 50) + "    ", n('a', 50) + crlf},
        {"two breaks", n('a', 40) + " " + n('b', 40) + " " + n('c', 10), n('a', 40) + crlf + n('b', 40) + crlf + n('c', 10)},
        {"empty", "", ""},
    };
    for (bool* uscita : {&UscitaCarta, &*UscitaPowerPoint, &*UscitaSvg}) {
        UscitaCarta = *UscitaPowerPoint = *UscitaSvg = false;
        *uscita = true;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(ACapo50(c.testo), c.atteso);
        }
    }
}

TEST_F(ACapo, LinesOfABlockBreakEachOnItsOwnAndLabelsKeepTheirValues) {
    const QString crlf = "\r\n";
    struct Caso {
        const char* nome;
        QString testo, atteso;
    } casi[] = {
        {"a spouse and a marriage year stay two whole lines",
         "Spouse: George William Frederick of Hanover\r\nMarriage: 1777\r\n",
         "Spouse: George William Frederick of Hanover\r\nMarriage: 1777\r\n"},
        {"a spouse and a marriage place stay two whole lines",
         "Spouse: Charlotte of Mecklenburg-Strelitz (F12)\r\nMarriage: Kew Palace\r\n",
         "Spouse: Charlotte of Mecklenburg-Strelitz (F12)\r\nMarriage: Kew Palace\r\n"},
        {"a long value breaks at its own blanks",
         "Marriage: Westminster Abbey, London, Middlesex, England, 1777",
         "Marriage: Westminster Abbey, London, Middlesex," + crlf + "England, 1777"},
        {"a label at the end of a piece goes on with its value",
         n('a', 20) + " " + n('b', 20) + ", Birth: 12 March 1777",
         n('a', 20) + " " + n('b', 20) + "," + crlf + "Birth: 12 March 1777"},
        {"a value whose first word cannot follow its label breaks after the label",
         "Occupation: " + n('w', 45), "Occupation:" + crlf + n('w', 45)},
        {"each long line of a block breaks on its own",
         n('a', 40) + " " + n('b', 20) + crlf + n('c', 40) + " " + n('d', 20) + crlf,
         n('a', 40) + crlf + n('b', 20) + crlf + n('c', 40) + crlf + n('d', 20) + crlf},
    };
    UscitaCarta = true;
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ACapo50(c.testo), c.atteso);
    }
    UscitaCarta = false;
}

TEST_F(ACapo, WithoutAChartOutputTheTextComesBackUnchanged) {
    for (const QString& t : {QString("  uno  "), n('a', 50) + " coda  ", "   " + n('z', 80)}) EXPECT_EQ(ACapo50(t), t);
}

TEST(PosizioneCasella, PictureAndTextArePlacedByThePositionSetting) {
    struct Caso {
        const char* nome;
        int posizione;
        qint32 larghezzaImm, altezzaImm, larghezzaTesto, altezzaTesto;
        qint32 immX, immY, testoX, testoY, larghezza, altezza;
    } casi[] = {
        {"above, narrower picture centred", 0, 2000, 1500, 3000, 480, 500, 0, 0, 1500, 3000, 1980},
        {"above, wider picture: half a twip rounds to 0", 0, 3001, 1500, 3000, 480, 0, 0, 0, 1500, 3001, 1980},
        {"above, equal widths", 0, 3000, 1500, 3000, 480, 0, 0, 0, 1500, 3000, 1980},
        {"below", 1, 1000, 1500, 3000, 480, 1000, 480, 0, 0, 3000, 1980},
        {"left of a lower text", 2, 2667, 2000, 3000, 480, 0, 0, 2667, 760, 5667, 2000},
        {"right of a taller text", 3, 1000, 400, 3000, 480, 3000, 40, 0, 0, 4000, 480},
        {"a position the set-up cannot give counts as above", 7, 2000, 1500, 3000, 480, 500, 0, 0, 1500, 3000, 1980},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        CasellaAlbero b;
        b.ImmagineLarghezza = c.larghezzaImm;
        b.ImmagineAltezza = c.altezzaImm;
        b.TestoLarghezza = c.larghezzaTesto;
        b.TestoAltezza = c.altezzaTesto;
        DisponiCasella(b, c.posizione);
        EXPECT_EQ(b.ImmagineX, c.immX);
        EXPECT_EQ(b.ImmagineY, c.immY);
        EXPECT_EQ(b.TestoX, c.testoX);
        EXPECT_EQ(b.TestoY, c.testoY);
        EXPECT_EQ(b.LarghezzaCasella, c.larghezza);
        EXPECT_EQ(b.AltezzaCasella, c.altezza);
    }
}

TEST(PosizioneCasella, APictureKeepsItsProportionsInWholeTwipsHalvesToEven) {
    struct Caso {
        double larghezza, altezza;
        qint32 altezzaImmagine;
        float scala;
        qint32 attesaL, attesaA;
    } casi[] = {
        {800, 600, 2000, 0, 2667, 2000},
        {800, 600, 2000, 0.5f, 1334, 1000},    // 1333.5 goes to the even 1334
        {600, 800, 2000, 0, 1500, 2000},
        {50, 100, 49, 0, 24, 49},              // 24.5 goes to the even 24
        {51, 100, 50, 0, 26, 50},              // 25.5 goes to the even 26
        {800, 0, 2000, 0, 0, 0},               // no height: no picture
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.larghezza);
        const DimensioniImmagine d = DimensioneImmagine(c.larghezza, c.altezza, c.altezzaImmagine, c.scala);
        EXPECT_EQ(d.Larghezza, c.attesaL);
        EXPECT_EQ(d.Altezza, c.attesaA);
    }
}

TEST(PosizioneCasella, SvgWidensTheMeasuredTextByATenth) {
    test::AmbienteProva ambiente;
    struct Caso {
        double misurata;
        bool svg;
        qint32 attesa;
    } casi[] = {{1000, false, 1000}, {1000, true, 1100}, {999.5, false, 1000}, {998.5, false, 998}, {15, true, 16}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.misurata);
        UscitaSvg = c.svg;
        EXPECT_EQ(LarghezzaTestoCasella(c.misurata), c.attesa);
    }
}

TEST(PosizioneCasella, FramedOutputsPadTheBoxAndMoveItsContentsInside) {
    test::AmbienteProva ambiente;
    struct Caso {
        bool svg, ppt;
        float punti;
        qint32 imbottitura;
    } casi[] = {{false, false, 10, 0}, {true, false, 10, 40}, {false, true, 12, 60}, {true, false, 3, 20}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.imbottitura);
        UscitaSvg = c.svg;
        UscitaPowerPoint = c.ppt;
        DimensioneCarattere = c.punti;
        EXPECT_EQ(ImbottituraCasella(), c.imbottitura);
        CasellaAlbero b;
        b.TestoLarghezza = 1000;
        b.TestoAltezza = 300;
        b.ImmagineFile = "foto.png";
        b.ImmagineLarghezza = 400;
        b.ImmagineAltezza = 500;
        DisponiCasella(b, 2);
        const CasellaAlbero prima = b;
        ImbottisciCasella(b);
        const qint32 p = c.imbottitura;
        EXPECT_EQ(b.TestoX, prima.TestoX + p);
        EXPECT_EQ(b.TestoY, prima.TestoY + p);
        EXPECT_EQ(b.ImmagineX, prima.ImmagineX + p);
        EXPECT_EQ(b.ImmagineY, prima.ImmagineY + p);
        EXPECT_EQ(b.LarghezzaCasella, prima.LarghezzaCasella + 2 * p);
        EXPECT_EQ(b.AltezzaCasella, prima.AltezzaCasella + 2 * p);
        // The contents stay inside the box.
        EXPECT_LE(b.TestoX + b.TestoLarghezza + p, b.LarghezzaCasella);
        EXPECT_LE(b.ImmagineY + b.ImmagineAltezza + p, b.AltezzaCasella);
    }
}
