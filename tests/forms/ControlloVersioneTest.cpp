// The start-up check for a newer version against a small HTTP server of the test's own on
// the loopback address.
#include "platform/net/Rete.h"
#include "platform/registry/Registro.h"
#include "shell/ControlloVersione.h"
#include "shell/Impostazioni.h"
#include "support/StoreFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

// Answers each request by its path with a status and a body; records the paths asked.
class ServerProva {
public:
    struct Pagina {
        int stato = 200;
        QByteArray corpo;
    };
    QMap<QString, Pagina> pagine;
    QStringList richieste;

    ServerProva() {
        server_.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server_, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                auto* letto = new QByteArray;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, letto] {
                    letto->append(s->readAll());
                    if (!letto->contains("\r\n\r\n")) return;
                    const QString percorso = QString::fromLatin1(letto->split(' ').value(1));
                    richieste << percorso;
                    const Pagina p = pagine.value(percorso, Pagina{404, "non trovato"});
                    QByteArray r = "HTTP/1.1 " + QByteArray::number(p.stato) + (p.stato == 200 ? " OK" : " Errore") +
                                   "\r\nContent-Length: " + QByteArray::number(p.corpo.size()) +
                                   "\r\nConnection: close\r\n\r\n" + p.corpo;
                    s->write(r);
                    s->disconnectFromHost();
                });
                QObject::connect(s, &QTcpSocket::disconnected, s, [s, letto] {
                    delete letto;
                    s->deleteLater();
                });
            }
        });
    }
    quint16 porta() const { return server_.serverPort(); }
    QString indirizzo(const QString& percorso) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(porta()).arg(percorso);
    }
    void chiudi() { server_.close(); }

private:
    QTcpServer server_;
};

QByteArray impronta(const QByteArray& dati) { return QCryptographicHash::hash(dati, QCryptographicHash::Sha256).toHex(); }

class ControlloVersioneTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        net::ConsentiHttpLocale(true);
        CartellaScaricamenti = env.path("Scaricati");
        QDir().mkpath(CartellaScaricamenti);
        registry::SaveSetting(AppImpostazioni, SezioneGenerale, "versione", server.indirizzo("/PHP/versione.php"));
    }
    void TearDown() override {
        net::ConsentiHttpLocale(false);
        CartellaScaricamenti.clear();
        StoreFixture::TearDown();
    }
    void pagina(const QByteArray& corpo) { server.pagine["/PHP/versione.php"] = {200, corpo}; }
    QByteArray nuova(const QByteArray& installatore) {
        return QByteArray::number(RevisioneProgramma() + 1) + "\n" + impronta(installatore) + "\n";
    }
    QStringList scaricati() const { return QDir(CartellaScaricamenti).entryList(QDir::Files | QDir::Hidden); }

    ServerProva server;
};

}  // namespace

TEST_F(ControlloVersioneTest, ARevisionNotAboveOursShowsNothing) {
    for (int r : {RevisioneProgramma(), RevisioneProgramma() - 1, 0}) {
        SCOPED_TRACE(r);
        pagina(QByteArray::number(r) + "\n" + impronta("x") + "\n");
        ControllaVersione();
        EXPECT_TRUE(ui->messageNumbers().isEmpty());
    }
    // A decimal revision is rounded as the page always was.
    pagina(QByteArray::number(RevisioneProgramma()) + ".4");
    ControllaVersione();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(server.richieste.size(), 4);
}

TEST_F(ControlloVersioneTest, AnAnswerThatIsNoNumberGivesMessage808) {
    for (const QByteArray& corpo : {QByteArray(), QByteArray("versione nuova"), QByteArray("\n1300")}) {
        SCOPED_TRACE(corpo.toStdString());
        ui->messages.clear();
        pagina(corpo);
        ControllaVersione();
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{808});
    }
}

TEST_F(ControlloVersioneTest, NoServerNoSettingOrAnErrorPageIsSilent) {
    server.pagine.clear();   // the page answers 404
    ControllaVersione();
    server.chiudi();
    ControllaVersione();
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "versione", "");
    ControllaVersione();
    // Plain http to another host is never asked.
    net::ConsentiHttpLocale(false);
    registry::SaveSetting(AppImpostazioni, SezioneGenerale, "versione", server.indirizzo("/PHP/versione.php"));
    ControllaVersione();
    EXPECT_TRUE(ui->messageNumbers().isEmpty());
    EXPECT_EQ(server.richieste.size(), 1);
}

