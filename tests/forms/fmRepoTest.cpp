#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

class RepoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        Apritori()[0] = ApriFinestraRepo;
        depositi = std::make_unique<ElencoDoppio>(0);
        depositi->archivio = ArchivioCorrente;
        StatoElenchi[0] = 2;
        popButPrima = EditorCornice::PopBut();
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        Apritori()[12] = nullptr;
        Apritori()[2] = nullptr;
        depositi.reset();
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmRepo> apri(const QString& id = {}) { return ApriRecord<fmRepo>(id, kOra); }
    // R1 with its own fields and notes; S1 cites it at the top with CALN, MEDI, two _SREP
    // and a note; S2 cites it under a DATA row with nothing below.
    void repoUno() {
        Riga("R1", "NAME", 10000000, {}, "Archivio di Stato");
        Riga("R1", "ADDR", 20000000, {}, "Via Roma 1");
        Riga("R1", "REFN", 30000000, {}, "A-1");
        Sotto("R1", "TYPE", 30000000, 30100000, "scaffale");
        Riga("S1", "TITL", 10000000, {}, "Registro");
        Riga("S1", "REPO", 20000000, {}, "R1");
        Sotto("S1", "CALN", 20000000, 20100000, "B.12");
        Sotto("S1", "MEDI", 20100000, 20110000, "libro");
        Sotto("S1", "_SREP", 20000000, 20200000, "fasc. 3");
        Sotto("S1", "_SREP", 20200000, 20210000, "c. 7");
        Sotto("S1", "NOTE", 20000000, 20300000, "N4");
        Riga("S2", "TITL", 10000000, {}, "Catasto");
        Riga("S2", "DATA", 20000000, {}, QVariant());
        Sotto("S2", "REPO", 20000000, 20100000, "R1");
    }
    static QTreeWidgetItem* voce(fmRepo& f, const QString& id, qint64 chiave = 0) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* v = f.ListView1->topLevelItem(i);
            if (v->text(0) == id && (chiave == 0 || ListaUsi::Chiave(v) == chiave)) return v;
        }
        return nullptr;
    }
    static void scegli(fmRepo& f, QTreeWidgetItem* v) { f.ListView1->setCurrentItem(v); }
    static void popup(int codice) {
        EditorCornice::PopBut() = [codice](EditorCornice&, QPoint) {
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    std::unique_ptr<ElencoDoppio> depositi;
    EditorCornice::MostraPopBut popButPrima;
};

// ---- Load ---------------------------------------------------------------------------------

TEST_F(RepoTest, ANewRepositoryTakesTheCounterAndSavesItOnce) {
    Contatore("NumCollezioni", 7);
    auto f = apri();
    EXPECT_EQ(f->Label5(), "R7");
    EXPECT_EQ(f->windowTitle(), "R7 " + NomeTag("REPO"));
    EXPECT_TRUE(f->NuovoRecord);
    EXPECT_EQ(PilaFinestre.back().genere, Editor(TipoRecord::Repo));
    f->Text1[fmRepo::kName]->setText("L'Archivio dell'Abbazia");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stirpo::test::LeggiContatore("NumCollezioni"), 8);
    EXPECT_EQ(Righe("R7"), QStringList{"NAME:10000000:R7:L'Archivio dell'Abbazia"});
    ASSERT_EQ(depositi->righe.size(), 1);
    EXPECT_EQ(depositi->colonna("R7", 0), "L'Archivio dell'Abbazia");
    EXPECT_FALSE(EditorAperto[0]);

    // Closed with Chiudi instead, the counter and the archive stay as they were.
    auto g = apri();
    EXPECT_EQ(g->Label5(), "R8");
    g->Text1[fmRepo::kName]->setText("mai salvato");
    // Chiudi asks about the name typed: No drops it.
    ui->messageAnswers = {7};
    g->Command2[1]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumCollezioni"), 8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R8'"), 0);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_FALSE(EsitoRiportato().Aggiorna());
}

TEST_F(RepoTest, AnExistingRepositoryFillsItsFieldsAndClearsItsFlags) {
    repoUno();
    Riga("R1", "PHON", 40000000, {}, "051 123");
    Riga("R1", "RIN", 50000000, {}, "9");
    auto f = apri("R1");
    EXPECT_EQ(f->Label5(), "R1");
    EXPECT_EQ(f->windowTitle(), "R1 " + NomeTag("REPO"));
    const QStringList attesi = {"Archivio di Stato", "Via Roma 1", "051 123", "A-1", "scaffale", "9"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f->Text1[i]->text(), attesi[i]) << i;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    EXPECT_EQ(f->Chiave(fmRepo::kType), 30100000);
    EXPECT_FALSE(f->NuovoRecord);
    EXPECT_EQ(f->Command1[0]->text(), "&" + NomeTag("NOTE"));
    EXPECT_EQ(f->Command1[1]->text(), "&" + NomeTag("NOTE"));
    EXPECT_EQ(f->Label3[0]->text(), NomeTag("CALN"));
    EXPECT_EQ(f->Frame2->title(), VocStr(366));
}

