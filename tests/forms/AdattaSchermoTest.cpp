// Windows open whole on a small screen: the offscreen screen is 800x600, the smallest the
// program is used on. The editors' OK and Cancel stay on it, and so does the main window.

#include "forms/Schermata.h"
#include "platform/presenter/Presenter.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "store/TipiRecord.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/charts/setup/fmSetPrint.h"
#include "ui/dialogs/fmOpzioni.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/group/fmGroup.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/records/fmHead.h"
#include "ui/editors/records/fmNota.h"
#include "ui/editors/records/fmObje.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/editors/records/fmSour.h"
#include "ui/editors/records/fmSubm.h"
#include "ui/editors/records/fmSubn.h"
#include "ui/lists/widgets/ApriElenchi.h"
#include "ui/shell/fmMonitor.h"
#include "ui/shell/mdiDomo.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/windows/widgets/AdattaSchermo.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/Pila.h"

#include <QDialog>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QRadioButton>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest/QTest>
#include <functional>
#include <memory>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class AdattaSchermoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        InstallaAdattaSchermo();
    }
    void TearDown() override {
        RimuoviAdattaSchermo();
        StoreFixture::TearDown();
    }
    static QRect libero() { return QGuiApplication::primaryScreen()->availableGeometry(); }
    // The window and every push button it shows lie inside the screen's free area.
    static void tuttoSulloSchermo(QWidget* w) {
        const QRect area = libero();
        EXPECT_TRUE(area.contains(w->frameGeometry())) << "frame " << w->frameGeometry().x() << "," << w->frameGeometry().y()
                                                     << " " << w->frameGeometry().width() << "x"
                                                     << w->frameGeometry().height();
        int pulsanti = 0;
        for (QPushButton* b : w->findChildren<QPushButton*>()) {
            if (!b->isVisibleTo(w)) continue;
            ++pulsanti;
            const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
            EXPECT_TRUE(area.contains(r)) << b->text().toStdString() << " at " << r.y() << "+" << r.height();
        }
        EXPECT_GT(pulsanti, 0);
    }
};

TEST_F(AdattaSchermoTest, EditorsAndDialogsKeepTheirCommandsOnTheScreen) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> crea;
        QPoint posto;   // where the window is asked to open
    };
    const Caso casi[] = {
        {"event editor, taller than the screen",
         [] {
             auto f = std::make_unique<fmEvento>();
             f->Carica();
             return std::unique_ptr<QWidget>(std::move(f));
         },
         {0, 0}},
        {"family editor, wider than the screen", [] { return std::unique_ptr<QWidget>(std::make_unique<fmFam>()); }, {40, 40}},
        {"header editor, taller than the screen", [] { return std::unique_ptr<QWidget>(std::make_unique<fmHead>()); }, {0, 0}},
        {"a dialog placed half off the screen",
         [] {
             auto d = std::make_unique<QDialog>();
             auto* v = new QVBoxLayout(d.get());
             v->addStretch(1);
             v->addWidget(new QPushButton(QStringLiteral("OK"), d.get()));
             d->resize(300, 200);
             return std::unique_ptr<QWidget>(std::move(d));
         },
         {650, 500}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> w = c.crea();
        w->move(c.posto);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        tuttoSulloSchermo(w.get());
        if (QString(c.nome).startsWith(QLatin1String("event editor"))) Schermata(w.get(), QStringLiteral("h82-evento-800x600"));
        w->close();
    }
}

