// Every window opened by kind does the same whatever else is open: opened the way the user
// opens it (a list's row, an editor's button, the toolbar), with nothing else open, with
// other windows open around it (a tag tree on another record, the list of its kind left
// on another row, an editor of another kind under it), and after those were opened and
// closed again. The same user action in it writes the same rows into its own record, and
// a cancel writes nothing.

#include "forms/ElenchiProva.h"
#include "forms/PrincipaleProva.h"
#include "shell/NomeTag.h"
#include "store/Condivise.h"
#include "store/Testi.h"
#include "store/TipiFinestre.h"
#include "store/TipiRecord.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/dates/fmData.h"
#include "ui/dialogs/fmTags.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/family/fmFam.h"
#include "ui/editors/person/fmIndi.h"
#include "ui/editors/person/fmNome.h"
#include "ui/editors/records/widgets/EditorCornice.h"
#include "ui/shell/mdiDomo.h"
#include "ui/views/fmAlbero.h"
#include "ui/windows/widgets/FinestraElenco.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <list>
#include <memory>
#include <vector>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Where the window is opened: alone, among other windows, after the others were closed.
enum class Situazione { Sola, FraAltre, DopoAltre };
struct CasoSituazione {
    const char* nome;
    Situazione situazione;
};
constexpr CasoSituazione kSituazioni[] = {
    {"nothing else open", Situazione::Sola},
    {"other windows open around it", Situazione::FraAltre},
    {"after other windows were opened and closed", Situazione::DopoAltre},
};

// The toolbar button of the main window that opens the list of a record kind.
int PulsanteElenco(int tipo) {
    switch (tipo) {
    case TipoRecord::Indi: return 4;
    case TipoRecord::Fam: return 5;
    case TipoRecord::Group: return 6;
    case TipoRecord::Repo: return 7;
    case TipoRecord::Sour: return 8;
    case TipoRecord::Note: return 9;
    case TipoRecord::Obje: return 10;
    case TipoRecord::Even: return 11;
    case TipoRecord::Head: return 12;
    case TipoRecord::Subm: return 13;
    case TipoRecord::Subn: return 14;
    default: return -1;
    }
}

// Two records of each kind: the one the test works on and another one.
struct Record {
    int tipo;
    const char* id;
    const char* altro;
};
constexpr Record kRecord[] = {
    {TipoRecord::Repo, "R1", "R2"}, {TipoRecord::Sour, "S1", "S2"}, {TipoRecord::Note, "N1", "N2"},
    {TipoRecord::Obje, "O1", "O2"}, {TipoRecord::Even, "E1", "E2"}, {TipoRecord::Head, "H1", "H2"},
    {TipoRecord::Subm, "M1", "M2"}, {TipoRecord::Subn, "C1", "C2"}, {TipoRecord::Group, "G1", "G2"},
    {TipoRecord::Indi, "I1", "I2"}, {TipoRecord::Fam, "F1", "F2"},
};
const Record& RecordDi(int tipo) {
    for (const Record& r : kRecord)
        if (r.tipo == tipo) return r;
    return kRecord[0];
}

// Every tag row of the archive and every person's row, one line each, led by the record's ID.
QStringList RigheArchivio() {
    QStringList righe;
    const auto leggi = [&](const QString& sql, int colonne) {
        auto rs = DbArchivio->OpenRecordset(sql);
        for (; !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (int c = 0; c < colonne; ++c)
                campi << (rs.Fields(c).isNull() ? QStringLiteral("<null>") : rs.Fields(c).toString());
            righe << campi.join(QLatin1Char(':'));
        }
    };
    leggi(QStringLiteral("SELECT TagIndiId, TagTipo, TagKey, TagProp, TagTesto, TagData1, TagData2, TagNota FROM Dati "
                         "ORDER BY TagIndiId, TagKey, TagTipo"),
          8);
    leggi(QStringLiteral("SELECT IndiId, 'Individuo', Nome, Sesso FROM Individuo ORDER BY IndiId"), 4);
    return righe;
}

