#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"
#include "windows/TestoRelazione.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <numeric>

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
        // The window opened for the report, as ApriFinestraRelazione leaves it.
        RelazioneInScrittura = RelazioneTenuta(FinestreRelazione, riga->Riga());
        persone.archivio = ArchivioCorrente;
        persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
        persone.riga("I2", {"Anna ", "Bianchi/", "I2", "F", "Marcato"});
        persone.riga("I3", {"Luca ", "Verdi/", "I3", "M", ""});
        ElencoIndividui = &persone;
        StatoElenchi[9] = 1;
        IntestaSelettore(9);
        VocePila v{Elenco(TipoRecord::Indi), true};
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
    // The one table of the report.
    QTextTable* tabella() const {
        for (QTextFrame* f : relazione->documento.rootFrame()->childFrames())
            if (auto* t = qobject_cast<QTextTable*>(f)) return t;
        return nullptr;
    }
    // The texts of a table row's cells.
    static QStringList celle(QTextTable* t, int r) {
        QStringList testi;
        for (int c = 0; c < t->columns(); ++c) {
            const QTextTableCell cella = t->cellAt(r, c);
            QTextCursor cur = cella.firstCursorPosition();
            cur.setPosition(cella.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            testi << cur.selectedText();
        }
        return testi;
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
    // An empty surname, a "/" inside brackets and inside a nickname's quotes, no surname at all.
    persone.riga("I4", {"Carlo ", "/", "I4", "M", ""});
    persone.riga("I5", {"Maria (Anna", "Annetta) /De Luca/ jr", "I5", "F", ""});
    persone.riga("I6", {"Rosa \"Ro", "Rosetta\" /Neri/", "I6", "F", ""});
    persone.riga("I7", {"Solonome", "", "I7", "M", ""});
    ListaInTesto();
    const QStringList l = righeDocumento();
    // The heading names the archive's file, not its path.
    EXPECT_EQ(l[0], NomeFileDaPercorso(ArchivioCorrente));
    EXPECT_FALSE(relazione->documento.toPlainText().contains(ArchivioCorrente));
    EXPECT_EQ(l[2], VocStr(212) + " " + VocStr(245));
    EXPECT_EQ(relazione->intestazioni[0].dimensione, 22);
    EXPECT_EQ(relazione->intestazioni[1].dimensione, 16);
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 8);
    ASSERT_EQ(t->columns(), 5);
    EXPECT_EQ(t->format().headerRowCount(), 1);
    EXPECT_EQ(celle(t, 0), persone.intestazioni.values());
    const QStringList attese[] = {{"Mario /Rossi/", "Rossi", "I1", "M", ""},
                                  {"Anna /Bianchi/", "Bianchi", "I2", "F", "Marcato"},
                                  {"Luca /Verdi/", "Verdi", "I3", "M", ""},
                                  {"Carlo //", "", "I4", "M", ""},
                                  {"Maria (Anna/Annetta) /De Luca/ jr", "De Luca", "I5", "F", ""},
                                  {"Rosa \"Ro/Rosetta\" /Neri/", "Neri", "I6", "F", ""},
                                  {"Solonome", "", "I7", "M", ""}};
    for (int r = 1; r < t->rows(); ++r) EXPECT_EQ(celle(t, r), attese[r - 1]) << r;
    // The header row is bold, the rows are not.
    EXPECT_EQ(t->cellAt(0, 0).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    EXPECT_NE(t->cellAt(1, 0).firstCursorPosition().charFormat().fontWeight(), QFont::Bold);
    // Fixed widths: 4500, 4500 and three of 1000 twips, narrowed to the page's text.
    const QList<QTextLength> w = t->format().columnWidthConstraints();
    ASSERT_EQ(w.size(), 5);
    const int twip[] = {3614, 3615, 803, 803, 803};
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(w[c].type(), QTextLength::FixedLength) << c;
        EXPECT_DOUBLE_EQ(w[c].rawValue(), twip[c] / 15.0) << c;
    }
    EXPECT_EQ(relazione->cursore.position(), 0);
}

TEST_F(TestoRelazione, ColumnsTheUserMovedAreWrittenInTheirDisplayOrder) {
    // The ID column moved to the front, the sex column before the surname.
    persone.posizioni = {{0, 1}, {1, 3}, {2, 0}, {3, 2}, {4, 4}};
    ListaInTesto();
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    const QStringList h = persone.intestazioni.values();
    EXPECT_EQ(celle(t, 0), QStringList({h[2], h[0], h[3], h[1], h[4]}));
    EXPECT_EQ(celle(t, 1), QStringList({"I1", "Mario /Rossi/", "M", "Rossi", ""}));
    EXPECT_EQ(LarghezzeColonneElenco(Elenco(TipoRecord::Indi), {1, 3, 0, 2, 4}), (QList<int>{803, 3614, 804, 3614, 803}));
    const QList<QTextLength> w = t->format().columnWidthConstraints();
    ASSERT_EQ(w.size(), 5);
    EXPECT_DOUBLE_EQ(w[1].rawValue(), 3614 / 15.0);
}

