#include "forms/GruppoProva.h"
#include "forms/Schermata.h"
#include "store/Servizi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/ModaleProva.h"
#include "support/SceltaProva.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/windows/widgets/FinestraAttiva.h"
#include "windows/Apertura.h"
#include "windows/DescrizioniVoci.h"

#include <QPushButton>
#include <QToolBar>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// ---- New group, counter, tab guard ------------------------------------------------------------

TEST_F(GruppoTest, ANewGroupTakesTheCounterOnlyWhenSaved) {
    Contatore("NumGruppi", 7);
    {
        auto f = apri();
        EXPECT_EQ(f->Label5(), "G7");
        EXPECT_EQ(f->windowTitle(), NomeTag("_GROUP") + " G7");
        f->Text1[0]->setText("Senza salvare");
        ui->messageAnswers = {7};
        f->Command2[1]->click();
        // The name typed would be lost: Chiudi asked first (no, do not save, here).
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{20603});
        EXPECT_FALSE(EditorAperto[8]);
        ui->messages.clear();
    }
    EXPECT_EQ(LeggiContatore("NumGruppi"), 7);
    EXPECT_EQ(righeGruppo("G7"), 0);

    auto f = apri();
    f->Text1[0]->setText("Famiglie di Sant'Anna");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(LeggiContatore("NumGruppi"), 8);
    EXPECT_EQ(Righe("G7"), QStringList{"NAME:10000000:G7:Famiglie di Sant'Anna"});
    EXPECT_FALSE(EditorAperto[8]);
    EXPECT_EQ(ArchivioModificato, 1);
}

TEST_F(GruppoTest, AnEmptyNameIsRefusedWithItsMessage) {
    Contatore("NumGruppi", 7);
    auto f = apri();
    f->Text1[0]->setText("   ");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_EQ(LeggiContatore("NumGruppi"), 7);
    EXPECT_TRUE(EditorAperto[8]);

    // At a tab change: message 743 and the tab stays.
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{32, 743}));
    EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
    EXPECT_EQ(f->SchedaSelezionata(), 1);
    EXPECT_EQ(righeGruppo("G7"), 0);
}

TEST_F(GruppoTest, TheFirstTabChangeOfANamedNewGroupCreatesItOnce) {
    Contatore("NumGruppi", 7);
    auto f = apri();
    f->Text1[0]->setText("Coro");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_EQ(f->TabStrip1->currentIndex(), 1);
    EXPECT_EQ(LeggiContatore("NumGruppi"), 8);
    EXPECT_EQ(Righe("G7"), QStringList{"NAME:10000000:G7:Coro"});
    EXPECT_FALSE(f->NuovoRecord);
    EXPECT_TRUE(EditorAperto[8]);
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(f->TabStrip1->currentIndex(), 2);
    EXPECT_EQ(LeggiContatore("NumGruppi"), 8);
    EXPECT_EQ(righeGruppo("G7"), 1);
    // A later save writes the rest and closes.
    f->Text1[1]->setText("musicale");
    f->Command2[0]->click();
    EXPECT_EQ(Righe("G7"), (QStringList{"NAME:10000000:G7:Coro", "TYPE:20000000:G7:musicale"}));
    EXPECT_FALSE(EditorAperto[8]);
}

TEST_F(GruppoTest, NamesInAnyScriptSaveAndReloadUnchanged) {
    const QString nomi[] = {"L'Aquila d'oro", "Ὁμάς τῶν φίλων", "家族の会 'A'", "  spazi  "};
    for (const QString& nome : nomi) {
        auto f = apri("G1");
        f->Text1[0]->setText(nome);
        f->Command2[0]->click();
        EXPECT_EQ(Campo("G1", 10000000, "TagTesto").toString(), nome);
        auto g = apri("G1");
        EXPECT_EQ(g->Text1[0]->text(), nome);
        g->Command2[1]->click();
    }
    Contatore("NumGruppi", 3);
    auto f = apri();
    f->Text1[0]->setText("Gruppo dell'Ave");
    f->Command2[0]->click();
    EXPECT_EQ(Campo("G3", 10000000, "TagTesto").toString(), "Gruppo dell'Ave");
}

// ---- Members ------------------------------------------------------------------------------------

TEST_F(GruppoTest, NewMembersTakeTheFirstFreeTopLevelKeys) {
    Riga("G1", "_GPART", 20000000, {}, "I1");
    Riga("G1", "_GPART", 40000000, {}, "I2");
    auto f = apri("G1");
    ListaVoci* m = f->ListView1(0);
    ASSERT_EQ(m->NumeroVoci(), 2);
    EXPECT_EQ(m->Colonna(riga(m, "I1"), 1), "INDI");
    EXPECT_EQ(m->Icona(riga(m, "I1")), 6);
    EXPECT_EQ(m->Tag(riga(m, "I2")), "40000000");
    m->AggiungiRiga("I8", 6, "0");
    m->AggiungiRiga("I9", 6, "0");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Campo("G1", 30000000, "TagTesto").toString(), "I8");
    EXPECT_EQ(Campo("G1", 50000000, "TagTesto").toString(), "I9");
    EXPECT_EQ(Campo("G1", 50000000, "TagTipo").toString(), "_GPART");
    // Members added or deleted tell the windows below.
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
}