// What a situation ended with: the rows gone from the archive and the rows come into it,
// the record the window showed and the messages its path asked.
struct Esito {
    QStringList tolte, aggiunte;
    QString mostrato;
    QStringList messaggi;
};
bool operator==(const Esito& a, const Esito& b) {
    return a.tolte == b.tolte && a.aggiunte == b.aggiunte && a.mostrato == b.mostrato && a.messaggi == b.messaggi;
}
void PrintTo(const Esito& e, std::ostream* os) {
    *os << "{shown " << e.mostrato.toStdString() << "; gone [" << e.tolte.join(" | ").toStdString() << "]; new ["
        << e.aggiunte.join(" | ").toStdString() << "]; messages [" << e.messaggi.join(" | ").toStdString() << "]}";
}

// One step of a user's path: once the modal window of that name shows, what the user does in it.
struct Passo {
    QString finestra;
    std::function<void(QWidget*)> azione;
};

// Runs avvio, then each step as its window shows, in order. A list window that shows again
// once the steps are done (it comes back when the editor opened from it closes) is closed
// by its close box. Returns whether every step ran.
bool Percorri(const std::vector<Passo>& passi, const std::function<void()>& avvio) {
    std::list<std::unique_ptr<QTimer>> guardie;
    size_t fatti = 0;
    std::function<void(size_t)> arma = [&](size_t i) {
        if (i >= passi.size()) return;
        guardie.push_back(QuandoAppare(passi[i].finestra, [&, i](QWidget* w) {
            arma(i + 1);
            passi[i].azione(w);
            ++fatti;
        }));
    };
    arma(0);
    QTimer ritorno;
    ritorno.setInterval(10);
    QObject::connect(&ritorno, &QTimer::timeout, [&] {
        auto* f = qobject_cast<FinestraElenco*>(QApplication::activeModalWidget());
        if (fatti == passi.size() && f && f->isVisible()) f->close();
    });
    ritorno.start();
    // A path stuck on a window it did not expect fails instead of waiting for ever: the
    // window is named and closed.
    QTimer guardia;
    guardia.setInterval(20000);
    QObject::connect(&guardia, &QTimer::timeout, [&] {
        guardia.setInterval(200);
        if (QWidget* w = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "stuck on " << w->objectName().toStdString();
            w->close();
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
            if (w->isVisible()) w->hide();   // a window that refuses to close ends its loop hidden
        }
    });
    guardia.start();
    avvio();
    return fatti == passi.size();
}

// A list shown offscreen gets no activation of its own: the one that sets it up is sent.
void Imposta(FinestraElenco* f) {
    if (f->Impostata()) return;
    QEvent attiva(QEvent::WindowActivate);
    QApplication::sendEvent(f, &attiva);
}

// The record's ID an editor shows.
QString Mostrato(QWidget* w) {
    if (auto* e = dynamic_cast<EditorRecord*>(w)) return e->Label5();
    return {};
}

// A box of the editor of a record kind the user types into, and its save button.
QLineEdit* Casella(QWidget* w) {
    if (auto* f = qobject_cast<fmIndi*>(w)) return f->Text3[0];
    if (auto* f = qobject_cast<fmFam*>(w)) return f->Text3[0];
    if (auto* f = qobject_cast<fmEvento*>(w)) return f->Text1[1];
    if (auto* f = qobject_cast<EditorCornice*>(w)) return f->Text1.isEmpty() ? nullptr : f->Text1.first();
    return nullptr;
}
QPushButton* Salva(QWidget* w) {
    if (auto* f = qobject_cast<fmIndi*>(w)) return f->Command2[0];
    if (auto* f = qobject_cast<fmFam*>(w)) return f->Command2[0];
    if (auto* f = qobject_cast<fmEvento*>(w)) return f->Command2[0];
    if (auto* f = qobject_cast<EditorCornice*>(w)) return f->Command2.isEmpty() ? nullptr : f->Command2[0];
    return nullptr;
}

class AperturaFraAltre : public PrincipaleProva {
protected:
    void TearDown() override {
        chiudiAlberi();
        PrincipaleProva::TearDown();
    }