TEST_F(ControlloVersioneTest, NoDownloadsNothing) {
    server.pagine["/radiinst.exe"] = {200, "installatore"};
    pagina(nuova("installatore"));
    ui->messageAnswers = {7};
    ControllaVersione();
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{800});
    EXPECT_EQ(server.richieste, QStringList{"/PHP/versione.php"});
    EXPECT_TRUE(scaricati().isEmpty());
}

TEST_F(ControlloVersioneTest, TheInstallerIsSavedExactlyAndNeverStarted) {
    for (int n : {1, 1024, 1025, 2048}) {
        SCOPED_TRACE(n);
        QByteArray dati(n, '\0');
        for (int i = 0; i < n; ++i) dati[i] = char((i * 7 + n) % 256);
        server.pagine["/radiinst.exe"] = {200, dati};
        pagina(nuova(dati));
        ui->messages.clear();
        ui->messageAnswers = {6};
        ControllaVersione();
        EXPECT_EQ(ui->messageNumbers(), (QVector<int>{800, 10475}));
        EXPECT_EQ(scaricati(), QStringList{"radiinst.exe"});
        QFile f(FileInstallatore());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), dati);
    }
    EXPECT_TRUE(env.started.isEmpty());
}

TEST_F(ControlloVersioneTest, AWrongChecksumAnErrorPageOrNoChecksumLeaveNoFile) {
    struct Caso {
        QByteArray paginaVersione;
        ServerProva::Pagina installatore;
        int messaggio;
        bool chiesto;
    } casi[] = {
        {nuova("altro"), {200, "installatore"}, 10474, true},
        {nuova("installatore"), {404, "installatore"}, 10473, true},
        {nuova("installatore"), {500, ""}, 10473, true},
        {QByteArray::number(RevisioneProgramma() + 1), {200, "installatore"}, 10472, false},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.messaggio);
        server.richieste.clear();
        server.pagine["/radiinst.exe"] = c.installatore;
        pagina(c.paginaVersione);
        ui->messages.clear();
        ui->messageAnswers = {6};
        ControllaVersione();
        EXPECT_EQ(ui->messageNumbers(), (QVector<int>{800, c.messaggio}));
        EXPECT_EQ(server.richieste.contains("/radiinst.exe"), c.chiesto);
        EXPECT_TRUE(scaricati().isEmpty()) << scaricati().join(",").toStdString();
    }
    // An earlier verified installer is left as it was by a failed download.
    QFile vecchio(FileInstallatore());
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("vecchio");
    vecchio.close();
    server.pagine["/radiinst.exe"] = {200, "installatore"};
    pagina(nuova("diverso"));
    ui->messageAnswers = {6};
    ControllaVersione();
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), "vecchio");
    EXPECT_TRUE(env.started.isEmpty());
}

TEST(Rete, OnlyHttpsOrTheLocalServerOfTests) {
    struct Caso {
        const char* indirizzo;
        bool consenti;
        bool ammesso;
    } casi[] = {
        {"https://esempio.it/PHP/versione.php", false, true},
        {"http://esempio.it/PHP/versione.php", true, false},
        {"http://127.0.0.1:8080/v", false, false},
        {"http://127.0.0.1:8080/v", true, true},
        {"http://localhost/v", true, true},
        {"ftp://esempio.it/v", true, false},
        {"https:///v", false, false},
        {"versione.php", false, false},
    };
    for (const Caso& c : casi) {
        net::ConsentiHttpLocale(c.consenti);
        EXPECT_EQ(net::IndirizzoAmmesso(QUrl(QString::fromLatin1(c.indirizzo))), c.ammesso) << c.indirizzo;
    }
    net::ConsentiHttpLocale(false);
}

TEST(Rete, TheInstallerLivesOnTheVersionPagesServer) {
    EXPECT_EQ(IndirizzoInstallatore(QUrl("https://esempio.it:8443/PHP/versione.php?x=1")).toString(),
              "https://esempio.it:8443/radiinst.exe");
    const PaginaVersione p = LeggiPaginaVersione("1300\r\n" + impronta("a").toUpper() + "\r\n");
    EXPECT_TRUE(p.numero);
    EXPECT_EQ(p.revisione, 1300);
    EXPECT_EQ(p.sha256, QCryptographicHash::hash("a", QCryptographicHash::Sha256));
    const PaginaVersione fuori = LeggiPaginaVersione("40000");
    EXPECT_TRUE(fuori.numero);
    EXPECT_FALSE(fuori.inIntervallo);
    EXPECT_TRUE(LeggiPaginaVersione("1300\nnon-esadecimale").sha256.isEmpty());
}
