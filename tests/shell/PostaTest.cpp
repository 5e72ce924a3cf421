#include "shell/Posta.h"
#include "store/Condivise.h"
#include "support/AmbienteDesktop.h"
#include "support/StoreFixture.h"

#include <QFile>
#include <QTimeZone>

using namespace stirpo;

TEST(IndirizzoValido, GoodAndBadAddresses) {
    struct Caso {
        const char* indirizzo;
        bool valido;
    };
    const Caso casi[] = {
        {"mario.rossi@example.com", true}, {"a@b.COM", true},          {"a@b.com", true},
        {"x@posta.uk", true},              {"a@10.0.0.1", true},       {"a@-1.0.0.0", true},
        {"a@.example.com", true},          {"a@example..com", true},   {"a@b.it", true},
        {"a@b.c0m", false},                {"a@senzapunto", false},    {"a@b.ps", false},
        {"a@b.rs", false},                 {"a@b@c.com", false},       {"@b.com", false},
        {"ab.com", false},                 {"a b@c.com", false},       {" a@b.com", false},
        {"a@b.com ", false},               {"   ", false},             {"", false},
        {"a@240.1.1.1", false},            {"a@239.255.255.255", true}, {"a@1.2.3.256", false},
        {"a@1.2.3", false},                {"a@example.com.", false},  {"a!b@c.com", false},
        {"a;b@c.com", false},              {"a\\b@c.com", false},      {"a<b@c.com", false},
    };
    for (const Caso& c : casi) EXPECT_EQ(IndirizzoValido(c.indirizzo), c.valido) << c.indirizzo;
}

TEST(SuffissoValido, OldTableUsedAsItStands) {
    for (const char* s : {"com", "COM", "Org", "UK", "yu", "zr", "tp", "it", "int"}) EXPECT_TRUE(SuffissoValido(s)) << s;
    for (const char* s : {"C0M", "PS", "ME", "AX", "INFO", "", "C"}) EXPECT_FALSE(SuffissoValido(s)) << s;
}

TEST(ComponiPosta, HeadersCharsetAndZone) {
    const QDateTime quando(QDate(2026, 12, 14), QTime(8, 27, 54), QTimeZone(3600));
    const QString atteso =
        "From: <>\r\n"
        "To: <" + IndirizzoAssistenza + ">\r\n"
        "Subject: Aiuto\r\n"
        "Date: Mon, 14 Dec 2026 08:27:54 +0100\r\n"
        "MIME-Version: 1.0\r\n"
        "X-Priority: 3\r\n"
        "X-MSMail-Priority: Normal\r\n"
        "Importance: Normal\r\n"
        "X-Unsent: 1\r\n"
        "Content-Type: text/plain; charset=\"UTF-8\"\r\n"
        "Content-Transfer-Encoding: 8bit\r\n"
        "\r\n"
        "Errore 3051\r\nPerché?\r\n";
    EXPECT_EQ(ComponiPosta("Errore 3051\r\nPerché?", "Aiuto", "", quando), atteso);

    const QDateTime ovest(QDate(2026, 3, 1), QTime(23, 5, 0), QTimeZone(-(5 * 3600 + 30 * 60)));
    const QString testo = ComponiPosta("x", "s", "io@example.com", ovest);
    EXPECT_TRUE(testo.startsWith("From: <io@example.com>\r\n"));
    EXPECT_TRUE(testo.contains("\r\nDate: Sun, 01 Mar 2026 23:05:00 -0530\r\n"));
}

class PostaTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        desktop.registraTipo("message/rfc822", "*.eml");
    }
    test::AmbienteDesktop desktop;
};

TEST_F(PostaTest, WritesTheFileInUtf8AndOpensItWithTheMailProgram) {
    desktop.scriviApplicazione("posta.desktop",
                               "[Desktop Entry]\nType=Application\nName=Posta\nExec=/usr/bin/posta --compose %U\n");
    desktop.scrivi("config/mimeapps.list", "[Default Applications]\nmessage/rfc822=posta.desktop;\n");
    QString nome = "Aiuto.Eml";
    Posta(nome, "Errore in «ApriData»", "Aiuto", "");
    EXPECT_EQ(nome, CartellaDati + "/Aiuto.Eml");
    QFile f(nome);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray dati = f.readAll();
    EXPECT_TRUE(dati.startsWith("From: <>\r\nTo: <"));
    EXPECT_TRUE(dati.contains("charset=\"UTF-8\""));
    EXPECT_TRUE(dati.endsWith(QString("\r\n\r\nErrore in «ApriData»\r\n").toUtf8()));
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/posta", "--compose", nome}));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(PostaTest, InvalidSenderWritesNothing) {
    QString nome = "Aiuto.Eml";
    Posta(nome, "corpo", "Aiuto", "io@esempio");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{766});
    EXPECT_EQ(nome, "Aiuto.Eml");
    EXPECT_FALSE(QFile::exists(CartellaDati + "/Aiuto.Eml"));
    EXPECT_TRUE(desktop.avviati.isEmpty());
}

TEST_F(PostaTest, WithoutAMailProgramTheUserPicksOne) {
    // The system data folder is empty: no application knows mail files.
    ui->fileAnswers.push_back("/usr/bin/env");
    QString nome = "Aiuto.Eml";
    Posta(nome, "corpo", "Aiuto", "");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{773});
    ASSERT_EQ(desktop.avviati.size(), 1);
    EXPECT_EQ(desktop.avviati[0], (QStringList{"/usr/bin/env", nome}));
}

TEST_F(PostaTest, UnwritableFolderIsReported) {
    QString nome = "manca/ancora/Aiuto.Eml";
    Posta(nome, "corpo", "Aiuto", "");
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{59});
    EXPECT_TRUE(desktop.avviati.isEmpty());
}
