// A person picked from the individuals list for a relative or a family member, driven as
// a user does: the real editors, the real relation menu of the main window and the real
// list window, with keys and mouse clicks. Only a row handed back by the list (Seleziona,
// a double click, Enter, the popup's "Seleziona") is linked; a list left by Esc or by its
// close box links nobody and says nothing, also after a person was made with its Nuovo.
// A new member made from a box of the family editor joins that family, and a new family
// whose only member is a spouse is written on OK. A pick leaves the row the user browses
// the list on where it was. Unlinking a spouse asks one question, in words.
#include "editors/person/NomiPersona.h"
#include "forms/ElenchiProva.h"
#include "forms/MenuProva.h"
#include "forms/PrincipaleProva.h"
#include "forms/Schermata.h"
#include "lists/ModelloElenco.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/group/fmGroup.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/editors/records/fmSour.h"
#include "ui/lists/fmSelIndi.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/store/fmMessaggio.h"
#include "ui/views/fmAlbero.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QRadioButton>
#include <QToolBar>
#include <QTreeView>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// How the list window is left.
enum class Fine { Esc, Chiusura, Invio, DoppioClic, Seleziona, MenuSeleziona };

const char* nomeFine(Fine f) {
    switch (f) {
    case Fine::Esc: return "Esc";
    case Fine::Chiusura: return "close box";
    case Fine::Invio: return "Enter";
    case Fine::DoppioClic: return "double click";
    case Fine::Seleziona: return "Seleziona";
    case Fine::MenuSeleziona: return "popup Seleziona";
    }
    return "";
}

bool consegna(Fine f) { return f != Fine::Esc && f != Fine::Chiusura; }

// Runs f on the popup menu as soon as one shows, while the returned watcher lives.
[[nodiscard]] std::unique_ptr<QTimer> QuandoMenu(std::function<void(QMenu*)> f) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, f] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!m || !m->isVisible()) return;
        t->stop();
        f(m);
    });
    t->start();
    return timer;
}

// Closes every popup menu still shown, so that a failed step never leaves one waiting.
void ChiudiMenu() {
    while (QWidget* p = QApplication::activePopupWidget()) p->close();
}

// Chooses an item of a shown menu with the keyboard; an item missing or disabled fails
// the test and closes the menus, choosing nothing.
void ScegliVoce(QMenu* m, QAction* voce) {
    const bool pronta = voce && voce->isEnabled();
    EXPECT_TRUE(pronta) << (voce ? voce->text().toStdString() : std::string("no item"));
    if (!pronta) return ChiudiMenu();
    m->setActiveAction(voce);
    QTest::keyClick(m, Qt::Key_Return);
}

class SceltaDaElenco : public PrincipaleProva {
protected:
    void SetUp() override {
        // The editors' own menus, list picks and name dialog are the program's after the
        // reset; the popup is the user's to answer.
        PrincipaleProva::SetUp();
        MenuPopButSostituito() = {};
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        Persona("I3", "Luca /Bianchi/", "M");
        Contatore("NumIndividui", 10);
        apri();
        // Whatever a step leaves waiting never lets a test hang: the windows it leaves are
        // closed and the test fails.
        guardia_.setSingleShot(true);
        QObject::connect(&guardia_, &QTimer::timeout, [] {
            ADD_FAILURE() << "the scenario did not end";
            ChiudiMenu();
            while (QWidget* w = QApplication::activeModalWidget()) {
                w->close();
                if (w->isVisible()) w->hide();
            }
        });
        guardia_.start(20000);
    }

    // The rows that make links, all together.
    qint64 legami() {
        return Conta("SELECT COUNT(*) FROM RelConiugi") + Conta("SELECT COUNT(*) FROM RelFigli") +
               Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId LIKE 'F%'");
    }
    // persona is a spouse, a child, of a family where altro is a spouse.
    qint64 coppia(const QString& a, const QString& b) {
        return Conta("SELECT COUNT(*) FROM RelConiugi a JOIN RelConiugi b ON a.FamConiugeId = b.FamConiugeId "
                     "WHERE a.IndiId = ? AND b.IndiId = ?", {a, b});
    }
    qint64 figlioDi(const QString& figlio, const QString& genitore) {
        return Conta("SELECT COUNT(*) FROM RelFigli f JOIN RelConiugi c ON f.FamFiglioId = c.FamConiugeId "
                     "WHERE f.IndiId = ? AND c.IndiId = ?", {figlio, genitore});
    }

    // Once the list shows: the row of id clicked, then the list left as fine says.
    void lascia(FinestraElenco* f, const QString& id, Fine fine) {
        if (!f->Impostata()) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
        }
        ClicRiga(f, id);
        const QModelIndex i = f->Modello()->index(f->Modello()->RigaVista(f->RigaDaChiave(id)), 0);
        const QPoint punto = f->ListView1->visualRect(i).center();
        switch (fine) {
        case Fine::Esc:
            QTest::keyClick(f->ListView1, Qt::Key_Escape);
            break;
        case Fine::Chiusura:
            f->close();
            break;
        case Fine::Invio:
            QTest::keyClick(f->ListView1, Qt::Key_Return);
            break;
        case Fine::DoppioClic:
            QTest::mouseDClick(f->ListView1->viewport(), Qt::LeftButton, {}, punto);
            break;
        case Fine::Seleziona: {
            QWidget* b = f->Toolbar1->widgetForAction(f->Buttons[f->IndicePulsante("SELEZIONA")]);
            ASSERT_NE(b, nullptr);
            QTest::mouseClick(b, Qt::LeftButton);
            break;
        }
        case Fine::MenuSeleziona: {
            auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuSelezionaItem", 1)); });
            QTest::mouseClick(f->ListView1->viewport(), Qt::RightButton, {}, punto);
            break;
        }
        }
        EXPECT_FALSE(f->isVisible());
    }

    // Makes a person with the list's Nuovo: the name dialog of its editor given a name and
    // a sex, the editor then saved; the list is shown again with the person's row.
    // The list's Nuovo, once the list has been filled as on its first activation.
    void nuovoDallaLista(FinestraElenco* f, const char* nome, int sesso) {
        if (!f->Impostata()) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
        }
        nuovoNome(nome, sesso, [](QWidget* e) { QTest::mouseClick(static_cast<fmIndi*>(e)->Command2[0], Qt::LeftButton); });
        QWidget* b = f->Toolbar1->widgetForAction(f->Buttons[f->IndicePulsante("NUOVO")]);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        nuovoNome_.reset();
        nuovoEditor_.reset();
    }

    // Watches for a new person's editor: its name dialog is given nome and the sex option,
    // then OK; the editor is then left by chiudi.
    void nuovoNome(const char* nome, int sesso, std::function<void(QWidget*)> chiudi) {
        // The name dialog opens as the new person's editor first becomes active.
        nuovoNome_ = QuandoAppare("fmNome", [this, nome, sesso](QWidget* d) {
            nomeChiesto_ = true;
            auto* dialogo = static_cast<fmNome*>(d);
            QTest::keyClicks(dialogo->Text2[kGivn], QString::fromUtf8(nome));
            if (dialogo->Option2[sesso]->isEnabled()) QTest::mouseClick(dialogo->Option2[sesso], Qt::LeftButton);
            QTest::mouseClick(dialogo->Command1, Qt::LeftButton);
        });
        // The editor is left only once it shows the name given: between the dialog's close
        // and the editor reading the person back, the editor is the active modal window
        // again with no name yet, and a close then would hand no person back.
        nomeChiesto_ = false;
        nuovoEditor_ = std::make_unique<QTimer>();
        QTimer* t = nuovoEditor_.get();
        t->setInterval(10);
        QObject::connect(t, &QTimer::timeout, [this, t, chiudi] {
            QWidget* e = QApplication::activeModalWidget();
            if (!e || e->objectName() != QLatin1String("fmIndi")) return;
            auto* editor = static_cast<fmIndi*>(e);
            if (editor->Label7[0]->text().isEmpty()) {
                if (nomeChiesto_) return;
                // Not activated yet: the activation asks for the name.
                QEvent attiva(QEvent::WindowActivate);
                QApplication::sendEvent(editor, &attiva);
                if (editor->Label7[0]->text().isEmpty()) return;
            }
            t->stop();
            nomeDato_ = editor->Label7[0]->text();
            idNuovo_ = editor->Label5();
            chiudi(editor);
        });
        t->start();
    }

    QTimer guardia_;
    std::unique_ptr<QTimer> nuovoEditor_, nuovoNome_;
    QString nomeDato_, idNuovo_;
    bool nomeChiesto_ = false;
};

