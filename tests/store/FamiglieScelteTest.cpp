#include "lists/ElenchiFamiglie.h"
#include "store/Condivise.h"
#include "store/Famiglie.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/RelazioniScelte.h"
#include "windows/ScrittureContesto.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class FamiglieScelte : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        for (auto [id, nome, sesso] : {std::tuple{"I1", "Mario /Rossi/", "M"}, {"I2", "Anna /Bianchi/", "F"},
                                       {"I3", "Luca /Rossi/", "M"}, {"I4", "Sara /Rossi/", "F"}, {"I5", "Paolo /Verdi/", "M"},
                                       {"I6", "Giulia /Neri/", "F"}, {"I7", "Bruno /Rossi/", "M"}})
            Persona(id, nome, sesso);
        FinestraRelPrec = &scelta;
    }
    QString famigliaDi(const QString& figlio) {
        return DbArchivio->Scalar("SELECT FamFiglioId FROM RelFigli WHERE IndiId = ?", {figlio}).toString();
    }
    SceltaRelazioniFinta scelta;
};

TEST_F(FamiglieScelte, NaturalParentsAndBirthFamily) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I5", "", {"I4"}, "A");
    FamigliaProva("F3", "", "I6", {"I4"}, "B");
    EXPECT_EQ(ContaGenitoriNaturali("I3"), 2);
    EXPECT_EQ(ContaGenitoriNaturali("I4"), 1);
    EXPECT_EQ(ContaGenitoriNaturali("I7"), 0);
    EXPECT_EQ(FamigliaNascita("I3", ""), "F1");
    EXPECT_EQ(FamigliaNascita("I4", "A"), "F2");
    EXPECT_EQ(PrimoGenitoreNaturale("I4"), "I6");
    EXPECT_EQ(PrimoGenitoreNaturale("I7"), "");
    FamigliaProva("F4", "I7", "", {"I5"}, "A");
    EXPECT_EQ(ContaGenitoriNaturali("I5"), 0);   // an adoptive family only
}

TEST_F(FamiglieScelte, ChildrenOfAFamily) {
    TagDizionario("CHIL", "Figlio", "Child");
    FamigliaProva("F1", "I1", "I2");
    EXPECT_FALSE(ContaFigli("F1"));
    EXPECT_EQ(NomiFigli("F1"), "Figlio: " + VocStr(305) + "\r\n");
    FamigliaProva("F2", "I1", "I2", {"I7", "I4"});
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 2 WHERE IndiId = 'I7'");
    DbArchivio->Execute("UPDATE RelFigli SET OrdineFigli = 1 WHERE IndiId = 'I4'");
    EXPECT_TRUE(ContaFigli("F2"));
    // Parted by commas, none after the last.
    EXPECT_EQ(NomiFigli("F2"), "Figlio: Sara /Rossi/, Bruno /Rossi/\r\n");
}

TEST_F(FamiglieScelte, TheNucleusListsEmpty) {
    NucleoFinto altro, attivo;
    RigaPrincipale prima(FinestrePrincipali, &altro, ArchivioCorrente, {});
    RigaPrincipale seconda(FinestrePrincipali, &attivo, ArchivioCorrente, {});
    IndicePrincipale = seconda.Riga();
    SvuotaListeNucleo();
    EXPECT_EQ(attivo.svuotate, (QVector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(altro.svuotate.isEmpty());
}

TEST_F(FamiglieScelte, TheFamilyRowShowsHusbandThenWife) {
    ElencoFinto famiglie;
    famiglie.archivio = ArchivioCorrente;
    famiglie.riga("F1", {"x", "y", "z", "w"});
    famiglie.riga("F2", {"vecchio", "resta", "z", "w"});
    ElencoFamiglie = &famiglie;
    IscrizioneAvvisi upkeep(ReazioniElencoFamiglie());
    StatoElenchi[10] = 1;
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "", "I6");
    AggiornaRigaFamiglia("F1");
    AggiornaRigaFamiglia("F2");
    EXPECT_EQ(famiglie.righe[0].colonne, (QStringList{"Mario ", "Rossi/", "Anna ", "Bianchi/", "", VocStr(692)}));
    EXPECT_EQ(famiglie.righe[1].colonne, (QStringList{"", "", "Giulia ", "Neri/", "", VocStr(692)}));
}

TEST_F(FamiglieScelte, CrossingAskedAndDeclined) {
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I5", "I6", {"I4", "I7"});
    ui->messageAnswers = {7};
    (void)IncrociaFamiglie("F1", "F2");
    ui->messageAnswers = {6, 7, 7};
    (void)IncrociaFamiglie("F1", "F2");
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{85, 85, 199, 199}));
    EXPECT_TRUE(ui->messages[2].text.contains("Sara /Rossi/"));
    EXPECT_EQ(famigliaDi("I4"), "F2");
    EXPECT_EQ(famigliaDi("I7"), "F2");
}

