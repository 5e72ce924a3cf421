#include "lists/ElenchiFamiglie.h"
#include "lists/ReazioniIndividui.h"
#include "store/Condivise.h"
#include "store/Individui.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "windows/Condivise.h"
#include "windows/SalvataggioNome.h"

using namespace stirpo;
using namespace stirpo::test;

namespace {

class Individui : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        FinestraNome = &dialogo;
        Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Nome); };
        persone.archivio = ArchivioCorrente;
        famiglie.archivio = ArchivioCorrente;
    }
    void mostraElenchi() {
        ElencoIndividui = &persone;
        ElencoFamiglie = &famiglie;
        StatoElenchi[9] = 1;
        StatoElenchi[10] = 1;
    }
    QString sesso(const QString& id) { return DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = ?", {id}).toString(); }
    // Renames an existing person through the name dialog's save.
    EsitoNome rinomina(const QString& id, const QString& nome) {
        TestoModificato = 1;
        ChiaveRitorno = Variante(id);
        return SalvaNomeIndividuo(false, nome);
    }
    DialogoNomeFinto dialogo;
    ElencoFinto persone;
    ElencoFinto famiglie;
    // The lists keep their rows themselves; their doubles follow the same notices.
    IscrizioneAvvisi upkeep{ReazioniElencoIndividui()};
    IscrizioneAvvisi upkeepFamiglie{ReazioniElencoFamiglie()};
};

TEST_F(Individui, ANewPersonTakesTheCounterAndMovesItOn) {
    Contatore("NumIndividui", 7);
    mostraElenchi();
    persone.pulsanti[8] = false;
    dialogo.sesso = 2;
    SalvaNomeIndividuo(true, "Anna /Rossi/");
    EXPECT_EQ(LeggiContatore("NumIndividui"), 8);
    EXPECT_EQ(NumeroIndividui, 7);
    EXPECT_EQ(NomeIndividuo("I7"), "Anna /Rossi/");
    EXPECT_EQ(SessoIndividuo("I7"), "F");
    EXPECT_EQ(IdCorrente, "I7");
    ASSERT_EQ(persone.NumeroRighe(), 1);
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 5), (QStringList{"Anna ", "Rossi/", "I7", "F", VocStr(90)}));
    EXPECT_EQ(persone.selezionata, 0);
    EXPECT_EQ(persone.modiPulsanti, QVector<int>{0});
    EXPECT_EQ(dialogo.scaricato, 1);
    EXPECT_EQ(ElencoVuoto, 0);
}

TEST_F(Individui, TheFirstPersonOfANewArchiveIsI0) {
    dialogo.sesso = 0;
    SalvaNomeIndividuo(true, "Maria Luisa");
    EXPECT_EQ(NomeIndividuo("I0"), "Maria Luisa");
    EXPECT_TRUE(DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = 'I0'").isNull());
    EXPECT_EQ(LeggiContatore("NumIndividui"), 1);
}

TEST_F(Individui, ANameWithoutSlashFillsTheFirstColumnOnly) {
    mostraElenchi();
    dialogo.sesso = 1;
    SalvaNomeIndividuo(true, "Maria Luisa");
    EXPECT_EQ(persone.righe[0].colonne.mid(0, 4), (QStringList{"Maria Luisa", "", "I0", "M"}));
}

TEST_F(Individui, FromTheIndividualEditorTheSexIsTheEditors) {
    EditorFinto editor;
    editor.sesso = "M";
    FormEditor = {&editor};
    Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Indi); };
    SalvaNomeIndividuo(true, "Luca /Verdi/");
    EXPECT_EQ(SessoIndividuo("I0"), "M");
}

TEST_F(Individui, AnEmptyNameWritesNothingAndSaysSo) {
    for (const char* nome : {"", "   "}) {
        ui->messages.clear();
        const EsitoNome esito = SalvaNomeIndividuo(true, nome);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Individuo"), 0);
        EXPECT_EQ(dialogo.scaricato, 0);
        EXPECT_EQ(esito, EsitoNome::Rifiutato) << nome;
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{224}) << nome;
    }
}

