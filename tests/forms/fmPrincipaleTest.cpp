#include "charts/RialzaImpostaStampa.h"
#include "forms/Schermata.h"
#include "shell/CondivisePrincipale.h"
#include "shell/InfoRapida.h"
#include "shell/MenuAlbero.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/views/fmPrincipale.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/Metriche.h"
#include "views/NucleoDisposizione.h"
#include "views/NucleoRiempi.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QMdiArea>
#include <QTreeWidget>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// The main window with its picture strip button down, recording what the strip shows.
class DomoNucleo : public PrincipaleFinto {
public:
    bool PulsantePremuto(int p) const override { return p == 26; }
    void MostraImmaginiIndividuo(const QString& id) override { diario << QStringLiteral("immagini %1").arg(id); }
    void AvviaAttesaInfo() override { diario << QStringLiteral("timer"); }
    void MostraInfo() override { diario << QStringLiteral("info"); }
};

// The Albero menu's popups, recorded instead of shown.
class MenuNucleo : public MenuDomo {
public:
    QStringList popup;
    bool VoceAbilitata(const QString&, int) const override { return true; }
    void AbilitaVoce(const QString&, int, bool) override {}
    bool VoceSpuntata(const QString&, int) const override { return false; }
    void SpuntaVoce(const QString&, int, bool) override {}
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + " " + finestra;
        return std::nullopt;
    }
    int NodiArchivio() const override { return 1; }
    void RimuoviNodoArchivio() override {}
    bool PulsantePremuto(int) const override { return false; }
    void ImpostaPulsante(int, bool, int) override {}
    void AggiornaBarraStato() override {}
};

class Nucleo : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        FinestraDomo = &domo;
        MenuPrincipale = &menu;
        area.resize(900, 700);
        ImpostaAreaNucleo(&area);
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Bianchi/", "F");
        Persona("I3", "Luca /Rossi/", "M");
        Persona("I4", "Sara /Rossi/", "F");
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES ('I1', 'F1', 1)");
        DbArchivio->Execute("INSERT INTO RelConiugi (IndiId, FamConiugeId, OrdineConiugi) VALUES ('I2', 'F1', 1)");
        DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES ('I3', 'F1', 2)");
        DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES ('I4', 'F1', 1)");
    }
    void TearDown() override {
        for (auto& f : FormPrincipali()) delete f.data();
        FormPrincipali().clear();
        ImpostaAreaNucleo(nullptr);
        MenuPrincipale = nullptr;
        FinestraDomo = nullptr;
        ComandoInAttesa = 0;
        StoreFixture::TearDown();
    }
    // Opens (and fills) the nucleus of a person as the Albero menu does.
    fmPrincipale* apri(const QString& id = "I1", bool riempi = false) {
        Seleziona(id);
        CambiaSelezione({.nome = "Mario /Rossi/"});
        ApriFinestraPrincipale();
        if (riempi) PrincipaleRiempi();
        return FormPrincipali()[size_t(IndicePrincipale)];
    }
    // The middle of a list's first row (of its top, when the list is empty), where the
    // mouse presses it.
    static QPoint primaRiga(QTreeWidget* l) {
        return l->topLevelItemCount() > 0 ? l->visualItemRect(l->topLevelItem(0)).center() : QPoint(5, 5);
    }
    static QStringList righe(QTreeWidget* l) {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i) out << l->topLevelItem(i)->text(1);
        return out;
    }
    QString archivio;
    DomoNucleo domo;
    MenuNucleo menu;
    QMdiArea area;
};

