#include "dates/NomiDate.h"
#include "forms/ElenchiProva.h"
#include "lists/ElenchiAltri.h"
#include "platform/jet/Jet.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Guida.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/fmSelHORS.h"
#include "ui/windows/fmGuida.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"
#include "windows/Selezione.h"

#include <QAction>
#include <QHeaderView>
#include <QTextBrowser>
#include <QTextEdit>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class SelHORS : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
        ListaVuota = 0;
        for (int k = 0; k <= 8; ++k) apritoriPrima[size_t(k)] = Apritori()[size_t(k)];
    }
    void TearDown() override {
        ScaricaElenchi();
        for (int k = 0; k <= 8; ++k) Apritori()[size_t(k)] = apritoriPrima[size_t(k)];
        StoreFixture::TearDown();
    }
    void evento(const QString& id, const QString& tipo, double giorno) {
        Riga(id, "TYPE", 10000000, {}, tipo);
        Riga(id, "DATE", 20000000, {}, "!!data");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = ? AND TagKey = 20000000", {giorno, id});
    }
    void fonti() {
        Riga("S1", "TITL", 10000000, {}, "Registro dei battesimi");
        Riga("S2", "TITL", 10000000, {}, "Anagrafe");
    }
    QString archivio;
    std::array<Apritore, 9> apritoriPrima;
};

TEST_F(SelHORS, TheColumnsAndTheWidthOfEachKind) {
    const float tpp = TwipPerPixelSchermo();
    struct Caso {
        int tipo;
        QVector<int> larghezze;
        int finestra;
    };
    const Caso casi[] = {{4, {3100, 2750, 900, 900}, 8200}, {1, {4000, 900, 900}, 6400}, {8, {4000, 900, 900}, 6400}};
    for (const Caso& c : casi) {
        fmSelHORS f(c.tipo);
        ASSERT_EQ(f.Modello()->columnCount(), c.larghezze.size()) << c.tipo;
        for (int k = 0; k < c.larghezze.size(); ++k)
            EXPECT_NEAR(f.ListView1->columnWidth(k) * tpp, c.larghezze[k], tpp) << c.tipo << " " << k;
        EXPECT_NEAR(f.width() * tpp, c.finestra, tpp) << c.tipo;
        EXPECT_EQ(f.windowTitle(), NomeTipoRecord(c.tipo));
        EXPECT_FALSE(f.Buttons[3]->icon().isNull());
        EXPECT_EQ(f.objectName(), NomeFinestra(Elenco(c.tipo)));
    }
}

TEST_F(SelHORS, BrowsingAKindAndItsRowClick) {
    fonti();
    QVector<int> a;
    ApriElencoProva(1, [&](FinestraElenco* f) {
        EXPECT_EQ(f->windowTitle(), QString("2 %1 %2").arg(VocStr(248), archivio));
        EXPECT_EQ(ChiaviVista(f), (QStringList{"S2", "S1"}));
        a = Accesi(f);
        ClicRiga(f, "S1");
        EXPECT_EQ(IdCorrente, "S1");
        EXPECT_EQ(SelezioneScelta[0], "S1");
        EXPECT_EQ(ui->panels.value(3), "S1");
        EXPECT_EQ(f->Modello()->headerData(1, Qt::Horizontal).toString(), VocStr(493));
    });
    EXPECT_EQ(a, (QVector<int>{1, 3, 4, 6, 7, 9}));
    EXPECT_EQ(StatoElenchi[1], 2);
    EXPECT_TRUE(PilaFinestre.empty());
}