TEST_F(Individui, RenamingKeepsTheDialogOpenWhenTheSexStays) {
    Persona("I1", "Anna /Rossi/", "F");
    FamigliaProva("F1", "I2", "I1");
    Persona("I2", "Luca /Verdi/", "M");
    mostraElenchi();
    persone.riga("I1", {"Anna ", "Rossi/", "I1", "F"});
    famiglie.riga("F1");
    dialogo.sesso = 2;
    const EsitoNome esito = rinomina("I1", "Anna Maria /D'Amico/");
    EXPECT_EQ(NomeIndividuo("I1"), "Anna Maria /D'Amico/");
    EXPECT_EQ(persone.colonna("I1", 0), "Anna Maria ");
    EXPECT_EQ(persone.colonna("I1", 1), "D'Amico/");
    EXPECT_EQ(persone.colonna("I1", 4), VocStr(692));
    EXPECT_EQ(famiglie.colonna("F1", 2), "Anna Maria ");
    EXPECT_EQ(famiglie.colonna("F1", 5), VocStr(692));
    EXPECT_EQ(dialogo.scaricato, 0);
    EXPECT_EQ(esito, EsitoNome::SessoRimasto);
    EXPECT_EQ(TestoModificato, 0);
}

TEST_F(Individui, AChangeOfLetterCaseAloneIsSaved) {
    Persona("I1", "Anna /Rossi/", "F");
    dialogo.sesso = 2;
    rinomina("I1", "ANNA /ROSSI/");
    EXPECT_EQ(NomeIndividuo("I1"), "ANNA /ROSSI/");
}

// The dialog renames the person it was loaded with, whatever record is current, and
// leaves the current record as it was.
TEST_F(Individui, ARenameWritesTheDialogsPersonAndLeavesTheCurrentRecord) {
    Persona("I1", "Anna /Rossi/", "F");
    Persona("I2", "Bruno /Neri/", "M");
    CambiaSelezione({.id = "F3"});
    dialogo.sesso = 2;
    EXPECT_NE(rinomina("I1", "Anna /Bianchi/"), EsitoNome::Rifiutato);
    EXPECT_EQ(NomeIndividuo("I1"), "Anna /Bianchi/");
    EXPECT_EQ(NomeIndividuo("I2"), "Bruno /Neri/");
    EXPECT_EQ(IdCorrente, "F3");
}

TEST_F(Individui, AnUnchangedTextOnlyClosesTheDialog) {
    Persona("I1", "Anna /Rossi/", "F");
    TestoModificato = 0;
    ChiaveRitorno = Variante("I1");
    dialogo.sesso = 1;
    SalvaNomeIndividuo(false, "Altro /Nome/");
    EXPECT_EQ(NomeIndividuo("I1"), "Anna /Rossi/");
    EXPECT_EQ(SessoIndividuo("I1"), "F");
    EXPECT_EQ(dialogo.scaricato, 1);
}

// The save tells its caller how it ended: written (or left as it was), refused with
// nothing written, or renamed with the dialog kept open because the sex stayed.
TEST_F(Individui, TheSaveReturnsHowItEnded) {
    struct Caso {
        const char* nome;
        quint8 modo;       // 0 a new person, 3 an existing one
        int testo;         // TestoModificato
        const char* chi;   // ChiaveRitorno
        int sesso;         // the dialog's option
        EsitoNome esito;
        int scaricato;     // the dialog closed
        QVector<int> messaggi;
    };
    const Caso casi[] = {
        {"Luca /Verdi/", 0, 1, "", 1, EsitoNome::Lasciato, 1, {}},           // a new person
        {"   ", 0, 1, "", 1, EsitoNome::Rifiutato, 0, {224}},                // no name
        {"Altro /Nome/", 3, 0, "I1", 2, EsitoNome::Lasciato, 1, {}},         // nothing typed
        {"Anna /Bianchi/", 3, 1, "I1", 2, EsitoNome::SessoRimasto, 0, {}},   // the sex stayed
        {"Andrea /Bianchi/", 3, 1, "I1", 1, EsitoNome::Lasciato, 1, {}},     // renamed, sex changed
        {"Nessuno", 3, 1, "I9", 1, EsitoNome::Rifiutato, 0, {9602}},         // gone meanwhile
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Individuo");
        Persona("I1", "Anna /Rossi/", "F");
        ui->messages.clear();
        dialogo.scaricato = 0;
        dialogo.sesso = c.sesso;
        TestoModificato = c.testo;
        ChiaveRitorno = Variante(QString::fromLatin1(c.chi));
        EXPECT_EQ(SalvaNomeIndividuo(c.modo == 0, QString::fromLatin1(c.nome)), c.esito);
        EXPECT_EQ(dialogo.scaricato, c.scaricato);
        EXPECT_EQ(ui->messageNumbers(), c.messaggi);
    }
}

