#include "views/AlberoTagRiempi.h"

#include "platform/presenter/Presenter.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class AlberoSRN : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        auto p = std::make_unique<ScriptedPresenter>();
        turni = p.get();
        prima = installPresenter(std::move(p));
        // Every row is a turn: the pacing lets one through at each reading.
        qint64 t = 0;
        OrologioAlbero = [t]() mutable { return t += IntervalloAlbero; };
        riga = std::make_unique<RigaAlbero>(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{43, "S5"});
        IndiceLavoro = riga->Riga();
    }
    void TearDown() override {
        riga.reset();
        OrologioAlbero = {};
        installPresenter(std::move(prima));
        StoreFixture::TearDown();
    }
    void dato(const QString& id, const QString& tipo, const QString& prop, qint64 chiave, const QVariant& testo = {},
              const QVariant& nota = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tipo, prop, chiave, testo, nota});
    }
    void riempi(const QString& id) {
        CambiaSelezione({.id = id});
        AlberoSRNRiempi(IdCorrente);
    }
    QStringList chiavi() const {
        QStringList k;
        for (const auto& n : albero.nodi) k << n.chiave;
        return k;
    }
    const AlberoFinto::Nodo* nodo(const QString& chiave) const {
        for (const auto& n : albero.nodi)
            if (n.chiave == chiave) return &n;
        return nullptr;
    }
    QString testo(const QString& chiave) const {
        const auto* n = nodo(chiave);
        return n ? n->testo : QStringLiteral("<none>");
    }
    int quanti(int messaggio) const { return int(turni->messageNumbers().count(messaggio)); }

    QString archivio;
    AlberoFinto albero;
    std::unique_ptr<RigaAlbero> riga;
    ScriptedPresenter* turni = nullptr;
    std::unique_ptr<Presenter> prima;
};

TEST_F(AlberoSRN, ASourceShowsItsRowsUnderItsRootInKeyOrder) {
    dato("S5", "NOTE", "S5", 30000000, "N4");
    dato("S5", "TITL", "S5", 10000000, "Registri di Ozieri");
    dato("S5", "REPO", "S5", 20000000, "R2");
    dato("S5", "CALN", "20000000", 20100000, "B-17");
    riempi("S5");
    EXPECT_EQ(chiavi(), (QStringList{"S5", "S5!!10000000", "S5!!20000000", "S5!!20100000", "S5!!30000000"}));
    const auto& radice = albero.nodi[0];
    EXPECT_EQ(radice.genitore, "");
    EXPECT_EQ(radice.testo, "S5");
    EXPECT_EQ(radice.tag, "SOUR");
    EXPECT_EQ(radice.immagine, 9);
    EXPECT_EQ(nodo("S5!!20000000")->genitore, "S5");
    EXPECT_EQ(nodo("S5!!20100000")->genitore, "S5!!20000000");
    EXPECT_EQ(testo("S5!!20000000"), NomeTag("REPO") + ": R2");
    EXPECT_EQ(nodo("S5!!20000000")->tag, "REPO");
    EXPECT_EQ(nodo("S5!!20000000")->immagine, 8);
    EXPECT_EQ(testo("S5!!30000000"), NomeTag("NOTE") + ": N4");
    EXPECT_EQ(albero.radiceSelezionata, 1);
    EXPECT_GE(albero.mostraUltimo, 4);
    EXPECT_FALSE(albero.InRiempimento());
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
    // The visit is recorded.
    const auto voci = VociCronologia();
    ASSERT_FALSE(voci.isEmpty());
    EXPECT_EQ(voci.last().id, "S5");
}

