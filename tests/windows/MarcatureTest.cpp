#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/Marcature.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Marcatura : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        persone.archivio = ArchivioCorrente;
        persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
        persone.riga("I2", {"Anna ", "Bianchi/", "I2", "F", ""});
        fonti.archivio = ArchivioCorrente;
        fonti.riga("S1", {"Stato civile", "S1", ""});
        fonti.riga("S2", {"Parrocchia", "S2", "Nuovo"});
    }
    // The list of a kind in front of the window stack with a row selected, as F6 finds it.
    void inFronte(int tipo, ElencoFinto& e, int riga) {
        if (tipo == 9) ElencoIndividui = &e;
        else FormSelHORS[size_t(tipo)] = &e;
        StatoElenchi[size_t(tipo)] = 1;
        VocePila v{tipo == 9 ? Elenco(TipoRecord::Indi) : Elenco(TipoRecord::Sour), true};
        v.tipoRecord = quint8(tipo);
        PilaFinestre.push_back(v);
        EditorInCorso = true;
        e.selezionata = riga;
    }
    // A tag-tree window active with its selected node.
    AlberoFinto* alberoAttivo(const QString& tag, const QString& chiave, bool primo) {
        albero_ = std::make_unique<AlberoFinto>();
        albero_->tagSel = tag;
        albero_->selezionata = chiave;
        albero_->selPrimo = primo;
        riga_ = std::make_unique<RigaAlbero>(FinestreAlbero, albero_.get(), ArchivioCorrente, CampiAlbero{43, "S1"});
        IndiceAlbero = riga_->Riga();
        FormAttiva = Vista::Albero;
        CambiaSelezione({.fonte = 4});
        return albero_.get();
    }
    ElencoFinto persone, fonti;
    std::unique_ptr<AlberoFinto> albero_;
    std::unique_ptr<RigaAlbero> riga_;
};

TEST_F(Marcatura, F6MarksAtOnceAndUnmarksOnlyOnYes) {
    inFronte(9, persone, 1);
    const QString marcato = NomeTag("_MARK");
    ASSERT_EQ(marcato, "Marcato");
    const std::optional<quint8> esito = CambiaMarcatura();
    EXPECT_EQ(persone.colonna("I2", 4), marcato);
    EXPECT_EQ(persone.colonna("I1", 4), "");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(esito, 1);

    ui->messageAnswers = {7};
    CambiaMarcatura();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12});
    EXPECT_EQ(ui->messages[0].buttons.mid(0, 2), (QVector<int>{6, 7}));
    EXPECT_EQ(persone.colonna("I2", 4), marcato);

    ui->messageAnswers = {6};
    CambiaMarcatura();
    EXPECT_EQ(persone.colonna("I2", 4), "");
}

TEST_F(Marcatura, StateTextsOfTheOtherListsAndTheirLanguages) {
    struct Caso {
        const char* prima;
        int risposta;
        const char* dopo;
        bool chiede;
    };
    const Caso casi[] = {
        {"Marked", 6, "", true},          {"MARCATO", 6, "", true},
        {"Nuovo", 6, "Marcato", true},    {"New", 7, "New", true},
        {"Changed", 6, "Changed", false}, {"Markiert", 6, "Markiert", false},
    };
    inFronte(1, fonti, 0);
    for (const Caso& c : casi) {
        fonti.righe[0].colonne[2] = c.prima;
        ui->messages.clear();
        ui->messageAnswers = {c.risposta};
        const std::optional<quint8> esito = CambiaMarcatura();
        EXPECT_EQ(fonti.righe[0].colonne[2], c.dopo) << c.prima;
        EXPECT_EQ(!ui->messages.isEmpty(), c.chiede) << c.prima;
        EXPECT_EQ(esito, 1);
    }
}

TEST_F(Marcatura, ANewPersonRowStaysAsItIs) {
    persone.righe[0].colonne[4] = "Nuovo";
    inFronte(9, persone, 0);
    CambiaMarcatura();
    EXPECT_EQ(persone.colonna("I1", 4), "Nuovo");
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Marcatura, FromATreeThePersonsListMustBeOpenAndOfThisArchive) {
    alberoAttivo("INDI", "I2", false);
    IdCollegato = "I2";
    EXPECT_EQ(CambiaMarcatura(), 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{21});

    ElencoIndividui = &persone;
    StatoElenchi[9] = 2;
    persone.archivio = "/altro/Archivio.rdb";
    EsitoAnnullato = 0;
    EXPECT_EQ(CambiaMarcatura(), 1);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{21, 22}));
    EXPECT_EQ(persone.colonna("I2", 4), "");

    persone.archivio = ArchivioCorrente;
    CambiaMarcatura();
    EXPECT_EQ(persone.selezionata, 1);
    EXPECT_EQ(persone.colonna("I2", 4), "Marcato");
}

TEST_F(Marcatura, ARecordTheListDoesNotHoldTogglesNothing) {
    ElencoIndividui = &persone;
    StatoElenchi[9] = 2;
    persone.selezionata = 0;
    FormAttiva = Vista::Principale;
    CambiaSelezione({.riga = "I77"});
    EXPECT_EQ(CambiaMarcatura(), 1);
    EXPECT_EQ(persone.colonna("I1", 4), "");
    EXPECT_TRUE(ui->messages.isEmpty());

    CambiaSelezione({.riga = "i2"});
    EsitoAnnullato = 0;
    CambiaMarcatura();
    EXPECT_EQ(persone.colonna("I2", 4), "Marcato");
}

TEST_F(Marcatura, TheRootOfARecordTreeMarksItsRowInItsKindsList) {
    FormSelHORS[1] = &fonti;
    StatoElenchi[1] = 2;
    alberoAttivo("SOUR", "S1", true);
    CambiaSelezione({.tag = "SOUR"});
    CambiaMarcatura();
    EXPECT_EQ(fonti.colonna("S1", 2), "Marcato");
    EXPECT_EQ(fonti.colonna("S2", 2), "Nuovo");
}

TEST_F(Marcatura, ATagBelowTheRootGetsANewMarkRowEachTime) {
    Riga("S1", "TITL", 10000000, {}, "Stato civile");
    alberoAttivo("TITL", "S1!!10000000", false);
    CambiaSelezione({.id = "S1", .chiave = Variante(10000000)});
    NodoAlberoGenerale = "S1";
    CambiaMarcatura();
    CambiaSelezione({.chiave = Variante(10000000)});
    const std::optional<quint8> esito = CambiaMarcatura();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = '_MARK' AND TagTesto = 'Y' "
                    "AND TagProp = '10000000'"),
              2);
    // Marked in the archive: no cancel for the menu to pass on.
    EXPECT_EQ(esito, std::nullopt);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Marcatura, AMarkRowTheArchiveRefusesEndsTheCommandAsDone) {
    // The last level of keys holds no rows below it: no key is left for the mark.
    Riga("S1", "TITL", 10000000, {}, "Stato civile");
    Sotto("S1", "NOTE", 10000000, 10000001, "in fondo");
    alberoAttivo("NOTE", "S1!!10000001", false);
    CambiaSelezione({.id = "S1", .chiave = Variante(10000001)});
    EsitoAnnullato = 1;
    EXPECT_EQ(CambiaMarcatura(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = '_MARK'"), 0);
    EXPECT_FALSE(ui->messages.isEmpty());
}

}  // namespace
