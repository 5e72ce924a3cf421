#include "files/RiparaArchivio.h"
#include "gedcom/Ansel.h"
#include "gedcom/Condivise.h"
#include "gedcom/GedcomControlla.h"
#include "gedcom/GedcomFinestre.h"
#include "gedcom/GedcomImporta.h"
#include "store/Condivise.h"
#include "store/LavoroLungo.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/GedcomProva.h"
#include "support/OrologioProva.h"
#include "support/RigheProva.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Importazione : public GedcomFixture {
protected:
    qint64 individui() { return Conta("SELECT COUNT(*) FROM Individuo"); }
    // Families are records of Dati rows under F IDs.
    qint64 famiglie() { return Conta("SELECT COUNT(DISTINCT TagIndiId) FROM Dati WHERE TagIndiId LIKE 'F%'"); }
};

// Sets the abort flag at its n-th turn of the window system, as the progress window's
// "Interrompi" would while the import yields.
class PresenterInterruttore : public ScriptedPresenter {
public:
    explicit PresenterInterruttore(int dopo) : dopo_(dopo) {}
    void yield() override {
        if (++yields == dopo_) Interruzione = 1;
    }

private:
    int dopo_;
};

}  // namespace

// Every sample file but the UTF-16 one gives the individuals and families it holds, in
// an archive whose check finds nothing to repair.
TEST_F(Importazione, EverySampleFileGivesItsIndividualsAndFamilies) {
    const QStringList file = QDir(GedcomSample(QString())).entryList({"*.ged", "*.GED"}, QDir::Files, QDir::Name);
    ASSERT_GE(file.size(), 11);
    for (const QString& nome : file) {
        if (nome == "555SAMPLE16LE.GED") continue;
        SCOPED_TRACE(nome.toStdString());
        archivio = apriArchivioNuovo(nome + ".rdb");
        ui->messages.clear();
        importa(GedcomSample(nome));
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{2});
        EXPECT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(individui(), ContaRecordGedcom(GedcomSample(nome), "INDI"));
        EXPECT_EQ(famiglie(), ContaRecordGedcom(GedcomSample(nome), "FAM"));
        EXPECT_EQ(LeggiContatore("NumIndividui"), individui());
        // The question before the commit says how many records of each kind came in.
        ASSERT_FALSE(ui->messages.isEmpty());
        const QString domanda = ui->messages[0].text;
        if (individui() > 0) EXPECT_TRUE(domanda.contains(QStringLiteral("INDI: %1").arg(individui()))) << domanda.toStdString();
        if (famiglie() > 0) EXPECT_TRUE(domanda.contains(QStringLiteral("FAM: %1").arg(famiglie())));
        bool trovato = false;
        const QString controllo = RiparaArchivio(true, trovato);
        EXPECT_FALSE(trovato) << controllo.toStdString();
        DbArchivio->Close();
    }
}

TEST_F(Importazione, Utf16FileIsRefusedAndNothingWritten) {
    const QByteArray prima = byteArchivio();
    importa(GedcomSample("555SAMPLE16LE.GED"));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{673});
    EXPECT_TRUE(ui->messages[0].text.contains("UTF-16/UCS-2 little endian"));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(byteArchivio(), prima);
}

// The first imported individual continues the archive's numbering; the counters grow
// by what was imported.
TEST_F(Importazione, IdsContinueTheArchiveCounters) {
    Contatore("NumIndividui", 7);
    Contatore("NumFamiglie", 2);
    importa(GedcomSample("bronte.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I7'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo WHERE IndiId = 'I6'"), 0);
    EXPECT_EQ(LeggiContatore("NumIndividui"), 7 + 14);
    EXPECT_EQ(LeggiContatore("NumFamiglie"), 2 + 4);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM RelConiugi WHERE FamConiugeId = 'F1'"), 0);
    EXPECT_EQ(ArchivioModificato, 1);
    EXPECT_EQ(DbArchivio->Scalar("PRAGMA temp_store").toInt(), 0);  // the engine's setting is put back
    // The progress window: the lines read, and the end.
    ASSERT_GE(ui->progressLog.size(), 3);
    EXPECT_TRUE(ui->progressLog.first().startsWith(VocStr(103)));
    EXPECT_TRUE(ui->progressLog[1].contains(VocStr(390) + "100 "));
    EXPECT_TRUE(ui->progressLog[ui->progressLog.size() - 2].contains(VocStr(559)));
    EXPECT_EQ(ui->progressLog.last(), "end");
}