TEST_F(AlberoSRN, ValuesFollowTheirTagsRules) {
    const QString t69(69, QLatin1Char('x'));
    const QString t70(70, QLatin1Char('y'));
    dato("S5", "TEXT", "S5", 10000000, {}, t69);
    dato("S5", "NOTE", "S5", 20000000, {}, t70);
    dato("S5", "XYZ", "S5", 30000000, "v");
    dato("S5", "TITL", "S5", 40000000);
    dato("S5", "_HIST", "S5", 50000000, "E1");
    dato("E1", "DATE", "E1", 10000000, "!!INT/$$dopo la guerra");
    dato("S5", "DATE", "S5", 60000000, "!!INT/$$prima della piena");
    dato("S5", "DATE", "S5", 70000000, "!!INT/$$dopo la piena");
    riempi("S5");
    EXPECT_EQ(testo("S5!!10000000"), NomeTag("TEXT") + ": " + t69);
    EXPECT_EQ(testo("S5!!20000000"), NomeTag("NOTE") + ": " + t70.left(50) + " ... (" + VocStr(513) + ")");
    // Text 512 carries its own brackets: "(sconosciuto)", never "((sconosciuto))".
    EXPECT_EQ(testo("S5!!30000000"), "XYZ: v " + VocStr(512));
    EXPECT_EQ(nodo("S5!!30000000")->immagine, 19);
    EXPECT_EQ(testo("S5!!40000000"), NomeTag("TITL") + ": ");
    EXPECT_EQ(testo("S5!!50000000"), NomeTag("_HIST") + ": " + NomeTag("_HIST"));   // event without TYPE
    EXPECT_TRUE(testo("S5!!60000000").endsWith("prima della piena")) << testo("S5!!60000000").toStdString();
    EXPECT_TRUE(testo("S5!!70000000").endsWith("dopo la piena")) << testo("S5!!70000000").toStdString();
}

