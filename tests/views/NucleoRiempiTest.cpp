#include "shell/Cronologia.h"
#include "store/Condivise.h"
#include "support/NucleoProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "views/NucleoRiempi.h"
#include "windows/Condivise.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class NucleoRiempi : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        auto p = std::make_unique<ScriptedPresenter>();
        turni = p.get();
        precedente_ = installPresenter(std::move(p));
    }
    void TearDown() override {
        riga_.reset();
        FinestrePrincipali.Azzera();
        installPresenter(std::move(precedente_));
        StoreFixture::TearDown();
    }
    ScriptedPresenter* turni = nullptr;
    std::unique_ptr<Presenter> precedente_;
    // A spouse of a family, at that place among the person's own spouse families.
    static void coniuge(const QString& persona, const QString& famiglia, int ordine) {
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)",
                            {persona, famiglia, ordine});
    }
    // A child of a family: its place among the children, and the family's place among
    // the child's families of parents.
    static void figlio(const QString& persona, const QString& famiglia, int ordineFigli, int ordineGenitori = 1) {
        DbArchivio->Execute(
            "INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli, OrdineGenitori) VALUES (?, ?, ?, ?)",
            {persona, famiglia, ordineFigli, ordineGenitori});
    }
    // Fills the nucleus of a person into a fresh window of the current archive.
    void riempi(const QString& persona, const QString& archivio = QString()) {
        riga_ = std::make_unique<RigaPrincipale>(FinestrePrincipali, &nucleo,
                                                 archivio.isEmpty() ? ArchivioCorrente : archivio,
                                                 CampiPrincipale{persona, 1});
        IndicePrincipale = riga_->Riga();
        CambiaSelezione({.id = persona});
        PrincipaleRiempi();
    }
    NucleoRegistrato nucleo;
    std::unique_ptr<RigaPrincipale> riga_;
};

TEST_F(NucleoRiempi, APersonWithoutFamiliesStandsAloneSelected) {
    Persona("I1", "Mario /Rossi/", "M");
    riempi("I1");
    EXPECT_EQ(nucleo.ids(1), QStringList{"I1"});
    EXPECT_EQ(nucleo.icone(1), QVector<int>{kIconaPersona});
    EXPECT_EQ(nucleo.parenti[1][0].nome, "Mario /Rossi/");
    EXPECT_EQ(nucleo.selezionate.value(1, -1), 0);
    for (int l : {0, 2, 3, 4, 5, 6}) EXPECT_TRUE(nucleo.ids(l).isEmpty()) << l;
    EXPECT_TRUE(turni->messages.isEmpty());
}

TEST_F(NucleoRiempi, TheNucleusIsOfThePersonGivenWhateverTheSelection) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Bianchi/", "F");
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    riga_ = std::make_unique<RigaPrincipale>(FinestrePrincipali, &nucleo, ArchivioCorrente, CampiPrincipale{"I2", 1});
    IndicePrincipale = riga_->Riga();
    CambiaSelezione({.id = "I1"});
    PrincipaleRiempi(QStringLiteral("I2"));
    EXPECT_EQ(nucleo.ids(1), QStringList{"I2"});
    EXPECT_EQ(nucleo.ids(2), QStringList{"I1"});
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_TRUE(turni->messages.isEmpty());
}

// I1 married I2 (family F1, first) and I5 (F2, second). F1 has I4 and I3 in the order
// 1 I3, 2 I4; F2 has I6. I2 is the second child of F3 (I7 and I8), whose first child is
// I9; I5 has no parents.
void dueFamiglie() {
    for (auto [id, nome, sesso] : {std::tuple{"I1", "Mario /Rossi/", "M"}, {"I2", "Anna /Bianchi/", "F"},
                                   {"I3", "Luca /Rossi/", "M"}, {"I4", "Sara /Rossi/", "F"}, {"I5", "Giulia /Neri/", "F"},
                                   {"I6", "Piero /Rossi/", "M"}, {"I7", "Carlo /Bianchi/", "M"},
                                   {"I8", "Rosa /Verdi/", "F"}, {"I9", "Ugo /Bianchi/", "M"}})
        Persona(id, nome, sesso);
}

TEST_F(NucleoRiempi, TwoSpouseFamiliesInTheirOrder) {
    dueFamiglie();
    coniuge("I1", "F2", 2);
    coniuge("I5", "F2", 1);
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    figlio("I4", "F1", 2);
    figlio("I6", "F2", 1);
    figlio("I3", "F1", 1);
    coniuge("I7", "F3", 1);
    coniuge("I8", "F3", 1);
    figlio("I2", "F3", 2);
    figlio("I9", "F3", 1);
    riempi("I1");
    EXPECT_EQ(nucleo.ids(0), (QStringList{"I3", "I4", "I6"}));
    EXPECT_EQ(nucleo.icone(0), (QVector<int>(3, kIconaFiglio)));
    EXPECT_EQ(nucleo.ids(1), QStringList{"I1"});
    // The spouse's brother by his place in the family, the spouse, then the spouse
    // whom no family has as a child.
    EXPECT_EQ(nucleo.ids(2), (QStringList{"I9", "I2", "I5"}));
    EXPECT_EQ(nucleo.icone(2), (QVector<int>{kIconaFratello, kIconaAncora, kIconaAncora}));
    EXPECT_EQ(nucleo.ids(5), QStringList{"I7"});
    EXPECT_EQ(nucleo.ids(6), QStringList{"I8"});
    EXPECT_EQ(nucleo.icone(5), QVector<int>{kIconaAncora});
    EXPECT_TRUE(nucleo.ids(3).isEmpty());
    EXPECT_TRUE(nucleo.ids(4).isEmpty());
    EXPECT_EQ(nucleo.selezionate.value(1, -1), 0);
    EXPECT_TRUE(turni->messages.isEmpty());
}