TEST_F(Individui, RenamingAndChangingTheSexClosesTheDialog) {
    Persona("I1", "Anna /Rossi/", "F");
    dialogo.sesso = 1;
    rinomina("I1", "Andrea /Rossi/");
    EXPECT_EQ(SessoIndividuo("I1"), "M");
    EXPECT_EQ(dialogo.scaricato, 1);
    EXPECT_TRUE(ui->messages.isEmpty());   // no spouse family: no question
}

TEST_F(Individui, WithoutSpouseFamiliesTheSexChangesWithoutAQuestion) {
    Persona("I1", "Anna /Rossi/", "F");
    mostraElenchi();
    persone.riga("I1", {"Anna ", "Rossi/", "I1", "F"});
    dialogo.sesso = 0;
    const EsitoScrittura esito = InvertiSesso("I1");
    EXPECT_FALSE(Rifiutata(esito));
    EXPECT_TRUE(esito.modificato);
    EXPECT_TRUE(DbArchivio->Scalar("SELECT Sesso FROM Individuo WHERE IndiId = 'I1'").isNull());
    EXPECT_EQ(persone.colonna("I1", 3), "");
    EXPECT_EQ(persone.colonna("I1", 4), VocStr(692));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(Individui, TheSameSexOrNoSexForASpouseChangesNothing) {
    Persona("I1", "Anna /Rossi/", "F");
    Persona("I2", "Luca /Verdi/", "M");
    FamigliaProva("F1", "I2", "I1");
    dialogo.sesso = 2;
    EXPECT_EQ(ComeFlag(InvertiSesso("I1")), 1);
    EXPECT_TRUE(ui->messages.isEmpty());
    EsitoAnnullato = 0;
    dialogo.sesso = 0;
    EXPECT_EQ(ComeFlag(InvertiSesso("I1")), 1);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{40});
    EXPECT_EQ(sesso("I1"), "F");
    EsitoAnnullato = 0;
    dialogo.sesso = 1;
    ui->messageAnswers = {7};
    EXPECT_EQ(ComeFlag(InvertiSesso("I1")), 1);
    EXPECT_EQ(sesso("I1"), "F");
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I2", "WIFE:20000000:F1:I1"}));
}