// An event editor opened from a person's editor: the cascade steps each editor down the
// screen, and at 800x600 the step must not push either editor's OK and Cancel below it.
TEST_F(AdattaSchermoTest, TheEditorsCascadeStaysOnTheScreen) {
    fmIndi persona;
    fmEvento evento;
    evento.Carica();
    RegistrazioneEditor registraPersona(TipoRecord::Indi, &persona);
    RegistrazioneEditor registraEvento(TipoRecord::Even, &evento);
    PresenzaPila pilaPersona, pilaEvento;
    pilaPersona.Entra(Editor(TipoRecord::Indi), false);
    pilaEvento.Entra(Editor(TipoRecord::Even), false);
    for (QWidget* w : {static_cast<QWidget*>(&persona), static_cast<QWidget*>(&evento)}) {
        w->move(20, 0);
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }
    PosizionaFinestraRecord();
    QCoreApplication::processEvents();
    {
        SCOPED_TRACE("individual");
        tuttoSulloSchermo(&persona);
    }
    {
        SCOPED_TRACE("event");
        tuttoSulloSchermo(&evento);
    }
    // Where there is room the cascade still steps: the newer editor stands lower.
    EXPECT_GE(evento.y(), persona.y());
    evento.close();
    persona.close();
}

// The event editor opened over a person's editor: the person's editor stays where the
// user has it (it does not jump down the screen), and the event editor steps down from it.
TEST_F(AdattaSchermoTest, ThePersonsEditorStaysWhereItIsWhenTheEventEditorOpens) {
    fmIndi persona;
    PresenzaPila pilaPersona;
    pilaPersona.Entra(Editor(TipoRecord::Indi), false);
    persona.resize(500, 380);
    persona.move(30, 12);
    persona.show();
    persona.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&persona));
    const QPoint posto = persona.pos();
    fmEvento evento;
    evento.ImpostaApertura({.modo = ModoFinestra::Nuovo});
    evento.Carica();
    PresenzaPila pilaEvento;
    pilaEvento.Entra(Editor(TipoRecord::Even), false);
    evento.resize(500, 380);
    evento.move(30, 12);
    // Its activation, as the window system gives it, lays the editors out.
    evento.show();
    evento.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&evento));
    QCoreApplication::processEvents();
    EXPECT_EQ(persona.pos(), posto);
    EXPECT_GT(evento.y(), persona.y());
    evento.close();
    persona.close();
}

TEST_F(AdattaSchermoTest, TheMainWindowOpensWithinTheScreen) {
    mdiDomo principale;
    InstallaPresenterFinestre(&principale);
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    EXPECT_TRUE(libero().contains(principale.frameGeometry()));
    installPresenter(nullptr);
}

// The progress window of a job (a PowerPoint chart), which stays above every window, steps
// aside while the job's save dialog is open, and comes back after it.
TEST_F(AdattaSchermoTest, AJobsProgressWindowStepsAsideWhileItsSaveDialogIsOpen) {
    mdiDomo principale;
    InstallaPresenterFinestre(&principale);
    principale.InstallaAgganci();
    principale.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale));
    MonitorMostra(QStringLiteral("PowerPoint"), QStringLiteral("uno"), QStringLiteral("due"), QStringLiteral("tre"));
    ASSERT_NE(fmMonitor::Aperta(), nullptr);
    bool dialogo = false;
    bool coperto = true;
    QTimer guarda;
    guarda.setInterval(20);
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!d || !d->isVisible()) return;
        dialogo = true;
        const fmMonitor* m = fmMonitor::Aperta();
        coperto = m && m->frameGeometry().intersects(d->frameGeometry());
        Schermata(&principale, "133-salva-powerpoint");
        d->reject();
    });
    guarda.start();
    FileRequest r;
    r.save = true;
    r.title = QStringLiteral("PowerPoint");
    r.fileName = QStringLiteral("Stirpo.pptx");
    r.filter = QStringLiteral("PowerPoint|*.pptx");
    QString percorso;
    EXPECT_FALSE(presenter().chooseFile(r, &percorso));
    guarda.stop();
    EXPECT_TRUE(dialogo);
    EXPECT_FALSE(coperto);
    EXPECT_NE(fmMonitor::Aperta(), nullptr);
    MonitorChiudi();
    QApplication::processEvents();
    installPresenter(nullptr);
}