    // A new archive, the same for every situation, and the main window over it.
    void sessione() {
        ScaricaElenchi();
        chiudiAlberi();
        w.reset();
        QApplication::processEvents();
        apriArchivioNuovo(QStringLiteral("FraAltre%1.rdb").arg(++sessioni_));
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
        Persona("I1", "Marco /Rossi/", "M");
        Persona("I2", "Lucia /Bianchi/", "F");
        Persona("I3", "Paolo /Verdi/", "M");
        Persona("I4", "Anna /Neri/", "F");
        FamigliaProva("F1", "I1", "I2");
        FamigliaProva("F2", "I3", "I4");
        for (const Record& r : kRecord) {
            for (const char* id : {r.id, r.altro}) {
                const QString i = QString::fromLatin1(id);
                switch (r.tipo) {
                case TipoRecord::Indi:
                case TipoRecord::Fam: break;
                case TipoRecord::Sour: Riga(i, "TITL", 10000000, {}, "Titolo " + i); break;
                case TipoRecord::Note: Riga(i, "NOTE", 10000000, {}, QVariant(), "Testo " + i); break;
                case TipoRecord::Obje: Riga(i, "FILE", 10000000, {}, QVariant(), i + ".jpg"); break;
                case TipoRecord::Even: Riga(i, "TYPE", 10000000, {}, "Evento " + i); break;
                case TipoRecord::Head:
                    Riga(i, "SOUR", 10000000, {}, QVariant(), "Stirpo " + i);
                    Riga(i, "CHAR", 20000000, {}, "UTF-8");
                    break;
                case TipoRecord::Subn: Riga(i, "FAMF", 10000000, {}, "Famiglie " + i); break;
                case TipoRecord::Group: Riga(i, "NAME", 10000000, {}, "Gruppo " + i); break;
                default: Riga(i, "NAME", 10000000, {}, "Nome " + i); break;
                }
            }
        }
        // An inline note of the repository, which its notes list shows in brackets.
        Riga("R1", "NOTE", 20000000, {}, QVariant(), "vecchio");
        apri();
    }

