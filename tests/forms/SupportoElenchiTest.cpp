#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QHeaderView>
#include <QProgressBar>
#include <QStatusBar>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// A keyed row model as the big list windows have: it sorts itself in memory and takes
// header pictures.
class ModelloRighe : public QAbstractTableModel {
public:
    explicit ModelloRighe(QVector<QStringList> righe) : righe_(std::move(righe)) {}
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(righe_.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& i, int ruolo) const override {
        return ruolo == Qt::DisplayRole ? QVariant(righe_[i.row()][i.column()]) : QVariant();
    }
    QVariant headerData(int s, Qt::Orientation o, int ruolo) const override {
        if (o == Qt::Horizontal && ruolo == Qt::DecorationRole) return icone_.value(s);
        return QAbstractTableModel::headerData(s, o, ruolo);
    }
    bool setHeaderData(int s, Qt::Orientation o, const QVariant& v, int ruolo) override {
        if (o != Qt::Horizontal || ruolo != Qt::DecorationRole) return false;
        icone_[s] = v;
        emit headerDataChanged(o, s, s);
        return true;
    }
    void sort(int c, Qt::SortOrder ordine) override {
        emit layoutAboutToBeChanged();
        std::stable_sort(righe_.begin(), righe_.end(), [&](const QStringList& a, const QStringList& b) {
            return ordine == Qt::AscendingOrder ? a[c] < b[c] : b[c] < a[c];
        });
        emit layoutChanged();
    }
    QStringList colonna(int c) const {
        QStringList l;
        for (const auto& r : righe_) l << r[c];
        return l;
    }

private:
    QVector<QStringList> righe_;
    QMap<int, QVariant> icone_;
};

// The header picture of each column: 1, 2, or 0 for none.
QVector<int> icone(const QTreeView& v) {
    QVector<int> out;
    const qint64 giu = IconaIntestazione(1).cacheKey();
    const qint64 su = IconaIntestazione(2).cacheKey();
    for (int c = 0; c < v.model()->columnCount(); ++c) {
        const QIcon i = v.model()->headerData(c, Qt::Horizontal, Qt::DecorationRole).value<QIcon>();
        out << (i.isNull() ? 0 : i.cacheKey() == giu ? 1 : i.cacheKey() == su ? 2 : -1);
    }
    return out;
}

QStringList colonna(const QTreeWidget& w, int c) {
    QStringList l;
    for (int i = 0; i < w.topLevelItemCount(); ++i) l << w.topLevelItem(i)->text(c);
    return l;
}

QStringList colonna(const ListaRighe& w, int c) {
    QStringList l;
    for (int i = 0; i < w.NumeroRighe(); ++i) l << w.Testo(i, c);
    return l;
}

TEST(SupportoElenchi, EveryPictureIsDrawn) {
    for (int n = 1; n <= 33; ++n) EXPECT_FALSE(ImmagineTag(n).isNull()) << n;
    for (int n = 38; n <= 40; ++n) EXPECT_FALSE(ImmagineBarra(n).isNull()) << n;
    // Each kind's NUOVO picture and the list windows' record buttons.
    for (int n : {2, 4, 6, 9, 10, 11, 33, 34, 35, 47, 17, 23, 26, 27, 31, 52})
        EXPECT_FALSE(ImmagineBarra(n).isNull()) << n;
    EXPECT_TRUE(ImmagineBarra(0).isNull());
    EXPECT_TRUE(ImmagineBarra(1).isNull());
    EXPECT_FALSE(IconaIntestazione(1).isNull());
    EXPECT_FALSE(IconaIntestazione(2).isNull());
    EXPECT_TRUE(ImmagineTag(0).isNull());
    EXPECT_TRUE(ImmagineTag(34).isNull());
    EXPECT_NE(IconaIntestazione(1).cacheKey(), IconaIntestazione(2).cacheKey());
    EXPECT_FALSE(ImmagineTag(22).pixmap(16, 16).toImage().isNull());
}

