// Apri on a row of a person's information tree that points to another record: the editor
// opens on the record the row points to, and its save writes there, nothing under the person.

#include "forms/AlberoDaMenuProva.h"
#include "store/Finestre.h"
#include "store/TipiFinestre.h"
#include "support/ModaleProva.h"
#include "support/RigheProva.h"
#include "ui/editors/event/fmEvento.h"
#include "ui/editors/group/fmGroup.h"
#include "ui/editors/records/fmNota.h"
#include "ui/editors/records/fmObje.h"
#include "ui/editors/records/fmRepo.h"
#include "ui/editors/records/fmSour.h"
#include "ui/editors/records/fmSubm.h"
#include "ui/editors/records/widgets/EditorCornice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidgetItemIterator>

using namespace stirpo;
using namespace stirpo::test;

namespace {

class ApriPuntatore : public AlberoDaMenu {
protected:
    void SetUp() override {
        AlberoDaMenu::SetUp();
        Persona("I1", "Anna /Rossi/", "F");
        Riga("I1", "SUBM", 30000000, {}, "M1");
        Riga("I1", "NOTE", 40000000, {}, "N1");
        Riga("I1", "SOUR", 50000000, {}, "S1");
        Riga("I1", "OBJE", 60000000, {}, "O1");
        Riga("I1", "REPO", 70000000, {}, "R1");
        Riga("I1", "_HIST", 80000000, {}, "E1");
        Riga("M1", "NAME", 10000000, {}, "Archivio di famiglia");
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Una nota condivisa");
        Riga("S1", "TITL", 10000000, {}, "Registro dei battesimi");
        Riga("O1", "FILE", 10000000, {}, "ritratto.jpg");
        Riga("R1", "NAME", 10000000, {}, "Archivio parrocchiale");
        Riga("E1", "TYPE", 10000000, {}, "Battaglia");
        Riga("G1", "NAME", 10000000, {}, "Confraternita");
        Riga("G1", "_GPART", 20000000, {}, "I1");
    }
};

// The node of the tree whose key is chiave, or the first whose text is testo.
QTreeWidgetItem* nodo(fmAlbero* albero, const QString& chiave, const QString& testo) {
    if (!chiave.isEmpty()) return albero->Nodo(chiave);
    for (QTreeWidgetItemIterator it(albero->TreeView1); *it; ++it)
        if ((*it)->text(0) == testo) return *it;
    return nullptr;
}

// A field of a record editor typed as the user types it.
void digita(QLineEdit* campo, const QString& testo) {
    campo->setFocus();
    campo->selectAll();
    QTest::keyClicks(campo, testo);
}

struct Caso {
    const char* tag;            // the row's tag
    QString chiave;             // the node's key ("" the node is found by its text)
    QString id;                 // the record the row points to
    GenereFinestra editor;      // the window Apri opens
    std::function<QPushButton*(QWidget*)> scrivi;   // types into the editor, gives its Salva
    QString riga;               // "TAG:value" the save writes under the record pointed to
};

QPushButton* rinCornice(QWidget* w, int indice) {
    auto* e = static_cast<EditorCornice*>(w);
    digita(e->Text1[indice], QStringLiteral("77"));
    return e->Command2[0];
}

TEST_F(ApriPuntatore, ApriOnAPointerRowEditsTheRecordItPointsToAndNothingUnderThePerson) {
    const Caso casi[] = {
        {"SUBM", "I1!!30000000", "M1", Editor(TipoRecord::Subm),
         [](QWidget* w) {
             auto* e = static_cast<fmSubm*>(w);
             digita(e->Text1[fmSubm::kPhon], QStringLiteral("055 123456"));
             return e->Command2[0];
         },
         "PHON:055 123456"},
    };
    const QStringList persona = Righe("I1");
    fmAlbero* albero = alberoDi("I1");
    ASSERT_NE(albero, nullptr);
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tag);
        QTreeWidgetItem* riga = nodo(albero, c.chiave, c.id);
        ASSERT_NE(riga, nullptr);
        QString titolo, mostrato;
        bool aperto = false;
        auto editor = QuandoAppare(NomeFinestra(c.editor), [&](QWidget* w) {
            aperto = true;
            titolo = w->windowTitle();
            if (auto* e = dynamic_cast<EditorRecord*>(w)) mostrato = e->Label5();
            QPushButton* salva = c.scrivi(w);
            QTest::mouseClick(salva, Qt::LeftButton);
            if (w->isVisible()) w->close();
        });
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
        ClicDestroSuNodo(albero->TreeView1, riga);
        QApplication::processEvents();
        EXPECT_TRUE(aperto);
        EXPECT_EQ(mostrato, c.id);
        EXPECT_TRUE(titolo.endsWith(QLatin1Char(' ') + c.id)) << titolo.toStdString();
        const QString tag = c.riga.section(QLatin1Char(':'), 0, 0);
        const QString valore = c.riga.section(QLatin1Char(':'), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = ? AND TagTesto = ?",
                        {c.id, tag, valore}),
                  1);
        EXPECT_EQ(Righe("I1"), persona);
        while (QWidget* m = QApplication::activePopupWidget()) m->close();
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messageNumbers().size();
}

}  // namespace
