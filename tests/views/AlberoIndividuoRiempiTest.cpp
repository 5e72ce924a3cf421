#include "views/AlberoIndividuoRiempi.h"

#include "platform/presenter/Presenter.h"
#include "shell/Cronologia.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "views/AlberoTagRiempi.h"
#include "windows/Condivise.h"

#include <functional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A main window whose picture strip is switched on and records whom it shows.
class DomoConStriscia : public PrincipaleFinto {
public:
    QStringList strisce;
    bool PulsantePremuto(int n) const override { return n == 26; }
    void MostraImmaginiIndividuo(const QString& id) override { strisce << id; }
};

class AlberoPersona : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        auto p = std::make_unique<ScriptedPresenter>();
        turni = p.get();
        prima = installPresenter(std::move(p));
        qint64 t = 0;
        OrologioAlbero = [t]() mutable { return t += IntervalloAlbero; };
        AlberoFinto::chiusure = [this](AlberoTag* a) { chiusi << a; };
        FinestraDomo = &domo;
    }
    void TearDown() override {
        FinestraDomo = nullptr;
        AlberoFinto::chiusure = {};
        riga.reset();
        OrologioAlbero = {};
        installPresenter(std::move(prima));
        StoreFixture::TearDown();
    }
    void apri(int vista, const QString& id) {
        riga = std::make_unique<RigaAlbero>(FinestreAlbero, &albero, ArchivioCorrente, CampiAlbero{vista, id});
        IndiceLavoro = riga->Riga();
    }
    void persona(const QString& id, const QVariant& nome, const QVariant& sesso = QStringLiteral("M")) {
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)", {id, nome, sesso});
    }
    void dato(const QString& id, const QString& tipo, const QString& prop, qint64 chiave, const QVariant& testo = {},
              const QVariant& nota = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tipo, prop, chiave, testo, nota});
    }
    void coniuge(const QString& indi, const QString& fam, int ordine) {
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES (?, ?, ?)",
                            {indi, fam, ordine});
    }
    void figlio(const QString& indi, const QString& fam, const QVariant& tipo, int ordine) {
        DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, TipoFamId, OrdineGenitori) VALUES (?, ?, ?, ?)",
                            {indi, fam, tipo, ordine});
    }
    void riempiPersona(const QString& id) {
        apri(41, id);
        CambiaSelezione({.id = id});
        AlberoIndividuoRiempi(IdCorrente);
    }
    void riempiFamiglia(const QString& id) {
        apri(42, id);
        CambiaSelezione({.id = id});
        AlberoFamigliaRiempi(IdCorrente);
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
    int immagine(const QString& chiave) const {
        const auto* n = nodo(chiave);
        return n ? n->immagine : -1;
    }
    int quanti(int messaggio) const { return int(turni->messageNumbers().count(messaggio)); }

    QString archivio;
    AlberoFinto albero;
    std::unique_ptr<RigaAlbero> riga;
    ScriptedPresenter* turni = nullptr;
    std::unique_ptr<Presenter> prima;
    DomoConStriscia domo;
    QVector<AlberoTag*> chiusi;
};

TEST_F(AlberoPersona, APersonWithoutRowsShowsRootNameAndSex) {
    persona("I1", "Anna /Sanna/", "F");
    riempiPersona("I1");
    ASSERT_EQ(chiavi(), (QStringList{"I1", "I1!!10000000", "I1!!20000000"}));
    EXPECT_EQ(albero.nodi[0].genitore, "");
    EXPECT_EQ(albero.nodi[0].testo, "I1");
    EXPECT_EQ(albero.nodi[0].tag, "INDI");
    EXPECT_EQ(albero.nodi[0].immagine, 6);
    EXPECT_EQ(nodo("I1!!10000000")->genitore, "I1");
    EXPECT_EQ(testo("I1!!10000000"), VocStr(267) + "Anna /Sanna/");
    EXPECT_EQ(nodo("I1!!10000000")->tag, "NAME");
    EXPECT_EQ(immagine("I1!!10000000"), 20);
    EXPECT_EQ(testo("I1!!20000000"), VocStr(269));
    EXPECT_EQ(nodo("I1!!20000000")->tag, "SEX");
    EXPECT_EQ(immagine("I1!!20000000"), 21);
    EXPECT_EQ(albero.radiceSelezionata, 1);
    EXPECT_EQ(SelezioneScelta[0], "I1");
    EXPECT_EQ(SelezioneScelta[1], "Anna /Sanna/");
    EXPECT_TRUE(domo.diario.contains("pannello 3 I1"));
    EXPECT_EQ(FormAttiva, Vista::Albero);
    EXPECT_EQ(domo.strisce, QStringList{"I1"});
    EXPECT_FALSE(albero.InRiempimento());
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
    ASSERT_FALSE(VociCronologia().isEmpty());
    EXPECT_EQ(VociCronologia().last().id, "I1");
}

