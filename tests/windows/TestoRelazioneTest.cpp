#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/RigheSelettore.h"
#include "windows/TestoRelazione.h"

#include <QTextBlock>
#include <QTextDocument>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class TestoRelazione : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        relazione = std::make_unique<RelazioneFinta>();
        riga = std::make_unique<RigaRelazione>(FinestreRelazione, relazione.get(), ArchivioCorrente, CampiRelazione{});
        IndiceRelazione = riga->Riga();
        persone.archivio = ArchivioCorrente;
        persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
        persone.riga("I2", {"Anna ", "Bianchi/", "I2", "F", "Marcato"});
        persone.riga("I3", {"Luca ", "Verdi/", "I3", "M", ""});
        ElencoIndividui = &persone;
        StatoElenchi[9] = 1;
        IntestaSelettore(9);
        VocePila v{"fmSelIndi", true};
        v.tipoRecord = 9;
        PilaFinestre.push_back(v);
        EditorInCorso = true;
        TipoRecordCorrente = 9;
    }
    void TearDown() override {
        riga.reset();
        Interruzione = 0;
        StoreFixture::TearDown();
    }
    static int allineamento(const QTextBlock& b) { return int(b.blockFormat().alignment() & Qt::AlignHorizontal_Mask); }
    QStringList righeDocumento() const { return relazione->documento.toPlainText().split(QChar(u'\n')); }
    // The block holding the text at position p of the plain text.
    QTextBlock bloccoA(const QString& testo) const {
        return relazione->documento.findBlock(int(relazione->documento.toPlainText().indexOf(testo)));
    }
    std::unique_ptr<RelazioneFinta> relazione;
    std::unique_ptr<RigaRelazione> riga;
    ElencoFinto persone;
};

TEST_F(TestoRelazione, TheAppendedTextIsALeftAlignedTenPointParagraph) {
    relazione->AggiungiRiga("Titolo\r\n", 16, 0, 0);
    ASSERT_EQ(allineamento(relazione->documento.firstBlock()), int(Qt::AlignHCenter));
    ScriviInTesto("Corpo del testo àèì 漢字");
    const QTextBlock corpo = relazione->documento.lastBlock();
    EXPECT_EQ(corpo.text(), QString("Corpo del testo àèì 漢字"));
    EXPECT_EQ(allineamento(corpo), int(Qt::AlignLeft));
    EXPECT_EQ(corpo.begin().fragment().charFormat().fontPointSize(), 10.0);
    EXPECT_EQ(relazione->documento.firstBlock().begin().fragment().charFormat().fontPointSize(), 16.0);
    EXPECT_EQ(relazione->documento.firstBlock().text(), "Titolo");
    EXPECT_EQ(allineamento(relazione->documento.firstBlock()), int(Qt::AlignHCenter));
}

TEST_F(TestoRelazione, WriteUnicodeTextReplacesTheSelection) {
    QTextDocument d("uno due tre");
    QTextCursor c(&d);
    c.setPosition(4);
    c.setPosition(7, QTextCursor::KeepAnchor);
    WriteUnicodeText(c, "δύο");
    EXPECT_EQ(d.toPlainText(), "uno δύο tre");
}

