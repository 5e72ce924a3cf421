// The chronology on the real main window offscreen, run from File › Cronologia while
// another report window is the active one: the listing goes into the window opened for
// it, which names the calendar chosen, and the other window keeps its text and its
// calendar line; the windows close in either order and the chronology runs again.

#include "dates/Condivise.h"
#include "forms/ElenchiProva.h"
#include "forms/PrincipaleProva.h"
#include "platform/vb/Vb.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/reports/fmOggi.h"
#include "ui/reports/fmRelazione.h"
#include "ui/shell/mdiDomo.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// What the window system does when a dialog over the main window closes while a new
// report window opens: it gives the activation back to the main window, and the main
// window's area to the report window that was active there before the dialog, not to the
// new one. Offscreen nothing does it by itself: the area is told so as the new window
// shows.
class AttivazioneRestituita : public QObject {
public:
    AttivazioneRestituita(QMdiArea* area, QMdiSubWindow* attiva) : area_(area), attiva_(attiva) {
        qApp->installEventFilter(this);
    }
    ~AttivazioneRestituita() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Show && area_ && attiva_ && o != attiva_ && qobject_cast<fmRelazione*>(o)) {
            area_->setActiveSubWindow(attiva_);
            // The activation of the main window reaches every view shown in it.
            QEvent attivazione(QEvent::WindowActivate);
            for (QMdiSubWindow* s : area_->subWindowList()) QApplication::sendEvent(s, &attivazione);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QMdiArea> area_;
    QPointer<QMdiSubWindow> attiva_;
};

class CronologiaFinestra : public PrincipaleProva {
protected:
    void SetUp() override {
        PrincipaleProva::SetUp();
        ListaVuota = 0;
        apri();
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        nascita("I1", vb::DateSerial(1901, 3, 14));
        nascita("I2", vb::DateSerial(1905, 7, 2));
    }
    void TearDown() override {
        for (QMdiSubWindow* s : w->AreaFinestre()->subWindowList()) s->close();
        QApplication::processEvents();
        PrincipaleProva::TearDown();
    }
    // A birth with its exact date.
    void nascita(const QString& id, double giorno) {
        Riga(id, "BIRT", 10000000);
        Sotto(id, "DATE", 10000000, 10100000, "!!/$$");
        DbArchivio->Execute("UPDATE Dati SET TagData1 = ? WHERE TagIndiId = ? AND TagKey = 10100000", {giorno, id});
    }
    // The report windows open now.
    QList<fmRelazione*> relazioni() const {
        QList<fmRelazione*> r;
        for (QMdiSubWindow* s : w->AreaFinestre()->subWindowList())
            if (auto* f = qobject_cast<fmRelazione*>(s)) r << f;
        return r;
    }
    // The persons list, F8 on its first row and "Relazione" in the popup: the list as a
    // report. The list is then closed by its close box.
    fmRelazione* relazioneElenco() {
        const QList<fmRelazione*> prima = relazioni();
        bool scelta = false;
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* x) {
            auto* f = static_cast<FinestraElenco*>(x);
            if (!f->Impostata()) {
                QEvent attiva(QEvent::WindowActivate);
                QApplication::sendEvent(f, &attiva);
            }
            ClicRiga(f, "I1");
            QTimer::singleShot(0, [&] {
                auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                QAction* relazione = w->Voce("mnuAlberoItem", 50);
                if (!popup || !relazione) return;
                scelta = relazione->isEnabled();
                popup->setActiveAction(relazione);
                QTest::keyClick(popup, Qt::Key_Return);
            });
            QTest::keyClick(f->ListView1, Qt::Key_F8);
            QApplication::processEvents();
            f->close();
        });
        w->Pulsante(4)->trigger();   // the persons list, from the toolbar
        QApplication::processEvents();
        EXPECT_TRUE(scelta);
        for (fmRelazione* f : relazioni())
            if (!prima.contains(f)) return f;
        return nullptr;
    }
    // File › Cronologia, the calendar picked in the dialog's list with the mouse, "Esegui".
    // The report window it made.
    fmRelazione* cronologia(int calendario) {
        const QList<fmRelazione*> prima = relazioni();
        bool eseguita = false;
        AttivazioneRestituita restituita(w->AreaFinestre(), w->AreaFinestre()->activeSubWindow());
        auto dialogo = QuandoAppare("fmOggi", [&](QWidget* x) {
            auto* d = static_cast<fmOggi*>(x);
            ClicVoce(d->List1, d->List1->item(calendario));
            QTest::mouseClick(d->Command1, Qt::LeftButton);
            eseguita = true;
        });
        w->Voce("mnuArchivioItem", 18)->trigger();
        QApplication::processEvents();
        EXPECT_TRUE(eseguita);
        fmRelazione* nuova = nullptr;
        for (fmRelazione* f : relazioni())
            if (!prima.contains(f)) nuova = f;
        EXPECT_NE(nuova, nullptr) << "the chronology opened no window";
        return nuova;
    }
    // The user clicks into a report's text: that window is the active one (the main
    // window first takes the activation the window system gives it back after a dialog).
    void attiva(fmRelazione* f) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
        QTest::mouseClick(f->RichTextBox1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        QApplication::processEvents();
        ASSERT_EQ(w->AreaFinestre()->activeSubWindow(), f);
        ASSERT_EQ(RelazioneAttiva(), static_cast<FinestraRelazione*>(f));
    }
    static QString testo(fmRelazione* f) { return f->Documento()->toPlainText(); }
    static QString rigaCalendario(int calendario) {
        return VocStr(20707).replace("^1^", VocStr(174 + calendario).remove('&'));
    }
    // A chronology's own text: its title and the two births.
    static void eCronologia(fmRelazione* f) {
        const QString t = testo(f);
        EXPECT_TRUE(t.contains(VocStr(318))) << t.toStdString();
        EXPECT_TRUE(t.contains("Mario /Rossi/")) << t.toStdString();
        EXPECT_TRUE(t.contains("Anna /Verdi/")) << t.toStdString();
    }
};

}  // namespace