TEST_F(Nucleo, RowsAreTakenReusedAndAppended) {
    fmPrincipale* a = apri();
    EXPECT_EQ(a->Riga(), 0);
    EXPECT_EQ(IndicePrincipale, 0);
    fmPrincipale* b = apri();
    EXPECT_EQ(b->Riga(), 1);
    EXPECT_EQ(stirpo::RigaPrincipale, 1);
    a->close();
    EXPECT_FALSE(FinestrePrincipali.InUso(0));
    fmPrincipale* c = apri("I2");
    EXPECT_EQ(c, a);                                  // the same window object, loaded again
    EXPECT_EQ(c->Riga(), 0);
    EXPECT_FALSE(c->isHidden());
    EXPECT_EQ(FinestrePrincipali.Voce(0)->campi.persona, "I2");
    EXPECT_EQ(FinestrePrincipali.Voce(0)->campi.lista, 1);
    fmPrincipale* d = apri();
    EXPECT_EQ(d->Riga(), 2);
    b->close();
    fmPrincipale* e = apri();
    EXPECT_EQ(e->Riga(), 1);
    EXPECT_EQ(e, b);
    EXPECT_EQ(apri()->Riga(), 3);                     // every row in use: one more
    EXPECT_EQ(FormPrincipali().size(), 4u);
    EXPECT_EQ(FinestraInCostruzione, 0);
}

TEST_F(Nucleo, ThreeHundredWindowsOneAfterTheOther) {
    ModoDisposizione = 4;
    for (int i = 0; i < 300; ++i) ASSERT_EQ(apri()->Riga(), i);
    EXPECT_EQ(FinestrePrincipali.Righe(), 300);
    EXPECT_EQ(FormPrincipali().size(), 300u);
    for (int i = 0; i < 300; ++i) EXPECT_TRUE(FinestrePrincipali.InUso(i)) << i;
}

TEST_F(Nucleo, TheCaptionNamesThePersonTheWindowAndTheArchive) {
    fmPrincipale* f = apri();
    EXPECT_EQ(f->windowTitle(), "Mario /Rossi/ - " + VocStr(119) + " - " + archivio);
    EXPECT_FALSE(VocStr(119).isEmpty());
    EXPECT_EQ(f->Titolo(), f->windowTitle());
    EXPECT_EQ(FinestrePrincipali.Voce(0)->archivio, archivio);
}

TEST_F(Nucleo, TheFillSelectsThePersonAndEachListIsCaptionedWithWhatItHolds) {
    fmPrincipale* f = apri("I1", true);
    EXPECT_EQ(righe(f->GedL1[0]), (QStringList{"I4", "I3"}));
    EXPECT_EQ(righe(f->GedL1[1]), QStringList{"I1"});
    EXPECT_EQ(righe(f->GedL1[2]), QStringList{"I2"});
    ASSERT_TRUE(f->GedL1[1]->currentItem());
    EXPECT_EQ(f->GedL1[1]->currentItem()->text(0), "Mario /Rossi/");
    EXPECT_EQ(f->GedL1[1]->currentItem()->data(0, Qt::UserRole).toInt(), kIconaPersona);
    EXPECT_FALSE(f->GedL1[1]->currentItem()->icon(0).isNull());
    EXPECT_EQ(f->GedL1[2]->topLevelItem(0)->data(0, Qt::UserRole).toInt(), kIconaAncora);
    // Children; the person with brothers and sisters; the spouses; the father, the mother,
    // the spouses' fathers and mothers, each with theirs; and the IDs.
    for (int k = 0; k < 7; ++k) {
        QTreeWidget* l = f->GedL1[k];
        EXPECT_EQ(l->columnCount(), 2);
        // Broken into lines as the list's width needs, whole on its tip.
        EXPECT_EQ(l->headerItem()->text(0).replace('\n', ' '), VocStr(20700 + k)) << k;
        EXPECT_EQ(l->headerItem()->toolTip(0), VocStr(20700 + k)) << k;
        EXPECT_EQ(l->headerItem()->text(1), VocStr(493)) << k;
        EXPECT_FALSE(VocStr(20700 + k).isEmpty());
    }
    EXPECT_EQ(f->GedL1[0]->headerItem()->text(0), "Figli");
    EXPECT_FALSE(f->AggiungiParente(0, "i4", "again", kIconaFiglio));   // keyed by ID
    EXPECT_EQ(f->RigheLista(0), 2);
}