    // Closes every tag tree the main window shows.
    void chiudiAlberi() {
        for (const auto& f : FormAlbero())
            if (f) {
                if (auto* s = qobject_cast<QMdiSubWindow*>(f->parentWidget())) s->close();
                else f->close();
            }
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The steps that open the record id of a kind from its list: the list's toolbar button,
    // a click on the row and Enter; then azione in the editor.
    std::vector<Passo> dallElenco(int tipo, const QString& id, std::function<void(QWidget*)> azione) {
        return {{NomeFinestra(Elenco(tipo)),
                 [id](QWidget* x) {
                     auto* f = static_cast<FinestraElenco*>(x);
                     Imposta(f);
                     ClicRiga(f, id);
                     QTest::keyClick(f->ListView1, Qt::Key_Return);
                 }},
                {NomeFinestra(Editor(tipo)), std::move(azione)}};
    }
    void pulsanteElenco(int tipo) { w->Pulsante(PulsanteElenco(tipo))->trigger(); }

    // The windows around: a tag tree on another person; the list of the kind tipo left on
    // another record; an editor of another kind open on another record, in which dentro
    // runs (nothing: it is closed by Esc at once).
    void altre(int tipo, const std::function<void()>& dentro) {
        ApriVistaAlbero(2, "I4", "Anna /Neri/");
        QApplication::processEvents();
        EXPECT_FALSE(FormAlbero().empty());
        const bool elenco = PulsanteElenco(tipo) >= 0;
        const int tipoAltro = elenco ? tipo : TipoRecord::Indi;
        const Record& lasciato = RecordDi(tipoAltro);
        EXPECT_TRUE(Percorri({{NomeFinestra(Elenco(tipoAltro)),
                               [&](QWidget* x) {
                                   auto* f = static_cast<FinestraElenco*>(x);
                                   Imposta(f);
                                   ClicRiga(f, QString::fromLatin1(lasciato.altro));
                                   f->close();
                               }}},
                             [&] { pulsanteElenco(tipoAltro); }));
        const Record& sotto = RecordDi(tipo == TipoRecord::Note ? TipoRecord::Repo : TipoRecord::Note);
        EXPECT_TRUE(Percorri(dallElenco(sotto.tipo, QString::fromLatin1(sotto.altro),
                                        [&](QWidget* e) {
                                            if (dentro) dentro();
                                            if (e->isVisible()) QTest::keyClick(e, Qt::Key_Escape);
                                        }),
                             [&] { pulsanteElenco(sotto.tipo); }));
    }

    // Runs the user's path gesto in a fresh archive in situazione s: returns what it did
    // to the archive, the record it showed (gesto puts it in mostrato) and the messages.
    Esito inSituazione(Situazione s, int tipo, const std::function<void(QString& mostrato)>& gesto) {
        sessione();
        const QStringList prima = RigheArchivio();
        ui->messages.clear();
        Esito esito;
        // The messages the path asks, not those of the windows around it as they close (the
        // editor under the path tells, as it closes, that what was saved over it stays saved).
        const auto percorri = [&] {
            const qsizetype da = ui->messages.size();
            gesto(esito.mostrato);
            for (qsizetype m = da; m < ui->messages.size(); ++m) esito.messaggi << ui->messages[m].text;
        };
        switch (s) {
        case Situazione::Sola: percorri(); break;
        case Situazione::FraAltre: altre(tipo, percorri); break;
        case Situazione::DopoAltre:
            altre(tipo, {});
            chiudiAlberi();
            percorri();
            break;
        }
        const QStringList dopo = RigheArchivio();
        for (const QString& r : prima)
            if (!dopo.contains(r)) esito.tolte << r;
        for (const QString& r : dopo)
            if (!prima.contains(r)) esito.aggiunte << r;
        ui->messageAnswers.clear();
        return esito;
    }

    // The user's path percorso (its steps; salva says whether it saves or cancels; its
    // steps put in mostrato what the window showed), started by the toolbar button
    // pulsante, in each situation around a window of kind tipo: the same outcome in every
    // situation, the rows saved all in the record scritto, nothing written on a cancel.
    using Percorso = std::function<std::vector<Passo>(bool salva, QString& mostrato)>;
    void stessoEsito(int tipo, int pulsante, const QString& scritto, const QString& atteso, const Percorso& percorso,
                     std::initializer_list<bool> modi = {true, false}) {
        for (bool salva : modi) {
            SCOPED_TRACE(salva ? "saved" : "cancelled");
            std::optional<Esito> primo;
            for (const CasoSituazione& c : kSituazioni) {
                SCOPED_TRACE(c.nome);
                const Esito e = inSituazione(c.situazione, tipo, [&](QString& mostrato) {
                    EXPECT_TRUE(Percorri(percorso(salva, mostrato), [&] { w->Pulsante(pulsante)->trigger(); }))
                        << "a step of the path did not come";
                });
                EXPECT_EQ(e.mostrato, atteso);
                if (salva) {
                    EXPECT_FALSE(e.aggiunte.isEmpty());
                    for (const QString& riga : e.aggiunte + e.tolte)
                        EXPECT_TRUE(riga.startsWith(scritto + ":")) << riga.toStdString();
                } else {
                    EXPECT_TRUE(e.aggiunte.isEmpty()) << e.aggiunte.join(" | ").toStdString();
                    EXPECT_TRUE(e.tolte.isEmpty()) << e.tolte.join(" | ").toStdString();
                }
                if (!primo) primo = e;
                else EXPECT_EQ(e, *primo);
            }
        }
    }

    // An editor closed by the user: Salva, or Esc answering No to keeping what changed.
    void chiudiEditore(QWidget* f, bool salva) {
        if (salva) {
            QTest::mouseClick(Salva(f), Qt::LeftButton);
        } else {
            ui->messageAnswers = {7, 7};
            QTest::keyClick(f, Qt::Key_Escape);
        }
        if (f->isVisible()) {
            ADD_FAILURE() << "the editor did not close";
            static_cast<QDialog*>(f)->reject();
        }
    }

    // A record editor opened from its list: a value typed into one of its boxes, then
    // Salva, or Esc.
    void editoreDallElenco(int tipo) {
        const QString id = QString::fromLatin1(RecordDi(tipo).id);
        stessoEsito(tipo, PulsanteElenco(tipo), id, id, [&](bool salva, QString& mostrato) {
            return dallElenco(tipo, id, [this, &mostrato, salva](QWidget* f) {
                mostrato = Mostrato(f);
                QLineEdit* casella = Casella(f);
                ASSERT_NE(casella, nullptr);
                QTest::keyClicks(casella, "Z9");
                chiudiEditore(f, salva);
            });
        });
    }

    // A dialog opened by an editor's button: the editor of the record id of kind editore
    // opened from its list, its button pressed (premi), in the dialog of kind tipo dentro,
    // then the editor saved or left by Esc.
    void dialogoDaEditore(int tipo, int editore, const std::function<void(QWidget* editore)>& premi,
                          const std::function<void(QWidget* dialogo, bool salva, QString& mostrato)>& dentro,
                          const QString& atteso) {
        const QString id = QString::fromLatin1(RecordDi(editore).id);
        stessoEsito(tipo, PulsanteElenco(editore), id, atteso, [&](bool salva, QString& mostrato) {
            std::vector<Passo> passi = dallElenco(editore, id, [this, &premi, salva](QWidget* f) {
                premi(f);
                chiudiEditore(f, salva);
            });
            passi.push_back({NomeFinestra(Editor(tipo)), [this, &dentro, &mostrato, salva](QWidget* d) {
                                 if (!salva) ui->messageAnswers = {7, 7};
                                 dentro(d, salva, mostrato);
                                 if (d->isVisible()) {
                                     ADD_FAILURE() << "the dialog did not close";
                                     static_cast<QDialog*>(d)->reject();
                                 }
                             }});
            return passi;
        });
    }

    // The window activated, as the user's click on it does.
    static void attiva(QWidget* f) {
        QApplication::setActiveWindow(f);
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    }

private:
    int sessioni_ = 0;
};

// ---- The record editors, opened from their lists ------------------------------------------

TEST_F(AperturaFraAltre, ARepositoryEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Repo); }
TEST_F(AperturaFraAltre, ASourceEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Sour); }
TEST_F(AperturaFraAltre, ANoteEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Note); }
TEST_F(AperturaFraAltre, AnObjectEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Obje); }
TEST_F(AperturaFraAltre, AnEventEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Even); }
TEST_F(AperturaFraAltre, AHeaderEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Head); }
TEST_F(AperturaFraAltre, ASubmitterEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Subm); }
TEST_F(AperturaFraAltre, ASubmissionEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Subn); }
TEST_F(AperturaFraAltre, AGroupEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Group); }
TEST_F(AperturaFraAltre, APersonEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Indi); }
TEST_F(AperturaFraAltre, AFamilyEditorDoesTheSameWhateverElseIsOpen) { editoreDallElenco(TipoRecord::Fam); }

