#include "dates/Condivise.h"
#include "dates/Date.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/records/fmSour.h"
#include "ui/windows/widgets/Collegamenti.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCatalogo.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/IconeTag.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include "support/SceltaProva.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

// S1 is cited by the individual I5 under its NAME, its SEX, its BIRT (with a PAGE and a
// _VALI "Y") and directly under the record, and by the family F1 directly. I9 cites it
// too, but I9 is no longer an individual of the archive.
class CitazioniTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        popButPrima = EditorCornice::PopBut();
        Riga("S1", "TITL", 10000000, {}, "Registro dei battesimi");
        Persona("I5", "Anna /Rossi/");
        Riga("I5", "SOUR", 10100000, "10000000", "S1");
        Riga("I5", "SOUR", 20100000, "20000000", "S1");
        Riga("I5", "BIRT", 30000000, {}, QVariant());
        Sotto("I5", "SOUR", 30000000, 30100000, "S1");
        Sotto("I5", "PAGE", 30100000, 30110000, "p. 12");
        Sotto("I5", "_VALI", 30100000, 30120000, "Y");
        Riga("I5", "SOUR", 40000000, {}, "S1");
        Riga("I5", "SOUR", 50000000, {}, "S2");
        Riga("F1", "HUSB", 10000000, {}, "I5");
        Riga("F1", "SOUR", 20000000, {}, "S1");
        Riga("I9", "SOUR", 10000000, {}, "S1");
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        StoreFixture::TearDown();
    }
    // The source editor with its citations tab in view.
    std::unique_ptr<fmSour> apriCitazioni(const QString& id = "S1") {
        auto f = ApriRecord<fmSour>(id, kOra);
        f->TabStrip1->setCurrentIndex(2);
        return f;
    }
    static QTreeWidgetItem* voce(fmSour& f, const QString& id, qint64 chiave) {
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* v = f.ListView1->topLevelItem(i);
            if (v->text(0) == id && ListaUsi::Chiave(v) == chiave) return v;
        }
        return nullptr;
    }
    static int quante(fmSour& f, const QString& id, qint64 chiave) {
        int n = 0;
        for (int i = 0; i < f.ListView1->topLevelItemCount(); ++i) {
            QTreeWidgetItem* v = f.ListView1->topLevelItem(i);
            if (v->text(0) == id && ListaUsi::Chiave(v) == chiave) ++n;
        }
        return n;
    }
    static void scegli(fmSour& f, const QString& id, qint64 chiave) {
        QTreeWidgetItem* v = voce(f, id, chiave);
        ASSERT_TRUE(v);
        f.ListView1->setCurrentItem(v);
    }
    static void popup(int codice) {
        EditorCornice::PopBut() = [codice](EditorCornice&, QPoint) {
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    // What the date dialog does on confirming a date for the citation.
    static void impostaData(fmSour& f, double giorno) {
        DataTesto = Variante("!!/$$");
        DataData1 = Variante(giorno);
        DataData2 = Variante();
        f.ImpostaTestoData(1, ComponiDate(DataTesto, DataData1, DataData2));
        f.MemoriaDateSour(1, true);
    }
    EditorCornice::MostraPopBut popButPrima;
};

// ---- The list ----------------------------------------------------------------------------------

TEST_F(CitazioniTest, ColumnTwoTellsWhereEachPointerHangs) {
    auto f = apriCitazioni();
    const struct {
        const char* titolare;
        qint64 chiave;
        QString colonna2;
        int icona;
    } casi[] = {
        {"I5", 10100000, NomeTag("NAME"), 20},
        {"I5", 20100000, VocStr(307), 21},
        {"I5", 30100000, NomeTag("BIRT"), IconaTag("BIRT")},
        {"I5", 40000000, VocStr(305), 6},
        {"F1", 20000000, VocStr(305), 7},
    };
    // One entry per pointer to S1; the pointer to S2 and the one of the vanished I9 are not there.
    EXPECT_EQ(f->ListView1->topLevelItemCount(), int(std::size(casi)));
    for (const auto& c : casi) {
        SCOPED_TRACE(c.chiave);
        QTreeWidgetItem* v = voce(*f, c.titolare, c.chiave);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->text(1), c.colonna2);
        EXPECT_EQ(v->data(0, fmSour::kRuoloIcona).toInt(), c.icona);
        EXPECT_FALSE(v->icon(0).isNull());
        EXPECT_EQ(v->checkState(0), Qt::Unchecked);
    }
    EXPECT_EQ(f->ListView1->headerItem()->text(0), VocStr(327));
    EXPECT_EQ(f->ListView1->headerItem()->text(1), VocStr(365));
    EXPECT_EQ(f->ListView1->headerItem()->text(2), NomeTag("_VALI"));
}

