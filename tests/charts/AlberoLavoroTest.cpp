#include "charts/AlberoLavoro.h"
#include "charts/CaselleAlbero.h"
#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "charts/PassiGrafico.h"
#include "charts/RialzaImpostaStampa.h"
#include "charts/output/Stampante.h"
#include "charts/preview/Anteprime.h"
#include "charts/print/StampaFogli.h"
#include "platform/jet/Jet.h"
#include "reports/RelazioneRecord.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/LavoroLungo.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/ScriptedPresenter.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include "GraficaProva.h"
#include "store/Servizi.h"

#include <QTextBlock>
#include <QTextDocument>
#include <deque>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The set-up dialog's controls as the work tree and the chart command read them.
struct ImpostaStampaControlliFinti : DialogoImpostaStampa {
    struct Persona {
        QString nome, id;
        bool spuntata = true;
    };
    bool generazione = false;
    int ordine = -1;   // the Option9 chosen, -1 none
    bool adatta = false;
    QVector<Persona> persone;
    QVector<int> selezionate;
    bool Check9() const override { return generazione; }
    bool Option9(int i) const override { return ordine == i; }
    bool Check5() const override { return adatta; }
    int Persone() const override { return int(persone.size()); }
    QString NomePersona(int r) const override { return persone[r].nome; }
    QString IdPersona(int r) const override { return persone[r].id; }
    bool PersonaSpuntata(int r) const override { return persone[r].spuntata; }
    void SelezionaPersona(int r) override { selezionate << r; }
    void AggiungiPersona(const QString& nome, const QString& id) override { persone.push_back({nome, id, true}); }
    void RinominaPersona(int r, const QString& nome) override { persone[r].nome = nome; }
    void RimuoviPersona(int r) override { persone.remove(r); }
    void TogliSpunta(int r) override { persone[r].spuntata = false; }
};

class AlberoLavoroTest : public GraficaFixture {
protected:
    struct Aperta {
        std::unique_ptr<RelazioneFinta> finestra;
        std::unique_ptr<RigaRelazione> riga;
        QString titolo;
    };
    void SetUp() override {
        GraficaFixture::SetUp();
        Servizi().NuovaFinestraRelazione = [this](const QString& titolo, const QString&, const CampiRelazione& c) {
            Aperta a;
            a.finestra = std::make_unique<RelazioneFinta>();
            a.riga = std::make_unique<RigaRelazione>(FinestreRelazione, a.finestra.get(), ArchivioCorrente, c);
            IndiceRelazione = a.riga->Riga();
            a.titolo = titolo;
            aperte.push_back(std::move(a));
        };
        Servizi().MonitorMostra = [this](const QString&, const QString&, const QString&, const QString&) {
            ++mostrato;
            if (interrompiAlMonitor) Interruzione = 1;
        };
        Servizi().MonitorChiudi = [] {};
        Servizi().MonitorInterrompibile = [](bool) {};
        TuttoAcceso();
        SoloFigliNaturali = 0;
        SoloGenitoriNaturali = 0;
        OrdineListe = "ASC";
        NumeroGenerazioni = 9;
        GenerazioniPerPagina = 3;
        ConCodice = 0;
        ConFamiglie = 1;
        LineaAlbero = 1;
        TipoGrafico = 0;
        PosizioneGenerazioni = 0;
    }
    void TearDown() override {
        aperte.clear();
        CaselleAlbero.clear();
        ElencoFileOggetti.clear();
        GraficaFixture::TearDown();
    }
    // Opens a report window as the chart command does.
    RelazioneFinta& relazione() {
        if (aperte.empty()) ApriFinestraRelazione(15, QString());
        return *aperte.back().finestra;
    }
    QString testo() { return aperte.empty() ? QString() : aperte.back().finestra->documento.toPlainText(); }
    QStringList codici() const {
        QStringList c;
        for (const CasellaAlbero& b : CaselleAlbero) c << b.CodiceCasella;
        return c;
    }
    // The lines of the compact report below its two headings.
    QStringList righeCompatte() {
        QStringList r;
        for (const auto& i : relazione().intestazioni)
            if (i.dimensione == 12) r << i.testo.chopped(2);
        return r;
    }
    // A couple with children, in order; the children's link type as given.
    void famiglia(const QString& fam, const QString& padre, const QString& madre, const QStringList& figli,
                  const QVariant& tipo = QVariant()) {
        FamigliaProva(fam, padre, madre, figli, tipo);
    }
    ScopedPresenter presenter;
    std::deque<Aperta> aperte;
    int mostrato = 0;
    bool interrompiAlMonitor = false;
};

// ---- Building --------------------------------------------------------------------------

TEST_F(AlberoLavoroTest, OneGenerationIsTheRootBoxAloneWithoutProgress) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Luca /Rossi/", "M");
    famiglia("F1", "I1", "", {"I2"});
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 1;
    AlberoLavoro(AlberoCaselle, true, 0, false);
    EXPECT_EQ(codici(), QStringList{" 1,"});
    EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "I1");
    EXPECT_EQ(mostrato, 0);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(NomeCorrente, "Mario /Rossi/");

    // A root without relatives has only its own box, whatever the generations.
    Persona("I9", "Solo /Uno/", "F");
    CambiaSelezione({.id = "I9"});
    NumeroGenerazioni = 5;
    AlberoLavoro(AlberoCaselle, true, 0, false);
    EXPECT_EQ(codici(), QStringList{" 1,"});
}

TEST_F(AlberoLavoroTest, TheRootGivenIsDrawnWhateverTheSelection) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Luca /Rossi/", "M");
    famiglia("F1", "I1", "", {"I2"});
    CambiaSelezione({.id = "I2"});
    NumeroGenerazioni = 2;
    AlberoLavoro(QStringLiteral("I1"), AlberoCaselle, true, 0, false);
    ASSERT_FALSE(CaselleAlbero.empty());
    EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "I1");
    EXPECT_EQ(codici().size(), 2);
    EXPECT_EQ(NomeCorrente, "Mario /Rossi/");
    EXPECT_EQ(IdCorrente, "I2");
    EXPECT_EQ(EsitoAnnullato, 0);
}

