#include "shell/Condivise.h"
#include "shell/ImmaginiRecord.h"
#include "shell/InfoRapida.h"
#include "store/Archivio.h"
#include "store/Condivise.h"
#include "store/Finestre.h"
#include "store/Testi.h"
#include "support/AmbienteProva.h"
#include "windows/Condivise.h"
#include "windows/ImmaginiSelezione.h"

#include "store/Servizi.h"
#include "support/FinestreFinte.h"
#include "support/StoreFixture.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class ImmaginiRecordTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
    }
    // A small picture file in the test folder.
    QString immagine(const QString& nome) {
        QImage i(8, 6, QImage::Format_RGB32);
        i.fill(Qt::red);
        const QString p = env.path(nome);
        EXPECT_TRUE(i.save(p, "PNG"));
        return p;
    }
    void riga(const QString& id, const QString& tag, const QString& prop, qint64 chiave, const QVariant& testo,
              const QVariant& nota = QVariant()) {
        DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagTesto, TagNota) VALUES (?, ?, ?, ?, ?, ?)",
                            {id, tag, prop, chiave, testo, nota});
    }
};

}  // namespace

TEST_F(ImmaginiRecordTest, FilesOfLinkedAndInlineObjectsMarkedFirstMissingOnesLeftOut) {
    const QString a = immagine("a.png");
    const QString b = immagine("b.png");
    QDir().mkpath(env.path("Oggetti"));
    QImage(4, 4, QImage::Format_RGB32).save(env.path("Oggetti/c.png"), "PNG");
    CartellaOggetti = env.path("Oggetti");
    riga("O1", "FILE", "O1", 10000000, QVariant(), a);
    riga("O2", "FILE", "O2", 10000000, QVariant(), env.path("manca.png"));
    riga("O3", "FILE", "O3", 10000000, QVariant(), "C:\\Foto\\Vecchie\\c.png");   // a path of another system
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("I1", "OBJE", "I1", 40000000, "O2");
    riga("I1", "OBJE", "I1", 50000000, "O3");
    riga("I1", "OBJE", "I1", 60000000, QVariant());                       // written inside the record
    riga("I1", "FILE", "60000000", 60100000, QVariant(), b);
    riga("I1", "_TPIC", "60000000", 60200000, "Stampa");
    riga("I1", "OBJE", "I1", 70000000, "O1");                            // the same file by another row
    riga("I2", "OBJE", "I2", 30000000, "O1");

    const QVector<ImmagineRecord> v = ImmaginiRecord("I1");
    ASSERT_EQ(v.size(), 4);
    EXPECT_EQ(v[0].file, b);
    EXPECT_EQ(v[0].chiave, 60000000);
    EXPECT_TRUE(v[0].segnata);
    EXPECT_EQ(v[1].file, a);
    EXPECT_EQ(v[1].chiave, 30000000);
    EXPECT_FALSE(v[1].segnata);
    EXPECT_EQ(v[2].file, env.path("Oggetti/c.png"));
    EXPECT_EQ(v[3].chiave, 70000000);
    EXPECT_TRUE(ImmaginiRecord("I9").isEmpty());
    EXPECT_EQ(ChiaveAnteprima("I12", 30000000), "I12???30000000");
}

TEST_F(ImmaginiRecordTest, OnlyAPictureByItsContentCountsAsOne) {
    const QString vera = immagine("vera.png");
    QFile finta(env.path("finta.png"));
    ASSERT_TRUE(finta.open(QIODevice::WriteOnly));
    finta.write("#!/bin/sh\necho no\n");
    finta.close();
    EXPECT_TRUE(FileImmagine(vera));
    EXPECT_FALSE(FileImmagine(env.path("finta.png")));
    EXPECT_FALSE(FileImmagine(env.path("assente.png")));
}

namespace {

// The main window as the strip's following of the selection reads it.
class PrincipaleStriscia : public test::PrincipaleFinto {
public:
    bool premuto = true;
    QString tagPrima;
    QStringList mostrati;
    int cima = 0;
    bool PulsantePremuto(int p) const override { return p == 26 && premuto; }
    QString TagPrimaAnteprima() const override { return tagPrima; }
    void PrimaAnteprimaInCima() override { ++cima; }
    void MostraImmaginiIndividuo(const QString& id) override { mostrati << id; }
};

}  // namespace

TEST(MostraImmaginiSelezione, FollowsPersonsNotesAndFamiliesWhileButton26IsDown) {
    test::AmbienteProva ambiente;
    PrincipaleStriscia w;
    RegistrazionePrincipale r(&w);
    struct Caso {
        const char* scelta;
        bool premuto;
        const char* tagPrima;
        const char* mostrato;   // nullptr: nothing shown
        int cima;
    } casi[] = {
        {"I12", true, "", "I12", 1},
        {"i12", true, "I12???30000000", "i12", 0},
        {"N3", true, "I12???30000000", "N3", 1},
        {"F4", true, "", "F9", 1},          // a family shows the current record
        {"S12", true, "", nullptr, 0},
        {"I12", false, "", nullptr, 0},
        {"", true, "", nullptr, 0},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scelta);
        w.mostrati.clear();
        w.cima = 0;
        w.premuto = c.premuto;
        w.tagPrima = c.tagPrima;
        CambiaSelezione({.id = "F9", .riga = c.scelta});
        MostraImmaginiSelezione();
        EXPECT_EQ(w.mostrati, c.mostrato ? QStringList{c.mostrato} : QStringList{});
        EXPECT_EQ(w.cima, c.cima);
    }
}

