#include "dates/Calendari.h"
#include "dates/Condivise.h"
#include "dates/NomiDate.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/desktop/Processi.h"
#include "platform/rtf/Rtf.h"
#include "platform/vb/Vb.h"
#include "reports/Cronologia.h"
#include "reports/RelazioneRecord.h"
#include "shell/ComandiMenu.h"
#include "shell/Condivise.h"
#include "shell/MenuAlbero.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/reports/fmOggi.h"
#include "ui/reports/fmRelArc.h"
#include "ui/reports/fmRelazione.h"
#include "ui/reports/widgets/ApriRelazioni.h"
#include "ui/shell/mdiDomo.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/FinestraElenco.h"
#include "windows/Condivise.h"
#include "windows/FinestreRelazione.h"
#include "windows/RigheSelettore.h"
#include "windows/TestoRelazione.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextTable>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QDateTime>
#include <QTimer>
#include <QtTest/QTest>

using namespace stirpo;
using namespace stirpo::test;

namespace {

const QString CRLF = QStringLiteral("\r\n");

// The main window's menus as the report window reaches them.
class MenuFinto : public MenuDomo {
public:
    QMap<QString, bool> abilitate;
    QStringList popup;
    int barraStato = 0;
    static QString k(const QString& m, int i) { return QStringLiteral("%1 %2").arg(m).arg(i); }
    bool VoceAbilitata(const QString& m, int i) const override { return abilitate.value(k(m, i)); }
    void AbilitaVoce(const QString& m, int i, bool a) override { abilitate[k(m, i)] = a; }
    bool VoceSpuntata(const QString&, int) const override { return false; }
    void SpuntaVoce(const QString&, int, bool) override {}
    std::optional<EsitoMenu> MostraPopup(const QString& menu, const QString& finestra) override {
        popup << menu + " " + finestra;
        return std::nullopt;
    }
    int NodiArchivio() const override { return 0; }
    void RimuoviNodoArchivio() override {}
    bool PulsantePremuto(int) const override { return false; }
    void ImpostaPulsante(int, bool, int) override {}
    void AggiornaBarraStato() override { ++barraStato; }
};

class FinestraRelazioneTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        CollegaRelazioni();
        MenuPrincipale = &menu;
        ModoDisposizione = 4;
    }
    void TearDown() override {
        for (int r = 0; r < FinestreRelazione.Righe(); ++r)
            if (auto* f = dynamic_cast<fmRelazione*>(FinestreRelazione.Finestra(r))) delete f;
        MenuPrincipale = nullptr;
        StoreFixture::TearDown();
    }
    fmRelazione* attiva() { return dynamic_cast<fmRelazione*>(RelazioneAttiva()); }
    MenuFinto menu;
};

TEST_F(FinestraRelazioneTest, OpeningTakesTheFirstFreeRowAndCaptionsTheWindow) {
    ApriFinestraRelazione(11, QString());
    fmRelazione* a = attiva();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->Riga(), 0);
    EXPECT_EQ(a->windowTitle(), "1 - " + VocStr(122) + " - " + ArchivioCorrente);
    EXPECT_EQ(a->property("Tag").toInt(), 0);
    EXPECT_EQ(FinestraInCostruzione, 0);
    EXPECT_EQ(TipoFinestraAttiva, 3);
    ApriFinestraRelazione(9, "/x/y.rdb");
    fmRelazione* b = attiva();
    ASSERT_TRUE(b);
    EXPECT_EQ(b->Riga(), 1);
    EXPECT_EQ(b->windowTitle(), "2 - RDB " + VocStr(105) + " - /x/y.rdb");
    a->close();
    QApplication::processEvents();
    EXPECT_FALSE(FinestreRelazione.InUso(0));
    ApriFinestraRelazione(11, QString());
    EXPECT_EQ(attiva()->Riga(), 0);
    EXPECT_TRUE(attiva()->Documento()->isEmpty());
}

