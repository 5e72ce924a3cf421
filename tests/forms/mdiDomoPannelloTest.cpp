#include "platform/registry/Registro.h"
#include "shell/AlberoArchivi.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Cronologia.h"
#include "shell/Impostazioni.h"
#include "shell/InfoRapida.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/SceltaProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/widgets/ListaRighe.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/widgets/SupportoElenchi.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QDialog>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class PannelloTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        ImpostaNodiAlberoCorrenti({});
        NumeroVociCronologia = 50;
        FinestraIniziale = 9;
        minuti_ = 0;
        ImpostaOrologioCronologia([this] { return QDateTime(QDate(2024, 3, 5), QTime(9, 0)).addSecs(60 * minuti_++); });
        QDir().mkpath(env.path("Data"));
        archivio_ = apriArchivioNuovo("Data/A.rdb");
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "dir0", env.path("Data"));
    }
    void TearDown() override {
        w.reset();
        QApplication::processEvents();
        ImpostaNodiAlberoCorrenti({});
        StoreFixture::TearDown();
    }
    // The main window with its captions and archive tree, shown and active.
    void apri() {
        w = std::make_unique<mdiDomo>();
        w->InstallaAgganci();
        w->TraduciMenu();
        w->AlberoGeneraleRiempi();
        w->show();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        ArchivioCorrente = archivio_;
        ui->messages.clear();
    }
    QAction* vista(int i) { return w->Voce("mnuVisualizzaItem", i); }
    void persona(const QString& id, const QString& nome) {
        DbArchivio->Execute("INSERT INTO Individuo (Nome, IndiId, Sesso) VALUES (?, ?, 'F')", {nome, id});
    }
    QStringList colonna(const ListaRighe* lista, int c) {
        QStringList v;
        for (int i = 0; i < lista->NumeroRighe(); ++i) v << lista->Testo(i, c);
        return v;
    }
    // A row added to a side-panel list; its place in the view.
    static int aggiungi(ListaRighe* lista, const QString& id, const QString& testo, const QString& chiave = {}) {
        lista->AggiungiRighe({{chiave, {id, testo}}});
        return lista->Modello()->RigaVista(lista->Modello()->NumeroRighe() - 1);
    }

    // The middle of a row of a side-panel list, where the mouse presses it.
    static QPoint puntoRiga(ListaRighe* lista, int riga) {
        return lista->visualRect(lista->model()->index(riga, 0)).center();
    }
    // An entry of the archive list chosen from its drop-down.
    void scegliArchivio(int riga) {
        ASSERT_GE(riga, 0);
        ScegliNellaCombo(w->Combo1, riga);
        EXPECT_EQ(w->Combo1->currentIndex(), riga);
    }

    std::unique_ptr<mdiDomo> w;
    QString archivio_;
    int minuti_ = 0;
};

}  // namespace

TEST_F(PannelloTest, TwoClicksOnTheToggleOrTheViewMenuRestoreThePanel) {
    apri();
    ASSERT_TRUE(vista(1)->isChecked());
    const int separatore = w->Picture2->width();
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_TRUE(w->Picture1()->isHidden());
    EXPECT_FALSE(vista(1)->isChecked());
    EXPECT_EQ(w->Check1->text(), VocStr(451));
    EXPECT_EQ(w->Picture2->width(), w->PixelDaTwip(150));
    QTest::mouseClick(w->Check1, Qt::LeftButton);
    EXPECT_FALSE(w->Picture1()->isHidden());
    EXPECT_TRUE(vista(1)->isChecked());
    EXPECT_EQ(w->Check1->text(), VocStr(452));
    EXPECT_EQ(w->Picture2->width(), separatore);

    vista(1)->trigger();
    EXPECT_TRUE(w->Picture1()->isHidden());
    EXPECT_FALSE(vista(1)->isChecked());
    EXPECT_FALSE(w->Check1->isChecked());
    // A tab chosen from the menu brings the panel back first.
    vista(4)->trigger();
    EXPECT_FALSE(w->Picture1()->isHidden());
    EXPECT_TRUE(vista(1)->isChecked());
    EXPECT_EQ(w->TabStrip1->currentIndex(), 1);
    EXPECT_TRUE(vista(4)->isChecked());
    EXPECT_FALSE(vista(3)->isChecked());
    EXPECT_TRUE(w->Frame1->isVisible());
    EXPECT_FALSE(w->TreeView1->isVisible());
    EXPECT_EQ(TipoFinestraAttiva, 4);
}

