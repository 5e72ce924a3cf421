// Every command of a list window acts on the row the list highlights, whichever way the
// row got its highlight (a click, a new record, a typed search), in every list kind; with
// no row highlighted the commands do nothing.

#include "forms/ElenchiProva.h"
#include "forms/Schermata.h"
#include "lists/ElenchiRecord.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTimer>
#include <array>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Two records of a list kind: a, there when the list opens, and b, made while it shows.
struct Tipo {
    int tipo;
    const char* a;
    const char* b;
};
constexpr Tipo kTipi[] = {{9, "I1", "I5"},  {10, "F1", "F2"}, {0, "R1", "R2"}, {1, "S1", "S2"}, {2, "N1", "N2"},
                          {3, "O1", "O2"},  {4, "E1", "E2"},  {6, "M1", "M2"}, {8, "G1", "G2"}};

class ComandiElenco : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
        ListaVuota = 0;
        for (size_t k = 0; k < apritori.size(); ++k) apritori[k] = Apritori()[k];
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        Persona("I3", "Bice /Blu/", "F");
        Persona("I4", "Dino /Neri/", "M");
    }
    void TearDown() override {
        ScaricaElenchi();
        for (size_t k = 0; k < apritori.size(); ++k) Apritori()[k] = apritori[k];
        StoreFixture::TearDown();
    }
    // The record id of the kind, written into the archive.
    static void scrivi(int tipo, const QString& id) {
        if (tipo == 9) Persona(id, "Nuovo /" + id + "/", "M");
        else if (tipo == 10) FamigliaProva(id, id == "F1" ? "I1" : "I3", id == "F1" ? "I2" : "I4");
        else if (tipo == 4) Riga(id, "TYPE", 10000000, {}, "Evento " + id);
        else Riga(id, tipo == 1 ? "TITL" : tipo == 2 ? "CONC" : "NAME", 10000000, {}, "Titolo " + id);
    }
    // b made while the list shows, as its editor's save or the store's notice adds its row.
    static void nuovo(int tipo, const QString& id) {
        scrivi(tipo, id);
        if (tipo == 9) AvvisaRecord(9, id, CambioRecord::Creato);
        else if (tipo == 10) AvvisaFamiglia(FamigliaCreata, id);
        else AggiungiRigaSelettore(tipo, "Titolo " + id, id);
    }
    static bool esiste(const QString& id) {
        if (id.startsWith('I')) return Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = ?", {id}) > 0;
        if (id.startsWith('F')) return Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = ?", {id}) > 0;
        return !Chiavi(id).isEmpty();
    }
    std::array<Apritore, 11> apritori;
};

// The case the genealogist met (families list: F60 clicked, a new family saved by its
// editor, ✗ asked about F60), in every kind: a row clicked, then a new record made while
// the list shows, its row added as the editor's save or the store's notice adds it. The new record's row is highlighted, and "Elimina" asks about it and deletes it,
// not the row clicked before.
TEST_F(ComandiElenco, DeleteTakesTheNewRecordsHighlightedRowNotTheRowClickedBefore) {
    for (const Tipo& t : kTipi) {
        SCOPED_TRACE(t.tipo);
        scrivi(t.tipo, t.a);
        ui->messages.clear();
        ui->messageAnswers = {6, 6, 6};
        QString evidenziato;
        ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
            ClicRiga(f, t.a);
            nuovo(t.tipo, t.b);
            evidenziato = f->IdEvidenziato();
            f->Buttons[f->IndicePulsante("ELIMINA")]->trigger();
        });
        EXPECT_EQ(evidenziato, t.b);
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_TRUE(ui->messages[0].text.contains(t.b)) << ui->messages[0].text.toStdString();
        EXPECT_FALSE(ui->messages[0].text.contains(t.a)) << ui->messages[0].text.toStdString();
        EXPECT_FALSE(esiste(t.b));
        EXPECT_TRUE(esiste(t.a));
        ScaricaElenchi();
    }
}

// The information button, the pencil, a double click and Enter open the highlighted row's
// record; after a new record that is the new one.
TEST_F(ComandiElenco, InformationOpenDoubleClickAndEnterReadTheHighlightedRow) {
    QStringList radici;
    Servizi().ApriFinestraAlbero = [&](const QString& radice, const QString&) { radici << radice; };
    Servizi().AlberoIndividuoRiempi = [](const QString&) {};
    Servizi().AlberoFamigliaRiempi = [](const QString&) {};
    Servizi().AlberoSRNRiempi = [](const QString&) {};
    for (const Tipo& t : kTipi) {
        SCOPED_TRACE(t.tipo);
        scrivi(t.tipo, t.a);
        QStringList aperti;
        Apritori()[size_t(t.tipo)] = [&](const Apertura& a) {
            aperti << a.id;
            return EsitoFinestra{};
        };
        radici.clear();
        ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
            ClicRiga(f, t.a);
            nuovo(t.tipo, t.b);
            f->Buttons[f->IndicePulsante("INFORMAZIONI")]->trigger();
        });
        EXPECT_EQ(radici, QStringList{t.b});
        for (int modo = 0; modo < 3; ++modo) {
            ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
                // The list comes back on the row browsing was on: the new record's.
                ASSERT_EQ(f->IdEvidenziato(), t.b);
                if (modo == 0) f->Buttons[f->IndicePulsante("APRI")]->trigger();
                else if (modo == 1) DoppioClicRiga(f, t.b);
                else QTest::keyClick(f->ListView1, Qt::Key_Return);
            });
        }
        EXPECT_EQ(aperti, (QStringList{t.b, t.b, t.b}));
        ScaricaElenchi();
    }
}