TEST_F(FinestraRelazioneTest, TheWindowWritesHeadingsAndFitsItsTextBox) {
    ApriFinestraRelazione(11, QString());
    fmRelazione* f = attiva();
    f->resize(600, 400);
    QApplication::processEvents();
    AggiungiRiga(CRLF, 22, 0, 0);
    EXPECT_TRUE(f->Documento()->isEmpty());
    AggiungiRiga(CRLF + "Titolo" + CRLF, 22, 0, 0);
    AggiungiRiga("Sinistra" + CRLF, 16, 300, -2);
    const QTextBlock t = f->Documento()->findBlock(1);
    EXPECT_EQ(t.text(), "Titolo");
    EXPECT_EQ(t.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlock s = t.next();
    EXPECT_EQ(s.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_GT(f->MargineDestro(), 0);
    EXPECT_LT(f->RichTextBox1->width(), f->width());
    EXPECT_GT(f->RichTextBox1->x(), 0);
}

TEST_F(FinestraRelazioneTest, ARightClickOnACodeOffersCercaElseTheProgramsMenu) {
    ApriFinestraRelazione(11, QString());
    fmRelazione* f = attiva();
    f->show();
    f->InserisciTesto("vedi i12 e F3 e X12 e I e Iab\r\n");
    auto seleziona = [f](const QString& parola) {
        const int p = int(f->Documento()->toPlainText().indexOf(parola));
        QTextCursor c(f->Documento());
        c.setPosition(p);
        c.setPosition(p + int(parola.size()), QTextCursor::KeepAnchor);
        f->RichTextBox1->setTextCursor(c);
    };
    seleziona(" i12 ");
    QTest::mouseClick(f->RichTextBox1->viewport(), Qt::RightButton);
    EXPECT_EQ(menu.popup.value(0), "Cerca fmRelazione");
    for (int i = 1; i <= 4; ++i) EXPECT_TRUE(menu.abilitate.value(MenuFinto::k("mnuCerca", i))) << i;
    EXPECT_FALSE(menu.abilitate.value(MenuFinto::k("mnuCerca", 7)));
    seleziona("F3");
    QTest::keyClick(f->RichTextBox1, Qt::Key_F8);
    EXPECT_EQ(menu.popup.value(1), "Cerca fmRelazione");
    for (int i = 1; i <= 3; ++i) EXPECT_FALSE(menu.abilitate.value(MenuFinto::k("mnuCerca", i))) << i;
    EXPECT_TRUE(menu.abilitate.value(MenuFinto::k("mnuCerca", 4)));
    int n = 2;
    for (const QString& parola : {QString("X12"), QString(" I "), QString("Iab")}) {
        seleziona(parola);
        QTest::keyClick(f->RichTextBox1, Qt::Key_F8);
        EXPECT_EQ(menu.popup.value(n++), "mnuStampa fmRelazione") << parola.toStdString();
    }
    // F8 with a modifier is an ordinary key.
    QTest::keyClick(f->RichTextBox1, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(menu.popup.size(), n);
}

TEST_F(FinestraRelazioneTest, F1ShowsTheKindsHelpPage) {
    ApriFinestraRelazione(11, QString());
    fmRelazione* f = attiva();
    f->show();
    MostraGuida("fmIniVel.htm");
    const QString prima = fmGuida::Istanza()->PaginaCorrente();
    QTest::keyClick(f->RichTextBox1, Qt::Key_F1);
    EXPECT_NE(fmGuida::Istanza()->PaginaCorrente(), prima);
    EXPECT_TRUE(fmGuida::Istanza()->PaginaCorrente().endsWith(GuidaRelazione(11), Qt::CaseInsensitive));
    // A kind outside the table has no page: F1 leaves the help where it was.
    ApriFinestraRelazione(40, QString());
    MostraGuida("fmIniVel.htm");
    const QString ancora = fmGuida::Istanza()->PaginaCorrente();
    QTest::keyClick(attiva()->RichTextBox1, Qt::Key_F1);
    EXPECT_EQ(fmGuida::Istanza()->PaginaCorrente(), ancora);
    fmGuida::Istanza()->close();
}

TEST_F(FinestraRelazioneTest, AWindowWhoseArchiveWasDeletedClosesAtItsNextFocusButTheChecksStay) {
    const QString archivio = ArchivioCorrente;
    ApriFinestraRelazione(11, QString());
    QPointer<fmRelazione> info = attiva();
    ApriFinestraRelazione(8, "/tmp/x.ged");
    QPointer<fmRelazione> gedcom = attiva();
    ApriFinestraRelazione(9, QString());
    QPointer<fmRelazione> rdb = attiva();
    DbArchivio.reset();
    ASSERT_TRUE(QFile::remove(archivio));
    for (fmRelazione* f : {info.data(), gedcom.data(), rdb.data()}) {
        QFocusEvent fuoco(QEvent::FocusIn);
        QApplication::sendEvent(f->RichTextBox1, &fuoco);
    }
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(info.isNull());
    EXPECT_FALSE(gedcom.isNull());
    EXPECT_FALSE(rdb.isNull());
    EXPECT_FALSE(FinestreRelazione.InUso(0));
    EXPECT_TRUE(FinestreRelazione.InUso(1));
}

TEST_F(FinestraRelazioneTest, TheRecordMenuAndTheGedcomCheckReachTheWindows) {
    DbArchivio->Execute("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I12', 'Ugo /Blu/', 'M')");
    Seleziona("I12");
    Servizi().ApriFinestraRelazione(11, QString());
    Servizi().RelazioneLegami(IdCorrente);
    ASSERT_TRUE(attiva());
    EXPECT_TRUE(attiva()->Documento()->toPlainText().contains("Ugo /Blu/ (I12)"));
    Servizi().MostraRelazioneGedcom(8, "/tmp/x.ged", {{true, 16, "Controllo" + CRLF}, {false, 10, "riga" + CRLF}});
    EXPECT_EQ(FinestreRelazione.Voce(IndiceRelazione)->campi.guida, GuidaRelazione(8));
    EXPECT_EQ(attiva()->Documento()->toPlainText(), "Controllo\nriga\n");
}

TEST_F(FinestraRelazioneTest, TheProgramsMenuSavesTheActiveReportAsRtf) {
    ApriFinestraRelazione(11, QString());
    AggiungiRiga("Relazione" + CRLF, 22, 0, 0);
    ElaboratoreTestiScelto = "/usr/bin/elaboratore";
    QStringList avviati;
    auto prima = desktop::SetStarter([&](const QString& p, const QStringList& a) {
        avviati << p << a;
        return true;
    });
    mnuStampaFn(1);
    desktop::SetStarter(prima);
    ASSERT_EQ(avviati.size(), 2);
    EXPECT_EQ(avviati[0], "/usr/bin/elaboratore");
    EXPECT_TRUE(avviati[1].startsWith(CartellaDati + "/Testi/"));
    QFile f(avviati[1]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray rtf = f.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\fs44"));
    EXPECT_TRUE(rtf.contains("Relazione"));
    ElaboratoreTestiScelto->clear();
}

TEST_F(FinestraRelazioneTest, AppendedTextKeepsTheCaretsFormatAndTheWindowShowsTheProgramsPicture) {
    ApriFinestraRelazione(11, QString());
    fmRelazione* f = attiva();
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->windowIcon().isNull());
    EXPECT_EQ(f->windowIcon().pixmap(32, 32).toImage(), ImmagineGedIL(25).pixmap(32, 32).toImage());
    AggiungiRiga("Titolo" + CRLF + CRLF, 22, 0, 0);
    // A listing's lines: the caret set to the body's style, then the text appended.
    QTextCursor c(f->Documento());
    c.movePosition(QTextCursor::End);
    StileCorpo(c);
    f->ImpostaSelezione(c);
    f->InserisciTesto("riga uno");
    QTextCursor letto(f->Documento());
    letto.movePosition(QTextCursor::End);
    EXPECT_EQ(letto.charFormat().fontPointSize(), 10);
    EXPECT_EQ(letto.block().text(), "riga uno");
    // The heading keeps its size.
    EXPECT_EQ(f->Documento()->begin().begin().fragment().charFormat().fontPointSize(), 22);
}

}  // namespace

TEST_F(FinestraRelazioneTest, TheProgramFillsWithoutAnUndoStackAndTheUsersEditingIsUndone) {
    ApriFinestraRelazione(17, QString());
    fmRelazione* f = attiva();
    ASSERT_TRUE(f);
    for (int i = 0; i < 2000; ++i) AggiungiRiga(QStringLiteral("Riga %1").arg(i) + CRLF, 10, 0, -2);
    // Nothing the program wrote can be undone, and nothing of it was kept for that.
    EXPECT_FALSE(f->Documento()->isUndoAvailable());
    EXPECT_EQ(f->Documento()->availableUndoSteps(), 0);
    EXPECT_GE(f->Documento()->blockCount(), 2000);
    // The user's own typing is.
    f->RichTextBox1->setFocus();
    f->RichTextBox1->moveCursor(QTextCursor::End);
    QTest::keyClicks(f->RichTextBox1, "abc");
    EXPECT_TRUE(f->Documento()->isUndoAvailable());
    f->RichTextBox1->undo();
    EXPECT_GE(f->Documento()->blockCount(), 2000);
    EXPECT_FALSE(f->Documento()->toPlainText().endsWith("abc"));
}

// The individual sheets fill each window's document away from its text box, which holds
// still and read-only meanwhile (no layout and no painting per line: that cost a whole
// archive's sheets 30 times the report's own time), and show it whole at the end; a run
// longer than the 150000 characters that once ended a window stays in the one window.
TEST_F(FinestraRelazioneTest, TheSheetsFillEachWindowAwayFromItsBoxAndShowItWhole) {
    struct Caso {
        int primo, persone;
        int nota;         // characters of each person's note
        int finestre;
    } casi[] = {{1, 3, 10, 1}, {101, 40, 4000, 1}};
    int archivio = 0;     // the persons of the archive so far
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.persone);
        archivio += c.persone;
        for (int i = c.primo; i < c.primo + c.persone; ++i) {
            const QString id = QStringLiteral("I%1").arg(i);
            Persona(id, QStringLiteral("Persona%1 /Prova/").arg(i), "M");
            Riga(id, "NOTE", 20000000, "", QString(), QString(c.nota, QLatin1Char('n')));
        }
        const RelazioneTenuta schede = ApriFinestraRelazione(17, QString());
        fmRelazione* prima = attiva();
        ASSERT_TRUE(prima);
        int cambi = 0;
        QObject::connect(prima->RichTextBox1->document(), &QTextDocument::contentsChange,
                         [&cambi](int, int, int) { ++cambi; });
        // What the boxes show while the sheets are written.
        int durante = 0, ferme = 0;
        Servizi().AvanzamentoRelazione = [&](const QString&) {
            fmRelazione* f = attiva();
            if (!f) return;
            ++durante;
            if (f->RichTextBox1->isReadOnly() && f->Documento() != f->RichTextBox1->document() &&
                f->RichTextBox1->document()->isEmpty())
                ++ferme;
        };
        SchedeIndividuiRiempi(schede, OrdineSchede::Codice);
        Servizi().AvanzamentoRelazione = {};
        EXPECT_EQ(durante, archivio);
        EXPECT_EQ(ferme, archivio);
        EXPECT_EQ(cambi, 0);
        QString tutto;
        int finestre = 0;
        for (int r = 0; r < FinestreRelazione.Righe(); ++r) {
            auto* f = dynamic_cast<fmRelazione*>(FinestreRelazione.Finestra(r));
            if (!f) continue;
            ++finestre;
            EXPECT_FALSE(f->InRiempimento());
            EXPECT_FALSE(f->RichTextBox1->isReadOnly());
            EXPECT_EQ(f->Documento(), f->RichTextBox1->document());
            EXPECT_FALSE(f->Documento()->isUndoAvailable());
            tutto += f->RichTextBox1->toPlainText();
        }
        EXPECT_EQ(finestre, c.finestre);
        for (int i = c.primo; i < c.primo + c.persone; ++i)
            EXPECT_TRUE(tutto.contains(QStringLiteral("Persona%1 /Prova/ I%1 M").arg(i))) << i;
        // The caret stays at the end for what is written next.
        fmRelazione* ultima = attiva();
        ASSERT_TRUE(ultima);
        ultima->InserisciTesto("coda");
        EXPECT_TRUE(ultima->RichTextBox1->toPlainText().endsWith("coda"));
        for (int r = 0; r < FinestreRelazione.Righe(); ++r)
            if (auto* f = dynamic_cast<fmRelazione*>(FinestreRelazione.Finestra(r))) delete f;
    }
}