TEST_F(PannelloTest, TheSplitterMovesPastItsWidthAndRefusesANullWidth) {
    apri();
    const int prima = w->LarghezzaPicture1();
    const int y = w->Picture2->height() / 4;
    auto trascina = [&](int daTwip, int aTwip) {
        QTest::mousePress(w->Picture2, Qt::LeftButton, {}, QPoint(w->PixelDaTwip(daTwip), y));
        QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, QPoint(w->PixelDaTwip(aTwip), y));
    };
    trascina(50, 80);
    EXPECT_EQ(w->LarghezzaPicture1(), prima);
    EXPECT_FALSE(w->TrascinaSeparatore);
    trascina(50, 50 + 750);
    EXPECT_NEAR(w->LarghezzaPicture1(), prima + 750, 30);
    EXPECT_EQ(w->Picture1()->width(), w->PixelDaTwip(w->LarghezzaPicture1()));
    const int largo = w->LarghezzaPicture1();
    trascina(50, 50 - largo - 300);
    EXPECT_EQ(w->LarghezzaPicture1(), largo);
    // A release without a press first moves nothing.
    QTest::mouseRelease(w->Picture2, Qt::LeftButton, {}, QPoint(w->PixelDaTwip(900), y));
    EXPECT_EQ(w->LarghezzaPicture1(), largo);
}

TEST_F(PannelloTest, ANarrowPanelIsWidenedAndTheListsFollowItsWidth) {
    apri();
    w->ImpostaLarghezzaPicture1(1500);
    w->ColonneListaPrincipale();
    EXPECT_EQ(w->LarghezzaPicture1(), 2155);
    EXPECT_EQ(w->Picture1()->width(), w->PixelDaTwip(2155));
    EXPECT_EQ(w->TreeView1->width(), w->PixelDaTwip(2155));
    EXPECT_EQ(w->ListView2->width(), w->PixelDaTwip(2155));
    EXPECT_EQ(w->Combo1->width(), w->PixelDaTwip(1955));
    // The pages start under the tabs.
    w->DisponiSchede();
    EXPECT_GE(w->TreeView1->y(), w->TabStrip1->geometry().bottom());
    EXPECT_EQ(w->ListView2->y(), w->TreeView1->y());
}

TEST_F(PannelloTest, RecentDataChosenByCodeAreSortedButNotRefilled) {
    apri();
    RegistraCronologia("I1", "");
    w->TreeView1->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), w->TreeView1);
    w->TabStrip1->setCurrentIndex(2);
    const stirpo::StatoOrdinamento ordine = stirpo::Ordinamento(w->ListView2);
    EXPECT_EQ(ordine.colonna, 2);
    EXPECT_EQ(ordine.ordine, Qt::DescendingOrder);
    // One arrow only: the list's own, not the header's built-in indicator as well.
    EXPECT_FALSE(w->ListView2->header()->isSortIndicatorShown());
    EXPECT_EQ(w->ListView2->NumeroRighe(), 0);
    EXPECT_EQ(stirpo::SchedaPrincipale, 2);
    EXPECT_TRUE(vista(5)->isChecked());

    // The user's click on the tab refills it.
    w->TabStrip1->setCurrentIndex(0);
    QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(2).center());
    EXPECT_EQ(w->TabStrip1->currentIndex(), 2);
    EXPECT_EQ(colonna(w->ListView2, 0), QStringList({"I1"}));
    EXPECT_EQ(TipoFinestraAttiva, 7);

    // A visit made meanwhile shows at a click on the page already shown.
    RegistraCronologia("I2", "");
    QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(2).center());
    EXPECT_EQ(colonna(w->ListView2, 0).size(), 2);
}