// Every editor and the larger dialogs open whole on an 800 x 600 screen in both languages,
// the English captions being the longer ones; a screen of 1024 x 768 has the more room.
TEST_F(AdattaSchermoTest, EveryEditorFitsTheSmallScreenInBothLanguages) {
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> crea;
    };
    auto di = [](auto* w) { return std::unique_ptr<QWidget>(w); };
    const Caso casi[] = {
        {"family", [&] { return di(new fmFam); }},      {"individual", [&] { return di(new fmIndi); }},
        {"source", [&] { return di(new fmSour); }},     {"repository", [&] { return di(new fmRepo); }},
        {"note", [&] { return di(new fmNota); }},       {"object", [&] { return di(new fmObje); }},
        {"submitter", [&] { return di(new fmSubm); }},  {"submission", [&] { return di(new fmSubn); }},
        {"group", [&] { return di(new fmGroup); }},     {"header", [&] { return di(new fmHead); }},
        {"chart set-up", [&] { return di(new fmSetPrint); }}, {"options", [&] { return di(new fmOpzioni); }},
    };
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        for (const Caso& c : casi) {
            SCOPED_TRACE(c.nome);
            std::unique_ptr<QWidget> w = c.crea();
            w->move(20, 20);
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
            tuttoSulloSchermo(w.get());
            if (std::string(c.nome) == "family" && CodiceLingua == "2") Schermata(w.get(), QStringLiteral("h82c-fam-800x600"));
            w->close();
        }
    }
    CodiceLingua = QStringLiteral("1");
}

// The family editor as the program opens it: a family loaded, with its captions (the
// person button takes the longest, "Husband's paternal grandmother"). The whole window,
// its buttons and its section titles stand on an 800 x 600 screen, every caption whole.
TEST_F(AdattaSchermoTest, TheFamilyEditorOfALoadedFamilyFitsTheSmallScreenInBothLanguages) {
    const char* const persone[][3] = {{"I1", "Marco /Rossi/", "M"},    {"I2", "Lucia /Bianchi/", "F"},
                                      {"I3", "Paolo /Rossi/", "M"},    {"I5", "Giovanni /Rossi/", "M"},
                                      {"I6", "Maria /Neri/", "F"},     {"I9", "Luigi /Rossi/", "M"},
                                      {"I10", "Teresa /Gialli/", "F"}};
    for (const auto& p : persone) Persona(p[0], p[1], p[2]);
    FamigliaProva("F1", "I1", "I2", {"I3"});
    FamigliaProva("F2", "I5", "I6", {"I1"});
    FamigliaProva("F4", "I9", "I10", {"I5"});
    const QString prima = CodiceLingua;
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        for (int sezione = 0; sezione < 4; ++sezione) {
            SCOPED_TRACE(sezione);
            fmFam f;
            ImpostaEditore(f, AperturaProva(Modo::Record, QStringLiteral("F1")));
            ASSERT_TRUE(f.Carica());
            f.move(20, 20);
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
            f.Option1[sezione]->click();
            QCoreApplication::processEvents();
            EXPECT_LE(f.minimumSizeHint().width(), libero().width());
            tuttoSulloSchermo(&f);
            for (QPushButton* b : f.findChildren<QPushButton*>()) {
                if (!b->isVisibleTo(&f)) continue;
                const QString testo = QString(b->text()).remove(QLatin1Char('&'));
                EXPECT_LE(b->fontMetrics().horizontalAdvance(testo), b->width()) << testo.toStdString();
            }
            // The person button shows each box's caption in turn: the longest one fits too.
            for (int t = 331; t <= 345; ++t)
                EXPECT_LE(f.Command4->fontMetrics().horizontalAdvance(VocStr(t).remove(QLatin1Char('&'))), f.Command4->width())
                    << t;
            const int titoli[4] = {364, 362, 351, 363};
            for (int s = 0; s < 4; ++s) {
                EXPECT_EQ(f.Frame1[s]->title(), VocStr(titoli[s])) << s;
                const QRect r(f.Frame1[s]->mapTo(&f, QPoint(0, 0)), f.Frame1[s]->size());
                EXPECT_TRUE(f.rect().contains(r)) << "section " << s;
            }
            if (sezione == 1 && CodiceLingua == QLatin1String("2")) Schermata(&f, QStringLiteral("h82-family-editor-800x600"));
            f.close();
        }
    }
    CodiceLingua = prima;
}

}  // namespace
