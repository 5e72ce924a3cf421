#include "lists/ElenchiAltri.h"
#include "lists/ReazioniIndividui.h"
#include "store/Condivise.h"
#include "store/Elimina.h"
#include "store/Messaggi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/ScrittureContesto.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Elimina : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // The fixed header rows of a new archive.
    void intestazione() {
        Riga("H0", "SOUR", 10000000, {}, QVariant(), "Radicario");
        Sotto("H0", "VERS", 10000000, 10100000, "7.0.1205");
        Riga("H0", "DEST", 20000000, {}, "Borsa");
        Riga("H0", "GEDC", 30000000, {}, QVariant());
        Sotto("H0", "VERS", 30000000, 30100000, "5.5");
        Sotto("H0", "FORM", 30000000, 30200000, "Event-Group-Lineage-Linked");
        Riga("M0", "NAME", 10000000, {}, "Proprietario");
        Riga("C0", "SUBM", 10000000, {}, "M0");
    }
};

TEST_F(Elimina, FixedHeaderRowsGoOnlyWhenForced) {
    intestazione();
    Sotto("H0", "NOTE", 30100000, 30110000, "sotto");
    EXPECT_EQ(InformazioniElimina("H0", 30100000, 0), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_TRUE(Esiste("H0", 30100000));
    EXPECT_TRUE(Esiste("H0", 30110000));
    EXPECT_EQ(InformazioniElimina("H0", 30100000, 1), EsitoScrittura::Fatto);
    EXPECT_FALSE(Esiste("H0", 30100000));
    EXPECT_FALSE(Esiste("H0", 30110000));
    EXPECT_TRUE(Esiste("H0", 30200000));
}

// A fixed row or record refused says so in the value the deleter returns; the
// program-wide flag is left to the caller.
TEST_F(Elimina, ARefusedFixedRowSaysSoInItsValueAndLeavesTheSharedFlagAlone) {
    intestazione();
    ArchivioModificato = 1;
    const EsitoScrittura riga = InformazioniElimina("H0", 30100000, 0);
    EXPECT_EQ(riga, EsitoScrittura::Rifiutato);
    EXPECT_FALSE(riga.modificato);
    EXPECT_EQ(ArchivioModificato, 1);
    const EsitoScrittura record = EliminaDatiRecord("C0");
    EXPECT_EQ(record, EsitoScrittura::Rifiutato);
    EXPECT_FALSE(record.modificato);
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{11, 11}));
    EXPECT_TRUE(Esiste("H0", 30100000));
    EXPECT_TRUE(Esiste("C0", 10000000));
}

// The deletion command says it changed nothing when it did not: declined, or the record
// is one of the archive's fixed ones.
TEST_F(Elimina, ADeletionThatChangedNothingSaysSo) {
    intestazione();
    Riga("S1", "TITL", 10000000, {}, "Fonte");
    const struct {
        const char* id;
        int risposta;  // to message 54
    } casi[] = {{"S1", 7}, {"C0", 6}};
    for (const auto& c : casi) {
        ui->messageAnswers.push_back(c.risposta);
        const EsitoScrittura esito = EliminaRecord(QString::fromLatin1(c.id));
        EXPECT_FALSE(esito.modificato) << c.id;
        EXPECT_FALSE(Rifiutata(esito)) << c.id;
        EXPECT_FALSE(Chiavi(QString::fromLatin1(c.id)).isEmpty()) << c.id;
    }
}

TEST_F(Elimina, OtherHeaderRowsAreNotProtected) {
    Riga("H0", "NOTE", 70000000, {}, "libera");
    EXPECT_EQ(InformazioniElimina("H0", 70000000, 0), EsitoScrittura::Fatto);
    EXPECT_FALSE(Esiste("H0", 70000000));
    EXPECT_TRUE(ui->messages.isEmpty());
    for (auto [id, chiave] : {std::pair{"h0", 60000000}, {"c0", 20000000}, {"M0", 10000000}})
        EXPECT_TRUE(RigaProtetta(id, chiave)) << id;
    EXPECT_FALSE(RigaProtetta("M0", 20000000));
    EXPECT_FALSE(RigaProtetta("I0", 10000000));
}

TEST_F(Elimina, EveryDescendantGoesNotOnlyTheFirstBranch) {
    Riga("S1", "TITL", 30000000);
    Sotto("S1", "DATA", 30000000, 30100000);
    Sotto("S1", "DATA", 30000000, 30200000);
    Sotto("S1", "EVEN", 30100000, 30110000);
    Sotto("S1", "EVEN", 30100000, 30120000);
    Sotto("S1", "EVEN", 30200000, 30210000);
    Sotto("S1", "DATE", 30120000, 30121000);
    Sotto("S1", "PLAC", 30210000, 30211000);
    Sotto("S1", "NOTE", 30211000, 30211100);
    Riga("S1", "TITL", 40000000);
    Sotto("S1", "NOTE", 40000000, 40100000);
    Riga("S2", "TITL", 30000000);                 // same keys, other record
    Sotto("S2", "DATA", 30000000, 30100000);
    EXPECT_EQ(InformazioniElimina("S1", 30000000, 0), EsitoScrittura::Fatto);
    EXPECT_EQ(Chiavi("S1"), (QList<qint64>{40000000, 40100000}));
    EXPECT_EQ(Chiavi("S2"), (QList<qint64>{30000000, 30100000}));
}