TEST_F(RepoTest, TwoNameRowsShowTheLaterOneLocked) {
    Riga("R2", "NAME", 10000000, {}, "primo");
    Riga("R2", "NAME", 20000000, {}, "secondo");
    Riga("R2", "REFN", 30000000, {}, "vecchio");
    Sotto("R2", "TYPE", 30000000, 30100000, "del vecchio");
    Riga("R2", "REFN", 40000000, {}, "nuovo");
    auto f = apri("R2");
    EXPECT_EQ(f->Text1[fmRepo::kName]->text(), "secondo");
    EXPECT_FALSE(f->Text1[fmRepo::kName]->isEnabled());
    EXPECT_EQ(f->Chiave(fmRepo::kName), 20000000);
    // Each REFN empties the type: no TYPE lies under the one shown.
    EXPECT_EQ(f->Text1[fmRepo::kRefn]->text(), "nuovo");
    EXPECT_TRUE(f->Text1[fmRepo::kType]->text().isEmpty());
    EXPECT_EQ(f->Chiave(fmRepo::kType), 0);
}

// ---- Refusals -------------------------------------------------------------------------------

TEST_F(RepoTest, RefusalsWriteNothingAndKeepTheWindow) {
    struct Caso {
        const char* nome;
        int campo;            // a field of the record, or -1
        QString testo;
        int campoUso;         // a field of the use, or -1
        QString testoUso;
        QString p1, p2;
        int esito;            // the step the editor is left afterwards
    };
    repoUno();
    const Caso casi[] = {
        {"blank name", fmRepo::kName, "   ", -1, {}, "R1 " + NomeTag("REPO"), NomeTag("NAME"), 1},
        {"TYPE without REFN", fmRepo::kRefn, " ", -1, {}, NomeTag("TYPE"), NomeTag("REFN"), 1},
        {"MEDI without CALN", -1, {}, fmRepo::kCaln, "", NomeTag("MEDI"), NomeTag("CALN"), 0},
        {"second _SREP without the first", -1, {}, fmRepo::kSrep1, " ", NomeTag("_SREP"), NomeTag("_SREP"), 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        auto f = apri("R1");
        scegli(*f, voce(*f, "S1"));
        ASSERT_EQ(f->IdUsoRepo, "S1");
        f->Text1[fmRepo::kAddr]->setText("Via Nuova 2");
        if (c.campo >= 0) f->Text1[c.campo]->setText(c.testo);
        if (c.campoUso >= 0) f->Text2[size_t(c.campoUso)]->setText(c.testoUso);
        const QStringList r1 = Righe("R1"), s1 = Righe("S1");
        if (c.campoUso >= 0) ui->messageAnswers.push_back(6);
        f->show();
        f->Command2[0]->click();
        QVector<int> attesi;
        if (c.campoUso >= 0) attesi << 217;
        attesi << 32;
        ASSERT_EQ(ui->messageNumbers(), attesi);
        EXPECT_EQ(ParametroMessaggio[1], c.p1);
        EXPECT_EQ(ParametroMessaggio[2], c.p2);
        EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(c.esito));
        EXPECT_EQ(Righe("R1"), r1);
        EXPECT_EQ(Righe("S1"), s1);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(EditorAperto[0]);
        EXPECT_EQ(f->Text1[fmRepo::kAddr]->text(), "Via Nuova 2");
        EXPECT_TRUE(f->Command2[0]->isEnabled());
        f->Command2[1]->click();
    }
}

// ---- Salva -----------------------------------------------------------------------------------

TEST_F(RepoTest, TypeAloneGoesUnderTheReferenceAndAnEmptiedReferenceTakesItsType) {
    repoUno();
    {
        auto f = apri("R1");
        f->Text1[fmRepo::kType]->setText("armadio");
        QStringList attese = Righe("R1");
        attese.replace(attese.indexOf("TYPE:30100000:30000000:scaffale"), "TYPE:30100000:30000000:armadio");
        f->Command2[0]->click();
        EXPECT_EQ(Righe("R1"), attese);
    }
    {
        auto f = apri("R1");
        f->Text1[fmRepo::kRefn]->clear();
        f->Text1[fmRepo::kType]->clear();
        f->Command2[0]->click();
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_FALSE(Esiste("R1", 30000000));
        EXPECT_FALSE(Esiste("R1", 30100000));
        EXPECT_TRUE(Esiste("R1", 20000000));
    }
    {
        // A new REFN with its TYPE: the type goes under the new row.
        auto f = apri("R1");
        f->Text1[fmRepo::kRefn]->setText("B-2");
        f->Text1[fmRepo::kType]->setText("cassetto");
        f->Command2[0]->click();
        const qint64 refn = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'REFN'");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'TYPE' AND TagProp = ?",
                        {QString::number(refn)}),
                  1);
    }
}