TEST_F(GruppoTest, AMemberAddedHereIsFoundUnderItsGroupByTheLookups) {
    Riga("G5", "NAME", 10000000, {}, "Vicini");
    auto f = apri("G5");
    f->ListView1(0)->AggiungiRiga("I7", 6, "0");
    f->Command2[0]->click();
    EXPECT_EQ(Righe("G5"), (QStringList{"NAME:10000000:G5:Vicini", "_GPART:20000000:G5:I7"}));
    AlberoFinto albero;
    RigaAlbero r(FinestreAlbero, &albero, ArchivioCorrente, {});
    IndiceLavoro = r.Riga();
    Seleziona("I7");
    AlberoGruppoRiempi(IdCorrente, IndiceLavoro);
    ASSERT_EQ(albero.nodi.size(), 2);
    EXPECT_EQ(albero.nodi[1].testo, "G5");
}

TEST_F(GruppoTest, AnErrorInTheMemberRowsRollsTheWholeSaveBack) {
    DbArchivio->Execute(
        "CREATE TRIGGER guasto BEFORE INSERT ON Dati WHEN NEW.TagTipo = '_GPART' BEGIN SELECT RAISE(ABORT, 'disco pieno'); END");
    auto f = apri("G1");
    f->Text1[1]->setText("parrocchiale");
    f->ListView1(0)->AggiungiRiga("I7", 6, "0");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_EQ(Righe("G1"), QStringList{"NAME:10000000:G1:Confraternita"});
    EXPECT_TRUE(EditorAperto[8]);
    EXPECT_EQ(f->ListView1(0)->Tag(0), "0");
    DbArchivio->Execute("DROP TRIGGER guasto");
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Campo("G1", 30000000, "TagTesto").toString(), "I7");
}

TEST_F(GruppoTest, AMemberBeyondTheLastPositionIsRefusedAndOnlyItIsLeftOut) {
    DbArchivio->BeginTrans();
    // The type takes the last free position; the new member then finds none.
    for (qint64 i = 2; i <= 212; ++i) Riga("G1", "_GPART", i * 10000000, {}, QStringLiteral("I%1").arg(i));
    DbArchivio->CommitTrans();
    auto f = apri("G1");
    ASSERT_EQ(f->ListView1(0)->NumeroVoci(), 211);
    f->ListView1(0)->AggiungiRiga("I999", 6, "0");
    f->Text1[1]->setText("pieno");
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{77});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTesto = 'I999'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'TYPE' AND TagTesto = 'pieno'"), 1);
}

TEST_F(GruppoTest, AMemberWhoseRecordWentIsListedAndLeftAlone) {
    Riga("G1", "_GPART", 20000000, {}, "I99");
    Riga("G1", "_GPART", 30000000, {}, "X5");
    auto f = apri("G1");
    ListaVoci* m = f->ListView1(0);
    ASSERT_EQ(m->NumeroVoci(), 2);
    EXPECT_EQ(m->Colonna(riga(m, "I99"), 1), "INDI");
    EXPECT_EQ(m->Colonna(riga(m, "X5"), 1), "");
    f->Text1[1]->setText("x");
    f->Command2[0]->click();
    EXPECT_EQ(Campo("G1", 20000000, "TagTesto").toString(), "I99");
    EXPECT_EQ(Campo("G1", 30000000, "TagTesto").toString(), "X5");
}

// ---- The events list ----------------------------------------------------------------------------

TEST_F(GruppoTest, EventsListNumbersInlineRowsAfterLinkedOnes) {
    Riga("G1", "SOUR", 20000000, {}, "S5");
    Riga("G1", "SOUR", 30000000, {}, QVariant(), "fonte interna");
    Riga("G1", "NOTE", 40000000, {}, QVariant(), "nota interna");
    Riga("G1", "SOUR", 50000000, {}, "S6", "valore e testo");
    Riga("G1", "EVEN", 60000000, {}, QVariant());
    Riga("G1", "_HIST", 70000000, {}, "E2");
    Riga("G1", "SUBM", 80000000, {}, "M1");
    Riga("G1", "_GROUP", 90000000, {}, "G2");
    // Rows of other parents or tags stay out.
    Sotto("G1", "SOUR", 60000000, 60100000, "S7");
    Riga("G1", "FOOT", 100000000, {}, "altro");
    auto f = apri("G1");
    ListaVoci* e = f->ListView2(0);
    QStringList attesi{"(N1)", "(S2)", "E2", "G2", "M1", NomeTag("EVEN"), "S5"};
    attesi.sort();
    EXPECT_EQ(testi(e), attesi);
    const struct {
        const char* testo;
        int icona;
        const char* tag;
        const char* chiave;
    } attese[] = {{"S5", 9, "SOUR", "20000000"}, {"(S2)", 9, "SOUR", "30000000"}, {"(N1)", 10, "NOTE", "40000000"},
                  {"E2", 12, "_HIST", "70000000"}, {"M1", 4, "SUBM", "80000000"}, {"G2", 31, "_GROUP", "90000000"}};
    for (const auto& a : attese) {
        const int r = riga(e, a.testo);
        ASSERT_GE(r, 0) << a.testo;
        EXPECT_EQ(e->Icona(r), a.icona) << a.testo;
        EXPECT_EQ(e->Colonna(r, 1), a.tag) << a.testo;
        EXPECT_EQ(e->Tag(r), a.chiave) << a.testo;
    }
    const int ev = riga(e, NomeTag("EVEN"));
    EXPECT_EQ(e->Icona(ev), 22);
    EXPECT_EQ(e->Colonna(ev, 1), "EVEN");
    // The citation count of a row (the EVEN row has one source under it); none for groups.
    EXPECT_EQ(e->Colonna(ev, 2), "1");
    EXPECT_EQ(e->Colonna(riga(e, "G2"), 2), "");
}

