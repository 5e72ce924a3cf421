#include "store/Condivise.h"
#include "store/Domanda.h"
#include "store/Errori.h"
#include "store/Messaggi.h"
#include "store/Testi.h"
#include "support/StoreFixture.h"

#include <QRegularExpression>

using namespace stirpo;

namespace {

class TestiMessaggi : public test::StoreFixture {
protected:
    // Puts a text of our own into the module's language table.
    void metti(int n, const QVariant& it, const QVariant& en) {
        ChiudiModuloTesti();
        jet::Workspace ws;
        auto db = ws.OpenDatabase(PercorsoModulo(), true, false, PasswordArchivio());
        db->Execute("DELETE FROM Lingue WHERE IdVoce = ?", {n});
        db->Execute("INSERT INTO Lingue (IdVoce, [1], [2]) VALUES (?, ?, ?)", {n, it, en});
        db->Close();
    }
};

}  // namespace

TEST_F(TestiMessaggi, VocStrReadsTheCurrentLanguageAndMarksLineBreaks) {
    EXPECT_EQ(VocStr(1), "Italiano");
    CodiceLingua = "2";
    EXPECT_EQ(VocStr(1), "English");
    EXPECT_EQ(VocStr(32000), "Missing text");
    metti(32001, "uno # due", "a # # b");
    metti(32002, "x#y a# b", "");
    CodiceLingua = "1";
    EXPECT_EQ(VocStr(32001), "uno\r\n due");
    EXPECT_EQ(VocStr(32002), "x#y a# b");
    CodiceLingua = "2";
    EXPECT_EQ(VocStr(32001), "a\r\n\r\n b");
}

TEST_F(TestiMessaggi, NullTextIsReportedOnceAndGivesQuestionMark) {
    metti(32003, QVariant(), "only English");
    EXPECT_EQ(VocStr(32003), "?");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].number, 59);
    EXPECT_TRUE(ui->messages[0].text.contains("VocStr"));
}

TEST_F(TestiMessaggi, MissingModuleNeverRecurses) {
    ChiudiModuloTesti();
    QFile::remove(PercorsoModulo());
    EXPECT_EQ(VocStr(5), "?");
    EXPECT_EQ(ui->messages.size(), 1);  // the report itself could not read its texts
    // further lookups fail quietly until the module file can be read again
    EXPECT_EQ(VocStr(6), "?");
    EXPECT_EQ(VocStr(7), "?");
    EXPECT_EQ(ui->messages.size(), 1);
    env.copyModule();
    EXPECT_EQ(VocStr(1), "Italiano");
}

TEST_F(TestiMessaggi, ComponiMessaggioReplacesInIndexOrder) {
    metti(32010, "^1^ e ^2^ e ^1^", "");
    metti(32011, "a ^1^ b ^3^", "");
    ParametroMessaggio[1] = "uno";
    ParametroMessaggio[2] = "due";
    EXPECT_EQ(ComponiMessaggio(32010), "uno e due e uno");
    // a stale second parameter shows; a gap in the indexes stops the composition
    ParametroMessaggio[1] = "nuovo";
    EXPECT_EQ(ComponiMessaggio(32010), "nuovo e due e nuovo");
    EXPECT_EQ(ComponiMessaggio(32011), "a nuovo b ^3^");
    // a parameter with a later placeholder is completed by that parameter
    ParametroMessaggio[1] = "[^2^]";
    EXPECT_EQ(ComponiMessaggio(32010), "[due] e due e [due]");
    // a parameter that holds its own placeholder ends
    ParametroMessaggio[1] = "^1^^1^";
    EXPECT_EQ(ComponiMessaggio(32011), "a ^1^^1^ b ^3^");
}

TEST_F(TestiMessaggi, MostraMessaggioOffersTheCallersCommandsAndHelp) {
    CodicePulsante1 = 6;
    CodicePulsante2 = 7;
    ui->messageAnswers.push_back(7);
    EXPECT_EQ(MostraMessaggio(59, 3, 1), 7);
    EXPECT_EQ(RispostaMessaggio, 7);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({6, 7, 0}));
    EXPECT_EQ(ui->messages[0].captions, QStringList({"&Sì", "&No", "&Aiuto"}));
    EXPECT_EQ(ui->messages[0].icon, 3);
}