TEST_F(CitazioniTest, AValidatedCitationIsListedOnceAndTheListFillsOnce) {
    Sotto("I5", "_VALI", 30100000, 30130000, "Y");   // a second _VALI row changes nothing
    auto f = apriCitazioni();
    const int righe = f->ListView1->topLevelItemCount();
    EXPECT_EQ(quante(*f, "I5", 30100000), 1);
    EXPECT_EQ(voce(*f, "I5", 30100000)->text(2), "Y");
    EXPECT_TRUE(voce(*f, "I5", 40000000)->text(2).isEmpty());
    EXPECT_TRUE(f->UsoCaricato);
    EXPECT_TRUE(f->Frame1Schede[2]->isEnabled());
    // Showing the tab again adds nothing, also after a new citation appeared meanwhile.
    Riga("F1", "SOUR", 30000000, {}, "S1");
    f->TabStrip1->setCurrentIndex(0);
    f->TabStrip1->setCurrentIndex(2);
    EXPECT_EQ(f->ListView1->topLevelItemCount(), righe);
}

TEST_F(CitazioniTest, ASourceCitedNowhereHasAnEmptyDisabledPaneAndSalvaAsksNothing) {
    Riga("S7", "TITL", 10000000, {}, "Mai citata");
    auto f = apriCitazioni("S7");
    EXPECT_EQ(f->ListView1->topLevelItemCount(), 0);
    EXPECT_FALSE(f->Frame1Schede[2]->isEnabled());
    f->Text1[fmSour::kTitl]->setText("Mai citata, davvero");
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(Campo("S7", 10000000, "TagTesto").toString(), "Mai citata, davvero");
    EXPECT_FALSE(EditorAperto[1]);
}

// ---- Loading one citation ------------------------------------------------------------------------

TEST_F(CitazioniTest, ACitationShowsItsOwnRowsOnlyAndTwoPagesLockTheField) {
    // Under BIRT, the pointers 31000000 and 31100000 are siblings: the first reads none
    // of the second's rows.
    Sotto("I5", "SOUR", 30000000, 31000000, "S1");
    Sotto("I5", "PAGE", 31000000, 31010000, "prima");
    Sotto("I5", "PAGE", 31000000, 31020000, "seconda");
    Sotto("I5", "QUAY", 31000000, 31030000, "2");
    Sotto("I5", "EVEN", 31000000, 31040000, "BIRT");
    Sotto("I5", "ROLE", 31040000, 31041000, "figlio");
    Sotto("I5", "NOTE", 31000000, 31050000, QVariant());
    Sotto("I5", "NOTE", 31000000, 31060000, "N4");
    Sotto("I5", "SOUR", 30000000, 31100000, "S2");
    Sotto("I5", "QUAY", 31100000, 31110000, "0");
    auto f = apriCitazioni();
    scegli(*f, "I5", 31000000);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->IdCitazione, "I5");
    EXPECT_EQ(f->ChiaveCitazione, 31000000);
    EXPECT_EQ(f->Text2[fmSour::kPage]->text(), "seconda");
    EXPECT_FALSE(f->Text2[fmSour::kPage]->isEnabled());
    EXPECT_EQ(f->Text2[fmSour::kQuay]->text(), "2");
    EXPECT_TRUE(f->Text2[fmSour::kQuay]->isEnabled());
    EXPECT_EQ(f->Text2[fmSour::kEven]->text(), "BIRT");
    EXPECT_EQ(f->Text2[fmSour::kRole]->text(), "figlio");
    ASSERT_EQ(f->List1(4)->count(), 2);
    EXPECT_EQ(f->List1(4)->item(0)->text(), "(N0)");
    EXPECT_EQ(f->List1(4)->item(1)->text(), "N4");
    EXPECT_EQ(ItemData(f->List1(4), 1), 31060000);
    for (const auto& p : f->CambiCitazione) EXPECT_EQ(p[0], 0);
    // The next citation has the field free again.
    scegli(*f, "F1", 20000000);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(f->Text2[fmSour::kPage]->text().isEmpty());
    EXPECT_TRUE(f->Text2[fmSour::kPage]->isEnabled());
    EXPECT_EQ(f->List1(4)->count(), 0);
}

