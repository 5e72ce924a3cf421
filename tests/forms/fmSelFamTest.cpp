#include "dialogs/Opzioni.h"
#include "forms/ElenchiProva.h"
#include "lists/RiempimentoElenchi.h"
#include "shell/CondivisePrincipale.h"
#include "shell/MenuAlbero.h"
#include "shell/Unita.h"
#include "store/Apertura.h"
#include "store/Avvisi.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/lists/fmSelFam.h"
#include "ui/windows/widgets/Metriche.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/RigheSelettore.h"

#include <QAction>
#include <QHeaderView>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>
#include <algorithm>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class SelFam : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        archivio = apriArchivioNuovo();
        RegistraElenchi();
        ImpostaSelezioneSegueLista(1);
        ListaVuota = 0;
        InfoRapidaPronta = false;
        ChiudiSceltaFamiglia();
        apritorePrima = Apritori()[10];
        Persona("I1", "Mario /Rossi/", "M");
        Persona("I2", "Anna /Verdi/", "F");
        Persona("I3", "Bice /Blu/", "F");
        Persona("I4", "Chris /Neri/", "U");
    }
    void TearDown() override {
        ScaricaElenchi();
        Apritori()[10] = apritorePrima;
        Servizi().MostraOpzioni = nullptr;
        ChiudiSceltaFamiglia();
        StoreFixture::TearDown();
    }
    static fmSelFam* famiglie() { return static_cast<fmSelFam*>(ElencoSelezione(10)); }
    static QString colonne(const FinestraElenco* f, const QString& id) {
        const int r = f->RigaDaChiave(id);
        QStringList c;
        for (int k = 0; k < 6; ++k) c << f->Testo(r, k);
        return c.join('|');
    }
    void dueFamiglie() {
        FamigliaProva("F1", "I1", "I2");
        // F2's spouse of unknown sex linked first; the family's own rows make it a record.
        ConiugeIn("I4", "F2");
        ConiugeIn("I1", "F2");
        Riga("F2", "HUSB", 10000000, {}, QString("I1"));
        Riga("F2", "WIFE", 20000000, {}, QString("I4"));
    }
    QString archivio;
    Apritore apritorePrima;
};

// Whoever waits for a family is told that the list left by its close box chose none: the
// pick hands that back as its outcome.
TEST_F(SelFam, TheFamilyListLeftByItsCloseBoxHandsBackACancelledPick) {
    dueFamiglie();
    auto chiudi = QuandoAppare("fmSelFam", [](QWidget* w) { w->close(); });
    EsitoAnnullato = 0;
    const EsitoFinestra esito = ApriElencoSelezione(TipoRecord::Tipo(10), AperturaVoce(AzioneInAttesa{}));
    EXPECT_TRUE(esito.Annullato());
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(StatoElenchi[10], 2);
}

TEST_F(SelFam, TheToolbarAndTheColumns) {
    fmSelFam f;
    const QStringList chiavi = {"", "INFORMAZIONI", "", "NUOVO", "APRI", "SELEZIONA", "ELIMINA", "RELAZIONE", "", "OPZIONI"};
    ASSERT_EQ(f.Buttons.size(), 10);
    for (int i = 1; i <= 9; ++i) EXPECT_EQ(f.Buttons[i] ? f.Buttons[i]->data().toString() : QString(), chiavi[i]) << i;
    EXPECT_EQ(f.Buttons[5]->toolTip(), VocStr(192));
    EXPECT_FALSE(f.Buttons[3]->icon().isNull());
    EXPECT_EQ(f.Modello()->columnCount(), 6);
    const float tpp = TwipPerPixelSchermo();
    for (int c = 0; c < 6; ++c) EXPECT_NEAR(f.ListView1->columnWidth(c) * tpp, c < 4 ? 1700 : 900, tpp) << c;
    EXPECT_FALSE(f.Text1->isVisibleTo(&f));   // no quick-information box
}