TEST_F(RepoTest, EachStampedSaveAddsAChangeRowAndATimeAloneWritesNothing) {
    repoUno();
    for (int giro = 1; giro <= 2; ++giro) {
        SCOPED_TRACE(giro);
        auto f = apri("R1");
        ASSERT_FALSE(f->Check1->isChecked());
        f->Check1->click();
        EXPECT_TRUE(f->Check1->isChecked());
        EXPECT_EQ(f->Label6->text(), "10:11:12");
        f->Command2[0]->click();
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'CHAN'"), giro);
    }
    const qint64 chan = Conta("SELECT MAX(TagKey) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'CHAN'");
    auto f = apri("R1");
    EXPECT_EQ(f->Label6->text(), "10:11:12");
    EXPECT_EQ(Campo("R1", f->Chiave(fmRepo::kData), "TagProp").toString(), QString::number(chan));
    // Only the time label changed: no stamp.
    const QStringList prima = Righe("R1");
    f->Label6->setText("11:00:00");
    EXPECT_EQ(f->Flag(fmRepo::kOra), 1);
    EXPECT_EQ(f->Flag(fmRepo::kData), 0);
    f->Command2[0]->click();
    EXPECT_EQ(Righe("R1"), prima);
}

// ---- Notes --------------------------------------------------------------------------------------

TEST_F(RepoTest, NotesListInlineByPositionAndSkipRowsOfBothKinds) {
    Riga("R3", "NAME", 10000000, {}, "Biblioteca");
    Riga("R3", "NOTE", 20000000, {}, QVariant(), "prima nota");
    Riga("R3", "NOTE", 30000000, {}, "N3");
    Riga("R3", "NOTE", 40000000, {}, "N5", "e un testo");
    Riga("R3", "NOTE", 50000000, {}, QVariant(), "seconda nota");
    auto f = apri("R3");
    QListWidget* l = f->List1(0);
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text(), "(N0)");
    EXPECT_EQ(l->item(1)->text(), "N3");
    EXPECT_EQ(l->item(2)->text(), "(N2)");
    EXPECT_EQ(ItemData(l, 0), 20000000);
    EXPECT_EQ(ItemData(l, 1), 30000000);
    EXPECT_EQ(ItemData(l, 2), 50000000);
    EXPECT_EQ(VoceSelezionata(l), 2);
    EXPECT_EQ(f->Chiave(fmRepo::kNote), 50000000);
}

TEST_F(RepoTest, ANotePickedThenDeletedIsRefusedAndNothingIsWritten) {
    repoUno();
    Riga("N6", "CONC", 10000000, {}, "da collegare");
    auto f = apri("R1");
    QListWidget* l = f->List1(0);
    const int prima = l->count();
    // Picked from the archive, then deleted by another window before Salva.
    AggiungiVoce(l, "N6");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'N6'");
    f->Text1[fmRepo::kAddr]->setText("Via Nuova 2");
    const QStringList righe = Righe("R1");
    f->Command2[0]->click();
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{10660});
    EXPECT_TRUE(ui->messages[0].text.contains("N6"));
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    EXPECT_EQ(Righe("R1"), righe);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTesto = 'N6'"), 0);
    // The window stays with the entry, to be removed or replaced.
    EXPECT_TRUE(EditorAperto[0]);
    ASSERT_EQ(l->count(), prima + 1);
    EXPECT_EQ(l->item(prima)->text(), "N6");
    EXPECT_EQ(ItemData(l, prima), 0);
}

