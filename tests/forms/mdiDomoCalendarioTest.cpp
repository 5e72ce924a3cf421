// The Calendario menu on the real main window offscreen: the display calendar and the
// language of the dates, what they change in an open list and the status bar, and
// that both are there again after a restart.

#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "forms/ElenchiProva.h"
#include "forms/PrincipaleProva.h"
#include "platform/jet/Jet.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/CondivisePrincipale.h"
#include "shell/Impostazioni.h"
#include "shell/MenuAlbero.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/mdiDomo.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QTabBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Calendario : public PrincipaleProva {
protected:
    void SetUp() override {
        PrincipaleProva::SetUp();
        ListaVuota = 0;
        // The names of other locales are there, as the start-up finds them.
        ExcelDisponibile = true;
        apri();
    }
    // The main window as the start-up makes it: the settings read, the status bar laid out.
    void apri() {
        PrincipaleProva::apri([](mdiDomo& m) {
            m.SegnaImpostazioni();
            m.PreparaBarraStato();
        });
    }
    QAction* calendario(int i) { return w->Voce("mnuCalendarioItem", i); }
    QString didascalia(int i) { return calendario(i)->text().remove(QLatin1Char('&')); }
    QAction* locale(const QString& codice) {
        for (int i = 101; i <= 214; ++i)
            if (QAction* a = w->Voce("mnuCalendarioItemTer", i); a && a->text().startsWith(codice + ",")) return a;
        return nullptr;
    }
    void evento(const QString& id, const QString& tipo, double giorno) {
        Riga(id, "TYPE", 10000000, {}, tipo);
        Riga(id, "DATE", 20000000, {}, "!!data");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = ? AND TagKey = 20000000", {giorno, id});
    }
};

}  // namespace

// 16 September 2023 in each calendar: the year and the day each one counts.
TEST_F(Calendario, EachCalendarRewritesTheOpenListsDateAndNamesItselfInTheStatusBar) {
    const double giorno = jet::DaySerial(2023, 9, 16);
    evento("E1", "Capodanno", giorno);
    struct Caso {
        int voce;
        const char* anno;   // the year as the calendar writes it
        const char* data;   // the day of the month as written before the month ("" not checked)
    };
    const Caso casi[] = {
        {2, "2023", " 3 set "},        // Julian: 3 September, written as a Gregorian day
        {3, "1445", ""},               // Hijri: Rabi' al-awwal 1445
        {4, "5784", " 1 Tishri "},     // Hebrew: 1 Tishri
        {5, "231", ""},                // French republican: Fructidor An 231
        {6, "MMDCCLXXVI", "Nonas"},    // Roman: ante diem III Nonas Septembres 2776 AUC
        {1, "2023", "16"},             // back to Gregorian
    };
    ApriElencoProva(4, [&](FinestraElenco* f) {
        const int riga = f->RigaDaChiave("E1");
        ASSERT_GE(riga, 0);
        const QString gregoriano = f->Testo(riga, colonne::kEventoData);
        EXPECT_EQ(gregoriano, FormatoGregoriano(giorno, QString()));
        QStringList visti;
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.voce);
            calendario(c.voce)->trigger();
            EXPECT_EQ(CalendarioCorrente, c.voce - 1);
            for (int i = 1; i <= 6; ++i) EXPECT_EQ(calendario(i)->isChecked(), i == c.voce) << i;
            EXPECT_EQ(w->TestoPannello(6), didascalia(c.voce));
            const QString testo = f->Testo(f->RigaDaChiave("E1"), colonne::kEventoData);
            EXPECT_TRUE(testo.contains(QLatin1String(c.anno))) << testo.toStdString();
            EXPECT_TRUE(testo.contains(QLatin1String(c.data))) << testo.toStdString();
            EXPECT_EQ(testo, c.voce == 1 ? gregoriano : FormatCal(c.voce - 1, giorno, QString()));
            EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "cal"), QString::number(c.voce - 1));
            visti << testo;
        }
        // Six calendars, six different texts (the last one is the Gregorian again).
        visti.removeDuplicates();
        EXPECT_EQ(visti.size(), 6);
    });
}