// Long names at the size of a nucleus window in an 800 x 600 screen: every name shows
// whole, wrapped onto more lines where its list is narrow, none cut short.
TEST_F(Nucleo, NamesShowWholeInASmallWindow) {
    const QStringList lunghi = {"Elisabetta Maria Teresa /Bianchi Castelfranchi/",
                                "Giovanni Battista Bartolomeo /Rossi di Montelera/"};
    DbArchivio->Execute("UPDATE Individuo SET Nome = ? WHERE IndiId = 'I2'", {lunghi[0]});
    DbArchivio->Execute("UPDATE Individuo SET Nome = ? WHERE IndiId = 'I3'", {lunghi[1]});
    area.resize(780, 480);
    area.show();
    fmPrincipale* f = apri("I1", true);
    f->resize(480, 360);   // a nucleus window's first size in the area of an 800 x 600 screen
    QApplication::processEvents();
    PrincipaleDisponi(QString::number(f->Riga()));
    QApplication::processEvents();
    int visti = 0;
    for (QTreeWidget* l : f->GedL1) {
        EXPECT_EQ(l->textElideMode(), Qt::ElideNone);
        for (int i = 0; i < l->topLevelItemCount(); ++i) {
            QTreeWidgetItem* r = l->topLevelItem(i);
            if (!lunghi.contains(r->text(0))) continue;
            ++visti;
            // The room the name's cell gives its text, less the icon and the margins.
            const QRect cella = l->visualRect(l->indexFromItem(r, 0));
            const int larghezza = cella.width() - l->iconSize().width() - 12;
            ASSERT_GT(larghezza, 0);
            const QRect testo =
                l->fontMetrics().boundingRect(QRect(0, 0, larghezza, 10000), Qt::TextWordWrap, r->text(0));
            EXPECT_LE(testo.width(), larghezza) << r->text(0).toStdString();
            EXPECT_LE(testo.height(), cella.height()) << r->text(0).toStdString();
            // Each word of the name fits the cell's width: nothing is cut.
            for (const QString& parola : r->text(0).split(' '))
                EXPECT_LE(l->fontMetrics().horizontalAdvance(parola), larghezza) << parola.toStdString();
        }
    }
    EXPECT_EQ(visti, 2);   // the spouse and a child
    // Each caption whole, in lines its column holds.
    for (QTreeWidget* l : f->GedL1) {
        const QString didascalia = l->headerItem()->text(0);
        for (const QString& riga : didascalia.split('\n'))
            EXPECT_LE(l->header()->fontMetrics().horizontalAdvance(riga), l->header()->sectionSize(0))
                << didascalia.toStdString();
        EXPECT_EQ(QString(didascalia).replace('\n', ' '), l->headerItem()->toolTip(0));
        EXPECT_EQ(l->header()->textElideMode(), Qt::ElideNone);
    }
    Schermata(f, "h95b-nucleo-nomi-interi");
}

// A relative renamed while the window is open shows by the new name at once.
TEST_F(Nucleo, ARenamedRelativeShowsByTheNewName) {
    fmPrincipale* f = apri("I1", true);
    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Anna Maria /Bianchi/' WHERE IndiId = 'I2'");
    AvvisaRecord(9, "I2", CambioRecord::Nome);
    ASSERT_EQ(f->RigheLista(2), 1);
    EXPECT_EQ(f->GedL1[2]->topLevelItem(0)->text(0), "Anna Maria /Bianchi/");
    DbArchivio->Execute("UPDATE Individuo SET Nome = 'Mario Luigi /Rossi/' WHERE IndiId = 'I1'");
    AvvisaRecord(9, "I1", CambioRecord::Nome);
    EXPECT_EQ(f->GedL1[1]->topLevelItem(0)->text(0), "Mario Luigi /Rossi/");
    EXPECT_EQ(f->windowTitle(), "Mario Luigi /Rossi/ - " + VocStr(119) + " - " + archivio);
}