TEST_F(AlberoPersona, SexCodesAreReadWithoutRegardToCase) {
    const struct {
        QVariant sesso;
        int testo;
    } casi[] = {{"m", 268}, {"M", 268}, {"F", 269}, {"f", 269}, {"U", 270}, {QVariant(), 270}, {"X", 270}};
    int n = 0;
    for (const auto& c : casi) {
        const QString id = QStringLiteral("I%1").arg(++n);
        persona(id, "P", c.sesso);
        albero.nodi.clear();
        riempiPersona(id);
        EXPECT_EQ(testo(id + "!!20000000"), VocStr(c.testo)) << c.sesso.toString().toStdString();
    }
}

TEST_F(AlberoPersona, APersonDeletedMeanwhileShowsOnlyTheRootAndTheFamilies) {
    dato("F1", "HUSB", "F1", 10000000, "I9");
    coniuge("I9", "F1", 1);
    riempiPersona("I9");
    EXPECT_EQ(chiavi(), (QStringList{"I9", "F1", "F1!!10000000"}));
    EXPECT_EQ(testo("F1!!10000000"), NomeTag("HUSB") + ": ");
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
    EXPECT_EQ(albero.radiceSelezionata, 1);
}

TEST_F(AlberoPersona, OwnRowsFollowRuleAWithAssociationsByName) {
    persona("I1", "Anna /Sanna/");
    persona("I2", "Bruno /Pes/");
    dato("I1", "BIRT", "I1", 30000000);
    dato("I1", "PLAC", "30000000", 30100000, "Ozieri");
    dato("I1", "ASSO", "I1", 40000000, "I2");
    dato("I1", "ASSO", "I1", 50000000);
    dato("I1", "ASSO", "I1", 60000000, "I77");
    dato("I1", "ALIA", "I1", 70000000, "I2");
    dato("I1", "NOTE", "I1", 80000000, {}, QString(69, 'x'));
    dato("I1", "NOTE", "I1", 90000000, {}, QString(70, 'y'));
    riempiPersona("I1");
    EXPECT_EQ(nodo("I1!!30100000")->genitore, "I1!!30000000");
    EXPECT_EQ(testo("I1!!30100000"), NomeTag("PLAC") + ": Ozieri");
    EXPECT_EQ(testo("I1!!40000000"), NomeTag("ASSO") + ": Bruno /Pes/");
    EXPECT_EQ(testo("I1!!50000000"), NomeTag("ASSO") + ": Errore!");
    EXPECT_EQ(testo("I1!!60000000"), NomeTag("ASSO") + ": ");
    EXPECT_EQ(testo("I1!!70000000"), NomeTag("ALIA") + ": Bruno /Pes/");
    EXPECT_EQ(testo("I1!!80000000"), NomeTag("NOTE") + ": " + QString(69, 'x'));
    EXPECT_EQ(testo("I1!!90000000"),
              NomeTag("NOTE") + ": " + QString(50, 'y') + " ... (" + VocStr(513) + ")");
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
}

