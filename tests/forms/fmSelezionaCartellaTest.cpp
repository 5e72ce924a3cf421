#include "platform/presenter/Presenter.h"
#include "shell/Condivise.h"
#include "store/Testi.h"
#include "support/FileProva.h"
#include "support/ModaleProva.h"
#include "support/StoreFixture.h"
#include "ui/shell/widgets/PresenterFinestre.h"
#include "ui/windows/fmSelezionaCartella.h"
#include "ui/windows/widgets/AlberoCartelle.h"
#include "ui/windows/widgets/MisureTwip.h"
#include "ui/windows/widgets/ServiziFinestre.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace stirpo;

namespace {

class fmSelezionaCartellaTest : public test::StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        uno = env.path("uno");
        QDir().mkpath(uno + "/esiste");
    }
    QString uno;
};

TEST_F(fmSelezionaCartellaTest, SelezionaReturnsTheChosenFolderWithoutASeparator) {
    fmSelezionaCartella d;
    d.Prepara(uno + "/", true, "Titolo", "Scegli");
    EXPECT_EQ(d.Text1->text(), uno);
    EXPECT_EQ(d.FolderTreeview1->CartellaSelezionata(), uno);
    EXPECT_EQ(d.windowTitle(), "Titolo");
    EXPECT_EQ(d.Label1->text(), "Scegli");
    EXPECT_EQ(d.Command1[1]->text(), "&" + VocStr(192));
    // what the user typed does not count
    d.Text1->setText("/altrove");
    d.Command1[1]->click();
    EXPECT_EQ(CartellaScelta, uno);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(fmSelezionaCartellaTest, AnExistingFolderTypedInTheBoxIsTheOneChosen) {
    const QString altra = env.path("altra");
    QDir().mkpath(altra);
    test::ScriviFile(env.path("file.txt"), "x");
    struct Caso {
        QString scritto, atteso;
    };
    const Caso casi[] = {
        {altra, altra},
        {altra + "/", altra},
        {altra + "/../altra", altra},
        {env.path("manca"), uno},        // no such folder: the tree's
        {env.path("file.txt"), uno},     // a file is no folder
        {"", uno},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.scritto.toStdString());
        fmSelezionaCartella d;
        d.Prepara(uno, true, "Titolo", "Scegli");
        d.Text1->setText(c.scritto);
        d.Command1[1]->click();
        EXPECT_EQ(CartellaScelta, c.atteso);
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }
}

TEST_F(fmSelezionaCartellaTest, ChiudiTheCloseBoxAndTheComputerNodeReturnNothing) {
    {
        fmSelezionaCartella d;
        d.Prepara(uno, true, "", "");
        CartellaScelta = "/prima";
        d.Command1[2]->click();
        EXPECT_EQ(CartellaScelta, "");
    }
    {
        fmSelezionaCartella d;
        d.Prepara(uno, true, "", "");
        d.show();
        CartellaScelta = "/prima";
        d.close();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(CartellaScelta, "");
    }
    {
        fmSelezionaCartella d;
        d.Prepara(uno, true, "", "");
        d.FolderTreeview1->SelezionaCartella(AlberoCartelle::TestoComputer());
        EXPECT_EQ(d.Text1->text(), AlberoCartelle::TestoComputer());
        CartellaScelta = "/prima";
        d.Command1[1]->click();
        EXPECT_EQ(CartellaScelta, "");
    }
}

