#include "editors/records/CondiviseOggetti.h"
#include "forms/DoppiCollegamenti.h"
#include "forms/EditoriProva.h"
#include "forms/Schermata.h"
#include "platform/registry/Registro.h"
#include "shell/Condivise.h"
#include "shell/Impostazioni.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/RigheTag.h"
#include "store/Testi.h"
#include "store/Transazioni.h"
#include "support/AmbienteDesktop.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/records/fmObje.h"
#include "ui/editors/records/fmSour.h"
#include "ui/editors/records/widgets/AnteprimaOggetto.h"
#include "ui/windows/widgets/ListaCollegamenti.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

class OggettoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        for (QString* p : {&*ElaboratoreTesti1, &*ElaboratoreTesti2, &*ElaboratoreGrafico, &*ElaboratoreGrafico2,
                           &*ElaboratoreMultimediale, &*ElaboratoreMultimediale2})
            p->clear();
        oggetti = std::make_unique<ElencoDoppio>(3);
        oggetti->archivio = ArchivioCorrente;
        StatoElenchi[3] = 2;
        popButPrima = EditorCornice::PopBut();
        apritore12 = Apritori()[12];
    }
    void TearDown() override {
        EditorCornice::PopBut() = popButPrima;
        Apritori()[12] = apritore12;
        oggetti.reset();
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmObje> apri(const QString& id = {}) { return ApriRecord<fmObje>(id, kOra); }
    // An inline object of the holder opened in context from the editor on top of the
    // stack: mode 2 for a new one (under parent), 3 for the OBJE row at chiave.
    std::unique_ptr<fmObje> apriInLinea(const QString& titolare, const Variante& genitore, qint64 chiave = 0) {
        InContesto = true;
        ChiaveCollegamento = genitore;
        TagCollegamento = QStringLiteral("OBJE");
        return ApriEditore<fmObje>(AperturaRiga(chiave == 0 ? Modo::NuovaRiga : Modo::Record, titolare, QStringLiteral("OBJE"),
                                                chiave == 0 ? Variante(titolare) : Variante(qlonglong(chiave))),
                                   kOra);
    }
    static void popup(int codice) {
        EditorCornice::PopBut() = [codice](EditorCornice&, QPoint) {
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    QString file(const QString& nome, const QByteArray& contenuto = "x") {
        const QString p = cartella.filePath(nome);
        QDir().mkpath(QFileInfo(p).path());
        QFile f(p);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(contenuto);
        return p;
    }
    QString immagine(const QString& nome) {
        const QString p = cartella.filePath(nome);
        QDir().mkpath(QFileInfo(p).path());
        QImage i(40, 20, QImage::Format_RGB32);
        i.fill(Qt::red);
        EXPECT_TRUE(i.save(p, "PNG"));
        return p;
    }
    QTemporaryDir cartella;
    std::unique_ptr<ElencoDoppio> oggetti;
    EditorCornice::MostraPopBut popButPrima;
    Apritore apritore12;
};

// The commands Salva, Chiudi and Catalogo carry their captions in either language; an
// object record is titled as the record, an inline object as one in context.
TEST_F(OggettoTest, TheCommandsHaveCaptionsAndOnlyAnInlineObjectIsTitledInContext) {
    Riga("O1", "FILE", 10000000, {}, QVariant(), "http://example.org/ritratto.jpg");
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Riga("S1", "OBJE", 20000000, {}, QVariant());
    Sotto("S1", "FILE", 20000000, 20100000, QVariant());
    for (const char* lingua : {"1", "2"}) {
        SCOPED_TRACE(lingua);
        CodiceLingua = QString::fromLatin1(lingua);
        auto f = apri("O1");
        const int testi[] = {328, 329, 326};
        for (int i = 0; i < 3; ++i) {
            EXPECT_FALSE(f->Command2[i]->text().isEmpty()) << i;
            EXPECT_EQ(f->Command2[i]->text(), VocStr(testi[i])) << i;
        }
        EXPECT_EQ(f->windowTitle(), NomeTag("OBJE") + " O1");
        f->show();
        Schermata(f.get(), QStringLiteral("h124c-oggetto-comandi-%1").arg(lingua == std::string("1") ? "it" : "en"));
        f.reset();
        // An inline object of the source, opened from the source's editor.
        auto fonte = ApriRecord<fmSour>("S1", kOra);
        auto g = apriInLinea("S1", Variante("S1"), 20000000);
        EXPECT_TRUE(g->windowTitle().contains(VocStr(131))) << g->windowTitle().toStdString();
        EXPECT_FALSE(g->Command2[0]->text().isEmpty());
    }
    CodiceLingua = QStringLiteral("1");
}

// ---- A whole object record ----------------------------------------------------------------

TEST_F(OggettoTest, ANewObjectTakesTheCounterAndItsFileIsTheNamingRow) {
    Contatore("NumOggetti", 7);
    auto f = apri();
    EXPECT_EQ(f->Label5(), "O7");
    EXPECT_EQ(f->windowTitle(), NomeTag("OBJE") + " O7");
    EXPECT_TRUE(f->Frame2->isEnabled());
    const QString percorso = "/foto/nonna d'Ávila.jpg";
    f->Text1[fmObje::kFile]->setText(percorso);
    f->Text1[fmObje::kTitl]->setText("Nonna");
    f->Text1[fmObje::kRefn]->setText("R-1");
    f->Text1[fmObje::kRin]->setText("  ");   // blank and new: no row
    f->Check1->click();
    ASSERT_TRUE(f->Check1->isChecked());
    ui->messageAnswers = {1};                 // message 57: the file is not there
    f->Command2[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 8);
    EXPECT_EQ(Campo("O7", 10000000, "TagTipo").toString(), "FILE");
    EXPECT_EQ(Campo("O7", 10000000, "TagNota").toString(), percorso);
    EXPECT_TRUE(Campo("O7", 10000000, "TagTesto").isNull());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'TITL' AND TagTesto = 'Nonna'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'REFN'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'RIN'"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'TIME' AND TagTesto = '10:11:12'"), 1);
    ASSERT_EQ(oggetti->righe.size(), 1);
    EXPECT_EQ(oggetti->colonna("O7", 0), "Nonna");
    EXPECT_FALSE(EditorAperto[3]);
}