TEST_F(Nucleo, TheListsStandWhereTheLayoutPutsThem) {
    ModoDisposizione = 4;
    fmPrincipale* f = apri("I1", true);
    f->resize(600, 480);
    PrincipaleDisponi(QString::number(f->Riga()));
    const double dx = f->logicalDpiX(), dy = f->logicalDpiY();
    const MisureNucleo m = DisposizioneNucleo(qRound(f->width() * 1440.0 / dx), qRound(f->height() * 1440.0 / dy),
                                              qint32(MetricaSistema(2)));
    ASSERT_TRUE(m.valida);
    for (int k = 0; k < 7; ++k) {
        const QRect g = f->GedL1[k]->geometry();
        EXPECT_EQ(g.x(), qRound(m.sinistra[size_t(k)] * dx / 1440.0)) << k;
        EXPECT_EQ(g.y(), qRound(m.alto[size_t(k)] * dy / 1440.0)) << k;
        EXPECT_EQ(g.width(), qRound(m.C * dx / 1440.0)) << k;
        EXPECT_EQ(g.height(), qRound(m.D * dy / 1440.0)) << k;
        // The names take what the IDs leave of the list.
        QTreeWidget* l = f->GedL1[k];
        EXPECT_EQ(l->columnWidth(0) + l->columnWidth(1), l->viewport()->width()) << k;
        EXPECT_GT(l->columnWidth(0), l->columnWidth(1)) << k;
    }
    // While a tag-tree window is being built no nucleus window moves.
    const QRect prima = f->GedL1[3]->geometry();
    f->resize(700, 560);
    FinestraInCostruzione = 2;
    PrincipaleDisponi(QString::number(f->Riga()));
    EXPECT_EQ(f->GedL1[3]->geometry(), prima);
    FinestraInCostruzione = 0;
}

TEST_F(Nucleo, AClickMakesTheRelativeTheSelection) {
    fmPrincipale* f = apri("I1", true);
    area.show();
    area.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    QTreeWidget* figli = f->GedL1[0];
    const QRect r = figli->visualItemRect(figli->topLevelItem(1));
    QTest::mouseClick(figli->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(SelezioneScelta[0], "I3");
    EXPECT_EQ(SelezioneScelta[1], "Luca /Rossi/");
    EXPECT_TRUE(domo.diario.contains("pannello 3 I3"));
    EXPECT_EQ(FormAttiva, Vista::Principale);
    EXPECT_EQ(TipoFinestraAttiva, 1);
    EXPECT_EQ(FonteSelezione, 1);
    EXPECT_EQ(TagCorrente, "INDI");
    for (int k = 0; k < 7; ++k) EXPECT_EQ(f->GedL1[k]->property("HideSelection").toBool(), k != 0) << k;
    EXPECT_TRUE(domo.voci.value("mnuAlberoItem 57"));
    EXPECT_FALSE(domo.voci.value("mnuAlberoItemQuater 62", true));
}

TEST_F(Nucleo, TheActivationReadsTheListThatHadTheFocusLast) {
    fmPrincipale* f = apri("I1", true);
    CambiaSelezione({.riga = "X9", .didascalia = "prima"});
    domo.diario.clear();
    f->Form_Activate();
    // The archive is outside any archive tree: the selection follows the window all the same.
    EXPECT_EQ(SelezioneScelta[0], "I1");
    EXPECT_EQ(SelezioneScelta[1], "Mario /Rossi/");
    EXPECT_TRUE(domo.diario.contains("pannello 3 I1"));
    EXPECT_EQ(ArchivioCorrente, archivio);
    EXPECT_TRUE(domo.diario.contains("immagini I1"));   // the first activation refreshes the strip
    EXPECT_FALSE(f->ImmaginiInAttesa);
    domo.diario.clear();
    f->Form_Activate();
    EXPECT_FALSE(domo.diario.contains("immagini I1"));
}

TEST_F(Nucleo, AnActivationBeforeTheFillLeavesTheSelectionAndTheStripWaiting) {
    fmPrincipale* f = apri();
    CambiaSelezione({.riga = "X9", .didascalia = "prima"});
    f->Form_Activate();
    EXPECT_EQ(SelezioneScelta[0], "X9");
    EXPECT_TRUE(f->ImmaginiInAttesa);
    EXPECT_EQ(ArchivioCorrente, archivio);
}

TEST_F(Nucleo, AMissingArchiveShowsMessage10OnARightClickAndClosesAtTheNextClick) {
    fmPrincipale* f = apri("I1", true);
    DbArchivio->Close();
    ASSERT_TRUE(QFile::remove(archivio));
    f->Form_Activate();
    EXPECT_TRUE(f->ChiusuraInAttesa);
    area.show();
    QTest::mouseClick(f->GedL1[1]->viewport(), Qt::RightButton, {}, primaRiga(f->GedL1[1]));
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{10});
    EXPECT_EQ(ui->messages[0].icon, 2);
    EXPECT_TRUE(menu.popup.isEmpty());
    EXPECT_TRUE(FinestrePrincipali.InUso(0));
    QTest::mouseClick(f->GedL1[1]->viewport(), Qt::LeftButton, {}, primaRiga(f->GedL1[1]));
    EXPECT_FALSE(FinestrePrincipali.InUso(0));
    EXPECT_TRUE(f->isHidden());
    EXPECT_FALSE(f->ChiusuraInAttesa);
}