TEST_F(RepoTest, TheFirstNoteOfANewRepositorySavesItsNameAndKeepsTheWindow) {
    Contatore("NumCollezioni", 2);
    auto f = apri();
    popup(0);
    // Without a name: message 743 and no popup.
    int popupVisti = 0;
    EditorCornice::PopBut() = [&](EditorCornice&, QPoint) {
        ++popupVisti;
        SoloSottomenu = 1;
        return quint8(0);
    };
    f->Command1[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{743});
    EXPECT_EQ(popupVisti, 0);
    ui->messages.clear();
    f->Text1[fmRepo::kName]->setText("Parrocchia");
    f->Text1[fmRepo::kAddr]->setText("Piazza");
    f->Command1[0]->click();
    EXPECT_EQ(popupVisti, 1);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumCollezioni"), 3);
    EXPECT_EQ(Righe("R2"), QStringList{"NAME:10000000:R2:Parrocchia"});
    EXPECT_TRUE(EditorAperto[0]);
    EXPECT_EQ(f->Flag(fmRepo::kName), 0);
    f->Command1[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumCollezioni"), 3);
    // The full save writes the rest, with no second name; the address takes the first
    // top-level place after the two a repository keeps.
    f->Command2[0]->click();
    EXPECT_EQ(Righe("R2"), (QStringList{"NAME:10000000:R2:Parrocchia", "ADDR:30000000:R2:Piazza"}));
    EXPECT_EQ(stirpo::test::LeggiContatore("NumCollezioni"), 3);
    EXPECT_FALSE(EditorAperto[0]);
}

TEST_F(RepoTest, InsertingANoteInTheUseAsksWithTheHolderAndLeavesTheRepository) {
    repoUno();
    auto f = apri("R1");
    scegli(*f, voce(*f, "S1"));
    f->Text1[fmRepo::kAddr]->setText("non ancora");
    popup(10);
    bool aperto = false;
    Apritori()[12] = [&](const Apertura& a) {
        aperto = true;
        EXPECT_TRUE(InContesto);
        EXPECT_EQ(a.id, "S1");
        EXPECT_EQ(ChiaveCollegamento.toString(), "20000000");
        EXPECT_EQ(TagCollegamento, "NOTE");
        Variante g(ChiaveCollegamento.toString());
        const EsitoScrittura esito = SalvaNota("S1", g, true, 0, "nota del richiamo", "NOTE", false);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        return EsitoFinestra{.chiave = Variante(esito.chiave)};  // as the long-text window hands its new row back
    };
    ui->messageAnswers.push_back(6);
    f->Command1[1]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ui->messages[0].text.contains("S1"), true);
    EXPECT_TRUE(aperto);
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(Campo("R1", 20000000, "TagTesto").toString(), "Via Roma 1");
    QListWidget* l = f->List1(1);
    ASSERT_EQ(l->count(), 2);
    EXPECT_EQ(l->item(1)->text(), "(N1)");
    const qint64 nuova = ItemData(l, 1);
    EXPECT_EQ(Campo("S1", nuova, "TagProp").toString(), "20000000");
    EXPECT_EQ(f->List1(0)->count(), 0);

    // No: nothing opens.
    aperto = false;
    ui->messages.clear();
    ui->messageAnswers.push_back(7);
    f->Command1[1]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_FALSE(aperto);
    EXPECT_FALSE(InContesto);
    f->Command2[1]->click();
}

// A new inline note saves the repository first, keeping the window open; refused, the
// action stops there: nothing opens or is written, and no cancel or context is left.
TEST_F(RepoTest, AnInlineNoteWhoseSaveIsRefusedOpensNothing) {
    repoUno();
    auto f = apri("R1");
    f->Text1[fmRepo::kRefn]->setText(" ");
    const QStringList prima = Righe("R1");
    popup(10);
    bool aperto = false;
    Apritori()[12] = [&] {
        aperto = true;
        return EsitoFinestra{};
    };
    ui->messageAnswers.push_back(6);
    f->PassoConcluso(1);
    f->Command1[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 32}));
    EXPECT_EQ(ParametroMessaggio[1], NomeTag("TYPE"));
    EXPECT_FALSE(aperto);
    EXPECT_EQ(Righe("R1"), prima);
    EXPECT_EQ(f->List1(0)->count(), 0);
    EXPECT_TRUE(EditorAperto[0]);
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(0));
    EXPECT_FALSE(InContesto);
}

TEST_F(RepoTest, OpeningAnInlineNoteOfTheUseShowsItsSourceWhateverIsCurrent) {
    repoUno();
    auto f = apri("R1");
    scegli(*f, voce(*f, "S1"));
    popup(10);
    Apritori()[12] = [&] {
        Variante g(ChiaveCollegamento.toString());
        const EsitoScrittura esito = SalvaNota("S1", g, true, 0, "nota del richiamo", "NOTE", false);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        return EsitoFinestra{.chiave = Variante(esito.chiave)};  // as the long-text window hands its new row back
    };
    ui->messageAnswers.push_back(6);
    f->Command1[1]->click();
    QListWidget* l = f->List1(1);
    ASSERT_EQ(l->count(), 2);
    const qint64 nuova = ItemData(l, 1);
    SelezionaVoce(l, 1);

    // OPEN on the inline entry: the long text shows the source that holds it, in context.
    popup(3);
    Seleziona("R1");
    std::optional<Apertura> vista;
    Apritori()[12] = [&](const Apertura& a) {
        vista = a;
        EXPECT_TRUE(InContesto);
        EXPECT_EQ(a.chiave.toLongLong(), nuova);
        return EsitoFinestra{};
    };
    f->Command1[1]->click();
    ASSERT_TRUE(vista);
    EXPECT_EQ(vista->id, "S1");
    EXPECT_EQ(vista->modo, ModoFinestra::Record);
    EXPECT_FALSE(InContesto);
    EXPECT_EQ(l->count(), 2);
    f->Command2[1]->click();
}

