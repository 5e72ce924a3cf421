#include "editors/person/Condivise.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmRelPrec.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Finestre.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RelPrecTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Neri/", "F");
        Persona("I3", "Bice /Blu/", "F");
        Persona("I4", "Ugo /Rossi/", "M");
    }
    // The chooser in spouse mode for I1, loaded and activated as its caller shows it.
    std::unique_ptr<fmRelPrec> coniugi(bool singolo, int codice) {
        auto f = std::make_unique<fmRelPrec>(
            "I1", OpzioniRelazioni{.famiglieConiuge = true, .genitoreSingolo = singolo, .codiceRelazione = quint8(codice)});
        f->AllaChiusura = RiportaEsito;  // the test is the opener
        f->Form_Load();
        f->Form_Activate();
        return f;
    }
    QStringList famiglie(const fmRelPrec& f) {
        QStringList out;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            out << f.ListView1->topLevelItem(i)->text(fmRelPrec::kConFamiglia);
        return out;
    }
    void scegli(fmRelPrec& f, const QString& famiglia) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i)
            if (f.ListView1->topLevelItem(i)->text(fmRelPrec::kConFamiglia) == famiglia)
                f.ListView1->setCurrentItem(f.ListView1->topLevelItem(i));
        f.Option1[1]->click();
        f.Command1[0]->click();
    }
};

TEST_F(RelPrecTest, OnlySingleParentFamiliesAreListedWhenOneIsWanted) {
    // F1 and F3 are couples, F2 has I1 alone; F3 has two children.
    FamigliaProva("F1", "I1", "I2");
    ConiugeIn("I1", "F2");
    FamigliaProva("F3", "I1", "I3", {"I4", "I2"});
    auto f = coniugi(true, 30);
    ASSERT_FALSE(f->Scaricata());
    EXPECT_EQ(famiglie(*f), QStringList{"F2"});
    EXPECT_EQ(f->ListView1->topLevelItem(0)->text(0), VocStr(735));
    scegli(*f, "F2");
    EXPECT_TRUE(f->Scaricata());
    EXPECT_EQ(f->Scelta().id, "F2");
    EXPECT_EQ(f->Scelta().tipoNucleo, 2);
    EXPECT_EQ(f->Scelta().opzione, 1);

    // All families when the caller keeps them (code 34); a couple gives 1.
    auto tutte = coniugi(true, 34);
    EXPECT_EQ(famiglie(*tutte), (QStringList{"F1", "F2", "F3"}));
    EXPECT_EQ(tutte->ListView1->topLevelItem(2)->text(0), "Bice /Blu/");
    EXPECT_EQ(tutte->ListView1->topLevelItem(2)->text(fmRelPrec::kConConiuge), "I3");
    EXPECT_EQ(tutte->ListView1->topLevelItem(2)->text(fmRelPrec::kConFigli), "2");
    scegli(*tutte, "F3");
    EXPECT_EQ(tutte->Scelta().id, "F3");
    EXPECT_EQ(tutte->Scelta().tipoNucleo, 1);
}

TEST_F(RelPrecTest, WithNothingToChooseTheDialogDoesNotAppear) {
    FamigliaProva("F1", "I1", "I2");
    FamigliaProva("F3", "I1", "I3");
    EsitoAnnullato = 0;
    auto f = coniugi(true, 30);
    EXPECT_TRUE(f->Scaricata());
    EXPECT_EQ(f->Scelta().id, "I1");
    EXPECT_EQ(f->Scelta().tipoNucleo, 0);
    EXPECT_EQ(f->Scelta().opzione, 0);
    EXPECT_EQ(EsitoAnnullato, 0);
    // No family at all: the same.
    DbArchivio->Execute("DELETE FROM RelConiugi");
    EXPECT_TRUE(coniugi(false, 14)->Scaricata());
}

TEST_F(RelPrecTest, TheFirstOptionLeavesTheCurrentIdAndTheCloseBoxCancels) {
    FamigliaProva("F1", "I1", "I2");
    auto f = coniugi(false, 14);
    ASSERT_EQ(famiglie(*f), QStringList{"F1"});
    f->Command1[0]->click();
    EXPECT_EQ(f->Scelta().id, "I1");
    EXPECT_EQ(f->Scelta().tipoNucleo, 0);
    EXPECT_EQ(EsitoAnnullato, 0);

    auto g = coniugi(false, 14);
    g->show();
    g->close();
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_TRUE(g->Scaricata());
}

