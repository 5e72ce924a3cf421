#include "shell/Condivise.h"
#include "shell/ImmaginiRecord.h"
#include "shell/InfoRapida.h"
#include "store/Condivise.h"
#include "windows/Condivise.h"
#include "windows/Finestre.h"
#include "windows/ImmaginiSelezione.h"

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
        AzzeraCondiviseShell();
        apriArchivioNuovo();
    }
    void TearDown() override {
        AzzeraCondiviseShell();
        StoreFixture::TearDown();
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
    AzzeraSelezione();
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
        SelezioneScelta[0] = c.scelta;
        IdCorrente = "F9";
        MostraImmaginiSelezione();
        EXPECT_EQ(w.mostrati, c.mostrato ? QStringList{c.mostrato} : QStringList{});
        EXPECT_EQ(w.cima, c.cima);
    }
    AzzeraSelezione();
}