TEST_F(Calendario, TheDateLanguageRewritesTheListAndTheDefaultTakesTheInterfaceLanguagesBack) {
    const double giorno = jet::DaySerial(1900, 5, 3);
    evento("E1", "Nozze", giorno);
    // Calendario > Lingua opened with the keys: Up reaches the last entry, Right opens it.
    QMenu* menu = w->Menu("mnuCalendario");
    QMenu* lingua = w->Menu("mnuCalendarioItemBis");
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(lingua, nullptr);
    // Off for now: the opening of the submenu looks again for the names of other locales.
    w->Voce("mnuCalendarioItemBis", 19)->setEnabled(false);
    menu->popup(w->mapToGlobal(QPoint(10, 10)));
    QTest::keyClick(menu, Qt::Key_Up);
    ASSERT_EQ(menu->activeAction(), lingua->menuAction());
    QTest::keyClick(menu, Qt::Key_Right);
    EXPECT_TRUE(lingua->isVisible());
    QTest::keyClick(lingua, Qt::Key_Escape);
    QTest::keyClick(menu, Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_TRUE(w->Voce("mnuCalendarioItemBis", 19)->isEnabled());
    EXPECT_EQ(CalendarioCorrente, 0);   // opening the Lingua submenu chooses no calendar
    QAction* francese = locale("040C");
    QAction* tedesco = locale("0407");
    ASSERT_NE(francese, nullptr);
    ASSERT_NE(tedesco, nullptr);
    ApriElencoProva(4, [&](FinestraElenco* f) {
        francese->trigger();
        EXPECT_EQ(CodiceLocale, "040C");
        EXPECT_EQ(w->TestoPannello(8), "French");
        EXPECT_FALSE(w->Voce("mnuCalendarioItemBis", 18)->isChecked());
        const QString inFrancese = f->Testo(f->RigaDaChiave("E1"), colonne::kEventoData);
        EXPECT_TRUE(inFrancese.contains("mai")) << inFrancese.toStdString();
        tedesco->trigger();
        const QString inTedesco = f->Testo(f->RigaDaChiave("E1"), colonne::kEventoData);
        EXPECT_TRUE(inTedesco.contains("Mai")) << inTedesco.toStdString();
        EXPECT_NE(inTedesco, inFrancese);
        EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "linca"), "0407");
        CodiceLingua = "2";
        w->Voce("mnuCalendarioItemBis", 18)->trigger();
        EXPECT_EQ(CodiceLocale, "0809");
        EXPECT_EQ(w->TestoPannello(8), "English UK");
        EXPECT_TRUE(w->Voce("mnuCalendarioItemBis", 18)->isChecked());
        EXPECT_TRUE(f->Testo(f->RigaDaChiave("E1"), colonne::kEventoData).contains("May"));
    });
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "linca"), "0809");
}

// The date language's panel reads the same however the language was set: after the
// interface language goes to English and back with the Lingua menu's entries, it reads as
// a start in that language reads, and so does Default or Italian picked from the list.
TEST_F(Calendario, TheDateLanguagePanelReadsAsAtStartAfterTheInterfaceLanguageGoesAndComesBack) {
    QMap<QString, QString> avvio;
    for (const char* lingua : {"2", "1"}) {
        w.reset();
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "lin", lingua);
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "linca", "");
        CodiceLocale->clear();
        ImpostaRegistoIniziale();
        apri();
        avvio[lingua] = w->TestoPannello(8);
    }
    EXPECT_EQ(avvio["1"], "Italiano");
    EXPECT_EQ(avvio["2"], "English UK");
    // Italian now: to English and back, twice.
    for (int giro = 0; giro < 2; ++giro) {
        w->Voce("mnuLinguaItem", 2)->trigger();
        EXPECT_EQ(CodiceLocale, "0809");
        EXPECT_EQ(w->TestoPannello(8), avvio["2"]);
        w->Voce("mnuLinguaItem", 1)->trigger();
        EXPECT_EQ(CodiceLocale, "0410");
        EXPECT_EQ(w->TestoPannello(8), avvio["1"]);
    }
    locale("040C")->trigger();
    EXPECT_EQ(w->TestoPannello(8), "French");
    locale("0410")->trigger();
    EXPECT_EQ(w->TestoPannello(8), avvio["1"]);
    locale("040C")->trigger();
    w->Voce("mnuCalendarioItemBis", 18)->trigger();
    EXPECT_EQ(w->TestoPannello(8), avvio["1"]);
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "lin", "1");
}