TEST_F(FamiglieScelte, CrossedChildrenKeepTheirLinkKind) {
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "", "I6", {"I4", "I7"}, "A");
    DbArchivio->Execute("UPDATE RelFigli SET TipoFamId = 'F' WHERE IndiId = 'I7'");
    ui->messageAnswers = {6, 6, 6};
    (void)IncrociaFamiglie("F1", "F2");
    EXPECT_EQ(famigliaDi("I4"), "F1");
    EXPECT_EQ(famigliaDi("I7"), "F1");
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I4'").toString(), "A");
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I7'").toString(), "F");
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I1", "WIFE:20000000:F1:I2", "CHIL:40000000:F1:I4",
                                        "CHIL:50000000:F1:I7"}));
    EXPECT_TRUE(Chiavi("F2").isEmpty());    // its last child left the single-parent family
    EXPECT_EQ(TagCorrente, "INDI");
}

TEST_F(FamiglieScelte, ARefusedChildStaysInItsFamily) {
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F2", "I5", "", {"I2", "I7"});   // I2 is a spouse of F1: refused there
    ui->messageAnswers = {6, 6, 6};
    (void)IncrociaFamiglie("F1", "F2");
    EXPECT_TRUE(ui->messageNumbers().contains(67));
    EXPECT_EQ(famigliaDi("I2"), "F2");
    EXPECT_TRUE(Esiste("F2", 40000000));
    EXPECT_EQ(famigliaDi("I7"), "F1");
}

TEST_F(FamiglieScelte, ASingleParentLinkToAChildWithoutParents) {
    scelta.risposte = {{"", 0}};
    EXPECT_EQ(AggiungiGenitore("I1", "I3", true, 30), EsitoScrittura::Fatto);
    ASSERT_EQ(scelta.richieste.size(), 1);
    EXPECT_EQ(scelta.richieste[0].persona, "I1");
    EXPECT_TRUE(scelta.richieste[0].famiglieConiuge);
    EXPECT_FALSE(scelta.richieste[0].genitoreSingolo);
    // The chooser heads its list by the link's own code.
    EXPECT_EQ(scelta.richieste[0].codiceRelazione, 30);
    EXPECT_EQ(famigliaDi("I3"), "F0");
    EXPECT_EQ(Righe("F0"), (QStringList{"HUSB:10000000:F0:I1", "CHIL:40000000:F0:I3"}));
}

TEST_F(FamiglieScelte, ASingleParentLinkIntoAChosenCoupleFamily) {
    FamigliaProva("F5", "I1", "I2");
    scelta.risposte = {{"F5", 1}};
    const FamigliaScritta legame = AggiungiGenitore("I1", "I3", true, 30);
    EXPECT_EQ(legame, EsitoScrittura::Fatto);
    EXPECT_EQ(legame.famiglia, "F5");
    EXPECT_EQ(famigliaDi("I3"), "F5");
    EXPECT_EQ(Campo("F5", 40000000, "TagTesto").toString(), "I3");
}

TEST_F(FamiglieScelte, AnAdoptionAsksNothingAndTwoNaturalParentsRefuse) {
    EXPECT_EQ(AggiungiGenitore("I1", "I3", false, 31), EsitoScrittura::Fatto);
    EXPECT_TRUE(scelta.richieste.isEmpty());
    EXPECT_EQ(DbArchivio->Scalar("SELECT TipoFamId FROM RelFigli WHERE IndiId = 'I3'").toString(), "A");

    FamigliaProva("F7", "I5", "I6", {"I4"});
    EXPECT_EQ(AggiungiGenitore("I1", "I4", true, 30), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{66});
    EXPECT_TRUE(scelta.richieste.isEmpty());
}

TEST_F(FamiglieScelte, ACancelledChooserWritesNothing) {
    scelta.risposte = {{"", 0, true}};
    EXPECT_EQ(AggiungiGenitore("I1", "I3", true, 30), EsitoScrittura::Rifiutato);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
}