TEST_F(RepoTest, ADoubleClickOnAnInlineNoteLeavesTheContextAsItFoundIt) {
    Riga("R3", "NAME", 10000000, {}, "Biblioteca");
    Riga("R3", "NOTE", 20000000, {}, QVariant(), "interna");
    auto f = apri("R3");
    qint64 chiave = 0;
    Apritori()[12] = [&](const Apertura& a) {
        EXPECT_TRUE(InContesto);
        chiave = a.chiave.toLongLong();
        return EsitoFinestra{};
    };
    f->show();
    QListWidget* note = f->List1(0);
    ASSERT_EQ(note->count(), 1);
    // What the mouse sends: press and release, then the second press and its release.
    const QPoint punto = note->visualItemRect(note->item(0)).center();
    QTest::mouseClick(note->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(note->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseRelease(note->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(chiave, 20000000);
    EXPECT_FALSE(InContesto);
    // So a later Salva is a full one: it writes the change and closes.
    f->Text1[fmRepo::kAddr]->setText("Corso");
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[0]);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R3' AND TagTipo = 'ADDR'"), 1);
}

// ---- The uses pane ----------------------------------------------------------------------------

TEST_F(RepoTest, ARepositoryUsedNowhereHasAnEmptyDisabledPane) {
    Riga("R5", "NAME", 10000000, {}, "Solo");
    Riga("S9", "NOTE", 10000000, {}, "R5");     // not a REPO pointer
    auto f = apri("R5");
    EXPECT_EQ(f->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(f->Frame2->isEnabled());
    EXPECT_FALSE(f->UsiPresenti);
    f->Text1[fmRepo::kAddr]->setText("x");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(EditorAperto[0]);
}

TEST_F(RepoTest, TheUsesListShowsEachPointerWithWhatItHangsUnder) {
    repoUno();
    auto f = apri("R1");
    ASSERT_EQ(f->ListView1->topLevelItemCount(), 2);
    QTreeWidgetItem* s1 = voce(*f, "S1");
    QTreeWidgetItem* s2 = voce(*f, "S2");
    ASSERT_TRUE(s1 && s2);
    EXPECT_EQ(s1->text(1), VocStr(305));
    EXPECT_EQ(s2->text(1), NomeTag("DATA"));
    EXPECT_EQ(ListaUsi::Chiave(s1), 20000000);
    EXPECT_EQ(ListaUsi::Chiave(s2), 20100000);
    // The last pointer read is the one shown: S2, with nothing below it.
    EXPECT_EQ(f->ListView1->currentItem(), s2);
    EXPECT_EQ(f->IdUsoRepo, "S2");
    EXPECT_EQ(f->ChiaveUsoRepo, 20100000);
    EXPECT_TRUE(f->Frame2->isEnabled());
    for (QLineEdit* t : f->Text2) EXPECT_TRUE(t->text().isEmpty());

    scegli(*f, s1);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Text2[fmRepo::kCaln]->text(), "B.12");
    EXPECT_EQ(f->Text2[fmRepo::kMedi]->text(), "libro");
    EXPECT_EQ(f->Text2[fmRepo::kSrep1]->text(), "fasc. 3");
    EXPECT_EQ(f->Text2[fmRepo::kSrep2]->text(), "c. 7");
    ASSERT_EQ(f->List1(1)->count(), 1);
    EXPECT_EQ(f->List1(1)->item(0)->text(), "N4");
    EXPECT_EQ(f->CambiUsoRepo[fmRepo::kMedi][1], 20110000);
    for (const auto& p : f->CambiUsoRepo) EXPECT_EQ(p[0], 0);

    // The user's click on a check box is taken back.
    s1->setCheckState(0, Qt::Checked);
    EXPECT_FALSE(ListaUsi::Spuntata(s1));
}

TEST_F(RepoTest, AMediumNotUnderTheCallNumberShownStaysHidden) {
    Riga("R1", "NAME", 10000000, {}, "A");
    Riga("S1", "REPO", 20000000, {}, "R1");
    Sotto("S1", "CALN", 20000000, 20100000, "vecchia");
    Sotto("S1", "MEDI", 20100000, 20110000, "della vecchia");
    Sotto("S1", "CALN", 20000000, 20200000, "nuova");
    Riga("S1", "NOTE", 20300000, "20000000", "N1", "anche testo");
    auto f = apri("R1");
    EXPECT_EQ(f->Text2[fmRepo::kCaln]->text(), "nuova");
    EXPECT_FALSE(f->Text2[fmRepo::kCaln]->isEnabled());
    EXPECT_TRUE(f->Text2[fmRepo::kMedi]->text().isEmpty());
    EXPECT_EQ(f->List1(1)->count(), 0);
}

TEST_F(RepoTest, SalvaWritesTheUseFirstThenTheRepository) {
    repoUno();
    DbArchivio->Execute("CREATE TABLE Ordine (n INTEGER PRIMARY KEY AUTOINCREMENT, id TEXT, tipo TEXT)");
    DbArchivio->Execute(
        "CREATE TRIGGER ordine_ins AFTER INSERT ON Dati BEGIN INSERT INTO Ordine (id, tipo) VALUES (NEW.TagIndiId, "
        "NEW.TagTipo); END");
    DbArchivio->Execute(
        "CREATE TRIGGER ordine_upd AFTER UPDATE ON Dati BEGIN INSERT INTO Ordine (id, tipo) VALUES (NEW.TagIndiId, "
        "NEW.TagTipo); END");
    auto f = apri("R1");
    scegli(*f, voce(*f, "S1"));
    f->Text2[fmRepo::kCaln]->setText("B.13 'bis'");
    f->Text2[fmRepo::kSrep2]->clear();
    f->Text1[fmRepo::kAddr]->setText("Via d'Azeglio 3");
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "S1");
    EXPECT_EQ(Campo("S1", 20100000, "TagTesto").toString(), "B.13 'bis'");
    EXPECT_FALSE(Esiste("S1", 20210000));
    EXPECT_TRUE(Esiste("S1", 20110000));
    EXPECT_EQ(Campo("R1", 20000000, "TagTesto").toString(), "Via d'Azeglio 3");
    auto rs = DbArchivio->OpenRecordset("SELECT id FROM Ordine ORDER BY n");
    QStringList ordine;
    for (; !rs.Eof(); rs.MoveNext()) ordine << rs.Fields(0).toString();
    EXPECT_EQ(ordine, (QStringList{"S1", "R1"}));
    EXPECT_FALSE(EditorAperto[0]);
    EXPECT_TRUE(f->UsoSalvato);
}

TEST_F(RepoTest, ANewCallNumberAndMediumGoUnderThePointerInTheHolder) {
    repoUno();
    auto f = apri("R1");     // S2 shown, with nothing below its pointer
    f->Text2[fmRepo::kCaln]->setText("Reg. 4");
    f->Text2[fmRepo::kMedi]->setText("microfilm");
    f->Text2[fmRepo::kSrep1]->setText("   ");        // blank and new: no row
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    const qint64 caln = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'S2' AND TagTipo = 'CALN'");
    EXPECT_EQ(Campo("S2", caln, "TagProp").toString(), "20100000");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S2' AND TagTipo = 'MEDI' AND TagProp = ? AND "
                    "TagTesto = 'microfilm'",
                    {QString::number(caln)}),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagTipo = '_SREP' AND TagIndiId = 'S2'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo IN ('CALN', 'MEDI')"), 0);
}

