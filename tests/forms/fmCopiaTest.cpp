#include "files/CopiaArchivio.h"
#include "gedcom/GedcomFinestre.h"
#include "platform/jet/Jet.h"
#include "shell/ComandiMenu.h"
#include "store/Condivise.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/files/fmCopia.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class fmCopiaTest : public test::StoreFixture {
protected:
    void TearDown() override {
        Servizi().MostraCopiaOggetti = nullptr;
        StoreFixture::TearDown();
    }
};

}  // namespace

TEST_F(fmCopiaTest, TheModeSetsTheFramesAndTheFileWindowLocksTheArchiveBrowse) {
    for (bool backup : {true, false}) {
        SCOPED_TRACE(backup);
        bool visto = false;
        auto guardia = test::QuandoAppare("fmCopia", [&](QWidget* w) {
            auto* d = static_cast<fmCopia*>(w);
            visto = true;
            EXPECT_EQ(d->windowTitle(), VocStr(backup ? 101 : 102) + " " + VocStr(250));
            EXPECT_EQ(d->Frame1->isVisible(), !backup);
            EXPECT_TRUE(d->Frame2->isVisible());
            const int archivio = backup ? 0 : 1;
            EXPECT_EQ(d->Label1[size_t(archivio)]->text(), VocStr(654));
            EXPECT_FALSE(d->Command5[size_t(archivio)]->isEnabled());
            EXPECT_TRUE(d->Command5[size_t(1 - archivio)]->isEnabled());
            EXPECT_EQ(d->Label1[size_t(1 - archivio)]->text(), "/tmp/copie/");
            EXPECT_EQ(d->Lavoro().PercorsoCartella, "/tmp/copie/");
            EXPECT_TRUE(d->Option1[0]->isChecked());
            EXPECT_TRUE(d->Option1[4]->isChecked());
            // Nothing cut off: every option shows its whole text.
            for (QRadioButton* o : d->Option1)
                if (o->isVisible()) EXPECT_GE(o->width(), o->sizeHint().width()) << o->text().toStdString();
            d->Command3->click();
        });
        RichiestaCopia r;
        r.backup = backup;
        r.daFinestraFile = true;
        r.cartella = "/tmp/copie/";
        MostraCopia(r);
        EXPECT_TRUE(visto);
    }
}

TEST_F(fmCopiaTest, ProcediReportsIntoTheBoxAndRelazioneOpensOnlyAFilledReport) {
    const QString a = apriArchivioNuovo("A.rdb");
    QDir().mkpath(env.path("Copie"));
    QFile f(env.path("foto.jpg"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
    f.close();
    DbArchivio->Execute("INSERT INTO Dati (TagIndiId, TagTipo, TagProp, TagKey, TagNota) VALUES ('O1', 'FILE', 'O1', 10000000, ?)",
                        {env.path("foto.jpg")});
    QVector<int> aperte;
    Servizi().MostraRelazioneGedcom = [&](int tipo, const QString& file, const QVector<BloccoRelazione>& b) {
        aperte << tipo;
        EXPECT_TRUE(file.isEmpty());
        ASSERT_EQ(b.size(), 1);
        EXPECT_TRUE(b[0].testo.contains(VocStr(411)));
    };
    fmCopia d;
    d.ImpostaModo(true);
    d.ImpostaPercorso(0, a);
    d.ImpostaPercorso(1, env.path("Copie") + "/");
    d.show();
    QTest::mouseClick(d.Command2, Qt::LeftButton);  // a blank report opens nothing
    EXPECT_TRUE(aperte.isEmpty());
    // The dialog is off while the run reports, on again after it.
    bool disabilitato = false;
    auto aggiorna = d.Lavoro().Aggiorna;
    d.Lavoro().Aggiorna = [&] {
        disabilitato = !d.isEnabled();
        aggiorna();
    };
    QTest::mouseClick(d.Command1, Qt::LeftButton);
    EXPECT_TRUE(disabilitato);
    EXPECT_TRUE(QFile::exists(env.path("Copie/foto.jpg")));
    EXPECT_TRUE(d.Text1->toPlainText().contains(env.path("foto.jpg") + " " + VocStr(411) + " " + env.path("Copie/foto.jpg")));
    EXPECT_TRUE(d.isEnabled());
    QTest::mouseClick(d.Command2, Qt::LeftButton);
    EXPECT_EQ(aperte, QVector<int>({12}));
    QTest::mouseClick(d.Command3, Qt::LeftButton);
    EXPECT_FALSE(d.isVisible());
}