TEST_F(AlberoLavoroTest, GenerationsAreQueriedInBlocksOf201Rows) {
    using Blocchi = QVector<std::pair<int, int>>;
    EXPECT_EQ(BlocchiGenerazione(450), (Blocchi{{0, 200}, {201, 400}, {401, 449}}));
    EXPECT_EQ(BlocchiGenerazione(201), (Blocchi{{0, 200}}));
    EXPECT_EQ(BlocchiGenerazione(202), (Blocchi{{0, 200}, {201, 201}}));
    EXPECT_EQ(BlocchiGenerazione(601), (Blocchi{{0, 200}, {201, 400}, {401, 600}}));
    EXPECT_TRUE(BlocchiGenerazione(0).isEmpty());

    // Five children of the root with 90 children each, each of those with one child: the
    // 450 grandchildren take three queries, and every great-grandchild is found, in the
    // order of its parent.
    jet::TransactionGuard<jet::Database> t(*DbArchivio);
    Persona("I1", "Radice /R/", "M");
    QStringList figli;
    for (int f = 0; f < 5; ++f) {
        const QString figlio = QStringLiteral("I%1").arg(10 + f);
        Persona(figlio, QStringLiteral("Figlio %1").arg(f), "M");
        figli << figlio;
        QStringList nipoti;
        for (int i = f * 90; i < (f + 1) * 90; ++i) {
            const QString n = QStringLiteral("I%1").arg(100 + i), p = QStringLiteral("I%1").arg(1000 + i);
            Persona(n, QStringLiteral("Nipote %1").arg(i), "M");
            Persona(p, QStringLiteral("Pronipote %1").arg(i), "F");
            nipoti << n;
            famiglia(QStringLiteral("F%1").arg(100 + i), n, "", {p});
        }
        famiglia(QStringLiteral("F%1").arg(10 + f), figlio, "", nipoti);
    }
    famiglia("F1", "I1", "", figli);
    t.Commit();
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 4;
    ConCodice = 1;
    relazione();
    AlberoLavoro(AlberoCompatto, true, 0, false);
    const QStringList righe = righeCompatte();
    ASSERT_EQ(righe.size(), 1 + 5 + 450 + 450);
    QSet<QString> pronipoti;
    for (const QString& r : righe)
        if (r.startsWith("4 ")) pronipoti.insert(r.section(' ', -1));
    EXPECT_EQ(pronipoti.size(), 450);
    EXPECT_EQ(righe[1], "2 Figlio 0 I10");
    EXPECT_EQ(righe[2], "3 Nipote 0 I100");
    EXPECT_EQ(righe[3], "4 Pronipote 0 I1000");
    EXPECT_EQ(righe.last(), "4 Pronipote 449 I1449");
    EXPECT_TRUE(presenter->messages.isEmpty());
}

TEST_F(AlberoLavoroTest, NaturalLinksOnlyWhenTheSettingAsksAndSpousesBySexOrder) {
    Persona("I1", "Radice /R/", "M");
    Persona("I2", "Naturale /N/", "M");
    Persona("I3", "Adottato /A/", "M");
    Persona("I4", "Biologico /B/", "M");
    famiglia("F1", "I1", "", {"I2"});
    famiglia("F2", "I1", "", {"I3"}, "A");
    famiglia("F3", "I1", "", {"I4"}, "B");
    struct Caso {
        quint8 fin;
        QStringList attese;
    } casi[] = {
        {1, {"1 Radice /R/", "2 Naturale /N/", "2 Biologico /B/"}},
        {0, {"1 Radice /R/", "2 Naturale /N/", "2 Adottato /A/", "2 Biologico /B/"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.fin);
        aperte.clear();
        SoloFigliNaturali = c.fin;
        CambiaSelezione({.id = "I1"});
        relazione();
        AlberoLavoro(AlberoCompatto, true, 0, false);
        EXPECT_EQ(righeCompatte(), c.attese);
    }

    // Ancestors: the mother first with "ASC", the father first with "DESC".
    Persona("I10", "Padre /P/", "M");
    Persona("I11", "Madre /M/", "F");
    Persona("I12", "Figlia /P/", "F");
    famiglia("F10", "I10", "I11", {"I12"});
    for (const char* verso : {"ASC", "DESC"}) {
        SCOPED_TRACE(verso);
        aperte.clear();
        OrdineListe = verso;
        LineaAlbero = 0;
        CambiaSelezione({.id = "I12"});
        relazione();
        AlberoLavoro(AlberoCompatto, false, 0, false);
        const QStringList attese = QString(verso) == "ASC"
                                       ? QStringList{"1 Figlia /P/", "2 Madre /M/", "2 Padre /P/"}
                                       : QStringList{"1 Figlia /P/", "2 Padre /P/", "2 Madre /M/"};
        EXPECT_EQ(righeCompatte(), attese);
    }
}

// Cousins who married: their child has the same great-grandparents through both parents.
class PedigreeTest : public AlberoLavoroTest {
protected:
    void SetUp() override {
        AlberoLavoroTest::SetUp();
        Persona("I1", "Bisnonno /B/", "M");
        Persona("I2", "Nonno /P/", "M");
        Persona("I3", "Nonna /M/", "F");
        Persona("I4", "Padre /P/", "M");
        Persona("I5", "Madre /M/", "F");
        Persona("I6", "Figlio /P/", "M");
        famiglia("F1", "I1", "", {"I2", "I3"});
        famiglia("F2", "I2", "", {"I4"});
        famiglia("F3", "", "I3", {"I5"});
        famiglia("F4", "I4", "I5", {"I6"});
        CambiaSelezione({.id = "I6"});
        LineaAlbero = 0;
    }
};

TEST_F(PedigreeTest, ASharedAncestorStandsUnderEachOccurrenceWithItsOwnCode) {
    NumeroGenerazioni = 4;
    AlberoLavoro(AlberoCaselle, false, 0, false);
    ASSERT_EQ(EsitoAnnullato, 0);
    QStringList bisnonno;
    for (const CasellaAlbero& b : CaselleAlbero)
        if (b.IdIndividuo == "I1") bisnonno << b.CodiceCasella;
    EXPECT_EQ(bisnonno, (QStringList{" 1, 1, 1, 1,", " 1, 2, 1, 1,"}));
    EXPECT_EQ(codici(), (QStringList{" 1,", " 1, 1,", " 1, 1, 1,", " 1, 1, 1, 1,", " 1, 2,", " 1, 2, 1,", " 1, 2, 1, 1,"}));
    // Every box hangs from the box of the person it was reached from.
    for (size_t k = 1; k < CaselleAlbero.size(); ++k) {
        const QString padre = CodicePadre(CaselleAlbero[k].CodiceCasella);
        const auto it = std::find_if(CaselleAlbero.begin(), CaselleAlbero.end(),
                                     [&](const CasellaAlbero& b) { return b.CodiceCasella == padre; });
        ASSERT_NE(it, CaselleAlbero.end());
        EXPECT_EQ(it->IdIndividuo, CaselleAlbero[k].IdTramite);
    }

    // In a tree window the shared ancestor stands expanded once; its second place is a
    // leaf that says where the first one is.
    AlberoFinto albero;
    RigaRegistrata<AlberoTag, CampiAlbero> riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{2, "I6"});
    IndiceLavoro = riga.Riga();
    AlberoLavoro(AlberoInFinestra, false, 0, false);
    QStringList chiavi, testi;
    for (const auto& n : albero.nodi)
        if (n.tag == "I1") {
            chiavi << n.chiave;
            testi << n.testo;
        }
    EXPECT_EQ(chiavi, (QStringList{", 1, 1, 1, 1,", ", 1, 2, 1, 1,"}));
    // Mothers come first (ASC): the great-grandparent stands at his first place in the
    // tree, under the grandmother, and the place under the grandfather, shown after it,
    // is the leaf that names it; nothing above it twice.
    EXPECT_EQ(testi, (QStringList{"Bisnonno /B/", TestoRipetuto(VocStr(TestoAntenatoRipetuto), "Bisnonno /B/", 3,
                                                                "Nonna /M/")}));
    EXPECT_EQ(albero.nodi.size(), 7);
    EXPECT_FALSE(albero.riempimento);
}