// The window that opened the editor finds the object it saved in the outcome; the user's
// selection stays where it was.
TEST_F(OggettoTest, ASavedObjectIsLeftToItsCallerInTheOutcome) {
    Contatore("NumOggetti", 7);
    auto f = apri();
    Seleziona("I1");
    f->Text1[fmObje::kFile]->setText("/foto/ritratto.jpg");
    f->Text1[fmObje::kTitl]->setText("Ritratto");
    ui->messageAnswers = {1};  // message 57: the file is not there
    f->Command2[0]->click();
    ASSERT_FALSE(EditorAperto[3]);
    EXPECT_EQ(IdCorrente, "I1");
    EXPECT_EQ(f->Esito().id, "O7");
}

TEST_F(OggettoTest, RefusedSavesWriteNothingAndKeepTheWindow) {
    struct Caso {
        const char* nome;
        QString file, refn, type;
        QString p1, p2;   // empty: the window caption, the File button's caption without its "&"
    };
    const QString tipo = NomeTag("TYPE"), refn = NomeTag("REFN");
    const Caso casi[] = {
        {"file blank", "   ", "", "", {}, {}},
        {"type without refn", "/f.jpg", " ", "Foto", tipo, refn},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Contatore("NumOggetti", 7);
        ui->messages.clear();
        auto f = apri();
        f->Text1[fmObje::kFile]->setText(c.file);
        f->Text1[fmObje::kRefn]->setText(c.refn);
        f->Text1[fmObje::kType]->setText(c.type);
        f->Text1[fmObje::kTitl]->setText("Titolo");
        f->Command2[0]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
        EXPECT_EQ(ParametroMessaggio[1], c.p1.isEmpty() ? f->windowTitle() : c.p1);
        ASSERT_TRUE(f->Command3->text().contains('&'));
        EXPECT_EQ(ParametroMessaggio[2], c.p2.isEmpty() ? QString(f->Command3->text()).remove('&') : c.p2);
        EXPECT_FALSE(ui->messages.last().text.contains('&')) << ui->messages.last().text.toStdString();
        EXPECT_EQ(f->Lasciato().annullato, std::optional<quint8>(1));
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7'"), 0);
        EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 7);
        EXPECT_TRUE(EditorAperto[3]);
        EXPECT_EQ(f->Text1[fmObje::kTitl]->text(), "Titolo");
    }
}