TEST_F(RepoTest, SwitchingUsesAsksOnlyForAnotherSource) {
    struct Caso {
        const char* nome;
        int risposta;
        QString medi, caln;
        bool scritto;
        QString mostrato;     // the holder shown afterwards
    };
    const Caso casi[] = {
        {"yes writes and switches", 6, "rotolo", "C", true, "S1"},
        {"no drops and switches", 7, "rotolo", "C", false, "S1"},
        {"a refused check keeps the use and its edits", 6, "rotolo", "", false, "S2"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        repoUno();
        auto f = apri("R1");    // S2 shown
        f->Text2[fmRepo::kCaln]->setText(c.caln);
        f->Text2[fmRepo::kMedi]->setText(c.medi);
        ui->messageAnswers.push_back(c.risposta);
        scegli(*f, voce(*f, "S1"));
        EXPECT_EQ(ui->messages.value(0).number, 217);
        EXPECT_EQ(ParametroMessaggio[1], c.caln.isEmpty() ? NomeTag("MEDI") : "S2");
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S2' AND TagTipo = 'MEDI'"), c.scritto ? 1 : 0);
        EXPECT_EQ(f->IdUsoRepo, c.mostrato);
        EXPECT_EQ(f->ListView1->currentItem()->text(0), c.mostrato);
        if (c.mostrato == "S2") {
            EXPECT_EQ(f->Text2[fmRepo::kMedi]->text(), c.medi);
            EXPECT_EQ(f->CambiUsoRepo[fmRepo::kMedi][0], 1);
        } else {
            EXPECT_EQ(f->Text2[fmRepo::kMedi]->text(), "libro");
        }
        f->Command2[1]->click();
        DbArchivio->Execute("DELETE FROM Dati");
    }
}

TEST_F(RepoTest, TwoPointersOfOneSourceShareThePaneAndEditsStayUnderTheOneShown) {
    repoUno();
    Riga("S1", "REPO", 40000000, {}, "R1");
    Sotto("S1", "CALN", 40000000, 40100000, "seconda");
    auto f = apri("R1");
    // S1's second pointer was read last: it is shown.
    ASSERT_EQ(f->ChiaveUsoRepo, 40000000);
    EXPECT_EQ(f->Text2[fmRepo::kCaln]->text(), "seconda");
    f->Text2[fmRepo::kCaln]->setText("seconda bis");
    scegli(*f, voce(*f, "S1", 20000000));
    // Same source: no question and no switch.
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->ChiaveUsoRepo, 40000000);
    EXPECT_EQ(f->Text2[fmRepo::kCaln]->text(), "seconda bis");
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(Campo("S1", 40100000, "TagTesto").toString(), "seconda bis");
    EXPECT_EQ(Campo("S1", 20100000, "TagTesto").toString(), "B.12");
}