// ---- Saving a citation ------------------------------------------------------------------------

TEST_F(CitazioniTest, ADateOrTextWithoutDataAddsTheDataRowAndEmptyingBothDeletesIt) {
    {
        auto f = apriCitazioni();
        scegli(*f, "F1", 20000000);
        impostaData(*f, 30000);
        f->RichTextBox1->setPlainText(QString::fromUtf8("«Nacque l'anno» — 日本"));
        ui->messageAnswers.push_back(6);
        f->Command2[0]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(ParametroMessaggio[1], "F1");
        EXPECT_FALSE(EditorAperto[1]);
    }
    const qint64 dati = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'DATA' AND TagProp = '20000000'");
    ASSERT_GT(dati, 0);
    EXPECT_TRUE(Campo("F1", dati, "TagTesto").isNull());
    const QString sotto = QString::number(dati);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'DATE' AND TagProp = ? "
                    "AND TagTesto = '!!/$$' AND TagData1 = 30000",
                    {sotto}),
              1);
    EXPECT_EQ(DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'TEXT' AND TagProp = ?", {sotto})
                  .toString(),
              QString::fromUtf8("«Nacque l'anno» — 日本"));
    // Nothing of the citation went to the source.
    EXPECT_EQ(Righe("S1").size(), 1);

    ui->messages.clear();
    auto f = apriCitazioni();
    scegli(*f, "F1", 20000000);
    EXPECT_FALSE(f->Text2[fmSour::kDataCit]->text().isEmpty());
    EXPECT_EQ(f->RichTextBox1->toPlainText(), QString::fromUtf8("«Nacque l'anno» — 日本"));
    DataTesto = Variante();
    DataData1 = Variante();
    f->ImpostaTestoData(1, QString());
    f->MemoriaDateSour(1, true);
    f->RichTextBox1->clear();
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I5", "SOUR:20000000:F1:S1"}));
}

TEST_F(CitazioniTest, RoleWithoutEventIsRefusedAndNothingIsWritten) {
    auto f = apriCitazioni();
    scegli(*f, "F1", 20000000);
    f->Text2[fmSour::kPage]->setText("p. 3");
    f->Text2[fmSour::kRole]->setText("testimone");
    const QStringList prima = Righe("F1");
    // From Salva: the window stays with its edits.
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 32}));
    EXPECT_EQ(ParametroMessaggio[1], NomeTag("ROLE"));
    EXPECT_EQ(ParametroMessaggio[2], NomeTag("EVEN"));
    EXPECT_EQ(Righe("F1"), prima);
    EXPECT_TRUE(EditorAperto[1]);
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_FALSE(f->CitazioneSalvata);
    // Switching: the refusal keeps this citation selected and shown.
    ui->messages.clear();
    ui->messageAnswers.push_back(6);
    scegli(*f, "I5", 30100000);
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 32}));
    EXPECT_EQ(f->ListView1->currentItem(), voce(*f, "F1", 20000000));
    EXPECT_EQ(f->CitazioneMostrata(), voce(*f, "F1", 20000000));
    EXPECT_EQ(f->Text2[fmSour::kRole]->text(), "testimone");
    EXPECT_EQ(f->Text2[fmSour::kPage]->text(), "p. 3");
    EXPECT_EQ(Righe("F1"), prima);
    // Mended, the switch writes it and moves on.
    ui->messages.clear();
    f->Text2[fmSour::kEven]->setText("MARR");
    ui->messageAnswers.push_back(6);
    scegli(*f, "I5", 30100000);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(f->CitazioneMostrata(), voce(*f, "I5", 30100000));
    EXPECT_EQ(f->Text2[fmSour::kPage]->text(), "p. 12");
    const qint64 evento = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'EVEN' AND TagProp = '20000000'");
    ASSERT_GT(evento, 0);
    EXPECT_EQ(Campo("F1", evento, "TagTesto").toString(), "MARR");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'ROLE' AND TagProp = ? AND TagTesto = 'testimone'",
                    {QString::number(evento)}),
              1);
    EXPECT_TRUE(f->CitazioneSalvata);
}