static QByteArray leggiFile(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A list copied into a report is a table of fixed columns: a long name wraps inside its
// cell and the columns after it stand where they stand on every other row.
TEST_F(FinestraRelazioneTest, AListCopiedIntoAReportKeepsItsColumnsWhateverTheNamesLength) {
    ElencoFinto persone;
    persone.archivio = ArchivioCorrente;
    persone.riga("I1", {"Mario ", "Rossi/", "I1", "M", ""});
    persone.riga("I2", {QStringLiteral("Giovanni Battista ").repeated(6), "Della Valle Lunga/", "I2", "M", ""});
    ElencoIndividui = &persone;
    // The persons list shown and activated, on the window stack.
    ElencoInVista(9);
    IntestaSelettore(9);
    VocePila v{Elenco(TipoRecord::Indi), true};
    v.tipoRecord = 9;
    PilaFinestre.push_back(v);
    EditorInCorso = true;
    ApriFinestraRelazione(16, QString());
    fmRelazione* f = attiva();
    ASSERT_TRUE(f);
    ListaInTesto();
    EXPECT_FALSE(f->InRiempimento());
    QTextDocument* d = f->RichTextBox1->document();
    QTextTable* t = nullptr;
    for (QTextFrame* fr : d->rootFrame()->childFrames())
        if (auto* tt = qobject_cast<QTextTable*>(fr)) t = tt;
    ASSERT_TRUE(t);
    ASSERT_EQ(t->rows(), 3);
    const auto blocco = [t](int r, int c) { return t->cellAt(r, c).firstCursorPosition().block(); };
    QAbstractTextDocumentLayout* disposizione = d->documentLayout();
    for (int c = 1; c < 5; ++c) {
        const QRectF corto = disposizione->blockBoundingRect(blocco(1, c));
        const QRectF lungo = disposizione->blockBoundingRect(blocco(2, c));
        EXPECT_DOUBLE_EQ(corto.left(), lungo.left()) << c;
        EXPECT_DOUBLE_EQ(disposizione->blockBoundingRect(blocco(0, c)).left(), corto.left()) << c;
    }
    disposizione->blockBoundingRect(blocco(2, 0));
    EXPECT_GT(blocco(2, 0).layout()->lineCount(), 1);
    EXPECT_EQ(blocco(1, 0).layout()->lineCount(), 1);
    EXPECT_EQ(blocco(2, 1).text(), "Della Valle Lunga");
    PilaFinestre.clear();
    EditorInCorso = false;
    ElencoIndividui = nullptr;
    StatoElenchi[9] = 0;
}

// A run over many persons opens one report window holding every sheet, whatever the
// length of the report: the sheets written leave the document a page at a time while it
// runs, and the window shows them and saves them all.
TEST_F(FinestraRelazioneTest, ARunOverManyPersonsOpensOneWindowHoldingAllSheets) {
    constexpr int kPersone = 60;
    for (int i = 1; i <= kPersone; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        Persona(id, QStringLiteral("Persona%1 /Prova/").arg(i), "F");
        Riga(id, "NOTE", 10000000, "", QString(), QString(4000, QLatin1Char('n')));
        Riga(id, "OCCU", 20000000, "", QStringLiteral("Mestiere %1").arg(i));
    }
    const qsizetype pagina = ParagrafiPerPagina;
    struct Ripristina {
        qsizetype p;
        ~Ripristina() { ParagrafiPerPagina = p; }
    } ripristina{pagina};
    ParagrafiPerPagina = 25;
    {
        fmRelArc d;
        d.Option1[4]->click();   // individual sheets
        d.Option1[2]->click();   // by ID number
        d.Command1->click();
    }
    int finestre = 0;
    fmRelazione* f = nullptr;
    for (int r = 0; r < FinestreRelazione.Righe(); ++r)
        if (FinestreRelazione.InUso(r)) {
            ++finestre;
            f = dynamic_cast<fmRelazione*>(FinestreRelazione.Finestra(r));
        }
    ASSERT_EQ(finestre, 1);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "1 - " + VocStr(760) + " - " + ArchivioCorrente);
    // Shown a page at a time: the rest waits outside the box's document.
    EXPECT_FALSE(f->InRiempimento());
    EXPECT_EQ(f->RichTextBox1->document()->blockCount(), 25);
    EXPECT_GT(f->ParagrafiNonMostrati(), 0);
    const QByteArray salvato = leggiFile(SalvaCopiaRelazione(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30))));
    const QString testo = f->Documento()->toPlainText();
    EXPECT_GT(testo.size(), 240000);
    qsizetype prima = -1;
    for (int i = 1; i <= kPersone; ++i) {
        const QString testa = QStringLiteral("Persona%1 /Prova/ I%1 F").arg(i);
        const qsizetype dove = testo.indexOf(testa);
        EXPECT_GT(dove, prima) << i;   // each sheet once, in the order of the IDs
        EXPECT_EQ(testo.count(testa), 1) << i;
        EXPECT_TRUE(testo.contains(QStringLiteral("Mestiere %1\n").arg(i))) << i;
        EXPECT_TRUE(salvato.contains(QStringLiteral("Persona%1 /Prova/ I%1 F").arg(i).toLatin1())) << i;
        prima = dove;
    }
    EXPECT_EQ(testo.count(QString(54, QLatin1Char('_'))), kPersone);
}