TEST(SupportoElenchi, ClicksOnAColumnAlternateItsOrderAndMoveTheArrow) {
    QTreeWidget w;
    w.setColumnCount(3);
    for (const auto& r : QVector<QStringList>{{"b", "2", "x"}, {"a", "3", "z"}, {"c", "1", "y"}})
        w.addTopLevelItem(new QTreeWidgetItem(r));
    w.show();
    PreparaOrdinamento(&w);
    EXPECT_EQ(colonna(w, 0), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(icone(w), (QVector<int>{2, 0, 0}));

    struct Passo {
        int colonna;
        QStringList attesi;   // the clicked column from top to bottom
        QVector<int> icone;
    };
    const Passo passi[] = {
        {1, {"1", "2", "3"}, {0, 2, 0}},
        {1, {"3", "2", "1"}, {0, 1, 0}},
        {1, {"1", "2", "3"}, {0, 2, 0}},
        {2, {"x", "y", "z"}, {0, 0, 2}},
        {0, {"a", "b", "c"}, {2, 0, 0}},
        {0, {"c", "b", "a"}, {1, 0, 0}},
    };
    for (const Passo& p : passi) {
        QTest::mouseClick(w.header()->viewport(), Qt::LeftButton, {},
                          QPoint(w.header()->sectionViewportPosition(p.colonna) + 5, 5));
        EXPECT_EQ(colonna(w, p.colonna), p.attesi) << p.colonna;
        EXPECT_EQ(icone(w), p.icone) << p.colonna;
    }
}

TEST(SupportoElenchi, AFirstClickOnTheSortedColumnGivesDescending) {
    QTreeWidget w;
    w.setColumnCount(2);
    for (const char* t : {"b", "a", "c"}) w.addTopLevelItem(new QTreeWidgetItem(QStringList{t, ""}));
    PreparaOrdinamento(&w);
    OrdinaColonna(&w, 0);
    EXPECT_EQ(colonna(w, 0), (QStringList{"c", "b", "a"}));
    EXPECT_EQ(icone(w), (QVector<int>{1, 0}));
    EXPECT_EQ(Ordinamento(&w).ordine, Qt::DescendingOrder);
}

TEST(SupportoElenchi, AViewOverASortingModelSortsTheSameWay) {
    ModelloRighe m({{"Rossi", "I3", "M"}, {"Bianchi", "I1", "F"}, {"Verdi", "I2", "M"}});
    QTreeView v;
    v.setModel(&m);
    PreparaOrdinamento(&v);
    EXPECT_EQ(m.colonna(0), (QStringList{"Bianchi", "Rossi", "Verdi"}));
    OrdinaColonna(&v, 1);
    EXPECT_EQ(m.colonna(1), (QStringList{"I1", "I2", "I3"}));
    EXPECT_EQ(icone(v), (QVector<int>{0, 2, 0}));
    OrdinaColonna(&v, 1);
    EXPECT_EQ(m.colonna(1), (QStringList{"I3", "I2", "I1"}));
    EXPECT_EQ(icone(v), (QVector<int>{0, 1, 0}));
    OrdinaColonna(&v, 7);   // no such column: nothing changes
    EXPECT_EQ(icone(v), (QVector<int>{0, 1, 0}));
}

class ElencoSuAlberoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        lista.setColumnCount(4);
        elenco = std::make_unique<ElencoSuAlbero>(&lista, ArchivioCorrente);
        FormSelHORS[4] = elenco.get();
        StatoElenchi[4] = 1;
    }
    QTreeWidget lista;
    std::unique_ptr<ElencoSuAlbero> elenco;
};