TEST_F(CitazioniTest, SwitchingAfterAnEditAsksWithTheHolderAndNoDropsTheEdit) {
    auto f = apriCitazioni();
    scegli(*f, "I5", 30100000);
    const QString pagina = QString::fromUtf8("pag. 12 dell'\"Archivio\" — Ελληνικά");
    f->Text2[fmSour::kPage]->setText(pagina);
    ui->messageAnswers.push_back(7);
    scegli(*f, "F1", 20000000);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "I5");
    EXPECT_EQ(f->CitazioneMostrata(), voce(*f, "F1", 20000000));
    EXPECT_EQ(Campo("I5", 30110000, "TagTesto").toString(), "p. 12");
    // Back and Yes: the page is written under the holder as typed.
    ui->messages.clear();
    scegli(*f, "I5", 30100000);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(f->Text2[fmSour::kPage]->text(), "p. 12");
    f->Text2[fmSour::kPage]->setText(pagina);
    ui->messageAnswers.push_back(6);
    scegli(*f, "F1", 20000000);
    EXPECT_EQ(Campo("I5", 30110000, "TagTesto").toString(), pagina);
    EXPECT_EQ(Righe("S1").size(), 1);
    // Chiudi after a citation was written tells the caller.
    ArchivioModificato = 0;
    f->Command2[1]->click();
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
}

// A new inline entry of the citation shown belongs to the citation's holder: the question
// names the holder, and the editor opens on it under the citation's pointer.
TEST_F(CitazioniTest, ANewInlineEntryOfACitationIsAskedAndOpenedOnItsHolder) {
    struct Caso {
        int lista;
        int tipo;
        const char* tag;
    };
    for (const Caso& c : {Caso{4, 12, "NOTE"}, Caso{5, 3, "OBJE"}}) {
        SCOPED_TRACE(c.tag);
        QString aperto, collegamento, tag;
        Apritori()[size_t(c.tipo)] = [&](const Apertura& a) {
            aperto = a.id;
            collegamento = ChiaveCollegamento.toString();
            tag = TagCollegamento;
            return EsitoFinestra{.annullato = 1};
        };
        popup(10);
        auto f = apriCitazioni();
        scegli(*f, "F1", 20000000);
        ui->messages.clear();
        ui->messageAnswers.push_back(6);
        f->Command1[c.lista]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
        EXPECT_EQ(ParametroMessaggio[1], "F1");
        EXPECT_EQ(aperto, "F1");
        EXPECT_EQ(collegamento, "20000000");
        EXPECT_EQ(tag, c.tag);
        EXPECT_EQ(f->List1(c.lista)->count(), 0);
    }
}

TEST_F(CitazioniTest, ANoteLinkedFromTheListWindowIsAskedAboutAndWritten) {
    Riga("N3", "NOTE", 10000000, {}, QVariant(), "una nota");
    ElencoDoppio note(2);
    note.archivio = ArchivioCorrente;
    note.riga("N3", {"una nota", "N3"});
    Servizi().ApriElencoSelezione = SceltaInElenco(note, 0, 1, 2);
    EditorCornice::PopBut() = [](EditorCornice&, QPoint) {
        SoloSottomenu = 0;
        return quint8(2);
    };
    auto f = apriCitazioni();
    scegli(*f, "F1", 20000000);
    f->show();
    QApplication::setActiveWindow(f.get());
    f->Command1[4]->setFocus();
    QApplication::processEvents();
    f->Command1[4]->click();
    ASSERT_EQ(f->List1(4)->count(), 1);
    EXPECT_EQ(f->List1(4)->item(0)->text(), "N3");
    EXPECT_EQ(f->CambiCitazione[fmSour::kNoteCit][0], 1);
    EXPECT_EQ(IdCorrente, "S1");
    f->hide();
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'NOTE' AND TagProp = '20000000' "
                    "AND TagTesto = 'N3'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'NOTE'"), 0);
}