TEST_F(GruppoTest, TwoInlineSourcesAfterThreeLoadedAreFourAndFive) {
    Riga("G1", "SOUR", 20000000, {}, "S1");
    Riga("G1", "SOUR", 30000000, {}, QVariant(), "a");
    Riga("G1", "SOUR", 40000000, {}, "S2");
    // The long-text editor writes the inline source in context and leaves its key.
    qint64 prossima = 50000000;
    Apritori()[12] = [&] {
        EXPECT_TRUE(InContesto);
        EXPECT_EQ(TagCollegamento, "SOUR");
        EXPECT_EQ(ChiaveCollegamento.toString(), "G1");
        Riga("G1", "SOUR", prossima, {}, QVariant(), "citazione");
        const EsitoFinestra esito{.annullato = 0, .chiave = Variante(qlonglong(prossima))};
        prossima += 10000000;
        return esito;
    };
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "SOUR");
    ui->messageAnswers = {6, 6};
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 217}));
    ListaVoci* e = f->ListView2(0);
    EXPECT_EQ(testi(e), (QStringList{"(S2)", "(S4)", "(S5)", "S1", "S2"}));
    EXPECT_EQ(e->Tag(riga(e, "(S5)")), "60000000");
    EXPECT_FALSE(InContesto);
    // Answer no: nothing is saved, opened or added.
    ui->messageAnswers = {7};
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    EXPECT_EQ(e->NumeroVoci(), 5);
    EXPECT_EQ(prossima, 70000000);
}

// An embedded source is listed by the row its long-text window hands back, once: a text
// typed and erased before Salva writes no row and Chiudi writes none, so neither lists
// anything.
TEST_F(GruppoTest, AnEmbeddedSourceIsListedByTheRowItsTextWindowHandsBack) {
    Apritori()[12] = ApriTestoLungo;
    auto f = apri("G1");
    catalogo(*f, 2, "SOUR");
    ListaVoci* e = f->ListView2(0);
    const QStringList prima = testi(e);
    const auto incorpora = [&](const std::function<void(fmTxtL&)>& nellaFinestra) {
        bool vista = false;
        auto finestra = QuandoAppare(NomeFinestra(Editor(TipoRecord::TxtL)), [&](QWidget* w) {
            vista = true;
            nellaFinestra(*static_cast<fmTxtL*>(w));
        });
        ui->messageAnswers = {6};
        f->Pulsanti2.value(QStringLiteral("EMBED"))->trigger();
        EXPECT_TRUE(vista);
    };
    incorpora([](fmTxtL& t) {
        QTest::keyClicks(t.Text1, "x");
        QTest::keyClick(t.Text1, Qt::Key_Backspace);
        QTest::mouseClick(t.Command1, Qt::LeftButton);
    });
    EXPECT_EQ(testi(e), prima);
    incorpora([](fmTxtL& t) { QTest::mouseClick(t.Command4, Qt::LeftButton); });
    EXPECT_EQ(testi(e), prima);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'SOUR'"), 0);
    incorpora([](fmTxtL& t) {
        QTest::keyClicks(t.Text1, "citazione");
        QTest::mouseClick(t.Command1, Qt::LeftButton);
    });
    const qint64 chiave = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'SOUR'");
    ASSERT_GT(chiave, 0);
    EXPECT_EQ(Campo("G1", chiave, "TagNota").toString(), "citazione");
    QStringList attesi = prima;
    attesi << "(S1)";
    attesi.sort();
    ASSERT_EQ(testi(e), attesi);
    EXPECT_EQ(e->Tag(riga(e, "(S1)")), QString::number(chiave));
}