TEST_F(Individui, TheChangeRunsAlongTheChainOfFamilies) {
    // A husband of B in F1; B also husband of C in F2. A becomes a woman.
    Persona("IA", "Aldo /Uno/", "M");
    Persona("IB", "Bice /Due/", "F");
    Persona("IC", "Carlo /Tre/", "M");
    FamigliaProva("F1", "IA", "IB");
    FamigliaProva("F2", "IC", "IB");
    Sotto("F1", "NOTE", 10000000, 10100000, "N1");      // attached to A's link
    Sotto("F1", "SOUR", 20000000, 20100000, "S1");      // attached to B's link
    Sotto("F1", "PAGE", 20100000, 20110000, "p. 4");
    Riga("F1", "MARR", 30000000);
    Sotto("F2", "NOTE", 20000000, 20100000, "N2");      // attached to B's link in F2
    mostraElenchi();
    famiglie.riga("F1");
    famiglie.riga("F2");
    dialogo.sesso = 2;
    const EsitoScrittura esito = InvertiSesso("IA");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{39});
    EXPECT_EQ(ComeFlag(esito), 0);
    EXPECT_EQ(sesso("IA"), "F");
    EXPECT_EQ(sesso("IB"), "M");
    EXPECT_EQ(sesso("IC"), "F");
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:IB", "SOUR:10100000:10000000:S1", "PAGE:10110000:10100000:p. 4",
                                        "WIFE:20000000:F1:IA", "NOTE:20100000:20000000:N1", "MARR:30000000:F1:"}));
    EXPECT_EQ(Righe("F2"), (QStringList{"HUSB:10000000:F2:IB", "NOTE:10100000:10000000:N2", "WIFE:20000000:F2:IC"}));
    EXPECT_EQ(famiglie.colonna("F1", 0), "Bice ");
    EXPECT_EQ(famiglie.colonna("F1", 2), "Aldo ");
    EXPECT_EQ(famiglie.colonna("F2", 2), "Carlo ");
}

TEST_F(Individui, TheOnlySpouseOfAFamilyMovesAlone) {
    Persona("I1", "Anna /Rossi/", "F");
    ConiugeIn("I1", "F1");
    Riga("F1", "WIFE", 20000000, {}, "I1");
    Sotto("F1", "NOTE", 20000000, 20100000, "N3");
    Riga("F1", "CHIL", 40000000, {}, "I5");
    dialogo.sesso = 1;
    const EsitoScrittura esito = InvertiSesso("I1");
    EXPECT_TRUE(esito.modificato);
    EXPECT_EQ(Righe("F1"), (QStringList{"HUSB:10000000:F1:I1", "NOTE:10100000:10000000:N3", "CHIL:40000000:F1:I5"}));
}

TEST_F(Individui, SurnameOfAName) {
    QString nome = "Giovanni Battista /Rossi/ jr";
    EXPECT_EQ(CognomeDaNome(nome), "Rossi");
    EXPECT_EQ(nome, "Rossi");
    QString spazi = "Anna / De Santis /";
    EXPECT_EQ(CognomeDaNome(spazi), "De Santis");
    QString senza = "Maria Luisa";
    EXPECT_EQ(CognomeDaNome(senza), "");
    EXPECT_EQ(senza, "Maria Luisa");
}

// The sex writer takes the sex as an argument and returns whether it changed anything;
// the name dialog's choice and the flag are not its business.
TEST_F(Individui, TheSexWriterTakesTheSexAndReturnsWhetherItChanged) {
    Persona("I1", "Anna /Rossi/", "F");
    Persona("I2", "Luca /Verdi/", "M");
    FamigliaProva("F1", "I2", "I1");
    dialogo.sesso = 1;
    EsitoAnnullato = 0;
    struct Caso {
        const char* sesso;
        int risposta;  // to message 39, 0 when not asked
        EsitoScrittura::Stato esito;
        const char* dopo;
    };
    const Caso casi[] = {{"F", 0, EsitoScrittura::Rifiutato, "F"},
                         {"", 0, EsitoScrittura::Rifiutato, "F"},   // a spouse keeps a sex: 40
                         {"M", 7, EsitoScrittura::Rifiutato, "F"},
                         {"M", 6, EsitoScrittura::Fatto, "M"}};
    for (const Caso& c : casi) {
        ui->messageAnswers.clear();
        if (c.risposta) ui->messageAnswers = {c.risposta};
        EXPECT_EQ(InvertiSesso("I1", c.sesso), c.esito) << c.sesso << " " << c.risposta;
        EXPECT_EQ(sesso("I1"), c.dopo);
    }
    EXPECT_EQ(ui->messageNumbers(), (QVector<int>{40, 39, 39}));
    EXPECT_EQ(sesso("I2"), "F");
    EXPECT_EQ(EsitoAnnullato, 0);
}

}  // namespace
