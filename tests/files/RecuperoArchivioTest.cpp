#include "files/ControlloArchivio.h"
#include "files/RecuperoArchivio.h"
#include "files/RiparaArchivio.h"
#include "gedcom/GedcomEsporta.h"
#include "gedcom/GedcomFinestre.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Messaggi.h"
#include "store/Monitor.h"
#include "store/Testi.h"
#include "windows/Servizi.h"
#include "support/FileProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class RecuperoArchivio : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        Servizi().MostraRelazioneGedcom = [this](int, const QString&, const QVector<BloccoRelazione>&) { ++relazioni; };
    }
    void TearDown() override {
        AzzeraAgganciGedcom();
        AzzeraAgganciMonitor();
        StoreFixture::TearDown();
    }

    // An archive of 2,000 persons, each with two rows and a family with the next one,
    // closed and cut to the given share of its size.
    QString tronco(double quota) {
        const QString p = apriArchivioNuovo("Danneggiato.rdb");
        DbArchivio->BeginTrans();
        for (int i = 1; i <= 2000; ++i) {
            const QString id = QString("I%1").arg(i);
            Persona(id, QString("Nome%1 /Cognome%1/").arg(i), i % 2 ? "M" : "F");
            Riga(id, "OCCU", 30000000, {}, QString("Mestiere numero %1 con un testo di una certa lunghezza").arg(i));
            Riga(id, "NOTE", 40000000, {}, QVariant(), QString("Nota %1 ").arg(i).repeated(8));
            if (i % 2 == 0) FamigliaProva(QString("F%1").arg(i / 2), QString("I%1").arg(i - 1), id);
        }
        Contatore("NumIndividui", 2001);
        Contatore("NumFamiglie", 1001);
        DbArchivio->CommitTrans();
        righeDati = Conta("SELECT COUNT(*) FROM Dati");
        DbArchivio->Close();
        DbArchivio.reset();
        QFile f(p);
        const qint64 dimensione = f.size();
        EXPECT_TRUE(f.resize(qint64(double(dimensione) * quota)));
        ArchivioCorrente = p;
        return p;
    }
    static QByteArray impronta(const QString& p) {
        return QCryptographicHash::hash(LeggiFile(p), QCryptographicHash::Sha256);
    }
    QStringList fileOld() const { return QDir(CartellaDati + "/Old").entryList(QDir::Files); }

    int relazioni = 0;
    qint64 righeDati = 0;
};

TEST_F(RecuperoArchivio, ATruncatedArchiveIsSaidDamagedAndLeftUntouched) {
    QString p = tronco(0.6);
    const QByteArray prima = impronta(p);
    // The check and the compaction: the damage is named, the recovery declined.
    ui->messageAnswers = {7};
    bool trovato = false;
    RdbControlla(true, p, true, trovato);
    ui->messageAnswers = {7};
    CompattaArchivio(p, true);
    const QVector<int> numeri = ui->messageNumbers();
    EXPECT_EQ(numeri, (QVector<int>{12850, 12850}));
    EXPECT_FALSE(numeri.contains(59));
    EXPECT_TRUE(ui->messages[0].text.contains(p));
    EXPECT_EQ(impronta(p), prima);
    EXPECT_TRUE(fileOld().isEmpty()) << fileOld().join(' ').toStdString();
    EXPECT_EQ(relazioni, 0);
}

TEST_F(RecuperoArchivio, TheRecoveryReadsWhatCanBeReadIntoAnArchiveThatChecksCleanAndExports) {
    QString p = tronco(0.6);
    const QByteArray prima = impronta(p);
    ui->messageAnswers = {6, 1};
    bool trovato = false;
    RdbControlla(true, p, true, trovato);
    ASSERT_EQ(ui->messageNumbers(), (QVector<int>{12850, 12852})) << ui->messages.back().text.toStdString();
    // The damaged file is kept whole in the Old folder.
    const QStringList vecchi = fileOld();
    ASSERT_EQ(vecchi.size(), 1);
    EXPECT_EQ(impronta(CartellaDati + "/Old/" + vecchi[0]), prima);
    EXPECT_TRUE(ui->messages[1].text.contains(vecchi[0]));

    // The new archive has the old one's path, opens, and holds the rows the report counts.
    DbArchivio = WsArchivio.OpenDatabase(p, true, false, PasswordArchivio());
    ArchivioCorrente = p;
    const qint64 dati = Conta("SELECT COUNT(*) FROM Dati");
    const qint64 individui = Conta("SELECT COUNT(*) FROM Individuo");
    EXPECT_GT(dati, 0);
    EXPECT_LT(dati, righeDati);
    EXPECT_GT(individui, 0);
    const QString rapporto = ui->messages[1].text;
    EXPECT_TRUE(rapporto.contains(QString("Individuo: %1").arg(individui))) << rapporto.toStdString();
    EXPECT_TRUE(rapporto.contains("Dati: ")) << rapporto.toStdString();
    // The dictionary and the counters came through: a new person takes a free number.
    EXPECT_GT(Conta("SELECT COUNT(*) FROM Tags"), 0);
    const qint64 massimo = Conta("SELECT MAX(CAST(substr(IndiId, 2) AS INTEGER)) FROM Individuo");
    EXPECT_GT(LeggiContatore("NumIndividui"), massimo);
    bool sporco = false;
    EXPECT_EQ(RiparaArchivio(*DbArchivio, true, sporco), VocStr(491) + "\r\n\r\n");
    EXPECT_FALSE(sporco);
    ui->messages.clear();
    OpzioniEsportazione o;
    o.Utf8 = true;
    o.File = env.path("recuperato.ged");
    const EsitoEsportazione e = EsportaGedcom(o);
    EXPECT_TRUE(e.scritto);
    EXPECT_GT(e.records, individui);
}

TEST_F(RecuperoArchivio, AFileThatIsNoArchiveHasItsOwnMessage) {
    const QString p = env.path("Testo.rdb");
    ScriviFile(p, QByteArray("questo non è un archivio\r\n").repeated(200));
    const QByteArray prima = impronta(p);
    QString percorso = p;
    bool trovato = false;
    RdbControlla(true, percorso, true, trovato);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    EXPECT_EQ(impronta(p), prima);
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::NonArchivio);
    ui->messages.clear();
    CompattaArchivio(percorso, true);
    EXPECT_EQ(ui->messageNumbers(), QVector<int>{12851});
    EXPECT_EQ(impronta(p), prima);
}

TEST_F(RecuperoArchivio, ASoundArchiveIsSound) {
    const QString p = apriArchivioNuovo("Sano.rdb");
    Persona("I1", "Anna", "F");
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::Integro);
    DbArchivio->Close();
    DbArchivio.reset();
    EXPECT_EQ(EsaminaArchivio(p), StatoArchivio::Integro);
    EXPECT_TRUE(ui->messages.isEmpty());
}

}  // namespace