// ---- From the person editor -------------------------------------------------------------

struct CasoPersona {
    int lista;          // the relatives button: 0 Genitori, 1 Coniuge, 2 Figlio
    const char* riga;   // the person highlighted in the list
    Fine fine;
};

class SceltaPersona : public SceltaDaElenco, public ::testing::WithParamInterface<CasoPersona> {};

// Genitori, Coniuge and Figlio › Da archivio: a row handed back is linked in that role;
// the list left by Esc or its close box links nobody, shows no message, and the editor's
// Chiudi then has nothing to say about changes saved meanwhile.
TEST_P(SceltaPersona, OnlyARowHandedBackIsLinked) {
    const CasoPersona c = GetParam();
    SCOPED_TRACE(std::string("list ") + std::to_string(c.lista) + ", " + nomeFine(c.fine));
    bool visto = false;
    qint64 dopoScelta = -1;
    QVector<int> messaggiScelta{-1};
    auto editor = QuandoAppare("fmIndi", [&](QWidget* e) {
        auto* f = static_cast<fmIndi*>(e);
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
            visto = true;
            lascia(static_cast<FinestraElenco*>(l), c.riga, c.fine);
        });
        QTest::mouseClick(f->Command4[size_t(c.lista)], Qt::LeftButton);
        dopoScelta = legami();
        messaggiScelta = ui->messageNumbers();
        QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    });
    ApriPerTipo(9, Modo::Record, QStringLiteral("I1"));
    EXPECT_TRUE(visto);
    const qint64 legato = c.lista == 1 ? coppia("I1", c.riga) : c.lista == 0 ? figlioDi("I1", c.riga) : figlioDi(c.riga, "I1");
    if (consegna(c.fine)) {
        EXPECT_EQ(legato, 1);
        EXPECT_TRUE(messaggiScelta.isEmpty()) << messaggiScelta.size();
    } else {
        EXPECT_EQ(dopoScelta, 0);
        EXPECT_EQ(legami(), 0);
        // Nothing asked, nothing reported: neither about the row nor, on Chiudi, about
        // changes saved from here.
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casi, SceltaPersona,
    ::testing::Values(CasoPersona{1, "I2", Fine::Esc}, CasoPersona{1, "I2", Fine::Chiusura},
                      CasoPersona{0, "I3", Fine::Esc}, CasoPersona{0, "I3", Fine::Chiusura},
                      CasoPersona{2, "I3", Fine::Esc}, CasoPersona{2, "I3", Fine::Chiusura},
                      // the highlighted row is refused as a spouse (same sex): nothing to say
                      CasoPersona{1, "I3", Fine::Esc},
                      CasoPersona{1, "I2", Fine::Invio}, CasoPersona{1, "I2", Fine::DoppioClic},
                      CasoPersona{1, "I2", Fine::Seleziona}, CasoPersona{1, "I2", Fine::MenuSeleziona},
                      CasoPersona{0, "I3", Fine::Invio}, CasoPersona{0, "I3", Fine::Seleziona},
                      CasoPersona{2, "I3", Fine::DoppioClic}, CasoPersona{2, "I3", Fine::Seleziona}));

// A person made with the list's Nuovo stays in the archive, unlinked, when the list is
// then left by Esc or its close box; handed back, it is linked.
class NuovoDallaListaPersona : public SceltaDaElenco, public ::testing::WithParamInterface<Fine> {};