TEST_F(Importazione, FirstPhaseAsksOnlyForAnArchiveWithData) {
    const QString file = GedcomSample("MINIMAL555.GED");
    // Only H0, M0 and C0: empty.
    importa(file, 6, "Primo");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{2});

    archivio = apriArchivioNuovo("Pieno.rdb");
    Persona("I0", "Anna /Rossi/");
    Contatore("NumIndividui", 1);
    ui->messages.clear();
    ui->messageAnswers = {7};
    QString f = file;
    GedImporta(12, f, archivio, false, "Primo");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{3});
    EXPECT_EQ(ui->messages[0].text.contains(archivio), true);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(individui(), 1);

    // Any other phase does not ask.
    ui->messages.clear();
    importa(file, 6, "Intermedio");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{2});
}

// After a confirmed import one message says what was written, kind by kind, and where
// the import's notes are; after a refused one, nothing.
TEST_F(Importazione, AConfirmedImportSaysWhatItWroteAndWhereItsNotesAre) {
    importa(GedcomSample("kennedy.ged"));
    ui->messages.clear();
    AvvisaImportazioneConclusa(archivio);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{20600});
    const QString testo = ui->messages[0].text;
    EXPECT_TRUE(testo.contains(archivio));
    EXPECT_TRUE(testo.contains(QStringLiteral("INDI: %1").arg(ContaRecordGedcom(GedcomSample("kennedy.ged"), "INDI"))))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("FAM: %1").arg(ContaRecordGedcom(GedcomSample("kennedy.ged"), "FAM"))));
    // The notes, when there are any, are in the report window named as the import.
    const bool note = !UltimaImportazioneGedcom().relazione.isEmpty();
    EXPECT_TRUE(note ? testo.contains("GEDCOM " + VocStr(103)) : testo.contains(VocStr(20602))) << testo.toStdString();

    archivio = apriArchivioNuovo("Rifiutato.rdb");
    importa(GedcomSample("kennedy.ged"), 7);
    ui->messages.clear();
    AvvisaImportazioneConclusa(archivio);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Importazione, RefusingTheFinalQuestionLeavesTheArchiveByteForByte) {
    const QByteArray prima = byteArchivio();
    importa(GedcomSample("kennedy.ged"), 7);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{2});
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_EQ(byteArchivio(), prima);
}

TEST_F(Importazione, AnAbortHalfWayLeavesTheArchiveUnchanged) {
    const QByteArray prima = byteArchivio();
    auto* p = new PresenterInterruttore(40);
    auto precedente = installPresenter(std::unique_ptr<Presenter>(p));
    importa(GedcomSample("royal92.ged"));
    const qint64 lette = UltimaImportazioneGedcom().righeLette;
    const QVector<int> messaggi = p->messageNumbers();
    installPresenter(std::move(precedente));

    EXPECT_TRUE(messaggi.isEmpty());  // no final question
    EXPECT_GT(lette, 1000);
    EXPECT_LT(lette, RigheFile(GedcomSample("royal92.ged")).size() / 2);
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(Interruzione, 0);
    EXPECT_EQ(byteArchivio(), prima);
}