TEST_F(NucleoRiempi, AChildOfTwoOfThePersonsFamiliesIsListedOnce) {
    dueFamiglie();
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    coniuge("I1", "F2", 2);
    coniuge("I5", "F2", 1);
    figlio("I3", "F1", 1);
    figlio("I4", "F1", 2);
    figlio("I3", "F2", 1, 2);
    figlio("I6", "F2", 2);
    riempi("I1");
    EXPECT_EQ(nucleo.ids(0), (QStringList{"I3", "I4", "I6"}));
}

TEST_F(NucleoRiempi, ParentsWithTheirBrothersAndSistersAndTheSiblingsOfThePerson) {
    // I1 is the second child of F0 (I10, I11); I10 is a child of F9 with his sister I12;
    // I13 is I1's elder sister.
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I10", "Aldo /Rossi/", "M");
    Persona("I11", "Elsa /Neri/", "F");
    Persona("I12", "Ida /Rossi/", "F");
    Persona("I13", "Nina /Rossi/", "F");
    coniuge("I10", "F0", 1);
    coniuge("I11", "F0", 1);
    figlio("I13", "F0", 1);
    figlio("I1", "F0", 2);
    figlio("I12", "F9", 1);
    figlio("I10", "F9", 2);
    riempi("I1");
    EXPECT_EQ(nucleo.ids(1), (QStringList{"I13", "I1"}));
    EXPECT_EQ(nucleo.icone(1), (QVector<int>{kIconaFratello, kIconaPersona}));
    EXPECT_EQ(nucleo.selezionate.value(1, -1), 1);
    EXPECT_EQ(nucleo.ids(3), (QStringList{"I12", "I10"}));
    EXPECT_EQ(nucleo.icone(3), (QVector<int>{kIconaFratello, kIconaAncora}));
    EXPECT_EQ(nucleo.ids(4), QStringList{"I11"});
    EXPECT_EQ(nucleo.icone(4), QVector<int>{kIconaAncora});
}

TEST_F(NucleoRiempi, AParentOfUnknownSexAndHisSiblingsHaveNoList) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I10", "Aldo /Rossi/", "U");
    Persona("I11", "Elsa /Neri/", "f");   // the sex compares without regard to case
    Persona("I12", "Ida /Rossi/", "F");
    coniuge("I10", "F0", 1);
    coniuge("I11", "F0", 1);
    figlio("I1", "F0", 1);
    figlio("I10", "F9", 1);
    figlio("I12", "F9", 2);
    riempi("I1");
    EXPECT_EQ(nucleo.ids(4), QStringList{"I11"});
    for (int l : {3, 5, 6}) EXPECT_TRUE(nucleo.ids(l).isEmpty()) << l;
    for (int l = 0; l < 7; ++l) EXPECT_FALSE(nucleo.ids(l).contains("I12")) << l;
}

TEST_F(NucleoRiempi, TwoSpousesWhoAreSistersShareOneFather) {
    Persona("I1", "Mario /Rossi/", "M");
    Persona("I2", "Anna /Bianchi/", "F");
    Persona("I3", "Bice /Bianchi/", "F");
    Persona("I7", "Carlo /Bianchi/", "M");
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    coniuge("I1", "F2", 2);
    coniuge("I3", "F2", 1);
    coniuge("I7", "F3", 1);
    figlio("I2", "F3", 1);
    figlio("I3", "F3", 2);
    riempi("I1");
    EXPECT_EQ(nucleo.ids(5), QStringList{"I7"});
    EXPECT_EQ(nucleo.ids(2), (QStringList{"I2", "I3"}));
}

TEST_F(NucleoRiempi, RefillingAnEmptiedWindowGivesTheSameLists) {
    dueFamiglie();
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    figlio("I3", "F1", 1);
    coniuge("I7", "F3", 1);
    coniuge("I8", "F3", 1);
    figlio("I2", "F3", 2);
    figlio("I9", "F3", 1);
    riempi("I1");
    const auto prima = nucleo.parenti;
    ASSERT_FALSE(prima.isEmpty());
    for (int l = 0; l < 7; ++l) nucleo.SvuotaLista(l);
    PrincipaleRiempi();
    ASSERT_EQ(nucleo.parenti.keys(), prima.keys());
    for (int l : prima.keys()) {
        EXPECT_EQ(nucleo.ids(l).join(","), QStringList([&] {
                      QStringList s;
                      for (const auto& p : prima[l]) s << p.id;
                      return s;
                  }()).join(","))
            << l;
    }
}