// A row whose highlight the user took away (a control click) is no row to act on: the
// toolbar's commands, a double click's Enter and the popup do nothing.
TEST_F(ComandiElenco, WithNoRowHighlightedTheCommandsDoNothing) {
    for (const Tipo& t : kTipi) {
        SCOPED_TRACE(t.tipo);
        scrivi(t.tipo, t.a);
        scrivi(t.tipo, t.b);
        int aperti = 0;
        Apritori()[size_t(t.tipo)] = [&](const Apertura&) {
            ++aperti;
            return EsitoFinestra{};
        };
        ui->messages.clear();
        QString evidenziato = "x";
        ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
            ClicRiga(f, t.a);
            QTest::mouseClick(f->ListView1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              PuntoRiga(f->ListView1, f->Modello()->RigaVista(f->RigaDaChiave(t.a))));
            evidenziato = f->IdEvidenziato();
            for (const char* k : {"ELIMINA", "APRI", "INFORMAZIONI"}) f->Buttons[f->IndicePulsante(k)]->trigger();
            QTest::keyClick(f->ListView1, Qt::Key_Return);
            QTest::keyClick(f->ListView1, Qt::Key_F8);
        });
        EXPECT_EQ(evidenziato, "");
        EXPECT_EQ(aperti, 0);
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_TRUE(esiste(t.a));
        EXPECT_TRUE(esiste(t.b));
        ScaricaElenchi();
    }
}

// A sort keeps the highlighted row; the commands then act on it, wherever it went.
TEST_F(ComandiElenco, AfterASortTheCommandsActOnTheRowStillHighlighted) {
    for (const Tipo& t : kTipi) {
        SCOPED_TRACE(t.tipo);
        scrivi(t.tipo, t.a);
        scrivi(t.tipo, t.b);
        ui->messageAnswers = {6, 6, 6};
        ui->messages.clear();
        ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
            ClicRiga(f, t.b);
            ClicIntestazione(f->ListView1->header(), ColonnaId(t.tipo));
            ClicIntestazione(f->ListView1->header(), ColonnaId(t.tipo));
            f->Buttons[f->IndicePulsante("ELIMINA")]->trigger();
        });
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_TRUE(ui->messages[0].text.contains(t.b));
        EXPECT_FALSE(esiste(t.b));
        EXPECT_TRUE(esiste(t.a));
        ScaricaElenchi();
    }
}

// Typing an ID finds its row whichever column the list's current cell is in, in rows not
// read yet too: the persons list shown again after the editor opened from it closed
// (more rows than its first screen), and the families list sorted by ID.
TEST_F(ComandiElenco, TypingAnIdFindsItsRowInTheCurrentTheSortOrTheIdColumn) {
    const int persone = FinestraElenco::kRighePrimaSchermata + 60;
    for (int n = 5; n <= persone; ++n)
        Persona(QStringLiteral("I%1").arg(n), QStringLiteral("P%1 /Cognome/").arg(n, 4, 10, QLatin1Char('0')), "M");
    Apritori()[9] = [](const Apertura&) { return EsitoFinestra{}; };
    const QString cercato = QStringLiteral("I%1").arg(persone - 10);
    QString trovato;
    int mostrate = 0;
    QTimer osserva;
    osserva.setInterval(10);
    QObject::connect(&osserva, &QTimer::timeout, [&] {
        auto* f = qobject_cast<FinestraElenco*>(QApplication::activeModalWidget());
        if (!f || f->objectName() != NomeFinestra(Elenco(9)) || !f->isVisible()) return;
        if (++mostrate == 1) {
            QEvent attiva(QEvent::WindowActivate);
            QApplication::sendEvent(f, &attiva);
            // The editor of the first row; the list comes back once it has closed.
            f->Buttons[f->IndicePulsante("APRI")]->trigger();
            return;
        }
        QTest::keyClicks(f->ListView1, cercato);
        trovato = f->IdEvidenziato();
        f->close();
    });
    osserva.start();
    ApriElencoSelezione(TipoRecord::Indi, AperturaVoce(AzioneInAttesa{}));
    osserva.stop();
    EXPECT_EQ(mostrate, 2);
    EXPECT_EQ(trovato, cercato);

    for (int n = 1; n <= 30; ++n) {
        const QString p = QStringLiteral("I%1").arg(1000 + n);
        Persona(p, QStringLiteral("Marito%1 /M/").arg(n), "M");
        FamigliaProva(QStringLiteral("F%1").arg(n + 2), p, "");
    }
    FamigliaProva("F1", "I1", "I2");
    QStringList trovate;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        ClicIntestazione(f->ListView1->header(), ColonnaId(10));
        ClicRiga(f, "F1");
        // The current cell is in the husband's column (column 0), where no ID stands.
        f->ListView1->setCurrentIndex(f->ListView1->currentIndex().siblingAtColumn(0));
        for (const char* id : {"F29", "F3", "F17"}) {
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
            QTest::keyClicks(f->ListView1, QString::fromLatin1(id));
            trovate << f->IdEvidenziato();
        }
    });
    EXPECT_EQ(trovate, (QStringList{"F29", "F3", "F17"}));
}