TEST_F(FamiglieScelte, TwoSingleParentFamiliesBecomeOne) {
    FamigliaProva("F1", "", "I2", {"I3"});   // the child's mother
    FamigliaProva("F2", "I1", "", {"I7"});   // the father's own single-parent family
    scelta.risposte = {{"F2", 2}};
    ui->messageAnswers = {6, 6};               // move F2's children, and Bruno
    const FamigliaScritta legame = AggiungiGenitore("I1", "I3", true, 30);
    EXPECT_EQ(legame, EsitoScrittura::Fatto);
    EXPECT_TRUE(scelta.richieste[0].genitoreSingolo);
    EXPECT_EQ(legame.famiglia, "F1");
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I1", "WIFE:20000000:F1:I2", "CHIL:40000000:F1:I3",
                                        "CHIL:50000000:F1:I7"}));
    EXPECT_EQ(famigliaDi("I7"), "F1");
}

// A link from the tree's person node tells the chooser so; from anywhere else it serves
// another window.
TEST_F(FamiglieScelte, TheChooserIsToldWhenThePickServesATreesPersonNode) {
    const struct {
        GenereFinestra attiva;
        const char* tag;
        ChiamanteRelazioni atteso;
    } casi[] = {{Vista::Albero, "INDI", ChiamanteRelazioni::AlberoPersona},
                {Vista::Albero, "FAM", ChiamanteRelazioni::Altro},
                {Elenco(TipoRecord::Indi), "INDI", ChiamanteRelazioni::Altro}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tag);
        scelta.richieste.clear();
        scelta.risposte = {{"", 0}};
        FormAttiva = c.attiva;
        CambiaSelezione({.tag = QString::fromLatin1(c.tag)});
        ScegliRelazione("I1", {.famiglieConiuge = true, .codiceRelazione = 14});
        ASSERT_EQ(scelta.richieste.size(), 1);
        EXPECT_EQ(scelta.richieste[0].chiamante, c.atteso);
    }
    FormAttiva = {};
    CambiaSelezione({.tag = QString()});
}

TEST_F(FamiglieScelte, ASpouseLinkWithoutChosenFamilies) {
    scelta.risposte = {{"", 0}, {"", 0}};
    EXPECT_EQ(AggiungiFiglio("I1", "I2", "", 34, ChiamanteRelazioni::Famiglia), EsitoScrittura::Fatto);
    ASSERT_EQ(scelta.richieste.size(), 2);
    EXPECT_EQ(scelta.richieste[0].persona, "I1");
    EXPECT_EQ(scelta.richieste[1].persona, "I2");
    // Both questions carry the link's code and the window the choice serves.
    for (const auto& r : scelta.richieste) {
        EXPECT_EQ(r.codiceRelazione, 34);
        EXPECT_EQ(r.chiamante, ChiamanteRelazioni::Famiglia);
    }
    auto rs = DbArchivio->OpenRecordset("SELECT IndiId FROM RelConiugi WHERE FamConiugeId = 'F0' ORDER BY rowid");
    QStringList ordine;
    for (; !rs.Eof(); rs.MoveNext()) ordine << rs.Fields(0).toString();
    EXPECT_EQ(ordine, (QStringList{"I2", "I1"}));
    EXPECT_EQ(Righe("F0"), (QStringList{"HUSB:10000000:F0:I1", "WIFE:20000000:F0:I2"}));
}

TEST_F(FamiglieScelte, ASpouseJoinsAFamilyWithChildrenAndIsOfferedTheCrossing) {
    FamigliaProva("F1", "I1", "", {"I3"});
    FamigliaProva("F2", "", "I2", {"I4"});
    scelta.risposte = {{"F1", 2}, {"F2", 2}};
    ui->messageAnswers = {7};                  // no crossing
    const FamigliaScritta legame = AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro);
    EXPECT_EQ(legame, EsitoScrittura::Fatto);
    EXPECT_EQ(legame.famiglia, "F1");
    EXPECT_EQ(Righe("F1").mid(0, 2), (QStringList{"HUSB:10000000:F1:I1", "WIFE:20000000:F1:I2"}));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{85});
    EXPECT_EQ(famigliaDi("I4"), "F2");
}