TEST_F(PannelloTest, TheRecentDataListShowsThreeVisitsNewestFirst) {
    persona("I1", "Verdi/Giuseppe/");
    persona("I2", "Rossi/Maria/");
    apri();
    RegistraCronologia("I1", "");
    RegistraCronologia("I2", "BIRT");
    ArchivioCorrente = env.path("Data/B.rdb");
    RegistraCronologia("I7", "");   // another archive: not listed
    ArchivioCorrente = archivio_;
    RegistraCronologia("I2", "");
    vista(5)->trigger();
    EXPECT_EQ(colonna(w->ListView2, 0), QStringList({"I2", "I2", "I1"}));
    EXPECT_EQ(colonna(w->ListView2, 1), QStringList({"Rossi/Maria/", NomeTag("BIRT"), "Verdi/Giuseppe/"}));
    const QStringList date = colonna(w->ListView2, 2);
    ASSERT_EQ(date.size(), 3);
    EXPECT_TRUE(date[0].endsWith("09:03") || date[0].endsWith("09.03")) << date[0].toStdString();
    EXPECT_TRUE(date[2].endsWith("09:00") || date[2].endsWith("09.00")) << date[2].toStdString();
    EXPECT_EQ(w->ListView2->Intestazione(2), VocStr(492));
}

TEST_F(PannelloTest, TheStartRecordIsNamedInTheStatusBarWithItsArchiveSelected) {
    persona("I4", "Neri/Anna/");
    DbArchivio->Execute("UPDATE Principale SET NumIndividui = 5");
    apri();
    QString tag = "INDI";
    EXPECT_EQ(w->CronologiaUltimo(tag, true), "I4");
    EXPECT_EQ(w->SB1(3)->text(), "I4");
    EXPECT_EQ(w->SB1(1)->text(), archivio_);
    ASSERT_NE(w->TreeView1->currentItem(), nullptr);
    EXPECT_EQ(w->TreeView1->currentItem()->data(0, Qt::UserRole).toString(), archivio_);
}

TEST_F(PannelloTest, SearchOptionsFollowTheKindRowByRow) {
    apri();
    vista(4)->trigger();
    struct Caso {
        int tipo;
        bool risultati;
        bool elenco, escludi, e, testo, non;
    } casi[] = {
        {0, false, false, false, false, true, true},  {2, false, true, false, false, true, true},
        {4, false, false, false, false, true, false}, {12, false, false, false, false, true, false},
        {1, true, false, true, true, true, true},     {2, true, true, true, true, true, true},
        {5, true, false, true, true, false, false},   {9, true, false, false, false, true, false},
        {19, true, false, false, true, true, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        w->ListView1->Svuota();
        if (c.risultati) {
            aggiungi(w->ListView1, "I1", "Rossi", "I1!30000000");
        }
        w->Check2[0]->setChecked(true);
        w->List1->setCurrentRow(-1);
        w->List1->setCurrentRow(c.tipo);
        EXPECT_EQ(w->Command2[2]->isEnabled(), c.elenco);
        EXPECT_EQ(w->Command2[3]->isEnabled(), c.escludi);
        EXPECT_EQ(w->Check2[0]->isEnabled(), c.e);
        EXPECT_EQ(w->Text1[0]->isEnabled(), c.testo);
        EXPECT_EQ(w->Check2[1]->isEnabled(), c.non);
        EXPECT_EQ(w->Command2[1]->isEnabled(), c.risultati);   // the first row carries a key
        EXPECT_EQ(w->Check2[0]->isChecked(), c.e);
    }
    // Results without a key give nothing to delete.
    w->ListView1->Svuota();
    aggiungi(w->ListView1, "I1", "Rossi");
    // The kind chosen again: away with the arrow key and back.
    QTest::keyClick(w->List1, Qt::Key_Up);
    QTest::keyClick(w->List1, Qt::Key_Down);
    EXPECT_FALSE(w->Command2[1]->isEnabled());
}

TEST_F(PannelloTest, DeletingByAStructuralTagIsRefusedAndAnEmptyOneAsksNothing) {
    apri();
    vista(4)->trigger();
    struct Caso {
        QString testo;
        QVector<int> messaggi;
    } casi[] = {{" fam ", {11}}, {"Husb", {11}}, {"", {}}, {"   ", {}}};
    // Hits with a key offer the deletion.
    aggiungi(w->ListView1, "I1", "Rossi", "I1!30000000");
    w->List1->setCurrentRow(-1);
    w->List1->setCurrentRow(1);
    ASSERT_TRUE(w->Command2[1]->isEnabled());
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.testo.toStdString());
        ui->messages.clear();
        w->Text1[0]->setText(c.testo);
        w->Command2[1]->click();
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
        EXPECT_EQ(TipoFinestraAttiva, 4);
    }
}