TEST_F(Nucleo, F8IsARightClickOnTheSelectedRowAndF7OnlyRefreshesTheStrip) {
    fmPrincipale* f = apri("I1", true);
    area.show();
    QTest::mouseClick(f->GedL1[2]->viewport(), Qt::LeftButton, {}, primaRiga(f->GedL1[2]));
    ASSERT_EQ(f->GedL1[2]->currentItem(), f->GedL1[2]->topLevelItem(0));
    domo.diario.clear();
    QTest::keyClick(f->GedL1[2], Qt::Key_F8);
    EXPECT_EQ(menu.popup, QStringList{"mnuAlbero mdiDomo"});
    EXPECT_EQ(SelezioneScelta[0], "I2");
    const int spento = int(domo.diario.indexOf("abilita 0"));
    ASSERT_GE(spento, 0);                              // the main window waits during the popup
    EXPECT_GT(domo.diario.lastIndexOf("abilita 1"), spento);
    EXPECT_EQ(FuoriMenuContesto, 1);

    menu.popup.clear();
    CambiaSelezione({.riga = "I4", .didascalia = "Sara /Rossi/"});
    domo.diario.clear();
    QTest::keyClick(f->GedL1[2], Qt::Key_F7);
    EXPECT_TRUE(menu.popup.isEmpty());
    EXPECT_EQ(SelezioneScelta[0], "I4");
    EXPECT_EQ(domo.diario, QStringList{"immagini I4"});
}

TEST_F(Nucleo, F1OverAListShowsTheNucleusHelpPageAndLeavesTheSelectionAlone) {
    fmPrincipale* f = apri("I1", true);
    area.show();
    QTest::mouseClick(f->GedL1[2]->viewport(), Qt::LeftButton, {}, primaRiga(f->GedL1[2]));
    ASSERT_EQ(f->GedL1[2]->currentItem(), f->GedL1[2]->topLevelItem(0));
    MostraGuida("fmIniVel.htm");
    menu.popup.clear();
    const auto scelta = SelezioneScelta;
    QTest::keyClick(f->GedL1[2], Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().endsWith("fmPrincipale.htm", Qt::CaseInsensitive))
        << fmGuida::Istanza()->PaginaCorrente().toStdString();
    EXPECT_TRUE(menu.popup.isEmpty());
    EXPECT_EQ(SelezioneScelta, scelta);
    EXPECT_EQ(f->GedL1[2]->currentItem(), f->GedL1[2]->topLevelItem(0));
    fmGuida::Istanza()->close();
}

TEST_F(Nucleo, AColumnHeaderClickNeverReorders) {
    fmPrincipale* f = apri("I1", true);
    area.show();
    const QStringList prima = righe(f->GedL1[0]);
    for (int volte = 0; volte < 2; ++volte) f->GedL1[0]->header()->sectionClicked(1);
    QTest::mouseClick(f->GedL1[0]->header()->viewport(), Qt::LeftButton, {},
                      QPoint(f->GedL1[0]->header()->sectionPosition(0) + 5, 5));
    EXPECT_EQ(righe(f->GedL1[0]), prima);
    EXPECT_TRUE(domo.menu.value(int(FinestraPrincipale::Menu::Albero)));
}