TEST_F(FamiglieScelte, AChildlessFamilyOfTheFirstIsNotReused) {
    FamigliaProva("F1", "I1", "");
    FamigliaProva("F2", "", "I2", {"I4"});
    scelta.risposte = {{"F1", 2}, {"F2", 2}};
    const FamigliaScritta legame = AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro);
    EXPECT_EQ(legame, EsitoScrittura::Fatto);
    EXPECT_EQ(legame.famiglia, "F2");
    EXPECT_EQ(Righe("F2").first(), "HUSB:10000000:F2:I1");
    EXPECT_EQ(Righe("F1"), QStringList{"HUSB:10000000:F1:I1"});
}

}  // namespace

namespace {

// The relation steps answer through their return value: the shared record and flag are
// left as the caller had them, whatever the outcome.
TEST_F(FamiglieScelte, TheStepsReturnTheirOutcomeAndLeaveTheContextAlone) {
    struct Caso {
        const char* nome;
        std::function<void()> prepara;
        std::deque<SceltaRelazioniFinta::Risposta> risposte;
        std::function<EsitoScrittura()> passo;
        EsitoScrittura::Stato atteso;
        qsizetype domande;   // chooser openings
    };
    const Caso casi[] = {
        {"a spouse link, the first chooser cancelled", {}, {{"", 0, true}},
         [] { return AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro); }, EsitoScrittura::Rifiutato, 1},
        {"a spouse link, the second chooser cancelled", {}, {{"", 0}, {"", 0, true}},
         [] { return AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro); }, EsitoScrittura::Rifiutato, 2},
        {"a spouse link without a chooser", [] { FinestraRelPrec = nullptr; }, {},
         [] { return AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro); }, EsitoScrittura::Rifiutato, 0},
        {"a spouse link of two already a couple", [] { FamigliaProva("F1", "I1", "I2"); },
         {{"", 0}, {"", 0}}, [] { return AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro); }, EsitoScrittura::Rifiutato, 2},
        {"a spouse link made", {}, {{"", 0}, {"", 0}},
         [] { return AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro); }, EsitoScrittura::Fatto, 2},
        {"an adoptive parent of a person without sex", [] { Persona("I8", "Noe /Blu/", QVariant()); },
         {}, [] { return AggiungiGenitore("I8", "I3", false, 31); }, EsitoScrittura::Rifiutato, 0},
        {"a crossing whose last child is refused",
         [this] {
             FamigliaProva("F1", "I1", "I2");
             FamigliaProva("F2", "I5", "", {"I7", "I2"});
             ui->messageAnswers = {6, 6, 6};
         },
         {}, [] { return IncrociaFamiglie("F1", "F2"); }, EsitoScrittura::Rifiutato, 0},
        {"a crossing declined",
         [this] {
             FamigliaProva("F1", "I1", "I2");
             FamigliaProva("F2", "I5", "", {"I7"});
             ui->messageAnswers = {7};
         },
         {}, [] { return IncrociaFamiglie("F1", "F2"); }, EsitoScrittura::Fatto, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM RelConiugi");
        DbArchivio->Execute("DELETE FROM RelFigli");
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'F%'");
        FinestraRelPrec = &scelta;
        scelta.richieste.clear();
        scelta.risposte = c.risposte;
        ui->messageAnswers.clear();
        if (c.prepara) c.prepara();
        CambiaSelezione({.id = "X9"});
        EsitoAnnullato = 0;
        EXPECT_EQ(c.passo(), c.atteso);
        EXPECT_EQ(scelta.richieste.size(), c.domande);
        EXPECT_EQ(IdCorrente, "X9");
        EXPECT_EQ(EsitoAnnullato, 0);
    }
    FinestraRelPrec = nullptr;
}

// Each person of a spouse link is asked about by name, and the family chosen for the second
// is the one the first joins.
TEST_F(FamiglieScelte, TheChooserIsAskedAboutEachPersonAndItsFamilyIsUsed) {
    FamigliaProva("F4", "", "I2");
    CambiaSelezione({.id = "X9"});
    scelta.risposte = {{"", 0}, {"F4", 2}};
    const FamigliaScritta legame = AggiungiFiglio("I1", "I2", "", 14, ChiamanteRelazioni::Altro);
    EXPECT_EQ(legame, EsitoScrittura::Fatto);
    ASSERT_EQ(scelta.richieste.size(), 2);
    EXPECT_EQ(scelta.richieste[0].persona, "I1");
    EXPECT_EQ(scelta.richieste[1].persona, "I2");
    EXPECT_EQ(legame.famiglia, "F4");
    EXPECT_EQ(Righe("F4"), (QStringList{"HUSB:10000000:F4:I1", "WIFE:20000000:F4:I2"}));
}

}  // namespace