TEST_F(Elimina, AKeyTheRecordNoLongerHoldsChangesNothing) {
    Sotto("S1", "DATA", 30000000, 30100000);      // left below a row that is gone
    EXPECT_EQ(InformazioniElimina("S1", 30000000, 0), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{9501});
    EXPECT_EQ(Chiavi("S1"), (QList<qint64>{30100000}));
}

TEST_F(Elimina, AllRowsOfARecordButNeverOfTheFixedRecords) {
    intestazione();
    Riga("S1", "TITL", 30000000);
    Sotto("S1", "DATA", 30000000, 30100000);
    EXPECT_EQ(EliminaDatiRecord("S1"), EsitoScrittura::Fatto);
    EXPECT_TRUE(Chiavi("S1").isEmpty());
    for (const char* fisso : {"m0", "H0", "c0"}) {
        ui->messages.clear();
        EXPECT_EQ(EliminaDatiRecord(fisso), EsitoScrittura::Rifiutato);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{11}) << fisso;
    }
    EXPECT_EQ(Chiavi("M0").size(), 1);
    EXPECT_EQ(Chiavi("H0").size(), 6);
}

TEST_F(Elimina, ReferencesAreThePointerRowsOnly) {
    Riga("N7", "NOTE", 10000000, {}, QVariant(), "La nota");
    Riga("I1", "NOTE", 30000000, {}, "N7");
    Riga("S2", "NOTE", 30000000, {}, "N7");
    Sotto("S2", "SOUR", 30000000, 30100000, "S4");
    Sotto("S2", "PAGE", 30100000, 30110000, "p. 3");
    Riga("F3", "MARR", 30000000);
    Sotto("F3", "NOTE", 30000000, 30100000, "n7");
    Riga("S5", "TEXT", 30000000, {}, QVariant(), "vedi N7");   // mentions the ID in a long text
    Riga("I2", "PLAC", 30000000, {}, "N7");                     // a place typed as N7
    Riga("I3", "PLAC", 40000000, {}, "I12");
    EXPECT_EQ(EliminaRiferimenti("N7"), EsitoScrittura::Fatto);
    EXPECT_TRUE(Chiavi("I1").isEmpty());
    EXPECT_TRUE(Chiavi("S2").isEmpty());
    EXPECT_EQ(Chiavi("F3"), QList<qint64>{30000000});
    EXPECT_EQ(Chiavi("S5"), QList<qint64>{30000000});
    EXPECT_EQ(Chiavi("I2"), QList<qint64>{30000000});
    EXPECT_EQ(Chiavi("N7"), QList<qint64>{10000000});
    EXPECT_EQ(EliminaRiferimenti("I12"), EsitoScrittura::Fatto);
    EXPECT_EQ(Chiavi("I3"), QList<qint64>{40000000});
}

TEST_F(Elimina, APointerHeldByAFixedRowIsRefusedAndTheWalkGoesOn) {
    intestazione();
    Riga("S1", "SUBM", 30000000, {}, "M0");
    EXPECT_EQ(EliminaRiferimenti("M0"), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{11});
    EXPECT_TRUE(Esiste("C0", 10000000));
    EXPECT_FALSE(Esiste("S1", 30000000));
}

TEST_F(Elimina, DecliningTheQuestionDeletesNothing) {
    Riga("S1", "TITL", 10000000, {}, "Fonte");
    ui->messageAnswers.push_back(7);
    EXPECT_FALSE(Rifiutata(EliminaRecord("S1")));
    EXPECT_EQ(RispostaMessaggio, 7);
    EXPECT_EQ(ui->messages[0].number, 54);
    EXPECT_EQ(ui->messages[0].buttons, (QVector<int>{6, 7, 0}));
    // The deletion cannot be undone: Enter answers no.
    EXPECT_EQ(ui->messages[0].defaultIndex, 1);
    EXPECT_TRUE(ui->messages[0].text.contains("S1"));
    EXPECT_TRUE(Esiste("S1", 10000000));
}

TEST_F(Elimina, TheHeaderRecordIsNeverDeleted) {
    intestazione();
    EXPECT_FALSE(Rifiutata(EliminaRecord("H0")));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{54, 11}));
    EXPECT_EQ(Chiavi("H0").size(), 6);
}