TEST_F(ImmaginiRecordTest, AnIndividualsStripTakesTheObjectRecordsHePointsToInKeyOrder) {
    const QString a = immagine("a.png");
    riga("O1", "FILE", "O1", 10000000, QVariant(), a);
    riga("O2", "FILE", "O2", 10000000, QVariant(), env.path("manca.png"));
    riga("I1", "OBJE", "I1", 50000000, "O2");
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("I1", "OBJE", "I1", 70000000, "O1");                            // the same object by another row
    riga("I1", "OBJE", "I1", 60000000, QVariant());                       // written inside: not shown
    riga("I1", "FILE", "60000000", 60100000, QVariant(), a);
    riga("I1", "_TPIC", "70000000", 70100000, "Stampa");

    const QVector<ImmagineRecord> v = ImmaginiIndividuo("I1");
    ASSERT_EQ(v.size(), 3);
    EXPECT_EQ(v[0].chiave, 30000000);
    EXPECT_EQ(v[0].file, a);
    EXPECT_FALSE(v[0].segnata);
    EXPECT_EQ(v[1].chiave, 50000000);
    EXPECT_EQ(v[1].file, "");          // kept: its element stays empty
    EXPECT_EQ(v[2].chiave, 70000000);
    EXPECT_TRUE(v[2].segnata);
    EXPECT_TRUE(ImmaginiIndividuo("I9").isEmpty());
}

namespace {

// The marks of record I1: parent key and text of each _TPIC row.
QStringList segni() {
    QStringList s;
    jet::Recordset rs = DbArchivio->OpenRecordset(
        "SELECT TagProp, TagTesto FROM Dati WHERE TagIndiId = 'I1' AND TagTipo = '_TPIC' ORDER BY TagKey");
    for (; !rs.Eof(); rs.MoveNext()) s << rs.Fields(0).toString() + "|" + rs.Fields(1).toString();
    return s;
}

}  // namespace

TEST_F(ImmaginiRecordTest, TheChartPictureMarkIsAddedRemovedAndMovedAfterItsQuestion) {
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("I1", "OBJE", "I1", 40000000, "O2");
    int alberi = 0;
    TipoFinestraAttiva = 6;
    Servizi().AlberoGeneraleRiempi = [&] { ++alberi; };
    const QString testo = VocStr(622);
    ASSERT_FALSE(testo.isEmpty());
    struct Caso {
        qint64 chiave;
        int risposta;
        int messaggio;
        QStringList dopo;
    } casi[] = {
        {30000000, 7, 797, {}},                                   // "no": nothing
        {30000000, 6, 797, {"30000000|" + testo}},                // no mark: added
        {40000000, 7, 796, {"30000000|" + testo}},                // "no": stays
        {40000000, 6, 796, {"40000000|" + testo}},                // another picture: moved
        {40000000, 7, 795, {"40000000|" + testo}},
        {40000000, 6, 795, {}},                                   // the marked one: removed
    };
    int attesi = 0;
    for (const Caso& c : casi) {
        SCOPED_TRACE((QString::number(c.chiave) + " " + QString::number(c.messaggio)).toStdString());
        ui->messages.clear();
        ui->messageAnswers = {c.risposta};
        EXPECT_EQ(CambiaImmagineAlbero("I1", c.chiave), c.risposta == 6);
        EXPECT_EQ(ui->messageNumbers(), QVector<int>{c.messaggio});
        EXPECT_EQ(ui->messages.last().buttons, (QVector<int>{6, 7, 0}));
        EXPECT_EQ(segni(), c.dopo);
        if (c.risposta == 6) ++attesi;
        EXPECT_EQ(alberi, attesi);   // refreshed only after a change
    }
    // The new mark hangs below the OBJE row as a child row.
    ui->messageAnswers = {6};
    CambiaImmagineAlbero("I1", 30000000);
    const qint64 k = DbArchivio->Scalar("SELECT TagKey FROM Dati WHERE TagTipo = '_TPIC'").toLongLong();
    EXPECT_GT(k, 30000000);
    EXPECT_LT(k, 40000000);
    TipoFinestraAttiva = 0;
}

TEST_F(ImmaginiRecordTest, AMarkWithoutANumericParentRisesAndChangesNothing) {
    riga("I1", "OBJE", "I1", 30000000, "O1");
    riga("I1", "_TPIC", "x", 30100000, "Stampa");
    ui->messageAnswers = {6};
    EXPECT_ANY_THROW(CambiaImmagineAlbero("I1", 30000000));
    EXPECT_EQ(segni(), QStringList{"x|Stampa"});
}
