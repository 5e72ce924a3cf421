// Apri on a row of a person's information tree that points to another record: the editor
// opens on the record the row points to, and its save writes there, nothing under the person.

#include "forms/AlberoDaMenuProva.h"
#include "store/Finestre.h"
#include "store/Testi.h"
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

#include <QDialog>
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
        Riga("I1", "_HIST", 80000000, {}, "E1");
        Riga("M1", "NAME", 10000000, {}, "Archivio di famiglia");
        Riga("N1", "NOTE", 10000000, {}, QVariant(), "Una nota condivisa");
        Riga("S1", "TITL", 10000000, {}, "Registro dei battesimi");
        // A repository is pointed to by a source, not by a person.
        Riga("S1", "REPO", 20000000, {}, "R1");
        // An object's file as its editor can save it again: a path it does not find, or a
        // row without its form, is refused, and the editor stays open.
        Riga("O1", "FILE", 10000000, {}, QVariant(), "http://example.org/ritratto.jpg");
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
    QString radice;             // the record whose information tree holds the row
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
        {"SUBM", "I1", "I1!!30000000", "M1", Editor(TipoRecord::Subm),
         [](QWidget* w) {
             auto* e = static_cast<fmSubm*>(w);
             digita(e->Text1[fmSubm::kPhon], QStringLiteral("055 123456"));
             return e->Command2[0];
         },
         "PHON:055 123456"},
        {"NOTE", "I1", "I1!!40000000", "N1", Editor(TipoRecord::Note),
         [](QWidget* w) { return rinCornice(w, fmNota::kRin); }, "RIN:77"},
        {"SOUR", "I1", "I1!!50000000", "S1", Editor(TipoRecord::Sour),
         [](QWidget* w) { return rinCornice(w, fmSour::kRin); }, "RIN:77"},
        {"OBJE", "I1", "I1!!60000000", "O1", Editor(TipoRecord::Obje),
         [](QWidget* w) { return rinCornice(w, fmObje::kRin); }, "RIN:77"},
        {"_HIST", "I1", "I1!!80000000", "E1", Editor(TipoRecord::Even),
         [](QWidget* w) {
             auto* e = static_cast<fmEvento*>(w);
             digita(e->Text1[fmEvento::kTipo], QStringLiteral("Assedio"));
             return e->Command2[0];
         },
         "TYPE:Assedio"},
        // A group the person belongs to shows under the groups' node, by its record.
        {"_GROUP", "I1", QString(), "G1", Editor(TipoRecord::Group),
         [](QWidget* w) { return rinCornice(w, fmGroup::kRin); }, "RIN:77"},
        // The repository row of a source's tree.
        {"REPO", "S1", "S1!!20000000", "R1", Editor(TipoRecord::Repo),
         [](QWidget* w) { return rinCornice(w, fmRepo::kRin); }, "RIN:77"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.tag);
        const QStringList proprie = Righe(c.radice);
        fmAlbero* albero = alberoDi(c.radice);
        ASSERT_NE(albero, nullptr);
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
            if (!w->isVisible()) return;
            // A save refused keeps the editor open: it is closed without saving, so the
            // test goes on and reports it.
            ADD_FAILURE() << "the editor stayed open after its save";
            ui->messageAnswers = {7};
            w->close();
            if (w->isVisible()) static_cast<QDialog*>(w)->reject();
        });
        auto menu = SceltaNelMenu(w->Voce("mnuAlberoItem", 7));
        ClicDestroSuNodo(albero->TreeView1, riga);
        QApplication::processEvents();
        EXPECT_TRUE(aperto);
        EXPECT_EQ(mostrato, c.id);
        EXPECT_TRUE(titolo.split(QLatin1Char(' ')).contains(c.id)) << titolo.toStdString();
        // It edits the record itself: titled as the record's editor, not as one in context.
        EXPECT_FALSE(titolo.contains(VocStr(131))) << titolo.toStdString();
        const QString tag = c.riga.section(QLatin1Char(':'), 0, 0);
        const QString valore = c.riga.section(QLatin1Char(':'), 1);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM Dati WHERE TagIndiId = ? AND TagTipo = ? AND TagTesto = ?",
                        {c.id, tag, valore}),
                  1);
        EXPECT_EQ(Righe(c.radice), proprie);
        while (QWidget* m = QApplication::activePopupWidget()) m->close();
        albero->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messageNumbers().size();
}

}  // namespace