TEST_F(Elimina, ARecordGoesWithEveryRowThatPointsToIt) {
    Riga("S4", "TITL", 10000000, {}, "Registro");
    Sotto("S4", "NOTE", 10000000, 10100000, "N1");
    Riga("I1", "SOUR", 30000000, {}, "S4");
    Sotto("I1", "PAGE", 30000000, 30100000, "12");
    Riga("I1", "SOUR", 40000000, {}, "S5");
    EliminaRecord("S4");
    EXPECT_TRUE(Chiavi("S4").isEmpty());
    EXPECT_EQ(Chiavi("I1"), QList<qint64>{40000000});
}

TEST_F(Elimina, TheListOfTheCurrentKindLosesTheRecordsRow) {
    Riga("R2", "NAME", 10000000, {}, "Archivio di Stato");
    ElencoFinto repository;
    repository.riga("R1");
    repository.riga("R2");
    repository.selezionata = 0;     // another row is selected: that row stays
    FormSelHORS[0] = &repository;
    ReazioniElencoAltri reazioni(0);
    IscrizioneAvvisi upkeep(reazioni);
    StatoElenchi[0] = 2;            // hidden
    TipoRecordCorrente = 0;
    ImpostaAzioneSuScelta(true);
    EliminaRecord("R2");
    EXPECT_EQ(repository.RigaDaChiave("R2"), -1);
    EXPECT_EQ(repository.RigaDaChiave("R1"), 0);
    EXPECT_EQ(ArchivioModificato, 1);   // left as opening the archive set it
    EXPECT_FALSE(AzioneSuScelta);
    EXPECT_TRUE(repository.modiPulsanti.isEmpty());

    StatoElenchi[0] = 1;            // shown: the main window need not refresh
    repository.pulsanti[5] = false;
    Riga("R1", "NAME", 10000000, {}, "Curia");
    EliminaRecord("R1");
    EXPECT_EQ(repository.NumeroRighe(), 0);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_EQ(repository.modiPulsanti, QVector<int>{2});
}

TEST_F(Elimina, FromATagTreeTheListIsFoundByTheRecordsLetter) {
    Riga("E3", "TYPE", 10000000, {}, "Alluvione");
    ElencoFinto eventi;
    eventi.riga("E3");
    FormSelHORS[4] = &eventi;
    ReazioniElencoAltri reazioni(4);
    IscrizioneAvvisi upkeep(reazioni);
    StatoElenchi[4] = 1;
    TipoRecordCorrente = 1;         // the sources list is not loaded
    AlberoFinto albero;
    RigaAlbero riga(FinestreAlbero, &albero, ArchivioCorrente, {});
    CambiaSelezione({.id = "E3"});
    EliminaRecord("E3");
    EXPECT_EQ(eventi.NumeroRighe(), 0);
}

TEST_F(Elimina, AnIndividualGoesWithItsLinksAndItsRow) {
    Persona("I1", "Anna /Rossi/", "F");
    Riga("I1", "BIRT", 30000000);
    Riga("F1", "WIFE", 20000000, {}, "I1");
    ConiugeIn("I1", "F1");
    ElencoFinto persone;
    persone.archivio = ArchivioCorrente;
    persone.riga("I1");
    persone.riga("I2");
    ElencoIndividui = &persone;
    StatoElenchi[9] = 1;
    IscrizioneAvvisi upkeep(ReazioniElencoIndividui());
    EliminaRecord("I1");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I1'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I1'"), 0);
    EXPECT_TRUE(Chiavi("I1").isEmpty());
    EXPECT_FALSE(Esiste("F1", 20000000));
    EXPECT_EQ(persone.RigaDaChiave("I1"), -1);
    EXPECT_EQ(persone.NumeroRighe(), 1);
    EXPECT_EQ(ArchivioModificato, 0);
}

TEST_F(Elimina, AFailureLeavesTheRecordWhole) {
    Riga("S4", "TITL", 10000000, {}, "Registro");
    Riga("I1", "SOUR", 30000000, {}, "S4");
    // A trigger makes the deletion of the pointer rows fail after the record's own rows went.
    DbArchivio->Execute("CREATE TRIGGER blocca BEFORE DELETE ON Dati WHEN OLD.TagIndiId = 'I1' "
                        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_THROW(EliminaRecord("S4"), jet::JetError);
    EXPECT_EQ(DbArchivio->TransactionDepth(), 0);
    EXPECT_TRUE(Esiste("S4", 10000000));
    EXPECT_TRUE(Esiste("I1", 30000000));
}

TEST_F(Elimina, ASubtreeFailureIsReportedAndRolledBack) {
    Riga("S1", "TITL", 30000000);
    Sotto("S1", "DATA", 30000000, 30100000);
    DbArchivio->Execute("CREATE TRIGGER blocca BEFORE DELETE ON Dati WHEN OLD.TagKey = 30100000 "
                        "BEGIN SELECT RAISE(ABORT, 'bloccato'); END");
    EXPECT_EQ(InformazioniElimina("S1", 30000000, 0), EsitoScrittura::Rifiutato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("InformazioniElimina"));
    EXPECT_EQ(Chiavi("S1"), (QList<qint64>{30000000, 30100000}));
}

}  // namespace