TEST_F(GruppoTest, AnEmbeddedEventOpensTheEventEditorOnTheGroup) {
    Apritori()[4] = [&](const Apertura& a) {
        EXPECT_EQ(IdCorrente, "G1");
        EXPECT_EQ(quint8(a.modo), 0);
        EXPECT_EQ(ModoEvento, 3);
        EXPECT_EQ(a.azione, 10);
        Riga("G1", "EVEN", 20000000, {}, QVariant());
        ChiaveRitorno = Variante(qlonglong(20000000));
        return EsitoFinestra{.annullato = 0, .aggiorna = true};
    };
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "EVEN");
    ListaVoci* c = f->ListView2(1);
    const QString nome = c->Testo(c->VoceSelezionata());
    ui->messageAnswers = {6};
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    ListaVoci* e = f->ListView2(0);
    ASSERT_EQ(e->NumeroVoci(), 1);
    EXPECT_EQ(e->Testo(0), nome);
    EXPECT_EQ(e->Tag(0), "20000000");
    EXPECT_EQ(e->Icona(0), 22);
    EXPECT_EQ(e->Colonna(0, 1), "EVEN");

    // An event editor closed without writing adds nothing.
    Apritori()[4] = [] {
        ChiaveRitorno = Variante(qlonglong(90000000));
        EsitoAnnullato = 0;
        return EsitoFinestra{};
    };
    ui->messageAnswers = {6};
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    EXPECT_EQ(e->NumeroVoci(), 1);
}

// The running program names its active window through CollegaFinestraAttiva: with the
// group as the modal window on top (a question just closed, nothing holds the activation)
// the embedded event still takes its kind from the group's catalogue.
TEST_F(GruppoTest, TheProgramsActiveWindowIsTheGroupWhenItEmbedsAnEvent) {
    CollegaFinestraAttiva();
    int aperture = 0;
    Apritori()[4] = [&] {
        ++aperture;
        EXPECT_EQ(GenereFinestraAttiva(), Editor(TipoRecord::Group));
        EXPECT_EQ(ModoEvento, 3);
        Riga("G1", "EVEN", 20000000, {}, QVariant());
        ChiaveRitorno = Variante(qlonglong(20000000));
        return EsitoFinestra{.annullato = 0, .aggiorna = true};
    };
    auto f = apri("G1");
    f->setWindowModality(Qt::ApplicationModal);
    f->show();
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "EVEN");
    ModoEvento = 0;
    ui->messages.clear();
    ui->messageAnswers = {6};
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(f->ListView2(0)->NumeroVoci(), 1);
    for (const auto& m : ui->messages) EXPECT_FALSE(m.text.contains("ImponiEvento")) << m.text.toStdString();
    f->hide();
}

TEST_F(GruppoTest, HistoricalEventsPickedOrMadeBecomeHistRows) {
    ElencoDoppio eventi(4);
    eventi.archivio = ArchivioCorrente;
    eventi.riga("E3", {"Battaglia", "1859", "E3"});
    Servizi().ApriElencoSelezione = SceltaInElenco(eventi, 0, 1, 4);
    Apritori()[4] = [](const Apertura& a) {
        EXPECT_EQ(ModoEvento, 5);
        EXPECT_EQ(quint8(a.modo), 0);
        Riga("E1", "NAME", 10000000, {}, "Alluvione");
        EsitoAnnullato = 0;
        return EsitoFinestra{.id = "E1"};
    };
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "EVEN");
    f->AzioneDaPulsanteGruppo("ARCHIVE", 2);
    f->AzioneDaPulsanteGruppo("LINK", 2);
    ListaVoci* e = f->ListView2(0);
    EXPECT_EQ(testi(e), (QStringList{"E1", "E3"}));
    for (const char* id : {"E1", "E3"}) {
        const int r = riga(e, id);
        EXPECT_EQ(e->Icona(r), 12) << id;
        EXPECT_EQ(e->Colonna(r, 1), "_HIST") << id;
        EXPECT_EQ(e->Tag(r), "0") << id;
    }
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = '_HIST' AND TagTesto IN ('E1', 'E3')"), 2);
}

TEST_F(GruppoTest, ANewRecordEditorClosedWithoutWritingAddsNoRow) {
    Apritori()[9] = [] { EsitoAnnullato = 0; return EsitoFinestra{}; };  // closed by its close box above the group
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(1);
    catalogo(*f, 1, "INDI");
    f->AzioneDaPulsanteGruppo("LINK", 1);
    EXPECT_EQ(f->ListView1(0)->NumeroVoci(), 0);
    Apritori()[9] = [] {
        EsitoAnnullato = 0;
        return EsitoFinestra{.id = "I8"};
    };
    f->AzioneDaPulsanteGruppo("LINK", 1);
    ASSERT_EQ(f->ListView1(0)->NumeroVoci(), 1);
    EXPECT_EQ(f->ListView1(0)->Testo(0), "I8");
    EXPECT_EQ(f->ListView1(0)->Icona(0), 6);
}

// ---- Enable rules ----------------------------------------------------------------------------------