TEST_F(TestiMessaggi, SegnalaErroreFillsSixParametersAndOffersMail) {
    ParametroMessaggio[7] = "resta";
    ImpostaErrore(3051, "in uso");
    SegnalaErrore("ApriData", 0);
    ImpostaErrore(11, "divisione");
    SegnalaErrore("CalcolaChiave", 7);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].buttons, QVector<int>({1, 10, 0}));
    EXPECT_EQ(ui->messages[1].icon, 2);
    // The six parameters of the second report are its own: none is left from the first.
    // The system's line holds live figures, so it is compared with what was given.
    EXPECT_EQ(ParametroMessaggio[1], "11");
    EXPECT_EQ(ParametroMessaggio[2], "divisione");
    EXPECT_EQ(ParametroMessaggio[3], "7 ");
    EXPECT_EQ(ParametroMessaggio[4], "CalcolaChiave");
    EXPECT_EQ(ParametroMessaggio[5], "7.0.1205");
    EXPECT_FALSE(ParametroMessaggio[6].isEmpty());
    // Each report is made of its own parts, line by line.
    const auto righe = [](const QString& testo) {
        QStringList r = testo.split(QRegularExpression("[\\r\\n]+"));
        for (QString& riga : r) riga = riga.trimmed();
        return r;
    };
    const QStringList prima = righe(ui->messages[0].text);
    EXPECT_TRUE(prima.contains("Errore 3051: in uso")) << prima.join('|').toStdString();
    EXPECT_TRUE(prima.contains("Passo ? in ApriData"));
    const QStringList seconda = righe(ui->messages[1].text);
    EXPECT_TRUE(seconda.contains("Errore 11: divisione")) << seconda.join('|').toStdString();
    EXPECT_TRUE(seconda.contains("Passo 7 in CalcolaChiave"));
    EXPECT_TRUE(seconda.contains("Versione del programma: 7.0.1205"));
    // The system's figures close the message, as they were given.
    EXPECT_TRUE(ui->messages[1].text.endsWith("Sistema: " + ParametroMessaggio[6]));
    EXPECT_EQ(ParametroMessaggio[7], "resta");
}

TEST_F(TestiMessaggi, ChiediShowsWhatItIsGivenAndReturnsTheAnswer) {
    metti(32020, "^1^ e ^2^ e ^3^", "");
    struct Caso {
        Domanda d;
        int risposta;
        QVector<int> comandi;  // what the box offers, help last
        QString testo;
        int predefinito;
    };
    const Caso casi[] = {
        {{.testo = 32020, .parametri = {"a", "b", "c"}}, 1, {1, 0}, "a e b e c", 0},
        {{.testo = 32020, .icona = 3, .pulsanti = {6, 7}, .parametri = {"x"}}, 7, {6, 7, 0}, "x e b e c", 0},
        // a null parameter keeps the value of the message before
        {{.testo = 32020, .pulsanti = {12, 13, 14}, .parametri = {QString(), "y", ""}, .predefinito = 2},
         14, {12, 13, 14, 0}, "x e y e ", 2},
    };
    for (const Caso& c : casi) {
        ui->messages.clear();
        ui->messageAnswers.push_back(c.risposta);
        CodicePulsante3 = 99;
        EXPECT_EQ(Chiedi(c.d), c.risposta);
        EXPECT_EQ(RispostaMessaggio, c.risposta);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].buttons, c.comandi);
        EXPECT_EQ(ui->messages[0].text, c.testo);
        EXPECT_EQ(ui->messages[0].icon, c.d.icona);
        EXPECT_EQ(ui->messages[0].defaultIndex, c.predefinito);
        // the codes go back to OK alone; the parameters stay for whoever reads them
        EXPECT_EQ(CodicePulsante1, 1);
        EXPECT_EQ(CodicePulsante2, 0);
        EXPECT_EQ(CodicePulsante3, 0);
    }
    EXPECT_EQ(ParametroMessaggio[2], "y");
}

TEST_F(TestiMessaggi, AReservedQuestionLeavesTheCallersProtocolAsItWas) {
    metti(32021, "^1^ ^2^", "");
    CodicePulsante1 = 12;
    CodicePulsante2 = 13;
    ParametroMessaggio[1] = "del chiamante";
    ParametroMessaggio[2] = "anche";
    RispostaMessaggio = 14;
    ui->messageAnswers.push_back(6);
    EXPECT_EQ(Chiedi({.testo = 32021, .icona = 3, .pulsanti = {6, 7}, .parametri = {"mio"}, .riservata = true}), 6);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].text, "mio anche");
    EXPECT_EQ(ui->messages[0].buttons, QVector<int>({6, 7, 0}));
    EXPECT_EQ(CodicePulsante1, 12);
    EXPECT_EQ(CodicePulsante2, 13);
    EXPECT_EQ(ParametroMessaggio[1], "del chiamante");
    EXPECT_EQ(RispostaMessaggio, 14);
}
