// The ancestor and descendant trees in a real tag-tree window, and the compact report of
// such a tree's root in a real report window.

#include "charts/AlberoLavoro.h"
#include "charts/ComandoGrafico.h"
#include "charts/ImpostazioniGrafica.h"
#include "forms/Schermata.h"
#include "gedcom/GedcomImporta.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Individui.h"
#include "store/Monitor.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/ScriptedPresenter.h"
#include "support/StoreFixture.h"
#include "support/TestEnv.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/views/fmAlbero.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScrollBar>
#include <QSet>
#include <QTextDocument>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <functional>
#include <iostream>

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
        ApriVistaAlbero(fonte, id, NomeIndividuo(id));
        Servizi().AlberoLavoro(IdCorrente, 0, fonte == 3);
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

// A pedigree that collapses at every generation: the two persons of generation k are the
// children of the two of generation k + 1 (a couple), and the root is the child of the two
// of generation 1. Enumerating paths gives 2^g boxes at generation g; each person once
// gives two, the two further links being repeat leaves.
class Collasso : public AlberiGrafici {
protected:
    static constexpr int kGenerazioni = 30;
    void SetUp() override {
        AlberiGrafici::SetUp();
        for (int k = 1; k <= kGenerazioni; ++k) {
            Persona(QStringLiteral("IA%1").arg(k), QStringLiteral("Antenato%1 /A/").arg(k), "M");
            Persona(QStringLiteral("IB%1").arg(k), QStringLiteral("Antenata%1 /B/").arg(k), "F");
        }
        Persona("IR", "Radice /R/", "M");
        FamigliaProva("FR", "IA1", "IB1", {"IR"});
        for (int k = 1; k < kGenerazioni; ++k)
            FamigliaProva(QStringLiteral("FC%1").arg(k), QStringLiteral("IA%1").arg(k + 1),
                          QStringLiteral("IB%1").arg(k + 1), {QStringLiteral("IA%1").arg(k), QStringLiteral("IB%1").arg(k)});
        // The presenter stands in for the progress window.
        ServiziProgramma& s = Servizi();
        s.MonitorMostra = {};
        s.MonitorInterrompibile = {};
        s.MonitorChiudi = {};
    }
    // Every node of the tree, depth first.
    static QVector<QTreeWidgetItem*> tutti(fmAlbero* f) {
        QVector<QTreeWidgetItem*> v;
        std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* n) {
            v << n;
            for (int i = 0; i < n->childCount(); ++i) visita(n->child(i));
        };
        for (int i = 0; i < f->TreeView1->topLevelItemCount(); ++i) visita(f->TreeView1->topLevelItem(i));
        return v;
    }
};

TEST_F(Collasso, EachRelativeStandsOnceAndEveryFurtherLinkIsALeafThatSaysWhere) {
    struct Caso {
        quint8 fonte;        // 2 ancestors, 3 descendants
        QString radice;
        int generazioni;     // the chart setting
        int distinti, ripetuti;
    };
    const int g = kGenerazioni;
    const Caso casi[] = {
        {2, "IR", g + 1, 1 + 2 * g, 2 * (g - 1)},   // every generation of the file
        {2, "IR", 4, 1 + 2 * 3, 2 * 2},              // the root and three generations
        {3, QStringLiteral("IA%1").arg(g), g, 1 + 2 * (g - 1), 2 * (g - 2)},
        {2, "IR", 1, 3, 0},                          // a setting of 1 still shows the parents
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 from %2, %3 generations").arg(c.fonte).arg(c.radice).arg(c.generazioni).toStdString());
        NumeroGenerazioni = qint16(c.generazioni);
        fmAlbero* f = albero(c.fonte, c.radice);
        ASSERT_NE(f, nullptr);
        const QVector<QTreeWidgetItem*> nodi = tutti(f);
        EXPECT_EQ(f->NumeroNodi(), nodi.size());
        QSet<QString> espansi;
        int ripetuti = 0;
        for (QTreeWidgetItem* n : nodi) {
            const QString tag = n->data(0, Qt::UserRole + 1).toString();
            const bool ripetuto = n->text(0).contains(QStringLiteral("(")) && n->text(0) != NomeIndividuo(tag);
            if (ripetuto) {
                ++ripetuti;
                EXPECT_EQ(n->childCount(), 0) << n->text(0).toStdString();
                // The leaf names the generation where the person stands expanded.
                EXPECT_TRUE(n->text(0).startsWith(NomeIndividuo(tag)));
            } else {
                EXPECT_FALSE(espansi.contains(tag)) << tag.toStdString() << " twice";
                espansi.insert(tag);
            }
        }
        EXPECT_EQ(espansi.size(), c.distinti);
        EXPECT_EQ(ripetuti, c.ripetuti);
        EXPECT_FALSE(f->InRiempimento());
        if (c.generazioni == g + 1) {
            f->resize(640, 560);
            f->show();
            Schermata(f, QStringLiteral("h82-albero-collasso"));
        }
        f->close();
    }
}