// The list report is the active window when the chronology runs: the chronology is written
// into its own window, in the calendar chosen, and the list report keeps its text and its
// own calendar line. Another chronology run while the first is active leaves that one alone
// too.
TEST_F(CronologiaFinestra, AChronologyWritesOnlyIntoTheWindowOpenedForIt) {
    fmRelazione* elenco = relazioneElenco();
    ASSERT_NE(elenco, nullptr);
    const QString testoElenco = testo(elenco);
    const QString rigaElenco = elenco->Label1->text();
    ASSERT_TRUE(testoElenco.contains("Mario /Rossi/"));
    EXPECT_EQ(rigaElenco, rigaCalendario(CalendarioCorrente));
    attiva(elenco);

    fmRelazione* giuliana = cronologia(1);
    ASSERT_NE(giuliana, nullptr);
    eCronologia(giuliana);
    EXPECT_EQ(giuliana->Label1->text(), rigaCalendario(1));
    EXPECT_EQ(testo(elenco), testoElenco);
    EXPECT_EQ(elenco->Label1->text(), rigaElenco);

    attiva(giuliana);
    const QString testoGiuliana = testo(giuliana);
    fmRelazione* ebraica = cronologia(3);
    ASSERT_NE(ebraica, nullptr);
    eCronologia(ebraica);
    EXPECT_EQ(ebraica->Label1->text(), rigaCalendario(3));
    EXPECT_EQ(testo(giuliana), testoGiuliana);
    EXPECT_EQ(giuliana->Label1->text(), rigaCalendario(1));
    EXPECT_EQ(testo(elenco), testoElenco);
}

// The chronology's window and the list report closed in either order, the chronology run
// again after each close: no window closed before is reached, and each run fills a window
// of its own.
TEST_F(CronologiaFinestra, TheWindowsCloseInEitherOrderAndTheChronologyRunsAgain) {
    for (bool elencoPrima : {true, false}) {
        SCOPED_TRACE(elencoPrima ? "the list report closed first" : "the chronology closed first");
        for (QMdiSubWindow* s : w->AreaFinestre()->subWindowList()) s->close();
        QApplication::processEvents();
        QPointer<fmRelazione> elenco = relazioneElenco();
        ASSERT_TRUE(elenco);
        attiva(elenco);
        QPointer<fmRelazione> prima = cronologia(0);
        ASSERT_TRUE(prima);

        QPointer<fmRelazione> chiusa = elencoPrima ? elenco : prima;
        QPointer<fmRelazione> resta = elencoPrima ? prima : elenco;
        const QString testoResta = testo(resta);
        chiusa->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(chiusa.isNull());
        attiva(resta);
        QPointer<fmRelazione> seconda = cronologia(2);
        ASSERT_TRUE(seconda);
        eCronologia(seconda);
        EXPECT_EQ(seconda->Label1->text(), rigaCalendario(2));
        EXPECT_EQ(testo(resta), testoResta);

        resta->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(resta.isNull());
        attiva(seconda);
        const QString testoSeconda = testo(seconda);
        QPointer<fmRelazione> terza = cronologia(5);
        ASSERT_TRUE(terza);
        eCronologia(terza);
        EXPECT_EQ(terza->Label1->text(), rigaCalendario(5));
        EXPECT_EQ(testo(seconda), testoSeconda);
        EXPECT_EQ(seconda->Label1->text(), rigaCalendario(2));
        EXPECT_EQ(relazioni().size(), 2);
    }
}
