#include "shell/ServiziSistema.h"
#include "store/Condivise.h"
#include "store/DescrizioneSistema.h"
#include "store/Testi.h"
#include "support/AmbienteDesktop.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QFileInfo>

using namespace stirpo;

TEST(EstensioneFile, TextAfterTheLastDot) {
    EXPECT_EQ(EstensioneFile("nome"), "nome");
    EXPECT_EQ(EstensioneFile("a.b.ged"), "ged");
    EXPECT_EQ(EstensioneFile("nome."), "");
    EXPECT_EQ(EstensioneFile("/x.y/archivio.RDB"), "RDB");
}

TEST(TogliNul, CutsAtTheFirstNul) {
    EXPECT_EQ(TogliNul(QString("abc") + QChar(0) + "def"), "abc");
    EXPECT_EQ(TogliNul("abc"), "abc");
}

TEST(Colori, SettingsFormRoundTrip) {
    EXPECT_EQ(ColoreDaLong(255), QColor(255, 0, 0));
    EXPECT_EQ(ColoreDaLong(0xFF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColoreDaLong(16777215), QColor(255, 255, 255));
    EXPECT_EQ(LongDaColore(QColor(0x12, 0x34, 0x56)), 0x563412);
    EXPECT_EQ(ColoreDaLong(LongDaColore(QColor(10, 20, 30))), QColor(10, 20, 30));
    EXPECT_TRUE(ColoreDaLong(qint32(0x80000005)).isValid());   // a system colour
}

TEST(NomiDizionari, ByLanguage) {
    EXPECT_EQ(NomiDizionari("1").first(), "it_IT");
    EXPECT_EQ(NomiDizionari("2").first(), "en_GB");
}

class ServiziSistemaTest : public test::StoreFixture {
protected:
    test::AmbienteDesktop desktop;
};

TEST_F(ServiziSistemaTest, ConfirmationGivesTheTextOnYesOnly) {
    ui->messageAnswers = {6, 7};
    EXPECT_EQ(ChiediConferma("Elimina"), "Elimina");
    EXPECT_EQ(ChiediConferma("Elimina"), "");  // the "no" is the empty text
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{12, 12}));
    EXPECT_EQ(ui->messages[0].buttons.mid(0, 2), (QVector<int>{6, 7}));
}

TEST_F(ServiziSistemaTest, ProgramChoiceNeedsAnExistingFile) {
    const QString esistente = env.copyModule("programma");
    ui->fileAnswers = {QString(), env.path("non-esiste"), esistente};
    EXPECT_EQ(ScegliProgramma(0), "");
    EXPECT_EQ(ScegliProgramma(2), "");
    EXPECT_EQ(ScegliProgramma(4), esistente);
    ASSERT_EQ(ui->files.size(), 3);
    EXPECT_EQ(ui->files[0].title, VocStr(284));
    EXPECT_EQ(ui->files[1].title, VocStr(285));
    EXPECT_EQ(ui->files[2].title, VocStr(286));
}

TEST_F(ServiziSistemaTest, FileOpensWithItsApplicationAsAnArgumentList) {
    desktop.registraTipo("text/x-nota", "*.nota");
    desktop.scriviApplicazione("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n"
                                                 "Exec=/usr/bin/editor --file=%f\nMimeType=text/x-nota;\n");
    const QString file = env.path("una nota; rm -rf ~.nota");
    EXPECT_TRUE(ApriConProgramma(file));
    ASSERT_EQ(desktop.avviati.size(), 1);
    // The path travels whole inside its one argument, never through a shell.
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/editor", "--file=" + file}));
    EXPECT_EQ(EseguibileAssociato(file), "/usr/bin/editor");
    EXPECT_EQ(ProgrammaAssociato(".nota"), "/usr/bin/editor");
    EXPECT_EQ(ProgrammaAssociato("nota"), "/usr/bin/editor");
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(ServiziSistemaTest, NoApplicationAsksForAProgram) {
    desktop.registraTipo("text/x-nota", "*.nota");
    EXPECT_FALSE(ApriConProgramma(env.path("x.nota")));   // the choice is cancelled
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{773});
    EXPECT_EQ(ui->files.size(), 1);
    EXPECT_TRUE(desktop.avviati.isEmpty());
    EXPECT_EQ(ProgrammaAssociato(".nota"), "");
    EXPECT_FALSE(ApriConProgramma("   "));
}