// ---- The dialogs an editor's button opens ---------------------------------------------

// The date dialog from the event editor's date button: a year typed and OK, or Esc; the
// editor then saved or left.
TEST_F(AperturaFraAltre, TheDateDialogDoesTheSameWhateverElseIsOpen) {
    dialogoDaEditore(
        TipoRecord::Data, TipoRecord::Even,
        [](QWidget* e) { QTest::mouseClick(static_cast<fmEvento*>(e)->Command5, Qt::LeftButton); },
        [](QWidget* x, bool salva, QString& mostrato) {
            auto* d = static_cast<fmData*>(x);
            mostrato = d->Label5->text();
            QTest::keyClicks(d->Text3[0], "1850");
            if (salva) QTest::mouseClick(d->Command1, Qt::LeftButton);
            else QTest::keyClick(d, Qt::Key_Escape);
        },
        "E1");
}

// The name dialog from the person editor's name button: a given name typed and Salva, or
// Esc; the editor then saved or left.
TEST_F(AperturaFraAltre, TheNameDialogDoesTheSameWhateverElseIsOpen) {
    dialogoDaEditore(
        TipoRecord::Nome, TipoRecord::Indi,
        [](QWidget* e) { QTest::mouseClick(static_cast<fmIndi*>(e)->Command5, Qt::LeftButton); },
        [](QWidget* x, bool salva, QString& mostrato) {
            auto* d = static_cast<fmNome*>(x);
            mostrato = d->Label5->text();
            QTest::keyClicks(d->Text2[1], " Zeno");
            if (salva) QTest::mouseClick(d->Command1, Qt::LeftButton);
            else QTest::keyClick(d, Qt::Key_Escape);
        },
        "Marco /Rossi/");
}