TEST_F(GruppoTest, TheLinkKindDecidesWhetherEmbeddingIsOffered) {
    auto f = apri("G1");
    const struct {
        int lista;
        const char* tag;
        bool inserisci;
        int immagine;
    } casi[] = {{2, "SUBM", false, 34}, {2, "_GROUP", false, 47}, {2, "SOUR", true, 10}, {2, "EVEN", true, 2},
                {1, "INDI", true, 3},   {1, "FAM", true, 11},     {1, "NOTE", true, 4}};
    for (const auto& c : casi) {
        catalogo(*f, c.lista, c.tag);
        EXPECT_EQ(f->StatoPopup.inserisci, c.inserisci) << c.tag;
        if (c.lista == 2) {
            EXPECT_EQ(attivo(*f, 2, "EMBED"), c.inserisci) << c.tag;
        }
        const auto& b = c.lista == 1 ? f->Pulsanti1 : f->Pulsanti2;
        EXPECT_EQ(b.value("ARCHIVE")->property("Immagine").toInt(), c.immagine) << c.tag;
        // The kind's explanation shows beside the catalogue.
        EXPECT_EQ(f->Text4[size_t(c.lista - 1)]->toPlainText(), NotaTag(c.tag)) << c.tag;
    }
}

TEST_F(GruppoTest, AnEmptyListOffersOnlyNewAndFromArchive) {
    auto f = apri("G1");
    catalogo(*f, 2, "SOUR");
    for (int L : {1, 2}) {
        f->AbilitaPulsantiGruppo(L);
        for (const char* k : {"OPEN", "DELETE", "UNDELETE"}) EXPECT_FALSE(attivo(*f, L, k)) << L << k;
        EXPECT_TRUE(attivo(*f, L, "ARCHIVE"));
        const VociPopBut& v = f->StatoPopup;
        EXPECT_TRUE(v.nuovo && v.daArchivio && v.inserisci) << L;
        EXPECT_FALSE(v.apri || v.elimina || v.annulla || v.collega) << L;
    }
    // A double click, F7 and OPEN on an empty list do nothing.
    int aperti = 0;
    for (int k = 0; k < 16; ++k) Apritori()[size_t(k)] = [&] { ++aperti; return EsitoFinestra{}; };
    DoppioClicRiga(f->ListView1_[0], 0);
    QTest::keyClick(f->ListView1_[0], Qt::Key_F7);
    f->AzioneDaPulsanteGruppo("OPEN", 1);
    EXPECT_EQ(aperti, 0);
}