TEST_P(NuovoDallaListaPersona, IsLinkedOnlyWhenHandedBack) {
    const Fine fine = GetParam();
    SCOPED_TRACE(nomeFine(fine));
    QVector<int> messaggiScelta{-1};
    auto editor = QuandoAppare("fmIndi", [&](QWidget* e) {
        auto* f = static_cast<fmIndi*>(e);
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
            auto* elenco = static_cast<FinestraElenco*>(l);
            nuovoDallaLista(elenco, "Carla", 2);
            ASSERT_FALSE(idNuovo_.isEmpty());
            lascia(elenco, idNuovo_, fine);
        });
        QTest::mouseClick(f->Command4[1], Qt::LeftButton);
        messaggiScelta = ui->messageNumbers();
        ui->messages.clear();
        QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    });
    ApriPerTipo(9, Modo::Record, QStringLiteral("I1"));
    ASSERT_FALSE(idNuovo_.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {idNuovo_}), 1);
    EXPECT_TRUE(messaggiScelta.isEmpty());
    EXPECT_EQ(coppia("I1", idNuovo_), consegna(fine) ? 1 : 0);
    if (!consegna(fine)) EXPECT_EQ(legami(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, NuovoDallaListaPersona, ::testing::Values(Fine::Esc, Fine::Chiusura, Fine::Seleziona));

// ---- Two picks ----------------------------------------------------------------------------

// The tree's "Collegamento a › Coniuge" opens the persons list for Mario's spouse. From it
// the user makes Carla with the list's Nuovo and, in her editor, asks for a second pick,
// her parent (Genitori › Da archivio), which the list shown below cannot serve. Seleziona
// on Anna in the first list completes the first link alone: Anna is Mario's wife, not his
// parent, and Carla is linked to nobody.
TEST_F(SceltaDaElenco, APickCompletesTheLinkItsListWasOpenedForNotOneAskedForMeanwhile) {
    fmAlbero* albero = AlberoDallElenco(*w, QStringLiteral("I1"));
    ASSERT_NE(albero, nullptr);
    const auto fine = qScopeGuard([] {
        ChiudiMenu();
        for (const auto& a : FormAlbero()) delete a.data();
        QApplication::processEvents();
    });
    QAction* coniuge = w->Voce("mnuAlberoItemTer", 14);
    ASSERT_NE(coniuge, nullptr);
    bool secondaChiesta = false;
    QVector<int> messaggiSeconda;
    auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
        auto* elenco = static_cast<FinestraElenco*>(l);
        if (!elenco->Impostata()) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(elenco, &attiva);
        }
        nuovoNome("Carla", 2, [&](QWidget* e) {
            auto* carla = static_cast<fmIndi*>(e);
            auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
            ui->messages.clear();
            QTest::mouseClick(carla->Command4[0], Qt::LeftButton);
            secondaChiesta = true;
            messaggiSeconda = ui->messageNumbers();
            QTest::mouseClick(carla->Command2[0], Qt::LeftButton);
        });
        QWidget* nuovo = elenco->Toolbar1->widgetForAction(elenco->Buttons[elenco->IndicePulsante("NUOVO")]);
        ASSERT_NE(nuovo, nullptr);
        QTest::mouseClick(nuovo, Qt::LeftButton);
        nuovoNome_.reset();
        nuovoEditor_.reset();
        lascia(elenco, QStringLiteral("I2"), Fine::Seleziona);
    });
    auto menu = SceltaNelMenu(coniuge);
    MenuDellaRadice(*albero);
    ASSERT_TRUE(secondaChiesta);
    ASSERT_FALSE(idNuovo_.isEmpty());
    // The second pick was asked for and could not open its list.
    EXPECT_EQ(messaggiSeconda, QVector<int>{33});
    EXPECT_EQ(coppia("I1", "I2"), 1);
    EXPECT_EQ(figlioDi("I1", "I2"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = ?", {idNuovo_}) +
                  Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = ?", {idNuovo_}),
              0);
}

// ---- From the family editor -------------------------------------------------------------

// Mario (I1) with his son Piero (I4) in F1, no wife yet.
class SceltaFamiglia : public SceltaDaElenco {
protected:
    void SetUp() override {
        SceltaDaElenco::SetUp();
        Persona("I4", "Piero /Rossi/", "M");
        Persona("I5", "Rita /Gallo/", "F");
        FamigliaProva("F1", "I1", {}, {"I4"});
        Contatore("NumFamiglie", 5);
    }
    // Opens the family editor on F1 and runs dentro on it.
    void famiglia(const std::function<void(fmFam*)>& dentro) {
        auto editor = QuandoAppare("fmFam", [&](QWidget* e) {
            auto* f = static_cast<fmFam*>(e);
            dentro(f);
            if (f->isVisible()) QTest::mouseClick(f->Command2[1], Qt::LeftButton);
        });
        ImpostaSelezioneSegueLista(0);
        IdCollegato.clear();
        ApriPerTipo(10, Modo::Record, QStringLiteral("F1"));
    }
    // The relation menu of a member box (b 0 to 13) or of the children list (14), by a
    // right click on it.
    void menuMembro(fmFam* f, int b) {
        if (b == 14) QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, QPoint(5, 5));
        else QTest::mouseClick(f->Text1[size_t(b)], Qt::RightButton);
    }
};

struct CasoFamiglia {
    int riquadro;       // 1 the wife, 2 the husband's father, 14 the children
    const char* riga;
    Fine fine;
};

class SceltaMembro : public SceltaFamiglia, public ::testing::WithParamInterface<CasoFamiglia> {};

TEST_P(SceltaMembro, OnlyARowHandedBackIsLinked) {
    const CasoFamiglia c = GetParam();
    SCOPED_TRACE(std::string("box ") + std::to_string(c.riquadro) + ", " + nomeFine(c.fine));
    const qint64 prima = legami();
    bool visto = false;
    qint64 dopoScelta = -1;
    QVector<int> messaggiScelta{-1};
    famiglia([&](fmFam* f) {
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
            visto = true;
            lascia(static_cast<FinestraElenco*>(l), c.riga, c.fine);
        });
        menuMembro(f, c.riquadro);
        dopoScelta = legami();
        messaggiScelta = ui->messageNumbers();
    });
    EXPECT_TRUE(visto);
    const qint64 legato = c.riquadro == 1   ? coppia("I1", c.riga)
                          : c.riquadro == 2 ? figlioDi("I1", c.riga)
                                            : Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = ? AND FamFiglioId = 'F1'", {c.riga});
    EXPECT_TRUE(messaggiScelta.isEmpty()) << messaggiScelta.size();
    if (consegna(c.fine)) {
        EXPECT_EQ(legato, 1);
    } else {
        EXPECT_EQ(dopoScelta, prima);
        EXPECT_EQ(legami(), prima);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, SceltaMembro,
                         ::testing::Values(CasoFamiglia{1, "I2", Fine::Esc}, CasoFamiglia{1, "I2", Fine::Chiusura},
                                           CasoFamiglia{2, "I3", Fine::Esc}, CasoFamiglia{2, "I3", Fine::Chiusura},
                                           CasoFamiglia{14, "I3", Fine::Esc}, CasoFamiglia{14, "I3", Fine::Chiusura},
                                           CasoFamiglia{1, "I2", Fine::Seleziona}, CasoFamiglia{1, "I2", Fine::Invio},
                                           CasoFamiglia{2, "I3", Fine::DoppioClic},
                                           CasoFamiglia{14, "I3", Fine::Seleziona}));

// A wife made with the list's Nuovo is not linked when the list is then left by Esc or
// its close box.
class NuovoDallaListaFamiglia : public SceltaFamiglia, public ::testing::WithParamInterface<Fine> {};

TEST_P(NuovoDallaListaFamiglia, IsLinkedOnlyWhenHandedBack) {
    const Fine fine = GetParam();
    SCOPED_TRACE(nomeFine(fine));
    const qint64 prima = legami();
    famiglia([&](fmFam* f) {
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
            auto* elenco = static_cast<FinestraElenco*>(l);
            nuovoDallaLista(elenco, "Carla", 2);
            ASSERT_FALSE(idNuovo_.isEmpty());
            lascia(elenco, idNuovo_, fine);
        });
        menuMembro(f, 1);
        EXPECT_EQ(f->Text1[1]->text().isEmpty(), !consegna(fine));
    });
    ASSERT_FALSE(idNuovo_.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {idNuovo_}), 1);
    EXPECT_EQ(coppia("I1", idNuovo_), consegna(fine) ? 1 : 0);
    if (!consegna(fine)) EXPECT_EQ(legami(), prima);
}