TEST_F(AlberoPersona, SpouseFamiliesFollowTheSpouseOrderAndNeverMix) {
    persona("I1", "Anna /Sanna/", "F");
    persona("I2", "Bruno /Pes/");
    persona("I3", "Carlo /Piu/");
    persona("I4", "Dina /Pes/");
    // F2 comes first for her, though its ID sorts later.
    coniuge("I1", "F2", 1);
    coniuge("I1", "F1", 2);
    coniuge("I1", "F3", 3);   // a family without rows
    dato("F1", "HUSB", "F1", 10000000, "I3");
    dato("F1", "WIFE", "F1", 20000000, "I1");
    dato("F2", "HUSB", "F2", 10000000, "I2");
    dato("F2", "WIFE", "F2", 20000000, "I1");
    dato("F2", "CHIL", "F2", 30000000, "I4");
    riempiPersona("I1");
    EXPECT_EQ(chiavi(), (QStringList{"I1", "I1!!10000000", "I1!!20000000", "F2", "F2!!10000000", "F2!!20000000",
                                     "F2!!30000000", "F1", "F1!!10000000", "F1!!20000000"}));
    EXPECT_EQ(testo("F2"), VocStr(271));
    EXPECT_EQ(nodo("F2")->tag, "FAM");
    EXPECT_EQ(immagine("F2"), 7);
    EXPECT_EQ(nodo("F2!!30000000")->genitore, "F2");
    EXPECT_EQ(testo("F2!!10000000"), NomeTag("HUSB") + ": Bruno /Pes/");
    EXPECT_EQ(testo("F2!!30000000"), NomeTag("CHIL") + ": Dina /Pes/");
    EXPECT_EQ(immagine("F2!!30000000"), 14);
    EXPECT_EQ(testo("F1!!10000000"), NomeTag("HUSB") + ": Carlo /Piu/");
}

TEST_F(AlberoPersona, ParentFamiliesAreTitledByTheirKindAndShowChildrenAsSuch) {
    persona("I1", "Anna /Sanna/", "F");
    const struct {
        QVariant tipo;
        int testo;
    } casi[] = {{"a", 272}, {"A", 272}, {"S", 273}, {"F", 274}, {"B", 275}, {QVariant(), 275}};
    int n = 0;
    for (const auto& c : casi) {
        const QString fam = QStringLiteral("F%1").arg(++n);
        figlio("I1", fam, c.tipo, n);
        dato(fam, "CHIL", fam, 10000000, "I1");
    }
    riempiPersona("I1");
    n = 0;
    for (const auto& c : casi) {
        const QString fam = QStringLiteral("F%1").arg(++n);
        EXPECT_EQ(testo(fam), VocStr(c.testo)) << c.tipo.toString().toStdString();
        EXPECT_EQ(testo(fam + "!!10000000"), NomeTag("CHIL") + ": Anna /Sanna/");
        EXPECT_EQ(immagine(fam + "!!10000000"), 15);
    }
}

TEST_F(AlberoPersona, BackLinksListEveryPointingRowUnderItsBlock) {
    persona("I1", "Anna /Sanna/", "F");
    persona("I2", "Bruno /Pes/");
    persona("I3", "Aldo /Piu/");
    dato("I2", "ASSO", "I2", 10000000, "I1");
    dato("I2", "ASSO", "I2", 20000000, "I1");
    dato("I3", "ASSO", "I3", 10000000, "I1");
    dato("I3", "ALIA", "I3", 20000000, "I1");
    dato("S1", "ASSO", "S1", 10000000, "I1");   // not a person's row
    riempiPersona("I1");
    // root, name, sex; then ASSO with three links (by name), ALIA with one
    EXPECT_EQ(chiavi(), (QStringList{"I1", "I1!!10000000", "I1!!20000000", "ASSO", "I3!!4", "I2!!5", "I2!!6", "ALIA",
                                     "I3!!8"}));
    EXPECT_EQ(testo("ASSO"), VocStr(276));
    EXPECT_EQ(nodo("ASSO")->tag, "ASSO");
    EXPECT_EQ(immagine("ASSO"), 6);
    EXPECT_EQ(testo("I2!!5"), "Bruno /Pes/");
    EXPECT_EQ(testo("I2!!6"), "Bruno /Pes/");
    EXPECT_EQ(nodo("I2!!5")->genitore, "ASSO");
    EXPECT_EQ(nodo("I2!!5")->tag, "INDI");
    EXPECT_EQ(immagine("I2!!5"), 20);
    EXPECT_EQ(testo("ALIA"), "Alias:");
    EXPECT_EQ(nodo("I3!!8")->genitore, "ALIA");
}