TEST_F(GruppoTest, RowsWithoutASelectionCountAsNoneSelected) {
    Riga("G1", "_GPART", 20000000, {}, "I1");
    auto f = apri("G1");
    f->ListView1_[0]->setCurrentItem(nullptr);
    f->AbilitaPulsantiGruppo(1);
    EXPECT_FALSE(attivo(*f, 1, "OPEN"));
    EXPECT_FALSE(attivo(*f, 1, "DELETE"));
    EXPECT_FALSE(f->StatoPopup.apri);
    f->AzioneDaPulsanteGruppo("DELETE", 1);
    EXPECT_FALSE(f->ListView1(0)->RigaSpuntata(0));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(GruppoTest, MarkingTicksASavedRowAndRemovesAnAddedOne) {
    Riga("G1", "_GPART", 20000000, {}, "I1");
    Riga("G1", "_GPART", 30000000, {}, "I2");
    Sotto("G1", "PLAC", 20000000, 20100000, "Roma");
    auto f = apri("G1");
    ListaVoci* m = f->ListView1(0);
    m->SelezionaRiga(riga(m, "I1"));
    f->AzioneDaPulsanteGruppo("DELETE", 1);
    EXPECT_TRUE(m->RigaSpuntata(riga(m, "I1")));
    EXPECT_FALSE(f->StatoPopup.elimina);
    EXPECT_TRUE(f->StatoPopup.annulla);
    EXPECT_FALSE(attivo(*f, 1, "DELETE"));
    EXPECT_TRUE(attivo(*f, 1, "UNDELETE"));
    f->AzioneDaPulsanteGruppo("UNDELETE", 1);
    EXPECT_FALSE(m->RigaSpuntata(riga(m, "I1")));
    f->AzioneDaPulsanteGruppo("DELETE", 1);

    m->AggiungiRiga("I7", 6, "0");
    m->AggiungiRiga("I8", 6, "0");
    m->SelezionaRiga(riga(m, "I7"));
    f->AzioneDaPulsanteGruppo("DELETE", 1);
    EXPECT_EQ(riga(m, "I7"), -1);
    EXPECT_EQ(m->NumeroVoci(), 3);
    EXPECT_EQ(m->VoceSelezionata(), 2);

    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    // The ticked member went with its details (its position may serve a new member); the
    // other stays.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTesto = 'I1'"), 0);
    EXPECT_FALSE(Esiste("G1", 20100000));
    EXPECT_TRUE(Esiste("G1", 30000000));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTesto = 'I7'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTesto = 'I8'"), 1);
}

TEST_F(GruppoTest, LinkStaysOffOnceTheDetailPaneWasInView) {
    Riga("G1", "_GPART", 20000000, {}, "I1");
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(1);
    EXPECT_TRUE(attivo(*f, 1, "LINK"));
    f->TabStrip2->setCurrentIndex(1);
    EXPECT_FALSE(attivo(*f, 1, "LINK"));
    EXPECT_FALSE(attivo(*f, 1, "ARCHIVE"));
    EXPECT_FALSE(f->StatoPopup.nuovo);
    f->TabStrip2->setCurrentIndex(0);
    EXPECT_FALSE(attivo(*f, 1, "LINK"));
    EXPECT_TRUE(attivo(*f, 1, "ARCHIVE"));
}

// ---- The popup ---------------------------------------------------------------------------------

TEST_F(GruppoTest, ARightClickOnACatalogueRowPicksARecordOfThatKind) {
    ElencoDoppio persone(9);
    persone.archivio = ArchivioCorrente;
    persone.riga("I8", {"Dario", "Bianchi", "I8"});
    int chiesto = -1;
    // The list hands the person of its first row back.
    Servizi().ApriElencoSelezione = [&, scelta = SceltaInElenco(persone, 0)](TipoRecord::Tipo tipo, const Apertura& a) {
        chiesto = tipo;
        return scelta(tipo, a);
    };
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(1);
    f->show();
    ListaGruppo* c = f->ListView1_[1];
    QTreeWidgetItem* indi = nullptr;
    for (int i = 0; i < c->topLevelItemCount(); ++i)
        if (c->topLevelItem(i)->text(1) == "INDI") indi = c->topLevelItem(i);
    ASSERT_NE(indi, nullptr);
    popup(2);
    const QPoint p = c->visualItemRect(indi).center();
    QTest::mousePress(c->viewport(), Qt::RightButton, {}, p);
    QTest::mouseRelease(c->viewport(), Qt::RightButton, {}, p);
    EXPECT_EQ(chiesto, 9);
    EXPECT_EQ(c->Colonna(c->VoceSelezionata(), 1), "INDI");
    // The editor puts the person handed back into the members list of the same tab.
    ListaVoci* m = f->ListView1(0);
    ASSERT_EQ(m->NumeroVoci(), 1);
    EXPECT_EQ(m->Testo(0), "I8");
    EXPECT_EQ(m->Colonna(0, 1), "INDI");
    EXPECT_EQ(m->Tag(0), "0");
    f->hide();
}

TEST_F(GruppoTest, DismissingThePopupStartsNoAction) {
    Riga("G1", "_GPART", 20000000, {}, "I1");
    auto f = apri("G1");
    int volte = 0;
    popup(0, &volte);
    f->ListView1(0)->SelezionaRiga(0);
    QTest::keyClick(f->ListView1_[0], Qt::Key_F8);
    EXPECT_EQ(volte, 1);
    EXPECT_FALSE(f->ListView1(0)->RigaSpuntata(0));
    EXPECT_EQ(SoloSottomenu, 0);
    popup(4, &volte);
    ClicRiga(f->ListView1_[0], 0, Qt::RightButton);
    EXPECT_TRUE(f->ListView1(0)->RigaSpuntata(0));
}

// ---- Change date, flags, closing -------------------------------------------------------------------

TEST_F(GruppoTest, TickingAndUntickingTheChangeDateWritesNoChan) {
    auto f = apri("G1");
    f->Check1->click();
    f->Check1->click();
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'CHAN'"), 0);
    auto g = apri("G1");
    g->Check1->click();
    g->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'CHAN'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'TIME' AND TagTesto = '10:11:12'"), 1);
}

TEST_F(GruppoTest, OfTwoChanRowsTheLaterIsShown) {
    Riga("G1", "CHAN", 20000000, {}, QVariant());
    Sotto("G1", "DATE", 20000000, 20100000, "!!/$$");
    Sotto("G1", "TIME", 20100000, 20110000, "08:00:00");
    Riga("G1", "CHAN", 30000000, {}, QVariant());
    Sotto("G1", "DATE", 30000000, 30100000, "!!/$$");
    Sotto("G1", "TIME", 30100000, 30110000, "09:30:00");
    DbArchivio->Execute("UPDATE Dati SET TagData1 = 45000 WHERE TagIndiId = 'G1' AND TagKey = 30100000");
    auto f = apri("G1");
    EXPECT_EQ(f->Label6->text(), "09:30:00");
    EXPECT_EQ(f->Chiave(fmGroup::kDataCambio), 30100000);
    EXPECT_FALSE(f->Check1->isChecked());
    for (int i = 0; i < 7; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
}

TEST_F(GruppoTest, OnlyANameOrMemberChangeTellsTheWindowsBelow) {
    const struct {
        const char* nome;
        int campo;
        bool avvisa;
    } casi[] = {{"type", 1, false}, {"record number", 2, false}, {"name", 0, true}};
    for (const auto& c : casi) {
        auto f = apri("G1");
        ArchivioModificato = 0;
        EsitoRiportato() = {};
        f->Text1[c.campo]->setText(f->Text1[c.campo]->text() + "x");
        f->Command2[0]->click();
        EXPECT_EQ(ArchivioModificato, c.avvisa ? 1 : 0) << c.nome;
        EXPECT_EQ(EsitoRiportato().Aggiorna(), c.avvisa) << c.nome;
    }
    // Chiudi leaves the refusal flag as it was and asks for no refresh.
    auto f = apri("G1");
    EsitoAnnullato = 0;
    f->Command2[1]->click();
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_FALSE(EsitoRiportato().Aggiorna());
    EXPECT_FALSE(EditorAperto[8]);
}

TEST_F(GruppoTest, ATagWithoutAnExplanationGivesTheStandardText) {
    EXPECT_EQ(NotaTag("_NESSUNO"), VocStr(511));
}

TEST_F(GruppoTest, F1ShowsTheGroupPage) {
    auto f = apri("G1");
    f->show();
    MostraGuida("fmIniVel.htm");
    QTest::keyClick(f.get(), Qt::Key_F1);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().contains("Gruppo.htm"));
    fmGuida::Istanza()->close();
    f->hide();
}

TEST_F(GruppoTest, TheOpenerOfKindEightShowsTheGroup) {
    QTimer::singleShot(0, [] {
        auto* e = EditorInCima();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->Genere(), Editor(TipoRecord::Group));
        EXPECT_EQ(e->Label5(), "G1");
        static_cast<fmGroup*>(e)->Command2[1]->click();
    });
    ApriPerTipo(8, Modo::Record, "G1");
    EXPECT_FALSE(EditorAperto[8]);
}