TEST_F(SelFam, BrowsingShowsEveryFamilyAndARowClickOnlySetsTheCurrentFamily) {
    dueFamiglie();
    CambiaSelezione({.riga = "X", .didascalia = "Y"});
    ApriElencoProva(10, [&](FinestraElenco* f) {
        EXPECT_EQ(f->windowTitle(), QString("2 %1 %2").arg(VocStr(246), archivio));
        EXPECT_EQ(colonne(f, "F1"), "Mario |Rossi/|Anna |Verdi/|F1|");
        EXPECT_EQ(colonne(f, "F2"), "Mario |Rossi/|Chris |Neri/|F2|");
        EXPECT_EQ(Accesi(f), (QVector<int>{1, 3, 4, 6, 7, 9}));
        EXPECT_EQ(f->Modello()->headerData(4, Qt::Horizontal).toString(), VocStr(493));
        ClicRiga(f, "F2");
        EXPECT_EQ(IdCorrente, "F2");
        EXPECT_EQ(TipoRecordCorrente, 10);
        ASSERT_FALSE(PilaFinestre.empty());
        EXPECT_EQ(PilaFinestre.back().genere, Elenco(TipoRecord::Fam));
        // F7 has no quick information to show here.
        QTest::keyClick(f->ListView1, Qt::Key_F7);
        EXPECT_FALSE(InfoRapidaPronta);
    });
    EXPECT_EQ(SelezioneScelta[0], "X");
    EXPECT_EQ(SelezioneScelta[1], "Y");
    EXPECT_EQ(StatoElenchi[10], 2);
    EXPECT_EQ(EsitoAnnullato, 1);            // the close box cancels
    EXPECT_EQ(famiglie()->NumeroRighe(), 2);
}

// The husband's and the wife's surnames show as the person list shows them, without the
// slashes the stored names keep; the given names and the ID show as stored.
TEST_F(SelFam, TheSurnamesShowWithoutTheirSlashes) {
    dueFamiglie();
    ApriElencoProva(10, [&](FinestraElenco* f) {
        const int riga = f->Modello()->RigaVista(f->RigaDaChiave("F1"));
        QStringList mostrate;
        for (int c = 0; c < 5; ++c) mostrate << f->Modello()->index(riga, c).data().toString();
        EXPECT_EQ(mostrate.join('|'), "Mario |Rossi|Anna |Verdi|F1");
        EXPECT_EQ(colonne(f, "F1"), "Mario |Rossi/|Anna |Verdi/|F1|");   // the stored texts
    });
}

TEST_F(SelFam, AnEmptyListHasOnlyNewAndOptionsWhetherBrowsingOrChoosing) {
    Figlio("I1", "F5");                      // children without spouse: no row
    for (quint8 segue : {quint8(1), quint8(0)}) {
        ImpostaSelezioneSegueLista(segue);
        QVector<int> a;
        QString titolo;
        ApriElencoProva(10, [&](FinestraElenco* f) {
            a = Accesi(f);
            titolo = f->windowTitle();
        });
        EXPECT_EQ(a, (QVector<int>{3, 9})) << int(segue);
        EXPECT_TRUE(titolo.startsWith("0 "));
        EXPECT_EQ(ListaVuota, 1);
        EXPECT_EQ(ElencoVuoto, 1);
    }
}

TEST_F(SelFam, ADoubleClickOpensWhenBrowsingAndHandsBackWhenChoosing) {
    dueFamiglie();
    int aperture = 0;
    Apertura aperta;
    Apritori()[10] = [&](const Apertura& a) {
        ++aperture;
        aperta = a;
        return EsitoFinestra{};
    };
    bool visibile = true;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        DoppioClicRiga(f, "F1");
        visibile = f->isVisible();
    });
    EXPECT_EQ(aperture, 1);
    EXPECT_FALSE(visibile);
    EXPECT_EQ(IdCorrente, "F1");
    EXPECT_EQ(aperta.modo, ModoFinestra::Record);
    EXPECT_EQ(aperta.id, "F1");   // the row clicked
    EXPECT_TRUE(PilaFinestre.empty());

    ImpostaSelezioneSegueLista(0);
    QVector<int> a;
    // An editor waits for a family: its pick.
    ApriElencoProva(
        10,
        [&](FinestraElenco* f) {
            a = Accesi(f);
            DoppioClicRiga(f, "F2");
        },
        TipoRecord::Indi, LegameInAttesa{.selettore = 10, .elenco = 10, .alChiamante = true});
    EXPECT_EQ(a, (QVector<int>{3, 5, 9}));
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(StatoElenchi[10], 2);
    EXPECT_TRUE(PilaFinestre.empty());
}