TEST_F(NucleoRiempi, AnIdWithAnApostropheIsFoundLikeAnyOther) {
    Persona("I'1", "Gianni /D'Amico/", "M");
    Persona("I'2", "Lia /D'Amico/", "F");
    coniuge("I'1", "F'1", 1);
    figlio("I'2", "F'1", 1);
    Persona("I3", "Eva /Neri/", "F");
    coniuge("I3", "F'1", 1);
    riempi("I'1");
    EXPECT_EQ(nucleo.ids(0), QStringList{"I'2"});
    EXPECT_EQ(nucleo.ids(2), QStringList{"I3"});
    EXPECT_EQ(nucleo.parenti[1][0].nome, "Gianni /D'Amico/");
    EXPECT_TRUE(turni->messages.isEmpty());
}

TEST_F(NucleoRiempi, ADeletedPersonShowsHisRowAlone) {
    coniuge("I1", "F1", 1);   // relation rows left behind by a deletion
    riempi("I1");
    ASSERT_EQ(nucleo.ids(1), QStringList{"I1"});
    EXPECT_EQ(nucleo.parenti[1][0].nome, "");
    EXPECT_EQ(nucleo.icone(1), QVector<int>{kIconaPersona});
    EXPECT_EQ(nucleo.selezionate.value(1, -1), 0);
}

TEST_F(NucleoRiempi, TheVisitIsRecorded) {
    Persona("I1", "Mario /Rossi/", "M");
    riempi("I1");
    const auto voci = VociCronologia();
    ASSERT_FALSE(voci.isEmpty());
    EXPECT_EQ(voci.last().id, "I1");
    EXPECT_EQ(voci.last().tag, "");
}

TEST_F(NucleoRiempi, AWindowOfAnArchiveWhoseUpgradeIsRefusedStaysEmpty) {
    const QString nuovo = ArchivioCorrente;
    Persona("I1", "Mario /Rossi/", "M");   // the same ID in the archive open now
    const QString vecchio = env.copyModule("Vecchio.rdb");
    {
        auto db = WsArchivio.OpenDatabase(vecchio, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {"6.5.880"});
        db->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES ('Vecchio /Nome/', 'I1', 'M')");
        db->Close();
    }
    turni->messageAnswers = {7};   // no to the upgrade
    riempi("I1", vecchio);
    EXPECT_TRUE(turni->messageNumbers().contains(31));
    for (int l = 0; l < 7; ++l) EXPECT_TRUE(nucleo.ids(l).isEmpty()) << l;
    ASSERT_TRUE(DbArchivio);
    EXPECT_EQ(DbArchivio->Name(), nuovo);
}

TEST_F(NucleoRiempi, TheWindowsOwnArchiveIsRead) {
    Persona("I1", "Nel /Corrente/", "M");
    const QString altro = env.copyModule("Altro.rdb");
    {
        auto db = WsArchivio.OpenDatabase(altro, true, false, PasswordArchivio());
        db->Execute("UPDATE Principale SET Versione = ?", {VersioneProgramma()});
        db->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES ('Nell /Altro/', 'I1', 'M')");
        db->Close();
    }
    riempi("I1", altro);
    ASSERT_EQ(nucleo.ids(1), QStringList{"I1"});
    EXPECT_EQ(nucleo.parenti[1][0].nome, "Nell /Altro/");
}

TEST_F(NucleoRiempi, ADatabaseErrorIsReportedOnceAndKeepsTheRowsRead) {
    dueFamiglie();
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    figlio("I3", "F1", 1);
    // While the fill lets events run after the children, the spouses' table goes.
    bool fatto = false;
    turni->turno = [&] {
        if (fatto || nucleo.ids(0).isEmpty()) return;
        fatto = true;
        DbArchivio->Execute("DROP TABLE RelConiugi");
    };
    riempi("I1");
    EXPECT_EQ(turni->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(nucleo.ids(0), QStringList{"I3"});
    EXPECT_TRUE(nucleo.ids(1).isEmpty());
}

TEST_F(NucleoRiempi, AWindowClosedWhileTheFillYieldsEndsItQuietly) {
    dueFamiglie();
    coniuge("I1", "F1", 1);
    coniuge("I2", "F1", 1);
    figlio("I3", "F1", 1);
    turni->turno = [this] {
        if (!nucleo.ids(0).isEmpty()) riga_->Rilascia();
    };
    riempi("I1");
    EXPECT_TRUE(turni->messages.isEmpty());
    EXPECT_EQ(nucleo.ids(0), QStringList{"I3"});
    EXPECT_TRUE(nucleo.ids(1).isEmpty());
    EXPECT_TRUE(nucleo.selezionate.isEmpty());
}

}  // namespace