INSTANTIATE_TEST_SUITE_P(Casi, NuovoDallaListaFamiglia, ::testing::Values(Fine::Esc, Fine::Chiusura, Fine::Seleziona));

// ---- The pick as a value ----------------------------------------------------------------

// Runs f on the modal editor of a given name showing record id as soon as it shows, while
// the returned watcher lives (another editor of the same kind may be open under it).
[[nodiscard]] std::unique_ptr<QTimer> QuandoAppareSu(const QString& nome, const QString& id,
                                                      std::function<void(QWidget*)> f) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, [t, nome, id, f] {
        QWidget* w = QApplication::activeModalWidget();
        auto* e = dynamic_cast<FinestraEditor*>(w);
        if (!w || w->objectName() != nome || !e || e->Label5() != id) return;
        t->stop();
        f(w);
    });
    t->start();
    return timer;
}

// The pick goes out with the link it is for and comes back as one value: the person
// chosen, her name as the list shows it and her sex. The editor that asked links that
// person once, in the role it asked for, while another editor of its kind stands open
// below it.
struct CasoValore {
    int tipo;              // 9: Luca's person editor's "Coniuge", 10: his family's wife box
    const char* sotto;     // the editor of the same kind open below
    const char* editore;   // the record of the editor that asks
};

class SceltaComeValore : public SceltaFamiglia, public ::testing::WithParamInterface<CasoValore> {};