// The import's progress and its turns of the window system follow the clock, not the
// lines: on a clock that stands still a file of 30,000 lines shows no more than one of
// 200 lines (its first and last state, the turns outside the reading); on one that moves
// 1 ms per line it shows one state per 100 lines and turns once per 50 lines.
TEST_F(Importazione, ProgressAndTurnsFollowTheClockNotTheLines) {
    ASSERT_GT(RigheFile(GedcomSample("royal92.ged")).size(), 30000);
    ImpostaOrologioLavori([] { return qint64(0); });
    QVector<qsizetype> avanzamenti;
    QVector<int> turni;
    for (const char* nome : {"bronte.ged", "royal92.ged"}) {
        archivio = apriArchivioNuovo(QString(nome) + ".rdb");
        ui->progressLog.clear();
        ui->yields = 0;
        importa(GedcomSample(nome));
        ASSERT_EQ(EsitoAnnullato, 0);
        avanzamenti << ui->progressLog.size();
        turni << ui->yields;
    }
    EXPECT_EQ(avanzamenti[1], avanzamenti[0]);
    EXPECT_EQ(turni[1], turni[0]);
    EXPECT_TRUE(ui->progressLog[ui->progressLog.size() - 2].contains(VocStr(559)));   // the last state

    archivio = apriArchivioNuovo("Secondo.rdb");
    ui->progressLog.clear();
    ui->yields = 0;
    ImpostaOrologioLavori(OrologioAPassi(1));
    importa(GedcomSample("royal92.ged"));
    ASSERT_EQ(EsitoAnnullato, 0);
    const qint64 lette = UltimaImportazioneGedcom().righeLette;
    EXPECT_NEAR(ui->progressLog.size(), lette / 100 + avanzamenti[0], 2);
    EXPECT_NEAR(ui->yields, lette / 50 + turni[0], 2);
}

// A flag left set by an earlier job does not stop the import before its first line.
TEST_F(Importazione, ALeftoverAbortFlagIsCleared) {
    Interruzione = 1;
    importa(GedcomSample("bronte.ged"));
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(individui(), 14);
}

// An error half-way (here a Dati column too small for a value that must fit it) rolls
// everything back and says so.
TEST_F(Importazione, AnErrorRollsBackWithAClearMessage) {
    DbArchivio->Execute("ALTER TABLE Dati ALTER COLUMN TagTipo TEXT(3);");
    const qint64 righe = Conta("SELECT COUNT(*) FROM Dati");
    importa(GedcomSample("bronte.ged"));
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(ui->messages[0].text.contains("GedImporta"));
    EXPECT_EQ(EsitoAnnullato, 1);
    EXPECT_EQ(ArchivioModificato, 0);
    EXPECT_EQ(individui(), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati"), righe);
    EXPECT_FALSE(LavoroInCorso.inCorso);
}

TEST_F(Importazione, AFileThatDoesNotBeginWithHeadIsRefusedBeforeAnythingIsWritten) {
    const QByteArray prima = byteArchivio();
    for (const char* nome : {"gedcom_non_gedcom.ged", "gedcom_senza_head.ged"}) {
        SCOPED_TRACE(nome);
        ui->messages.clear();
        importa(TestData(nome));
        ASSERT_EQ(ui->messageNumbers(), QVector<int>{1901});
        EXPECT_TRUE(ui->messages[0].text.contains(TestData(nome)));
        EXPECT_EQ(EsitoAnnullato, 1);
    }
    EXPECT_EQ(byteArchivio(), prima);
}

TEST_F(Importazione, ATruncatedFileImportsWhatItHoldsAndSaysSo) {
    importa(TestData("gedcom_troncato.ged"));
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(individui(), 2);
    EXPECT_TRUE(UltimaImportazioneGedcom().relazione.contains(VocStr(683)));
}

// While an import runs, a second import or a check is refused at once with the busy
// message naming the running import, and writes nothing.
TEST_F(Importazione, ABusyFlagCoversTheWholeImport) {
    bool occupato = false;
    qint64 individuiAllaSeconda = -1;
    QString controllo = "non chiamato";
    Servizi().MostraRelazioneGedcom = [&](int, const QString&, const QVector<BloccoRelazione>&) {
        occupato = LavoroInCorso.inCorso;
        const qint64 prima = individui();
        QString f = GedcomSample("bronte.ged"), a = archivio;
        GedImporta(12, f, a, false, QString());
        EXPECT_EQ(EsitoAnnullato, 1);
        individuiAllaSeconda = individui() - prima;
        QString g = GedcomSample("bronte.ged");
        controllo = GedControlla(true, g, true).value_or(QString());
    };
    importa(TestData("gedcom_troncato.ged"));
    EXPECT_TRUE(occupato);
    EXPECT_FALSE(LavoroInCorso.inCorso);
    EXPECT_EQ(individuiAllaSeconda, 0);
    EXPECT_TRUE(controllo.isEmpty());
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{1981, 1981, 2}));
    EXPECT_TRUE(ui->messages[0].text.contains(VocStr(103)));
    EXPECT_EQ(EsitoAnnullato, 0);
    EXPECT_EQ(individui(), 2);  // the first import's, committed
}