TEST_F(SelFam, APendingParentsFamilyPickEndsWithTheShowing) {
    dueFamiglie();
    FamigliaDaSelettore = true;
    QVector<int> a;
    ApriElencoProva(10, [&](FinestraElenco* f) { a = Accesi(f); });
    EXPECT_EQ(a, (QVector<int>{1, 3, 4, 5, 6, 7, 9}));   // SELEZIONA too while the pick is on
    EXPECT_FALSE(FamigliaDaSelettore);
    ApriElencoProva(10, [&](FinestraElenco* f) { a = Accesi(f); });
    EXPECT_EQ(a, (QVector<int>{1, 3, 4, 6, 7, 9}));
}

TEST_F(SelFam, TheListFollowsTheFamilyNoticesShownOrHidden) {
    dueFamiglie();
    ApriElencoProva(10, [&](FinestraElenco* f) {
        FamigliaProva("F3", "", "I3");
        AvvisaFamiglia(FamigliaCreata, "F3");
        EXPECT_EQ(colonne(f, "F3"), "||Bice |Blu/|F3|" + VocStr(90));
        EXPECT_EQ(f->RigaSelezionata(), f->RigaDaChiave("F3"));
        EXPECT_EQ(Accesi(f), (QVector<int>{1, 3, 4, 6, 7, 9}));
        AvvisaFamiglia(FamigliaEliminata, "F1");
        EXPECT_EQ(f->RigaDaChiave("F1"), -1);
    });
    // Hidden: the change shows at the next opening, which reads nothing.
    ConiugeIn("I2", "F3");
    EsitoAnnullato = 0;                      // as the record store sends it: after a change done
    AvvisaFamiglia(FamigliaConiugeAggiunto, "F3");
    FamigliaProva("F9", "I1", "I3");         // written behind the list's back
    QString f3;
    int righe = 0;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        f3 = colonne(f, "F3");
        righe = f->NumeroRighe();
    });
    EXPECT_EQ(f3, "Bice |Blu/|Anna |Verdi/|F3|" + VocStr(692));
    EXPECT_EQ(righe, 2);
}

TEST_F(SelFam, DeletingTheLastFamilyOfABrowsingListEmptiesItsToolbar) {
    FamigliaProva("F1", "I1", "I2");
    QVector<int> a;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        ImpostaAzioneSuScelta(true);
        AvvisaFamiglia(FamigliaEliminata, "F1");
        a = Accesi(f);
    });
    EXPECT_EQ(a, (QVector<int>{3, 9}));
    EXPECT_FALSE(AzioneSuScelta);
}

// The families sort by the number of their IDs, as the persons do: F2, F10, F98, F99,
// F980, not F10, F2, F98, F980, F99 as texts would.
TEST_F(SelFam, FamiliesSortByTheNumberOfTheirIdsAsPersonsDo) {
    const QStringList numeri = {"98", "980", "99", "2", "10"};
    for (const QString& n : numeri) {
        Persona("I" + n + "0", "P" + n + " /X/", "M");
        FamigliaProva("F" + n, "I" + n + "0", "");
    }
    struct Caso {
        int tipo, colonna;
        QString lettera;
    } casi[] = {{10, colonne::kFamId, "F"}, {9, colonne::kIndiId, "I"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tipo);
        QStringList attese;   // the IDs made here, in the order of their numbers
        for (const char* n : {"2", "10", "98", "99", "980"})
            attese << c.lettera + QString::fromLatin1(n) + (c.tipo == 9 ? "0" : "");
        QStringList ascendenti, discendenti;
        ApriElencoProva(c.tipo, [&](FinestraElenco* f) {
            ClicIntestazione(f->ListView1->header(), c.colonna);
            for (const QString& k : ChiaviVista(f))
                if (attese.contains(k)) ascendenti << k;
            ClicIntestazione(f->ListView1->header(), c.colonna);
            for (const QString& k : ChiaviVista(f))
                if (attese.contains(k)) discendenti << k;
        });
        EXPECT_EQ(ascendenti, attese);
        std::reverse(attese.begin(), attese.end());
        EXPECT_EQ(discendenti, attese);
    }
}