// A repeat leaf is a long line deep in the tree ("... (già mostrato: generazione 29, da
// ...)"); in a window narrower than it the tree scrolls sideways and the line keeps its end.
TEST_F(Collasso, ARepeatLeafShowsItsWholeLineInANarrowWindow) {
    NumeroGenerazioni = kGenerazioni + 1;
    fmAlbero* f = albero(2, "IR");
    ASSERT_NE(f, nullptr);
    f->resize(420, 400);
    f->show();
    QCoreApplication::processEvents();
    int ripetuti = 0;
    for (QTreeWidgetItem* n : tutti(f)) {
        if (n->text(0) == NomeIndividuo(n->data(0, Qt::UserRole + 1).toString())) continue;
        ++ripetuti;
        f->TreeView1->scrollToItem(n);
        QCoreApplication::processEvents();
        // The text's room: the item's cell less its icon and the margins around them.
        const QRect cella = f->TreeView1->visualItemRect(n);
        const int testo = f->TreeView1->fontMetrics().horizontalAdvance(n->text(0));
        EXPECT_GE(cella.width(), testo + f->TreeView1->iconSize().width()) << n->text(0).toStdString();
    }
    EXPECT_GT(ripetuti, 0);
    EXPECT_TRUE(f->TreeView1->horizontalScrollBar()->maximum() > 0);
    f->close();
}

// A tree deeper than its window opens at its root, selected and in view, not at its last
// line.
TEST_F(Collasso, ADeepTreeOpensAtItsRoot) {
    NumeroGenerazioni = kGenerazioni + 1;
    fmAlbero* f = albero(2, "IR");
    ASSERT_NE(f, nullptr);
    f->resize(480, 360);
    f->show();
    QTest::qWait(50);
    QTreeWidget* t = f->TreeView1;
    ASSERT_GT(t->verticalScrollBar()->maximum(), 0);   // deeper than the window
    EXPECT_EQ(t->currentItem(), f->PrimoNodo());
    EXPECT_EQ(t->verticalScrollBar()->value(), 0);
    EXPECT_EQ(t->horizontalScrollBar()->value(), 0);
    // Its line starts in view (the column is as wide as the longest line, wider than the view).
    EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(f->PrimoNodo()).topLeft()));
    f->close();
}

TEST_F(Collasso, ClosingTheWindowWhileItFillsStopsTheBuilding) {
    NumeroGenerazioni = kGenerazioni + 1;
    QPointer<fmAlbero> finestra;
    int mostrato = 0;
    Servizi().MonitorMostra = [&](const QString&, const QString&, const QString&, const QString&) {
        // At the first progress shown the user closes the tree.
        if (++mostrato == 1 && finestra) finestra->close();
    };
    Servizi().MonitorChiudi = [] {};
    Servizi().MonitorInterrompibile = [](bool) {};
    CambiaSelezione({.fonte = 2});
    Seleziona("IR");
    CambiaSelezione({.nome = NomeIndividuo("IR")});
    Servizi().ApriFinestraAlbero(IdCorrente, NomeCorrente);
    finestra = FormAlbero()[size_t(IndiceAlbero)];
    ASSERT_TRUE(finestra);
    Servizi().AlberoLavoro(IdCorrente, 0, false);
    // At most the generation in hand ends: no further one is read.
    EXPECT_GE(mostrato, 1);
    EXPECT_LE(mostrato, 2);
    if (finestra) {
        EXPECT_EQ(finestra->NumeroNodi(), 0);
        EXPECT_FALSE(finestra->InUso());
    }
    EXPECT_EQ(Interruzione, 0);
}