TEST_F(TestoRelazione, ColumnWidthsOfEachListWindow) {
    // Lists wider than an A4 page's text are narrowed in proportion and end at its edge; a
    // narrower one keeps its widths.
    EXPECT_EQ(LarghezzeColonneElenco(Elenco(TipoRecord::Indi), {0, 1, 2, 3, 4}), (QList<int>{3614, 3615, 803, 803, 803}));
    EXPECT_EQ(LarghezzeColonneElenco(Elenco(TipoRecord::Fam), {0, 1, 2, 3, 4, 5}), (QList<int>{2108, 2109, 2108, 2108, 603, 602}));
    EXPECT_EQ(LarghezzeColonneElenco(Elenco(TipoRecord::Even), {0, 1, 2, 3}), (QList<int>{3943, 3943, 876, 876}));
    EXPECT_EQ(LarghezzeColonneElenco(Elenco(TipoRecord::Sour), {0, 1, 2}), (QList<int>{6000, 1000, 1000}));
    const std::pair<GenereFinestra, QList<int>> liste[] = {
        {Elenco(TipoRecord::Indi), {0, 1, 2, 3, 4}}, {Elenco(TipoRecord::Fam), {0, 1, 2, 3, 4, 5}}, {Elenco(TipoRecord::Even), {0, 1, 2, 3}}};
    for (const auto& [f, posizioni] : liste) {
        const QList<int> w = LarghezzeColonneElenco(f, posizioni);
        EXPECT_EQ(std::accumulate(w.begin(), w.end(), 0), LarghezzaTestoPagina) << NomeFinestra(f).toStdString();
    }
}

TEST_F(TestoRelazione, TheSurnameIsTheTextBetweenTheSlashesOutsideBracketsAndQuotes) {
    const std::pair<const char*, const char*> casi[] = {
        {"Mario /Rossi/", "Rossi"},
        {"Mario //", ""},
        {"Mario", ""},
        {"/Rossi/ Mario", "Rossi"},
        {"Mario /Rossi", "Rossi"},
        {"Anna (Nina/Ninetta) /Bianchi/", "Bianchi"},
        {"Anna [a/b] /Bianchi/ jr", "Bianchi"},
        {"Anna \"Ni/na\" /Bianchi/", "Bianchi"},
        {"Anna (detta /Nina/)", ""},
        {"Anna / De Luca / Jr", "De Luca"},
    };
    for (const auto& [nome, cognome] : casi) EXPECT_EQ(CognomeElenco(nome), QString(cognome)) << nome;
    EXPECT_EQ(NomeDaElenco("Mario ", "Rossi/"), "Mario /Rossi/");
    EXPECT_EQ(NomeDaElenco("Mario", ""), "Mario");
}

TEST_F(TestoRelazione, AFamiliesListShowsBothSpousesNamesAndSurnames) {
    ElencoFinto famiglie;
    famiglie.archivio = ArchivioCorrente;
    famiglie.riga("F1", {"Mario ", "Rossi/", "Anna (A", "B) //", "F1", ""});
    ElencoFamiglie = &famiglie;
    StatoElenchi[10] = 1;
    IntestaSelettore(10);
    PilaFinestre.back().genere = Elenco(TipoRecord::Fam);
    TipoRecordCorrente = 10;
    ListaInTesto();
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 2);
    EXPECT_EQ(celle(t, 1), QStringList({"Mario /Rossi/", "Rossi", "Anna (A/B) //", "", "F1", ""}));
    EXPECT_EQ(righeDocumento()[2], VocStr(212) + " " + VocStr(246));
}

TEST_F(TestoRelazione, TabsAndLineEndsInAValueStayInTheirCell) {
    persone.riga("I4", {"Gian\tMaria ", "De\r\nLuca/", "I4", "M", ""});
    ListaInTesto();
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 5);
    EXPECT_EQ(celle(t, 4), QStringList({"Gian Maria /De  Luca/", "De  Luca", "I4", "M", ""}));
}

TEST_F(TestoRelazione, AnAbortLeftSetWritesTheHeaderAndOneRow) {
    Interruzione = 1;
    ListaInTesto();
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 2);
    EXPECT_EQ(celle(t, 0), persone.intestazioni.values());
    EXPECT_EQ(celle(t, 1)[0], "Mario /Rossi/");
}

TEST_F(TestoRelazione, AnOtherKindsListIsNamedByItsKind) {
    ElencoFinto fonti;
    fonti.archivio = ArchivioCorrente;
    fonti.riga("S1", {"Stato civile", "S1", ""});
    FormSelHORS[1] = &fonti;
    StatoElenchi[1] = 1;
    IntestaSelettore(1);
    PilaFinestre.back().genere = Elenco(TipoRecord::Sour);
    TipoRecordCorrente = 1;
    ListaInTesto();
    const QStringList l = righeDocumento();
    EXPECT_EQ(l[2], VocStr(212) + " " + VocStr(248));
    QTextTable* t = tabella();
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 2);
    EXPECT_EQ(celle(t, 1), QStringList({"Stato civile", "S1", ""}));
}

}  // namespace