TEST_F(TestoRelazione, ThePersonsListBecomesATable) {
    ListaInTesto();
    const QStringList l = righeDocumento();
    ASSERT_GE(l.size(), 9);
    EXPECT_EQ(l[0], ArchivioCorrente);
    EXPECT_EQ(l[2], VocStr(212) + " " + VocStr(245));
    EXPECT_EQ(l[4], persone.intestazioni.values().join('\t'));
    EXPECT_EQ(l[6], "Mario \tRossi/\tI1\tM\t");
    EXPECT_EQ(l[7], "Anna \tBianchi/\tI2\tF\tMarcato");
    EXPECT_EQ(l[8], "Luca \tVerdi/\tI3\tM\t");
    // The header line is bold, the rows are not.
    EXPECT_EQ(bloccoA(l[4]).begin().fragment().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(bloccoA("Mario ").begin().fragment().charFormat().fontWeight(), QFont::Bold);
    // The table's paragraphs have the tab stops, the heading has none.
    const auto tab = bloccoA("Mario ").blockFormat().tabPositions();
    ASSERT_EQ(tab.size(), 4);
    EXPECT_TRUE(bloccoA(l[2]).blockFormat().tabPositions().isEmpty());
    EXPECT_LT(tab[0].position, tab[1].position);
    // 4500 and 9000 twips of columns, narrowed to the page's text: 3614 and 7229.
    EXPECT_NEAR(tab[1].position / tab[0].position, 7229.0 / 3614.0, 1e-9);
    EXPECT_EQ(relazione->cursore.position(), 0);
    EXPECT_EQ(relazione->intestazioni[1].dimensione, 16);
    EXPECT_EQ(relazione->intestazioni[0].dimensione, 22);
}

TEST_F(TestoRelazione, ColumnsTheUserMovedAreWrittenInTheirDisplayOrder) {
    // The ID column moved to the front, the sex column before the surname.
    persone.posizioni = {{0, 1}, {1, 3}, {2, 0}, {3, 2}, {4, 4}};
    ListaInTesto();
    const QStringList l = righeDocumento();
    const QStringList h = persone.intestazioni.values();
    EXPECT_EQ(l[4], QStringList({h[2], h[0], h[3], h[1], h[4]}).join('\t'));
    EXPECT_EQ(l[6], "I1\tMario \tM\tRossi/\t");
    EXPECT_EQ(TabulazioniElenco("fmSelIndi", {1, 3, 0, 2, 4}), (QList<int>{803, 4417, 5221, 8835}));
    const auto tab = bloccoA("I1\t").blockFormat().tabPositions();
    ASSERT_EQ(tab.size(), 4);
    EXPECT_NEAR(tab[1].position / tab[0].position, 4417.0 / 803.0, 1e-9);
}

TEST_F(TestoRelazione, TabStopsOfEachListWindow) {
    // Lists wider than an A4 page's text are narrowed in proportion; a narrower one stays.
    EXPECT_EQ(TabulazioniElenco("fmSelIndi", {0, 1, 2, 3, 4}), (QList<int>{3614, 7229, 8032, 8835}));
    EXPECT_EQ(TabulazioniElenco("fmSelFam", {0, 1, 2, 3, 4, 5}), (QList<int>{2108, 4217, 6325, 8433, 9036}));
    EXPECT_EQ(TabulazioniElenco("fmSelHist", {0, 1, 2, 3}), (QList<int>{3943, 7886, 8762}));
    EXPECT_EQ(TabulazioniElenco("fmSelSour", {0, 1, 2}), (QList<int>{6000, 7000}));
    const std::pair<const char*, QList<int>> liste[] = {
        {"fmSelIndi", {0, 1, 2, 3, 4}}, {"fmSelFam", {0, 1, 2, 3, 4, 5}}, {"fmSelHist", {0, 1, 2, 3}}, {"fmSelSour", {0, 1, 2}}};
    for (const auto& [f, posizioni] : liste) EXPECT_LT(TabulazioniElenco(f, posizioni).last(), LarghezzaTestoPagina) << f;
}

TEST_F(TestoRelazione, TabsAndLineEndsInAValueAreWrittenAsBlanks) {
    persone.riga("I4", {"Gian\tMaria ", "De\r\nLuca/", "I4", "M", ""});
    ListaInTesto();
    const QStringList l = righeDocumento();
    int trovate = 0;
    for (const QString& r : l)
        if (r.startsWith("Gian")) {
            ++trovate;
            EXPECT_EQ(r, "Gian Maria \tDe  Luca/\tI4\tM\t");
        }
    EXPECT_EQ(trovate, 1);
}

TEST_F(TestoRelazione, AnAbortLeftSetWritesTheHeaderAndOneRow) {
    Interruzione = 1;
    ListaInTesto();
    const QString t = relazione->documento.toPlainText();
    EXPECT_TRUE(t.contains("Mario \tRossi/"));
    EXPECT_FALSE(t.contains("Anna "));
    EXPECT_TRUE(t.contains(persone.intestazioni.value(0)));
}

TEST_F(TestoRelazione, AnOtherKindsListIsNamedByItsKind) {
    ElencoFinto fonti;
    fonti.archivio = ArchivioCorrente;
    fonti.riga("S1", {"Stato civile", "S1", ""});
    FormSelHORS[1] = &fonti;
    StatoElenchi[1] = 1;
    IntestaSelettore(1);
    PilaFinestre.back().nome = "fmSelSour";
    TipoRecordCorrente = 1;
    ListaInTesto();
    const QStringList l = righeDocumento();
    EXPECT_EQ(l[2], VocStr(212) + " " + VocStr(248));
    EXPECT_EQ(l[6], "Stato civile\tS1\t");
}

}  // namespace