// ---- Deleting citations ------------------------------------------------------------------------

TEST_F(CitazioniTest, ContestoTicksOnlyAndSalvaDeletesTheTickedPointersWithTheirRows) {
    auto f = apriCitazioni();
    scegli(*f, "I5", 30100000);
    QTreeWidgetItem* v = voce(*f, "I5", 30100000);
    popup(4);
    f->Command5->click();
    EXPECT_EQ(v->checkState(0), Qt::Checked);
    popup(5);
    f->Command5->click();
    EXPECT_EQ(v->checkState(0), Qt::Unchecked);
    // The mouse on the check box changes nothing.
    v->setCheckState(0, Qt::Checked);
    EXPECT_EQ(v->checkState(0), Qt::Unchecked);
    popup(4);
    f->Command5->click();
    scegli(*f, "F1", 20000000);
    f->Command5->click();
    f->Command2[0]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    for (qint64 k : {30100000, 30110000, 30120000}) EXPECT_FALSE(Esiste("I5", k)) << k;
    EXPECT_FALSE(Esiste("F1", 20000000));
    for (qint64 k : {10100000, 20100000, 30000000, 40000000}) EXPECT_TRUE(Esiste("I5", k)) << k;
    EXPECT_TRUE(Esiste("F1", 10000000));
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_TRUE(EsitoRiportato().Aggiorna());
}

// ---- Failures ------------------------------------------------------------------------------------

TEST_F(CitazioniTest, APointerDeletedMeanwhileTakesNoRows) {
    auto f = apriCitazioni();
    scegli(*f, "F1", 20000000);
    f->Text2[fmSour::kPage]->setText("p. 9");
    DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'F1' AND TagKey = 20000000");
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(Righe("F1"), QStringList{"HUSB:10000000:F1:I5"});
    EXPECT_FALSE(EditorAperto[1]);
}

TEST_F(CitazioniTest, ADatabaseErrorInTheCitationRollsTheWholeSalvaBack) {
    DbArchivio->Execute(
        "CREATE TRIGGER rifiuta_page BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'PAGE' "
        "BEGIN SELECT RAISE(ABORT, 'PAGE rifiutato'); END");
    auto f = apriCitazioni();
    f->Text1[fmSour::kTitl]->setText("Titolo nuovo");
    scegli(*f, "F1", 20000000);
    f->Text2[fmSour::kPage]->setText("p. 5");
    ui->messageAnswers.push_back(6);
    f->show();
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{217, 59}));
    EXPECT_EQ(Campo("S1", 10000000, "TagTesto").toString(), "Registro dei battesimi");
    EXPECT_EQ(Righe("F1").size(), 2);
    EXPECT_TRUE(EditorAperto[1]);
    EXPECT_EQ(f->CambiCitazione[fmSour::kPage][0], 1);
    EXPECT_FALSE(f->CitazioneSalvata);
    DbArchivio->Execute("DROP TRIGGER rifiuta_page");
    ui->messages.clear();
    ui->messageAnswers.push_back(6);
    f->Command2[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'F1' AND TagTipo = 'PAGE' AND TagProp = '20000000'"), 1);
    EXPECT_EQ(Campo("S1", 10000000, "TagTesto").toString(), "Titolo nuovo");
    f->hide();
}

TEST_F(CitazioniTest, TheCitationFieldsGiveTheCatalogueTheirTagAndIndexFromTwenty) {
    auto f = apriCitazioni();
    scegli(*f, "I5", 30100000);
    f->show();
    QApplication::setActiveWindow(f.get());
    const char* const tags[] = {"PAGE", "QUAY", "EVEN", "ROLE"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        f->Text2[size_t(i)]->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(TagCatalogo, tags[i]);
        EXPECT_EQ(f->IndiceCatalogo(), 20 + i);
        EXPECT_TRUE(f->Command2[2]->isEnabled());
    }
    EXPECT_EQ(PrefissoCatalogo, "");
    f->Text2[fmSour::kPage]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(PrefissoCatalogo, "p. ");
    f->RichTextBox1->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(f->Command2[2]->isEnabled());
    EXPECT_EQ(f->IndiceCatalogo(), 20);
    f->hide();
}

}  // namespace