TEST_F(OggettoTest, AFailedWriteRollsBackTheCounterAndKeepsTheEdits) {
    Contatore("NumOggetti", 7);
    ArchivioAperto().Execute("CREATE TRIGGER NoTitl BEFORE INSERT ON Dati WHEN NEW.TagTipo = 'TITL' "
                             "BEGIN SELECT RAISE(ABORT, 'no'); END");
    auto f = apri();
    f->Text1[fmObje::kFile]->setText("http://example.org/a.jpg");
    f->Text1[fmObje::kTitl]->setText("Titolo");
    f->Command2[0]->click();
    EXPECT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7'"), 0);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 7);
    EXPECT_TRUE(EditorAperto[3]);
    EXPECT_EQ(f->Label5(), "O7");
    ArchivioAperto().Execute("DROP TRIGGER NoTitl");
    f->Command2[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'FILE'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'TITL'"), 1);
}

// Yes to message 217 ("the changes are saved now") writes the new object whole, its title
// with its file, keeps the window open and lists the note; Salva writes nothing twice.
TEST_F(OggettoTest, TheNoteButtonOnANewObjectSavesTheObjectAndListsTheNote) {
    Contatore("NumOggetti", 7);
    Apritori()[12] = [](const Apertura& a) {
        Variante g = ChiaveCollegamento;
        const EsitoScrittura esito = SalvaNota(a.id, g, true, 0, "Scritta sul retro", TagCollegamento, false);
        EXPECT_EQ(esito, EsitoScrittura::Fatto);
        return EsitoFinestra{.chiave = Variante(esito.chiave)};  // as the long-text window hands its new row back
    };
    auto f = apri();
    popup(10);
    f->Command1[0]->click();    // no file: message 32 and no menu
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{32});
    // The message names the button by its caption, without the shortcut's "&".
    EXPECT_EQ(ParametroMessaggio[2], QString(f->Command3->text()).remove('&'));
    ui->messages.clear();
    f->Text1[fmObje::kFile]->setText("http://example.org/retro.jpg");
    f->Text1[fmObje::kTitl]->setText("Retro");
    ui->messageAnswers = {6};   // 217: yes
    f->Command1[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{217});
    EXPECT_EQ(ParametroMessaggio[1], "O7");
    EXPECT_TRUE(EditorAperto[3]);
    EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 8);
    // The file, the title typed with it, and the note.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'TITL'"), 1);
    EXPECT_FALSE(f->ModificheDaSalvare());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'NOTE' AND TagProp = 'O7'"), 1);
    ASSERT_EQ(f->List1(0)->count(), 1);
    EXPECT_EQ(f->List1(0)->item(0)->text(), "(N0)");
    f->Command2[0]->click();
    EXPECT_EQ(stirpo::test::LeggiContatore("NumOggetti"), 8);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'FILE'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'O7' AND TagTipo = 'TITL'"), 1);
    EXPECT_FALSE(EditorAperto[3]);
}

TEST_F(OggettoTest, LoadShowsTheLaterOfTwoFilesLockedAndNumbersInlineNotesFromZero) {
    Riga("O2", "FILE", 10000000, {}, QVariant(), "/a.jpg");
    Riga("O2", "FILE", 20000000, {}, QVariant(), "C:\\Foto\\b.jpg");
    Riga("O2", "NOTE", 30000000, {}, QVariant(), "prima");
    Riga("O2", "NOTE", 40000000, {}, "N3");
    Riga("O2", "NOTE", 50000000, {}, QVariant(), "seconda");
    Riga("O2", "NOTE", 60000000, {}, "N4", "tutte e due");   // neither kind: not listed
    ui->messageAnswers = {1, 1};
    auto f = apri("O2");
    // The stored Windows path is shown as it is, and fails the file check.
    EXPECT_EQ(f->Text1[fmObje::kFile]->text(), "C:\\Foto\\b.jpg");
    EXPECT_FALSE(f->Text1[fmObje::kFile]->isEnabled());
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{57, 57}));
    EXPECT_EQ(ParametroMessaggio[1], "C:\\Foto\\b.jpg");
    QListWidget* l = f->List1(0);
    ASSERT_EQ(l->count(), 3);
    EXPECT_EQ(l->item(0)->text(), "(N0)");
    EXPECT_EQ(l->item(1)->text(), "N3");
    EXPECT_EQ(l->item(2)->text(), "(N2)");
    EXPECT_EQ(VoceSelezionata(l), 2);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(f->Flag(i), 0) << i;
    EXPECT_EQ(f->WebBrowser1->File(), "");
}