// The mother's father is also the father of the father's father (the mother is her
// husband's aunt). Read generation by generation he is met first as a grandfather, under
// the mother; shown depth first, the father's line comes first and reaches him as a
// great-grandfather. He stands expanded at that first place, with his own father under
// him, and the later place is the leaf that names it.
TEST_F(AlberoLavoroTest, ARepeatedAncestorIsExpandedAtTheFirstPlaceTheTreeShows) {
    Persona("I1", "Radice /R/", "M");
    Persona("I2", "Padre /R/", "M");
    Persona("I3", "Madre /M/", "F");
    Persona("I4", "Nonno /R/", "M");
    Persona("I5", "Avo /M/", "M");
    Persona("I6", "Padre di Avo /M/", "M");
    famiglia("F1", "I2", "I3", {"I1"});
    famiglia("F2", "I4", "", {"I2"});
    famiglia("F3", "I5", "", {"I3", "I4"});
    famiglia("F4", "I6", "", {"I5"});
    OrdineListe = "DESC";   // fathers first: the father's line is shown first
    LineaAlbero = 0;
    CambiaSelezione({.id = "I1"});
    for (int generazioni : {0, 9}) {
        SCOPED_TRACE(generazioni);
        NumeroGenerazioni = qint16(generazioni);
        AlberoFinto albero;
        RigaRegistrata<AlberoTag, CampiAlbero> riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{2, "I1"});
        IndiceLavoro = riga.Riga();
        AlberoLavoro(AlberoInFinestra, false, 0, false);
        ASSERT_EQ(EsitoAnnullato, 0);
        QStringList posti;   // key and text of every node in the order the tree shows them
        for (const auto& n : albero.nodi) posti << n.chiave + " " + n.testo;
        EXPECT_EQ(posti, (QStringList{", 1, Radice /R/", ", 1, 1, Padre /R/", ", 1, 1, 1, Nonno /R/",
                                      ", 1, 1, 1, 1, Avo /M/", ", 1, 1, 1, 1, 1, Padre di Avo /M/", ", 1, 2, Madre /M/",
                                      ", 1, 2, 1, " + TestoRipetuto(VocStr(TestoAntenatoRipetuto), "Avo /M/", 3,
                                                                    "Nonno /R/")}));
        // However deep, the tree opens at its root, selected.
        EXPECT_EQ(albero.radiceSelezionata, 1);
        EXPECT_FALSE(albero.riempimento);
    }
}

// With the generations of the setting the last one kept is a leaf: a person met there
// first is expanded further on, where his relatives fit, and nothing above says he was
// shown already.
TEST_F(AlberoLavoroTest, APersonFirstMetOnTheLastGenerationIsExpandedWhereHisRelativesFit) {
    Persona("I1", "Radice /R/", "M");
    Persona("I2", "Padre /R/", "M");
    Persona("I3", "Madre /M/", "F");
    Persona("I4", "Nonno /R/", "M");
    Persona("I5", "Avo /M/", "M");
    Persona("I6", "Padre di Avo /M/", "M");
    famiglia("F1", "I2", "I3", {"I1"});
    famiglia("F2", "I4", "", {"I2"});
    famiglia("F3", "I5", "", {"I3", "I4"});
    famiglia("F4", "I6", "", {"I5"});
    OrdineListe = "DESC";
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 4;   // the root and three generations
    AlberoFinto albero;
    RigaRegistrata<AlberoTag, CampiAlbero> riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{2, "I1"});
    IndiceLavoro = riga.Riga();
    AlberoLavoro(AlberoInFinestra, false, 0, false);
    QStringList posti;
    for (const auto& n : albero.nodi) posti << n.chiave + " " + n.testo;
    EXPECT_EQ(posti, (QStringList{", 1, Radice /R/", ", 1, 1, Padre /R/", ", 1, 1, 1, Nonno /R/",
                                  ", 1, 1, 1, 1, Avo /M/", ", 1, 2, Madre /M/", ", 1, 2, 1, Avo /M/",
                                  ", 1, 2, 1, 1, Padre di Avo /M/"}));
}

TEST_F(PedigreeTest, TheTreeReportKeepsOneGenerationMore) {
    NumeroGenerazioni = 2;
    AlberoLavoro(AlberoCaselle, false, 0, false);
    EXPECT_EQ(CaselleAlbero.size(), 3u);   // the child and the parents
    ApriFinestraRelazione(5, QString());
    AlberoLavoro(AlberoRelazione, false, 0, false);
    const QString t = testo();
    EXPECT_TRUE(t.contains("NONNO /P/"));
    EXPECT_TRUE(t.contains("NONNA /M/"));
    EXPECT_FALSE(t.contains("BISNONNO"));
}

TEST_F(AlberoLavoroTest, MoreThan99RelativesOfOnePersonLeaveTheRestOutWithOneMessage) {
    jet::TransactionGuard<jet::Database> t(*DbArchivio);
    Persona("I1", "Patriarca /P/", "M");
    QStringList figli;
    for (int i = 0; i < 101; ++i) {
        Persona(QStringLiteral("I%1").arg(10 + i), QStringLiteral("Figlio %1").arg(i), "M");
        figli << QStringLiteral("I%1").arg(10 + i);
    }
    famiglia("F1", "I1", "", figli);
    t.Commit();
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 2;
    ConCodice = 0;
    relazione();
    AlberoLavoro(AlberoCompatto, true, 0, false);
    const QStringList righe = righeCompatte();
    EXPECT_EQ(righe.size(), 100);
    EXPECT_EQ(righe.last(), "2 Figlio 98");
    EXPECT_EQ(presenter->messageNumbers(), QVector<int>{10440});
    EXPECT_TRUE(presenter->messages[0].text.contains("Patriarca /P/"));
}