TEST_F(ServiziSistemaTest, ProgramStartsWithTheFileAsOneArgument) {
    EXPECT_TRUE(AvviaProgramma("/usr/bin/gimp", "/tmp/Foto di \"nonna\".jpg"));
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/gimp", "/tmp/Foto di \"nonna\".jpg"}));
}

TEST_F(ServiziSistemaTest, AssociationOfArchivesAndGedcomFiles) {
    AssociaEstensione(".rdb", "Radicario.Archivio", "/opt/radicario/stirpo", "Archivio Radicario");
    AssociaEstensione(".ged", "Radicario.Gedcom", "/opt/radicario/stirpo", "File GEDCOM");
    EXPECT_EQ(ProgrammaAssociato(".rdb"), "/opt/radicario/stirpo");
    EXPECT_EQ(ProgrammaAssociato(".GED"), "/opt/radicario/stirpo");
}

TEST_F(ServiziSistemaTest, RunningProcessWhateverTheCapitals) {
    const QString nostro = QFileInfo(QFile::symLinkTarget("/proc/self/exe")).fileName();
    EXPECT_TRUE(ProcessoAttivo(nostro.toUpper()));
    EXPECT_FALSE(ProcessoAttivo("nessun-programma-con-questo-nome"));
}

TEST_F(ServiziSistemaTest, SystemDescriptionWithSevenMemoryLines) {
    const QStringList righe = StatoMemoria().split("\r\n");
    ASSERT_EQ(righe.size(), 8);   // seven lines, each ended by a line break
    const int testi[7] = {73, 72, 767, 768, 769, 75, 74};
    for (int i = 0; i < 7; ++i) EXPECT_TRUE(righe[i].startsWith(VocStr(testi[i]))) << i;
    EXPECT_GT(righe[0].size(), VocStr(73).size());   // the total memory is never 0
    const QString versione = VersioneWindows();
    EXPECT_FALSE(versione.section("\r\n", 0, 0).isEmpty());
    EXPECT_TRUE(versione.endsWith("\r\n\r\n"));
}

TEST_F(ServiziSistemaTest, ProgramsAreNeverOpenedAsDocumentsAndAddressesGoToTheDesktop) {
    desktop.registraTipo("text/x-nota", "*.nota");
    desktop.scriviApplicazione("editor.desktop", "[Desktop Entry]\nType=Application\nName=Editor\n"
                                                 "Exec=/usr/bin/editor %f\nMimeType=text/x-nota;\n");
    const QString nota = env.path("x.nota");
    const QString script = env.path("apri.sh");
    const QString eseguibile = env.path("y.nota");
    for (const QString& p : {nota, script, eseguibile}) {
        QFile f(p);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(p == script ? "#!/bin/sh\necho x\n" : "testo");
    }
    QFile::setPermissions(eseguibile, QFile::permissions(eseguibile) | QFileDevice::ExeOwner);
    EXPECT_FALSE(FileEseguibile(nota));
    EXPECT_TRUE(FileEseguibile(script));
    EXPECT_TRUE(FileEseguibile(eseguibile));
    EXPECT_FALSE(ApriConProgramma(script));
    EXPECT_FALSE(ApriConProgramma(eseguibile));
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{10780, 10780}));
    EXPECT_TRUE(desktop.avviati.isEmpty());
    for (const QString& indirizzo : {"HTTP://example.org", "ftp://example.org/a", "MailTo:zia@example.org"}) {
        EXPECT_TRUE(IndirizzoRete(indirizzo));
        EXPECT_TRUE(ApriConProgramma(indirizzo));
        EXPECT_EQ(desktop.avviati.last(), (QStringList{"xdg-open", indirizzo}));
    }
    EXPECT_FALSE(IndirizzoRete("/home/http/foto.jpg"));
    EXPECT_TRUE(ApriConProgramma(nota));
    EXPECT_EQ(desktop.avviati.last(), (QStringList{"/usr/bin/editor", nota}));
    EXPECT_EQ(ui->messages.size(), 2);
}