TEST_F(AlberoPersona, AnIdWithAnApostropheIsReadLikeAnyOther) {
    persona("I'1", "O' /Neill/");
    dato("I'1", "OCCU", "I'1", 30000000, "fabbro");
    coniuge("I'1", "F'1", 1);
    dato("F'1", "HUSB", "F'1", 10000000, "I'1");
    dato("I2", "ASSO", "I2", 10000000, "I'1");
    persona("I2", "Bruno /Pes/");
    riempiPersona("I'1");
    EXPECT_EQ(testo("I'1!!10000000"), VocStr(267) + "O' /Neill/");
    EXPECT_EQ(testo("I'1!!30000000"), NomeTag("OCCU") + ": fabbro");
    EXPECT_EQ(testo("F'1!!10000000"), NomeTag("HUSB") + ": O' /Neill/");
    EXPECT_NE(nodo("ASSO"), nullptr);
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
    albero.nodi.clear();
    riempiFamiglia("F'1");
    EXPECT_EQ(chiavi(), (QStringList{"F'1", "F'1!!10000000"}));
}

TEST_F(AlberoPersona, AClashingRowIsReportedWithItsSectionsStep) {
    persona("I1", "Anna");
    coniuge("I1", "F1", 1);
    dato("F1", "HUSB", "F1", 10000000, "I1");
    dato("F1", "WIFE", "F1", 10000000, "I2");
    dato("F1", "CHIL", "F1", 20000000, "I3");
    riempiPersona("I1");
    EXPECT_EQ(nodo("F1!!10000000")->tag, "HUSB");
    EXPECT_NE(nodo("F1!!20000000"), nullptr);
    EXPECT_EQ(quanti(59), 1);
    EXPECT_EQ(quanti(16), 1);
    QString rapporto;
    for (const auto& m : turni->messages) rapporto += m.text + "\n";
    EXPECT_TRUE(rapporto.contains("AlberoIndividuoRiempi")) << rapporto.toStdString();
}

TEST_F(AlberoPersona, AWindowClosedWhileItFillsStopsQuietly) {
    persona("I1", "Anna");
    for (int i = 3; i <= 8; ++i) dato("I1", "NOTE", "I1", i * 10000000LL, QStringLiteral("N%1").arg(i));
    turni->turno = [&] {
        if (albero.nodi.size() == 5 && riga) riga.reset();
    };
    riempiPersona("I1");
    EXPECT_EQ(albero.nodi.size(), 5);
    EXPECT_EQ(albero.radiceSelezionata, 0);
    EXPECT_TRUE(domo.strisce.isEmpty());
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
}

TEST_F(AlberoPersona, TheTextsFollowTheLanguageChosen) {
    persona("I1", "Anna", "F");
    CodiceLingua = "1";
    riempiPersona("I1");
    EXPECT_EQ(testo("I1!!10000000"), VocStr(267) + "Anna");
    EXPECT_EQ(testo("I1!!20000000"), VocStr(269));
    const QString italiano = testo("I1!!20000000");
    // Another language: a tree filled afterwards speaks it, every text of its own.
    CodiceLingua = "2";
    albero.nodi.clear();
    riempiPersona("I1");
    EXPECT_EQ(testo("I1!!10000000"), "Name: Anna");
    EXPECT_EQ(testo("I1!!20000000"), "Sex: female");
    EXPECT_NE(testo("I1!!20000000"), italiano);
    CodiceLingua = "1";
}

// ---- A family's tree ----------------------------------------------------------------------