TEST_F(AlberoLavoroTest, ATreeIsBuiltForTheRootItIsGivenUnderTheJobItIsGiven) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Luca /Rossi/", "M");
    Persona("I9", "Altro /Ramo/", "F");
    famiglia("F1", "I1", "", {"I2"});
    CambiaSelezione({.id = "I9"});
    CambiaSelezione({.nome = "Altro /Ramo/"});
    NumeroGenerazioni = 2;
    {
        LavoroLungo lavoro(10441);
        ASSERT_TRUE(lavoro.avviato());
        const EsitoAlbero esito = CostruisciAlbero(AlberoCaselle, {"I1", true}, lavoro);
        EXPECT_FALSE(esito.annullato);
        ASSERT_TRUE(esito.nomeRadice.has_value());
        EXPECT_EQ(*esito.nomeRadice, "Mario /Rossi/");
        ASSERT_EQ(CaselleAlbero.size(), 2u);
        EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "I1");
        EXPECT_EQ(CaselleAlbero[1].IdIndividuo, "I2");
        // The builder paced itself by the job it was given: a job of its own would have been
        // refused while this one runs (message 1981).
        EXPECT_TRUE(presenter->messages.isEmpty());
        // The selection is the caller's: neither read nor written.
        EXPECT_EQ(IdCorrente, "I9");
        EXPECT_EQ(NomeCorrente, "Altro /Ramo/");

        // Without a job it starts its own, which waits while another one runs.
        const EsitoAlbero rifiutato = CostruisciAlbero(AlberoCaselle, {"I1", true});
        EXPECT_TRUE(rifiutato.annullato);
        EXPECT_EQ(presenter->messageNumbers(), QVector<int>{1981});
    }
    presenter->messages.clear();
    CaselleAlbero.clear();
    const EsitoAlbero proprio = CostruisciAlbero(AlberoCaselle, {"I9", true});
    EXPECT_FALSE(proprio.annullato);
    ASSERT_EQ(CaselleAlbero.size(), 1u);
    EXPECT_EQ(CaselleAlbero[0].IdIndividuo, "I9");
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

TEST_F(AlberoLavoroTest, AStopWhileBuildingEndsTheChartWithoutBoxes) {
    Persona("I1", "A /A/", "M");
    Persona("I2", "B /B/", "M");
    Persona("I3", "C /C/", "M");
    famiglia("F1", "I1", "", {"I2"});
    famiglia("F2", "I2", "", {"I3"});
    CambiaSelezione({.id = "I1"});
    interrompiAlMonitor = true;
    EXPECT_TRUE(AlberoLavoro(AlberoCaselle, true, 0, false));
    EXPECT_TRUE(CaselleAlbero.empty());
    EXPECT_EQ(Interruzione, 0);
}

// A root box whose summary can no longer be fitted stops the chart: the building says so
// in its outcome (message 197, no boxes), which the chart's command goes by.
TEST_F(AlberoLavoroTest, ARootThatCanNoLongerBeFittedEndsTheChartCancelled) {
    Persona("I1", "A /A/", "M");
    Persona("I2", "B /B/", "M");
    famiglia("F1", "I1", "", {"I2"});
    DimensioneCarattere = 12;
    NumeroGenerazioni = 3;
    struct Caso {
        float scala;
        bool fermato;
    } casi[] = {{0.1f, true}, {0, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scala);
        presenter->messages.clear();
        ScalaAdattamento = c.scala;
        const EsitoAlbero esito = CostruisciAlbero(AlberoCaselle, {"I1", true});
        EXPECT_EQ(esito.annullato, c.fermato);
        EXPECT_EQ(esito.nomeRadice, std::optional<QString>("A /A/"));
        EXPECT_EQ(presenter->messageNumbers(), c.fermato ? QVector<int>{197} : QVector<int>{});
        EXPECT_EQ(CaselleAlbero.size(), c.fermato ? 0u : 2u);
    }
}

// ---- Outputs ----------------------------------------------------------------------------

TEST_F(AlberoLavoroTest, TreeWindowOfARootWithoutRelativesHasOneNode) {
    Persona("I1", "Solo /S/", "M");
    CambiaSelezione({.id = "I1"});
    AlberoFinto albero;
    RigaRegistrata<AlberoTag, CampiAlbero> riga(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{3, "I1"});
    IndiceLavoro = riga.Riga();
    AlberoLavoro(AlberoInFinestra, true, 0, false);
    ASSERT_EQ(albero.nodi.size(), 1);
    EXPECT_EQ(albero.nodi[0].chiave, ", 1,");
    EXPECT_EQ(albero.nodi[0].genitore, "");
    EXPECT_EQ(albero.nodi[0].tag, "I1");
    EXPECT_EQ(albero.nodi[0].testo, "Solo /S/");
    EXPECT_EQ(albero.radiceSelezionata, 1);   // the tree opens at its root
}

TEST_F(AlberoLavoroTest, HenryReportNumbersTwelveChildrenAndSetsTheTabStop) {
    Persona("I1", "Capo /Famiglia/", "M");
    QStringList figli;
    for (int i = 1; i <= 12; ++i) {
        Persona(QStringLiteral("I%1").arg(10 + i), QStringLiteral("Figlio %1").arg(i), "M");
        figli << QStringLiteral("I%1").arg(10 + i);
    }
    famiglia("F1", "I1", "", figli);
    Persona("I50", "Nipote /N/", "F");
    famiglia("F2", "I11", "", {"I50"});
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 3;
    ApriFinestraRelazione(7, QString());
    AlberoLavoro(AlberoHenry, true, 0, false);
    const auto& righe = relazione().intestazioni;
    ASSERT_GE(righe.size(), 2);
    EXPECT_EQ(righe[0].testo, "CAPO /FAMIGLIA/" + CRLF + CRLF);
    EXPECT_EQ(righe[0].dimensione, 22);
    EXPECT_EQ(righe[0].allineamento, 0);
    EXPECT_EQ(righe[1].testo, VocStr(747) + CRLF + CRLF);
    EXPECT_EQ(righe[1].dimensione, 20);
    QStringList numeri;
    for (const auto& r : righe)
        if (r.dimensione == 12) numeri << r.testo.section('\t', 0, 0);
    EXPECT_EQ(numeri, (QStringList{" 1,", " 1, 1,", " 1, 1, 1,", " 1, 2,", " 1, 3,", " 1, 4,", " 1, 5,", " 1, 6,",
                                   " 1, 7,", " 1, 8,", " 1, 9,", " 1,10,", " 1,11,", " 1,12,"}));
    // The longest parent code is the first child's (three characters): 420 twips.
    const QTextBlock b = relazione().documento.lastBlock();
    ASSERT_EQ(b.blockFormat().tabPositions().size(), 1);
    EXPECT_DOUBLE_EQ(b.blockFormat().tabPositions()[0].position, 420 / 15.0);
    EXPECT_EQ(relazione().cursore.position(), 0);
}