TEST_F(RepoTest, ContestoTicksAUseAndSalvaDeletesItsPointerWithEverythingBelow) {
    repoUno();
    auto f = apri("R1");
    // A No to a switch question leaves nothing that stops the next Salva.
    f->Text2[fmRepo::kCaln]->setText("scartata");
    ui->messageAnswers.push_back(7);
    scegli(*f, voce(*f, "S1"));
    EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
    popup(4);
    f->Command5->click();
    EXPECT_TRUE(ListaUsi::Spuntata(voce(*f, "S1")));
    EXPECT_EQ(f->StatoListView1().spuntata, true);
    popup(5);
    f->Command5->click();
    EXPECT_FALSE(ListaUsi::Spuntata(voce(*f, "S1")));
    popup(4);
    f->Command5->click();
    popup(0);
    f->Command5->click();      // a submenu parent: nothing
    EXPECT_TRUE(ListaUsi::Spuntata(voce(*f, "S1")));
    EXPECT_TRUE(Esiste("S1", 20000000));
    ui->messages.clear();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_FALSE(EditorAperto[0]);
    EXPECT_EQ(Righe("S1"), QStringList{"TITL:10000000:S1:Registro"});
    EXPECT_TRUE(Esiste("S2", 20100000));
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
}

TEST_F(RepoTest, ADatabaseErrorRollsBackTheUseAndTheRepositoryTogether) {
    struct Caso {
        const char* nome;
        const char* tag;     // the tag whose insert fails
    };
    const Caso casi[] = {{"in the use's rows", "MEDI"}, {"in the repository's rows", "RIN"}};
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        repoUno();
        DbArchivio->Execute(QString("CREATE TRIGGER rifiuta BEFORE INSERT ON Dati WHEN NEW.TagTipo = '%1' "
                                    "BEGIN SELECT RAISE(ABORT, 'rifiutato'); END")
                                .arg(c.tag));
        auto f = apri("R1");   // S2 shown
        f->Text2[fmRepo::kCaln]->setText("C-9");
        f->Text2[fmRepo::kMedi]->setText("carta");
        f->Text1[fmRepo::kAddr]->setText("altrove");
        f->Text1[fmRepo::kRin]->setText("5");
        const QStringList r1 = Righe("R1"), s2 = Righe("S2");
        ui->messageAnswers.push_back(6);
        f->show();
        f->Command2[0]->click();
        EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 59}));
        EXPECT_EQ(Righe("R1"), r1);
        EXPECT_EQ(Righe("S2"), s2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->CambiUsoRepo[fmRepo::kCaln][0], 1);
        EXPECT_EQ(f->CambiUsoRepo[fmRepo::kCaln][1], 0);
        EXPECT_FALSE(f->UsoSalvato);
        f->Command2[1]->click();
        DbArchivio->Execute("DROP TRIGGER rifiuta");
        DbArchivio->Execute("DELETE FROM Dati");
    }
}

// ---- Catalogue, help and the opener ------------------------------------------------------------

TEST_F(RepoTest, TheUseFieldsGiveTheCatalogueTheirIndexFromTen) {
    repoUno();
    auto f = apri("R1");
    ASSERT_TRUE(ClicFuoco(f->Text2[1]));
    EXPECT_EQ(TagCatalogo, "MEDI");
    EXPECT_EQ(f->IndiceCatalogo(), 11);
    EXPECT_TRUE(f->Command2[2]->isEnabled());
    ASSERT_TRUE(ClicFuoco(f->Text1[fmRepo::kPhon]));
    EXPECT_EQ(TagCatalogo, "PHON");
    EXPECT_EQ(f->IndiceCatalogo(), fmRepo::kPhon);
    ASSERT_TRUE(TabVerso(f->Check1));   // a click would tick it
    EXPECT_EQ(f->IndiceCatalogo(), -1);
    EXPECT_FALSE(f->Command2[2]->isEnabled());
    EXPECT_TRUE(f->ImpostaTestoControllo("Text2_0", "dal catalogo"));
    EXPECT_EQ(f->CambiUsoRepo[fmRepo::kCaln][0], 1);
}

TEST_F(RepoTest, F1InsideTheUsesPaneOpensTheUsesPage) {
    repoUno();
    auto f = apri("R1");
    f->show();
    QApplication::setActiveWindow(f.get());
    const struct {
        QWidget* dove;
        const char* pagina;
    } casi[] = {{f->Text2[0], "UsiRepo.htm"}, {f->Text1[fmRepo::kName], "fmRepo.htm"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.pagina);
        c.dove->setFocus();
        QApplication::processEvents();
        MostraGuida("fmIniVel.htm");
        QTest::keyClick(c.dove, Qt::Key_F1);
        EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().contains(c.pagina));
        fmGuida::Istanza()->close();
    }
    f->hide();
}