// The load stops only when the selection's archive cannot be opened again: a cancel an
// earlier step left behind does not leave the window empty.
TEST_F(OggettoTest, ACancelLeftByAnEarlierStepDoesNotStopTheLoad) {
    Riga("O2", "FILE", 10000000, {}, QVariant(), "http://example.org/a.jpg");
    Riga("O2", "TITL", 20000000, {}, "Ritratto");
    EsitoAnnullato = 1;
    auto f = apri("O2");
    EXPECT_EQ(f->Label5(), "O2");
    EXPECT_EQ(f->Text1[fmObje::kFile]->text(), "http://example.org/a.jpg");
    EXPECT_EQ(f->Text1[fmObje::kTitl]->text(), "Ritratto");
    EXPECT_EQ(f->Chiave(fmObje::kTitl), 20000000);
    f->Command2[1]->click();
}

// ---- Inline objects -----------------------------------------------------------------------

TEST_F(OggettoTest, ANewInlineObjectFromASourceEditorGetsItsObjeRowAndNoChangeDate) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    auto fonte = ApriRecord<fmSour>("S1", kOra);
    auto f = apriInLinea("S1", Variante("S1"));
    EXPECT_EQ(f->Label5(), "S1");
    EXPECT_EQ(f->windowTitle(), NomeTag("OBJE") + " " + VocStr(131) + " S1");
    EXPECT_FALSE(f->Frame2->isEnabled());
    f->Text1[fmObje::kFile]->setText("ftp://example.org/atto.pdf");
    f->Text1[fmObje::kForm]->setText("pdf");
    f->Check1->setChecked(true);   // out of reach on screen; the stamp must not follow it
    // Its frame is off here, so no click reaches it: only a call runs its handler.
    f->Check1_Click();
    f->Command2[0]->click();
    EXPECT_FALSE(EditorAperto[3]);
    const qint64 obje = Conta("SELECT TagKey FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'OBJE'");
    ASSERT_GT(obje, 0);
    EXPECT_TRUE(Campo("S1", obje, "TagTesto").isNull());
    EXPECT_EQ(Campo("S1", obje, "TagProp").toString(), "S1");
    EXPECT_EQ(f->Esito().chiave.toLongLong(), obje);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo IN ('FILE', 'FORM') AND TagProp = ?",
                    {QString::number(obje)}),
              2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo IN ('CHAN', 'DATE', 'TIME')"), 0);
}