// A report longer than a page keeps the paragraphs it has written out of the window's
// document while it runs; the box then shows the first page, the next one when the end of
// what it shows comes into view, and all of it to whoever asks for its document; saved,
// it is the file of the same report written whole into the box.
TEST_F(FinestraRelazioneTest, ALongReportIsShownAPageAtATimeAndSavedWhole) {
    for (int i = 1; i <= 30; ++i) {
        const QString id = QStringLiteral("I%1").arg(i);
        Persona(id, QStringLiteral("Persona%1 /Prova/").arg(i), i % 2 ? "M" : "F");
        Riga(id, "BIRT", 10000000);
        Riga(id, "PLAC", 10100000, "", QStringLiteral("Roma %1").arg(i));
        Riga(QStringLiteral("N%1").arg(i), "NOTE", 10000000, "", QString(), QStringLiteral("nota %1").arg(i));
    }
    std::array<quint8, 11> tipi;
    tipi.fill(1);
    const qsizetype pagina = ParagrafiPerPagina;
    struct Ripristina {
        qsizetype p;
        ~Ripristina() {
            ParagrafiPerPagina = p;
            Servizi().AvanzamentoRelazione = {};
        }
    } ripristina{pagina};
    const QDateTime quando(QDate(2024, 3, 5), QTime(10, 20, 30));

    // Pages larger than the report: all of it goes into the box, as it always did.
    ParagrafiPerPagina = 100000;
    ApriFinestraRelazione(1, QString());
    fmRelazione* intera = attiva();
    ASSERT_TRUE(intera);
    RelazioneRecord(tipi, 0, false, QString());
    EXPECT_EQ(intera->ParagrafiNonMostrati(), 0);
    const QString testoAtteso = intera->RichTextBox1->toPlainText();
    const QByteArray atteso = leggiFile(SalvaCopiaRelazione(quando));
    ASSERT_TRUE(atteso.startsWith("{\\rtf1"));
    const int paragrafi = intera->RichTextBox1->document()->blockCount();
    ASSERT_GT(paragrafi, 4 * 25);

    ParagrafiPerPagina = 25;
    ApriFinestraRelazione(1, QString());
    fmRelazione* f = attiva();
    ASSERT_TRUE(f);
    ASSERT_NE(f, intera);
    f->show();
    int massimo = 0, richieste = 0;
    Servizi().AvanzamentoRelazione = [&](const QString&) {
        ++richieste;
        if (f->InRiempimento()) massimo = std::max(massimo, f->Documento()->blockCount());
    };
    RelazioneRecord(tipi, 0, false, QString());
    EXPECT_GT(richieste, 0);
    // The document being written never held much more than a page.
    EXPECT_LE(massimo, 25 + 8);
    EXPECT_FALSE(f->InRiempimento());
    EXPECT_FALSE(f->RichTextBox1->isReadOnly());
    QTextDocument* mostrato = f->RichTextBox1->document();
    EXPECT_EQ(mostrato->blockCount(), 25);
    EXPECT_EQ(f->ParagrafiNonMostrati(), paragrafi - 25);
    EXPECT_TRUE(testoAtteso.startsWith(mostrato->toPlainText() + "\n"));
    EXPECT_FALSE(mostrato->isUndoAvailable());

    // Saved whole without taking the rest into the box.
    EXPECT_TRUE(leggiFile(SalvaCopiaRelazione(quando.addSecs(1))) == atteso);
    EXPECT_EQ(mostrato->blockCount(), 25);

    // The end of what is shown comes into view: the next page goes in.
    QApplication::processEvents();
    QScrollBar* barra = f->RichTextBox1->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    barra->setValue(barra->maximum());
    EXPECT_EQ(mostrato->blockCount(), 50);
    EXPECT_EQ(f->ParagrafiNonMostrati(), paragrafi - 50);
    EXPECT_FALSE(mostrato->isUndoAvailable());

    // Asked for, the document is the whole report, the caret at its end.
    EXPECT_EQ(f->Documento()->toPlainText(), testoAtteso);
    EXPECT_EQ(f->ParagrafiNonMostrati(), 0);
    EXPECT_EQ(f->Selezione().position(), f->Documento()->characterCount() - 1);
    EXPECT_TRUE(leggiFile(SalvaCopiaRelazione(quando.addSecs(2))) == atteso);

    // A second report into each window while the first is still shown in part goes after
    // the whole of it.
    RelazioneRecord(tipi, 0, false, QString());
    const qsizetype restanti = f->ParagrafiNonMostrati();
    RelazioneRecord(tipi, 0, false, QString());
    EXPECT_GT(f->ParagrafiNonMostrati(), 0);
    AggiungiRiga("Fine" + CRLF, 18, 0, 0);
    EXPECT_GT(restanti, 0);
    // The next reports go into the first window, as if it had been made for them.
    RelazioneInScrittura = RelazioneTenuta(FinestreRelazione, intera->Riga());
    ParagrafiPerPagina = 100000;
    RelazioneRecord(tipi, 0, false, QString());
    RelazioneRecord(tipi, 0, false, QString());
    AggiungiRiga("Fine" + CRLF, 18, 0, 0);
    EXPECT_EQ(f->Documento()->toPlainText(), intera->RichTextBox1->toPlainText());
    EXPECT_TRUE(rtf::InRtf(*f->Documento()) == rtf::InRtf(*intera->RichTextBox1->document()));
}