TEST_P(SceltaComeValore, LinksTheRowChosenOnceWithItsNameAndSexFromTheOutcome) {
    const CasoValore c = GetParam();
    SCOPED_TRACE(c.tipo == 9 ? "person editor" : "family editor");
    if (c.tipo == 10) FamigliaProva("F2", "I3", {});
    const qint64 figli = Conta("SELECT COUNT(*) FROM RelFigli");
    // The service the editor asks through, watched: the link it is given and the outcome.
    auto& servizio = c.tipo == 9 ? Servizi().SceltaParente : Servizi().SceltaMembro;
    ASSERT_TRUE(bool(servizio));
    const auto reale = servizio;
    const auto ripristina = qScopeGuard([&servizio, reale] { servizio = reale; });
    std::vector<LegameInAttesa> chiesti;
    EsitoFinestra esito;
    servizio = [&](const LegameInAttesa& legame) {
        chiesti.push_back(legame);
        esito = reale(legame);
        return esito;
    };
    bool visto = false;
    auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
        visto = true;
        lascia(static_cast<FinestraElenco*>(l), QStringLiteral("I2"), Fine::Seleziona);
    });
    const QString nome = c.tipo == 9 ? QStringLiteral("fmIndi") : QStringLiteral("fmFam");
    // Each editor is left by its Chiudi.
    const auto chiudi = [&c](QWidget* e) {
        QPushButton* b = c.tipo == 9 ? static_cast<fmIndi*>(e)->Command2[1] : static_cast<fmFam*>(e)->Command2[1];
        QTest::mouseClick(b, Qt::LeftButton);
    };
    auto sopra = QuandoAppareSu(nome, c.editore, [&](QWidget* e) {
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        if (c.tipo == 9) QTest::mouseClick(static_cast<fmIndi*>(e)->Command4[1], Qt::LeftButton);
        else menuMembro(static_cast<fmFam*>(e), 1);
        chiudi(e);
    });
    auto sotto = QuandoAppareSu(nome, c.sotto, [&](QWidget* e) {
        ApriPerTipo(c.tipo, Modo::Record, QString::fromLatin1(c.editore), {}, c.tipo);
        chiudi(e);
    });
    ImpostaSelezioneSegueLista(0);
    ApriPerTipo(c.tipo, Modo::Record, QString::fromLatin1(c.sotto));
    ASSERT_TRUE(visto);
    ASSERT_EQ(chiesti.size(), 1u);
    EXPECT_EQ(chiesti[0].codice, c.tipo == 9 ? 14 : 30);
    EXPECT_FALSE(esito.Annullato());
    EXPECT_EQ(esito.scelto, "I2");
    EXPECT_EQ(esito.nome, "Anna /Verdi/");   // as the list shows her
    EXPECT_EQ(esito.sesso, "F");
    ASSERT_TRUE(esito.scelta.has_value());
    EXPECT_EQ(esito.scelta->codice, chiesti[0].codice);
    // Anna joins the editor's record as Luca's wife, once, and nobody else is linked.
    EXPECT_EQ(coppia("I3", "I2"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I2'"), 1);
    EXPECT_EQ(coppia("I1", "I2"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), figli);
}

INSTANTIATE_TEST_SUITE_P(Casi, SceltaComeValore,
                         ::testing::Values(CasoValore{9, "I1", "I3"}, CasoValore{10, "F1", "F2"}));

// ---- A new member of the family being edited -----------------------------------------

// How the new member's editor is left once its name is confirmed.
enum class Uscita { Ok, Chiudi, Esc };

struct CasoNuovoMembro {
    int riquadro;   // 0 the husband, 14 a child
    Uscita uscita;
    bool doppioClic = false;   // made by a double click on the empty box, not by its menu
};

class NuovoMembro : public SceltaDaElenco, public ::testing::WithParamInterface<CasoNuovoMembro> {};

// Anna (I2) alone in F1: a new husband, or a new child, made from the family editor's box
// joins F1, its box filled, whichever way its editor is closed; no second family.
TEST_P(NuovoMembro, JoinsTheFamilyBeingEdited) {
    const CasoNuovoMembro c = GetParam();
    SCOPED_TRACE(std::string(c.riquadro == 0 ? "husband" : "child") + (c.doppioClic ? " by double click, " : ", ") +
                 (c.uscita == Uscita::Ok ? "OK" : c.uscita == Uscita::Chiudi ? "Chiudi" : "Esc"));
    FamigliaProva("F1", {}, "I2");
    Contatore("NumFamiglie", 5);
    QString casella;
    QStringList figli;
    nuovoNome(c.riquadro == 0 ? "Piero" : "Bice", c.riquadro == 0 ? 1 : 2, [&c](QWidget* e) {
        auto* editor = static_cast<fmIndi*>(e);
        if (c.uscita == Uscita::Ok) QTest::mouseClick(editor->Command2[0], Qt::LeftButton);
        else if (c.uscita == Uscita::Chiudi) QTest::mouseClick(editor->Command2[1], Qt::LeftButton);
        else QTest::keyClick(editor, Qt::Key_Escape);
    });
    auto editor = QuandoAppare("fmFam", [&](QWidget* e) {
        auto* f = static_cast<fmFam*>(e);
        // The editor the user works in is the active window.
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        if (c.doppioClic) {
            // A double click on the empty husband box makes a new person for it.
            QTest::mouseDClick(f->Text1[0], Qt::LeftButton);
        } else {
            // The box's menu: Nuovo › Collega.
            auto menu = QuandoMenu([this](QMenu* m) {
                QAction* nuovo = w->Voce("mnuPopButItem", 1);
                m->setActiveAction(nuovo);
                QTest::keyClick(m, Qt::Key_Right);
                QMenu* sotto = nuovo->menu();
                if (!sotto) {
                    ADD_FAILURE() << "Nuovo has no submenu";
                    return ChiudiMenu();
                }
                ScegliVoce(sotto, w->Voce("mnuPopButItem2", 11));
            });
            if (c.riquadro == 14) QTest::mouseClick(f->List2->viewport(), Qt::RightButton, {}, QPoint(5, 5));
            else QTest::mouseClick(f->Text1[size_t(c.riquadro)], Qt::RightButton);
        }
        casella = f->Text1[0]->text();
        for (int i = 0; i < f->List2->count(); ++i) figli << f->List2->item(i)->text();
        QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    });
    ImpostaSelezioneSegueLista(0);
    ApriPerTipo(10, Modo::Record, QStringLiteral("F1"));
    ASSERT_FALSE(idNuovo_.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {idNuovo_}), 1);
    // One family, F1, with Anna and the new member in it.
    EXPECT_EQ(Conta("SELECT COUNT(DISTINCT FamConiugeId) FROM RelConiugi"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = 'I2' AND FamConiugeId = 'F1'"), 1);
    if (c.riquadro == 0) {
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = ? AND FamConiugeId = 'F1'", {idNuovo_}), 1);
        EXPECT_EQ(casella, nomeDato_);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 0);
    } else {
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli WHERE IndiId = ? AND FamFiglioId = 'F1'", {idNuovo_}), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelFigli"), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), 1);
        EXPECT_EQ(figli.size(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Casi, NuovoMembro,
                         ::testing::Values(CasoNuovoMembro{0, Uscita::Ok}, CasoNuovoMembro{0, Uscita::Chiudi},
                                           CasoNuovoMembro{0, Uscita::Esc}, CasoNuovoMembro{0, Uscita::Ok, true},
                                           CasoNuovoMembro{0, Uscita::Esc, true}, CasoNuovoMembro{14, Uscita::Ok},
                                           CasoNuovoMembro{14, Uscita::Chiudi}, CasoNuovoMembro{14, Uscita::Esc}));

// ---- A new family with one spouse -----------------------------------------------------

// How the spouse comes into its box, and how the family editor is then left.
enum class Coniuge { Nuovo, DaArchivio };
enum class FineFamiglia { Ok, ChiudiNo, ChiudiSi };

struct CasoUnConiuge {
    int riquadro;          // 0 the husband, 1 the wife
    Coniuge come;
    FineFamiglia fine;
    const char* lingua = "1";   // the language of the program: 1 Italian, 2 English
};

class UnConiuge : public SceltaDaElenco, public ::testing::WithParamInterface<CasoUnConiuge> {};

// Families list › Nuovo › the husband's (or the wife's) box › Nuovo › Collega, or Da
// archivio › a person › OK: the family is written with that spouse alone (its spouse row
// and its HUSB or WIFE row, under the family number the editor showed), its row shows in
// the families list, and nothing is said. Chiudi instead asks about the changes not saved
// (and about the new person already saved): No writes no family, Yes writes it.
TEST_P(UnConiuge, IsWrittenOnOk) {
    const CasoUnConiuge c = GetParam();
    SCOPED_TRACE(std::string(c.riquadro == 0 ? "husband" : "wife") + (c.come == Coniuge::Nuovo ? ", Nuovo, " : ", Da archivio, ") +
                 (c.fine == FineFamiglia::Ok ? "OK" : c.fine == FineFamiglia::ChiudiNo ? "Chiudi No" : "Chiudi Yes") +
                 ", language " + c.lingua);
    const QString linguaPrima = CodiceLingua;
    const auto rimetti = qScopeGuard([&] { CodiceLingua = linguaPrima; });
    CodiceLingua = QString::fromLatin1(c.lingua);
    const QString sigla = CodiceLingua == QLatin1String("2") ? "en" : "it";
    Contatore("NumFamiglie", 5);
    const QString scelto = c.riquadro == 0 ? "I3" : "I2";
    const char* tag = c.riquadro == 0 ? "HUSB" : "WIFE";
    QString numero, casella;
    bool chiusa = false, rigaElenco = false;
    QVector<int> messaggi{-1};
    if (c.come == Coniuge::Nuovo)
        nuovoNome(c.riquadro == 0 ? "Piero" : "Carla", c.riquadro == 0 ? 1 : 2,
                  [](QWidget* e) { QTest::mouseClick(static_cast<fmIndi*>(e)->Command2[0], Qt::LeftButton); });
    ApriElencoProva(TipoRecord::Fam, [&](FinestraElenco* elenco) {
        auto editor = QuandoAppare("fmFam", [&](QWidget* e) {
            auto* f = static_cast<fmFam*>(e);
            f->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(f));
            numero = f->Label5();
            auto menu = QuandoMenu([this, &c](QMenu* m) {
                if (c.come == Coniuge::DaArchivio) return ScegliVoce(m, w->Voce("mnuPopButItem", 2));
                QAction* nuovo = w->Voce("mnuPopButItem", 1);
                m->setActiveAction(nuovo);
                QTest::keyClick(m, Qt::Key_Right);
                if (!nuovo->menu()) {
                    ADD_FAILURE() << "Nuovo has no submenu";
                    return ChiudiMenu();
                }
                ScegliVoce(nuovo->menu(), w->Voce("mnuPopButItem2", 11));
            });
            auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) { lascia(static_cast<FinestraElenco*>(l), scelto, Fine::Seleziona); });
            QTest::mouseClick(f->Text1[size_t(c.riquadro)], Qt::RightButton);
            casella = f->Text1[size_t(c.riquadro)]->text();
            if (c.fine == FineFamiglia::Ok)
                Schermata(f, QStringLiteral("h111d-famiglia-%1-%2").arg(c.riquadro == 0 ? "marito" : "moglie", sigla));
            ui->messages.clear();
            ui->messageAnswers = {c.fine == FineFamiglia::ChiudiSi ? 6 : 7};
            QTest::mouseClick(f->Command2[c.fine == FineFamiglia::Ok ? 0 : 1], Qt::LeftButton);
            messaggi = ui->messageNumbers();
            chiusa = !f->isVisible();
            if (!chiusa) QTest::keyClick(f, Qt::Key_Escape);
        });
        QWidget* b = elenco->Toolbar1->widgetForAction(elenco->Buttons[elenco->IndicePulsante("NUOVO")]);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton);
        rigaElenco = elenco->RigaDaChiave(numero) >= 0;
    });
    const QString persona = c.come == Coniuge::Nuovo ? idNuovo_ : scelto;
    ASSERT_FALSE(persona.isEmpty());
    EXPECT_EQ(numero, "F5");
    EXPECT_FALSE(casella.isEmpty());
    EXPECT_TRUE(chiusa);
    const bool scritta = c.fine != FineFamiglia::ChiudiNo;
    if (c.fine == FineFamiglia::Ok) {
        EXPECT_EQ(messaggi, QVector<int>{});
    } else {
        // Nothing is said to be saved that was not: the spouse's link waits for Salva; only
        // the person made from the box is already in the archive.
        EXPECT_EQ(messaggi, QVector<int>{c.come == Coniuge::Nuovo ? 20604 : 20603});
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE IndiId = ? AND FamConiugeId = 'F5'", {persona}), scritta ? 1 : 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F5' AND TagTipo = ? AND TagTesto = ?", {tag, persona}),
              scritta ? 1 : 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi"), scritta ? 1 : 0);
    EXPECT_EQ(rigaElenco, scritta);
    // The number is taken: the next new family is another.
    EXPECT_EQ(LeggiContatore("NumFamiglie"), scritta ? 6 : 5);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {persona}), 1);
}