TEST_F(Calendario, TheCalendarAndTheDateLanguageAreThereAgainAfterARestart) {
    calendario(4)->trigger();
    locale("0410")->trigger();
    w.reset();
    CalendarioCorrente = 0;
    CodiceLocale->clear();
    ImpostaRegistoIniziale();
    EXPECT_EQ(CalendarioCorrente, 3);
    EXPECT_EQ(CodiceLocale, "0410");
    apri();
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(calendario(i)->isChecked(), i == 4) << i;
    EXPECT_EQ(w->TestoPannello(6), didascalia(4));
    // Italian is the interface language's own locale: "Default" stands ticked.
    EXPECT_TRUE(w->Voce("mnuCalendarioItemBis", 18)->isChecked());
    // A stored value out of range is not taken.
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "cal", "9");
    CalendarioCorrente = 0;
    ImpostaRegistoIniziale();
    EXPECT_EQ(CalendarioCorrente, 0);
}

TEST_F(Calendario, TheLanguageListHolds114EntriesNumbered101To214) {
    int voci = 0;
    for (int i = 101; i <= 214; ++i) {
        QAction* a = w->Voce("mnuCalendarioItemTer", i);
        ASSERT_NE(a, nullptr) << i;
        EXPECT_EQ(a->text().mid(4, 1), ",") << i;
        ++voci;
    }
    EXPECT_EQ(voci, 114);
    EXPECT_EQ(w->Voce("mnuCalendarioItemTer", 101)->text(), "0436,Afrikaans");
    EXPECT_EQ(w->Voce("mnuCalendarioItemTer", 214)->text(), "046A,Yoruba");
    EXPECT_EQ(w->Voce("mnuCalendarioItemTer", 215), nullptr);
}

// Alt+C is the Calendario menu's letter, and no tab of the side panel answers to it: the
// keys leave the panel on the tab the user had, and so does the calendar then chosen.
TEST_F(Calendario, AChangeOfCalendarFromTheKeyboardLeavesTheSidePanelOnItsTab) {
    evento("E1", "Capodanno", jet::DaySerial(2023, 9, 16));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    const QKeySequence altC(Qt::ALT | Qt::Key_C);
    EXPECT_EQ(QKeySequence::mnemonic(w->Menu("mnuCalendario")->menuAction()->text()), altC);
    for (int k = 0; k < w->TabStrip1->count(); ++k)
        EXPECT_NE(QKeySequence::mnemonic(w->TabStrip1->tabText(k)), altC) << w->TabStrip1->tabText(k).toStdString();
    for (int scheda : {0, 2}) {
        SCOPED_TRACE(scheda);
        QTest::mouseClick(w->TabStrip1, Qt::LeftButton, {}, w->TabStrip1->tabRect(scheda).center());
        ASSERT_EQ(w->TabStrip1->currentIndex(), scheda);
        w->TreeView1->setFocus();
        QTest::keyClick(w.get(), Qt::Key_C, Qt::AltModifier);
        QApplication::processEvents();
        EXPECT_EQ(w->TabStrip1->currentIndex(), scheda);
        if (auto* aperto = QApplication::activePopupWidget()) aperto->close();
        // The fourth entry, Ebraico, then the first, Gregoriano, as the menu's Enter takes them.
        for (int voce : {4, 1}) {
            calendario(voce)->trigger();
            QApplication::processEvents();
            EXPECT_EQ(CalendarioCorrente, voce - 1);
            EXPECT_EQ(w->TabStrip1->currentIndex(), scheda);
            EXPECT_EQ(SchedaPrincipale, scheda);
        }
    }
}