TEST_F(OggettoTest, AnExistingInlineObjectWritesNewRowsUnderItsObjeRow) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Riga("S1", "OBJE", 20000000, {}, QVariant());
    Riga("S1", "FILE", 20100000, "20000000", QVariant(), "http://example.org/a.jpg");
    Riga("S1", "OBJE", 30000000, {}, QVariant());
    Riga("S1", "FILE", 30100000, "30000000", QVariant(), "http://example.org/b.jpg");
    auto fonte = ApriRecord<fmSour>("S1", kOra);
    auto f = apriInLinea("S1", Variante("S1"), 30000000);
    EXPECT_EQ(f->Text1[fmObje::kFile]->text(), "http://example.org/b.jpg");
    EXPECT_TRUE(f->Text1[fmObje::kFile]->isEnabled());
    EXPECT_FALSE(f->Frame2->isEnabled());
    f->Text1[fmObje::kTitl]->setText("Seconda");
    f->Command2[0]->click();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'TITL' AND TagProp = '30000000'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = 'S1' AND TagTipo = 'TITL'"), 2);
    // Nothing fetched: an address is never previewed.
    EXPECT_EQ(f->WebBrowser1->File(), "");
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The object editor shows the rows its opening value names: in context the OBJE row the
// value gives, whole the record's own rows, whatever row the selection names.
TEST_F(OggettoTest, TheRowsShownAreTheOnesTheValueNamesNotTheSelections) {
    Riga("S1", "TITL", 10000000, {}, "Registro");
    Riga("S1", "OBJE", 20000000, {}, QVariant());
    Riga("S1", "FILE", 20100000, "20000000", QVariant(), "http://example.org/a.jpg");
    Riga("S1", "OBJE", 30000000, {}, QVariant());
    Riga("S1", "FILE", 30100000, "30000000", QVariant(), "http://example.org/b.jpg");
    Riga("O5", "FILE", 10000000, {}, QVariant(), "http://example.org/c.jpg");
    struct Caso {
        const char* nome;
        QString id;
        qint64 riga;        // 0: the whole record
        qint64 selezione;   // the row the selection names
        QString file;
    };
    const Caso casi[] = {{"in context, first", "S1", 20000000, 30000000, "http://example.org/a.jpg"},
                         {"in context, second", "S1", 30000000, 20000000, "http://example.org/b.jpg"},
                         {"whole", "O5", 0, 30000000, "http://example.org/c.jpg"}};
    auto fonte = ApriRecord<fmSour>("S1", kOra);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        InContesto = false;
        CambiaSelezione({.chiave = Variante(qlonglong(c.selezione))});
        auto f = c.riga != 0 ? apriInLinea(c.id, Variante(c.id), c.riga) : apri(c.id);
        EXPECT_EQ(f->Label5(), c.id);
        EXPECT_EQ(f->Text1[fmObje::kFile]->text(), c.file);
        EXPECT_EQ(f->Frame2->isEnabled(), c.riga == 0);
        f->Command2[1]->click();
    }
}

// ---- The file picker -----------------------------------------------------------------------

TEST_F(OggettoTest, ThePickerFillsFileTitleAndFormAndRemembersTheFolder) {
    struct Caso {
        const char* nome;
        QString file;
        QString formPrima, titlPrima;
        QString form, titl;
    };
    const Caso casi[] = {
        {"picture", "F/Nonno.jpg", "", "", "jpg", "Nonno"},
        {"no dot", "G/Nonno", "", "", "Nonno", ""},
        {"only a leading dot", "G/.profile", "", "", "profile", ""},
        {"fields kept", "G/Zia.png", "JPEG", "La zia", "JPEG", "La zia"},
    };
    CartellaDati = cartella.path();
    QString cartellaAttesa = CartellaDati + "/Oggetti/";
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString percorso = file(c.file);
        auto f = apri();
        f->Text1[fmObje::kForm]->setText(c.formPrima);
        f->Text1[fmObje::kTitl]->setText(c.titlPrima);
        ui->files.clear();
        ui->fileAnswers = {percorso};
        f->Command3->click();
        ASSERT_EQ(ui->files.size(), 1);
        EXPECT_EQ(ui->files[0].folder, cartellaAttesa);
        // The first pick starts in the data folder's own "Oggetti", made when missing.
        EXPECT_TRUE(QDir(cartellaAttesa).exists());
        EXPECT_EQ(ui->files[0].title, VocStr(295));
        EXPECT_EQ(f->Text1[fmObje::kFile]->text(), percorso);
        EXPECT_EQ(f->Text1[fmObje::kForm]->text(), c.form);
        EXPECT_EQ(f->Text1[fmObje::kTitl]->text(), c.titl);
        EXPECT_EQ(f->Flag(fmObje::kFile), 1);
        cartellaAttesa = QFileInfo(percorso).path() + "/";
        EXPECT_EQ(CartellaOggettiSessione, cartellaAttesa);
    }
    // A cancelled pick or a name that is not there changes nothing.
    auto f = apri();
    ui->fileAnswers = {QString(), cartella.filePath("F/manca.jpg")};
    f->Command3->click();
    f->Command3->click();
    EXPECT_EQ(f->Text1[fmObje::kFile]->text(), "");
    EXPECT_EQ(CartellaOggettiSessione, cartellaAttesa);
}