TEST_F(SelHORS, AnEmptyKindBrowsesEmptyAndStillChooses) {
    struct Caso {
        quint8 segue;
        QVector<int> accesi;
    };
    const Caso casi[] = {{1, {3, 9}}, {0, {3, 5, 9}}};
    for (const Caso& c : casi) {
        ImpostaSelezioneSegueLista(c.segue);
        QVector<int> a;
        QString titolo;
        ApriElencoProva(0, [&](FinestraElenco* f) {
            a = Accesi(f);
            titolo = f->windowTitle();
        });
        EXPECT_EQ(a, c.accesi) << int(c.segue);
        EXPECT_TRUE(titolo.startsWith("0 "));
        EXPECT_EQ(ListaVuota, 1);
    }
}

// The close box hands its outcome on at once: cancelled only while a family editor that
// opened the list waits for the choice. The list is kept for the next showing, which
// starts with no outcome.
TEST_F(SelHORS, TheCloseBoxCancelsOnlyForAWaitingFamilyEditor) {
    fonti();
    for (bool famiglia : {false, true, false}) {
        EsitoAnnullato = 0;
        FinestraElenco* lista = nullptr;
        // The helper ends the showing by the close box.
        ApriElencoProva(1, [&lista](FinestraElenco* f) { lista = f; }, famiglia ? TipoRecord::Fam : -1);
        EXPECT_EQ(EsitoAnnullato, famiglia ? 1 : 0) << famiglia;
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista, ElencoSelezione(1));
        EXPECT_FALSE(lista->Esito().annullato.has_value()) << famiglia;
    }
}

TEST_F(SelHORS, TheEventListShowsOneDateFormAndSortsByTheDay) {
    const double nozze = jet::DaySerial(1900, 5, 3), alluvione = jet::DaySerial(1888, 11, 20);
    evento("E1", "Nozze", nozze);
    evento("E2", "Alluvione", alluvione);
    const double dopo = jet::DaySerial(2001, 2, 3);
    QStringList perData;
    QString nome, data;
    ApriElencoProva(4, [&](FinestraElenco* f) {
        // A record saved meanwhile: its row takes the same form of date.
        Riga("E3", "TYPE", 10000000, {}, "Terremoto");
        AggiungiRigaSelettore(4, "Terremoto", "E3", dopo);
        data = f->Testo(f->RigaDaChiave("E3"), colonne::kEventoData);
        ClicIntestazione(f->ListView1->header(), colonne::kEventoData);
        perData = ChiaviVista(f);
        ClicRiga(f, "E1");
        LeggiSelezione();
        nome = NomeCorrente;
    });
    EXPECT_EQ(data, FormatoGregoriano(dopo, QString()));
    EXPECT_EQ(perData, (QStringList{"E2", "E1", "E3"}));
    EXPECT_EQ(nome, "Nozze in data " + FormatoGregoriano(nozze, QString()));
    EXPECT_EQ(IdCorrente, "E1");
}

TEST_F(SelHORS, ADoubleClickOpensWhenBrowsingAndHandsBackWhenChoosing) {
    fonti();
    int aperture = 0;
    Apertura aperta;
    Apritori()[1] = [&](const Apertura& a) {
        ++aperture;
        aperta = a;
        return EsitoFinestra{};
    };
    bool visibile = true;
    ApriElencoProva(1, [&](FinestraElenco* f) {
        DoppioClicRiga(f, "S1");
        visibile = f->isVisible();
    });
    EXPECT_EQ(aperture, 1);
    EXPECT_FALSE(visibile);
    EXPECT_EQ(IdCorrente, "S1");
    EXPECT_EQ(aperta.modo, ModoFinestra::Record);
    EXPECT_EQ(aperta.id, "S1");   // the row clicked
    EXPECT_TRUE(aperta.Intero());
    EXPECT_EQ(aperta.tag, "SOUR");

    ImpostaSelezioneSegueLista(0);
    // An editor waits for a source: its pick, which writes nothing.
    const qint64 righe = Conta("SELECT COUNT(*) FROM Dati");
    ApriElencoProva(
        1, [&](FinestraElenco* f) { DoppioClicRiga(f, "S2"); }, TipoRecord::Note,
        LegameInAttesa{.selettore = 1, .elenco = 1, .alChiamante = true});
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(StatoElenchi[1], 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righe);
    EXPECT_EQ(IdCorrente, "S2");
}

