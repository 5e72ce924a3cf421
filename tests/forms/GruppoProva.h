#pragma once
// The fixture of the group editor's tests: an archive with the group G1 and a few
// persons, the opener of kind 8, and helpers that drive the editor's lists.

#include "forms/DoppiCollegamenti.h"
#include "shell/CondivisePrincipale.h"
#include "shell/NomeTag.h"
#include "store/Apertura.h"
#include "store/Condivise.h"
#include "store/Errori.h"
#include "store/Finestre.h"
#include "store/Messaggi.h"
#include "store/Ricerche.h"
#include "store/Servizi.h"
#include "store/Testi.h"
#include "support/AperturaProva.h"
#include "support/ClicProva.h"
#include "support/FinestreFinte.h"
#include "support/RigheProva.h"
#include "support/StoreFixture.h"
#include "ui/editors/group/fmGroup.h"
#include "ui/windows/fmGuida.h"
#include "ui/windows/widgets/MenuPopBut.h"
#include "windows/Apertura.h"
#include "windows/Condivise.h"
#include "windows/CondiviseCollegamenti.h"
#include "windows/Pila.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>

namespace stirpo::test {

const QDateTime kOra(QDate(2024, 3, 5), QTime(10, 11, 12));

class GruppoTest : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        apriArchivioNuovo();
        apritoriPrima_ = Apritori();
        popupPrima_ = MenuPopButSostituito();
        popButPrima_ = EditorCornice::PopBut();
        attivaPrima_ = Servizi().FinestraAttiva;
        Servizi().FinestraAttiva = [] { return Editor(TipoRecord::Group); };
        Apritori()[8] = ApriFinestraGruppo;
        Riga("G1", "NAME", 10000000, {}, "Confraternita");
        Persona("I1", "Anna /Rossi/");
        Persona("I2", "Bruno /Rossi/");
        Persona("I7", "Carla /Bianchi/");
        Persona("I8", "Dario /Bianchi/");
        Persona("I9", "Elsa /Verdi/");
    }
    void TearDown() override {
        MenuPopButSostituito() = popupPrima_;
        EditorCornice::PopBut() = popButPrima_;
        Apritori() = apritoriPrima_;
        Servizi().FinestraAttiva = attivaPrima_;
        StoreFixture::TearDown();
    }
    std::unique_ptr<fmGroup> apri(const QString& id = {}) {
        auto f = ApriRecord<fmGroup>(id, kOra);
        return f;
    }
    // The window shown with the tab of list L (1 members, 2 links) in view, its tab
    // clicked when another one is.
    static void mostraScheda(fmGroup& f, int L) {
        if (!f.isVisible()) f.show();
        if (f.TabStrip1->currentIndex() != L)
            QTest::mouseClick(f.TabStrip1, Qt::LeftButton, {}, f.TabStrip1->tabRect(L).center());
        EXPECT_EQ(f.TabStrip1->currentIndex(), L);
    }
    // Selects the catalogue row of a kind with a click on it.
    static void catalogo(fmGroup& f, int L, const QString& tag) {
        ListaVoci* c = L == 1 ? f.ListView1(1) : f.ListView2(1);
        for (int i = 0; i < c->NumeroVoci(); ++i) {
            if (c->Colonna(i, 1) != tag) continue;
            mostraScheda(f, L);
            test::ClicRiga(L == 1 ? f.ListView1_[1] : f.ListView2_[1], i);
            EXPECT_EQ(c->Colonna(c->VoceSelezionata(), 1), tag);
            return;
        }
        ADD_FAILURE() << "no catalogue row " << tag.toStdString();
    }
    static QStringList testi(ListaVoci* l) {
        QStringList t;
        for (int i = 0; i < l->NumeroVoci(); ++i) t << l->Testo(i);
        t.sort();
        return t;
    }
    static int riga(ListaVoci* l, const QString& testo) {
        for (int i = 0; i < l->NumeroVoci(); ++i)
            if (l->Testo(i) == testo) return i;
        return -1;
    }
    static bool attivo(const fmGroup& f, int L, const char* chiave) {
        return (L == 1 ? f.Pulsanti1 : f.Pulsanti2).value(QString::fromLatin1(chiave))->isEnabled();
    }
    // The popup answers with an action code (0: dismissed without a choice).
    void popup(int codice, int* volte = nullptr) {
        MenuPopButSostituito() = [codice, volte](QPoint) {
            if (volte) ++*volte;
            SoloSottomenu = codice == 0 ? 1 : 0;
            return quint8(codice);
        };
    }
    qint64 righeGruppo(const QString& id) { return Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ?", {id}); }

    std::array<Apritore, 16> apritoriPrima_;
    RispostaMenuPopBut popupPrima_;
    EditorCornice::MostraPopBut popButPrima_;
    std::function<GenereFinestra()> attivaPrima_;
};

}  // namespace stirpo::test