// The caption counts the rows the list holds now: a family made or deleted, a person
// made or deleted, while the list is up.
TEST_F(SelFam, TheCaptionCountsTheRowsAfterAnAddAndADelete) {
    dueFamiglie();
    QStringList titoli;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        titoli << f->windowTitle();
        FamigliaProva("F3", "", "I3");
        AvvisaFamiglia(FamigliaCreata, "F3");
        titoli << f->windowTitle();
        AvvisaFamiglia(FamigliaEliminata, "F1");
        AvvisaFamiglia(FamigliaEliminata, "F2");
        titoli << f->windowTitle();
    });
    const QString famiglie = " " + VocStr(246) + " " + archivio;
    EXPECT_EQ(titoli, (QStringList{"2" + famiglie, "3" + famiglie, "1" + famiglie}));

    titoli.clear();
    ApriElencoProva(9, [&](FinestraElenco* f) {
        titoli << f->windowTitle();
        Persona("I9", "Nuovo /N/", "M");
        AvvisaRecord(9, "I9", CambioRecord::Creato);
        titoli << f->windowTitle();
        DbArchivio->Execute("DELETE FROM Individuo WHERE IndiId IN ('I1', 'I9')");
        AvvisaRecord(9, "I1", CambioRecord::Eliminato);
        AvvisaRecord(9, "I9", CambioRecord::Eliminato);
        titoli << f->windowTitle();
    });
    const QString individui = " " + VocStr(245) + " " + archivio;
    EXPECT_EQ(titoli, (QStringList{"4" + individui, "5" + individui, "3" + individui}));
}

// The list an editor was opened from comes back where the user left it, however often.
TEST_F(SelFam, TheListComesBackWhereItWasAfterItsEditorCloses) {
    dueFamiglie();
    int aperture = 0;
    Apritori()[10] = [&] {
        ++aperture;
        return EsitoFinestra{};
    };
    QVector<QPoint> posti;
    QTimer osserva;
    osserva.setInterval(5);
    QObject::connect(&osserva, &QTimer::timeout, [&] {
        auto* f = qobject_cast<FinestraElenco*>(QApplication::activeModalWidget());
        if (!f || f->objectName() != "fmSelFam" || !f->isVisible()) return;
        if (posti.isEmpty()) {
            // Where the user put it, as the window system moves it (not by the program).
            f->windowHandle()->setPosition(QPoint(137, 211));
            QApplication::processEvents();
        }
        posti << f->pos();
        if (posti.size() < 4) {
            ClicRiga(f, "F1");
            f->PremiPulsante(f->IndicePulsante("APRI"));   // hides it; the editor; it comes back
        } else {
            f->close();
        }
    });
    osserva.start();
    ApriElencoSelezione(TipoRecord::Tipo(10), AperturaVoce(AzioneInAttesa{}));
    osserva.stop();
    EXPECT_EQ(aperture, 3);
    ASSERT_EQ(posti.size(), 4);
    // Where the window system put it (its frame aside), then there each time it came back.
    EXPECT_LE((posti[0] - QPoint(137, 211)).manhattanLength(), 6);
    for (const QPoint& p : posti) EXPECT_EQ(p, posti[0]);
}

TEST_F(SelFam, ALowWindowGrowsTo2000Twips) {
    dueFamiglie();
    const float tpp = TwipPerPixelSchermo();
    ApriElencoProva(10, [&](FinestraElenco* f) {
        f->resize(600, 50);
        QApplication::processEvents();
        EXPECT_NEAR(f->height() * tpp, 2000, tpp);
        EXPECT_NEAR(f->ListView1->height() * tpp, 1100, tpp);
        EXPECT_NEAR(f->ListView1->width() * tpp, 600 * tpp - 250, tpp);
        f->resize(600, 400);
        QApplication::processEvents();
        EXPECT_NEAR(f->ListView1->height() * tpp, 400 * tpp - MetricaSistema(4) - 660, 2 * tpp);
    });
}

TEST_F(SelFam, TheOptionsDialogCannotBeShownTwice) {
    dueFamiglie();
    int mostrate = 0;
    ApriElencoProva(10, [&](FinestraElenco* f) {
        Servizi().MostraOpzioni = [&] {
            ++mostrate;
            f->PremiPulsante(9);             // the dialog is on show: no second showing
        };
        f->PremiPulsante(9);
    });
    EXPECT_EQ(mostrate, 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{33});
}

}  // namespace