// A new group shows its own ID and leaves the current record as its opener gave it.
TEST_F(GruppoTest, ANewGroupLeavesTheCurrentRecordAsItsOpenerGaveIt) {
    Contatore("NumGruppi", 7);
    QString mostrato, corrente;
    QTimer::singleShot(0, [&] {
        auto* e = EditorInCima();
        ASSERT_NE(e, nullptr);
        mostrato = e->Label5();
        corrente = IdCorrente;
        static_cast<fmGroup*>(e)->Command2[1]->click();
    });
    Seleziona(QStringLiteral("I1"));   // the selection the group is made from
    ApriPerTipo(8, Modo::Nuovo, QStringLiteral("I1"));
    EXPECT_EQ(mostrato, "G7");
    EXPECT_EQ(corrente, "I1");
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_FALSE(EditorAperto[8]);
    EXPECT_EQ(LeggiContatore("NumGruppi"), 7);
}

// The save a tab change or an inline entry runs first is a step of that gesture: when the
// archive refuses it, the gesture stops where it was and leaves no cancel behind.
TEST_F(GruppoTest, AFailedPartialSaveStopsItsGestureAndLeavesNoCancel) {
    Contatore("NumGruppi", 7);
    DbArchivio->Execute("CREATE TRIGGER guasto_nuovo BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'NAME' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    DbArchivio->Execute("CREATE TRIGGER guasto_nome BEFORE UPDATE ON Dati WHEN NEW.TagTipo = 'NAME' "
                        "BEGIN SELECT RAISE(ABORT, 'guasto'); END");
    {
        // A new group before its first tab change.
        auto f = apri();
        f->Text1[0]->setText("Famiglie di Sant'Anna");
        f->PassoConcluso(1);
        f->TabStrip1->setCurrentIndex(1);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
        EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(0));
        EXPECT_EQ(f->TabStrip1->currentIndex(), 0);
        EXPECT_TRUE(f->NuovoRecord);
        EXPECT_EQ(LeggiContatore("NumGruppi"), 7);
        EXPECT_EQ(righeGruppo("G7"), 0);
        EXPECT_TRUE(EditorAperto[8]);
        ui->messageAnswers = {6};
        f->Command2[1]->click();
    }
    // A renamed group before an inline source of its events.
    ui->messages.clear();
    int aperti = 0;
    Apritori()[12] = [&] {
        ++aperti;
        return EsitoFinestra{};
    };
    auto f = apri("G1");
    f->Text1[0]->setText("Confraternita del Rosario");
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "SOUR");
    ui->messageAnswers = {6};
    f->PassoConcluso(1);
    f->AzioneDaPulsanteGruppo("EMBED", 2);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 59}));
    EXPECT_EQ(aperti, 0);
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(0));
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(f->ListView2(0)->NumeroVoci(), 0);
    EXPECT_EQ(Campo("G1", 10000000, "TagTesto").toString(), "Confraternita");
    DbArchivio->Execute("DROP TRIGGER guasto_nuovo");
    DbArchivio->Execute("DROP TRIGGER guasto_nome");
}

// A row's description comes from the group the editor shows, whatever record a window
// opened from it left as the current one.
TEST_F(GruppoTest, ARowIsDescribedFromTheGroupsOwnRecord) {
    Riga("G1", "NOTE", 30000000, {}, QVariant(), "Statuto della confraternita");
    Riga("I1", "NOTE", 30000000, {}, QVariant(), "Nota di Anna");
    ASSERT_NE(NotaPerChiave("G1", 30000000), NotaPerChiave("I1", 30000000));
    auto f = apri("G1");
    Seleziona("I1");
    ListaVoci* l = f->ListView2(0);
    const int v = riga(l, "(N1)");
    ASSERT_GE(v, 0);
    mostraScheda(*f, 2);
    ClicRiga(f->ListView2_[0], v);
    EXPECT_EQ(l->Colonna(v, 4), NotaPerChiave("G1", 30000000));
}