TEST_F(Nucleo, TabbingIntoAnEmptyListDisablesTheAlberoMenu) {
    fmPrincipale* f = apri("I1", true);
    // The focus on the control before the empty list, then Tab.
    ASSERT_TRUE(AttivaFinestra(f->GedL1[5]));
    QWidget* prima = PrimaNelTab(f->GedL1[5]);
    ASSERT_NE(prima, nullptr);
    prima->setFocus(Qt::TabFocusReason);
    FinestrePrincipali.Voce(0)->campi.lista = 2;
    domo.diario.clear();
    QTest::keyClick(prima, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f->GedL1[5]);
    EXPECT_FALSE(domo.menu.value(int(FinestraPrincipale::Menu::Albero), true));
    EXPECT_FALSE(domo.voci.value("mnuAlberoItem 57", true));
    EXPECT_TRUE(domo.diario.contains("pannello 3 "));
    EXPECT_EQ(FinestrePrincipali.Voce(0)->campi.lista, 2);
    // A list with rows takes the focus field after its click.
    ClicRiga(f->GedL1[0], 0);
    ASSERT_EQ(QApplication::focusWidget(), f->GedL1[0]);
    EXPECT_EQ(FinestrePrincipali.Voce(0)->campi.lista, 0);
    EXPECT_TRUE(domo.menu.value(int(FinestraPrincipale::Menu::Albero)));
}

TEST_F(Nucleo, AReleaseAfterTheHoverTimerShowsQuickInformation) {
    fmPrincipale* f = apri("I1", true);
    area.show();
    QTest::mousePress(f->GedL1[1]->viewport(), Qt::LeftButton, {}, primaRiga(f->GedL1[1]));
    EXPECT_TRUE(domo.diario.contains("timer"));
    InfoRapidaPronta = true;
    QTest::mouseRelease(f->GedL1[1]->viewport(), Qt::LeftButton, {}, primaRiga(f->GedL1[1]));
    EXPECT_TRUE(domo.diario.contains("info"));
    EXPECT_FALSE(InfoRapidaPronta);
}

TEST_F(Nucleo, ClosingFreesTheRowAndActivatesTheNextWindow) {
    fmPrincipale* a = apri();
    fmPrincipale* b = apri();
    b->close();
    EXPECT_FALSE(FinestrePrincipali.InUso(1));
    EXPECT_EQ(IndicePrincipale, 0);
    EXPECT_EQ(TipoFinestraAttiva, 1);
    EXPECT_TRUE(FinestrePrincipali.InUso(0));
    EXPECT_EQ(NucleoAttivo(), static_cast<FinestraNucleo*>(a));
}

TEST_F(Nucleo, TheAlberoMenuOpensAndRefreshesTheNucleus) {
    CollegaNucleo();
    CambiaSelezione({.riga = "I1", .didascalia = "Mario /Rossi/"});
    Seleziona("I1");
    CambiaSelezione({.nome = "Mario /Rossi/"});
    ApriFinestraPrincipale();
    Servizi().PrincipaleRiempi(IdCorrente);
    fmPrincipale* f = FormPrincipali()[0];
    EXPECT_EQ(righe(f->GedL1[0]), (QStringList{"I4", "I3"}));
    // The follow-up of a change empties the window and fills it again for its person.
    DbArchivio->Execute("INSERT INTO RelFigli (IndiId, FamFiglioId, OrdineFigli) VALUES ('I2', 'F1', 3)");
    for (int l = 0; l < 7; ++l) f->SvuotaLista(l);
    Seleziona(FinestrePrincipali.Voce(IndicePrincipale)->campi.persona);
    Servizi().PrincipaleRiempi(IdCorrente);
    EXPECT_EQ(righe(f->GedL1[0]), (QStringList{"I4", "I3", "I2"}));
}

}  // namespace