TEST_F(PannelloTest, AResizeOfThePanelUnderAModalListLeavesTheListActive) {
    apri();
    // The main window alone: a resize sets the context of the panel's page, the tree.
    TipoFinestraAttiva = 0;
    FormAttiva = Elenco(TipoRecord::Indi);
    w->Picture1_Resize();
    EXPECT_EQ(TipoFinestraAttiva, 6);
    // A list shown modal above it (its progress bar resizes the panel): still the list.
    QDialog lista(w.get());
    lista.setWindowModality(Qt::ApplicationModal);
    lista.show();
    ASSERT_EQ(QApplication::activeModalWidget(), &lista);
    TipoFinestraAttiva = 0;
    FormAttiva = Elenco(TipoRecord::Indi);
    w->Picture1_Resize();
    EXPECT_EQ(TipoFinestraAttiva, 0);
    EXPECT_EQ(FormAttiva, Elenco(TipoRecord::Indi));
    lista.hide();
}

TEST_F(PannelloTest, ChoosingAnotherArchiveClearsTheResultsTheSameOneKeepsThem) {
    QFile::copy(archivio_, env.path("Data/B.rdb"));
    apri();
    w->AlberoGeneraleRiempi();
    ArchivioCorrente = archivio_;
    vista(4)->trigger();
    ASSERT_EQ(ArchivioRicerca, archivio_);
    aggiungi(w->ListView1, "I1", "Rossi");
    w->Label1->setText("1");
    scegliArchivio(w->Combo1->findText(archivio_.toUpper(), Qt::MatchFixedString));
    EXPECT_EQ(w->ListView1->NumeroRighe(), 1);
    scegliArchivio(w->Combo1->findText(env.path("Data/B.rdb")));
    EXPECT_EQ(w->ListView1->NumeroRighe(), 0);
    EXPECT_TRUE(w->Label1->text().isEmpty());
    EXPECT_EQ(ArchivioRicerca, env.path("Data/B.rdb"));
    EXPECT_EQ(ArchivioCorrente, env.path("Data/B.rdb"));
    EXPECT_EQ(w->SB1(1)->text(), env.path("Data/B.rdb"));
}

TEST_F(PannelloTest, TheResultPopupOffersWhatTheRowsKindAllows) {
    apri();
    vista(4)->trigger();
    struct Caso {
        QString id;
        bool nucleo, informazioni;
    } casi[] = {{"I3", true, true}, {"f2", false, true}, {"S1", false, true}, {"X1", false, false}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.id.toStdString());
        w->ListView1->Svuota();
        const int riga = aggiungi(w->ListView1, c.id, "?");
        QTest::mouseClick(w->ListView1->viewport(), Qt::RightButton, {}, puntoRiga(w->ListView1, riga));
        QMenu* popup = w->Menu("Cerca");
        EXPECT_TRUE(popup->isVisible());
        for (int i = 1; i <= 3; ++i) EXPECT_EQ(w->Voce("mnuCerca", i)->isEnabled(), c.nucleo) << i;
        EXPECT_EQ(w->Voce("mnuCerca", 4)->isEnabled(), c.informazioni);
        popup->hide();
    }
    // The searched archive is gone: message 10 and no popup.
    ArchivioRicerca = env.path("Data/Sparito.rdb");
    ui->messages.clear();
    QTest::keyClick(w->ListView1, Qt::Key_F8);   // the popup key of the list
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({10}));
    EXPECT_FALSE(w->Menu("Cerca")->isVisible());
    EXPECT_EQ(ArchivioCorrente, archivio_);
}