TEST_F(fmSelezionaCartellaTest, NuovaCreatesUnderTheShownFolderAndReportsATakenOrBadName) {
    fmSelezionaCartella d;
    d.Prepara(uno, true, "", "");
    d.show();
    const struct {
        const char* nome;
        bool errore;
    } casi[] = {{"esiste", true}, {"..", true}, {".", true}, {"a/b", true}, {"", false}};
    for (const auto& c : casi) {
        ui->messages.clear();
        ui->inputAnswers = {QString::fromLatin1(c.nome)};
        d.Command1[0]->click();
        EXPECT_EQ(ui->messageNumbers(), c.errore ? QVector<int>{59} : QVector<int>{}) << c.nome;
        EXPECT_TRUE(d.isVisible()) << c.nome;
    }
    EXPECT_EQ(QDir(uno).entryList(QDir::Dirs | QDir::NoDotAndDotDot), QStringList{"esiste"});
    EXPECT_FALSE(QFileInfo::exists(env.dir() + "/a"));

    ui->inputAnswers = {"nuova"};
    d.Command1[0]->click();
    EXPECT_TRUE(QFileInfo(uno + "/nuova").isDir());
    EXPECT_EQ(d.Text1->text(), uno + "/nuova");   // the new folder is the selected one
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(ui->inputs.last().prompt, VocStr(663));
}

TEST_F(fmSelezionaCartellaTest, TheFlagFalseDisablesNuova) {
    fmSelezionaCartella d;
    d.Prepara(uno, false, "", "");
    EXPECT_FALSE(d.Command1[0]->isEnabled());
    EXPECT_TRUE(d.Command1[1]->isEnabled());
}

TEST_F(fmSelezionaCartellaTest, ALowDialogKeepsTheTreesHeightAndTheRowsStayCentred) {
    fmSelezionaCartella d;
    d.Prepara(uno, true, "", "Una richiesta");
    d.show();
    d.resize(PxDaTwip(6000), PxDaTwip(6000));
    const int alto = d.FolderTreeview1->height();
    // centred on the dialog's outer width
    EXPECT_NEAR(d.Label1->x() * 2 + d.Label1->width(), d.frameGeometry().width(), 2);
    EXPECT_NEAR(d.Frame1->x() * 2 + d.Frame1->width(), d.frameGeometry().width(), 2);
    EXPECT_EQ(d.Frame1->y(), d.FolderTreeview1->y() + d.FolderTreeview1->height());
    d.resize(PxDaTwip(6000), PxDaTwip(1500));
    EXPECT_EQ(d.FolderTreeview1->height(), alto);
}

TEST_F(fmSelezionaCartellaTest, ScegliCartellaShowsTheChooser) {
    QStringList vista;
    auto guarda = test::QuandoAppare("fmSelezionaCartella", [&](QWidget* w) {
        auto* d = static_cast<fmSelezionaCartella*>(w);
        vista << d->windowTitle() << d->Label1->text();
        QTest::keyClick(d, Qt::Key_Return);   // the default button
    });
    EXPECT_EQ(ScegliCartella("Dove?", "Copia", true, uno + "/"), uno);
    EXPECT_EQ(vista, (QStringList{"Copia", "Dove?"}));
}

TEST_F(fmSelezionaCartellaTest, AFolderRequestIsAnsweredByTheScriptOrByTheChooser) {
    ui->folderAnswers = {"/scelta", QString()};
    QString cartella;
    const FolderRequest r{"Dove?", "Copia", uno, false};
    EXPECT_TRUE(presenter().chooseFolder(r, &cartella));
    EXPECT_EQ(cartella, "/scelta");
    EXPECT_FALSE(presenter().chooseFolder(r, &cartella));
    ASSERT_EQ(ui->folders.size(), 2);
    EXPECT_EQ(ui->folders[0].prompt, "Dove?");
    EXPECT_FALSE(ui->folders[0].newAllowed);

    // The windows' presenter answers with the chooser.
    InstallaPresenterFinestre(nullptr);
    bool nuovaAttiva = true;
    auto guarda = test::QuandoAppare("fmSelezionaCartella", [&](QWidget* w) {
        auto* d = static_cast<fmSelezionaCartella*>(w);
        nuovaAttiva = d->Command1[0]->isEnabled();
        QTest::keyClick(d, Qt::Key_Return);   // the default button
    });
    cartella.clear();
    EXPECT_TRUE(presenter().chooseFolder(r, &cartella));
    EXPECT_EQ(cartella, uno);
    EXPECT_FALSE(nuovaAttiva);
}

}  // namespace