// Pictures of the persons and the families lists, in Italian and English, each with the
// row of a record made while it shows highlighted (STIRPO_SCHERMATE names their folder).
// A long list scrolled to its top, a new record made whose row sorts to the end (a new
// family, a person, a source): its row is highlighted and scrolled into view.
TEST_F(ComandiElenco, ANewRecordsRowIsHighlightedAndScrolledIntoView) {
    for (int i = 10; i < 70; ++i) {
        Persona(QStringLiteral("I%1").arg(i), QStringLiteral("Aldo /Abati%1/").arg(i), "M");
        Persona(QStringLiteral("I%1").arg(i + 100), QStringLiteral("Ada /Abati%1/").arg(i), "F");
        FamigliaProva(QStringLiteral("F%1").arg(i), QStringLiteral("I%1").arg(i), QStringLiteral("I%1").arg(i + 100));
        Riga(QStringLiteral("S%1").arg(i), "TITL", 10000000, {}, QStringLiteral("Atti %1").arg(i));
    }
    Persona("I500", "Zeno /Zucchi/", "M");
    Persona("I501", "Zita /Zucchi/", "F");
    struct Caso {
        int tipo;
        const char* primo;
        const char* nuovo;
    };
    for (const Caso& c : {Caso{10, "F10", "F500"}, Caso{9, "I10", "I502"}, Caso{1, "S10", "S500"}}) {
        SCOPED_TRACE(c.tipo);
        QString evidenziato;
        bool inVista = false;
        ApriElencoProva(c.tipo, [&](FinestraElenco* f) {
            f->resize(f->width(), 300);
            QApplication::processEvents();
            ClicRiga(f, c.primo);
            f->ListView1->scrollToTop();
            if (c.tipo == 10) {
                FamigliaProva(c.nuovo, "I500", "I501");
                AvvisaFamiglia(FamigliaCreata, c.nuovo);
            } else if (c.tipo == 9) {
                Persona(c.nuovo, "Zoe /Zucchi/", "F");
                AvvisaRecord(9, c.nuovo, CambioRecord::Creato);
            } else {
                Riga(c.nuovo, "TITL", 10000000, {}, "Zibaldone");
                AggiungiRigaSelettore(c.tipo, "Zibaldone", c.nuovo);
            }
            QApplication::processEvents();
            evidenziato = f->IdEvidenziato();
            const QModelIndex i = f->ListView1->currentIndex();
            inVista = i.isValid() && f->ListView1->viewport()->rect().contains(f->ListView1->visualRect(i));
        });
        EXPECT_EQ(evidenziato, c.nuovo);
        EXPECT_TRUE(inVista);
        ScaricaElenchi();
    }
}

TEST_F(ComandiElenco, PicturesOfTheListsWithANewRecordHighlighted) {
    FamigliaProva("F1", "I1", "I2");
    const QString prima = CodiceLingua;
    int n = 10;
    for (const char* lingua : {"1", "2"}) {
        CodiceLingua = QString::fromLatin1(lingua);
        const QString suffisso = lingua == QLatin1String("1") ? "it" : "en";
        for (const Tipo& t : {kTipi[0], kTipi[1]}) {
            const QString nuovoId = QStringLiteral("%1%2").arg(QChar(t.tipo == 9 ? 'I' : 'F')).arg(++n);
            QString evidenziato;
            ApriElencoProva(t.tipo, [&](FinestraElenco* f) {
                f->resize(f->width(), 420);
                ClicRiga(f, t.a);
                nuovo(t.tipo, nuovoId);
                evidenziato = f->IdEvidenziato();
                Schermata(f, QStringLiteral("h124a-%1-nuovo-%2").arg(t.tipo == 9 ? "persone" : "famiglie", suffisso));
            });
            EXPECT_EQ(evidenziato, nuovoId);
            ScaricaElenchi();
        }
    }
    CodiceLingua = prima;
}

}  // namespace
