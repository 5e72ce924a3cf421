#include "views/AlberoIndividuoRiempi.h"

#include "shell/MenuAlbero.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"
#include "ui/views/fmAlbero.h"
#include "windows/Attivazione.h"
#include "windows/Condivise.h"

#include <QTreeWidget>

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

class AlberoIndividuoForm : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraDomo = &principale;
        presenterPrima = installPresenter(std::make_unique<ScriptedPresenter>());
        RegistraFinestraAlbero();
    }
    void TearDown() override {
        for (const auto& f : FormAlbero()) delete f.data();
        installPresenter(std::move(presenterPrima));
        StoreFixture::TearDown();
    }
    fmAlbero* apri(const QString& id) {
        ApriVistaAlbero(4, id, NomeCorrente);
        return FormAlbero()[size_t(IndiceAlbero)];
    }
    void persona(const QString& id, const QString& nome, const QString& sesso) {
        DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES (?, ?, ?)", {id, nome, sesso});
    }
    void dato(const QString& id, const QString& tipo, const QString& prop, qint64 chiave, const QVariant& testo = {}) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES (?, ?, ?, ?, ?)",
                            {id, tipo, prop, chiave, testo});
    }

    DomoConStriscia principale;
    RegistrazionePrincipale registrazione{&principale};
    std::unique_ptr<Presenter> presenterPrima;
};

TEST_F(AlberoIndividuoForm, APersonsWindowShowsHimWithHisFamiliesFullyExpanded) {
    persona("I1", "Anna /Sanna/", "F");
    persona("I2", "Bruno /Pes/", "M");
    dato("I1", "BIRT", "I1", 30000000);
    dato("I1", "PLAC", "30000000", 30100000, "Ozieri");
    dato("F1", "HUSB", "F1", 10000000, "I2");
    dato("F1", "WIFE", "F1", 20000000, "I1");
    DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES ('I1', 'F1', 1)");
    dato("I2", "ASSO", "I2", 10000000, "I1");
    fmAlbero* f = apri("I1");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Vista(), 41);
    Servizi().AlberoIndividuoRiempi(IdCorrente);
    EXPECT_EQ(f->NumeroNodi(), 10);
    QTreeWidgetItem* radice = f->PrimoNodo();
    EXPECT_EQ(radice->text(0), "I1");
    EXPECT_EQ(f->TreeView1->currentItem(), radice);
    EXPECT_TRUE(f->TreeView1->isVisibleTo(f));
    EXPECT_EQ(f->Nodo("I1!!10000000")->text(0), VocStr(267) + "Anna /Sanna/");
    EXPECT_EQ(f->Nodo("I1!!30100000")->parent(), f->Nodo("I1!!30000000"));
    EXPECT_TRUE(f->Nodo("I1!!30000000")->isExpanded());
    EXPECT_EQ(f->Nodo("F1")->text(0), VocStr(271));
    EXPECT_TRUE(f->Nodo("F1")->isExpanded());
    EXPECT_EQ(f->Nodo("F1!!10000000")->text(0), NomeTag("HUSB") + ": Bruno /Pes/");
    EXPECT_EQ(f->Nodo("I2!!9")->text(0), "Bruno /Pes/");
    EXPECT_EQ(SelezioneScelta[0], "I1");
    EXPECT_FALSE(f->InRiempimento());
    EXPECT_EQ(principale.strisce, QStringList{"I1"});
}

TEST_F(AlberoIndividuoForm, RefreshingAPersonsViewFillsItAgain) {
    persona("I1", "Anna /Sanna/", "F");
    fmAlbero* f = apri("I1");
    Servizi().AlberoIndividuoRiempi(IdCorrente);
    f->Form_Activate();
    EXPECT_EQ(f->NumeroNodi(), 3);
    dato("I1", "OCCU", "I1", 30000000, "tessitrice");
    Seleziona("I9");
    AggiornaAlberoCorrente();
    EXPECT_EQ(f->NumeroNodi(), 4);
    ASSERT_NE(f->Nodo("I1!!30000000"), nullptr);
    EXPECT_EQ(f->Nodo("I1!!30000000")->text(0), NomeTag("OCCU") + ": tessitrice");
}

TEST_F(AlberoIndividuoForm, AFamilyWithoutRowsClosesItsWindowAndNoOther) {
    dato("F2", "HUSB", "F2", 10000000, "I1");
    fmAlbero* altra = apri("F2");
    Servizi().AlberoFamigliaRiempi(IdCorrente);
    const int rigaAltra = altra->Riga();
    ASSERT_EQ(altra->NumeroNodi(), 2);
    fmAlbero* f = apri("F1");
    const int riga = f->Riga();
    ASSERT_NE(riga, rigaAltra);
    EXPECT_EQ(f->Vista(), 42);
    Servizi().AlberoFamigliaRiempi(IdCorrente);
    EXPECT_FALSE(FinestreAlbero.InUso(riga));
    EXPECT_TRUE(FinestreAlbero.InUso(rigaAltra));
    EXPECT_EQ(altra->NumeroNodi(), 2);
}

}  // namespace