TEST_F(RepoTest, TheOpenerOfKindZeroShowsTheRepositoryEditor) {
    Contatore("NumCollezioni", 1);
    bool visto = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* f = qobject_cast<fmRepo*>(w);
            if (!f || !f->isVisible()) continue;
            visto = true;
            f->Text1[fmRepo::kName]->setText("Da ApriFinestraRecord");
            f->Command2[0]->click();
        }
    });
    ApriPerTipo(0, Modo::Nuovo);
    EXPECT_TRUE(visto);
    EXPECT_EQ(Campo("R1", 10000000, "TagTesto").toString(), "Da ApriFinestraRecord");
    EXPECT_TRUE(PilaFinestre.empty());
}

}  // namespace

namespace {

// ---- What the editor hands back to the window below it ------------------------------------

// The repository editor opened by kind above another window: an empty name refuses the
// Salva (message 32), nothing is written and the window stays with the user's edits. Then
// Esc, answering No to saving, closes it and the window below learns it was cancelled;
// or the name typed again and Salva writes, and the window below learns the archive
// changed and is to refresh.
TEST_F(RepoTest, ARefusedSalvaAboveAnotherWindowKeepsTheEditsAndItsCloseTellsTheCaller) {
    struct Caso {
        const char* nome;
        bool salva;   // the name typed again and Salva; else Esc and No
        bool annullato, aggiorna;
        QString indirizzo;   // R1's ADDR afterwards
    };
    const Caso casi[] = {
        {"Esc after the refusal", false, true, false, "Via Roma 1"},
        {"Salva once the name is there", true, false, true, "Via Nuova 2"},
    };
    repoUno();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        ui->messages.clear();
        PresenzaPila sotto;   // the window the editor is opened from
        sotto.Entra(Editor(TipoRecord::Sour), false);
        const QStringList prima = Righe("R1");
        bool rifiutato = false;
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<fmRepo*>(QApplication::activeModalWidget());
            if (!f) return ADD_FAILURE() << "the repository editor is not shown";
            f->Text1[fmRepo::kName]->setText(" ");
            f->Text1[fmRepo::kAddr]->setText("Via Nuova 2");
            f->Command2[0]->click();
            rifiutato = ui->messageNumbers() == QVector<int>{32} && f->isVisible() &&
                        f->Text1[fmRepo::kAddr]->text() == "Via Nuova 2" && Righe("R1") == prima;
            if (c.salva) {
                f->Text1[fmRepo::kName]->setText("Archivio di Stato");
                f->Command2[0]->click();
            } else {
                ui->messageAnswers.push_back(7);
                QTest::keyClick(f, Qt::Key_Escape);
            }
            if (f->isVisible()) {
                ADD_FAILURE() << "the editor did not close";
                static_cast<QDialog*>(f)->reject();
            }
        });
        const EsitoFinestra esito = ApriPerTipo(TipoRecord::Repo, Modo::Record, "R1");
        EXPECT_TRUE(rifiutato);
        EXPECT_EQ(esito.Annullato(), c.annullato);
        if (c.salva) EXPECT_TRUE(esito.Modificato());
        EXPECT_EQ(esito.Aggiorna(), c.aggiorna);
        EXPECT_EQ(Campo("R1", 20000000, "TagTesto").toString(), c.indirizzo);
        EXPECT_EQ(Righe("R1").size(), prima.size());
        EXPECT_FALSE(EditorAperto[0]);
    }
}

}  // namespace

namespace {

// A note window opened from the repository editor writes its row; the editor then closed
// with Chiudi hands back "cancelled" for itself, but tells the window below that the
// archive changed, as the note window told it.
TEST_F(RepoTest, ChiudiAfterANoteWindowWroteTellsTheCallerTheArchiveChanged) {
    repoUno();
    PresenzaPila sotto;   // the window the editor is opened from
    sotto.Entra(Editor(TipoRecord::Sour), false);
    Apritori()[12] = [](const Apertura& a) {
        Riga(a.id, "NOTE", 60000000, {}, QVariant(), "nota nuova");
        return EsitoFinestra{.annullato = 0, .modificato = 1, .chiave = Variante(qlonglong(60000000))};
    };
    popup(10);
    int voci = -1;
    std::optional<quint8> lasciato;   // what the note window left the editor
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<fmRepo*>(QApplication::activeModalWidget());
        if (!f) return ADD_FAILURE() << "the repository editor is not shown";
        ui->messageAnswers.push_back(6);   // save the repository before the link
        f->Command1[0]->click();
        voci = f->List1(0)->count();
        lasciato = f->Lasciato().modificato;
        f->Command2[1]->click();
        if (f->isVisible()) {
            ADD_FAILURE() << "the editor did not close";
            static_cast<QDialog*>(f)->reject();
        }
    });
    const EsitoFinestra esito = ApriPerTipo(TipoRecord::Repo, Modo::Record, "R1");
    EXPECT_EQ(voci, 1);
    EXPECT_EQ(lasciato, std::optional<quint8>(1));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'R1' AND TagTipo = 'NOTE'"), 1);
    EXPECT_TRUE(esito.Annullato());
    EXPECT_TRUE(esito.Modificato());
    EXPECT_FALSE(esito.Aggiorna());
}

}  // namespace