// The values catalogue from the person editor's catalogue button, standing in the box of
// the third page: a value typed and Salva, or Esc; the editor then saved or left.
TEST_F(AperturaFraAltre, TheValuesCatalogueDoesTheSameWhateverElseIsOpen) {
    dialogoDaEditore(
        TipoRecord::Catalogo, TipoRecord::Indi,
        [](QWidget* e) {
            auto* f = static_cast<fmIndi*>(e);
            attiva(f);
            QTest::mouseClick(f->TabStrip1, Qt::LeftButton, {}, f->TabStrip1->tabRect(2).center());
            ASSERT_EQ(f->TabStrip1->currentIndex(), 2);
            QTest::mouseClick(f->Text3[0], Qt::LeftButton);
            ASSERT_TRUE(f->Command2[2]->isEnabled());
            QTest::mouseClick(f->Command2[2], Qt::LeftButton);
        },
        [](QWidget* x, bool salva, QString& mostrato) {
            auto* d = static_cast<fmTesto*>(x);
            mostrato = d->windowTitle();
            QTest::keyClicks(d->Text1, "Z9");
            if (salva) QTest::mouseClick(d->Command1, Qt::LeftButton);
            else QTest::keyClick(d, Qt::Key_Escape);
        },
        NomeTag("REFN"));
}

// The long text from a double click on the repository editor's inline note: a word typed
// and Salva, or Esc; the editor then saved or left.
TEST_F(AperturaFraAltre, TheLongTextDoesTheSameWhateverElseIsOpen) {
    dialogoDaEditore(
        TipoRecord::TxtL, TipoRecord::Repo,
        [](QWidget* e) {
            for (QListWidget* l : e->findChildren<QListWidget*>())
                for (int i = 0; i < l->count(); ++i)
                    if (l->item(i)->text().startsWith(QLatin1Char('('))) {
                        DoppioClicIn(l, PuntoVoce(l, l->item(i)));
                        return;
                    }
            ADD_FAILURE() << "no inline note in the editor";
        },
        [](QWidget* x, bool salva, QString& mostrato) {
            auto* d = static_cast<fmTxtL*>(x);
            mostrato = d->Text1->toPlainText();
            QTest::keyClicks(d->Text1, " Z9");
            if (salva) QTest::mouseClick(d->Command1, Qt::LeftButton);
            else QTest::keyClick(d, Qt::Key_Escape);
        },
        "vecchio");
}

// ---- The tag dictionary, from the toolbar --------------------------------------------------

// The dictionary from the toolbar's button lists the same rows with the same buttons on,
// and its Esc writes nothing.
TEST_F(AperturaFraAltre, TheTagDictionaryDoesTheSameWhateverElseIsOpen) {
    QStringList accesi;   // the buttons on, in each situation
    stessoEsito(
        TipoRecord::Tags, 15, {},
        QStringLiteral("%1 %2").arg(VocStr(315)).arg(Conta("SELECT COUNT(*) FROM Tags")),
        [&accesi](bool, QString& mostrato) {
            return std::vector<Passo>{{NomeFinestra(Editor(TipoRecord::Tags)), [&mostrato, &accesi](QWidget* x) {
                                           auto* d = static_cast<fmTags*>(x);
                                           QString on;
                                           for (QAction* b : d->Buttons)
                                               if (b) on += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
                                           accesi << on;
                                           mostrato = QStringLiteral("%1 %2").arg(d->windowTitle()).arg(
                                               d->ListView1->topLevelItemCount());
                                           QTest::keyClick(d, Qt::Key_Escape);
                                           if (d->isVisible()) {
                                               ADD_FAILURE() << "the dictionary did not close";
                                               d->reject();
                                           }
                                       }}};
        },
        {false});
    ASSERT_EQ(accesi.size(), 3);
    EXPECT_EQ(accesi[1], accesi[0]);
    EXPECT_EQ(accesi[2], accesi[0]);
}

}  // namespace