TEST_F(AlberoSRN, TheGroupsThatHoldTheRecordFollowItsTree) {
    dato("S5", "TITL", "S5", 10000000, "Registri");
    dato("G1", "_GPART", "G1", 10000000, "S5");
    dato("G2", "_GPART", "G2", 10000000, "S5");
    dato("G2", "_GPART", "G2", 20000000, "S5");   // listed twice
    dato("G3", "_GPART", "G3", 10000000, "S5");
    dato("G4", "_GPART", "G4", 10000000, "S6");   // another record's group
    riempi("S5");
    ASSERT_EQ(albero.nodi.size(), 7);
    const auto& blocco = albero.nodi[2];
    EXPECT_EQ(blocco.chiave, "_GROUP");
    EXPECT_EQ(blocco.genitore, "");
    EXPECT_EQ(blocco.testo, VocStr(255));
    EXPECT_EQ(blocco.immagine, 31);
    QStringList testi, chiaviMembri;
    for (int i = 3; i < 7; ++i) {
        testi << albero.nodi[i].testo;
        chiaviMembri << albero.nodi[i].chiave;
        EXPECT_EQ(albero.nodi[i].genitore, "_GROUP");
        EXPECT_EQ(albero.nodi[i].tag, "_GROUP");
        EXPECT_EQ(albero.nodi[i].immagine, 31);
    }
    testi.sort();
    EXPECT_EQ(testi, (QStringList{"G1", "G2", "G2", "G3"}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(chiaviMembri[i], albero.nodi[i + 3].testo + "!!" + QString::number(i + 3));
    EXPECT_EQ(albero.radiceSelezionata, 1);
}

TEST_F(AlberoSRN, AGroupsOwnMembershipRowsShowTheMembersIcons) {
    dato("G1", "NAME", "G1", 10000000, "Famiglia");
    dato("G1", "_GPART", "G1", 20000000, "I7");
    dato("G1", "_GPART", "G1", 30000000, "S2");
    riempi("G1");
    EXPECT_EQ(albero.nodi[0].tag, "_GROUP");
    EXPECT_EQ(albero.nodi[0].immagine, 31);
    EXPECT_EQ(nodo("G1!!20000000")->immagine, 6);
    EXPECT_EQ(nodo("G1!!30000000")->immagine, 9);
}

TEST_F(AlberoSRN, ClashingAndOrphanRowsGetNoNodeAndAreReported) {
    dato("S5", "TITL", "S5", 10000000, "primo");
    dato("S5", "AUTH", "S5", 10000000, "doppio");
    dato("S5", "PUBL", "S5", 10000000, "triplo");
    dato("S5", "REPO", "S5", 20000000, "R2");
    dato("S5", "CALN", "20500000", 20510000, "orfano");     // its parent row is missing
    dato("S5", "MEDI", "20510000", 20511000, "sotto");      // and so is this one's
    dato("S5", "NOTE", "S5", 30000000, "N1");
    riempi("S5");
    EXPECT_EQ(chiavi(), (QStringList{"S5", "S5!!10000000", "S5!!20000000", "S5!!30000000"}));
    EXPECT_EQ(nodo("S5!!10000000")->tag, "TITL");
    EXPECT_EQ(nodo("S5!!10000000")->immagine, 23);
    EXPECT_EQ(nodo("S5!!20000000")->tag, "REPO");
    EXPECT_EQ(nodo("S5!!30000000")->tag, "NOTE");
    EXPECT_EQ(quanti(59), 4);      // two clashes, two orphans
    EXPECT_EQ(quanti(16), 1);      // once per filling
    EXPECT_EQ(turni->messageNumbers().indexOf(16), turni->messageNumbers().indexOf(59) + 1);
}

TEST_F(AlberoSRN, ARecordWithoutRowsLeavesTheTreeEmpty) {
    riempi("S99");
    EXPECT_TRUE(albero.nodi.isEmpty());
    EXPECT_EQ(albero.radiceSelezionata, 0);
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
}

TEST_F(AlberoSRN, AnArchiveThatCannotBeOpenedAddsAndRecordsNothing) {
    dato("S5", "TITL", "S5", 10000000, "Registri");
    const int vociPrima = int(VociCronologia().size());
    DbArchivio->Close();
    ArchivioCorrente = env.path("Sparito.rdb");
    riempi("S5");
    EXPECT_TRUE(albero.nodi.isEmpty());
    EXPECT_EQ(int(VociCronologia().size()), vociPrima);
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(AlberoSRN, AWindowClosedWhileItsTreeFillsGetsNoMoreNodes) {
    for (int i = 1; i <= 6; ++i) dato("S5", "NOTE", "S5", i * 10000000LL, QStringLiteral("N%1").arg(i));
    dato("G1", "_GPART", "G1", 10000000, "S5");
    AlberoFinto altro;
    std::unique_ptr<RigaAlbero> rigaAltra;
    turni->turno = [&] {
        if (albero.nodi.size() != 4 || !riga) return;
        riga.reset();   // the window goes: its row is freed
        // and another one takes the row at once
        rigaAltra = std::make_unique<RigaAlbero>(FinestreAlbero, &altro, ArchivioCorrente, CampiAlbero{43, "S1"});
    };
    riempi("S5");
    EXPECT_EQ(albero.nodi.size(), 4);   // the root and three rows
    EXPECT_TRUE(altro.nodi.isEmpty());
}

TEST_F(AlberoSRN, NoSecondFillingOfTheSameTreeStartsWhileOneRuns) {
    for (int i = 1; i <= 3; ++i) dato("S5", "NOTE", "S5", i * 10000000LL, QStringLiteral("N%1").arg(i));
    int durante = 0;
    bool fatto = false;
    turni->turno = [&] {
        if (albero.nodi.size() != 2 || fatto) return;
        fatto = true;
        EXPECT_TRUE(albero.InRiempimento());
        const int prima = int(albero.nodi.size());
        CambiaSelezione({.id = "S5"});
        AlberoSRNRiempi(IdCorrente);
        durante = int(albero.nodi.size()) - prima;
    };
    riempi("S5");
    EXPECT_EQ(durante, 0);
    EXPECT_EQ(albero.nodi.size(), 4);
    EXPECT_FALSE(albero.InRiempimento());
}

TEST_F(AlberoSRN, TurnsAreCoalescedWhileTheClockStandsStill) {
    for (int i = 1; i <= 20; ++i) dato("S5", "NOTE", "S5", i * 10000000LL, QStringLiteral("N%1").arg(i));
    OrologioAlbero = [] { return qint64(1000); };
    int turniConNodi = 0;
    turni->turno = [&] { turniConNodi += albero.nodi.isEmpty() ? 0 : 1; };
    riempi("S5");
    EXPECT_EQ(albero.nodi.size(), 21);
    EXPECT_EQ(turniConNodi, 1);           // the first node only
    EXPECT_EQ(albero.mostraUltimo, 2);    // then and at the end
}

}  // namespace