TEST_F(AlberoPersona, AFamilyShowsItsPeopleByNameInKeyOrder) {
    persona("I1", "Bruno /Pes/");
    persona("I2", "Anna /Sanna/", "F");
    persona("I3", "Dina /Pes/", "F");
    persona("I4", "Ezio /Pes/");
    dato("F1", "HUSB", "F1", 10000000, "I1");
    dato("F1", "WIFE", "F1", 20000000, "I2");
    dato("F1", "MARR", "F1", 30000000);
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('F1', 'DATE', "
                        "'30000000', 30100000, '!!INT/$$dopo la guerra')");
    dato("F1", "PLAC", "30000000", 30200000, "Ozieri");
    dato("F1", "CHIL", "F1", 40000000, "I3");
    dato("F1", "CHIL", "F1", 50000000, "I4");
    dato("F1", "CHIL", "F1", 60000000, "I99");   // the child is gone
    CambiaSelezione({.riga = "F1"});                    // the family as its list or search hit chose it
    riempiFamiglia("F1");
    EXPECT_EQ(chiavi(), (QStringList{"F1", "F1!!10000000", "F1!!20000000", "F1!!30000000", "F1!!30100000",
                                     "F1!!30200000", "F1!!40000000", "F1!!50000000", "F1!!60000000"}));
    EXPECT_EQ(albero.nodi[0].testo, "F1");
    EXPECT_EQ(albero.nodi[0].tag, "FAM");
    EXPECT_EQ(albero.nodi[0].immagine, 7);
    EXPECT_EQ(testo("F1!!10000000"), NomeTag("HUSB") + ": Bruno /Pes/");
    EXPECT_EQ(immagine("F1!!10000000"), 13);
    EXPECT_EQ(testo("F1!!20000000"), NomeTag("WIFE") + ": Anna /Sanna/");
    EXPECT_EQ(nodo("F1!!30100000")->genitore, "F1!!30000000");
    EXPECT_TRUE(testo("F1!!30100000").endsWith("dopo la guerra")) << testo("F1!!30100000").toStdString();
    EXPECT_EQ(testo("F1!!30200000"), NomeTag("PLAC") + ": Ozieri");
    EXPECT_EQ(testo("F1!!40000000"), NomeTag("CHIL") + ": Dina /Pes/");
    EXPECT_EQ(immagine("F1!!40000000"), 14);
    EXPECT_EQ(testo("F1!!60000000"), NomeTag("CHIL") + ": ");
    EXPECT_GE(albero.mostraUltimo, 8);
    EXPECT_EQ(albero.radiceSelezionata, 1);
    EXPECT_EQ(domo.strisce, QStringList{"F1"});
    EXPECT_TRUE(chiusi.isEmpty());
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
}

TEST_F(AlberoPersona, AFamilysLongTextsAreCutFromFiftyCharacters) {
    dato("F1", "NOTE", "F1", 10000000, {}, QString(49, 'x'));
    dato("F1", "NOTE", "F1", 20000000, {}, QString(50, 'y'));
    dato("F1", "SOUR", "F1", 30000000);
    riempiFamiglia("F1");
    EXPECT_EQ(testo("F1!!10000000"), NomeTag("NOTE") + ": " + QString(49, 'x'));
    EXPECT_EQ(testo("F1!!20000000"), NomeTag("NOTE") + ": " + QString(50, 'y') + " ... (" + VocStr(513) + ")");
    EXPECT_EQ(testo("F1!!30000000"), NomeTag("SOUR") + ": ");
}

TEST_F(AlberoPersona, AFamilyWithoutRowsClosesItsOwnWindowOnly) {
    AlberoFinto altro;
    RigaAlbero rigaAltra(FinestreAlbero, &altro, ArchivioCorrente, CampiAlbero{42, "F2"});
    riempiFamiglia("F1");
    EXPECT_TRUE(albero.nodi.isEmpty());
    ASSERT_EQ(chiusi.size(), 1);
    EXPECT_EQ(chiusi[0], static_cast<AlberoTag*>(&albero));
    EXPECT_TRUE(domo.strisce.isEmpty());
    EXPECT_TRUE(turni->messageNumbers().isEmpty());
}

}  // namespace