TEST_F(OggettoTest, APickedPictureIsPreviewedAndZoomed) {
    const QString foto = immagine("F/Nonno.png");
    const QString documento = file("F/lettera.odt", "non un'immagine");
    auto f = apri();
    ui->fileAnswers = {foto};
    f->Command3->click();
    EXPECT_TRUE(f->WebBrowser1->Immagine());
    EXPECT_EQ(f->WebBrowser1->DimensioneMostrata(), QSize(40, 20));
    f->VScroll1->setValue(200);
    EXPECT_EQ(f->WebBrowser1->DimensioneMostrata(), QSize(80, 40));
    f->VScroll1->setValue(1);   // below the range: 5 percent
    EXPECT_EQ(f->VScroll1->value(), 5);
    // Typing does not change the preview; a picked file the viewer cannot draw shows
    // its icon and name.
    f->Text1[fmObje::kFile]->setText(documento);
    EXPECT_EQ(f->WebBrowser1->File(), foto);
    ui->fileAnswers = {documento};
    f->Command3->click();
    EXPECT_FALSE(f->WebBrowser1->Immagine());
    EXPECT_EQ(f->WebBrowser1->NomeMostrato(), "lettera.odt");
}

// ---- Outside programs ----------------------------------------------------------------------

TEST_F(OggettoTest, AProgramButtonAsksForItsProgramOnceThenStartsItWithTheFile) {
    AmbienteDesktop desktop;
    const QString programma = file("bin/visore");
    QFile::setPermissions(programma, QFile::permissions(programma) | QFileDevice::ExeOwner);
    auto f = apri();
    const QString foto = "/tmp/Foto di \"nonna\" d'estate.jpg";
    f->Text1[fmObje::kFile]->setText(foto);
    const qint64 disegno = f->Command4[0]->icon().cacheKey();
    ui->fileAnswers = {programma};
    f->Command4[0]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
    EXPECT_EQ(ParametroMessaggio[1], "");
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_EQ(ui->files[0].title, VocStr(284));
    EXPECT_TRUE(desktop.avviati.isEmpty());   // not opened in the same click
    EXPECT_EQ(ElaboratoreTesti1, programma);
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "edi1"), programma);
    EXPECT_NE(f->Command4[0]->icon().cacheKey(), disegno);
    f->Command4[0]->click();
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{programma, foto}));
    EXPECT_EQ(ui->messages.size(), 1);
    // A cancelled chooser changes nothing.
    ui->messages.clear();
    f->Command4[5]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
    EXPECT_EQ(ElaboratoreMultimediale2, "");
    EXPECT_EQ(registry::GetSetting(AppImpostazioni, SezioneGenerale, "edm2"), "");
}

TEST_F(OggettoTest, TheDefaultButtonRefusesProgramsAndPassesAddressesToTheDesktop) {
    AmbienteDesktop desktop;
    const QString script = file("F/apri.sh", "#!/bin/sh\necho x\n");
    const QString eseguibile = file("F/foto.jpg");
    QFile::setPermissions(eseguibile, QFile::permissions(eseguibile) | QFileDevice::ExeOwner);
    const QString voce = file("F/avvia.desktop", "[Desktop Entry]\nType=Application\nExec=/bin/true\n");
    auto f = apri();
    for (const QString& p : {script, eseguibile, voce}) {
        SCOPED_TRACE(p.toStdString());
        ui->messages.clear();
        f->Text1[fmObje::kFile]->setText(p);
        f->Command4[6]->click();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{10780});
    }
    EXPECT_TRUE(desktop.avviati.isEmpty());
    ui->messages.clear();
    f->Text1[fmObje::kFile]->setText("HTTP://example.org");
    f->Command4[6]->click();
    EXPECT_TRUE(ui->messages.isEmpty());
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"xdg-open", "HTTP://example.org"}));
    // A missing file: message 57 and nothing opened.
    f->Text1[fmObje::kFile]->setText(cartella.filePath("manca.jpg"));
    f->Command4[6]->click();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{57});
    EXPECT_EQ(desktop.avviati.size(), 1);
}

TEST_F(OggettoTest, LoadingAnAddressFetchesNothing) {
    AmbienteDesktop desktop;
    Riga("O3", "FILE", 10000000, {}, QVariant(), "mailto:zia@example.org");
    auto f = apri("O3");
    EXPECT_EQ(f->Text1[fmObje::kFile]->text(), "mailto:zia@example.org");
    EXPECT_EQ(f->WebBrowser1->File(), "");
    EXPECT_TRUE(desktop.avviati.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
}

}  // namespace
