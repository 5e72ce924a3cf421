#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/RigheSelettore.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RigheSelettore : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        eventi.archivio = ArchivioCorrente;
        FormSelHORS[4] = &eventi;
        StatoElenchi[4] = 1;
    }
    ElencoFinto eventi;
};

// ---- IntestaSelettore ---------------------------------------------------------------

TEST_F(RigheSelettore, HeadersAndTooltipsOfEachWindow) {
    ElencoFinto persone, famiglie;
    ElencoIndividui = &persone;
    ElencoFamiglie = &famiglie;
    DizionarioFinto dizionario;
    FinestraTags = &dizionario;
    StatoElenchi[9] = StatoElenchi[10] = StatoElenchi[11] = 2;

    IntestaSelettore(9);
    EXPECT_EQ(persone.intestazioni.values(),
              (QStringList{NomeTag("NAME"), NomeTag("SURN"), VocStr(493), NomeTag("SEX"), VocStr(494)}));
    EXPECT_EQ(persone.suggerimenti.keys(), (QList<int>{1, 2, 3, 4, 6, 7, 8, 9, 11, 12, 13, 15}));
    EXPECT_EQ(persone.suggerimenti[13], VocStr(483));
    EXPECT_EQ(persone.suggerimenti[15], VocStr(127));
    EXPECT_EQ(persone.testo1, VocStr(34));

    IntestaSelettore(10);
    EXPECT_EQ(famiglie.intestazioni.value(0), NomeTag("NAME") + " " + NomeTag("HUSB"));
    EXPECT_EQ(famiglie.intestazioni.value(3), NomeTag("SURN") + " " + NomeTag("WIFE"));
    EXPECT_EQ(famiglie.intestazioni.value(5), VocStr(494));
    EXPECT_EQ(famiglie.suggerimenti.keys(), (QList<int>{1, 3, 4, 5, 6, 7, 9}));
    EXPECT_EQ(famiglie.suggerimenti[5], VocStr(192));

    IntestaSelettore(4);
    EXPECT_EQ(eventi.intestazioni.values(), (QStringList{NomeTag("TYPE"), NomeTag("DATE"), VocStr(493), VocStr(494)}));

    IntestaSelettore(11);
    EXPECT_EQ(dizionario.intestazioni.values(), (QStringList{VocStr(474), VocStr(475), NomeTag("TYPE")}));
    EXPECT_EQ(dizionario.suggerimenti.value(5), VocStr(480));
    EXPECT_FALSE(dizionario.suggerimenti.contains(6));
    for (const QString& t : persone.intestazioni) EXPECT_FALSE(t.isEmpty());
}

TEST_F(RigheSelettore, AWindowNotLoadedIsNotDressed) {
    ElencoFinto fonti;
    FormSelHORS[1] = &fonti;
    IntestaSelettore(1);
    EXPECT_TRUE(fonti.intestazioni.isEmpty());
    EXPECT_TRUE(fonti.suggerimenti.isEmpty());
}

// ---- Rows after a save ------------------------------------------------------------

TEST_F(RigheSelettore, AnEventWithoutTitleOrDateIsUndefinedTwice) {
    const int r = AggiungiRigaSelettore(4, "", "E7");
    ASSERT_EQ(r, 0);
    EXPECT_EQ(eventi.righe[0].chiave, "E7");
    EXPECT_EQ(eventi.righe[0].colonne.mid(0, 4), (QStringList{"Non definito", "Non definito", "E7", VocStr(90)}));
    EXPECT_EQ(eventi.giorni.value({"E7", 1}), std::nullopt);
}

TEST_F(RigheSelettore, AnEventsDateShowsTheFillersFormAndKeepsTheDay) {
    CodiceLocale = "0409";
    const double giorno = 45356;   // 5 March 2024
    AggiungiRigaSelettore(4, "Carestia", "E8", giorno);
    EXPECT_EQ(eventi.colonna("E8", 1), FormatoGregoriano(giorno, QString()));
    EXPECT_EQ(eventi.colonna("E8", 1), "Tuesday 5 Mar 2024");
    EXPECT_EQ(eventi.giorni.value({"E8", 1}), std::optional<double>(giorno));
}

TEST_F(RigheSelettore, TheOtherKindsGetIdAndNewState) {
    ElencoFinto note;
    note.archivio = ArchivioCorrente;
    FormSelHORS[2] = &note;
    StatoElenchi[2] = 1;
    AggiungiRigaSelettore(2, "Una nota", "N3");
    EXPECT_EQ(note.righe[0].colonne.mid(0, 3), (QStringList{"Una nota", "N3", VocStr(90)}));
}

TEST_F(RigheSelettore, AnIdAlreadyListedUpdatesItsRow) {
    eventi.riga("E1", {"Vecchio", "Non definito", "E1", ""});
    AggiungiRigaSelettore(4, "Nuovo titolo", "e1", 45356);
    ASSERT_EQ(eventi.NumeroRighe(), 1);
    EXPECT_EQ(eventi.colonna("E1", 0), "Nuovo titolo");
    EXPECT_EQ(eventi.colonna("E1", 3), VocStr(90));
}