TEST_F(PannelloTest, OnlyALongPressOnAPersonMakesItTheChosenRow) {
    persona("I3", "Blu/Carla/");
    apri();
    ArchivioRicerca = archivio_;
    vista(4)->trigger();
    const QPoint punto = puntoRiga(w->ListView1, aggiungi(w->ListView1, "I3", "Blu"));
    QTest::mouseClick(w->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_TRUE(SelezioneScelta[0].isEmpty());
    QTest::mousePress(w->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_TRUE(w->Timer1->isActive());
    QTest::qWait(600);
    EXPECT_TRUE(InfoRapidaPronta);
    QTest::mouseRelease(w->ListView1->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(SelezioneScelta[0], "I3");
    EXPECT_EQ(SelezioneScelta[1], "Blu/Carla/");
    EXPECT_EQ(w->SB1(3)->text(), "I3");
    EXPECT_FALSE(InfoRapidaPronta);
}

TEST_F(PannelloTest, TheViewMenuHidesAndShowsTheStatusBar) {
    apri();
    ASSERT_TRUE(w->statusBar()->isVisible());
    vista(8)->trigger();
    EXPECT_FALSE(w->statusBar()->isVisible());
    EXPECT_FALSE(vista(8)->isChecked());
    vista(8)->trigger();
    EXPECT_TRUE(w->statusBar()->isVisible());
    EXPECT_TRUE(vista(8)->isChecked());
}

TEST_F(PannelloTest, TheWallpaperTilesTheBackgroundAndABadFileIsReportedOnce) {
    apri();
    const QBrush prima = w->mdiArea()->background();
    w->CaricaSfondo();
    w->picHidden_Resize();
    EXPECT_EQ(w->mdiArea()->background(), prima);   // no wallpaper set

    QImage tessera(40, 30, QImage::Format_RGB32);
    tessera.fill(Qt::darkGreen);
    ASSERT_TRUE(tessera.save(env.path("sfondo.png")));
    FileSfondo = env.path("sfondo.png");
    w->CaricaSfondo();
    w->picHidden_Resize();
    const QBrush b = w->mdiArea()->background();
    EXPECT_EQ(b.style(), Qt::TexturePattern);
    EXPECT_EQ(b.texture().size(), QSize(40, 30));

    QFile falso(env.path("falso.png"));
    ASSERT_TRUE(falso.open(QIODevice::WriteOnly));
    falso.write("non un'immagine");
    falso.close();
    FileSfondo = env.path("falso.png");
    ui->messages.clear();
    w->CaricaSfondo();
    w->CaricaSfondo();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>({59}));
}

// The start window opens the editor of the newest visited record: of the kind the setting
// names, or for 16 of the kind the ID's letter names; no visit and no record open nothing.
TEST_F(PannelloTest, TheStartWindowOpensTheEditorOfTheVisitedRecord) {
    persona("I4", "Neri/Anna/");
    DbArchivio->Execute(
        "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('E4', 'TYPE', 'E4', 10000000, 'Guerra')");
    DbArchivio->Execute("UPDATE Principale SET NumIndividui = 5, NumAvvenimenti = 5");
    apri();
    struct Aperto {
        int tipo;
        QString id, tag;
        quint8 modo;
        bool intero;
    };
    std::vector<Aperto> aperti;
    struct Ripristina {
        std::array<Apritore, 16> salvati = Apritori();
        ~Ripristina() { Apritori() = salvati; }
    } ripristina;
    for (int t = 0; t <= 10; ++t)
        Apritori()[size_t(t)] = [t, &aperti](const Apertura& a) {
            aperti.push_back({t, IdCorrente, TagCorrente, quint8(a.modo), a.Intero()});
            return EsitoFinestra{};
        };
    struct Caso {
        int finestra;
        QStringList visite;
        int tipo;   // -1: nothing opens
        QString id, tag;
    } casi[] = {
        {9, {"I4"}, 9, "I4", "INDI"},
        {16, {"I4", "E4"}, 4, "E4", "_HIST"},
        {16, {"E4", "I4"}, 9, "I4", "INDI"},
        {4, {"I4"}, 4, "E4", "_HIST"},   // no visit of the kind: the last record of it
        {1, {"I4"}, -1, "", ""},         // no source in the archive
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        AzzeraCronologia();
        ArchivioCorrente = archivio_;
        for (const QString& v : c.visite) RegistraCronologia(v, "");
        FinestraIniziale = quint8(c.finestra);
        aperti.clear();
        w->FinestraIniziale_();
        if (c.tipo < 0) {
            EXPECT_TRUE(aperti.empty());
        } else {
            ASSERT_EQ(aperti.size(), 1u);
            EXPECT_EQ(aperti[0].tipo, c.tipo);
            EXPECT_EQ(aperti[0].id, c.id);
            EXPECT_EQ(aperti[0].tag, c.tag);
            EXPECT_EQ(aperti[0].modo, 3);
            EXPECT_TRUE(aperti[0].intero);
        }
    }
}

// The start window hands the editor the visited record as the value it is to show, and
// makes it the current record with its kind's tag; a start list opens on the last record
// visited of its kind, current with the list's tag.
TEST_F(PannelloTest, TheStartWindowHandsItsRecordToTheEditorAndToTheList) {
    persona("I4", "Neri/Anna/");
    DbArchivio->Execute(
        "INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto) VALUES ('E4', 'TYPE', 'E4', 10000000, 'Guerra')");
    DbArchivio->Execute("UPDATE Principale SET NumIndividui = 5, NumAvvenimenti = 5");
    apri();
    struct Ripristina {
        std::array<Apritore, 16> salvati = Apritori();
        std::function<EsitoFinestra(TipoRecord::Tipo, const Apertura&)> elenco = Servizi().ApriElencoSelezione;
        ~Ripristina() {
            Apritori() = salvati;
            Servizi().ApriElencoSelezione = elenco;
        }
    } ripristina;
    std::optional<Apertura> data;
    for (int t = 0; t <= 10; ++t)
        Apritori()[size_t(t)] = [&data](const Apertura& a) {
            data = a;
            return EsitoFinestra{};
        };
    struct Aperto {
        int tipo;
        QString id, tag;
        quint8 segue;
    };
    std::optional<Aperto> elenco;
    Servizi().ApriElencoSelezione =
        test::SceltaProva([&elenco](int tipo) { elenco = Aperto{tipo, IdCorrente, TagCorrente, SelezioneSegueLista}; });
    struct Caso {
        int finestra;
        QStringList visite;
        bool lista;
        int tipo;
        QString id, tag;
    } casi[] = {
        {9, {"E4", "I4"}, false, 9, "I4", "INDI"},
        {16, {"I4", "E4"}, false, 4, "E4", "_HIST"},
        {29, {"I4", "E4"}, true, 9, "I4", "INDI"},
        {24, {"E4", "I4"}, true, 4, "E4", "_HIST"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.finestra);
        AzzeraCronologia();
        ArchivioCorrente = archivio_;
        for (const QString& v : c.visite) RegistraCronologia(v, "");
        FinestraIniziale = quint8(c.finestra);
        Seleziona("X1");
        SelezionaTag("NOTE");
        ImpostaSelezioneSegueLista(0);
        data.reset();
        elenco.reset();
        w->FinestraIniziale_();
        EXPECT_EQ(IdCorrente, c.id);
        EXPECT_EQ(TagCorrente, c.tag);
        if (c.lista) {
            EXPECT_FALSE(data.has_value());
            ASSERT_TRUE(elenco.has_value());
            EXPECT_EQ(elenco->tipo, c.tipo);
            EXPECT_EQ(elenco->id, c.id);
            EXPECT_EQ(elenco->tag, c.tag);
            EXPECT_EQ(elenco->segue, 1);
        } else {
            EXPECT_FALSE(elenco.has_value());
            ASSERT_TRUE(data.has_value());
            EXPECT_EQ(data->id, c.id);
            EXPECT_EQ(data->modo, ModoFinestra::Record);
            EXPECT_EQ(data->tag, c.tag);
        }
    }
}

// The panel's three tabs show their whole captions in both languages ("Recent data" was
// cut at its last letter): each tab holds its caption with its margins, within the bar.
TEST_F(PannelloTest, TheTabsShowTheirWholeCaptionsInEachLanguage) {
    const QString prima = CodiceLingua;
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        apri();
        QApplication::processEvents();
        QTabBar* t = w->TabStrip1;
        ASSERT_EQ(t->count(), 3);
        EXPECT_EQ(t->tabText(2), VocStr(450));
        const QFontMetrics fm(t->font());
        for (int i = 0; i < t->count(); ++i) {
            QString testo = t->tabText(i);
            testo.remove(QLatin1Char('&'));
            EXPECT_GE(t->tabRect(i).width(), fm.horizontalAdvance(testo) + 8) << testo.toStdString();
        }
        EXPECT_LE(t->tabRect(2).right(), t->width() - 1);
        w.reset();
    }
    CodiceLingua = prima;
}