namespace {

// A chronology made in a calendar other than the display one: its dates are in the
// calendar chosen in the dialog, and the report's status line names that one, not the
// display calendar of the moment.
TEST_F(FinestraRelazioneTest, AChronologyNamesTheCalendarItWasMadeIn) {
    const quint8 prima = CalendarioCorrente;
    DbArchivio->Execute(QStringLiteral("INSERT INTO Individuo (IndiId, Nome, Sesso) VALUES ('I1', 'Nato', 'M')"));
    const double giorno = vb::DateSerial(1950, 6, 15);
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey) VALUES ('I1', 'BIRT', 'I1', 1)"));
    DbArchivio->Execute(QStringLiteral("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagData1) "
                                       "VALUES ('I1', 'DATE', '1', 2, '!!/$$', ?)"),
                        {giorno});
    const auto nome = [](int calendario) { return VocStr(174 + calendario).remove(QLatin1Char('&')); };
    struct Caso {
        quint8 mostrato;   // the display calendar
        int scelto;        // the calendar picked in the dialog
    } casi[] = {{0, 3}, {0, 4}, {3, 0}};
    for (const Caso& k : casi) {
        SCOPED_TRACE(k.scelto);
        CalendarioCorrente = k.mostrato;
        fmOggi d;
        d.show();
        QTest::mouseClick(d.List1->viewport(), Qt::LeftButton, {},
                          d.List1->visualItemRect(d.List1->item(k.scelto)).center());
        ASSERT_EQ(d.Calendario(), k.scelto);
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        fmRelazione* r = attiva();
        ASSERT_TRUE(r);
        const DataCalendarioRec data = DataInCalendario(k.scelto, giorno);
        if (k.scelto != 0) {
            ASSERT_TRUE(data.Valida);
            EXPECT_TRUE(r->RichTextBox1->toPlainText().contains(NomeMese(k.scelto, data.Mese, false, false)));
        }
        EXPECT_EQ(r->Calendario(), k.scelto);
        EXPECT_TRUE(r->Label1->text().contains(nome(k.scelto))) << r->Label1->text().toStdString();
        EXPECT_FALSE(r->Label1->text().contains(nome(k.mostrato))) << r->Label1->text().toStdString();
        // The language switched: still the calendar it was made in.
        r->Ritraduci();
        EXPECT_TRUE(r->Label1->text().contains(nome(k.scelto)));
        r->close();
        QApplication::processEvents();
    }
    CalendarioCorrente = prima;
}

}  // namespace