// Dialogs: the archive dialog (Tipo 8) and the GEDCOM dialog (Tipo 2) in the first
// phase; a cancelled GEDCOM dialog stops without a message.
TEST_F(Importazione, DialogsChooseTheArchiveAndTheFile) {
    const QString nuovo = env.path("Nuovo.rdb");
    ui->fileAnswers = {nuovo};
    ui->messageAnswers = {6};
    QString f = GedcomSample("bronte.ged"), a;
    GedImporta(8, f, a, false, "Primo");
    EXPECT_EQ(a, nuovo);
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_TRUE(ui->files[0].filter.contains("*.rdb"));
    EXPECT_EQ(EsitoAnnullato, 0);
    ASSERT_EQ(ui->messageNumbers(), QVector<int>{2});
    EXPECT_EQ(ui->messages[0].text.indexOf(GedcomSample("bronte.ged")) < ui->messages[0].text.indexOf(nuovo), true);
    EXPECT_EQ(individui(), 14);  // the new archive is the open one

    ui->messages.clear();
    ui->files.clear();
    QString g;
    GedImporta(2, g, a, false, QString());
    ASSERT_EQ(ui->files.size(), 1);
    EXPECT_TRUE(ui->files[0].title.endsWith(nuovo));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(EsitoAnnullato, 1);
}

TEST_F(Importazione, ACancelledArchiveDialogDoesNothing) {
    EsitoAnnullato = 0;
    QString f = GedcomSample("bronte.ged"), a;
    GedImporta(1, f, a, false, QString());
    EXPECT_TRUE(a.isEmpty());
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(EsitoAnnullato, 0);
}

// The long notes of the torture file arrive whole: CONC joins without a blank, CONT
// breaks the line; the ANSEL characters are decoded.
TEST_F(Importazione, TortureFileNotesArriveWholeAndDecoded) {
    const QString file = GedcomSample("TGC55C.ged");
    importa(file);
    ASSERT_EQ(EsitoAnnullato, 0);

    // The note the individual points to, expected from a scan of its lines.
    auto notaAttesa = [&](const QByteArray& xref) {
        QString testo;
        bool dentro = false;
        for (const QByteArray& r : RigheFile(file)) {
            if (r.startsWith("0 ")) {
                if (dentro) break;
                dentro = r == "0 " + xref + " NOTE";
                continue;
            }
            if (!dentro || !(r.startsWith("1 CONT") || r.startsWith("1 CONC"))) continue;
            if (r.startsWith("1 CONT")) testo += "\r\n";
            if (r.size() > 7) testo += AnselUni(r.mid(7));
        }
        return testo;
    };
    QMap<QString, QString> note;
    for (const auto& [nome, xref] : {std::pair{"Charlie Accented /ANSEL/", "@N24@"}, {"Lucy Special /ANSEL/", "@N25@"}}) {
        SCOPED_TRACE(nome);
        const QString id = DbArchivio->Scalar("SELECT IndiId FROM Individuo WHERE Nome = ?", {QString(nome)}).toString();
        ASSERT_FALSE(id.isEmpty());
        const QString nota = DbArchivio->Scalar("SELECT TagTesto FROM Dati WHERE TagIndiId = ? AND TagTipo = 'NOTE'", {id}).toString();
        ASSERT_TRUE(nota.startsWith('N'));
        const QString testo = DbArchivio->Scalar("SELECT TagNota FROM Dati WHERE TagIndiId = ? AND TagKey = 10000000", {nota}).toString();
        EXPECT_EQ(testo, notaAttesa(xref));
        EXPECT_GT(testo.size(), 1000);
        note[nome] = testo;
    }
    const QString lucy = note["Lucy Special /ANSEL/"];
    EXPECT_TRUE(lucy.contains("The first two letters are the Hex code. The following"));
    EXPECT_TRUE(lucy.contains(QString::fromUtf8("A1 slash l - uppercase (Ł)\r\nA2 slash o - uppercase (Ø)")));
    const QString charlie = note["Charlie Accented /ANSEL/"];
    for (const char* lettera : {"À", "é", "ñ"}) EXPECT_TRUE(charlie.contains(QString::fromUtf8(lettera))) << lettera;
}