TEST_F(ElencoSuAlberoTest, TheDateColumnSortsByTheDayNotItsText) {
    // By text the weekday names would decide; by day the years 1905, 1950, 2024 do.
    AggiungiRigaSelettore(4, "Carestia", "E1", 45356);   // 2024
    AggiungiRigaSelettore(4, "Peste", "E2", 2000);       // 1905
    AggiungiRigaSelettore(4, "Alluvione", "E3", 18264);  // 1950
    AggiungiRigaSelettore(4, "Senza data", "E4");
    PreparaOrdinamento(&lista);
    OrdinaColonna(&lista, 1);
    EXPECT_EQ(colonna(lista, 2), (QStringList{"E4", "E2", "E3", "E1"}));
    EXPECT_EQ(lista.topLevelItem(0)->text(1), "Non definito");
    EXPECT_EQ(lista.topLevelItem(3)->text(1), TestoDataElenco(45356));
    OrdinaColonna(&lista, 1);
    EXPECT_EQ(colonna(lista, 2), (QStringList{"E1", "E3", "E2", "E4"}));
    // The rows stay keyed after the sort.
    EXPECT_EQ(elenco->RigaDaChiave("e3"), 1);
    AggiornaRigaSelettore(4, "E3", "Alluvione grande", 3);
    EXPECT_EQ(lista.topLevelItem(1)->text(0), "Alluvione grande");
    EXPECT_EQ(lista.topLevelItem(1)->text(3), VocStr(692));
    EXPECT_EQ(elenco->RigaSelezionata(), 1);
}

TEST_F(ElencoSuAlberoTest, HeadersAndTheirDisplayOrder) {
    IntestaSelettore(4);
    EXPECT_EQ(elenco->Intestazione(2), VocStr(493));
    lista.header()->moveSection(2, 0);
    EXPECT_EQ(elenco->PosizioneColonna(2), 0);
    EXPECT_EQ(elenco->PosizioneColonna(0), 1);
}

TEST(SupportoElenchi, TheSidePanelListsSortByTheirHeaders) {
    mdiDomo w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    for (ListaRighe* lista : {w.ListView1, w.ListView2}) {
        w.TabStrip1->setCurrentIndex(lista == w.ListView1 ? 1 : 2);   // the page showing the list
        QApplication::processEvents();
        ASSERT_TRUE(lista->isVisible());
        for (const auto& r : QVector<QStringList>{{"Rossi", "I2", "x"}, {"Bianchi", "I9", "y"}, {"Verdi", "I1", "z"}})
            lista->AggiungiRighe({{r[1], r.mid(0, lista->Modello()->Colonne())}});
        // Searches stand on their first column; recent data on the visit's date, newest
        // first (the descending arrow).
        if (lista == w.ListView1) EXPECT_EQ(icone(*lista).value(0), 2);
        else EXPECT_EQ(icone(*lista).value(2), 1);
        // A click on the second header, as the user makes it.
        QTest::mouseClick(lista->header()->viewport(), Qt::LeftButton, {},
                          QPoint(lista->header()->sectionViewportPosition(1) + 5, 5));
        EXPECT_EQ(colonna(*lista, 1), (QStringList{"I1", "I2", "I9"}));
        EXPECT_EQ(icone(*lista).mid(0, 2), (QVector<int>{0, 2}));
        OrdinaColonna(lista, 0);
        EXPECT_EQ(colonna(*lista, 0), (QStringList{"Bianchi", "Rossi", "Verdi"}));
    }
}

class BarraPrincipale : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Contatore("NumIndividui", 500);
    }
};

TEST_F(BarraPrincipale, TheProgressBarTakesTheStatusBarsPlaceWhileAListFills) {
    mdiDomo w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    ASSERT_EQ(FinestraDomo, &w);
    EXPECT_EQ(BarraRiempimento(9, true), 29);
    ASSERT_NE(w.ProgressBar1(), nullptr);
    EXPECT_TRUE(w.ProgressBar1()->isVisible());
    EXPECT_FALSE(w.statusBar()->isVisible());
    EXPECT_EQ(w.ProgressBar1()->maximum(), 500);
    EXPECT_EQ(BarraRiempimento(9, false), 0);
    EXPECT_FALSE(w.ProgressBar1()->isVisible());
    EXPECT_TRUE(w.statusBar()->isVisible());

    // A status bar the user hid through the View menu stays hidden.
    w.Voce("mnuVisualizzaItem", 8)->setChecked(false);
    w.statusBar()->hide();
    BarraRiempimento(9, true);
    BarraRiempimento(9, false);
    EXPECT_FALSE(w.statusBar()->isVisible());
    EXPECT_FALSE(w.ProgressBar1()->isVisible());
}

}  // namespace