// Yes to "the changes to record G1 are saved now" before a new event is what it says: the
// group is written then, every change of the window, and the window stays open with
// nothing left for Chiudi to ask about.
TEST_F(GruppoTest, YesBeforeANewEventWritesTheGroupAndKeepsTheWindowOpen) {
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        const QString tipo = lingua == std::string("1") ? "di mutuo soccorso" : "friendly society";
        const auto tipi = [&] {
            return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'TYPE' AND TagTesto = ?", {tipo});
        };
        qint64 tipiAllEvento = -1;
        bool apertoAllEvento = false;
        Apritori()[4] = [&] {
            tipiAllEvento = tipi();
            apertoAllEvento = EditorAperto[8];
            EsitoAnnullato = 1;
            return EsitoFinestra{.annullato = 1};
        };
        auto f = apri("G1");
        mostraScheda(*f, 0);
        f->Text1[fmGroup::kTipo]->setFocus();
        f->Text1[fmGroup::kTipo]->selectAll();
        QTest::keyClicks(f->Text1[fmGroup::kTipo], tipo);
        catalogo(*f, 2, "EVEN");
        ui->messages.clear();
        ui->messageAnswers = {6};
        QWidget* piu = f->Toolbar2->widgetForAction(f->Pulsanti2.value("EMBED"));
        ASSERT_NE(piu, nullptr);
        QTest::mouseClick(piu, Qt::LeftButton);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(ParametroMessaggio[1], "G1");
        // Written before the event editor opened over the group, which stayed open.
        EXPECT_EQ(tipiAllEvento, 1);
        EXPECT_TRUE(apertoAllEvento);
        EXPECT_EQ(tipi(), 1);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(EditorAperto[8]);
        EXPECT_FALSE(f->ModificheDaSalvare());
        mostraScheda(*f, 0);
        Schermata(f.get(), QStringLiteral("h124c-gruppo-dopo-si-%1").arg(lingua == std::string("1") ? "it" : "en"));

        // Chiudi has nothing unsaved to ask about, and the type stays.
        ui->messages.clear();
        ui->messageAnswers = {7};
        f->Command2[1]->click();
        EXPECT_FALSE(ui->messageNumbers().contains(20603));
        EXPECT_FALSE(ui->messageNumbers().contains(20604));
        EXPECT_FALSE(EditorAperto[8]);
        EXPECT_EQ(tipi(), 1);
    }
    CodiceLingua = QStringLiteral("1");
}

// The same Yes before a new inline row writes the members and links the window holds too,
// each once, and a later Salva writes none of them again.
TEST_F(GruppoTest, YesBeforeAnInlineRowWritesMembersAndLinksOnce) {
    Apritori()[12] = [] {
        EsitoAnnullato = 1;
        return EsitoFinestra{.annullato = 1};
    };
    auto f = apri("G1");
    f->Text1[fmGroup::kRin]->setText("12");
    // A member picked from the archive, waiting for a save.
    const int v = f->ListView1(0)->AggiungiRiga("I7", 6, "0");
    ASSERT_GE(v, 0);
    catalogo(*f, 2, "NOTE");
    ui->messageAnswers = {6};
    QTest::mouseClick(f->Toolbar2->widgetForAction(f->Pulsanti2.value("EMBED")), Qt::LeftButton);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    const QString membri = "SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = '_GPART' AND TagTesto = 'I7'";
    EXPECT_EQ(Conta(membri), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'RIN' AND TagTesto = '12'"), 1);
    EXPECT_NE(f->ListView1(0)->Tag(v), "0");
    EXPECT_TRUE(EditorAperto[8]);
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[8]);
    EXPECT_EQ(Conta(membri), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'G1' AND TagTipo = 'RIN'"), 1);
}

}  // namespace

namespace {

// The event editor EMBED opens, closed by its close box above the group, tells the group
// nothing to refresh: no entry is added, also with the refresh flag an earlier editor left
// raised and the key of an existing row handed back before.
TEST_F(GruppoTest, AnEmbeddedEventClosedByItsCloseBoxAddsNothing) {
    Apritori()[4] = ApriFinestraEvento;
    Riga("G1", "EVEN", 20000000, {}, QVariant());
    ChiaveRitorno = Variante(qlonglong(20000000));   // handed back by an earlier event editor
    auto f = apri("G1");
    f->TabStrip1->setCurrentIndex(2);
    catalogo(*f, 2, "EVEN");
    ListaVoci* e = f->ListView2(0);
    const QStringList prima = testi(e);
    bool vista = false;
    auto finestra = QuandoAppare(NomeFinestra(Editor(TipoRecord::Even)), [&](QWidget* w) {
        vista = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    ui->messageAnswers = {6, 7};
    f->Pulsanti2.value(QStringLiteral("EMBED"))->trigger();
    EXPECT_TRUE(vista);
    EXPECT_FALSE(EditorAperto[4]);
    EXPECT_EQ(testi(e), prima);
}

}  // namespace