// "Apri" hands the editor what it is to show: the row chosen, opened as it is, with the
// list's record tag, whatever record and tag were current before.
TEST_F(SelHORS, TheOpenButtonHandsTheEditorTheChosenRowAndTheKindsTag) {
    fonti();
    evento("E1", "Guerra", 2400000);
    struct Caso {
        int tipo;
        QString id, tag;
    } casi[] = {{1, "S2", "SOUR"}, {1, "S1", "SOUR"}, {4, "E1", "_HIST"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.toStdString());
        std::optional<Apertura> data;
        Apritori()[size_t(c.tipo)] = [&](const Apertura& a) {
            data = a;
            return EsitoFinestra{};
        };
        Seleziona("I9");
        SelezionaTag("INDI");
        ApriElencoProva(c.tipo, [&](FinestraElenco* f) {
            ClicRiga(f, c.id);
            f->Buttons[f->IndicePulsante("APRI")]->trigger();
        });
        ASSERT_TRUE(data.has_value());
        EXPECT_EQ(data->id, c.id);
        EXPECT_EQ(data->modo, ModoFinestra::Record);
        EXPECT_EQ(data->tag, c.tag);
    }
}

TEST_F(SelHORS, DeletingFromTheToolbarTakesTheRowAway) {
    fonti();
    QStringList restano;
    ApriElencoProva(1, [&](FinestraElenco* f) {
        ClicRiga(f, "S1");
        ui->messageAnswers = {6};            // yes, delete it
        f->PremiPulsante(6);
        restano = ChiaviVista(f);
    });
    EXPECT_EQ(restano, QStringList{"S2"});
    EXPECT_TRUE(Chiavi("S1").isEmpty());
}

TEST_F(SelHORS, AfterALanguageChangeALoadedListShowsTheBareKindNameUntilItsNextShowing) {
    fonti();
    ApriElencoProva(1, [](FinestraElenco*) {});
    FinestraElenco* f = ElencoSelezione(1);
    ASSERT_NE(f, nullptr);
    ImpostaPulsantiTipo(1);
    EXPECT_EQ(f->windowTitle(), VocStr(248));
    QString titolo;
    ApriElencoProva(1, [&](FinestraElenco* g) { titolo = g->windowTitle(); });
    EXPECT_EQ(titolo, QString("2 %1 %2").arg(VocStr(248), archivio));
}

TEST_F(SelHORS, ALowWindowGrowsTo2000Twips) {
    fonti();
    const float tpp = TwipPerPixelSchermo();
    ApriElencoProva(1, [&](FinestraElenco* f) {
        f->resize(500, 60);
        QApplication::processEvents();
        EXPECT_NEAR(f->height() * tpp, 2000, tpp);
        EXPECT_NEAR(f->ListView1->height() * tpp, 1100, tpp);
    });
}

}  // namespace

namespace {

// F1 opens each list's own page, which the help folder holds.
TEST_F(SelHORS, F1OpensTheListsHelpPage) {
    fonti();
    struct Caso {
        int tipo;
        QString pagina, testo;
    };
    const Caso casi[] = {{1, "fmSelHORS.htm", "Gli elenchi di fonti"}, {10, "fmSelFam.htm", "L'elenco delle famiglie"}};
    for (const Caso& c : casi) {
        ApriElencoProva(c.tipo, [&](FinestraElenco* f) { QTest::keyClick(f->ListView1, Qt::Key_F1); });
        fmGuida* g = fmGuida::Istanza();
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->PaginaCorrente(), CartellaGuida() + "/" + c.pagina);
        EXPECT_TRUE(g->Browser1->toPlainText().contains(c.testo)) << qPrintable(c.pagina);
        g->close();
    }
}

}  // namespace