INSTANTIATE_TEST_SUITE_P(Casi, UnConiuge,
                         ::testing::Values(CasoUnConiuge{0, Coniuge::Nuovo, FineFamiglia::Ok},
                                           CasoUnConiuge{1, Coniuge::Nuovo, FineFamiglia::Ok, "2"},
                                           CasoUnConiuge{0, Coniuge::DaArchivio, FineFamiglia::Ok, "2"},
                                           CasoUnConiuge{1, Coniuge::DaArchivio, FineFamiglia::Ok},
                                           CasoUnConiuge{1, Coniuge::DaArchivio, FineFamiglia::ChiudiNo},
                                           CasoUnConiuge{0, Coniuge::Nuovo, FineFamiglia::ChiudiNo},
                                           CasoUnConiuge{1, Coniuge::DaArchivio, FineFamiglia::ChiudiSi}));

// ---- The browsing list keeps its row ---------------------------------------------------

class SceltaLasciaLaRiga : public SceltaDaElenco, public ::testing::WithParamInterface<bool> {};

// Persons list on its first row › Enter (Apri) › Figlio › Da archivio › End › Enter (or
// Esc) › OK: the list comes back on its first row, the one the user was browsing, not on
// the last row the pick went to; the next pick starts where the last pick ended.
TEST_P(SceltaLasciaLaRiga, ThePickLeavesTheBrowsingRowAlone) {
    const bool conferma = GetParam();
    SCOPED_TRACE(conferma ? "the pick confirmed" : "the pick cancelled");
    QString primo, ultimo, rigaScelta, rigaDopo, secondaScelta{"-"};
    auto sceltaFiglio = [this](fmIndi* f, std::function<void(FinestraElenco*)> dentro) {
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare("fmSelIndi", [&dentro](QWidget* l) {
            auto* s = static_cast<FinestraElenco*>(l);
            if (!s->Impostata()) {
                QEvent attiva(QEvent::WindowActivate);
                QApplication::sendEvent(s, &attiva);
            }
            dentro(s);
        });
        QTest::mouseClick(f->Command4[2], Qt::LeftButton);
    };
    auto chiave = [](FinestraElenco* s) { return s->RigaSelezionata() >= 0 ? s->Modello()->Chiave(s->RigaSelezionata()) : QString(); };
    ApriElencoProva(TipoRecord::Indi, [&](FinestraElenco* elenco) {
        const QStringList righe = ChiaviVista(elenco);
        ASSERT_EQ(righe.size(), 3);
        primo = righe.first();
        ultimo = righe.last();
        ClicRiga(elenco, primo);
        auto editor = QuandoAppare("fmIndi", [&](QWidget* e) {
            auto* f = static_cast<fmIndi*>(e);
            sceltaFiglio(f, [&](FinestraElenco* s) {
                QTest::keyClick(s->ListView1, Qt::Key_End);
                rigaScelta = chiave(s);
                QTest::keyClick(s->ListView1, conferma ? Qt::Key_Return : Qt::Key_Escape);
            });
            // The next pick starts on the row the last one ended on.
            sceltaFiglio(f, [&](FinestraElenco* s) {
                secondaScelta = chiave(s);
                QTest::keyClick(s->ListView1, Qt::Key_Escape);
            });
            QTest::mouseClick(f->Command2[0], Qt::LeftButton);
            if (f->isVisible()) QTest::mouseClick(f->Command2[1], Qt::LeftButton);
        });
        QTest::keyClick(elenco->ListView1, Qt::Key_Return);
    });
    // The list came back once the editor closed: on the row it was browsing.
    FinestraElenco* elenco = ElencoSelezione(TipoRecord::Indi);
    ASSERT_NE(elenco, nullptr);
    rigaDopo = chiave(elenco);
    EXPECT_EQ(rigaScelta, ultimo);
    EXPECT_EQ(secondaScelta, ultimo);
    EXPECT_EQ(rigaDopo, primo);
    EXPECT_EQ(figlioDi(ultimo, primo), conferma ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, SceltaLasciaLaRiga, ::testing::Bool());

// ---- The unlink's question --------------------------------------------------------------

// Mario (I1) and Anna (I2) in F1: Anna's unlink from Mario's editor (her row in the
// spouses list, right click, Elimina) and from the family editor (her box, right click,
// Elimina) asks one question, in the real message box, which names her and the family in
// words, no ID, in Italian and in English; the couple has no child, so the question says
// the family goes too and defaults to No; Yes takes her out of F1.
TEST_F(SceltaDaElenco, TheUnlinkAsksOnceNamingThePersonAndTheFamily) {
    const QString linguaPrima = CodiceLingua;
    std::unique_ptr<Presenter> copione = installPresenter(nullptr);
    InstallaPresenterFinestre(w.get());
    const auto rimetti = qScopeGuard([&] {
        installPresenter(std::move(copione));
        CodiceLingua = linguaPrima;
        TestiPulsanti = {};
    });
    for (const char* lingua : {"1", "2"}) {
        for (const bool daFamiglia : {false, true}) {
            const QString sigla = QString::fromLatin1(lingua) == QLatin1String("1") ? "it" : "en";
            SCOPED_TRACE((daFamiglia ? "the family editor, " : "the person editor, ") + sigla.toStdString());
            CodiceLingua = QString::fromLatin1(lingua);
            TestiPulsanti = {};
            DbArchivio->Execute("DELETE FROM RelConiugi");
            DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId LIKE 'F%'");
            FamigliaProva("F1", "I1", "I2");
            // Every box, answered by Enter (the question's default is Yes); the first one,
            // the unlink's question, pictured.
            QStringList domande;
            QTimer box;
            box.setInterval(20);
            QObject::connect(&box, &QTimer::timeout, [&] {
                auto* m = qobject_cast<fmMessaggio*>(QApplication::activeModalWidget());
                if (!m || !m->isVisible()) return;
                domande << m->lbMessaggio->text();
                if (domande.size() == 1)
                    Schermata(m, QStringLiteral("h111d-domanda-togli-%1-%2").arg(daFamiglia ? "famiglia" : "persona", sigla));
                // The couple has no child, so the family goes too: Enter answers no there,
                // and the user presses Yes.
                if (domande.size() == 1) {
                    EXPECT_EQ(m->IndicePredefinito(), 1);
                    QTest::mouseClick(m->lbComando[0], Qt::LeftButton);
                    return;
                }
                QWidget* fuoco = QApplication::focusWidget();
                QTest::keyClick(fuoco && m->isAncestorOf(fuoco) ? fuoco : m, Qt::Key_Return);
            });
            box.start();
            auto editor = QuandoAppare(daFamiglia ? "fmFam" : "fmIndi", [&](QWidget* e) {
                e->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(e));
                auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 4)); });
                if (daFamiglia) {
                    QTest::mouseClick(static_cast<fmFam*>(e)->Text1[1], Qt::RightButton);
                } else {
                    auto* f = static_cast<fmIndi*>(e);
                    ASSERT_EQ(f->Lista2[1]->topLevelItemCount(), 1);
                    ClicVoce(f->Lista2[1], f->Lista2[1]->topLevelItem(0), Qt::RightButton);
                }
                // Closed after the unlink, the editor says what stays saved.
                if (e->isVisible())
                    QTest::mouseClick(daFamiglia ? static_cast<fmFam*>(e)->Command2[1] : static_cast<fmIndi*>(e)->Command2[1],
                                      Qt::LeftButton);
            });
            ImpostaSelezioneSegueLista(0);
            if (daFamiglia) ApriPerTipo(10, Modo::Record, QStringLiteral("F1"));
            else ApriPerTipo(9, Modo::Record, QStringLiteral("I1"));
            ASSERT_GE(domande.size(), 1);
            const QString testo = domande[0];
            EXPECT_TRUE(testo.contains("Anna Verdi")) << qPrintable(testo);
            EXPECT_TRUE(testo.contains("Mario Rossi")) << qPrintable(testo);
            EXPECT_TRUE(testo.contains(VocStr(12835).replace("^1^", "Mario Rossi").replace("^2^", "Anna Verdi")))
                << qPrintable(testo);
            EXPECT_FALSE(testo.contains("I2") || testo.contains("F1") || testo.contains(QLatin1Char('/'))) << qPrintable(testo);
            // No second question about the same unlink.
            for (int i = 1; i < domande.size(); ++i) EXPECT_FALSE(domande[i].contains("Anna")) << qPrintable(domande[i]);
            EXPECT_EQ(coppia("I1", "I2"), 0);
        }
    }
}