TEST_F(RigheSelettore, ListsOfAnotherArchiveOrNotLoadedAreLeftAlone) {
    eventi.archivio = "/altro/Archivio.rdb";
    EXPECT_EQ(AggiungiRigaSelettore(4, "Carestia", "E8"), -1);
    eventi.archivio = ArchivioCorrente;
    StatoElenchi[4] = 0;
    EXPECT_EQ(AggiungiRigaSelettore(4, "Carestia", "E8"), -1);
    StatoElenchi[4] = 1;
    eventi.archivio = "/altro/Archivio.rdb";
    eventi.riga("E1", {"Vecchio"});
    AggiornaRigaSelettore(4, "E1", "Nuovo", 3);
    EXPECT_EQ(eventi.NumeroRighe(), 1);
    EXPECT_EQ(eventi.colonna("E1", 0), "Vecchio");
}

TEST_F(RigheSelettore, AChangedRowShowsItsTitleAndTheChangedState) {
    eventi.riga("E1", {"Vecchio", "x", "E1", ""});
    eventi.riga("E2", {"Altro", "y", "E2", ""});
    AggiornaRigaSelettore(4, "E2", "", 3);
    EXPECT_EQ(eventi.selezionata, 1);
    EXPECT_EQ(eventi.colonna("E2", 0), "Non definito");
    EXPECT_EQ(eventi.colonna("E2", 3), VocStr(692));
    const auto prima = eventi.righe;
    AggiornaRigaSelettore(4, "E9", "Mai visto", 3);
    EXPECT_EQ(eventi.NumeroRighe(), 2);
    EXPECT_EQ(eventi.selezionata, 1);
    for (int i = 0; i < 2; ++i) EXPECT_EQ(eventi.righe[i].colonne, prima[i].colonne);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(RigheSelettore, ButtonsComeOnOnlyWhenOpenAndSelectWereOff) {
    eventi.riga("E1");
    AggiornaPulsantiSelettore(4);
    EXPECT_TRUE(eventi.modiPulsanti.isEmpty());
    eventi.pulsanti[4] = eventi.pulsanti[5] = false;
    AggiornaPulsantiSelettore(4);
    EXPECT_EQ(eventi.modiPulsanti, QVector<int>{0});
    EXPECT_EQ(ArchivioModificato, 0);
    StatoElenchi[4] = 2;
    eventi.archivio = "/altro/Archivio.rdb";
    AggiornaPulsantiSelettore(4);
    EXPECT_EQ(eventi.modiPulsanti, QVector<int>{0});
    EXPECT_EQ(ArchivioModificato, 1);
}

// ---- BarraRiempimento ----------------------------------------------------------------

TEST_F(RigheSelettore, TheBarShowsAboveAHundredRecords) {
    PrincipaleFinto domo;
    FinestraDomo = &domo;
    struct Caso {
        int contatore;
        bool barra;
        int passo;
    };
    const Caso casi[] = {{100, false, 6}, {101, true, 6}, {8, false, 0}, {1700, true, 100}, {8500, true, 500}};
    for (const Caso& c : casi) {
        Contatore("NumAvvenimenti", c.contatore);
        domo.avanzamento = false;
        domo.barraStato = true;
        domo.massimo = 0;
        EXPECT_EQ(BarraRiempimento(4, true), c.passo) << c.contatore;
        EXPECT_EQ(domo.avanzamento, c.barra) << c.contatore;
        EXPECT_EQ(domo.barraStato, !c.barra) << c.contatore;
        EXPECT_EQ(domo.massimo, c.barra ? c.contatore : 0) << c.contatore;
        EXPECT_EQ(DisposizioneInCorso, 0);
    }
    Contatore("NumIndividui", 101);
    Contatore("NumFamiglie", 8);
    EXPECT_EQ(BarraRiempimento(9, true), 6);
    EXPECT_EQ(BarraRiempimento(10, true), 0);

    EXPECT_EQ(BarraRiempimento(4, false), 0);
    EXPECT_FALSE(domo.avanzamento);
    EXPECT_TRUE(domo.barraStato);
    EXPECT_DOUBLE_EQ(domo.valore, 0.0001);
}

TEST_F(RigheSelettore, AStatusBarHiddenThroughTheViewMenuStaysHidden) {
    PrincipaleFinto domo;
    FinestraDomo = &domo;
    domo.barraStatoScelta = false;
    domo.barraStato = false;
    Contatore("NumAvvenimenti", 500);
    BarraRiempimento(4, true);
    EXPECT_TRUE(domo.avanzamento);
    BarraRiempimento(4, false);
    EXPECT_FALSE(domo.avanzamento);
    EXPECT_FALSE(domo.barraStato);
}

TEST_F(RigheSelettore, ACounterThatCannotBeReadIsReportedAndGivesNoStep) {
    PrincipaleFinto domo;
    FinestraDomo = &domo;
    DbArchivio->Execute("UPDATE Principale SET NumAvvenimenti = NULL");
    EXPECT_EQ(BarraRiempimento(4, true), 0);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_FALSE(domo.avanzamento);
    EXPECT_EQ(DisposizioneInCorso, 0);
}

}  // namespace