TEST_F(Collasso, InterrompiEndsTheTreeWithTheRootAlone) {
    NumeroGenerazioni = kGenerazioni + 1;
    Servizi().MonitorMostra = [](const QString&, const QString&, const QString&, const QString&) {
        Interruzione = 1;
    };
    Servizi().MonitorChiudi = [] {};
    Servizi().MonitorInterrompibile = [](bool) {};
    fmAlbero* f = albero(2, "IR");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NumeroNodi(), 1);
    EXPECT_TRUE(f->TreeView1->isVisibleTo(f));
    EXPECT_FALSE(f->InRiempimento());
    EXPECT_EQ(Interruzione, 0);
}

// A real file: royal92.ged, whose royal lines meet again and again. Elizabeth II's ancestor
// tree holds each ancestor once, however many lines lead to them.
class AlberoReale : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        FinestraDomo = &principale;
        ModoDisposizione = 4;
        RegistraFinestraAlbero();
        SoloFigliNaturali = 0;
        SoloGenitoriNaturali = 0;
        OrdineListe = "ASC";
        ConCodice = 0;
        presenter->messageAnswers.push_back(6);
        QString file = GedcomSample("royal92.ged");
        // The import's notes would open a report window that outlives the test.
        Servizi().MostraRelazioneGedcom = {};
        GedImporta(12, file, archivio, false, QString());
    }
    void TearDown() override {
        for (const auto& f : FormAlbero()) delete f.data();
        StoreFixture::TearDown();
    }
    QString archivio;
    ScopedPresenter presenter;
    PrincipaleFinto principale;
};

TEST_F(AlberoReale, ElizabethIIsAncestorsEachStandOnceHoweverManyLinesLeadToThem) {
    // The import gives the records IDs of the archive's own numbering.
    const QString regina = DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = ?", {"Elizabeth_II Alexandra Mary/Windsor/"}).toString();
    ASSERT_FALSE(regina.isEmpty());
    const int persone = int(DbArchivio->Scalar("SELECT COUNT(*) FROM Individuo").toLongLong());
    NumeroGenerazioni = 999;   // every generation of the file
    CambiaSelezione({.fonte = 2});
    Seleziona(regina);
    CambiaSelezione({.nome = NomeIndividuo(regina)});
    QElapsedTimer tempo;
    tempo.start();
    Servizi().ApriFinestraAlbero(IdCorrente, NomeCorrente);
    fmAlbero* f = FormAlbero()[size_t(IndiceAlbero)];
    ASSERT_NE(f, nullptr);
    f->resize(640, 560);
    Servizi().AlberoLavoro(IdCorrente, 0, false);
    const qint64 ms = tempo.elapsed();
    QSet<QString> espansi;
    int ripetuti = 0, nodi = 0;
    std::function<void(QTreeWidgetItem*)> visita = [&](QTreeWidgetItem* n) {
        ++nodi;
        const QString tag = n->data(0, Qt::UserRole + 1).toString();
        if (n->text(0) != NomeIndividuo(tag)) {
            ++ripetuti;
            EXPECT_EQ(n->childCount(), 0);
        } else {
            EXPECT_FALSE(espansi.contains(tag)) << tag.toStdString();
            espansi.insert(tag);
        }
        for (int i = 0; i < n->childCount(); ++i) visita(n->child(i));
    };
    for (int i = 0; i < f->TreeView1->topLevelItemCount(); ++i) visita(f->TreeView1->topLevelItem(i));
    EXPECT_EQ(nodi, f->NumeroNodi());
    EXPECT_EQ(nodi, espansi.size() + ripetuti);
    // Hundreds of ancestors, many of them reached again, and never more nodes than the
    // file has persons and parent links.
    EXPECT_GT(espansi.size(), 200);
    EXPECT_GT(ripetuti, 20);
    EXPECT_LE(espansi.size(), persone);
    EXPECT_LE(nodi, 3 * persone);
    EXPECT_LT(ms, 20000);
    std::cout << "Elizabeth II: " << espansi.size() << " ancestors, " << ripetuti << " repeat leaves, " << ms << " ms\n";
    f->show();
    f->TreeView1->collapseAll();
    f->TreeView1->expandToDepth(4);
    Schermata(f, QStringLiteral("h82-albero-elisabetta"));
}

}  // namespace