// ---- A link of a record editor -----------------------------------------------------------

// The repository R1 and the note N1 in the archive, not linked.
class SceltaCollegamento : public SceltaDaElenco, public ::testing::WithParamInterface<Fine> {
protected:
    void SetUp() override {
        SceltaDaElenco::SetUp();
        Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Una nota");
    }
    static qint64 noteDelDeposito() {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'NOTE'");
    }
};

// The repository's notes button › Da archivio, then Salva: the list left by Esc or its
// close box adds nothing to the notes list, says nothing, and the save writes no link;
// the note handed back by Enter, a double click or Seleziona is listed and linked.
TEST_P(SceltaCollegamento, ACancelledPickLinksNothing) {
    const Fine fine = GetParam();
    SCOPED_TRACE(nomeFine(fine));
    bool visto = false;
    int voci = -1;
    QVector<int> messaggiScelta{-1};
    auto editor = QuandoAppare("fmRepo", [&](QWidget* e) {
        auto* f = static_cast<fmRepo*>(e);
        // The user's window is the active one: a click on a button gives it the focus.
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare(NomeFinestra(Elenco(TipoRecord::Note)), [&](QWidget* l) {
            visto = true;
            lascia(static_cast<FinestraElenco*>(l), "N1", fine);
        });
        QTest::mouseClick(f->Command1[0], Qt::LeftButton);
        voci = f->List1(0)->count();
        messaggiScelta = ui->messageNumbers();
        QTest::mouseClick(f->Command2[0], Qt::LeftButton);
        if (f->isVisible()) QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    });
    ApriPerTipo(TipoRecord::Repo, Modo::Record, QStringLiteral("R1"));
    EXPECT_TRUE(visto);
    EXPECT_TRUE(messaggiScelta.isEmpty()) << messaggiScelta.size();
    EXPECT_EQ(voci, consegna(fine) ? 1 : 0);
    EXPECT_EQ(noteDelDeposito(), consegna(fine) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Casi, SceltaCollegamento,
                         ::testing::Values(Fine::Esc, Fine::Chiusura, Fine::Invio, Fine::DoppioClic, Fine::Seleziona));

// ---- Each editor completes its own pick --------------------------------------------------

// The group G1, the repository R1 and the note N1, nothing linked; the pick is made in an
// editor opened alone, or opened from a person's editor that stays open under it.
class ScelteEditori : public SceltaDaElenco {
protected:
    void SetUp() override {
        SceltaDaElenco::SetUp();
        Riga("G1", "NAME", 10000000, {}, "Confraternita");
        Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Una nota");
        Riga("S1", "TITL", 10000000, {}, "Registro");
    }
    // Opens the editor of kind tipo on record id as the user does: from the main window,
    // or (sopra) from inside the editor of the person I1, which is closed afterwards.
    void apri(int tipo, const QString& id, bool sopra) {
        if (!sopra) {
            ApriPerTipo(tipo, Modo::Record, id);
            return;
        }
        bool aperto = false;
        auto persona = QuandoAppare("fmIndi", [&](QWidget* e) {
            aperto = true;
            ApriFinestraRecord(TipoRecord::Tipo(tipo), {.modo = ModoFinestra::Record, .id = id, .chiamante = TipoRecord::Indi});
            QTest::mouseClick(static_cast<fmIndi*>(e)->Command2[1], Qt::LeftButton);
        });
        ApriPerTipo(TipoRecord::Indi, Modo::Record, QStringLiteral("I1"));
        EXPECT_TRUE(aperto);
    }
    // The notes button Command1(indice) › Da archivio › N1 › Seleziona, then Salva, in the
    // record editor f; the entries its notes list showed after the pick.
    template <class Editore>
    QStringList notaDaArchivio(Editore& f, int indice) {
        QApplication::setActiveWindow(&f);
        auto menu = QuandoMenu([this](QMenu* m) { ScegliVoce(m, w->Voce("mnuPopButItem", 2)); });
        auto lista = QuandoAppare(NomeFinestra(Elenco(TipoRecord::Note)), [&](QWidget* l) {
            lascia(static_cast<FinestraElenco*>(l), "N1", Fine::Seleziona);
        });
        QTest::mouseClick(f.Command1[indice], Qt::LeftButton);
        QStringList note;
        for (int i = 0; i < f.List1(indice)->count(); ++i) note << f.List1(indice)->item(i)->text();
        QTest::mouseClick(f.Command2[0], Qt::LeftButton);
        if (f.isVisible()) QTest::mouseClick(f.Command2[1], Qt::LeftButton);
        return note;
    }
    // The group editor's Composizione tab, its catalogue row of kind tag clicked.
    static void catalogoGruppo(fmGroup& f, const char* tag) {
        QTest::mouseClick(f.TabStrip1, Qt::LeftButton, {}, f.TabStrip1->tabRect(1).center());
        ListaVoci* c = f.ListView1(1);
        for (int i = 0; i < c->NumeroVoci(); ++i) {
            if (c->Colonna(i, 1) != QLatin1String(tag)) continue;
            ClicRiga(f.ListView1_[1], i);
            return;
        }
        ADD_FAILURE() << "no catalogue row " << tag;
    }
    // Composizione › Individuo › Da archivio › the person id › Seleziona, in the group editor
    // f; the members the list then shows.
    QStringList membroDaArchivio(fmGroup& f, const QString& id) {
        QApplication::setActiveWindow(&f);
        catalogoGruppo(f, "INDI");
        bool visto = false;
        auto lista = QuandoAppare("fmSelIndi", [&](QWidget* l) {
            visto = true;
            lascia(static_cast<FinestraElenco*>(l), id, Fine::Seleziona);
        });
        QAction* archivio = f.Pulsanti1.value(QStringLiteral("ARCHIVE"));
        EXPECT_TRUE(archivio && archivio->isEnabled());
        if (archivio) archivio->trigger();
        EXPECT_TRUE(visto);
        QStringList membri;
        for (int i = 0; i < f.ListView1(0)->NumeroVoci(); ++i) membri << f.ListView1(0)->Testo(i);
        return membri;
    }
    static qint64 righe(const char* id, const char* testo) {
        return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTesto = ?", {QString::fromLatin1(id), QString::fromLatin1(testo)});
    }
};

class PickDellEditore : public ScelteEditori, public ::testing::WithParamInterface<bool> {};

// The group editor's member picked from the archive shows as a new member and Salva links
// it once, whether the group editor stands alone or over a person's editor.
TEST_P(PickDellEditore, TheGroupEditorLinksTheMemberItPicked) {
    QStringList membri;
    auto gruppo = QuandoAppare("fmGroup", [&](QWidget* e) {
        auto* f = static_cast<fmGroup*>(e);
        membri = membroDaArchivio(*f, "I2");
        QTest::mouseClick(f->Command2[0], Qt::LeftButton);
        if (f->isVisible()) QTest::mouseClick(f->Command2[1], Qt::LeftButton);
    });
    apri(TipoRecord::Group, QStringLiteral("G1"), GetParam());
    EXPECT_EQ(membri, QStringList{"I2"});
    EXPECT_EQ(righe("G1", "I2"), 1);
    EXPECT_EQ(righe("G1", "I3"), 0);
    EXPECT_TRUE(PilaFinestre.empty());
}

// The repository's and the source's notes button › Da archivio › the note › Seleziona,
// then Salva: the note listed and linked once, alone or over a person's editor.
TEST_P(PickDellEditore, TheRepositoryEditorLinksTheNoteItPicked) {
    QStringList note;
    auto deposito = QuandoAppare("fmRepo", [&](QWidget* e) { note = notaDaArchivio(*static_cast<fmRepo*>(e), 0); });
    apri(TipoRecord::Repo, QStringLiteral("R1"), GetParam());
    EXPECT_EQ(note, QStringList{"N1"});
    EXPECT_EQ(righe("R1", "N1"), 1);
    EXPECT_TRUE(PilaFinestre.empty());
}

TEST_P(PickDellEditore, TheSourceEditorLinksTheNoteItPicked) {
    QStringList note;
    auto fonte = QuandoAppare("fmSour", [&](QWidget* e) { note = notaDaArchivio(*static_cast<fmSour*>(e), 2); });
    apri(TipoRecord::Sour, QStringLiteral("S1"), GetParam());
    EXPECT_EQ(note, QStringList{"N1"});
    EXPECT_EQ(righe("S1", "N1"), 1);
    EXPECT_TRUE(PilaFinestre.empty());
}

INSTANTIATE_TEST_SUITE_P(DaSolaESopraUnAltra, PickDellEditore, ::testing::Bool());

// ---- A pick waiting in an editor is a change --------------------------------------------

enum class Lascia { Chiudi, Esc, Chiusura };

struct CasoUscita {
    Lascia uscita;
    int risposta;   // to the question: 6 Sì saves, 7 No drops the pick, 2 Annulla keeps the window
};

class PickInAttesa : public ScelteEditori, public ::testing::WithParamInterface<CasoUscita> {};

// Group editor › Composizione › Individuo › Da archivio › a person › Seleziona, then
// Chiudi, Esc or the close box: the editor asks the question it asks about typing, and
// the answer saves the member, drops it, or keeps the window with it.
TEST_P(PickInAttesa, LeavingTheGroupEditorAsksAboutThePickedMember) {
    const CasoUscita c = GetParam();
    QVector<int> domande{-1};
    bool restata = false;
    auto gruppo = QuandoAppare("fmGroup", [&](QWidget* e) {
        auto* f = static_cast<fmGroup*>(e);
        EXPECT_EQ(membroDaArchivio(*f, "I2"), QStringList{"I2"});
        ui->messages.clear();
        ui->messageAnswers = {c.risposta};
        switch (c.uscita) {
        case Lascia::Chiudi: QTest::mouseClick(f->Command2[1], Qt::LeftButton); break;
        case Lascia::Esc: QTest::keyClick(f, Qt::Key_Escape); break;
        case Lascia::Chiusura: f->close(); break;
        }
        domande = ui->messageNumbers();
        restata = f->isVisible();
        if (restata) {
            // Kept: the member is still there; the window is then left without it.
            EXPECT_EQ(f->ListView1(0)->NumeroVoci(), 1);
            ui->messageAnswers = {7};
            QTest::mouseClick(f->Command2[1], Qt::LeftButton);
        }
    });
    ApriPerTipo(TipoRecord::Group, Modo::Record, QStringLiteral("G1"));
    EXPECT_EQ(domande, QVector<int>{20603});
    EXPECT_EQ(restata, c.risposta == 2);
    EXPECT_EQ(righe("G1", "I2"), c.risposta == 6 ? 1 : 0);
    EXPECT_TRUE(PilaFinestre.empty());
}

INSTANTIATE_TEST_SUITE_P(Casi, PickInAttesa,
                         ::testing::Values(CasoUscita{Lascia::Chiudi, 6}, CasoUscita{Lascia::Chiudi, 7},
                                           CasoUscita{Lascia::Chiudi, 2}, CasoUscita{Lascia::Esc, 6},
                                           CasoUscita{Lascia::Esc, 7}, CasoUscita{Lascia::Chiusura, 6},
                                           CasoUscita{Lascia::Chiusura, 7}));

}  // namespace