TEST_F(RelPrecTest, TheChooserHandsItsCancelToItsOpenerAndWritesNoFlagItself) {
    FamigliaProva("F1", "I1", "I2");
    // Driven without an opener: the cancel is in the outcome, the shared flag untouched.
    EsitoAnnullato = 0;
    fmRelPrec solo("I1", {.famiglieConiuge = true, .codiceRelazione = 14});
    solo.Form_Load();
    solo.Form_Activate();
    ASSERT_FALSE(solo.Scaricata());
    solo.Command1[1]->click();
    EXPECT_TRUE(solo.Esito().Annullato());
    EXPECT_EQ(EsitoAnnullato, 0);

    // Through the opener the relation steps and the editors call: Annulla cancels, Procedi
    // does not; neither touches the shared flag.
    RegistraSceltaRelPrec();
    for (auto [pulsante, atteso] : {std::pair{1, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(pulsante);
        EsitoAnnullato = 0;
        bool visto = false;
        auto premi = QuandoAppare("fmRelPrec", [&visto, pulsante](QWidget* w) {
            visto = true;
            static_cast<fmRelPrec*>(w)->Command1[size_t(pulsante)]->click();
        });
        const RelazioneScelta scelta = FinestraRelPrec->Scegli("I1", {.famiglieConiuge = true});
        EXPECT_TRUE(visto);
        EXPECT_EQ(scelta.annullata ? 1 : 0, atteso);
        EXPECT_EQ(scelta.id, "I1");
        EXPECT_EQ(EsitoAnnullato, 0);
    }
    FinestraRelPrec = nullptr;
}

TEST_F(RelPrecTest, ADoubleClickOnAFamilyWithoutSpouseChangesNothing) {
    ConiugeIn("I1", "F2");
    FamigliaProva("F1", "I1", "I2");
    auto f = coniugi(false, 14);
    f->show();
    const QString prima = f->Text1->toPlainText();
    ASSERT_EQ(f->ListView1->topLevelItem(1)->text(fmRelPrec::kConFamiglia), "F2");
    DoppioClicVoce(f->ListView1, f->ListView1->topLevelItem(1));
    ASSERT_EQ(f->ListView1->currentItem(), f->ListView1->topLevelItem(1));
    EXPECT_EQ(f->Text1->toPlainText(), prima);
    DoppioClicVoce(f->ListView1, f->ListView1->topLevelItem(0));
    EXPECT_EQ(SelezioneScelta[0], "I2");
    EXPECT_NE(f->Text1->toPlainText(), prima);
}

TEST_F(RelPrecTest, OneChildOfAnEditorsSpouseRowIsImplied) {
    FamigliaProva("F1", "I1", "I2", {"I4"});
    ConiugeIn("I1", "F2");
    fmIndi e;
    ImpostaEditore(e, AperturaProva(Modo::Record, "I1"));
    ASSERT_TRUE(e.Carica());
    ASSERT_EQ(e.ListView2(1)->NumeroVoci(), 2);
    for (int v = 0; v < 2; ++v)
        if (e.ListView2(1)->Colonna(v, fmIndi::kConFamiglia) == "F1") e.ListView2(1)->SelezionaRiga(v);
    // The person editor unlinking its spouse row of F1.
    const OpzioniRelazioni figliF1{.chiamante = ChiamanteRelazioni::Individuo, .famiglia = "F1"};
    EsitoAnnullato = 0;
    fmRelPrec f("I1", figliF1);
    f.Form_Load();
    f.Form_Activate();
    EXPECT_TRUE(f.Scaricata());
    EXPECT_EQ(f.Scelta().opzione, 0);
    EXPECT_EQ(EsitoAnnullato, 0);

    // The family without a spouse selected: the child is listed to choose.
    for (int v = 0; v < 2; ++v)
        if (e.ListView2(1)->Colonna(v, fmIndi::kConFamiglia) == "F2") e.ListView2(1)->SelezionaRiga(v);
    fmRelPrec g("I1", figliF1);
    g.Form_Load();
    g.Form_Activate();
    ASSERT_FALSE(g.Scaricata());
    ASSERT_EQ(g.ListView1->topLevelItemCount(), 1);
    EXPECT_EQ(g.ListView1->topLevelItem(0)->text(fmRelPrec::kFigId), "I4");
    EXPECT_EQ(g.ListView1->topLevelItem(0)->text(fmRelPrec::kFigTipo), "N");
    g.Option1[1]->click();
    g.Command1[0]->click();
    EXPECT_EQ(g.Scelta().id, "I4");
    EXPECT_EQ(g.Scelta().tipoNucleo, 0);
    EXPECT_EQ(g.Scelta().opzione, 1);

    // The editor's spouse row implies nothing for a choice that serves another window.
    for (int v = 0; v < 2; ++v)
        if (e.ListView2(1)->Colonna(v, fmIndi::kConFamiglia) == "F1") e.ListView2(1)->SelezionaRiga(v);
    fmRelPrec altro("I1", {.famiglia = "F1"});
    altro.Form_Load();
    altro.Form_Activate();
    EXPECT_FALSE(altro.Scaricata());
    EXPECT_EQ(altro.ListView1->topLevelItemCount(), 1);
    altro.Command1[1]->click();
    // A tag tree's person node implies its one child, as the editor's row does.
    fmRelPrec nodo("I1", {.chiamante = ChiamanteRelazioni::AlberoPersona, .famiglia = "F1"});
    nodo.Form_Load();
    nodo.Form_Activate();
    EXPECT_TRUE(nodo.Scaricata());
    EXPECT_EQ(nodo.Scelta().opzione, 0);
    e.Command2[1]->click();
}

// A family chosen goes to the editor on top only when the choice serves a family editor.
TEST_F(RelPrecTest, OnlyAFamilyEditorIsToldTheFamilyChosen) {
    FamigliaProva("F1", "I1", "I2");
    ConiugeIn("I1", "F2");
    struct EditorFamiglia : EditorFinto {
        QStringList mostrate;
        void MostraFamigliaScelta(const QString& id) override { mostrate << id; }
    } editore;
    editore.genere = Editor(TipoRecord::Fam);
    RegistrazioneEditor registrazione(10, &editore);
    const std::pair<ChiamanteRelazioni, QStringList> casi[] = {{ChiamanteRelazioni::Famiglia, {"F2"}},
                                                               {ChiamanteRelazioni::Individuo, {}},
                                                               {ChiamanteRelazioni::Altro, {}}};
    for (const auto& [chiamante, attese] : casi) {
        SCOPED_TRACE(int(chiamante));
        editore.mostrate.clear();
        fmRelPrec f("I1", {.famiglieConiuge = true, .codiceRelazione = 14, .chiamante = chiamante});
        f.Form_Load();
        f.Form_Activate();
        ASSERT_FALSE(f.Scaricata());
        scegli(f, "F2");
        EXPECT_EQ(f.Scelta().id, "F2");
        EXPECT_EQ(editore.mostrate, attese);
    }
}

}  // namespace

namespace {

// The heading says "single-parent families" only over a list kept to them: a new spouse's
// link (34) lists the couples too, and is headed as every family of the person.
TEST_F(RelPrecTest, TheHeadingSaysWhatTheListHolds) {
    FamigliaProva("F1", "I1", "I2");
    ConiugeIn("I1", "F2");
    struct Caso {
        bool singolo;
        int codice;
        int testo;
        QStringList famiglie;
    };
    const Caso casi[] = {{true, 30, 542, {"F2"}},
                         {true, 14, 542, {"F2"}},
                         {true, 34, 541, {"F1", "F2"}},
                         {false, 30, 541, {"F1", "F2"}},
                         {false, 34, 541, {"F1", "F2"}}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::to_string(c.codice) + (c.singolo ? " single" : ""));
        auto f = coniugi(c.singolo, c.codice);
        ASSERT_FALSE(f->Scaricata());
        EXPECT_EQ(famiglie(*f), c.famiglie);
        EXPECT_TRUE(f->Label1->text().endsWith(VocStr(c.testo))) << f->Label1->text().toStdString();
        if (c.testo == 542)
            for (int i = 0; i < f->ListView1->topLevelItemCount(); ++i)
                EXPECT_TRUE(f->ListView1->topLevelItem(i)->text(fmRelPrec::kConConiuge).isEmpty());
        // Every spouse's name, and "no spouse" in words, shows whole.
        for (int i = 0; i < f->ListView1->topLevelItemCount(); ++i) {
            const QString testo = f->ListView1->topLevelItem(i)->text(0);
            EXPECT_GE(f->ListView1->columnWidth(0), f->ListView1->fontMetrics().horizontalAdvance(testo))
                << testo.toStdString();
        }
    }
}

}  // namespace