TEST_F(AlberoLavoroTest, CompactReportIndentsAndNumbersByGeneration) {
    Persona("I1", "Nonno /N/", "M");
    Persona("I2", "Padre /N/", "M");
    Persona("I3", "Nipote /N/", "M");
    famiglia("F1", "I1", "", {"I2"});
    famiglia("F2", "I2", "", {"I3"});
    Riga("I3", "BIRT", 30000000);
    Sotto("I3", "PLAC", 30000000, 30100000, "Roma");
    CambiaSelezione({.id = "I1"});
    ApriFinestraRelazione(15, QString());
    AlberoLavoro(AlberoCompatto, true, 0, true);
    const auto& righe = relazione().intestazioni;
    EXPECT_EQ(righe[1].testo, VocStr(121) + " " + VocStr(116) + CRLF + CRLF);
    int trovate = 0;
    for (int i = 0; i < righe.size(); ++i) {
        if (righe[i].testo != "3 Nipote /N/" + CRLF) continue;
        ++trovate;
        EXPECT_EQ(righe[i].dimensione, 12);
        EXPECT_EQ(righe[i].rientro, 600);
        EXPECT_EQ(righe[i].allineamento, -2);
        // The summary follows, smaller and further in, without the name line.
        ASSERT_LT(i + 1, righe.size());
        EXPECT_EQ(righe[i + 1].dimensione, 8);
        EXPECT_EQ(righe[i + 1].rientro, 750);
        EXPECT_FALSE(righe[i + 1].testo.contains("Nipote /N/"));
    }
    EXPECT_EQ(trovate, 1);
}

TEST_F(AlberoLavoroTest, PersonListNamesThePagesRootsOfAMultipleTree) {
    // Root I1; generation 1: I2, I3; generation 2: I4 (of I2), I5 (of I3); generation 3:
    // I6 and I7 of I4, none of I5; generation 4: I8 of I6.
    for (int i = 1; i <= 8; ++i) Persona(QStringLiteral("I%1").arg(i), QStringLiteral("P%1 /X/").arg(i), "M");
    famiglia("F1", "I1", "", {"I2", "I3"});
    famiglia("F2", "I2", "", {"I4"});
    famiglia("F3", "I3", "", {"I5"});
    famiglia("F4", "I4", "", {"I6", "I7"});
    famiglia("F5", "I6", "", {"I8"});
    ImpostaStampaControlliFinti d;
    ControlliImpostaStampa = &d;
    struct Caso {
        int p, generazioni;
        QStringList ids;
    } casi[] = {
        {3, 5, {"I1", "I4"}},
        {5, 5, {"I1"}},
        {2, 5, {"I1", "I2", "I3", "I4", "I6"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.p);
        d.persone.clear();
        CambiaSelezione({.id = "I1"});
        NumeroGenerazioni = qint16(c.generazioni);
        AlberoLavoro(AlberoElencoPagine, true, c.p, false);
        QStringList ids, nomi;
        for (const auto& p : d.persone) {
            ids << p.id;
            nomi << p.nome;
        }
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(nomi.first(), "P1 /X/");
        EXPECT_FALSE(nomi.contains(QString()));
    }
    // A root without relatives gives an empty list.
    d.persone.clear();
    CambiaSelezione({.id = "I8"});
    AlberoLavoro(AlberoElencoPagine, true, 3, false);
    EXPECT_TRUE(d.persone.isEmpty());
}

// ---- Tree report ------------------------------------------------------------------------

class RelazioneAlberoTest : public AlberoLavoroTest {
protected:
    void SetUp() override {
        AlberoLavoroTest::SetUp();
        Persona("I1", "Radice /R/", "M");
        Persona("I2", "Figlio /R/", "M");
        Persona("I3", "Moglie /M/", "F");
        famiglia("F1", "I1", "I3", {"I2"});
        Riga("I1", "SOUR", 30000000, {}, "S1");
        Riga("S1", "TITL", 10000000, {}, "Registro");
        Riga("S1", "NOTE", 20000000, {}, "N1");
        Riga("I2", "NOTE", 30000000, {}, "N1");
        Riga("N1", "CONC", 10000000, {}, "Nota condivisa");
        CambiaSelezione({.id = "I1"});
        NumeroGenerazioni = 2;
        ConCodice = 1;
        ApriFinestraRelazione(6, QString());
    }
};

TEST_F(RelazioneAlberoTest, ConsecutiveRowsOfOnePersonAreWrittenOnce) {
    QVector<stirpo::RigaAlbero> righe{{"I1", "Radice /R/", "", "0", ""},
                              {"I2", "Figlio /R/", "", "1", ""},
                              {"I2", "Figlio /R/", "", "1", ""},
                              {"I1", "Radice /R/", "", "1", ""}};
    CambiaSelezione({.nome = "Radice /R/"});
    RelazioneAlbero(righe);
    const QString t = testo();
    EXPECT_EQ(t.count("I2 FIGLIO /R/"), 1);
    EXPECT_EQ(t.count("I1 RADICE /R/"), 3);   // the heading and two separate rows
    EXPECT_EQ(righe.size(), 5);               // the sentinel stays
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_TRUE(ElencoFileOggetti.isEmpty());
}

TEST_F(RelazioneAlberoTest, FamiliesOnlyWhenAskedLinkedRecordsAlwaysEachOnce) {
    for (quint8 famiglie : {1, 0}) {
        SCOPED_TRACE(famiglie);
        aperte.clear();
        ApriFinestraRelazione(6, QString());
        ConFamiglie = famiglie;
        AlberoLavoro(AlberoRelazione, true, 0, false);
        const QString t = testo();
        // The families' heading is a line of its own ("Famiglia" also begins other texts).
        const QRegularExpression titolo(QStringLiteral("(^|\n)") + QRegularExpression::escape(VocStr(362)) +
                                        QStringLiteral("\n"));
        EXPECT_EQ(t.contains(titolo), famiglie == 1) << t.toStdString();
        // The note reached from a person and through the source is listed once.
        EXPECT_EQ(t.count("\nN1\n"), 1) << t.toStdString();
        EXPECT_EQ(t.count("\nS1\n"), 1);
        EXPECT_TRUE(t.contains("Nota condivisa"));
        EXPECT_EQ(IdCorrente, "I1");
    }
}

TEST_F(RelazioneAlberoTest, GenerationHeadingsWhenTheSetUpAsksForThem) {
    ImpostaStampaControlliFinti d;
    d.generazione = true;
    d.ordine = 0;
    ControlliImpostaStampa = &d;
    AlberoLavoro(AlberoRelazione, true, 0, false);
    const QString t = testo();
    const qsizetype uno = t.indexOf(VocStr(558) + " 1"), due = t.indexOf(VocStr(558) + " 2");
    ASSERT_GE(uno, 0);
    ASSERT_GT(due, uno);
    EXPECT_GT(t.indexOf("I2 FIGLIO"), due);
    EXPECT_LT(t.indexOf("I1 RADICE"), due);
}

// ---- The chart command -------------------------------------------------------------------

class ComandoGraficoTest : public AlberoLavoroTest {
protected:
    void SetUp() override {
        AlberoLavoroTest::SetUp();
        Persona("I1", "Nonno /N/", "M");
        Persona("I2", "Padre /N/", "M");
        Persona("I3", "Figlio /N/", "M");
        famiglia("F1", "I1", "", {"I2"});
        famiglia("F2", "I2", "", {"I3"});
        FinestraDomo = &principale;
        PassiGraficoSostituiti().Disponi = [this](quint8, bool& adatta, bool& rilegge, bool& multiplo, qint32& conta,
                                                  bool& ultimo) {
            disposti.push_back({radice(), adatta, rilegge, multiplo, ultimo, NumeroGenerazioni, principale.Abilitata()});
            ++conta;
        };
        PassiGraficoSostituiti().ChiudiUscita = [this](qint32& conta) { chiusure << conta; };
    }
    // The root of the chart being laid out: its first box.
    static QString radice() { return CaselleAlbero.empty() ? QString() : CaselleAlbero[0].IdIndividuo; }
    struct Disposto {
        QString radice;
        bool adatta, rilegge, multiplo, ultimo;
        qint16 generazioni;
        bool abilitata;
    };
    PrincipaleFinto principale;
    QVector<Disposto> disposti;
    QVector<qint32> chiusure;
};

TEST_F(ComandoGraficoTest, AFamilyAsCurrentRecordGivesWayToTheChosenPerson) {
    TipoGrafico = 4;
    LineaAlbero = 1;
    CambiaSelezione({.id = "F5", .riga = "I2", .didascalia = "Padre /N/"});
    presenter->messageAnswers.push_back(7);
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, TitoloRelazione(15));
    EXPECT_EQ(relazione().intestazioni[0].testo, "PADRE /N/" + CRLF + CRLF);
    EXPECT_EQ(presenter->messageNumbers(), QVector<int>{751});
    EXPECT_TRUE(disposti.isEmpty());
    EXPECT_TRUE(principale.Abilitata());
}

