// The ancestor and descendant trees in a real tag-tree window, and the compact report of
// such a tree's root in a real report window.

#include "charts/ComandoGrafico.h"
#include "reports/FinestreRelazione.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/ScriptedPresenter.h"
#include "support/StoreFixture.h"
#include "ui/views/fmAlbero.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QTextDocument>
#include <QTreeWidget>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class AlberiGrafici : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        RegistraFinestraAlbero();
        CollegaRelazioni();
        CollegaGrafici();
        SoloFigliNaturali = 0;
        SoloGenitoriNaturali = 0;
        OrdineListe = "ASC";
        NumeroGenerazioni = 5;
        ConCodice = 0;
        Persona("I1", "Nonno /Rossi/", "M");
        Persona("I2", "Nonna /Bianchi/", "F");
        Persona("I3", "Padre /Rossi/", "M");
        Persona("I4", "Madre /Verdi/", "F");
        Persona("I5", "Figlio /Rossi/", "M");
        FamigliaProva("F1", "I1", "I2", {"I3"});
        FamigliaProva("F2", "I3", "I4", {"I5"});
    }
    void TearDown() override {
        for (const auto& f : FormAlbero()) delete f.data();
        if (FinestraRelazione* r = RelazioneAttiva()) delete dynamic_cast<QWidget*>(r);
        StoreFixture::TearDown();
    }
    fmAlbero* albero(quint8 fonte, const QString& id) {
        FonteSelezione = fonte;
        IdCorrente = id;
        NomeCorrente = NomeIndividuo(id);
        Servizi().ApriFinestraAlbero();
        Servizi().AlberoLavoro(0, fonte == 3);
        return FormAlbero()[size_t(IndiceAlbero)];
    }
    static QString testo(fmAlbero* f, const QString& chiave) {
        QTreeWidgetItem* n = f->Nodo(chiave);
        return n ? n->text(0) : QStringLiteral("<none>");
    }
    ScopedPresenter presenter;
    PrincipaleFinto principale;
};

TEST_F(AlberiGrafici, AncestorAndDescendantItemsFillATreeWindow) {
    fmAlbero* a = albero(2, "I5");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Vista(), 2);
    EXPECT_EQ(a->NumeroNodi(), 5);
    EXPECT_EQ(testo(a, ", 1,"), "Figlio /Rossi/");
    EXPECT_EQ(testo(a, ", 1, 1,"), "Madre /Verdi/");
    EXPECT_EQ(testo(a, ", 1, 2,"), "Padre /Rossi/");
    EXPECT_EQ(testo(a, ", 1, 2, 1,"), "Nonna /Bianchi/");
    EXPECT_EQ(testo(a, ", 1, 2, 2,"), "Nonno /Rossi/");
    EXPECT_TRUE(a->TreeView1->isVisibleTo(a));
    EXPECT_FALSE(a->InRiempimento());
    // The deepest node can be seen: its parents are expanded.
    EXPECT_TRUE(a->Nodo(", 1, 2,")->isExpanded());

    fmAlbero* d = albero(3, "I1");
    ASSERT_NE(d, a);
    EXPECT_EQ(d->Vista(), 3);
    EXPECT_EQ(testo(d, ", 1,"), "Nonno /Rossi/");
    EXPECT_EQ(testo(d, ", 1, 1,"), "Padre /Rossi/");
    EXPECT_EQ(testo(d, ", 1, 1, 1,"), "Figlio /Rossi/");
    EXPECT_EQ(d->NumeroNodi(), 3);
}

TEST_F(AlberiGrafici, RelazioneOnAnAncestorTreeWritesTheCompactReport) {
    fmAlbero* a = albero(2, "I5");
    ASSERT_NE(a, nullptr);
    IndiceAlbero = a->Riga();
    TipoFinestraAttiva = 2;
    LineaAlbero = 1;
    presenter->messageAnswers.push_back(7);   // no summaries
    mnuAlberoFn(50);
    FinestraRelazione* r = RelazioneAttiva();
    ASSERT_NE(r, nullptr);
    ASSERT_NE(r->Documento(), nullptr);
    const QString t = r->Documento()->toPlainText();
    EXPECT_TRUE(t.contains("FIGLIO /ROSSI/"));
    EXPECT_TRUE(t.contains(VocStr(120) + " " + VocStr(116)));
    EXPECT_TRUE(t.contains("3 Nonno /Rossi/"));
    EXPECT_EQ(TipoGrafico, 4);
    EXPECT_EQ(LineaAlbero, 1);   // the tree's direction served the call only
    EXPECT_TRUE(principale.Abilitata());
}

}  // namespace