// Into an empty archive the rows go in without indexes and insert checks, which come
// back before the commit; into one with data they stay. Either way the archive ends
// with the objects it had, and the indexes find the imported rows.
TEST_F(Importazione, IndexesAndSizeChecksAreThereAfterEveryImport) {
    auto oggetti = [&] {
        QStringList out;
        auto st = DbArchivio->Prepare("SELECT type || ' ' || name || ' ' || sql FROM sqlite_master WHERE sql IS NOT NULL "
                                      "AND tbl_name IN ('Dati', 'Individuo', 'RelConiugi', 'RelFigli') ORDER BY name");
        while (st->step()) out << st->text(0);
        return out;
    };
    const QStringList prima = oggetti();
    ASSERT_GE(prima.filter("INDEX ").size(), 7);
    ASSERT_GE(prima.filter("TRIGGER ").size(), 10);
    for (int volta = 0; volta < 2; ++volta) {  // the second import finds data
        SCOPED_TRACE(volta);
        importa(GedcomSample("bronte.ged"));
        ASSERT_EQ(EsitoAnnullato, 0);
        EXPECT_EQ(oggetti(), prima);
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo INDEXED BY IdxIndividuoId WHERE IndiId = 'I20'"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati INDEXED BY IdxDatiRecordKey WHERE TagIndiId = 'I0'"),
              Conta("SELECT COUNT(*) FROM Dati NOT INDEXED WHERE TagIndiId = 'I0'"));
    // The insert checks are back: a value too long for its column is refused.
    EXPECT_THROW(DbArchivio->Execute("INSERT INTO Individuo (IndiId) VALUES ('I12345678901234567890')"), jet::JetError);
}

namespace {

// Keeps what the progress showed when each question was asked.
class PresenterAvanzamento : public ScriptedPresenter {
public:
    QStringList allaDomanda;
    int message(const MessageRequest& r) override {
        allaDomanda << (progressLog.isEmpty() ? QString() : progressLog.last());
        return ScriptedPresenter::message(r);
    }
};

}  // namespace

TEST_F(Importazione, TheProgressStandsAtTheLastLineAndTheEndOfTheFileWhenTheQuestionComes) {
    const QString file = GedcomSample("royal92.ged");
    auto* p = new PresenterAvanzamento;
    p->messageAnswers = {6};
    auto precedente = installPresenter(std::unique_ptr<Presenter>(p));
    importa(file);
    const QStringList allaDomanda = p->allaDomanda;
    const QVector<int> messaggi = p->messageNumbers();
    installPresenter(std::move(precedente));
    ASSERT_EQ(messaggi, QVector<int>{2});
    const qint64 righe = UltimaImportazioneGedcom().righeLette;
    EXPECT_GT(righe, 1000);
    const qint64 byte = QFileInfo(file).size();
    // "...: <lines read> · ... · ..." at the whole file's size.
    const QString ultima = allaDomanda.value(0);
    EXPECT_TRUE(ultima.contains(VocStr(390) + QString::number(righe))) << ultima.toStdString();
    EXPECT_TRUE(ultima.endsWith(QStringLiteral(" %1/%1").arg(byte))) << ultima.toStdString();
}