TEST_F(ComandoGraficoTest, ReportKindsWriteTextAndLayNothingOut) {
    struct Caso {
        quint8 tipo, linea;
        int finestra;
        QString presente, assente;
    } casi[] = {
        {1, 0, 5, "NONNO", "FIGLIO"},
        {2, 0, 7, "Figlio /N/", "Nonno /N/"},   // always descendants
        {4, 0, 14, "Nonno /N/", "Figlio /N/"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        aperte.clear();
        TipoGrafico = c.tipo;
        LineaAlbero = c.linea;
        CambiaSelezione({.id = "I2"});
        ComandoGrafico(GraficoCarta);
        ASSERT_EQ(aperte.size(), 1u);
        EXPECT_EQ(aperte[0].titolo, TitoloRelazione(c.finestra));
        EXPECT_TRUE(testo().contains(c.presente)) << testo().toStdString();
        EXPECT_FALSE(testo().contains(c.assente));
    }
    EXPECT_TRUE(disposti.isEmpty());
}

TEST_F(ComandoGraficoTest, SingleTreeIsLaidOutOnceAsTheLastChart) {
    TipoGrafico = 0;
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 3;
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(disposti.size(), 1);
    EXPECT_FALSE(disposti[0].adatta);
    EXPECT_FALSE(disposti[0].multiplo);
    EXPECT_TRUE(disposti[0].ultimo);
    EXPECT_FALSE(disposti[0].abilitata);   // inside the busy state
    EXPECT_EQ(CaselleAlbero.size(), 3u);
    EXPECT_TRUE(UscitaCarta);
    EXPECT_TRUE(principale.Abilitata());
}

// The chart is of the root it is given, not of the current record; the root becomes
// current once the chart is made, and a command another job refused leaves the
// selection alone.
TEST_F(ComandoGraficoTest, TheGivenRootIsChartedAndBecomesCurrentOnlyOnceMade) {
    TipoGrafico = 0;
    NumeroGenerazioni = 3;
    CambiaSelezione({.id = "I3"});
    CambiaSelezione({.nome = "Figlio /N/"});
    {
        LavoroLungo altro(10441);
        ASSERT_TRUE(altro.avviato());
        ComandoGrafico(GraficoCarta, "I1");
        EXPECT_TRUE(disposti.isEmpty());
        EXPECT_EQ(presenter->messageNumbers(), QVector<int>{1981});
        EXPECT_EQ(IdCorrente, "I3");
        EXPECT_EQ(NomeCorrente, "Figlio /N/");
    }
    ComandoGrafico(GraficoCarta, "I1");
    ASSERT_EQ(disposti.size(), 1);
    EXPECT_EQ(disposti[0].radice, "I1");
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(NomeCorrente, "Nonno /N/");
}

TEST_F(ComandoGraficoTest, MultipleTreeReadsThePrinterForRowOneOnly) {
    ImpostaStampaControlliFinti d;
    d.persone = {{"Nonno /N/", "I1", false}, {"Padre /N/", "I2", true}, {"Figlio /N/", "I3", false}};
    ControlliImpostaStampa = &d;
    TipoGrafico = 3;
    NumeroGenerazioni = 7;
    GenerazioniPerPagina = 2;
    const quint8 numero = NumeroGrafico;
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(disposti.size(), 1);
    EXPECT_EQ(disposti[0].radice, "I2");
    EXPECT_FALSE(disposti[0].rilegge);     // row 1 is not ticked
    EXPECT_FALSE(disposti[0].ultimo);      // nor is the last row
    EXPECT_TRUE(disposti[0].multiplo);
    EXPECT_EQ(disposti[0].generazioni, 2);
    EXPECT_EQ(d.selezionate, QVector<int>{1});
    EXPECT_EQ(chiusure, QVector<qint32>{1});
    EXPECT_EQ(NumeroGenerazioni, 7);
    EXPECT_EQ(quint8(NumeroGrafico - numero), 1);

    disposti.clear();
    for (auto& p : d.persone) p.spuntata = true;
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(disposti.size(), 3);
    EXPECT_TRUE(disposti[0].rilegge);
    EXPECT_FALSE(disposti[1].rilegge);
    EXPECT_FALSE(disposti[2].rilegge);
    EXPECT_TRUE(disposti[2].ultimo);
}

TEST_F(ComandoGraficoTest, AMultipleTreeChartsEachTickedPersonAndLeavesTheLastOneCurrent) {
    ImpostaStampaControlliFinti d;
    d.persone = {{"Nonno /N/", "I1", true}, {"Padre /N/", "I2", true}, {"Figlio /N/", "I3", false}};
    ControlliImpostaStampa = &d;
    TipoGrafico = 3;
    GenerazioniPerPagina = 2;
    CambiaSelezione({.id = "I3"});
    CambiaSelezione({.nome = "Figlio /N/"});
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(disposti.size(), 2);
    EXPECT_EQ(disposti[0].radice, "I1");
    EXPECT_EQ(disposti[1].radice, "I2");
    EXPECT_EQ(IdCorrente, "I2");
    EXPECT_EQ(NomeCorrente, "Padre /N/");
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

TEST_F(ComandoGraficoTest, AStoppedMultipleTreeRestoresTheGenerationsAndTheWindows) {
    ImpostaStampaControlliFinti d;
    d.persone = {{"Nonno /N/", "I1", true}, {"Padre /N/", "I2", true}};
    ControlliImpostaStampa = &d;
    TipoGrafico = 3;
    NumeroGenerazioni = 6;
    GenerazioniPerPagina = 3;
    interrompiAlMonitor = true;
    ComandoGrafico(GraficoCarta);
    EXPECT_TRUE(disposti.isEmpty());
    EXPECT_EQ(NumeroGenerazioni, 6);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Interruzione, 0);
    EXPECT_TRUE(principale.Abilitata());
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

TEST_F(ComandoGraficoTest, SetUpAndSheetsWithoutTheirWindowsSayNotAvailableAndZoomsWait) {
    for (int codice : {60, 62}) {
        SCOPED_TRACE(codice);
        presenter->messages.clear();
        ComandoGrafico(codice);
        EXPECT_EQ(presenter->messageNumbers(), QVector<int>{9701});
    }
    // A zoom with no preview open does nothing.
    for (int codice : {65, 66, 67}) {
        SCOPED_TRACE(codice);
        presenter->messages.clear();
        ComandoGrafico(codice);
        EXPECT_TRUE(presenter->messages.isEmpty());
        EXPECT_EQ(ComandoInAttesa, codice);
    }
    presenter->messages.clear();
    ComandoGrafico(70);
    EXPECT_TRUE(presenter->messages.isEmpty());
    EXPECT_EQ(ComandoInAttesa, 70);
}

TEST_F(ComandoGraficoTest, FitThePageMakesASingleTreeAgainUntilItFitsOnPaperOnly) {
    ImpostaStampaControlliFinti d;
    d.adatta = true;
    ControlliImpostaStampa = &d;
    TipoGrafico = 0;
    CambiaSelezione({.id = "I1"});
    NumeroGenerazioni = 3;
    // The layout finds the chart too large twice, then fitting.
    int troppoGrande = 2;
    PassiGraficoSostituiti().Disponi = [&](quint8, bool& adatta, bool&, bool& multiplo, qint32&, bool& ultimo) {
        disposti.push_back({radice(), adatta, false, multiplo, ultimo, NumeroGenerazioni, principale.Abilitata()});
        PassataAdattamento = troppoGrande-- > 0 ? 1 : 0;
    };
    ComandoGrafico(GraficoCarta);
    ASSERT_EQ(disposti.size(), 3);
    for (const Disposto& x : disposti) {
        EXPECT_TRUE(x.adatta);
        EXPECT_FALSE(x.multiplo);
        EXPECT_TRUE(x.ultimo);
    }
    EXPECT_EQ(PassataAdattamento, 0);
    EXPECT_EQ(ScalaAdattamento, 0.0f);

    // SVG has no sheet to fit: one layout, not fitted.
    disposti.clear();
    troppoGrande = 2;
    ComandoGrafico(GraficoSvg);
    ASSERT_EQ(disposti.size(), 1);
    EXPECT_FALSE(disposti[0].adatta);
    ControlliImpostaStampa = nullptr;
}

// ---- Charts on paper, laid out for real ---------------------------------------------------

// A preview window as the chart command sees it: it only holds its row and state.
struct AnteprimaFinta : VistaAnteprima {
    StatoAnteprima stato;
    StatoAnteprima& Stato() override { return stato; }
    double LarghezzaViewport() const override { return 10000; }
    double AltezzaViewport() const override { return 8000; }
    double LarghezzaPagina() const override { return 20; }
    double AltezzaPagina() const override { return 28; }
    void AbilitaAnteprima(bool) override {}
    void ApplicaZoom(const GeometriaZoom&) override {}
    void ImpostaDidascalia(const QString&) override {}
    void ImpostaSfondo(qint32) override {}
    int Riga() const override { return riga ? riga->Riga() : -1; }
    std::optional<RigaAnteprima> riga;   // the row of the previews' table it holds
    void SospendiCursori(bool) override {}
    CursoreAnteprima LeggiCursore(int) const override { return {}; }
    void ScriviCursore(int, const CursoreAnteprima&) override {}
};

// A five-generation pedigree of I1 (person k has the parents 2k and 2k + 1) charted on an
// A4 sheet without margins, each chart shown in a preview that is kept.
class GraficoCartaTest : public ComandoGraficoTest {
protected:
    void SetUp() override {
        ComandoGraficoTest::SetUp();
        PassiGraficoSostituiti().Disponi = nullptr;
        const auto id = [](int k) { return QStringLiteral("I%1").arg(100 + k); };
        for (int k = 1; k <= 31; ++k)
            Persona(id(k), QStringLiteral("Antenato %1 /Cognome%1/").arg(k), k % 2 ? "F" : "M");
        for (int k = 1; k <= 15; ++k)
            famiglia(QStringLiteral("F%1").arg(100 + k), id(2 * k), id(2 * k + 1), {id(k)});
        Servizi().NuovaAnteprima = [this](const CampiAnteprima& campi) -> VistaAnteprima* {
            vista.riga.reset();
            vista.riga.emplace(Anteprime, &vista, ArchivioCorrente, campi);
            return &vista;
        };
        Stampante = RecordStampante{};
        TipoGrafico = 0;
        LineaAlbero = 0;
        NumeroGenerazioni = 5;
        CambiaSelezione({.id = "I101"});
    }
    void TearDown() override {
        vista.riga.reset();
        RecordAnteprime().clear();
        ControlliImpostaStampa = nullptr;
        ComandoGraficoTest::TearDown();
    }
    struct Estensione {
        qint32 sinistra = INT32_MAX, alto = INT32_MAX, destra = 0, basso = 0;
    };
    static Estensione estensione(const RecordAnteprima& r) {
        Estensione e;
        for (const CasellaAlbero& b : r.Caselle) {
            e.sinistra = std::min(e.sinistra, b.CasellaX);
            e.alto = std::min(e.alto, b.CasellaY);
            e.destra = std::max(e.destra, b.CasellaX + b.LarghezzaCasella);
            e.basso = std::max(e.basso, b.CasellaY + b.AltezzaCasella);
        }
        return e;
    }
    AnteprimaFinta vista;
};

TEST_F(GraficoCartaTest, AFittedChartFillsItsSheetCentredOnTheWayItFitsLarger) {
    ImpostaStampaControlliFinti d;
    d.adatta = true;
    ControlliImpostaStampa = &d;
    for (bool fissato : {false, true}) {
        SCOPED_TRACE(fissato);
        OrientamentoFissato = fissato;
        RecordAnteprime().clear();
        ComandoGrafico(GraficoCarta);
        const RecordAnteprima* r = RecordDiRiga(vista.Riga());
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Caselle.size(), 31u);
        const Estensione e = estensione(*r);
        const double larga = double(e.destra - e.sinistra) / r->LarghezzaStampabile;
        const double alta = double(e.basso - e.alto) / r->AltezzaStampabile;
        // The chart touches the sheet one way and fits the other, on one sheet.
        EXPECT_GE(std::max(larga, alta), 0.9) << larga << " " << alta;
        EXPECT_LE(e.destra, r->LarghezzaStampabile);
        EXPECT_LE(e.basso, r->AltezzaStampabile - 30 * r->DimensioneCarattere);
        // Centred both ways (to a twip or two of rounding).
        EXPECT_NEAR(e.sinistra, r->LarghezzaStampabile - e.destra, 2);
        EXPECT_NEAR(e.alto, qint32(r->AltezzaStampabile - std::ceil(30 * r->DimensioneCarattere)) - e.basso, 2);
        // Five generations side by side are wider than sixteen names are high: free to
        // choose, the sheet is turned; fixed by the user, it stays upright. Either way
        // the printer keeps its own orientation for the next chart.
        EXPECT_EQ(r->Orientamento, fissato ? 1 : 2);
        EXPECT_EQ(r->LarghezzaStampabile, fissato ? 11908 : 16832);
        EXPECT_EQ(Stampante.OrientamentoStampa, 1);
        EXPECT_EQ(Stampante.LarghezzaStampabile, 11908);
        EXPECT_EQ(ScalaAdattamento, 0.0f);
    }
}

TEST_F(GraficoCartaTest, NoBoxOfAChartOnSeveralSheetsCrossesASheetEdge) {
    DimensioneCarattere = 24;
    for (quint8 posizione : {quint8(0), quint8(1), quint8(2)}) {
        SCOPED_TRACE(posizione);
        PosizioneGenerazioni = posizione;
        RecordAnteprime().clear();
        ComandoGrafico(GraficoCarta);
        const RecordAnteprima* r = RecordDiRiga(vista.Riga());
        ASSERT_NE(r, nullptr);
        ASSERT_EQ(r->Caselle.size(), 31u);
        GrigliaFogli g;
        ASSERT_TRUE(CalcolaGriglia(r->Larghezza, r->Altezza, r->LarghezzaStampabile, r->AltezzaStampabile,
                                   r->DimensioneCarattere, g));
        ASSERT_GT(g.Fogli(), 1);
        for (const CasellaAlbero& b : r->Caselle) {
            SCOPED_TRACE(b.IdIndividuo.toStdString());
            // The sheet that holds the box's corner holds all of it, within the chart's sheets.
            bool trovato = false;
            for (qint64 n = 1; n <= g.Fogli() && !trovato; ++n) {
                const LimitiFoglio l = Limiti(g, n);
                if (b.CasellaX < l.Sinistra || b.CasellaX >= l.Destra || b.CasellaY < l.Alto || b.CasellaY >= l.Basso)
                    continue;
                trovato = true;
                EXPECT_LE(b.CasellaX + b.LarghezzaCasella, l.Destra);
                EXPECT_LE(b.CasellaY + b.AltezzaCasella, l.Basso);
            }
            EXPECT_TRUE(trovato);
        }
        // Every parent still meets its children's bar: its stub starts within reach of
        // its generation's boxes and ends on a bar that spans the parent. In rows, across
        // and down swap.
        const bool righe = posizione == 2;
        const auto giro = [righe](const SegmentoLinea& s) {
            return righe ? SegmentoLinea{s[1], s[0], s[3], s[2]} : s;
        };
        const auto lungo = [righe](const CasellaAlbero& b) { return righe ? b.CasellaY : b.CasellaX; };
        const auto attraverso = [righe](const CasellaAlbero& b) { return righe ? b.CasellaX : b.CasellaY; };
        const auto misura = [righe](const CasellaAlbero& b) { return righe ? b.AltezzaCasella : b.LarghezzaCasella; };
        std::vector<SegmentoLinea> linee;
        for (size_t i = 0; i + 1 < r->Linee.size(); ++i) linee.push_back(giro(r->Linee[i]));
        for (const CasellaAlbero& p : r->Caselle) {
            if (p.Generazione >= 4) continue;
            SCOPED_TRACE(p.IdIndividuo.toStdString());
            qint32 fine = 0;
            for (const CasellaAlbero& b : r->Caselle)
                if (b.Generazione == p.Generazione) fine = std::max(fine, lungo(b) + misura(b));
            const bool unita = std::any_of(linee.begin(), linee.end(), [&](const SegmentoLinea& s) {
                if (s[1] != attraverso(p) || s[3] != attraverso(p) || s[0] > fine) return false;
                return std::any_of(linee.begin(), linee.end(), [&](const SegmentoLinea& b) {
                    return b[0] == s[2] && b[2] == s[2] && b[1] <= attraverso(p) && attraverso(p) <= b[3];
                });
            });
            EXPECT_TRUE(unita);
        }
    }
}

}  // namespace
