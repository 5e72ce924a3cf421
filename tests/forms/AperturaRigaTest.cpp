// A dialog opened on a row of a record works on the row its opening value names: what it
// shows and what its Salva writes belong to that row, whatever row the shared selection
// names meanwhile.

#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/TipiRecord.h"
#include "support/AperturaProva.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/dates/fmData.h"
#include "ui/dialogs/fmTesto.h"
#include "ui/dialogs/fmTxtL.h"
#include "ui/shell/widgets/Apritori.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>
#include <gtest/gtest.h>

using namespace stirpo;
using namespace stirpo::test;

namespace {

constexpr qint64 kRiga = 30000000;    // the row the dialog is opened on
constexpr qint64 kAltra = 40000000;   // the row the selection names

class RigaDellApertura : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        salvati_ = Apritori();
        AzzeraApritori();
        RegistraApritori();
    }
    void TearDown() override {
        Apritori() = salvati_;
        StoreFixture::TearDown();
    }

private:
    std::array<Apritore, 16> salvati_;
};

// The long text, the date and the values catalogue, each opened through its kind's opener on
// row kRiga of I1 while the selection names row kAltra: the user types and presses the
// dialog's own button; only kRiga changes.
TEST_F(RigaDellApertura, EachDialogWritesTheRowItsValueNamesNotTheSelections) {
    struct Caso {
        const char* nome;
        int tipo;
        const char* tag;
        const char* colonna;          // the column the dialog writes
        QVariant testo, nota;         // what kRiga holds before
        QVariant altroTesto, altraNota;   // what kAltra holds
        QString mostrato;             // what the dialog shows of kRiga
        std::function<QString(QWidget*)> scrivi;   // types, presses; what it left shown
        QString scritto;              // the column of kRiga afterwards (a date: any day)
    };
    const Caso casi[] = {
        {"long text", TipoRecord::TxtL, "NOTE", "TagNota", QVariant(), "vecchio", QVariant(), "altro", "vecchio",
         [](QWidget* w) {
             auto* d = qobject_cast<fmTxtL*>(w);
             const QString prima = d->Text1->toPlainText();
             d->Text1->setPlainText("nuovo");
             QTest::mouseClick(d->Command1, Qt::LeftButton);
             return prima;
         },
         "nuovo"},
        {"values catalogue", TipoRecord::Catalogo, "PLAC", "TagTesto", "Milano", QVariant(), "Roma", QVariant(), "Milano",
         [](QWidget* w) {
             auto* d = qobject_cast<fmTesto*>(w);
             const QString prima = d->Text1->text();
             d->Text1->setText("Napoli");
             QTest::mouseClick(d->Command1, Qt::LeftButton);
             return prima;
         },
         "Napoli"},
        {"date", TipoRecord::Data, "DATE", "TagData1", "!!/$$", QVariant(), "!!/$$", QVariant(), "",
         [](QWidget* w) {
             auto* d = qobject_cast<fmData*>(w);
             const QString prima = d->Text3[0]->text();
             d->Text1[0]->setText("12");
             d->Combo1[0]->setCurrentIndex(2);
             d->Text3[0]->setText("1850");
             QTest::mouseClick(d->Command1, Qt::LeftButton);
             return prima;
         },
         ""},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        DbArchivio->Execute("DELETE FROM Dati WHERE TagIndiId = 'I1'");
        Riga("I1", c.tag, kRiga, {}, c.testo, c.nota);
        Riga("I1", c.tag, kAltra, {}, c.altroTesto, c.altraNota);
        const QVariant altraPrima = Campo("I1", kAltra, c.colonna);
        const QVariant rigaPrima = Campo("I1", kRiga, c.colonna);
        CambiaSelezione({.id = "I1", .tag = c.tag, .chiave = Variante(kAltra)});
        QString mostrato;
        bool visto = false;
        QTimer::singleShot(0, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w) return;
            visto = true;
            mostrato = c.scrivi(w);
            if (w->isVisible()) static_cast<QDialog*>(w)->reject();
        });
        const EsitoFinestra esito = ApriFinestraRecord(
            TipoRecord::Tipo(c.tipo), AperturaRiga(Modo::Record, "I1", c.tag, Variante(kRiga)));
        ASSERT_TRUE(visto);
        EXPECT_FALSE(esito.Annullato());
        EXPECT_EQ(mostrato, c.mostrato);
        EXPECT_NE(Campo("I1", kRiga, c.colonna), rigaPrima);
        if (!c.scritto.isEmpty()) EXPECT_EQ(Campo("I1", kRiga, c.colonna).toString(), c.scritto);
        EXPECT_EQ(Campo("I1", kAltra, c.colonna), altraPrima);
        EXPECT_EQ(ChiaveCorrente.toLongLong(), kAltra);
    }
}

}  // namespace
